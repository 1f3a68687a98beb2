// Finding Ghostscript and converting PDF pages into the page cache, with the real Ghostscript and
// the real PDF helper library.
#include "import/uGhostscript.h"
#include "import/uPDFLibrary.h"
#include "import/uPDFTransPath.h"
#include "import/uTranslatePdf.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"
#include "model/uUserConfig.h"
#include "pdffixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Collects what one Convert call produced. error stays empty unless an EPagelarkError was thrown.
struct TConversion {
    QStringList pages;
    QString error;
    // Each pair is (pages written, page count), in the order the job reported them.
    QList<QPair<int, int>> progress;
    // Each entry records the text the prompt started with, before the answer replaces it. With
    // answers {"open", right}, this gives {"", "open"}: the second prompt starts with the word
    // typed the first time.
    QStringList asked; // the text each password prompt started with
    QString cancelled; // what the window says of a conversion cut short
};

using TOnProgress = std::function<void(TJobContext &, int current)>;

// answers: what the user types at each password prompt in turn; a null string gives up.
TConversion Convert(const QString &pdf, int dpi, bool clear, const QString &root, int processes = 2,
                    const QStringList &answers = {}, const TOnProgress &onProgress = {})
{
    TConversion result;
    TPdfTranslator translator(pdf, dpi, clear, root);
    translator.setProcessCount(processes);
    int answer = 0;
    // Each prompt is recorded first, then the next answer is written back through the same
    // reference. A null answer, or running out of answers, returns false, which gives up.
    translator.setPasswordAsker([&](QString &password) {
        result.asked << password;
        if (answer >= answers.size() || answers.at(answer).isNull())
            return false;
        password = answers.at(answer++);
        return true;
    });
    // The progress callback is built before the job exists. It captures this pointer by reference,
    // and the pointer is filled in right after construction, so onProgress can cancel the very job
    // that is running.
    TJobContext *running = nullptr;
    TJobContext job([&](int current, int count, const QString &text) {
        // The text names the page being rendered: one past the pages written.
        QCOMPARE(text, FormatMessage(87, qMin(current + 1, count), count));
        result.progress << qMakePair(current, count);
        if (onProgress)
            onProgress(*running, current);
    });
    running = &job;
    try {
        result.pages = translator.TranslatePages(&job);
        // The text is asked for with the number of pages actually returned, which the cancel test
        // compares against.
        result.cancelled = translator.CancelledText(int(result.pages.size()));
    } catch (const EPagelarkError &error) {
        result.error = error.message();
    }
    return result;
}

// Builds the expected page names with the same naming functions the translator uses, for pages 1
// to count in order, so no test hard-codes a cache path.
QStringList ExpectedPages(const QString &pdf, int dpi, int count)
{
    QStringList pages;
    for (int page = 1; page <= count; ++page)
        pages << PdfPageImage(PdfCacheFolder(pdf, dpi), pdf, page);
    return pages;
}

