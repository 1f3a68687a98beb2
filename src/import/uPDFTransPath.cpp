#include "import/uPDFTransPath.h"

#include "model/uGlobal.h"

QString PDFTransPath(const QString &base, const QString &pdfFile, int dpi)
{
    return base + FileNameWithoutExt(pdfFile) + QString::number(dpi);
}

QString PdfCacheFolder(const QString &pdfFile, int dpi)
{
    return PDFTransPath(GetWorkingFolder() + QStringLiteral("Pdf2Image/"), pdfFile, dpi) + QLatin1Char('/');
}

QString PdfPageImage(const QString &cacheFolder, const QString &pdfFile, int page)
{
    return IncludeBackslash(cacheFolder) + FileNameWithoutExt(pdfFile) + QString::number(page) +
           QStringLiteral(".jpg");
}
