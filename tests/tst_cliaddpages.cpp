// The real pagelark-cli add-pages: image files, a folder's images and a PDF converted by Ghostscript
// become pages of a new or existing project document with the records the page list makes; a
// protected PDF, wrong command lines and missing files fail without touching the document; and a
// PDF becomes a verified APK with add-pages followed by build.
#include "apkchecks.h"
#include "import/uPDFTransPath.h"
#include "model/uProjectDocument.h"
#include "pdffixtures.h"
#include "publishfixtures.h"

#include "clirun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace fixtures;

namespace
{


// A project document as the program reads it.
struct TLoaded : TMagazine {
    // Loads the document into the inherited magazine fields on construction, so a test can read
    // pages and settings in one expression.
    explicit TLoaded(const QString &document) { LoadProjectDocument(document, *this); }
};

// type, source file, index, page image of a page record, for one comparison.
QString Describe(const TImageInfo &page)
{
    // Joins the four fields with spaces, so a whole page list compares as one QStringList and a
    // mismatch shows every field.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(page.resourceType())
        .arg(page.resourceFile())
        .arg(page.resourceIndex())
        .arg(page.resourceImage());
}

} // namespace

class TestCliAddPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newDocumentFromEverySource();
    void appendsToAnExistingDocument();
    void missingPagesStay();
    void pdfStorage_data();
    void pdfStorage();
    void protectedPdf_data();
    void protectedPdf();
    void failures_data();
    void failures();
    void pdfBecomesApk();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
    QString fPdf;
    QString fLocked;
};

void TestCliAddPages::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // Every later RunCli in this file runs in the environment prepared here.
    isolateEnvironment(path(QStringLiteral("env")));
    writePicture(path(QStringLiteral("images/cover.jpg")), 60, 80, Qt::red);
    writePicture(path(QStringLiteral("images/back.png")), 60, 80, Qt::green);
    // A file that is not a picture among the images: add-pages reports it and skips it instead of
    // failing.
    WriteTestFile(path(QStringLiteral("images/notes.txt")), "no picture");
    // The folder is set up so that the expected pages are only page9.jpg and then page10.png. That
    // means number order rather than text order, page11.bmp left out, and the sub folder not
    // searched.
    writePicture(path(QStringLiteral("folder/page10.png")), 60, 80, Qt::blue);
    writePicture(path(QStringLiteral("folder/page9.jpg")), 60, 80, Qt::yellow);
    writePicture(path(QStringLiteral("folder/page11.bmp")), 60, 80, Qt::gray);
    writePicture(path(QStringLiteral("folder/sub/page1.jpg")), 60, 80, Qt::gray);
    fPdf = path(QStringLiteral("pdf/spring issue.pdf"));
    fLocked = path(QStringLiteral("pdf/locked.pdf"));
    QDir().mkpath(path(QStringLiteral("pdf")));
    // A three-page PDF and a two-page PDF that needs a password.
    QVERIFY(WriteTestPdf(fPdf, 3));
    QVERIFY(WriteTestPdf(fLocked, 2, QStringLiteral("open sesame")));
}

