// The adb wrapper: reading adb's answers, naming devices, installing, time limits, the device monitor
// off the calling thread, and the real adb with no device attached. Devices are the stand-in's
// recordings of real ones.
#include "devices/uADB.h"
#include "devices/uAdbOutput.h"
#include "devices/uDeviceMonitor.h"
#include "model/uJob.h"
#include "model/uMessages.h"

#include "adbstandin.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{

// Joins each device as serial|name|state, one device per line, so a whole listing compares as one
// string. An empty list gives an empty string, which is what the rows without devices expect.
QString describe(const TDeviceList &devices)
{
    QStringList lines;
    for (const TDeviceInfo &device : devices)
        lines << device.serial + QLatin1Char('|') + device.name + QLatin1Char('|') + device.state;
    return lines.join(QLatin1Char('\n'));
}

// The message a call throws; empty when it does not throw.
template <class TCall> QString thrownText(TCall call)
{
    // Only EPagelarkError is caught; any other exception leaves the test case. A call that returns
    // normally yields an empty string, so an empty failure column in a data row means the call
    // must not throw.
    try {
        call();
    } catch (const EPagelarkError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

// Qt Test cases of the adb wrapper. Qt Test calls initTestCase once, then init before each case,
// and runs each case once per row that its _data slot adds.
class TestAdb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void parseDeviceListing_data();
    void parseDeviceListing();
    void parseDeviceProperties_data();
    void parseDeviceProperties();
    void readInstallOutput_data();
    void readInstallOutput();
    void listsDevicesByName_data();
    void listsDevicesByName();
    void listingFailures();
    void knownNamesAreNotAskedAgain();
    void captions_data();
    void captions();
    void chooseInstallTarget_data();
    void chooseInstallTarget();
    void installs_data();
    void installs();
    void installKeepsThePathIntact();
    void installRefusesAMissingFile();
    void hangingAdbIsEnded_data();
    void hangingAdbIsEnded();
    void cancelEndsAHangingAdb();
    void stopsOnlyAServerItStarted();
    void findsAdb();
    void monitorListsOffTheCallingThread();
    void monitorPollsAndReportsChanges();
    void realAdbWithoutDevice();

private:
    // Scratch folder for the whole run. It holds the sdk folder given to TAdbStandIn and the apk
    // files and program folders the cases write. It is removed when the test object is destroyed.
    QTemporaryDir fTemp;
    // Declared after fTemp, so it is destroyed before the folder it lives in is removed. Cases
    // script its answers and hangs, then read back the calls it recorded, each argument in
    // brackets.
    std::unique_ptr<TAdbStandIn> fAdb;
};

void TestAdb::initTestCase()
{
    // Every path the cases use comes from fTemp, so nothing below can work without it.
    QVERIFY(fTemp.isValid());
    // Expected texts are built with ShownMessage and Messages.at(n) from this table, so it must be
    // loaded before any case compares a message.
    QVERIFY(LoadMessages(Messages, MessageCount - 1,
                         QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                         QStringLiteral("Strings")));
    // The sdk folder lies inside fTemp; findsAdb relies on fAdb->sdk() and fAdb->program()
    // belonging to this folder.
    fAdb = std::make_unique<TAdbStandIn>(fTemp.filePath(QStringLiteral("sdk")));
    // The real adb, where a test runs it, talks to a server of this test's own.
    qputenv("ANDROID_ADB_SERVER_PORT", OwnAdbServerPort());
}

void TestAdb::init()
{
    // Clears the answers, hangs and recorded calls of the previous case. Cases that count calls,
    // or expect none at all, depend on starting empty.
    fAdb->reset();
}

// Each row names a recorded `adb devices` output and the devices parsed from it. The unauthorized
// and offline rows have an empty model. The no-permissions state keeps adb's whole explanation,
// spaces and semicolons included. The daemon-start row shows that the server's start-up lines
// before the listing yield no device.
void TestAdb::parseDeviceListing_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QStringList>("devices"); // serial|state|model
    QTest::newRow("none") << "devices-none.txt" << QStringList();
    QTest::newRow("one") << "devices-one.txt" << QStringList{"35071FDH2003GQ|device|Pixel 6"};
    QTest::newRow("two") << "devices-two.txt"
                         << QStringList{"emulator-5554|device|sdk gphone64 x86 64",
                                        "R58M42ABCDE|device|SM A525F"};
    QTest::newRow("unauthorized") << "devices-unauthorized.txt" << QStringList{"R58M42ABCDE|unauthorized|"};
    QTest::newRow("offline") << "devices-offline.txt" << QStringList{"emulator-5556|offline|"};
    QTest::newRow("no permissions")
        << "devices-nopermissions.txt"
        << QStringList{
               "0123456789ABCDEF|no permissions (user in plugdev group; are your udev rules wrong?); see "
               "[http://developer.android.com/tools/device.html]|"};
    QTest::newRow("server started first")
        << "devices-daemonstart.txt" << QStringList{"35071FDH2003GQ|device|Pixel 6"};
    QTest::newRow("short listing with tabs")
        << "devices-short.txt" << QStringList{"emulator-5554|device|", "R58M42ABCDE|unauthorized|"};
}

