// pagelark-cli devices and install: the real program, finding the stand-in adb through the Android
// SDK path of the user's settings, and the real adb when no SDK is set.
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"

#include "adbstandin.h"
#include "clirun.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test function drives pagelark-cli "devices" or "install" as a child process: fAdb answers
// for the adb found under the SDK path that run() writes into the user's settings, and an empty
// SDK path leaves the program its own adb.
class TestCliDevices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listsDevices_data();
    void listsDevices();
    void installs_data();
    void installs();
    void realAdbWithoutDevice();

private:
    // Runs pagelark-cli for a user whose settings name sdk (none when empty).
    TCliRun run(const QStringList &arguments, const QString &sdk) const;
    // Every path the tests use, from the SDK folder to the homes and the apk files, is a name
    // inside fTemp, so it all lives exactly as long as the test object.
    QString path(const QString &name) const { return fTemp.filePath(name); }

    QTemporaryDir fTemp;
    // Built once in initTestCase with its SDK folder inside fTemp; init resets it before every
    // data row, so one row's answers and recorded calls never leak into the next.
    std::unique_ptr<TAdbStandIn> fAdb;
};

void TestCliDevices::initTestCase()
{
    // All later paths lie in fTemp, so a temporary folder that failed to appear must stop the
    // whole case here.
    QVERIFY(fTemp.isValid());
    // The expected texts below come from Messages and ShownMessage, so the English message table
    // must be loaded before any data function builds its rows.
    QVERIFY(LoadMessages(Messages, MessageCount - 1,
                         QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                         QStringLiteral("Strings")));
    fAdb = std::make_unique<TAdbStandIn>(path(QStringLiteral("sdk")));
    // The working folder follows HOME, here as in the program.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
}

void TestCliDevices::init()
{
    // QtTest calls init before each data row of each test function, so every row starts from a
    // reset fAdb.
    fAdb->reset();
}

TCliRun TestCliDevices::run(const QStringList &arguments, const QString &sdk) const
{
    // The no-SDK case gets its own home, so a settings file written for fAdb's SDK in one test
    // never reaches a run that must find no SDK.
    const QString home = path(sdk.isEmpty() ? QStringLiteral("home-without-sdk") : QStringLiteral("home"));
    // The settings file the program would have written, in the working folder of that home.
    qputenv("HOME", home.toUtf8());
    TUser user(GetWorkingFolder() + QStringLiteral("UserConfig"));
    user.set_androidSdk(sdk);
    // The working folder may not exist yet in a fresh home, and SaveConfigs writes into it, so it
    // is created first.
    QDir().mkpath(GetWorkingFolder());
    user.SaveConfigs();

    // The child inherits everything else from this process; only HOME is replaced and the two XDG
    // variables dropped, matching what initTestCase did here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    // The real adb talks to a server of this test's own.
    environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"), QString::fromLatin1(OwnAdbServerPort()));
    return RunCli(arguments, environment);
}

void TestCliDevices::listsDevices_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("properties"); // serial=recording
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // With nothing attached, standard output stays empty, the exit code is still 0, and message
    // 135 is the last line of standard error.
    QTest::newRow("none") << "devices-none.txt" << QStringList() << "" << Messages.at(135) + "\n";
    // Each line is serial, the model and Android version taken from that serial's recorded
    // properties, and the state, separated by tabs.
    QTest::newRow("two") << "devices-two.txt"
                         << QStringList{"emulator-5554=getprop-emulator.txt",
                                        "R58M42ABCDE=getprop-samsung.txt"}
                         << "emulator-5554\tgoogle sdk_gphone64_x86_64 (Android 14)\tdevice\n"
                            "R58M42ABCDE\tsamsung SM-A525F (Android 13)\tdevice\n"
                         << "";
    // No property recordings are given, so the serial itself fills the name column as well.
    QTest::newRow("unauthorized") << "devices-unauthorized.txt" << QStringList()
                                  << "R58M42ABCDE\tR58M42ABCDE\tunauthorized\n"
                                  << "";
    // adb's own state text is passed through whole, remarks and link included.
    QTest::newRow("no permissions") << "devices-nopermissions.txt" << QStringList()
                                    << "0123456789ABCDEF\t0123456789ABCDEF\tno permissions (user in plugdev "
                                       "group; are your udev rules wrong?); "
                                       "see [http://developer.android.com/tools/device.html]\n"
                                    << "";
}

void TestCliDevices::listsDevices()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, properties);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The "devices" call gets the listing file, and answerProperties maps each "serial=recording"
    // pair to the properties that serial reports.
    fAdb->answer(QStringLiteral("devices"), listing);
    fAdb->answerProperties(properties);
    // Passing fAdb's SDK folder as the user's Android SDK is what makes the program call fAdb
    // instead of another adb.
    const TCliRun result = run({QStringLiteral("devices")}, fAdb->sdk());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, out);
    // Only the end of standard error is checked, as earlier lines may come first; an empty
    // expected text matches any output.
    QVERIFY2(result.err.endsWith(err), qPrintable(result.err));
}