void TestCliAddPages::newDocumentFromEverySource()
{
    const QString document = path(QStringLiteral("new/magazine.xml"));
    const TCliRun result =
        RunCli({QStringLiteral("add-pages"), document, QStringLiteral("--images"),
                path(QStringLiteral("images/back.png")), path(QStringLiteral("images/notes.txt")),
                path(QStringLiteral("images/cover.jpg")), QStringLiteral("--folder"),
                path(QStringLiteral("folder")), QStringLiteral("--pdf"), fPdf, QStringLiteral("--dpi"),
                QStringLiteral("36"), QStringLiteral("--storage"), QStringLiteral("1")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The second message's counts are 7: 2 images, 2 folder pictures and 3 PDF pages, all in a new
    // document.
    QCOMPARE(result.out, FormatMessage(333, document) + QLatin1Char('\n') + FormatMessage(334, 7, document, 7) +
                             QLatin1Char('\n'));
    // The progress goes to standard error, the conversion's last line with the last page.
    const QStringList progress = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The last conversion step (page 3 of 3) and the skipped text file must both appear among the
    // lines on standard error.
    QVERIFY2(progress.contains(FormatMessage(87, 3, 3)), qPrintable(result.err));
    QVERIFY2(progress.contains(FormatMessage(332, path(QStringLiteral("images/notes.txt")))), qPrintable(result.err));

    TLoaded loaded(document);
    QStringList pages;
    for (const TImageInfo &page : loaded.pages)
        pages << Describe(page);
    // The cache folder depends on the PDF and the dpi, so the expected page images are computed
    // with the same functions.
    const QString cache = PdfCacheFolder(fPdf, 36);
    QStringList expected;
    // A picture page has type 0, its file as both source and page image, and index 0.
    for (const char *name : {"images/back.png", "images/cover.jpg", "folder/page9.jpg", "folder/page10.png"})
        expected << QStringLiteral("0 %1 0 %1").arg(path(QLatin1String(name)));
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("0 %1 %2 %3").arg(fPdf).arg(i).arg(PdfPageImage(cache, fPdf, i + 1));
    QCOMPARE(pages, expected);
    // A new magazine's settings, and the user's own settings file left alone.
    QCOMPARE(loaded.settings.ApplicationName(), QStringLiteral("New magazine"));
    QCOMPARE(loaded.settings.PackagePrefix(), QStringLiteral("com.vendrix.magazine"));
    QCOMPARE(loaded.settings.VersionName(), QStringLiteral("1.0"));
    // Only the form of the generated package name is checked, since its letters vary from run to
    // run.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]+$")).match(loaded.settings.packageName()).hasMatch());
    // Creating a document must not create the settings file in the working folder.
    QVERIFY(!QFileInfo::exists(GetWorkingFolder() + QStringLiteral("UserConfig.xml")));
}

void TestCliAddPages::appendsToAnExistingDocument()
{
    const QString document = path(QStringLiteral("existing/magazine.xml"));
    // The first run creates the document with one page. Its package name is kept so the test can
    // show that appending does not generate a new one.
    QVERIFY(RunCli({QStringLiteral("add-pages"), document, QStringLiteral("--images"),
                    path(QStringLiteral("images/cover.jpg"))})
                .exitCode == 0);
    const QString packageName = TLoaded(document).settings.packageName();
    const TCliRun result = RunCli(
        {QStringLiteral("add-pages"), document, QStringLiteral("--folder"), path(QStringLiteral("folder"))});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The folder adds 2 pages to the 1 already there, so the message reports 2 added and 3 in
    // total.
    QCOMPARE(result.out, FormatMessage(334, 2, document, 3) + QLatin1Char('\n'));
    TLoaded loaded(document);
    QCOMPARE(int(loaded.pages.size()), 3);
    // New pages go after the existing ones: cover.jpg stays first and page10.png comes last.
    QCOMPARE(loaded.pages.front().resourceImage(), path(QStringLiteral("images/cover.jpg")));
    QCOMPARE(loaded.pages.back().resourceImage(), path(QStringLiteral("folder/page10.png")));
    QCOMPARE(loaded.settings.packageName(), packageName);
}

void TestCliAddPages::missingPagesStay()
{
    // A document whose first page picture went missing: adding pages keeps that page and says so.
    const QString document = path(QStringLiteral("partly/magazine.xml"));
    const QString gone = path(QStringLiteral("partly/gone.png"));
    // The picture is added and then deleted, so the document points to a missing file.
    writePicture(gone, 10, 10, Qt::red);
    QVERIFY(RunCli({QStringLiteral("add-pages"), document, QStringLiteral("--images"), gone}).exitCode == 0);
    QVERIFY(QFile::remove(gone));
    const TCliRun result = RunCli({QStringLiteral("add-pages"), document, QStringLiteral("--images"),
                                   path(QStringLiteral("images/cover.jpg"))});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The missing picture is only a warning on standard error. The run still succeeds, and the old
    // page stays first, followed by the new one.
    QVERIFY2(result.err.contains(gone), qPrintable(result.err));
    QCOMPARE(result.out, FormatMessage(334, 1, document, 2) + QLatin1Char('\n'));
    TLoaded loaded(document);
    QCOMPARE(int(loaded.pages.size()), 2);
    QCOMPARE(loaded.pages.front().resourceImage(), gone);
}

void TestCliAddPages::pdfStorage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("resourceType");
    QTest::addColumn<int>("dpi");
    // Storage 0 keeps the PDF itself (type 1), but its page pictures are still cached at 96 dpi.
    // With no options the result is the same as storage 0 at 96 dpi.
    QTest::newRow("stored whole") << QStringList{"--storage", "0"} << 1 << 96;
    QTest::newRow("stored as images") << QStringList{"--storage", "1", "--dpi", "48"} << 0 << 48;
    QTest::newRow("defaults") << QStringList{} << 1 << 96;
}

void TestCliAddPages::pdfStorage()
{
    QFETCH(QStringList, options);
    QFETCH(int, resourceType);
    QFETCH(int, dpi);
    // Each row writes a document named after its data tag, so the rows never append to one
    // another.
    const QString document = path(QStringLiteral("storage/%1.xml").arg(QTest::currentDataTag()));
    const TCliRun result =
        RunCli(QStringList{QStringLiteral("add-pages"), document, QStringLiteral("--pdf"), fPdf} + options);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    TLoaded loaded(document);
    QCOMPARE(int(loaded.pages.size()), 3);
    for (int i = 0; i < 3; ++i) {
        // Whatever the storage, the indexes run 0 to 2 and the page images come from that row's
        // cache folder.
        QCOMPARE(loaded.pages.at(size_t(i)).resourceType(), resourceType);
        QCOMPARE(loaded.pages.at(size_t(i)).resourceIndex(), i);
        QCOMPARE(loaded.pages.at(size_t(i)).resourceImage(),
                 PdfPageImage(PdfCacheFolder(fPdf, dpi), fPdf, i + 1));
    }
}

void TestCliAddPages::protectedPdf_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    // Only the right password succeeds and adds both pages. The wrong one gets its own error,
    // distinct from the one for a missing password.
    QTest::newRow("no password") << QStringList{} << 1
                                 << "is protected by a password; give it with --password";
    QTest::newRow("wrong password") << QStringList{"--password", "open"} << 1 << "The password does not open";
    QTest::newRow("right password") << QStringList{"--password", "open sesame"} << 0 << "";
}

