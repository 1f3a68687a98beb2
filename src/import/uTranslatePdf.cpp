#include "import/uTranslatePdf.h"

#include "import/uGhostscript.h"
#include "import/uPDFLibrary.h"
#include "import/uPDFTransPath.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

constexpr int progressIntervalMs = 100;

// A PDF starts with "%PDF-" within its first 1024 bytes (readers tolerate leading junk).
bool HasPdfHeader(const QString &pdfFile)
{
    QFile file(pdfFile);
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

// A protected PDF names its encryption dictionary in a trailer or cross-reference stream, which are
// never encrypted themselves: without "/Encrypt", a PDF the library cannot open is damaged.
bool HasEncryption(const QString &pdfFile)
{
    QFile file(pdfFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return file.readAll().contains("/Encrypt");
    return QByteArrayView(bytes, file.size()).indexOf("/Encrypt") >= 0;
}

// A JPEG that Ghostscript finished: start and end markers. A process ended while writing leaves a
// truncated file, which must not become a page.
bool IsCompleteJpeg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4)
        return false;
    const QByteArray start = file.read(2);
    file.seek(file.size() - 2);
    return start == "\xFF\xD8" && file.read(2) == "\xFF\xD9";
}

// How many pages from the first on lie in folder without a gap; a folder that holds JPEG files of
// another count than the PDF's pages counts as none (another conversion's, or damaged).
int CompletePages(const QString &folder, const QString &pdfFile, int pageCount)
{
    const int files = CountFilesWithExt(folder, QStringLiteral("jpg"));
    if (files > pageCount)
        return 0;
    int page = 0;
    while (page < pageCount && QFileInfo::exists(PdfPageImage(folder, pdfFile, page + 1)))
        ++page;
    return page;
}

QStringList PageImages(const QString &folder, const QString &pdfFile, int count)
{
    QStringList pages;
    for (int page = 1; page <= count; ++page)
        pages << PdfPageImage(folder, pdfFile, page);
    return pages;
}

void MakeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw EPagelarkError(FormatMessage(259, folder));
}

// Ghostscript reads '%' in an output name as a format; a literal one is written twice.
QString EscapeOutputName(const QString &name)
{
    QString escaped = name;
    return escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QString LastLines(const QString &text, int count)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(qMax(0, int(lines.size()) - count)).join(QLatin1Char('\n')).trimmed();
}

// One Ghostscript process over the pages firstPage..lastPage. Its files are named namePrefix + the
// counter Ghostscript starts at 1, in the cache folder; the first range's are the final names.
struct TGhostscriptRun {
    int firstPage = 1;
    int lastPage = 1;
    QString namePrefix;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    bool running() const { return process->state() != QProcess::NotRunning; }
};

// Contiguous ranges of nearly equal length, one per process.
std::vector<TGhostscriptRun> SplitPages(int pageCount, int processCount, const QString &baseName)
{
    const int runs = qBound(1, processCount, pageCount);
    std::vector<TGhostscriptRun> result(static_cast<size_t>(runs));
    int first = 1;
    for (int i = 0; i < runs; ++i) {
        TGhostscriptRun &run = result[size_t(i)];
        run.firstPage = first;
        run.lastPage = first + pageCount / runs + (i < pageCount % runs ? 1 : 0) - 1;
        run.namePrefix =
            i == 0 ? baseName : baseName + QLatin1Char('~') + QString::number(first) + QLatin1Char('-');
        first = run.lastPage + 1;
    }
    return result;
}

// Keeps the complete pages of a run under their final names and removes truncated ones.
void SettleRunPages(const TGhostscriptRun &run, const QString &folder, const QString &pdfFile)
{
    for (int counter = 1; counter <= run.lastPage - run.firstPage + 1; ++counter) {
        const QString written = folder + run.namePrefix + QString::number(counter) + QStringLiteral(".jpg");
        if (!QFileInfo::exists(written))
            continue;
        const QString final = PdfPageImage(folder, pdfFile, run.firstPage + counter - 1);
        if (!IsCompleteJpeg(written))
            QFile::remove(written);
        else if (written != final)
            QFile::rename(written, final);
    }
}

void EndRuns(std::vector<TGhostscriptRun> &runs)
{
    for (TGhostscriptRun &run : runs) {
        if (run.running()) {
            run.process->kill();
            run.process->waitForFinished(-1);
        }
    }
}

} // namespace

QStringList GhostscriptArguments(const QString &password, int dpi, const QString &outputPattern,
                                 const QString &pdfFile, int firstPage, int lastPage)
{
    QStringList arguments{QStringLiteral("-dSAFER"),           QStringLiteral("-dBATCH"),
                          QStringLiteral("-dNOPAUSE"),         QStringLiteral("-dUseCropBox"),
                          QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                          QStringLiteral("-dDOINTERPOLATE"),   QStringLiteral("-sDEVICE=jpeg"),
                          QStringLiteral("-dJPEGQ=80"),        QStringLiteral("-sPDFPassword=") + password,
                          QStringLiteral("-dDOINTERPOLATE"),   QStringLiteral("-r") + QString::number(dpi)};
    if (firstPage > 0)
        arguments << QStringLiteral("-dFirstPage=") + QString::number(firstPage)
                  << QStringLiteral("-dLastPage=") + QString::number(lastPage);
    arguments << QStringLiteral("-o") << outputPattern << pdfFile;
    return arguments;
}

