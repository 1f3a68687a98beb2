/*
 * Wraps the helper library's exports. Each call looks up its symbol through one shared QLibrary
 * under a mutex, casts it to the signature type from PDFLib.h, and passes paths as UTF-8 and an
 * optional password.
 */
#include "import/uPDFLibrary.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "pdflib/PDFLib.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

namespace
{

// Loaded once for the whole program; a failed load is tried again by the next call, so a library
// installed while the program runs is found.
QFunctionPointer resolve(const char *name)
{
    // Static locals are set up once, even across threads. The mutex lets only one thread load or
    // look up at a time, since conversions call in from worker threads.
    static QMutex lock;
    static QLibrary library;
    QMutexLocker locker(&lock);
    if (!library.isLoaded()) {
        library.setFileName(PDFLibraryPath());
        if (!library.load())
            throw EPagelarkError(FormatMessage(294, PDFLibraryPath(), library.errorString()));
    }
    // Looked up again on every call; nothing keeps the pointer.
    const QFunctionPointer function = library.resolve(name);
    if (!function)
        throw EPagelarkError(FormatMessage(295, PDFLibraryPath(), QString::fromLatin1(name)));
    return function;
}

template <class TFunction> TFunction function(const char *name)
{
    // The call is only right if the typedef matches the library's real export.
    return reinterpret_cast<TFunction>(resolve(name));
}

// Keeps the UTF-8 bytes alive for the call; no password gives a null pointer.
struct TPasswordBytes {
    explicit TPasswordBytes(const std::optional<QString> &password)
        : bytes(password ? password->toUtf8() : QByteArray()), given(password.has_value())
    {
    }
    const char *data() const { return given ? bytes.constData() : nullptr; }
    QByteArray bytes;
    bool given;
};

} // namespace

QString PDFLibraryPath()
{
    return GetProgramFolder() + QStringLiteral("libPDFLib.so");
}

bool PdfCheckPassword(const QString &pdfFile, const std::optional<QString> &password)
{
    const auto check = function<PDF_CheckPasswordFunc>("PDF_CheckPassword");
    // The UTF-8 buffers and the TPasswordBytes are temporaries that live to the end of this full
    // expression, so their pointers stay valid during the call.
    return check(pdfFile.toUtf8().constData(), TPasswordBytes(password).data());
}

int PdfGetPageCount(const QString &pdfFile, const std::optional<QString> &password)
{
    const auto count = function<PDF_GetPageCountFunc>("PDF_GetPageCount");
    return count(pdfFile.toUtf8().constData(), TPasswordBytes(password).data());
}

bool PdfParsePageLinks(const QString &requestFile, const QString &responseFile)
{
    const auto parse = function<PDF_ParsePageLinksFunc>("PDF_ParsePageLinks");
    return parse(requestFile.toUtf8().constData(), responseFile.toUtf8().constData());
}

bool PdfParseSearchText(const QString &requestFile, const QString &searchFile)
{
    const auto parse = function<PDF_ParseSearchTextFunc>("PDF_ParseSearchText");
    return parse(requestFile.toUtf8().constData(), searchFile.toUtf8().constData());
}