// The parsed devices are compared in listing order, so the parser must keep adb's order.
void TestAdb::parseDeviceListing()
{
    QFETCH(QString, recording);
    QFETCH(QStringList, devices);
    QStringList parsed;
    for (const TListedDevice &device :
         ParseDeviceListing(QString::fromUtf8(ReadTestFile(TAdbStandIn::recording(recording)))))
        parsed << device.serial + QLatin1Char('|') + device.state + QLatin1Char('|') + device.model;
    QCOMPARE(parsed, devices);
}

// The rows show what counts as a property line. Empty values are dropped. A value keeps inner
// colons and brackets. Lines without the "[key]: [value]" shape, including "[k]:[v]" without the
// blank, give nothing.
void TestAdb::parseDeviceProperties_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("properties"); // key=value, in key order
    QTest::newRow("one line") << "[ro.product.model]: [Nexus 5]\n" << QStringList{"ro.product.model=Nexus 5"};
    QTest::newRow("carriage returns") << "[a]: [1]\r\n[b]: [2]\r\n" << QStringList{"a=1", "b=2"};
    QTest::newRow("empty value left out") << "[ro.boot.bootreason]: []\n[x]: [y]\n" << QStringList{"x=y"};
    QTest::newRow("value with colon and brackets") << "[ro.build.description]: [a: [b] c]\n"
                                                   << QStringList{"ro.build.description=a: [b] c"};
    QTest::newRow("other shapes skipped") << "error: device offline\n[k] [v]\n[k]:[v]\n" << QStringList();
    QTest::newRow("nothing") << "" << QStringList();
}

// The expected list follows the iteration order of TDeviceProperties, not the order of the input
// lines.
void TestAdb::parseDeviceProperties()
{
    QFETCH(QString, output);
    QFETCH(QStringList, properties);
    QStringList parsed;
    const TDeviceProperties read = ParseDeviceProperties(output);
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        parsed << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(parsed, properties);
}

// Exit code and text are judged together. "Success" with exit code 1 is a failure whose reason is
// "Success". Exit code 0 with an INSTALL_FAILED line is a failure too. failureCode holds the
// INSTALL_FAILED token when there is one and is empty otherwise.
void TestAdb::readInstallOutput_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("failureCode");
    QTest::newRow("streamed") << "install-success.txt" << 0 << true << ""
                              << "";
    QTest::newRow("pushed") << "install-success-push.txt" << 0 << true << ""
                            << "";
    QTest::newRow("success but exit code") << "install-success.txt" << 1 << false << "Success"
                                           << "";
    QTest::newRow("downgrade")
        << "install-downgrade.txt" << 1 << false
        << "INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected: Update version code 1 is "
           "older than current 3"
        << "INSTALL_FAILED_VERSION_DOWNGRADE";
    QTest::newRow("old adb ends with 0 after a failure")
        << "install-storage-exit0.txt" << 0 << false << "INSTALL_FAILED_INSUFFICIENT_STORAGE"
        << "INSTALL_FAILED_INSUFFICIENT_STORAGE";
    QTest::newRow("device gone") << "install-gone.txt" << 1 << false << "adb: device 'R58M42ABCDE' not found"
                                 << "";
}

