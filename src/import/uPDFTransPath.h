// Where the rendered pages of a PDF are kept: one cache folder per PDF file name and resolution.
#pragma once

#include <QString>

// base + the PDF's file name without extension + the resolution in decimal (no trailing '/').
QString PDFTransPath(const QString &base, const QString &pdfFile, int dpi);

// What tells one PDF file from another: its full path, size and modification time, hashed (16 hex
// digits). Two files of one name in two folders differ, and so does a file changed since.
QString PdfFileIdentity(const QString &pdfFile);

// The cache folder of a PDF at a resolution: the working folder + "Pdf2Image/" + PDFTransPath without
// base + '-' + PdfFileIdentity, with '/'.
QString PdfCacheFolder(const QString &pdfFile, int dpi);

// The page image of page (counted from 1) in cacheFolder: the PDF's name without extension + page + ".jpg".
QString PdfPageImage(const QString &cacheFolder, const QString &pdfFile, int page);
