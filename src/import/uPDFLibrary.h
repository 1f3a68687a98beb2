// The program's side of the PDF helper library: libPDFLib.so in the program folder, loaded on first use.
#pragma once

#include <QString>

#include <optional>

// The library file the functions below load.
QString PDFLibraryPath();

// Each function throws EPagelarkError naming the library file and the reason when the library cannot
// be loaded or lacks the function. Paths and passwords reach the library as UTF-8; no password
// (std::nullopt) reaches it as a null pointer.

// True when the PDF opens with the password; false also for missing, damaged and non-PDF files.
bool PdfCheckPassword(const QString &pdfFile, const std::optional<QString> &password);
// The number of pages; -1 when the file cannot be opened with the password.
int PdfGetPageCount(const QString &pdfFile, const std::optional<QString> &password);
// Writes the link response document for the link request document.
bool PdfParsePageLinks(const QString &requestFile, const QString &responseFile);
// Writes the search document for the search request document; false on failure.
bool PdfParseSearchText(const QString &requestFile, const QString &searchFile);