void TestAdb::readInstallOutput()
{
    QFETCH(QString, recording);
    QFETCH(int, exitCode);
    QFETCH(bool, succeeded);
    QFETCH(QString, reason);
    QFETCH(QString, failureCode);
    const TInstallOutcome outcome =
        ReadInstallOutput(exitCode, QString::fromUtf8(ReadTestFile(TAdbStandIn::recording(recording))));
    QCOMPARE(outcome.succeeded, succeeded);
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(outcome.failureCode, failureCode);
    // Independent of the row: with no output at all, the reason falls back to message 487 carrying
    // the exit code, here 1.
    QCOMPARE(ReadInstallOutput(1, QString()).reason, ShownMessage(487, 1));
}

// The properties column maps a serial to the getprop recording answered for it. Ready devices are
// named "manufacturer model (Android release)". propertyCalls counts the getprop runs adb sees.
void TestAdb::listsDevicesByName_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("properties"); // serial=recording
    QTest::addColumn<QString>("devices");
    QTest::addColumn<int>("propertyCalls");
    QTest::newRow("none") << "devices-none.txt" << QStringList() << "" << 0;
    QTest::newRow("one") << "devices-one.txt" << QStringList{"35071FDH2003GQ=getprop-pixel6.txt"}
                         << "35071FDH2003GQ|google Pixel 6 (Android 13)|device" << 1;
    QTest::newRow("two") << "devices-two.txt"
                         << QStringList{"emulator-5554=getprop-emulator.txt",
                                        "R58M42ABCDE=getprop-samsung.txt"}
                         << "emulator-5554|google sdk_gphone64_x86_64 (Android 14)|device\n"
                            "R58M42ABCDE|samsung SM-A525F (Android 13)|device"
                         << 2;
    // A device that cannot answer is not asked: it is named by what the listing knows.
    QTest::newRow("unauthorized") << "devices-unauthorized.txt" << QStringList()
                                  << "R58M42ABCDE|R58M42ABCDE|unauthorized" << 0;
    QTest::newRow("offline") << "devices-offline.txt" << QStringList()
                             << "emulator-5556|emulator-5556|offline" << 0;
    QTest::newRow("twins") << "devices-twins.txt"
                           << QStringList{"emulator-5554=getprop-emulator.txt",
                                          "emulator-5556=getprop-emulator.txt"}
                           << "emulator-5554|google sdk_gphone64_x86_64 (Android 14)|device\n"
                              "emulator-5556|google sdk_gphone64_x86_64 (Android 14)|device"
                           << 2;
    // A ready device whose properties do not come: the listing's model names it.
    QTest::newRow("no answer to getprop")
        << "devices-one.txt" << QStringList() << "35071FDH2003GQ|Pixel 6|device" << 1;
}

void TestAdb::listsDevicesByName()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, properties);
    QFETCH(QString, devices);
    QFETCH(int, propertyCalls);
    fAdb->answer(QStringLiteral("devices"), listing);
    fAdb->answerProperties(properties);
    // ShortAdbTimeouts keeps any wait in this case short.
    const TAdbTool adb(fAdb->program(), ShortAdbTimeouts());
    QCOMPARE(describe(adb.listVirtualDevices()), devices);
    const QStringList calls = fAdb->calls();
    // The listing is always the first call, run with -l so that the listing carries the model.
    QCOMPARE(calls.value(0), QStringLiteral("[devices][-l]"));
    // This counts getprop calls exactly, so devices that are not ready must not be asked.
    QCOMPARE(calls.filter(QStringLiteral("[shell][getprop]")).size(), propertyCalls);
}