// Lists the plain files in a folder, without hidden ones. It sorts the list the same way Sorted
// does so the two compare item by item.
QStringList FilesIn(const QString &folder)
{
    QStringList files;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        files << entry.absoluteFilePath();
    files.sort();
    return files;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Creates the parent folders and writes the text, then grants the owner alone read, write and
// execute. A failed open returns from this helper only.
void MakeExecutable(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestTranslatePdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ghostscriptArguments();
    void cacheFolderNames_data();
    void cacheFolderNames();
    void searchGhostscriptFolder_data();
    void searchGhostscriptFolder();
    void consoleNameAndProgram();
    void searchFindsGhostscriptOnPath();
    void currentRootFollowsSetting();
    void libraryMissingIsNamed();

    void convertsEveryPage_data();
    void convertsEveryPage();
    void cacheReusedWithoutGhostscript();
    void cacheWithWrongPageCountRendered_data();
    void cacheWithWrongPageCountRendered();
    void clearCacheRendersAgain();
    void twoResolutionsTwoFolders();
    void blanksAndPercentInNames();
    void protectedPdf_data();
    void protectedPdf();
    void cancelReturnsFinishedPages_data();
    void cancelReturnsFinishedPages();
    void sameNameOtherFolder();
    void twoConversionsAtOnce();
    void unreadableInput_data();
    void unreadableInput();
    void failedRendering_data();
    void failedRendering();
    void runsAsAJob();

private:
    QString fGsRoot;
    QTemporaryDir fHome;
    // Made once in initTestCase and reused by most tests; tests that need other PDFs write their
    // own.
    QString fPdf; // 7 pages, made once
    // PATH as it was before each test. cleanup puts it back after the tests that replace it.
    QByteArray fPath;
};

void TestTranslatePdf::initTestCase()
{
    QVERIFY(fHome.isValid());
    // The cache lies under the Documents folder: keep it out of the real home.
    qputenv("HOME", fHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", fHome.filePath(QStringLiteral(".config")).toUtf8());
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    // Message texts are loaded so FormatMessage yields the same text the translator puts into its
    // results.
    QVERIFY(LoadMessages(Messages, MessageCount - 1, QStringLiteral("Language/English.lng"), QStringLiteral("Strings")));
    QVERIFY(GetWorkingFolder().startsWith(fHome.path()));
    fGsRoot = SearchGhostscriptPath();
    // Everything below renders with a real Ghostscript, found once here.
    QVERIFY2(!GhostscriptProgram(fGsRoot).isEmpty(), "Ghostscript must be installed");
    fPdf = fHome.filePath(QStringLiteral("source/manual.pdf"));
    QDir().mkpath(QFileInfo(fPdf).absolutePath());
    QVERIFY(WriteTestPdf(fPdf, 7));
}

void TestTranslatePdf::init()
{
    fPath = qgetenv("PATH");
    // Each test starts with no page cache. The reuse and cancel tests depend on that.
    DeleteFolder(GetWorkingFolder() + QStringLiteral("Pdf2Image/"));
}

void TestTranslatePdf::cleanup()
{
    qputenv("PATH", fPath);
}

void TestTranslatePdf::ghostscriptArguments()
{
    const QStringList expected{QStringLiteral("-dSAFER"),
                               QStringLiteral("-dBATCH"),
                               QStringLiteral("-dNOPAUSE"),
                               QStringLiteral("-dUseCropBox"),
                               QStringLiteral("-dTextAlphaBits=4"),
                               QStringLiteral("-dGraphicsAlphaBits=4"),
                               QStringLiteral("-dDOINTERPOLATE"),
                               QStringLiteral("-sDEVICE=jpeg"),
                               QStringLiteral("-dJPEGQ=80"),
                               QStringLiteral("-sPDFPassword=pass word"),
                               QStringLiteral("-dDOINTERPOLATE"),
                               QStringLiteral("-r96"),
                               QStringLiteral("-o"),
                               QStringLiteral("/c/a b/x%d.jpg"),
                               QStringLiteral("/d/my file.pdf")};
    QCOMPARE(GhostscriptArguments(QStringLiteral("pass word"), 96, QStringLiteral("/c/a b/x%d.jpg"),
                                  QStringLiteral("/d/my file.pdf")),
             expected);
    // Index 9 is the password argument. It stays present even with an empty password.
    QStringList ranged = expected;
    ranged[9] = QStringLiteral("-sPDFPassword=");
    // Both inserts go to index 12, so the later one, FirstPage, lands in front. The order becomes
    // -r96, -dFirstPage=5, -dLastPage=9, -o.
    ranged.insert(12, QStringLiteral("-dLastPage=9"));
    ranged.insert(12, QStringLiteral("-dFirstPage=5"));
    QCOMPARE(GhostscriptArguments(QString(), 96, QStringLiteral("/c/a b/x%d.jpg"),
                                  QStringLiteral("/d/my file.pdf"), 5, 9),
             ranged);
}

void TestTranslatePdf::cacheFolderNames_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("page3");
    // The folder name is the file name without its last extension, followed by the resolution.
    // "a.b.pdf" at 144 gives "a.b144", and an upper-case ".PDF" is dropped too.
    QTest::newRow("plain") << "/docs/manual.pdf" << 96 << "manual96"
                           << "manual3.jpg";
    QTest::newRow("two dots") << "/docs/a.b.pdf" << 144 << "a.b144"
                              << "a.b3.jpg";
    QTest::newRow("blanks") << "/my docs/year book.PDF" << 48 << "year book48"
                            << "year book3.jpg";
}

void TestTranslatePdf::cacheFolderNames()
{
    QFETCH(QString, pdf);
    QFETCH(int, dpi);
    QFETCH(QString, folder);
    QFETCH(QString, page3);
    QCOMPARE(PDFTransPath(QStringLiteral("/base/"), pdf, dpi), QStringLiteral("/base/") + folder);
    // The cache folder also carries the file's identity after a dash, so equal names from
    // different folders do not meet. The path ends with a separator.
    const QString cache = GetWorkingFolder() + QStringLiteral("Pdf2Image/") + folder + QLatin1Char('-') +
                          PdfFileIdentity(pdf) + QLatin1Char('/');
    QCOMPARE(PdfCacheFolder(pdf, dpi), cache);
    QCOMPARE(PdfPageImage(cache, pdf, 3), cache + page3);
}

void TestTranslatePdf::searchGhostscriptFolder_data()
{
    QTest::addColumn<QStringList>("entries"); // folders under <parent>/gs/
    QTest::addColumn<QString>("found");       // name under gs/, empty for none
    QTest::newRow("newest wins") << QStringList{"gs8.71", "gs9.05"} << "gs9.05";
    // Versions compare as numbers: 10.00 beats 9.5 even though "gs9.5" sorts after "gs10.00" as
    // text.
    QTest::newRow("number order") << QStringList{"gs9.5", "gs10.00"} << "gs10.00";
    // An upper-case folder is still found, and it is reported under its lower-case name.
    QTest::newRow("lower case") << QStringList{"GS9.05"} << "gs9.05";
    QTest::newRow("version 0 never") << QStringList{"gsbeta"} << "";
    QTest::newRow("name without gs") << QStringList{"9.05"} << "";
    QTest::newRow("beta beside a version") << QStringList{"gsbeta", "gs8.71"} << "gs8.71";
    QTest::newRow("no gs folder") << QStringList{} << "";
}

void TestTranslatePdf::searchGhostscriptFolder()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, found);
    QTemporaryDir parent;
    for (const QString &entry : entries)
        QVERIFY(QDir().mkpath(parent.filePath(QStringLiteral("gs/") + entry)));
    const QString expected = found.isEmpty() ? QString() : parent.path() + QStringLiteral("/gs/") + found;
    QCOMPARE(SearchGhostscriptFolder(parent.path()), expected);
    // A trailing separator on the parent changes nothing. A parent that does not exist yields an
    // empty string.
    QCOMPARE(SearchGhostscriptFolder(parent.path() + QLatin1Char('/')), expected);
    QCOMPARE(SearchGhostscriptFolder(parent.filePath(QStringLiteral("missing"))), QString());
}

