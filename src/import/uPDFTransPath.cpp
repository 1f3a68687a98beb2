/*
 * Builds the cache locations for rendered PDF pages. The folder name joins the file name and
 * resolution with a short hash of the file's path, size and modification time, and each page image
 * is named from the PDF's name and the page number.
 */
#include "import/uPDFTransPath.h"

#include "model/uGlobal.h"
#include "model/uSafePaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

QString PDFTransPath(const QString &base, const QString &pdfFile, int dpi)
{
    return base + FileNameWithoutExt(pdfFile) + QString::number(dpi);
}

QString PdfFileIdentity(const QString &pdfFile)
{
    const QFileInfo file(pdfFile);
    // The canonical path is empty for a file that does not exist; the absolute path still gives
    // such a file an identity.
    const QString path =
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    // The NUL bytes keep the fields apart, so digits at the end of the path cannot run into the
    // size.
    const QByteArray identity = path.toUtf8() + '\0' + QByteArray::number(file.size()) + '\0' +
                                QByteArray::number(file.lastModified().toMSecsSinceEpoch());
    // Keeps the first 16 hex digits (64 bits) of the SHA-256.
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16));
}

QString PdfCacheFolder(const QString &pdfFile, int dpi)
{
    // The name part only helps a person find a folder; the identity keeps PDFs apart.
    QString name = PDFTransPath(QString(), pdfFile, dpi);
    if (!IsSafePathComponent(name))
        name = QStringLiteral("pdf") + QString::number(dpi);
    return GetWorkingFolder() + QStringLiteral("Pdf2Image/") + name + QLatin1Char('-') +
           PdfFileIdentity(pdfFile) + QLatin1Char('/');
}

QString PdfPageImage(const QString &cacheFolder, const QString &pdfFile, int page)
{
    // For example, report.pdf page 3 gives "report3.jpg" in the cache folder, with '/' added to
    // the folder if missing.
    return IncludeBackslash(cacheFolder) + FileNameWithoutExt(pdfFile) + QString::number(page) +
           QStringLiteral(".jpg");
}