// When adb itself fails, the error starts with message 468 carrying adb's first output line and
// ends with its last line.
void TestAdb::listingFailures()
{
    // adb's own failure: what it said is shown.
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-servererror.txt"), 1);
    const QString failure =
        thrownText([&] { TAdbTool(fAdb->program(), ShortAdbTimeouts()).listVirtualDevices(); });
    QVERIFY2(failure.startsWith(ShownMessage(468, QStringLiteral("* daemon not running"))),
             qPrintable(failure));
    QVERIFY(failure.endsWith(QLatin1String("adb: cannot connect to daemon")));
    // No adb at all, and one that cannot run.
    QCOMPARE(thrownText([] { TAdbTool(QString()).listVirtualDevices(); }), Messages.at(466));
    // WriteTestFile sets no execute permission, so this file exists but cannot be started; the
    // error is message 270 with the full command line.
    const QString broken = fTemp.filePath(QStringLiteral("broken/adb"));
    QVERIFY(WriteTestFile(broken, "not a program"));
    QVERIFY(thrownText([&] {
                TAdbTool(broken).listVirtualDevices();
            }).startsWith(ShownMessage(270, CommandLineText(broken, {"devices", "-l"}), QString())));
}

// The known hash supplies names for serials already named. Only the other device is asked, with -s
// selecting it, as the filtered calls show.
void TestAdb::knownNamesAreNotAskedAgain()
{
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-two.txt"));
    fAdb->answer(QStringLiteral("getprop-R58M42ABCDE"), QStringLiteral("getprop-samsung.txt"));
    const QHash<QString, QString> known{{QStringLiteral("emulator-5554"), QStringLiteral("Known emulator")}};
    const TDeviceList devices = TAdbTool(fAdb->program()).listVirtualDevices(nullptr, known);
    QCOMPARE(describe(devices), QStringLiteral("emulator-5554|Known emulator|device\n"
                                               "R58M42ABCDE|samsung SM-A525F (Android 13)|device"));
    QCOMPARE(fAdb->calls().filter(QStringLiteral("getprop")),
             QStringList{"[-s][R58M42ABCDE][shell][getprop]"});
}

// Devices that share a name are both captioned with message 461, which adds the serial. Unique
// ready devices show their name alone. Unauthorized, offline and any other state use messages 462,
// 463 and 464; the last also carries the state text.
void TestAdb::captions_data()
{
    QTest::addColumn<QStringList>("devices"); // serial|name|state
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("ready") << QStringList{"S1|google Pixel 6 (Android 13)|device"}
                           << QStringList{"google Pixel 6 (Android 13)"};
    QTest::newRow("same name twice") << QStringList{"emulator-5554|Emu (Android 14)|device",
                                                    "emulator-5556|Emu (Android 14)|device",
                                                    "S3|Other|device"}
                                     << QStringList{ShownMessage(461, "Emu (Android 14)", "emulator-5554"),
                                                    ShownMessage(461, "Emu (Android 14)", "emulator-5556"),
                                                    "Other"};
    QTest::newRow("unauthorized") << QStringList{"S1|S1|unauthorized"}
                                  << QStringList{ShownMessage(462, "S1")};
    QTest::newRow("offline") << QStringList{"S1|S1|offline"} << QStringList{ShownMessage(463, "S1")};
    QTest::newRow("other state") << QStringList{"S1|S1|recovery"}
                                 << QStringList{ShownMessage(464, "S1", "recovery")};
}

void TestAdb::captions()
{
    QFETCH(QStringList, devices);
    QFETCH(QStringList, captions);
    TDeviceList list;
    // section(…, 2) takes everything after the second bar, so a state could itself contain bars.
    for (const QString &device : devices)
        list.push_back({device.section(QLatin1Char('|'), 0, 0), device.section(QLatin1Char('|'), 1, 1),
                        device.section(QLatin1Char('|'), 2)});
    QCOMPARE(DeviceCaptions(list), captions);
}

