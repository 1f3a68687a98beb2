// Path, folder, process, number and text helpers.
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uSafePaths.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

#include <clocale>

// Checks the shared path, number, text, folder and process helpers with Qt Test. Each slot ending
// in "_data" builds a table of named rows, and Qt Test runs the slot of the same name without that
// suffix once per row, fetching the columns and comparing the helper's result with them. The other
// slots build real trees in a QTemporaryDir or run real programs through RunAndCapture. Two slots
// change process-wide state (the C numeric locale and Qt's default locale, the program folder) and
// set it back before they return.
class TestGlobal : public QObject
{
    Q_OBJECT
private slots:
    void backslashes_data();
    void backslashes();
    void fileNameWithoutExt_data();
    void fileNameWithoutExt();
    void imageFiles_data();
    void imageFiles();
    void cleanFileName();
    void numberText_data();
    void numberText();
    void textToNumberIgnoresLocale();
    void formatDecimal_data();
    void formatDecimal();
    void numberToLetters_data();
    void numberToLetters();
    void uniqueLettersDiffer();
    void splitText_data();
    void splitText();
    void brAndMemo();
    void newGuidText();
    void copyFolderSkipsSvn();
    void copyFolderReplacesExisting();
    void deleteFolder();
    void folderQueries();
    void runAndCaptureMergesOutput();
    void runAndCaptureKeepsArgumentsIntact();
    void runAndCaptureReportsStartFailure();
    void runAndCaptureFeedsInput();
    void runAndCaptureEndsAProgramThatHangs();
    void runAndCaptureEndsWhenCancelled();
    void workingAndProgramFolders();
};

// Each row pairs a path with its form ending in one slash and its form without a trailing slash;
// the root "/" keeps its slash when included but becomes "" when excluded.
void TestGlobal::backslashes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("included");
    QTest::addColumn<QString>("excluded");
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("root") << "/" << "/" << "";
    QTest::newRow("folder") << "/tmp/a" << "/tmp/a/" << "/tmp/a";
    QTest::newRow("folder with slash") << "/tmp/a/" << "/tmp/a/" << "/tmp/a";
}

void TestGlobal::backslashes()
{
    QFETCH(QString, path);
    QFETCH(QString, included);
    QFETCH(QString, excluded);
    QCOMPARE(IncludeBackslash(path), included);
    QCOMPARE(ExcludeBackslash(path), excluded);
}

// Only the last dot of the file name itself counts: "my.page.1.jpg" loses only ".jpg", a dot in a
// folder name is ignored, and a backslash counts as a separator as well as a slash, so
// "C:\\Users/me\\cover.png" gives "cover".
void TestGlobal::fileNameWithoutExt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two dots") << "/home/me/my.page.1.jpg" << "my.page.1";
    QTest::newRow("no dot") << "/home/me/README" << "README";
    QTest::newRow("dot in folder only") << "/home/me.d/README" << "README";
    QTest::newRow("windows path") << "C:\\Users\\me\\mag\\page1.jpg" << "page1";
    QTest::newRow("mixed separators") << "C:\\Users/me\\cover.png" << "cover";
}

void TestGlobal::fileNameWithoutExt()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(FileNameWithoutExt(path), expected);
}

// The columns separate images in general from web images: bmp and tiff are images but not web
// images. A partial extension such as ".jp" still counts as both, while a file named "jpg" with no
// dot counts as neither.
void TestGlobal::imageFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("webImage");
    QTest::newRow("upper-case JPG") << "/a/PAGE.JPG" << true << true;
    QTest::newRow("png") << "/a/p.png" << true << true;
    QTest::newRow("bmp") << "/a/p.bmp" << true << false;
    QTest::newRow("tiff") << "/a/p.tiff" << true << false;
    QTest::newRow("no extension") << "/a/jpg" << false << false;
    QTest::newRow("partial extension") << "/a/p.jp" << true << true;
    QTest::newRow("pdf") << "/a/p.pdf" << false << false;
}

void TestGlobal::imageFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, image);
    QFETCH(bool, webImage);
    QCOMPARE(IsImageFile(path), image);
    QCOMPARE(IsWebImageFile(path), webImage);
}