void TestTranslatePdf::consoleNameAndProgram()
{
    QTemporaryDir root;
    // A root with no bin/gs gives neither a console name nor a program.
    QCOMPARE(GhostscriptConsoleName(root.path()), QString());
    QCOMPARE(GhostscriptProgram(root.path()), QString());
    MakeExecutable(root.filePath(QStringLiteral("bin/gs")), "#!/bin/sh\n");
    QCOMPARE(GhostscriptConsoleName(root.path() + QLatin1Char('/')), QStringLiteral("gs"));
    // The trailing separator on the root is not doubled in the program path.
    QCOMPARE(GhostscriptProgram(root.path() + QLatin1Char('/')), root.path() + QStringLiteral("/bin/gs"));
    QCOMPARE(GhostscriptConsoleName(QString()), QString());
}

void TestTranslatePdf::searchFindsGhostscriptOnPath()
{
    QTemporaryDir root;
    MakeExecutable(root.filePath(QStringLiteral("bin/gs")), "#!/bin/sh\n");
    // The fake bin folder is put first on PATH. Its parent is expected back as the root.
    qputenv("PATH",
            (root.filePath(QStringLiteral("bin")) + QLatin1Char(':') + QString::fromUtf8(fPath)).toUtf8());
    QCOMPARE(SearchGhostscriptPath(), root.path());
    // A "gs" outside a bin/ folder gives no root of its own.
    QTemporaryDir loose;
    MakeExecutable(loose.filePath(QStringLiteral("tools/gs")), "#!/bin/sh\n");
    qputenv("PATH", loose.filePath(QStringLiteral("tools")).toUtf8());
    // Only inequality is checked here.
    QVERIFY(SearchGhostscriptPath() != loose.path());
}

