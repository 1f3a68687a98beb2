// Numbers in project documents, read and written straight from and into UTF-8 text. A document of a
// thousand pages holds tens of thousands of them; the general helpers (FormatDecimal, TextToNumber)
// go through a general number form and QString and would take most of the time of a save or load.
#pragma once

#include <QByteArray>

// A decimal's text, made without allocating.
struct TDocumentDecimal {
    char text[32]; // zero-terminated
    int length;
};

// Exactly FormatDecimal(3, 2, value): "." as separator, cut (not rounded) to two decimals.
TDocumentDecimal DocumentDecimal(double value);
inline QByteArray FormatDocumentDecimal(double value)
{
    const TDocumentDecimal decimal = DocumentDecimal(value);
    return QByteArray(decimal.text, decimal.length);
}

// Exactly TextToNumber of the text: 0 for text that is no number.
double ReadDocumentDecimal(const char *text);

// A decimal integer, optionally signed, blanks around it allowed; false when the text is none.
bool ReadDocumentInteger(const char *text, int &value);