void TestCliAddPages::protectedPdf()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const QString document = path(QStringLiteral("locked/%1.xml").arg(QTest::currentDataTag()));
    const TCliRun result = RunCli(
        QStringList{QStringLiteral("add-pages"), document, QStringLiteral("--pdf"), fLocked} + options);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    // A failed PDF must not create the document at all.
    QCOMPARE(QFileInfo::exists(document), exitCode == 0);
    if (exitCode == 0)
        QCOMPARE(int(TLoaded(document).pages.size()), 2);
}

void TestCliAddPages::failures_data()
{
    // Exit code 2 marks a command-line mistake; 1 marks a file that is missing or cannot be used.
    QTest::addColumn<QStringList>("arguments"); // after "add-pages DOCUMENT"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    const QString cover = path(QStringLiteral("images/cover.jpg"));
    QTest::newRow("no source") << QStringList{} << 2 << "Give --images, --folder or --pdf.";
    // Without --images, a bare file is one positional argument too many.
    QTest::newRow("file without --images") << QStringList{cover} << 2 << "Too many arguments.";
    QTest::newRow("--images without files") << QStringList{"--images"} << 2 << "Too few arguments.";
    // One good image and one missing image fail the whole run, so the good one is not added
    // either.
    QTest::newRow("missing image") << QStringList{"--images", cover, path(QStringLiteral("images/gone.png"))}
                                   << 1 << FormatMessage(93, path(QStringLiteral("images/gone.png")));
    QTest::newRow("missing folder") << QStringList{"--folder", path(QStringLiteral("nowhere"))} << 1
                                    << FormatMessage(93, path(QStringLiteral("nowhere")));
    QTest::newRow("missing PDF") << QStringList{"--pdf", path(QStringLiteral("gone.pdf"))} << 1
                                 << FormatMessage(93, path(QStringLiteral("gone.pdf")));
    QTest::newRow("not a PDF") << QStringList{"--pdf", cover} << 1 << cover;
    QTest::newRow("dpi without PDF") << QStringList{"--folder", path(QStringLiteral("folder")), "--dpi", "96"}
                                     << 2 << "--dpi goes with --pdf.";
    // The accepted ranges are 0 to 1 for --storage and 10 to 1000 for --dpi. The error quotes the
    // rejected value.
    QTest::newRow("storage 2") << QStringList{"--pdf", fPdf, "--storage", "2"} << 2
                               << "--storage takes a number from 0 to 1, not \"2\".";
    QTest::newRow("dpi 5") << QStringList{"--pdf", fPdf, "--dpi", "5"} << 2
                           << "--dpi takes a number from 10 to 1000, not \"5\".";
}