void TestTranslatePdf::currentRootFollowsSetting()
{
    TUser user(fHome.filePath(QStringLiteral("UserConfig")));
    user.set_gsPath(QStringLiteral("/somewhere/gs/"));
    user.set_gsPathType(1);
    // With path type 1, the setting is used as given, minus its trailing separator. Type 0 falls
    // back to the search.
    QCOMPARE(CurrentGhostscriptRoot(user), QStringLiteral("/somewhere/gs"));
    user.set_gsPathType(0);
    QCOMPARE(CurrentGhostscriptRoot(user), SearchGhostscriptPath());
}

void TestTranslatePdf::libraryMissingIsNamed()
{
    QTemporaryDir emptyProgramFolder;
    // An empty program folder leaves the PDF helper library nowhere to be found. The error must
    // name the full path that was tried.
    SetProgramFolder(emptyProgramFolder.path());
    QString message;
    try {
        PdfCheckPassword(fPdf, std::nullopt);
    } catch (const EPagelarkError &error) {
        message = error.message();
    }
    // The folder is put back before any check can return, so later tests still find the library.
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    QVERIFY2(message.contains(emptyProgramFolder.path() + QStringLiteral("/libPDFLib.so")),
             qPrintable(message));
    // The shared PDF needs no password and reports its 7 pages.
    QVERIFY(PdfCheckPassword(fPdf, std::nullopt));
    QCOMPARE(PdfGetPageCount(fPdf, std::nullopt), 7);
}

void TestTranslatePdf::convertsEveryPage_data()
{
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("dpi");
    QTest::newRow("one process") << 1 << 72;
    QTest::newRow("two processes") << 2 << 72;
    QTest::newRow("three processes, uneven ranges") << 3 << 36;
    // Nine processes for seven pages means some processes get no range.
    QTest::newRow("more processes than pages") << 9 << 36;
}

void TestTranslatePdf::convertsEveryPage()
{
    QFETCH(int, processes);
    QFETCH(int, dpi);
    const TConversion result = Convert(fPdf, dpi, false, fGsRoot, processes);
    QCOMPARE(result.error, QString());
    const QStringList expected = ExpectedPages(fPdf, dpi, 7);
    QCOMPARE(result.pages, expected);
    // Nothing but the final names is left behind.
    QCOMPARE(FilesIn(PdfCacheFolder(fPdf, dpi)), Sorted(expected));
    for (const QString &page : result.pages) {
        QImageReader reader(page);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The test pages measure 200 by 300 points. At 36 dpi this gives 100 by 150 pixels.
        QCOMPARE(reader.size(), QSize(200 * dpi / 72, 300 * dpi / 72));
    }
    QVERIFY(!result.progress.isEmpty());
    // The final report is always 7 of 7.
    QCOMPARE(result.progress.last(), qMakePair(7, 7));
    for (const auto &report : result.progress)
        QVERIFY(report.first >= 0 && report.first <= 7 && report.second == 7);
}

void TestTranslatePdf::cacheReusedWithoutGhostscript()
{
    const TConversion first = Convert(fPdf, 72, false, fGsRoot);
    QCOMPARE(first.pages.size(), 7);
    const QDateTime written = QFileInfo(first.pages.first()).lastModified();
    // A root without Ghostscript: any rendering would fail, so the pages can only come from the cache.
    QTemporaryDir noGhostscript;
    // The root holds no Ghostscript, so any attempt to render would fail.
    const TConversion second = Convert(fPdf, 72, false, noGhostscript.path());
    QCOMPARE(second.error, QString());
    QCOMPARE(second.pages, first.pages);
    // A reused cache reports only once, as already complete.
    QCOMPARE(second.progress, (QList<QPair<int, int>>{{7, 7}}));
    QCOMPARE(QFileInfo(second.pages.first()).lastModified(), written);
}