// Without a serial, exactly one ready device is chosen. With several ready devices, message 479
// lists their serials joined by ", ". With none ready, message 486 is followed by one line per
// device that is not ready. A given serial that is not ready is wrapped in message 478 around that
// device's state caption.
void TestAdb::chooseInstallTarget_data()
{
    QTest::addColumn<QStringList>("devices"); // serial|state
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("failure");
    const QStringList mixed{"A|device", "B|unauthorized", "C|device"};
    QTest::newRow("the only ready one") << QStringList{"A|unauthorized", "B|device"} << ""
                                        << "B"
                                        << "";
    QTest::newRow("by serial") << mixed << "C"
                               << "C"
                               << "";
    QTest::newRow("serial not connected") << mixed << "Z"
                                          << "" << ShownMessage(477, "Z");
    QTest::newRow("serial not ready") << mixed << "B"
                                      << "" << ShownMessage(478, ShownMessage(462, "B"));
    QTest::newRow("several ready") << mixed << ""
                                   << "" << ShownMessage(479, "A, C");
    QTest::newRow("none at all") << QStringList() << ""
                                 << "" << Messages.at(486);
    QTest::newRow("none ready says why") << QStringList{"B|unauthorized", "D|offline"} << ""
                                         << ""
                                         << Messages.at(486) + QLatin1Char('\n') + ShownMessage(462, "B") +
                                                QLatin1Char('\n') + ShownMessage(463, "D");
}

void TestAdb::chooseInstallTarget()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, serial);
    QFETCH(QString, chosen);
    QFETCH(QString, failure);
    TDeviceList list;
    // The name is set to the serial as well, so the expected messages are built from serials.
    for (const QString &device : devices)
        list.push_back({device.section(QLatin1Char('|'), 0, 0), device.section(QLatin1Char('|'), 0, 0),
                        device.section(QLatin1Char('|'), 1)});
    QString found;
    // found stays empty when the call throws; when it succeeds, the thrown text is empty and the
    // two columns are checked together.
    QCOMPARE(thrownText([&] { found = ChooseInstallTarget(list, serial).serial; }), failure);
    QCOMPARE(found, chosen);
}

// A failure is message 470 with the apk's file name, not its path, the device name and adb's
// reason. Some failure codes add a hint line: downgrade adds 472, a different signing key adds 471
// and short storage adds 473. Other codes add none.
void TestAdb::installs_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("message");
    const QString device = QStringLiteral("samsung SM-A525F (Android 13)");
    QTest::newRow("success") << "install-success.txt" << 0 << true
                             << ShownMessage(469, "magazine.apk", device);
    QTest::newRow("downgrade")
        << "install-downgrade.txt" << 1 << false
        << ShownMessage(
               470, "magazine.apk", device,
               "INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected: Update version code 1 is older "
               "than current 3") +
               QLatin1Char('\n') + Messages.at(472);
    QTest::newRow("signed with another key")
        << "install-otherkey.txt" << 1 << false
        << ShownMessage(
               470, "magazine.apk", device,
               "INSTALL_FAILED_UPDATE_INCOMPATIBLE: Package com.vendrix.magazine.ABCDE signatures do not "
               "match previously installed version; ignoring!") +
               QLatin1Char('\n') + Messages.at(471);
    QTest::newRow("storage, old adb")
        << "install-storage-exit0.txt" << 0 << false
        << ShownMessage(470, "magazine.apk", device, "INSTALL_FAILED_INSUFFICIENT_STORAGE") +
               QLatin1Char('\n') + Messages.at(473);
    QTest::newRow("failure without hint")
        << "install-noabi.txt" << 1 << false
        << ShownMessage(470, "magazine.apk", device,
                        "INSTALL_FAILED_NO_MATCHING_ABIS: Failed to extract native libraries, res=-113");
    QTest::newRow("device gone") << "install-gone.txt" << 1 << false
                                 << ShownMessage(470, "magazine.apk", device,
                                                 "adb: device 'R58M42ABCDE' not found");
}