void TestGlobal::cleanFileName()
{
    QCOMPARE(CleanFileName(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j")), QStringLiteral("abcdefghij"));
    QCOMPARE(CleanFileName(QStringLiteral("Spring issue 2026")), QStringLiteral("Spring issue 2026"));
}

// A number is digits with at most one dot and only a leading minus; surrounding blanks are
// ignored. The empty string and a lone "-" both count as numbers worth 0. Non-numbers read as 0,
// and digits past the ninth after the dot are dropped, so "0.1234567891" reads as 0.123456789.
void TestGlobal::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("integer") << "7" << true << 7.0;
    QTest::newRow("negative fraction") << "-0.25" << true << -0.25;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
    QTest::newRow("two dots") << "1.2.3" << false << 0.0;
    QTest::newRow("trailing minus") << "3-" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("only minus") << "-" << true << 0.0;
    QTest::newRow("leading dot") << ".5" << true << 0.5;
    QTest::newRow("long fraction cut at nine digits") << "0.1234567891" << true << 0.123456789;
}

void TestGlobal::numberText()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    QCOMPARE(IsNumberText(text), isNumber);
    QCOMPARE(TextToNumber(text), value);
}

// Tries a German, then a French C numeric locale. If neither is installed, it sets Qt's default
// locale to German instead, since each of these uses a comma as the decimal mark. "12.75" must
// still read and format with a dot. The old locale name is copied first because the pointer
// setlocale returns may be overwritten by the next call.
void TestGlobal::textToNumberIgnoresLocale()
{
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray saved = previous ? QByteArray(previous) : QByteArray("C");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(TextToNumber(QStringLiteral("12.75")), 12.75);
    QCOMPARE(FormatDecimal(1, 2, 12.75), QStringLiteral("12.75"));
    // Both locales are set back so that later slots in the same process read numbers as before.
    std::setlocale(LC_NUMERIC, saved.constData());
    QLocale::setDefault(QLocale::c());
}

void TestGlobal::formatDecimal_data()
{
    QTest::addColumn<int>("minimumLength");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 3 << 2 << 5.0 << "5.00";
    QTest::newRow("cut not rounded") << 3 << 2 << 12.3456 << "12.34";
    QTest::newRow("negative") << 3 << 2 << -0.5 << "-0.50";
    QTest::newRow("tiny") << 3 << 2 << 0.000001 << "0.00";
    QTest::newRow("exponent") << 3 << 2 << 1e-20 << "0.00";
    QTest::newRow("no decimals cuts") << 1 << 0 << 12.99 << "12";
    QTest::newRow("padded") << 6 << 1 << 3.25 << "0003.2";
    QTest::newRow("nearly one") << 1 << 2 << 0.999 << "0.99";
}

void TestGlobal::formatDecimal()
{
    QFETCH(int, minimumLength);
    QFETCH(int, decimals);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatDecimal(minimumLength, decimals, value), expected);
}

// Letters count like spreadsheet columns: 27 = 1×26 + 1 gives "AA", 702 = 26×26 + 26 gives "ZZ",
// and 703 moves on to "AAA". Zero and negative numbers give the empty string.
void TestGlobal::numberToLetters_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("letters");
    QTest::newRow("zero") << qint64(0) << "";
    QTest::newRow("negative") << qint64(-5) << "";
    QTest::newRow("1") << qint64(1) << "A";
    QTest::newRow("26") << qint64(26) << "Z";
    QTest::newRow("27") << qint64(27) << "AA";
    QTest::newRow("28") << qint64(28) << "AB";
    QTest::newRow("702") << qint64(702) << "ZZ";
    QTest::newRow("703") << qint64(703) << "AAA";
}

void TestGlobal::numberToLetters()
{
    QFETCH(qint64, n);
    QFETCH(QString, letters);
    QCOMPARE(NumberToLetters(n), letters);
}

// The two calls are a few milliseconds apart. The first result must be upper-case letters only,
// and the two must differ.
void TestGlobal::uniqueLettersDiffer()
{
    const QString first = UniqueLetters();
    QTest::qWait(5);
    const QString second = UniqueLetters();
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]+$")).match(first).hasMatch());
    QVERIFY(first != second);
}

// Backslash is the escape character, and the quotes column lists the quote characters. A delimiter
// inside quotes or after a backslash stays in the item, a doubled backslash gives one, and a lone
// backslash at the end is dropped. The delimiter is matched as a whole string: "one||two|three"
// splits only at "||", and a trailing "||" leaves an empty last item.
void TestGlobal::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("quotes");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two delimiters") << "a=b=c" << "=" << "" << QStringList{"a", "b", "c"};
    QTest::newRow("quoted delimiter") << "a=\"b=c\"" << "=" << "\"" << QStringList{"a", "b=c"};
    QTest::newRow("escaped delimiter") << "a\\=b=c" << "=" << "" << QStringList{"a=b", "c"};
    QTest::newRow("escaped backslash") << "a\\\\b" << "=" << "" << QStringList{"a\\b"};
    QTest::newRow("escape at the end") << "ab\\" << "=" << "" << QStringList{"ab"};
    QTest::newRow("empty text") << "" << "=" << "" << QStringList{""};
    QTest::newRow("trailing delimiter") << "a||" << "||" << "" << QStringList{"a", ""};
    QTest::newRow("long delimiter") << "one||two|three" << "||" << "" << QStringList{"one", "two|three"};
}

