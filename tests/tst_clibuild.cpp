// The real pagelark-cli build on a project document: the steps it prints, the package it makes
// (checked by apksigner and aapt), a new keystore, advertising, and failures that exit non-zero and
// leave the destination as it was.
#include "build/uKeyTool.h"
#include "build/uPublish.h"
#include "model/uProjectDocument.h"
#include "publishfixtures.h"

#include <QProcess>
#include <QtTest>

using namespace fixtures;

namespace
{

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs in the environment isolateEnvironment made: HOME, TMPDIR and the XDG folders are the test's.
TRun runCli(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program chooses offscreen itself
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark-cli"), arguments);
    TRun result;
    if (!process.waitForFinished(300000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

TCaptureResult run(const QString &program, const QStringList &arguments)
{
    return RunAndCapture(program, arguments, QDir::tempPath());
}

// What the command prints while it builds: each step of the build driver, numbered.
QString stepLines()
{
    QString lines;
    for (int step = 0; step < TPublish::ps_StepCount; ++step)
        lines += QStringLiteral("[%1/%2] %3\n")
                     .arg(step + 1)
                     .arg(int(TPublish::ps_StepCount))
                     .arg(TPublish::StepText(TPublish::TPublishStep(step)));
    return lines;
}

} // namespace

class TestCliBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buildWithNewKeystore();
    void buildWithAdvertising();
    void failures_data();
    void failures();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
    QString fProject;
    QString fKeystore;
};

void TestCliBuild::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    writePicture(path(QStringLiteral("mag/page1.jpg")), 320, 400, Qt::red);
    writePicture(path(QStringLiteral("mag/page2.png")), 320, 400, Qt::green);
    writePicture(path(QStringLiteral("mag/pdf8.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("mag/load.bmp")), 32, 32, Qt::blue);
    writeFile(path(QStringLiteral("mag/issue.pdf")), linkedPdf());

    TTestMagazine magazine(path(QStringLiteral("env")));
    TUser &user = magazine.user;
    user.set_ApplicationName(QStringLiteral("CLI Magazine"));
    user.set_PackagePrefix(QStringLiteral("com.vendrix.cli"));
    user.set_packageName(QStringLiteral("climag"));
    user.set_VersionCode(7);
    user.set_VersionName(QStringLiteral("1.2.3"));
    user.set_loadingIcon(path(QStringLiteral("mag/load.bmp")));
    user.set_applicationIcon(path(QStringLiteral("mag/gone-icon.png")));
    user.set_coverPath(QStringLiteral(PAGELARK_PROGRAM_DIR "default_cover.png"));
    user.set_addCover(true);
    magazine.custom.Add({QStringLiteral("edition"), QStringLiteral("spring")});
    TImageInfo *first = magazine.addImagePage(path(QStringLiteral("mag/page1.jpg")));
    addObject<TImageEmbeddedInfo>(first, 10, 10, 100, 100)
        ->set_resourceFile(path(QStringLiteral("mag/page2.png")));
    magazine.addImagePage(path(QStringLiteral("mag/page2.png")));
    magazine.addPdfPage(path(QStringLiteral("mag/issue.pdf")), 7, path(QStringLiteral("mag/pdf8.jpg")), 1);
    fProject = path(QStringLiteral("mag/magazine.xml"));
    SaveProjectDocument(fProject, user, magazine.custom, magazine.pages);

    TKeyTool keyTool;
    keyTool.KeyPath = path(QStringLiteral("keys/Existing.key"));
    keyTool.KeyPassword = QStringLiteral("secret1");
    keyTool.CreatorName = QStringLiteral("Vendrix");
    QDir().mkpath(path(QStringLiteral("keys")));
    keyTool.CreateKey();
    fKeystore = keyTool.KeyPath;
}

void TestCliBuild::buildWithNewKeystore()
{
    const QString keystore = path(QStringLiteral("keys/CliKeys.key"));
    const QString apk = path(QStringLiteral("out/CLI Magazine.apk"));
    const TRun result = runCli({QStringLiteral("build"), fProject, QStringLiteral("--out"), apk,
                                QStringLiteral("--keystore"), keystore, QStringLiteral("--storepass"),
                                QStringLiteral("907718"), QStringLiteral("--new-keystore")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out, QStringLiteral("Creating the keystore %1\n").arg(keystore) + stepLines() +
                             FormatMessage(66, apk) + QLatin1Char('\n'));
    QCOMPARE(result.err,
             QStringLiteral("The application icon %1 does not exist; the template's own is used.\n")
                 .arg(path(QStringLiteral("mag/gone-icon.png"))));

    const TCaptureResult verify = run(QStringLiteral("apksigner"), {QStringLiteral("verify"), apk});
    QVERIFY2(verify.exitCode == 0, qPrintable(verify.output));
    const TCaptureResult badging =
        run(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), apk});
    for (const QString &line :
         {QStringLiteral("package: name='com.vendrix.cli.climag' versionCode='7' versionName='1.2.3'"),
          QStringLiteral("application-label:'CLI Magazine'")})
        QVERIFY2(badging.output.contains(line), qPrintable(badging.output));
    // The key follows the keystore's name, and the missing icon left the template's own in place.
    const TCaptureResult keys =
        run(QStringLiteral("keytool"), {QStringLiteral("-list"), QStringLiteral("-keystore"), keystore,
                                        QStringLiteral("-storepass"), QStringLiteral("907718")});
    QVERIFY2(keys.output.contains(QStringLiteral("clikeys,")), qPrintable(keys.output));
    QCOMPARE(zipEntryBytes(apk, QStringLiteral("res/drawable/icon.png")),
             readBytes(QStringLiteral(PAGELARK_PROGRAM_DIR "Resources/DadoDevezive/res/drawable/icon.png")));
    QImage loading;
    QVERIFY(loading.loadFromData(zipEntryBytes(apk, QStringLiteral("res/drawable/load.png")), "PNG"));
    QCOMPARE(loading.pixelColor(1, 1), QColor(Qt::blue));
    writeFile(path(QStringLiteral("cover.xml")), zipEntryBytes(apk, QStringLiteral("assets/cover.xml")));
    const QStringList cover = describeXml(path(QStringLiteral("cover.xml")));
    QVERIFY2(cover.contains(QStringLiteral("    property key=\"edition\" value=\"spring\"")),
             qPrintable(cover.join('\n')));
    QVERIFY(!zipEntryBytes(apk, QStringLiteral("assets/cover.png")).isEmpty());
}

void TestCliBuild::buildWithAdvertising()
{
    const QString apk = path(QStringLiteral("out/ads.apk"));
    const TRun result =
        runCli({QStringLiteral("build"), fProject, QStringLiteral("--out"), apk, QStringLiteral("--keystore"),
                fKeystore, QStringLiteral("--storepass"), QStringLiteral("secret1"),
                QStringLiteral("--book-type"), QStringLiteral("1"), QStringLiteral("--publish-id"),
                QStringLiteral("pub-9"), QStringLiteral("--ad-position"), QStringLiteral("0")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out, stepLines() + FormatMessage(66, apk) + QLatin1Char('\n'));
    const TCaptureResult badging =
        run(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), apk});
    QVERIFY2(badging.output.contains(QStringLiteral("uses-permission: name='android.permission.INTERNET'")),
             qPrintable(badging.output));
    writeFile(path(QStringLiteral("images.xml")), zipEntryBytes(apk, QStringLiteral("assets/images.xml")));
    QCOMPARE(describeXml(path(QStringLiteral("images.xml"))).value(0),
             QStringLiteral("images publishId=\"pub-9\" ApplicationName=\"CLI Magazine\" adPosition=\"0\" "
                            "showThumbnail=\"true\" textDirection=\"0\""));
    QCOMPARE(run(QStringLiteral("apksigner"), {QStringLiteral("verify"), apk}).exitCode, 0);
}

void TestCliBuild::failures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // a part of what standard error shows
    const QString store = QStringLiteral("--keystore");
    const QString pass = QStringLiteral("--storepass");
    const QString keystore = path(QStringLiteral("keys/Existing.key"));
    QTest::newRow("wrong store password")
        << QStringList{store, keystore, pass, "wrong-1"} << 1 << "Exception";
    QTest::newRow("wrong key password")
        << QStringList{store, keystore, pass, "secret1", "--keypass", "wrong-1"} << 1 << "Exception";
    QTest::newRow("advertising without publisher")
        << QStringList{store, keystore, pass, "secret1", "--book-type", "1"} << 1 << FormatMessage(78);
    QTest::newRow("keystore already there")
        << QStringList{store, keystore, pass, "secret1", "--new-keystore"} << 1 << "Exception";
    QTest::newRow("no keystore") << QStringList{pass, "secret1"} << 2 << "--keystore";
    QTest::newRow("book type 2") << QStringList{store, keystore, pass, "secret1", "--book-type", "2"} << 2
                                 << "--book-type takes 0 or 1";
    QTest::newRow("alias with a new keystore") << QStringList{store,
                                                              path(QStringLiteral("keys/new.key")),
                                                              pass,
                                                              "secret1",
                                                              "--new-keystore",
                                                              "--alias",
                                                              "x"}
                                               << 2 << "--alias";
}

void TestCliBuild::failures()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const QString apk = path(QStringLiteral("out/failing.apk"));
    writeFile(apk, "an older package");
    const TRun result =
        runCli(QStringList{QStringLiteral("build"), fProject, QStringLiteral("--out"), apk} + options);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(QStringLiteral("pagelark-cli build: ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    QCOMPARE(readBytes(apk), QByteArray("an older package"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("keys/new.key"))));
}

QTEST_GUILESS_MAIN(TestCliBuild)
#include "tst_clibuild.moc"