void TestAdb::installs()
{
    QFETCH(QString, recording);
    QFETCH(int, exitCode);
    QFETCH(bool, succeeded);
    QFETCH(QString, message);
    const QString apk = fTemp.filePath(QStringLiteral("magazine.apk"));
    // The content only needs to exist; installToDevices refuses a missing file before running adb.
    QVERIFY(WriteTestFile(apk, "PK"));
    // Install answers are keyed by "install-" plus the serial, so a wrong -s argument would miss
    // this answer.
    fAdb->answer(QStringLiteral("install-R58M42ABCDE"), recording, exitCode);
    const TDeviceInfo device{QStringLiteral("R58M42ABCDE"), QStringLiteral("samsung SM-A525F (Android 13)"),
                             QStringLiteral("device")};
    QStringList progress;
    TJobContext job([&progress](int, int, const QString &text) { progress << text; });
    const TInstallResult result = TAdbTool(fAdb->program()).installToDevices(device, apk, &job);
    QCOMPARE(result.succeeded, succeeded);
    QCOMPARE(result.message, message);
    // The raw adb output is passed back unchanged for the caller to show.
    QCOMPARE(result.output, QString::fromUtf8(ReadTestFile(TAdbStandIn::recording(recording))));
    // Exactly one progress text is reported: message 137 with the full apk path and the device
    // name.
    QCOMPARE(progress, QStringList{ShownMessage(137, apk, device.name)});
}

void TestAdb::installKeepsThePathIntact()
{
    // Blanks, quotes, letters beyond ASCII and a leading dash reach adb as one argument.
    const QString apk = fTemp.filePath(QStringLiteral("My Apps/\"Frühling\" -r.apk"));
    QVERIFY(WriteTestFile(apk, "PK"));
    fAdb->answer(QStringLiteral("install-emulator-5554"), QStringLiteral("install-success.txt"));
    const TDeviceInfo device{QStringLiteral("emulator-5554"), QStringLiteral("Emu"),
                             QStringLiteral("device")};
    QVERIFY(TAdbTool(fAdb->program()).installToDevices(device, apk, nullptr).succeeded);
    // The path appears as one bracketed argument after -r; a split path or a dropped quote would
    // change this recorded call.
    QCOMPARE(fAdb->calls(), QStringList{QStringLiteral("[-s][emulator-5554][install][-r][%1]").arg(apk)});
}

void TestAdb::installRefusesAMissingFile()
{
    const QString apk = fTemp.filePath(QStringLiteral("gone.apk"));
    const TDeviceInfo device{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("device")};
    QCOMPARE(thrownText([&] { TAdbTool(fAdb->program()).installToDevices(device, apk, nullptr); }),
             ShownMessage(93, apk));
    QVERIFY(fAdb->calls().isEmpty());
}

void TestAdb::hangingAdbIsEnded_data()
{
    QTest::addColumn<QString>("hangs");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("listing") << "devices" << QStringList{"devices", "-l"};
    // "APK" is replaced with the real path before comparing, because the path is only known at run
    // time.
    QTest::newRow("install") << "install-35071FDH2003GQ"
                             << QStringList{"-s", "35071FDH2003GQ", "install", "-r", "APK"};
}