void TestGlobal::splitText()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QString, quotes);
    QFETCH(QStringList, items);
    QCOMPARE(SplitText(text, delimiter, QLatin1Char('\\'), quotes), items);
}

// CRLF, LF and the entity "&#xA;" each become "<br>", except that the trailing one after "three"
// leaves nothing. Going back, only lower-case "<br>" turns into a newline and "<BR>" stays as
// written.
void TestGlobal::brAndMemo()
{
    QCOMPARE(MemoTextToBr(QStringLiteral("one\r\ntwo\nthree&#xA;")), QStringLiteral("one<br>two<br>three"));
    QCOMPARE(BrToMemoText(QStringLiteral("one<br>two<BR>")), QStringLiteral("one\ntwo<BR>"));
}

// The GUID is upper-case hex in braces, grouped 8-4-4-4-12, and a second call gives a different
// one.
void TestGlobal::newGuidText()
{
    const QString guid = NewGuidText();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                 .match(guid)
                 .hasMatch(),
             qPrintable(guid));
    QVERIFY(guid != NewGuidText());
}

// The destination's parent folder does not exist yet, and ".svn" folders are left out at every
// depth. Copying a missing source still returns true.
void TestGlobal::copyFolderSkipsSvn()
{
    QTemporaryDir temp;
    const QString source = temp.filePath(QStringLiteral("source/"));
    QVERIFY(WriteTestFile(source + QStringLiteral("a.txt"), "a"));
    QVERIFY(WriteTestFile(source + QStringLiteral("sub/b.txt"), "b"));
    QVERIFY(WriteTestFile(source + QStringLiteral(".svn/entries"), "svn"));
    QVERIFY(WriteTestFile(source + QStringLiteral("sub/.svn/entries"), "svn"));
    const QString destination = temp.filePath(QStringLiteral("deep/destination"));
    QVERIFY(CopyFolder(source, destination));
    QVERIFY(QFileInfo::exists(destination + QStringLiteral("/a.txt")));
    QVERIFY(QFileInfo::exists(destination + QStringLiteral("/sub/b.txt")));
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("/.svn")));
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("/sub/.svn")));
    QVERIFY(CopyFolder(temp.filePath(QStringLiteral("missing")), temp.filePath(QStringLiteral("other"))));
}

// A file that only the destination had is gone afterwards, so the copy replaces the destination
// tree instead of merging into it.
void TestGlobal::copyFolderReplacesExisting()
{
    QTemporaryDir temp;
    const QString source = temp.filePath(QStringLiteral("s/"));
    const QString destination = temp.filePath(QStringLiteral("d/"));
    QVERIFY(WriteTestFile(source + QStringLiteral("a.txt"), "new"));
    QVERIFY(WriteTestFile(source + QStringLiteral("sub/b.txt"), "new"));
    QVERIFY(WriteTestFile(destination + QStringLiteral("a.txt"), "old"));
    QVERIFY(WriteTestFile(destination + QStringLiteral("sub/stale.txt"), "old"));
    QVERIFY(CopyFolder(source, destination));
    QFile a(destination + QStringLiteral("a.txt"));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(destination + QStringLiteral("sub/stale.txt")));
}

// Nested folders and hidden files go with the folder; a missing folder makes DeleteFolder return
// false.
void TestGlobal::deleteFolder()
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("tree/"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("a/b/c.txt"), "c"));
    QVERIFY(WriteTestFile(folder + QStringLiteral(".hidden"), "h"));
    QVERIFY(DeleteFolder(folder));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!DeleteFolder(temp.filePath(QStringLiteral("missing"))));
}

// Only the folder's own files count: a missing folder, or one holding just a subfolder with a
// file, is without files. CountFilesWithExt takes the extension with or without its dot and skips
// both sub/x.jpg and p3.png, giving 2.
void TestGlobal::folderQueries()
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("f/"));
    QVERIFY(IsFolderWithoutFiles(folder));
    QCOMPARE(CountFilesWithExt(folder, QStringLiteral("jpg")), 0);
    QVERIFY(WriteTestFile(folder + QStringLiteral("sub/x.jpg"), "x"));
    QVERIFY(IsFolderWithoutFiles(folder));
    QVERIFY(WriteTestFile(folder + QStringLiteral("p1.jpg"), "1"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("p2.jpg"), "2"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("p3.png"), "3"));
    QVERIFY(!IsFolderWithoutFiles(folder));
    QCOMPARE(CountFilesWithExt(folder, QStringLiteral("jpg")), 2);
    QCOMPARE(CountFilesWithExt(folder, QStringLiteral(".jpg")), 2);
}