void TestTranslatePdf::cacheWithWrongPageCountRendered_data()
{
    QTest::addColumn<QString>("change");
    // Each row leaves the cache with the wrong set of files for the PDF's 7 pages.
    QTest::newRow("a page missing") << "remove";
    QTest::newRow("a page too many") << "extra";
    QTest::newRow("only other files") << "other";
}

void TestTranslatePdf::cacheWithWrongPageCountRendered()
{
    QFETCH(QString, change);
    const QStringList pages = Convert(fPdf, 72, false, fGsRoot).pages;
    QCOMPARE(pages.size(), 7);
    const QString folder = PdfCacheFolder(fPdf, 72);
    // stray.jpg is a copy of page 1 under a name no page has.
    const QString stray = folder + QStringLiteral("stray.jpg");
    if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(pages.at(2)));
    } else if (change == QLatin1String("extra")) {
        QVERIFY(QFile::copy(pages.at(0), stray));
    } else {
        QVERIFY(DeleteFolder(folder));
        QVERIFY(QDir().mkpath(folder));
        QFile notes(folder + QStringLiteral("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
    }
    const TConversion again = Convert(fPdf, 72, false, fGsRoot);
    QCOMPARE(again.error, QString());
    QCOMPARE(again.pages, pages);
    // Rendering again restores exactly the page files. The stray picture and the notes file are
    // gone.
    QCOMPARE(FilesIn(folder), Sorted(pages));
    // A reused cache gives a single (7, 7) report. More reports, or a first report below 7, show
    // the pages were rendered again.
    QVERIFY(again.progress.size() > 1 || again.progress.first().first < 7); // rendered, not reused
}

void TestTranslatePdf::clearCacheRendersAgain()
{
    const QStringList pages = Convert(fPdf, 72, false, fGsRoot).pages;
    QCOMPARE(pages.size(), 7);
    QFile spoiled(pages.first());
    QVERIFY(spoiled.open(QIODevice::WriteOnly));
    // "not a picture" is 13 bytes, the size checked below.
    spoiled.write("not a picture");
    spoiled.close();
    // A complete cache is trusted as it is...
    QCOMPARE(Convert(fPdf, 72, false, fGsRoot).pages, pages);
    // The size is still 13, so the spoiled page was not rendered again.
    QCOMPARE(QFileInfo(pages.first()).size(), qint64(13));
    // ...unless clearing is chosen.
    QCOMPARE(Convert(fPdf, 72, true, fGsRoot).pages, pages);
    QCOMPARE(QImageReader(pages.first()).format(), QByteArray("jpeg"));
}

void TestTranslatePdf::twoResolutionsTwoFolders()
{
    // Each resolution gets its own folder. The pages measure 100 by 150 pixels at 36 dpi and 200
    // by 300 at 72.
    const TConversion low = Convert(fPdf, 36, false, fGsRoot);
    const TConversion high = Convert(fPdf, 72, false, fGsRoot);
    QCOMPARE(low.pages, ExpectedPages(fPdf, 36, 7));
    QCOMPARE(high.pages, ExpectedPages(fPdf, 72, 7));
    QVERIFY(PdfCacheFolder(fPdf, 36).contains(QStringLiteral("/Pdf2Image/manual36-")));
    QVERIFY(PdfCacheFolder(fPdf, 72).contains(QStringLiteral("/Pdf2Image/manual72-")));
    QCOMPARE(QImageReader(low.pages.first()).size(), QSize(100, 150));
    QCOMPARE(QImageReader(high.pages.first()).size(), QSize(200, 300));
}

void TestTranslatePdf::blanksAndPercentInNames()
{
    // The percent sign matters because the page pattern given to Ghostscript uses %d. A literal %
    // in the name must come through unchanged.
    const QString pdf = fHome.filePath(QStringLiteral("my papers/100% sure.pdf"));
    QVERIFY(QDir().mkpath(QFileInfo(pdf).absolutePath()));
    QVERIFY(WriteTestPdf(pdf, 3));
    const TConversion result = Convert(pdf, 36, false, fGsRoot);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.pages, ExpectedPages(pdf, 36, 3));
    // The identity part of the folder name is 16 lower-case hex digits.
    QVERIFY2(QRegularExpression(QStringLiteral("/100% sure36-[0-9a-f]{16}/100% sure1\\.jpg$"))
                 .match(result.pages.first())
                 .hasMatch(),
             qPrintable(result.pages.first()));
}