void TestCliDevices::installs_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("serial"); // the --serial option, when given
    QTest::addColumn<QString>("installOn");  // the device asked to install; none when empty
    QTest::addColumn<QString>("recording");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // the end of standard error
    const QString samsung = QStringLiteral("samsung SM-A525F (Android 13)");
    // No device is usable: the run fails with message 486 followed by message 462 naming the
    // unauthorized serial, and no install is attempted.
    QTest::newRow("only an unauthorized device")
        << "devices-unauthorized.txt" << QStringList() << ""
        << "" << 1 << "" << Messages.at(486) + "\n" + ShownMessage(462, "R58M42ABCDE") + "\n";
    // The serial picks the Samsung device out of two; success prints message 469 with the apk's
    // file name and the device's description.
    QTest::newRow("chosen by serial")
        << "devices-two.txt" << QStringList{"--serial", "R58M42ABCDE"} << "R58M42ABCDE"
        << "install-success.txt" << 0 << ShownMessage(469, "my app.apk", samsung) + "\n"
        << "";
    QTest::newRow("several without serial")
        << "devices-two.txt" << QStringList() << ""
        << "" << 1 << "" << ShownMessage(479, "emulator-5554, R58M42ABCDE") + "\n";
    // A serial absent from the listing fails with message 477 naming it, before any install.
    QTest::newRow("unknown serial") << "devices-two.txt" << QStringList{"--serial", "XYZ"} << ""
                                    << "" << 1 << "" << ShownMessage(477, "XYZ") + "\n";
    // adb's failure line is quoted inside message 470, followed by message 471, and the run exits
    // with 1.
    QTest::newRow("signed with another key")
        << "devices-two.txt" << QStringList{"--serial", "R58M42ABCDE"} << "R58M42ABCDE"
        << "install-otherkey.txt" << 1 << ""
        << ShownMessage(
               470, "my app.apk", samsung,
               "INSTALL_FAILED_UPDATE_INCOMPATIBLE: Package com.vendrix.magazine.ABCDE signatures do not "
               "match previously installed version; ignoring!") +
               "\n" + Messages.at(471) + "\n";
}

void TestCliDevices::installs()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, serial);
    QFETCH(QString, installOn);
    QFETCH(QString, recording);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    fAdb->answer(QStringLiteral("devices"), listing);
    // Both serials get property answers in every row, whichever devices the row's listing actually
    // shows.
    fAdb->answer(QStringLiteral("getprop-emulator-5554"), QStringLiteral("getprop-emulator.txt"));
    fAdb->answer(QStringLiteral("getprop-R58M42ABCDE"), QStringLiteral("getprop-samsung.txt"));
    // An install answer exists only for rows that expect an install; its exit status follows the
    // row, 0 on success and 1 otherwise.
    if (!installOn.isEmpty())
        fAdb->answer(QStringLiteral("install-") + installOn, recording, exitCode == 0 ? 0 : 1);
    // The space in the file name shows up in the recorded call below, where the whole path must
    // arrive as one bracketed argument.
    const QString apk = path(QStringLiteral("builds/my app.apk"));
    QVERIFY(WriteTestFile(apk, "PK"));
    const TCliRun result = run(QStringList{QStringLiteral("install"), apk} + serial, fAdb->sdk());
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    QVERIFY2(result.err.endsWith(err), qPrintable(result.err));
    // fAdb records each call as its arguments in brackets; filtering on "[install]" leaves the
    // install calls, which must be exactly one "-s serial install -r apk" call or none at all.
    const QStringList installs = fAdb->calls().filter(QStringLiteral("[install]"));
    QCOMPARE(installs, installOn.isEmpty()
                           ? QStringList()
                           : QStringList{QStringLiteral("[-s][%1][install][-r][%2]").arg(installOn, apk)});
}

void TestCliDevices::realAdbWithoutDevice()
{
    // No SDK set: the program folder's Tools/adb, the system's adb, answers that nothing is attached.
    const TCliRun devices = run({QStringLiteral("devices")}, QString());
    QCOMPARE(devices.exitCode, 0);
    QCOMPARE(devices.out, QString());
    QVERIFY2(devices.err.endsWith(Messages.at(135) + QLatin1Char('\n')), qPrintable(devices.err));
    const QString apk = path(QStringLiteral("builds/real.apk"));
    QVERIFY(WriteTestFile(apk, "PK"));
    // With no device attached, install fails with message 486 as its last line, as in the
    // unauthorized-only row.
    const TCliRun install = run({QStringLiteral("install"), apk}, QString());
    QCOMPARE(install.exitCode, 1);
    QVERIFY2(install.err.endsWith(Messages.at(486) + QLatin1Char('\n')), qPrintable(install.err));
    // The command line leaves adb's server running, as adb itself does; this test's own one goes.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ANDROID_ADB_SERVER_PORT"), QString::fromLatin1(OwnAdbServerPort()));
    QProcess kill;
    kill.setProcessEnvironment(environment);
    kill.start(QStringLiteral(PAGELARK_PROGRAM_DIR "Tools/adb"), {QStringLiteral("kill-server")});
    // kill-server runs on the same port run() gave the program, waiting at most 30 seconds for it
    // to finish.
    QVERIFY(kill.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(TestCliDevices)
#include "tst_clidevices.moc"