// Standard output and standard error come back in one string. The program's exit code, here 3, is
// returned, not thrown.
void TestGlobal::runAndCaptureMergesOutput()
{
    const TCaptureResult result =
        RunAndCapture(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo out; echo err 1>&2; exit 3")});
    QCOMPARE(result.exitCode, 3);
    QVERIFY(result.output.contains(QStringLiteral("out\n")));
    QVERIFY(result.output.contains(QStringLiteral("err\n")));
}

// printf prints the tricky text, a bar, then the empty third argument. The output therefore equals
// the text plus "|" only if each argument reached the program as one word, unchanged by any shell.
// pwd is compared with the canonical path because the temporary path may pass through a symbolic
// link.
void TestGlobal::runAndCaptureKeepsArgumentsIntact()
{
    QTemporaryDir temp;
    TRunOptions options;
    options.workingFolder = temp.path();
    const QString tricky = QStringLiteral("pass word \"quoted\" $HOME `x` ;");
    const TCaptureResult result =
        RunAndCapture(QStringLiteral("printf"), {QStringLiteral("%s|%s"), tricky, QStringLiteral("")}, options);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, tricky + QLatin1Char('|'));
    const TCaptureResult inFolder = RunAndCapture(QStringLiteral("pwd"), {}, options);
    QCOMPARE(inFolder.output.trimmed(), QFileInfo(temp.path()).canonicalFilePath());
}

// A program that cannot be started throws EPagelarkError instead of returning an exit code.
void TestGlobal::runAndCaptureReportsStartFailure()
{
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, RunAndCapture(QStringLiteral("/no/such/program"), {}));
}

// The input bytes go to the program's standard input, and cat echoes them back unchanged, shell
// characters included.
void TestGlobal::runAndCaptureFeedsInput()
{
    TRunOptions options;
    options.input = QByteArray("sec ret \"$(x)\"\n");
    const TCaptureResult result = RunAndCapture(QStringLiteral("cat"), {}, options);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, QStringLiteral("sec ret \"$(x)\"\n"));
}

// With a 200 ms limit, "sleep 60" is ended: timedOut is set and the exit code is -1.
void TestGlobal::runAndCaptureEndsAProgramThatHangs()
{
    TRunOptions options;
    options.timeoutMs = 200;
    const TCaptureResult result = RunAndCapture(QStringLiteral("sleep"), {QStringLiteral("60")}, options);
    QVERIFY(result.timedOut);
    QCOMPARE(result.exitCode, -1);
}

// A second thread cancels the job 200 ms into "sleep 60", and RunAndCapture throws ECancelled. The
// thread is joined before the next call, so the job is already cancelled when that call starts.
void TestGlobal::runAndCaptureEndsWhenCancelled()
{
    TJobContext job;
    TRunOptions options;
    options.job = &job;
    std::thread canceller([&job] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        job.cancel();
    });
    QVERIFY_THROWS_EXCEPTION(ECancelled,
                             RunAndCapture(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60")},
                                           options));
    canceller.join();
    // Cancelled before it starts, a program still runs to its end but is reported as cancelled.
    QVERIFY_THROWS_EXCEPTION(ECancelled, RunAndCapture(QStringLiteral("sleep"), {QStringLiteral("0.3")}, options));
}

// Test mode points QStandardPaths at test locations, and the working folder ends in a fixed
// two-level folder with a slash. SetProgramFolder adds a trailing slash, and both resource paths
// are built under it. An empty program folder falls back to the application's own folder with a
// trailing slash.
void TestGlobal::workingAndProgramFolders()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(GetWorkingFolder().endsWith(QStringLiteral("/Vendrix/Pagelark/")));
    QVERIFY(GetTempFolder().endsWith(QLatin1Char('/')));
    SetProgramFolder(QStringLiteral("/opt/pagelark"));
    QCOMPARE(GetProgramFolder(), QStringLiteral("/opt/pagelark/"));
    QCOMPARE(VideoPlayerImagePath(), QStringLiteral("/opt/pagelark/Resources/videoPlayer.bmp"));
    QCOMPARE(PlayButtonImagePath(), QStringLiteral("/opt/pagelark/Resources/playButton.png"));
    SetProgramFolder(QString());
    QCOMPARE(GetProgramFolder(), IncludeBackslash(QCoreApplication::applicationDirPath()));
}

QTEST_GUILESS_MAIN(TestGlobal)
#include "tst_global.moc"
