// The real program started on a fresh account: working folders, settings, one instance only.
#include "model/uXmlHelper.h"

#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The program under test. The build supplies its folder as a string literal, and plain literal
// concatenation joins it to the file name, so that folder must end with a separator.
const QString programPath = QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark");

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartAndSecondInstance();
    void windowCaptionOnTheDisplay();

private:
    QProcessEnvironment environment(const QString &temporaryFolder) const;
    void startProgram(QProcess &process, const QString &temporaryFolder = QStringLiteral("tmp"));
    // Both tests share this one home, which lives as long as the test object. Settings left behind
    // by the first test are therefore still there when the caption test starts the program.
    QTemporaryDir fHome;
};

// Returns a copy of the test's own environment with HOME, TMPDIR and XDG_CONFIG_HOME all pointing
// inside fHome. It also creates the chosen temporary folder, because nothing else would make it
// before the child starts.
QProcessEnvironment TestStartup::environment(const QString &temporaryFolder) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), fHome.path());
    environment.insert(QStringLiteral("TMPDIR"), fHome.filePath(temporaryFolder));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fHome.filePath(QStringLiteral(".config")));
    QDir().mkpath(fHome.filePath(temporaryFolder));
    return environment;
}

void TestStartup::startProgram(QProcess &process, const QString &temporaryFolder)
{
    QProcessEnvironment variables = environment(temporaryFolder);
    // The offscreen platform lets the program open its window with no display present.
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(variables);
    // Only standard error is forwarded to the test's output. Standard output stays captured so the
    // second-instance check can see that it is empty.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(programPath, {});
    // A failed check here returns from this helper only. The calling test carries on and fails at
    // its next check.
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

void TestStartup::firstStartAndSecondInstance()
{
    const QString working = fHome.filePath(QStringLiteral("Documents/Vendrix/Pagelark/"));
    const QString settings = working + QStringLiteral("UserConfig.xml");

    QProcess first;
    startProgram(first);
    // The settings file is the sign that the first start has finished setting up. The check polls
    // for up to 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settings), 20000);
    QVERIFY(QFileInfo(working + QStringLiteral("Magazines")).isDir());
    QVERIFY(QFileInfo(working + QStringLiteral("Projects")).isDir());
    // Masking with the group and other read bits must leave no permission at all.
    QCOMPARE(QFile::permissions(settings) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // The block ends the life of this reader, so the name xml can be declared again for the third
    // start further down.
    QString firstPackage;
    {
        TXmlHelper xml(settings, xhm_read_file);
        QCOMPARE(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("ApplicationName")),
                 QStringLiteral("New magazine"));
        QCOMPARE(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("VersionCode")), QStringLiteral("1"));
        QCOMPARE(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("VersionName")), QStringLiteral("1.0"));
        QCOMPARE(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("PackagePrefix")),
                 QStringLiteral("com.vendrix.magazine"));
        QCOMPARE(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("coverPath")),
                 QStringLiteral(PAGELARK_PROGRAM_DIR "default_cover.png"));
        // The package name is generated, so the test only requires it to be non-empty. It keeps
        // the value to compare with the name written after the third start.
        firstPackage = TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("packageName"));
        QVERIFY(!firstPackage.isEmpty());
    }

    // A second start ends at once and silently, leaving the first running; also when its
    // temporary folder is another one, for the two would write the same settings.
    for (const QString &temporaryFolder : {QStringLiteral("tmp"), QStringLiteral("other-tmp")}) {
        QProcess second;
        startProgram(second, temporaryFolder);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // Standard output must be empty: a second start prints nothing.
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QCOMPARE(first.state(), QProcess::Running);
    }

    first.terminate();
    QVERIFY(first.waitForFinished(10000));

    // The next start makes a new package name.
    QFile::remove(settings);
    QProcess third;
    startProgram(third);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settings), 20000);
    // The file can exist before its content is written, so the test also waits for a non-empty
    // size before parsing it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settings).size() > 0, 5000);
    TXmlHelper xml(settings, xhm_read_file);
    QVERIFY(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("packageName")) != firstPackage);
    third.terminate();
    QVERIFY(third.waitForFinished(10000));
}

void TestStartup::windowCaptionOnTheDisplay()
{
    // The caption the window system shows: exactly the magazine's, nothing appended.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (xvfb.isEmpty() || xwininfo.isEmpty())
        QSKIP("xvfb-run and xwininfo (xvfb, x11-utils) are needed to look at a real display");
    QProcess display;
    QProcessEnvironment variables = environment(QStringLiteral("display-tmp"));
    // The platform variable is dropped because it may come in from the test's own environment.
    // Without it the program connects to the virtual display instead of running offscreen.
    variables.remove(QStringLiteral("QT_QPA_PLATFORM"));
    display.setProcessEnvironment(variables);
    // sh receives the program path as $0. The script starts the program in the background and
    // polls the window tree up to 100 times, 0.1 s apart, so about 10 s in all. It then prints the
    // tree and ends the program.
    const QString script = QStringLiteral(
        "\"$0\" & program=$!; for i in $(seq 1 100); do xwininfo -root -tree | grep -q 'Pagelark-' && break; "
        "sleep 0.1; done; xwininfo -root -tree; kill $program; wait $program");
    // -a makes xvfb-run pick a free display number, so the test does not clash with a display that
    // is already running.
    display.start(xvfb, {QStringLiteral("-a"), QStringLiteral("sh"), QStringLiteral("-c"), script, programPath});
    QVERIFY(display.waitForFinished(60000));
    const QString windows = QString::fromUtf8(display.readAllStandardOutput());
    // xwininfo prints each window name in quotes followed by ": ". Matching the closing quote
    // proves nothing is appended to the caption.
    QVERIFY2(windows.contains(QStringLiteral("\"Pagelark-New magazine\": ")), qPrintable(windows));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