void TestTranslatePdf::protectedPdf_data()
{
    QTest::addColumn<QStringList>("answers"); // a null entry gives up
    QTest::addColumn<QStringList>("asked");   // the text each prompt starts with
    QTest::addColumn<int>("pages");
    const QString right = QStringLiteral("open sesame");
    // The first prompt always starts empty.
    QTest::newRow("right at once") << QStringList{right} << QStringList{""} << 4;
    QTest::newRow("wrong, then right") << QStringList{"open", right} << QStringList{"", "open"} << 4;
    QTest::newRow("wrong, then given up") << QStringList{"open", QString()} << QStringList{"", "open"} << 0;
    QTest::newRow("given up at once") << QStringList{QString()} << QStringList{""} << 0;
}

void TestTranslatePdf::protectedPdf()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, asked);
    QFETCH(int, pages);
    const QString pdf = fHome.filePath(QStringLiteral("source/locked.pdf"));
    // The locked file is written once and shared by every row. The check below confirms it cannot
    // be opened without a password.
    if (!QFileInfo::exists(pdf))
        QVERIFY(WriteTestPdf(pdf, 4, QStringLiteral("open sesame")));
    QVERIFY(!PdfCheckPassword(pdf, std::nullopt));
    const TConversion result = Convert(pdf, 36, false, fGsRoot, 2, answers);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.asked, asked);
    QCOMPARE(result.pages.size(), pages);
    for (const QString &page : result.pages)
        QCOMPARE(QImageReader(page).format(), QByteArray("jpeg"));
}

void TestTranslatePdf::cancelReturnsFinishedPages_data()
{
    QTest::addColumn<int>("processes");
    QTest::newRow("one process") << 1;
    QTest::newRow("two processes") << 2;
}