void TestAdb::hangingAdbIsEnded()
{
    QFETCH(QString, hangs);
    QFETCH(QStringList, arguments);
    const QString apk = fTemp.filePath(QStringLiteral("magazine.apk"));
    QVERIFY(WriteTestFile(apk, "PK"));
    fAdb->hang(hangs);
    const TAdbTool adb(fAdb->program(), ShortAdbTimeouts());
    const QString failure = thrownText([&] {
        if (hangs == QLatin1String("devices"))
            adb.listVirtualDevices();
        else
            adb.installToDevices(
                {QStringLiteral("35071FDH2003GQ"), QStringLiteral("P"), QStringLiteral("device")}, apk,
                nullptr);
    });
    arguments.replaceInStrings(QStringLiteral("APK"), apk);
    // Message 467 carries 1 and the full command line of the call that hung.
    QCOMPARE(failure, ShownMessage(467, 1, CommandLineText(fAdb->program(), arguments)));
}

void TestAdb::cancelEndsAHangingAdb()
{
    // A device that never answers getprop: the listing waits in it until it is cancelled.
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-one.txt"));
    fAdb->hang(QStringLiteral("getprop-35071FDH2003GQ"));
    // propertiesMs of 120000 makes the timeout far longer than the 30 second wait below, so only
    // cancel can end this job in time.
    TJob job([program = fAdb->program()](TJobContext &context) {
        TAdbTimeouts patient;
        patient.propertiesMs = 120000;
        TAdbTool(program, patient).listVirtualDevices(&context);
    });
    QSignalSpy finished(&job, &TJob::finished);
    job.start();
    // Waiting for two calls (the listing, then getprop) makes sure the job is stuck in getprop
    // before cancel is sent.
    QTRY_COMPARE(fAdb->calls().size(), 2);
    job.cancel();
    QVERIFY(finished.wait(30000));
    QVERIFY(job.wasCancelled());
    // A cancelled job reports no error text, even though adb was stopped part-way.
    QVERIFY(job.errorText().isEmpty());
}

void TestAdb::stopsOnlyAServerItStarted()
{
    const TAdbTool adb(fAdb->program(), ShortAdbTimeouts());
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-one.txt"));
    // The plain listing shows no server start, so stopping afterwards must not kill the server.
    adb.listVirtualDevices();
    adb.stopServerStartedHere();
    QVERIFY(fAdb->calls().filter(QStringLiteral("kill-server")).isEmpty());

    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-daemonstart.txt"));
    adb.listVirtualDevices();
    // The second call must do nothing: after the listing with a server start, exactly one
    // kill-server is recorded.
    adb.stopServerStartedHere();
    adb.stopServerStartedHere();
    QCOMPARE(fAdb->calls().filter(QStringLiteral("kill-server")), QStringList{"[kill-server]"});
}

void TestAdb::findsAdb()
{
    // The SDK's own adb first; then the program folder's Tools/adb; a folder without one is passed over.
    QCOMPARE(FindAdbProgram(fAdb->sdk()), fAdb->program());
    // Given with a trailing separator removed, the SDK path must still find the same adb.
    QCOMPARE(FindAdbProgram(ExcludeBackslash(fAdb->sdk())), fAdb->program());
    // The program folder ends with '/', because "Tools/adb" is appended to it directly.
    const QString program = fTemp.filePath(QStringLiteral("program/"));
    const QString toolsAdb = program + QStringLiteral("Tools/adb");
    QVERIFY(WriteTestFile(toolsAdb, "#!/bin/sh\n"));
    // The script is made executable; the file exists only so the lookup can find it.
    QFile::setPermissions(toolsAdb, QFile::ReadOwner | QFile::ExeOwner);
    SetProgramFolder(program);
    QCOMPARE(FindAdbProgram(QString()), toolsAdb);
    // An SDK folder that does not exist is passed over in favour of Tools/adb.
    QCOMPARE(FindAdbProgram(fTemp.filePath(QStringLiteral("no-sdk"))), toolsAdb);
    // When both exist, the SDK's adb still wins.
    QCOMPARE(FindAdbProgram(fAdb->sdk()), fAdb->program());
    // Resets the program folder, so later cases do not look in this scratch folder.
    SetProgramFolder(QString());
}

