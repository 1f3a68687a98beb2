// What edit fields accept, typed or pasted: numbers, file names and folder paths.
#pragma once

class QLineEdit;
class QString;

enum class TFieldKind {
    SignedNumber,   // digits, "-" and "."
    UnsignedNumber, // digits and "."
    Decimal,        // digits, ",", "-" and "."
    FileName,       // anything but " * / : < > ? \ |
    FolderPath,     // anything but " * : < > ? |
};

// Whether a number field of the kind may change from before to text: only the kind's characters,
// and no "0" put in front of a number.
bool NumberTextAllowed(TFieldKind kind, const QString &before, const QString &text);

// Keeps edit's text to what the kind allows. A number may not get a "0" in front; a refused
// character of a name is explained in a message box. The validator is owned by edit.
void InstallFieldValidator(QLineEdit *edit, TFieldKind kind);
