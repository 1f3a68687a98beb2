// The real program started on a fresh account: working folders, settings, one instance only.
#include "model/uXmlHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString programPath = QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark");

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartAndSecondInstance();

private:
    void startProgram(QProcess &process);
    QTemporaryDir fHome;
};

void TestStartup::startProgram(QProcess &process)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), fHome.path());
    environment.insert(QStringLiteral("TMPDIR"), fHome.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fHome.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir().mkpath(fHome.filePath(QStringLiteral("tmp")));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(programPath, {});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

void TestStartup::firstStartAndSecondInstance()
{
    const QString working = fHome.filePath(QStringLiteral("Documents/Vendrix/Pagelark/"));
    const QString settings = working + QStringLiteral("UserConfig.xml");

    QProcess first;
    startProgram(first);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settings), 20000);
    QVERIFY(QFileInfo(working + QStringLiteral("Magazines")).isDir());
    QVERIFY(QFileInfo(working + QStringLiteral("Projects")).isDir());
    QCOMPARE(QFile::permissions(settings) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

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
        firstPackage = TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("packageName"));
        QVERIFY(!firstPackage.isEmpty());
    }

    // A second start ends at once and silently, leaving the first running.
    QProcess second;
    QElapsedTimer clock;
    clock.start();
    startProgram(second);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(10000));

    // The next start makes a new package name.
    QFile::remove(settings);
    QProcess third;
    startProgram(third);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settings), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settings).size() > 0, 5000);
    TXmlHelper xml(settings, xhm_read_file);
    QVERIFY(TXmlHelper::getValueOfChild(xml.RootNode(), QStringLiteral("packageName")) != firstPackage);
    third.terminate();
    QVERIFY(third.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