void TestCliAddPages::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    // All rows share one document. The first row to run creates it with one page, and the rows
    // after it find it in place.
    const QString document = path(QStringLiteral("failing/magazine.xml"));
    if (!QFileInfo::exists(document))
        QVERIFY(RunCli({QStringLiteral("add-pages"), document, QStringLiteral("--images"),
                        path(QStringLiteral("images/back.png"))})
                    .exitCode == 0);
    // Every failure must leave the document's bytes exactly as they were.
    const QByteArray before = ReadTestFile(document);
    const TCliRun result = RunCli(QStringList{QStringLiteral("add-pages"), document} + arguments);
    QCOMPARE(result.exitCode, exitCode);
    // The error follows whatever progress was shown.
    const QString lastLines = result.err.mid(result.err.indexOf(QStringLiteral("pagelark-cli add-pages: ")));
    QVERIFY2(lastLines.startsWith(QStringLiteral("pagelark-cli add-pages: ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    QCOMPARE(ReadTestFile(document), before);
}

void TestCliAddPages::pdfBecomesApk()
{
    const QString document = path(QStringLiteral("apk/issue.xml"));
    // Storage 0 keeps the whole PDF, so the app must carry exactly one PDF among its assets.
    const TCliRun added = RunCli({QStringLiteral("add-pages"), document, QStringLiteral("--pdf"), fPdf,
                               QStringLiteral("--storage"), QStringLiteral("0")});
    QVERIFY2(added.exitCode == 0, qPrintable(added.err));
    const QString apk = path(QStringLiteral("apk/issue.apk"));
    const TCliRun built =
        RunCli({QStringLiteral("build"), document, QStringLiteral("--out"), apk, QStringLiteral("--keystore"),
                path(QStringLiteral("apk/issue.key")), QStringLiteral("--storepass"),
                QStringLiteral("secret7"), QStringLiteral("--new-keystore")});
    QVERIFY2(built.exitCode == 0, qPrintable(built.err + built.out));
    // Returns the problems the acceptance checks found; an empty list means the app passed.
    const QStringList failures = apkAcceptanceFailures(apk);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    const QList<TZipEntry> entries = zipEntries(apk);
    QStringList names;
    for (const TZipEntry &entry : entries)
        names << entry.name;
    // Entry names containing "assets/" are filtered again for ".pdf", and exactly one may remain.
    QVERIFY2(names.filter(QStringLiteral("assets/")).filter(QStringLiteral(".pdf")).size() == 1,
             qPrintable(names.join(' ')));
}

QTEST_GUILESS_MAIN(TestCliAddPages)
#include "tst_cliaddpages.moc"