void TestTranslatePdf::cancelReturnsFinishedPages()
{
    QFETCH(int, processes);
    constexpr int pageCount = 30;
    // 576 / 72 = 8, so each page is 1600 by 2400 pixels. That is large enough that cancelling
    // after three pages leaves most of the 30 unrendered.
    constexpr int dpi = 576; // whole pixels: 8 per point
    const QString pdf = fHome.filePath(QStringLiteral("source/long.pdf"));
    if (!QFileInfo::exists(pdf))
        QVERIFY(WriteTestPdf(pdf, pageCount));
    const TConversion result =
        Convert(pdf, dpi, false, fGsRoot, processes, {}, [](TJobContext &job, int current) {
            // The job is cancelled once three pages are written. The callback may cancel again on
            // later reports.
            if (current >= 3)
                job.cancel();
        });
    QCOMPARE(result.error, QString());
    QVERIFY2(result.pages.size() < pageCount, qPrintable(QString::number(result.pages.size())));
    // The complete pages from the first on, or none: item i is always page i + 1, so no page is
    // recorded under another page's number. The message says which came.
    const QStringList all = ExpectedPages(pdf, dpi, pageCount);
    // The returned list must be the leading part of the full list.
    QCOMPARE(result.pages, all.mid(0, result.pages.size()));
    for (const QString &page : result.pages)
        QCOMPARE(QImage(page).size(), QSize(200 * dpi / 72, 300 * dpi / 72));
    // Message 412 is expected when no page came back. Otherwise message 411 is expected with the
    // count, the total and the PDF.
    QCOMPARE(result.cancelled, result.pages.isEmpty()
                                   ? FormatMessage(412, pdf)
                                   : FormatMessage(411, int(result.pages.size()), pageCount, pdf));
    QCOMPARE(FilesIn(PdfCacheFolder(pdf, dpi)), Sorted(result.pages));
    // Nothing of the cut conversion stays beside the cache.
    const QStringList left = QDir(GetWorkingFolder() + QStringLiteral("Pdf2Image/"))
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(left.filter(QStringLiteral(".convert-")).isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    // The incomplete cache is rendered again next time.
    QCOMPARE(Convert(pdf, dpi, false, fGsRoot, processes).pages, all);
}

void TestTranslatePdf::sameNameOtherFolder()
{
    // Two reports of one name in two folders: each conversion shows its own pages.
    const QString first = fHome.filePath(QStringLiteral("source/a/report.pdf"));
    const QString second = fHome.filePath(QStringLiteral("source/b/report.pdf"));
    QVERIFY(QDir().mkpath(QFileInfo(first).absolutePath()));
    QVERIFY(QDir().mkpath(QFileInfo(second).absolutePath()));
    QVERIFY(WriteTestPdf(first, 2));
    QVERIFY(WriteTestPdf(second, 5));
    // The two files share a name, but their identities keep the cache folders apart.
    QVERIFY(PdfCacheFolder(first, 36) != PdfCacheFolder(second, 36));
    QCOMPARE(Convert(first, 36, false, fGsRoot).pages, ExpectedPages(first, 36, 2));
    QCOMPARE(Convert(second, 36, false, fGsRoot).pages, ExpectedPages(second, 36, 5));
    // Converting the first file again after the second still returns its own 2 pages, and its
    // folder holds nothing else.
    QCOMPARE(Convert(first, 36, false, fGsRoot).pages, ExpectedPages(first, 36, 2));
    QCOMPARE(FilesIn(PdfCacheFolder(first, 36)), ExpectedPages(first, 36, 2));
}

void TestTranslatePdf::twoConversionsAtOnce()
{
    const QString pdf = fHome.filePath(QStringLiteral("source/shared.pdf"));
    QVERIFY(QDir().mkpath(QFileInfo(pdf).absolutePath()));
    QVERIFY(WriteTestPdf(pdf, 12));
    // Both jobs convert the same file at 144 dpi at once. The second clears the cache and uses two
    // processes while the first uses one.
    QStringList results[2];
    TJob one([&](TJobContext &job) {
        TPdfTranslator translator(pdf, 144, false, fGsRoot);
        translator.setProcessCount(1);
        results[0] = translator.TranslatePages(&job);
    });
    TJob other([&](TJobContext &job) {
        TPdfTranslator translator(pdf, 144, true, fGsRoot);
        translator.setProcessCount(2);
        results[1] = translator.TranslatePages(&job);
    });
    QSignalSpy oneFinished(&one, &TJob::finished);
    QSignalSpy otherFinished(&other, &TJob::finished);
    one.start();
    other.start();
    // The test waits up to two minutes for both finished signals.
    QTRY_COMPARE_WITH_TIMEOUT(oneFinished.count() + otherFinished.count(), 2, 120000);
    QVERIFY2(one.succeeded(), qPrintable(one.errorText()));
    QVERIFY2(other.succeeded(), qPrintable(other.errorText()));
    // Both have every page, and every page they name is there and whole.
    const QStringList all = ExpectedPages(pdf, 144, 12);
    QCOMPARE(results[0], all);
    QCOMPARE(results[1], all);
    for (const QString &page : all)
        QCOMPARE(QImageReader(page).size(), QSize(400, 600));
    QCOMPARE(FilesIn(PdfCacheFolder(pdf, 144)), Sorted(all));
}

void TestTranslatePdf::unreadableInput_data()
{
    QTest::addColumn<QString>("name");
    // A null content row writes no file. Such rows must end with no pages and no error message.
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("error");      // part of the message; empty: no message
    QTest::newRow("text file") << "notes.pdf" << QByteArray("just some text\n") << "is not a PDF file";
    QTest::newRow("picture") << "photo.pdf" << QByteArray("\xFF\xD8\xFF\xE0 JFIF") << "is not a PDF file";
    QTest::newRow("damaged") << "broken.pdf" << QByteArray("%PDF-1.4\n1 0 obj << /Type /Cat") << "is damaged";
    QTest::newRow("missing") << "missing.pdf" << QByteArray() << "";
    QTest::newRow("no name") << "" << QByteArray() << "";
}

void TestTranslatePdf::unreadableInput()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    // An empty name gives a null path, not a path to the input folder.
    const QString pdf = name.isEmpty() ? QString() : fHome.filePath(QStringLiteral("input/") + name);
    if (!content.isNull()) {
        QDir().mkpath(fHome.filePath(QStringLiteral("input")));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const TConversion result = Convert(pdf, 36, false, fGsRoot);
    QVERIFY(result.pages.isEmpty());
    QVERIFY(result.asked.isEmpty()); // never a password prompt for a file that is no PDF
    if (error.isEmpty()) {
        QCOMPARE(result.error, QString());
    } else {
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        // The message must name the file it refers to.
        QVERIFY(result.error.contains(pdf));
    }
}

void TestTranslatePdf::failedRendering_data()
{
    QTest::addColumn<QString>("gs"); // what <root>/bin/gs is
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("detail"); // part of what follows the message's own text
    // The rows cover a root with no gs, a plain file without execute rights, a link to /bin/true,
    // and a script that prints a message and exits 1.
    QTest::newRow("no Ghostscript") << "" << 133 << "";
    QTest::newRow("not executable") << "plain file" << 270 << "";
    // Exit code 0 and no page, as Ghostscript does with a wrong password: the files decide.
    QTest::newRow("exits 0, writes nothing") << "/bin/true" << 293 << "";
    QTest::newRow("exits 1 with a message") << "script" << 293 << "Unrecoverable error";
}

void TestTranslatePdf::failedRendering()
{
    QFETCH(QString, gs);
    QFETCH(int, message);
    QFETCH(QString, detail);
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("bin/gs"));
    QDir().mkpath(root.filePath(QStringLiteral("bin")));
    if (gs == QLatin1String("plain file")) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (gs == QLatin1String("script")) {
        MakeExecutable(program,
                       "#!/bin/sh\necho 'GPL Ghostscript: Unrecoverable error, exit code 1'\nexit 1\n");
    } else if (!gs.isEmpty()) {
        // The link makes gs exit 0 without writing anything.
        QVERIFY(QFile::link(gs, program));
    }
    const TConversion result = Convert(fPdf, 36, false, root.path());
    QVERIFY(result.pages.isEmpty());
    // The message's text up to the tool's own words, then the tool's words.
    const QString expected = FormatMessage(message, program, QString());
    const QString fixed = message == 293 ? FormatMessage(293, fPdf, QString()).trimmed() : expected.trimmed();
    QVERIFY2(result.error.startsWith(fixed), qPrintable(result.error));
    // An empty detail is always contained, so those rows check only the start of the message.
    QVERIFY2(result.error.contains(detail), qPrintable(result.error));
}