void TestAdb::monitorListsOffTheCallingThread()
{
    fAdb->hang(QStringLiteral("devices"));
    // The factory builds a fresh TAdbTool for each listing the monitor runs.
    TDeviceMonitor monitor([this] { return TAdbTool(fAdb->program(), ShortAdbTimeouts()); });
    QSignalSpy changed(&monitor, &TDeviceMonitor::listingChanged);
    monitor.refresh();
    // refresh() came back while adb still hangs, and this thread goes on handling its events.
    QVERIFY(monitor.isListing());
    QCOMPARE(monitor.status(), TDeviceMonitor::TStatus::NotListed);
    bool ticked = false;
    // A zero-delay timer that fires proves this thread's event loop keeps running while adb hangs.
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    QTRY_VERIFY(ticked);
    QVERIFY(changed.wait(30000));
    QCOMPARE(monitor.status(), TDeviceMonitor::TStatus::Failed);
    // Compared as a prefix, with the command line left empty, because the message text comes
    // before it.
    QVERIFY2(monitor.errorText().startsWith(ShownMessage(467, 1, QString())),
             qPrintable(monitor.errorText()));
    QVERIFY(monitor.devices().empty());
}

void TestAdb::monitorPollsAndReportsChanges()
{
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-none.txt"));
    fAdb->answer(QStringLiteral("getprop-35071FDH2003GQ"), QStringLiteral("getprop-pixel6.txt"));
    TDeviceMonitor monitor([this] { return TAdbTool(fAdb->program(), ShortAdbTimeouts()); });
    // A 50 ms interval lets several polls pass within the waits below.
    monitor.setPollInterval(50);
    QSignalSpy changed(&monitor, &TDeviceMonitor::listingChanged);
    monitor.setPolling(true);
    QVERIFY(changed.wait(30000));
    QCOMPARE(monitor.status(), TDeviceMonitor::TStatus::Listed);
    QVERIFY(monitor.devices().empty());
    // A phone is plugged in: the next poll finds it and names it once.
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-one.txt"));
    QVERIFY(changed.wait(30000));
    QCOMPARE(describe(monitor.devices()),
             QStringLiteral("35071FDH2003GQ|google Pixel 6 (Android 13)|device"));
    const int listings = int(fAdb->calls().filter(QStringLiteral("[devices]")).size());
    // Waits for at least two more listings, so that the cached name and the silence about an
    // unchanged listing are both seen across repeated polls.
    QTRY_VERIFY(fAdb->calls().filter(QStringLiteral("[devices]")).size() > listings + 1);
    // The device is named once; later polls reuse its name instead of calling getprop again.
    QCOMPARE(fAdb->calls().filter(QStringLiteral("getprop")).size(), 1);
    // Nothing changed across those polls, so nothing was reported.
    QCOMPARE(changed.size(), 2);
    monitor.setPolling(false);
    QVERIFY(!monitor.isPolling());
}

// The real adb talks to the server on the port set in initTestCase; with no device attached, the
// listing must be empty.
void TestAdb::realAdbWithoutDevice()
{
    const QString adbProgram = QStandardPaths::findExecutable(QStringLiteral("adb"));
    QVERIFY2(!adbProgram.isEmpty(), "the set-up installs Debian's adb");
    const TAdbTool adb(adbProgram);
    const TDeviceList devices = adb.listVirtualDevices();
    QVERIFY2(devices.empty(), qPrintable(describe(devices)));
    // An empty listing gives message 486 with no reason lines after it.
    QCOMPARE(thrownText([&] { ChooseInstallTarget(devices, QString()); }), Messages.at(486));
    // This server was started by the test's own listing or left by an earlier run; the explicit
    // kill-server after it covers both cases.
    adb.stopServerStartedHere();
    // The server on this test's own port goes in any case, also when an earlier run left it.
    RunAndCapture(adbProgram, {QStringLiteral("kill-server")}, {});
}

// A QCoreApplication without a GUI supplies the event loop that QSignalSpy waits and the QTRY
// macros need.
QTEST_GUILESS_MAIN(TestAdb)
#include "tst_adb.moc"
