// One voice: every line pagelark-cli shows for failing commands comes from the message table. The
// program runs from a program folder of the test's own whose message table marks each message with
// its number, so a text written into the code shows up unmarked.
#include "testfiles.h"
#include "clirun.h"
#include "publishfixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

// initTestCase builds the program folder and the input files once in fTemp, which lives as long as
// the test object, so every row of everyLineIsAMessage uses the same files.
class TestVoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyLineIsAMessage_data();
    void everyLineIsAMessage();

private:
    // Every path used by the tests lies inside fTemp.
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // Runs the copied program in program/ and collects its exit code and both output streams.
    TCliRun runMarked(const QStringList &arguments) const;
    QTemporaryDir fTemp;
};

void TestVoice::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    // The program folder: the program itself (a copy: it finds its folder through its own file), the
    // build tree's resources, and a message table whose every message starts with [[number]].
    const QString program = path(QStringLiteral("program/"));
    QDir().mkpath(program + QStringLiteral("Language"));
    QVERIFY(QFile::copy(QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark-cli"), program + QStringLiteral("pagelark-cli")));
    // The shared resources are linked rather than copied. The names do not exist yet in the fresh
    // folder, so each link must succeed.
    for (const char *shared : {"Resources", "Tools", "Help", "libPDFLib.so", "default_cover.png"})
        QVERIFY(QFile::link(QStringLiteral(PAGELARK_PROGRAM_DIR) + QLatin1String(shared),
                            program + QLatin1String(shared)));
    QString table = QString::fromUtf8(ReadTestFile(QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng")));
    // MultilineOption makes ^ match at each line start, so a line "12=Text" becomes
    // "12=[[12]]Text". Lines that do not begin with digits and "=" are left as they are.
    table.replace(QRegularExpression(QStringLiteral("^(\\d+)="), QRegularExpression::MultilineOption),
                  QStringLiteral("\\1=[[\\1]]"));
    QVERIFY(WriteTestFile(program + QStringLiteral("Language/English.lng"), table.toUtf8()));

    // What the commands work on.
    writePicture(path(QStringLiteral("mag/page.png")), 40, 50, Qt::red);
    TMagazine magazine;
    magazine.settings = TMagazineSettings().NewMagazine();
    addPage(magazine, path(QStringLiteral("mag/page.png")));
    // good.xml is a valid one-page project built from NewMagazine defaults.
    SaveProjectDocument(path(QStringLiteral("mag/good.xml")), magazine);
    magazine.settings.set_packageName(QStringLiteral("mag-1"));
    // The same project with its package name changed to mag-1, for the row that expects the name
    // to be refused.
    SaveProjectDocument(path(QStringLiteral("mag/badname.xml")), magazine);
    // broken.xml never closes its elements, and noimages.xml is well formed but has no pages.
    // letter.pdf is plain text under a .pdf name, noise.amp is not a zip, and exists.amp occupies
    // the export target.
    QVERIFY(WriteTestFile(path(QStringLiteral("mag/broken.xml")), "<project><config>"));
    QVERIFY(WriteTestFile(path(QStringLiteral("mag/noimages.xml")), "<project><config/></project>"));
    QVERIFY(WriteTestFile(path(QStringLiteral("mag/letter.pdf")), "Dear reader"));
    QVERIFY(WriteTestFile(path(QStringLiteral("mag/noise.amp")), "not a zip at all"));
    QVERIFY(WriteTestFile(path(QStringLiteral("mag/exists.amp")), "an older package"));
    int error = 0;
    // nodocument.amp is a real zip whose only entry is a one-byte page.png, so it opens as an
    // archive but holds no project document.
    zip_t *zip = zip_open(QFile::encodeName(path(QStringLiteral("mag/nodocument.amp"))).constData(), ZIP_CREATE, &error);
    QVERIFY(zip);
    // The final 0 tells libzip not to free the buffer, which is a string literal; zip_file_add
    // takes over the source on success, and zip_close writes the archive.
    zip_source_t *source = zip_source_buffer(zip, "x", 1, 0);
    QVERIFY(zip_file_add(zip, "page.png", source, 0) >= 0);
    QVERIFY(zip_close(zip) == 0);
}

TCliRun TestVoice::runMarked(const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child does not inherit the platform setting of the test run.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(path(QStringLiteral("program/pagelark-cli")), arguments);
    TCliRun result;
    // Waits up to two minutes; on a timeout the TCliRun comes back as default-constructed.
    if (!process.waitForFinished(120000))
        return result;
    // A crash yields -1, which fails the exitCode > 0 check just as a clean exit with 0 does.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestVoice::everyLineIsAMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("message"); // the message the failure is told with
    const QString good = path(QStringLiteral("mag/good.xml"));
    const QString apk = path(QStringLiteral("out/mag.apk"));
    // keys names a keystore file that never exists; rows that add --new-keystore would create it,
    // and the test checks that it was never made.
    const QStringList keys{QStringLiteral("--keystore"), path(QStringLiteral("keys/none.key")),
                           QStringLiteral("--storepass"), QStringLiteral("secret7")};
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 342;
    QTest::newRow("too few arguments") << QStringList{"show"} << 322;
    QTest::newRow("unknown option") << QStringList{"show", good, "--loud"} << 320;
    QTest::newRow("option without its value") << QStringList{"build", good, "--out"} << 321;
    QTest::newRow("missing document") << QStringList{"show", path(QStringLiteral("mag/none.xml"))} << 93;
    QTest::newRow("document that is no XML") << QStringList{"show", path(QStringLiteral("mag/broken.xml"))} << 266;
    QTest::newRow("document without pages") << QStringList{"show", path(QStringLiteral("mag/noimages.xml"))} << 267;
    QTest::newRow("package that is no zip") << QStringList{"import", path(QStringLiteral("mag/noise.amp"))} << 257;
    QTest::newRow("package without document") << QStringList{"import", path(QStringLiteral("mag/nodocument.amp"))}
                                              << 262;
    QTest::newRow("package exists") << QStringList{"export", good, path(QStringLiteral("mag/exists.amp"))} << 327;
    QTest::newRow("pages from nowhere") << QStringList{"add-pages", good} << 335;
    QTest::newRow("not a PDF") << QStringList{"add-pages", good, "--pdf", path(QStringLiteral("mag/letter.pdf"))}
                               << 290;
    QTest::newRow("storage out of range") << QStringList{"add-pages", good, "--pdf", path(QStringLiteral("mag/letter.pdf")),
                                                         "--storage", "9"}
                                          << 326;
    // The keystore options are appended to each argument list with +.
    QTest::newRow("package name Android refuses")
        << QStringList{"build", path(QStringLiteral("mag/badname.xml")), "--out", apk, "--new-keystore"} + keys << 280;
    // Without --new-keystore, the named keystore must already exist.
    QTest::newRow("keystore missing") << QStringList{"build", good, "--out", apk} + keys << 37;
    QTest::newRow("advertising without publisher")
        << QStringList{"build", good, "--out", apk, "--book-type", "1", "--new-keystore"} + keys << 78;
    QTest::newRow("alias with a new keystore")
        << QStringList{"build", good, "--out", apk, "--new-keystore", "--alias", "x"} + keys << 340;
}

void TestVoice::everyLineIsAMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, message);
    const TCliRun result = runMarked(arguments);
    // Only a positive exit code counts as a refusal; if the check fails, standard error is shown.
    QVERIFY2(result.exitCode > 0, qPrintable(result.err));
    // Lines from both streams are checked together, and empty lines are dropped.
    const QStringList lines = (result.out + result.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        // An indented line goes on with the one above (a command's usage over two lines).
        if (line.startsWith(QLatin1Char(' ')))
            continue;
        QVERIFY2(line.contains(QStringLiteral("[[")), qPrintable(QStringLiteral("not from the message table: ") + line));
    }
    // The expected marked number must appear on standard error, not only on standard output.
    QVERIFY2(result.err.contains(QStringLiteral("[[%1]]").arg(message)), qPrintable(result.err));
    // Refused before any work: no keystore was made and no app file written.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("keys/none.key"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out/mag.apk"))));
}

QTEST_GUILESS_MAIN(TestVoice)
#include "tst_voice.moc"