void TestTranslatePdf::runsAsAJob()
{
    TPdfTranslator translator(fPdf, 36, true, fGsRoot);
    QStringList imageList;
    TJob job([&](TJobContext &context) { imageList = translator.TranslatePages(&context); });
    QSignalSpy progress(&job, &TJob::progress);
    QSignalSpy finished(&job, &TJob::finished);
    job.start();
    QVERIFY(finished.wait(60000));
    QVERIFY(job.succeeded());
    QCOMPARE(job.errorText(), QString());
    QCOMPARE(imageList, ExpectedPages(fPdf, 36, 7));
    QVERIFY(!progress.isEmpty());
    // Argument 0 of the progress signal is the pages written, and argument 2 is its text.
    QCOMPARE(progress.last().at(0).toInt(), 7);
    QCOMPARE(progress.last().at(2).toString(), FormatMessage(87, 7, 7));

    const QString notPdf = fHome.filePath(QStringLiteral("worker notes.pdf"));
    QFile file(notPdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    TPdfTranslator refusing(notPdf, 36, false, fGsRoot);
    // The job runs a translator for a plain text file named .pdf. It must finish unsuccessfully,
    // and its error text must be exactly message 290 with that path.
    TJob failing([&](TJobContext &context) { refusing.TranslatePages(&context); });
    QSignalSpy failed(&failing, &TJob::finished);
    failing.start();
    QVERIFY(failed.wait(10000));
    QVERIFY(!failing.succeeded());
    QCOMPARE(failing.errorText(), FormatMessage(290, notPdf));
}

QTEST_GUILESS_MAIN(TestTranslatePdf)
#include "tst_translatepdf.moc"