TPdfTranslator::TPdfTranslator(const QString &pdfFile, int dpi, bool clear, const QString &ghostscriptRoot)
    : FpdfFile(pdfFile), Fdpi(dpi), Fclear(clear), FghostscriptRoot(ghostscriptRoot),
      FprocessCount(qMax(1, QThread::idealThreadCount()))
{
}

QStringList TPdfTranslator::TranslatePages(TJobContext *job)
{
    FpageCount = 0;
    if (FpdfFile.isEmpty() || !QFileInfo(FpdfFile).isFile())
        return {};
    if (!HasPdfHeader(FpdfFile))
        throw EPagelarkError(FormatMessage(290, FpdfFile));

    QString password;
    if (!PdfCheckPassword(FpdfFile, std::nullopt)) {
        if (!HasEncryption(FpdfFile))
            throw EPagelarkError(FormatMessage(291, FpdfFile));
        if (!AskForPassword(password, job))
            return {};
    }
    const int pageCount =
        PdfGetPageCount(FpdfFile, password.isEmpty() ? std::nullopt : std::optional(password));
    if (pageCount <= 0)
        throw EPagelarkError(FormatMessage(292, FpdfFile));
    FpageCount = pageCount;

    const QString folder = PdfCacheFolder(FpdfFile, Fdpi);
    if (!Fclear && CompletePages(folder, FpdfFile, pageCount) == pageCount) {
        ReportProgress(job, pageCount, pageCount, FormatMessage(87, pageCount, pageCount));
        return PageImages(folder, FpdfFile, pageCount);
    }

    // Rendered into a folder of this conversion's own and published whole: two conversions of one
    // PDF at once cannot mix or remove each other's pages.
    const QString parent = QFileInfo(ExcludeBackslash(folder)).absolutePath();
    MakeFolder(parent);
    TWorkFolder rendering(parent, QStringLiteral(".convert-"));
    const QString ghostscriptOutput = Render(rendering.path(), password, pageCount, job);
    // After a cancel only the pages before the first missing one count: a page's place in the list
    // is its page number.
    const int complete = CompletePages(rendering.path(), FpdfFile, pageCount);
    if (complete == 0) {
        if (IsCancelled(job))
            return {};
        throw EPagelarkError(FormatMessage(293, FpdfFile, LastLines(ghostscriptOutput, 8)));
    }
    for (int page = complete + 1; page <= pageCount; ++page)
        QFile::remove(PdfPageImage(rendering.path(), FpdfFile, page));

    QLockFile publishing(ExcludeBackslash(folder) + QStringLiteral(".lock"));
    publishing.lock();
    // Another conversion may have published the whole PDF meanwhile: its pages are as good.
    const bool published = !Fclear && CompletePages(folder, FpdfFile, pageCount) == pageCount;
    if (!published)
        rendering.replace(folder);
    return PageImages(folder, FpdfFile, complete);
}

bool TPdfTranslator::AskForPassword(QString &password, TJobContext *job)
{
    QString typed;
    while (!IsCancelled(job) && FpasswordAsker && FpasswordAsker(typed)) {
        if (PdfCheckPassword(FpdfFile, typed)) {
            password = typed;
            return true;
        }
    }
    return false;
}

QString TPdfTranslator::Render(const QString &folder, const QString &password, int pageCount, TJobContext *job)
{
    const QString program = GhostscriptProgram(FghostscriptRoot);
    if (program.isEmpty())
        throw EPagelarkError(Messages.at(133));
    if (IsCancelled(job))
        return QString();

    std::vector<TGhostscriptRun> runs = SplitPages(pageCount, FprocessCount, FileNameWithoutExt(FpdfFile));
    const bool ranges = runs.size() > 1;
    for (TGhostscriptRun &run : runs) {
        const QString pattern = EscapeOutputName(folder + run.namePrefix) + QStringLiteral("%d.jpg");
        run.process->setProcessChannelMode(QProcess::MergedChannels);
        run.process->start(program, GhostscriptArguments(password, Fdpi, pattern, FpdfFile,
                                                         ranges ? run.firstPage : 0, run.lastPage));
        if (!run.process->waitForStarted(-1)) {
            const QString reason = run.process->errorString();
            EndRuns(runs);
            throw EPagelarkError(FormatMessage(270, program, reason));
        }
    }

    for (;;) {
        const auto running =
            std::count_if(runs.begin(), runs.end(), [](const TGhostscriptRun &run) { return run.running(); });
        if (running == 0)
            break;
        for (TGhostscriptRun &run : runs) {
            if (!run.running())
                continue;
            if (IsCancelled(job))
                run.process->kill();
            run.process->waitForFinished(int(progressIntervalMs / running));
        }
        // The page being rendered: one past the pages written, never beyond the count.
        const int written = CountFilesWithExt(folder, QStringLiteral("jpg"));
        ReportProgress(job, written, pageCount, FormatMessage(87, qMin(written + 1, pageCount), pageCount));
    }
    EndRuns(runs);

    QString output;
    for (const TGhostscriptRun &run : runs) {
        SettleRunPages(run, folder, FpdfFile);
        output += QString::fromLocal8Bit(run.process->readAll());
    }
    return output;
}

QString TPdfTranslator::CancelledText(int pagesReturned) const
{
    if (pagesReturned >= FpageCount)
        return QString();
    return pagesReturned == 0 ? FormatMessage(412, FpdfFile)
                              : FormatMessage(411, pagesReturned, FpageCount, FpdfFile);
}
