// The Tool menu in the main window: the Android SDK commands and their path dialog, the device
// submenu kept up to date off the window's thread, installing from the menu and from another window
// (the build wizard), and the install panel. Devices are the stand-in adb's recordings; the real adb
// shows that no device is attached.
#include "app/uActions.h"
#include "app/uBuildCommand.h"
#include "app/uMain.h"
#include "devices/uDeviceMonitor.h"
#include "devices/uDeviceTools.h"
#include "devices/uFrmSetAndroidSDK.h"
#include "devices/uInstallPanel.h"
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"

#include "adbstandin.h"
#include "modalwindows.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace
{

// The entries of a menu as "caption|on" or "caption|off"; separators as "-".
QStringList Entries(const QMenu *menu)
{
    // Each non-separator action becomes "caption|on" or "caption|off". The doubled ampersands that
    // escape a literal '&' are undone, so "A && B" enabled reads "A & B|on".
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else
            entries << action->text().replace(QStringLiteral("&&"), QStringLiteral("&")) +
                           (action->isEnabled() ? QStringLiteral("|on") : QStringLiteral("|off"));
    }
    return entries;
}

// Records the text of the next message box and closes it.
void RecordMessageBox(QString *text, QMessageBox::Icon *icon = nullptr)
{
    // WhenModal handles the next modal QMessageBox. text and icon are written only when the box
    // appears, so they must point at variables that live until then. icon is optional.
    WhenModal<QMessageBox>([text, icon](QMessageBox *box) {
        *text = box->text();
        if (icon)
            *icon = box->icon();
        // Accepting closes the box, so the call that opened it returns and the test goes on.
        box->accept();
    });
}

void ChooseFile(const QString &file)
{
    // Works on Qt's own widget dialog. It sets the folder first, then types the bare file name
    // into the child named fileNameEdit.
    WhenModal<QFileDialog>([file](QFileDialog *dialog) {
        dialog->setDirectory(QFileInfo(file).absolutePath());
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(file).fileName());
        // QFileDialog declares accept as protected. Called through the QDialog pointer, the
        // virtual call still runs QFileDialog's override, which takes the typed name as the chosen
        // file.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Makes an executable tool that notes its arguments in log when it runs.
void MakeTool(const QString &file, const QString &log)
{
    // The script appends its own base name and its arguments to log. For example, tools/android
    // run with avd adds the line "android [avd]", which sdkCommandsOpenTheirTool expects.
    WriteTestFile(file,
                  QStringLiteral("#!/bin/sh\nprintf '%s [%s]\\n' \"$(basename \"$0\")\" \"$*\" >> '%1'\n")
                      .arg(log)
                      .toUtf8());
    // These permissions replace the file's old ones. Only the owner can execute it, which is
    // enough for the program to start it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestDeviceTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void toolMenuAsItFirstShows();
    void sdkCommandsFollowTheSdk_data();
    void sdkCommandsFollowTheSdk();
    void sdkCommandsOpenTheirTool_data();
    void sdkCommandsOpenTheirTool();
    void sdkToolGoneSaysSo();
    void sdkPathDialog_data();
    void sdkPathDialog();
    void setSdkPathFromTheMenu();
    void deviceSubmenu_data();
    void deviceSubmenu();
    void hangingAdbLeavesTheWindowFree();
    void installFromTheMenu_data();
    void installFromTheMenu();
    void installPackageFromAnotherWindow();
    void installPackageAsksWhichDevice();
    void installPackageWithoutReadyDevice_data();
    void installPackageWithoutReadyDevice();
    void hangingInstallIsReported();
    void realAdbSaysThereIsNoDevice();

private:
    // A main window on the stand-in adb (the SDK path names it).
    void openWindow();
    // The submenu is looked up by object name each time, so it reflects the current window after
    // openWindow replaces it.
    QMenu *submenu() const { return fWindow->findChild<QMenu *>(QStringLiteral("miRunAppIn")); }
    // Opens the Tool menu, waits for the device listing to settle on expected's size, and closes it.
    QStringList ListedEntries(int expectedCount);
    // Writes a two-byte file under a folder whose name holds blanks. The install command must
    // therefore keep a path with spaces as one argument.
    QString apk(const QString &name) const;
    void Screenshot(QWidget *widget, const QString &name) const;

    QTemporaryDir fTemp;
    // Created once in initTestCase and cleared by reset() before each test function.
    std::unique_ptr<TAdbStandIn> fAdb;
    std::unique_ptr<TUser> fUser;
    // Declared after fUser, so it is destroyed before the TUser that it was built on.
    std::unique_ptr<TfrmMain> fWindow;
};

void TestDeviceTools::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // Test mode points the standard locations away from the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    // Every Messages and ShownMessage text compared below comes from this English.lng. A failed
    // load stops the whole test.
    QVERIFY(LoadMessages(Messages, MessageCount - 1,
                         QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                         QStringLiteral("Strings")));
    fAdb = std::make_unique<TAdbStandIn>(fTemp.filePath(QStringLiteral("sdk")));
    // The real adb talks to a server of this test's own.
    qputenv("ANDROID_ADB_SERVER_PORT", OwnAdbServerPort());
}

void TestDeviceTools::init()
{
    fAdb->reset();
    openWindow();
}

void TestDeviceTools::cleanup()
{
    // The window goes before the user because it was built on *fUser.
    fWindow.reset();
    fUser.reset();
}

void TestDeviceTools::openWindow()
{
    // The old window is dropped before its TUser is replaced, since it still refers to that user.
    fWindow.reset();
    fUser = std::make_unique<TUser>(fTemp.filePath(QStringLiteral("UserConfig")));
    fUser->set_androidSdk(fAdb->sdk());
    fWindow = std::make_unique<TfrmMain>(*fUser);
    // Short adb timeouts let the hang tests reach their reports within the 20-second waits.
    fWindow->deviceTools().setTimeouts(ShortAdbTimeouts());
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
}

QStringList TestDeviceTools::ListedEntries(int expectedCount)
{
    // Emitting aboutToShow starts a device listing, just as opening the menu would.
    emit fWindow->miRun->aboutToShow();
    // The listing comes from another thread; the window waits for nothing. What came in the time
    // given is what the caller compares.
    (void)QTest::qWaitFor(
        [&] {
            const QStringList shown = Entries(submenu());
            // The wait ends when the first entry is no longer the text shown during a listing and
            // the count matches. Messages.at(465) is that text, as hangingAdbLeavesTheWindowFree
            // checks.
            return !shown.value(0).startsWith(Messages.at(465)) && shown.size() == expectedCount;
        },
        20000);
    // After at most 20 s the entries are returned as they stand. A wrong listing then fails as a
    // comparison instead of a timeout.
    emit fWindow->miRun->aboutToHide();
    return Entries(submenu());
}

QString TestDeviceTools::apk(const QString &name) const
{
    const QString path = fTemp.filePath(QStringLiteral("Apps with blanks/") + name);
    WriteTestFile(path, "PK");
    return path;
}

void TestDeviceTools::Screenshot(QWidget *widget, const QString &name) const
{
    // Pictures go into the build folder for a person to look at. A failed save fails the test.
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/devicetools-screenshots/");
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(folder + name));
}

void TestDeviceTools::toolMenuAsItFirstShows()
{
    // With no SDK, the three SDK tools are off, while setting the path and installing stay on.
    fUser->set_androidSdk(QString());
    emit fWindow->miRun->aboutToShow();
    emit fWindow->miRun->aboutToHide();
    QCOMPARE(Entries(fWindow->miRun),
             (QStringList{"Set android sdk path|on", "-", "Manage android SDK|off",
                          "Manage android virtual device|off", "Android debug monitor|off",
                          "Install application package file to|on"}));
    QCOMPARE(fWindow->action(TAction::SetAndroidSdk)->objectName(), QStringLiteral("actSetAndroidSdk"));
    auto *panel = fWindow->findChild<TInstallPanel *>(QStringLiteral("pnlInstallApk"));
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    // The install panel starts hidden in the bottom dock area, and its close button has an
    // accessible name.
    QCOMPARE(fWindow->dockWidgetArea(panel), Qt::BottomDockWidgetArea);
    QVERIFY(!panel->btnCloseInstall->accessibleName().isEmpty());
}

void TestDeviceTools::sdkCommandsFollowTheSdk_data()
{
    QTest::addColumn<QStringList>("files");   // below the test folder's "layout/"
    QTest::addColumn<QString>("sdk");         // the SDK folder below "layout/"; none when empty
    QTest::addColumn<QStringList>("enabled"); // SDK manager, AVD manager, debug monitor
    QTest::newRow("no SDK set") << QStringList{"sdk/tools/android"} << "" << QStringList{"off", "off", "off"};
    QTest::newRow("Linux SDK") << QStringList{"sdk/tools/android", "sdk/tools/monitor"} << "sdk"
                               << QStringList{"on", "on", "on"};
    QTest::newRow("Windows SDK") << QStringList{"sdk/SDK Manager.exe", "sdk/tools/android.bat",
                                                "sdk/tools/monitor.bat"}
                                 << "sdk" << QStringList{"on", "on", "on"};
    // The manager one level above the SDK folder turns on only the SDK manager. The AVD manager
    // and debug monitor stay off.
    QTest::newRow("older layout: manager above") << QStringList{"SDK Manager.exe", "sdk/platform-tools/adb"}
                                                 << "sdk" << QStringList{"on", "off", "off"};
    QTest::newRow("SDK without tools")
        << QStringList{"sdk/platform-tools/adb"} << "sdk" << QStringList{"off", "off", "off"};
}

void TestDeviceTools::sdkCommandsFollowTheSdk()
{
    QFETCH(QStringList, files);
    QFETCH(QString, sdk);
    QFETCH(QStringList, enabled);
    // Each row gets its own folder, named after its tag, so earlier rows' tools cannot turn
    // commands on.
    const QString layout = fTemp.filePath(QStringLiteral("layout-%1/").arg(QTest::currentDataTag()));
    for (const QString &file : files)
        MakeTool(layout + file, layout + QStringLiteral("log"));
    // An empty sdk column stands for no SDK set at all.
    fUser->set_androidSdk(sdk.isEmpty() ? QString() : layout + sdk);
    // Tested each time the menu opens.
    emit fWindow->miRun->aboutToShow();
    emit fWindow->miRun->aboutToHide();
    QStringList found;
    for (TAction action : {TAction::ManageSDK, TAction::ManageAVD, TAction::OpenDebugTool})
        found << (fWindow->action(action)->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    QCOMPARE(found, enabled);
}

void TestDeviceTools::sdkCommandsOpenTheirTool_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("run");
    QTest::newRow("SDK manager") << int(TAction::ManageSDK) << "android []";
    QTest::newRow("AVD manager") << int(TAction::ManageAVD) << "android [avd]";
    QTest::newRow("debug monitor") << int(TAction::OpenDebugTool) << "monitor []";
}

void TestDeviceTools::sdkCommandsOpenTheirTool()
{
    QFETCH(int, action);
    QFETCH(QString, run);
    // The folder ends with '/', so the tool paths are formed by simple concatenation.
    const QString sdk = fTemp.filePath(QStringLiteral("tools-%1/sdk/").arg(QTest::currentDataTag()));
    const QString log = sdk + QStringLiteral("log");
    MakeTool(sdk + QStringLiteral("tools/android"), log);
    MakeTool(sdk + QStringLiteral("tools/monitor"), log);
    fUser->set_androidSdk(sdk);
    emit fWindow->miRun->aboutToShow();
    emit fWindow->miRun->aboutToHide();
    // The action travels through the data table as an int and is turned back into TAction here.
    fWindow->action(TAction(action))->trigger();
    // The tool runs as its own process, so the check retries until the log holds exactly the one
    // expected line.
    QTRY_COMPARE(QString::fromUtf8(ReadTestFile(log)), run + QLatin1Char('\n'));
}

void TestDeviceTools::sdkToolGoneSaysSo()
{
    const QString sdk = fTemp.filePath(QStringLiteral("gone/sdk/"));
    MakeTool(sdk + QStringLiteral("tools/monitor"), sdk + QStringLiteral("log"));
    fUser->set_androidSdk(sdk);
    emit fWindow->miRun->aboutToShow();
    emit fWindow->miRun->aboutToHide();
    // The debug monitor is enabled from the check made when the menu opened, before the tool is
    // removed.
    QVERIFY(fWindow->action(TAction::OpenDebugTool)->isEnabled());
    QFile::remove(sdk + QStringLiteral("tools/monitor"));
    QString text;
    // The message box is modal and would block trigger(), so its handler must be set up first.
    RecordMessageBox(&text);
    fWindow->action(TAction::OpenDebugTool)->trigger();
    QCOMPARE(text, ShownMessage(485, QStringLiteral("Android debug monitor")));
    // Finding the tool gone also turns its command off.
    QVERIFY(!fWindow->action(TAction::OpenDebugTool)->isEnabled());
}

void TestDeviceTools::sdkPathDialog_data()
{
    QTest::addColumn<QStringList>("files"); // below the row's folder
    // A typed value of "-" stands for a field left empty.
    QTest::addColumn<QString>("typed");     // relative to the row's folder; "-" for an empty field
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("stateMessage"); // -1: no text
    QTest::addColumn<bool>("stored");
    QTest::newRow("zipalign of a Windows SDK")
        << QStringList{"sdk/tools/zipalign.exe"} << "sdk" << 0 << 483 << true;
    QTest::newRow("Debian's SDK layout")
        << QStringList{"sdk/platform-tools/adb", "sdk/build-tools/debian/zipalign"} << "sdk" << 0 << 483
        << true;
    QTest::newRow("folder without SDK, stored all the same")
        << QStringList{"sdk/readme.txt"} << "sdk" << 1 << 482 << true;
    // A folder that does not exist is refused. The dialog stays open and the old path stays
    // stored.
    QTest::newRow("missing folder refused") << QStringList() << "nowhere" << 1 << 481 << false;
    QTest::newRow("empty field") << QStringList() << "-" << 1 << -1 << true;
}

void TestDeviceTools::sdkPathDialog()
{
    QFETCH(QStringList, files);
    QFETCH(QString, typed);
    QFETCH(int, mark);
    QFETCH(int, stateMessage);
    QFETCH(bool, stored);
    const QString folder = fTemp.filePath(QStringLiteral("dialog-%1/").arg(QTest::currentDataTag()));
    for (const QString &file : files)
        QVERIFY(WriteTestFile(folder + file, "x"));
    const QString path =
        typed == QLatin1String("-") ? QString() : folder + typed; // typed without a trailing '/'
    // The dialog must start from the stored value, which the next check confirms.
    fUser->set_androidSdk(QStringLiteral("/before/"));

    TfrmSetAndroidSDK dialog(*fUser, fWindow.get());
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edtAsPath"));
    QCOMPARE(edit->text(), QStringLiteral("/before/"));
    // The mark and the state label update as soon as the text changes, with no button pressed.
    edit->setText(path);
    QCOMPARE(dialog.pathMark(), mark);
    // Message 483 is shown as it is; the other messages name the typed path.
    const QString state = stateMessage < 0      ? QString()
                          : stateMessage == 483 ? Messages.at(483)
                                                : ShownMessage(stateMessage, path);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblPathState"))->text(), state);
    QString warning;
    // A warning box is expected only when the path is refused.
    if (!stored)
        RecordMessageBox(&warning);
    dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    if (stored) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fUser->androidSdk(), path.isEmpty() ? QString() : path + QLatin1Char('/'));
    } else {
        QCOMPARE(warning, ShownMessage(481, path));
        QVERIFY(dialog.isVisible());
        QCOMPARE(fUser->androidSdk(), QStringLiteral("/before/"));
    }
    if (QTest::currentDataTag() == QLatin1String("zipalign of a Windows SDK"))
        Screenshot(&dialog, QStringLiteral("sdk-path-dialog.png"));
}

void TestDeviceTools::setSdkPathFromTheMenu()
{
    const QString sdk = fTemp.filePath(QStringLiteral("menu-sdk/"));
    MakeTool(sdk + QStringLiteral("tools/monitor"), sdk + QStringLiteral("log"));
    fUser->set_androidSdk(QString());
    // The dialog is filled in once the action opens it modally.
    WhenModal<TfrmSetAndroidSDK>([sdk](TfrmSetAndroidSDK *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtAsPath"))->setText(ExcludeBackslash(sdk));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    fWindow->action(TAction::SetAndroidSdk)->trigger();
    // The stored value ends with '/' again, matching sdk.
    QCOMPARE(fUser->androidSdk(), sdk);
    // The debug monitor turns on straight after the path is set, without the menu being reopened.
    QVERIFY(fWindow->action(TAction::OpenDebugTool)->isEnabled());
    // Cancel keeps what was set.
    WhenModal<TfrmSetAndroidSDK>([](TfrmSetAndroidSDK *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtAsPath"))->setText(QStringLiteral("/elsewhere"));
        dialog->reject();
    });
    fWindow->action(TAction::SetAndroidSdk)->trigger();
    QCOMPARE(fUser->androidSdk(), sdk);
}

void TestDeviceTools::deviceSubmenu_data()
{
    QTest::addColumn<QString>("listing");
    // Each entry pairs a device serial with the recording its properties command answers.
    QTest::addColumn<QStringList>("properties"); // serial=recording
    QTest::addColumn<QStringList>("entries");
    // With no device, the submenu holds a single disabled entry.
    QTest::newRow("none") << "devices-none.txt" << QStringList() << QStringList{Messages.at(135) + "|off"};
    QTest::newRow("two") << "devices-two.txt"
                         << QStringList{"emulator-5554=getprop-emulator.txt",
                                        "R58M42ABCDE=getprop-samsung.txt"}
                         << QStringList{"google sdk_gphone64_x86_64 (Android 14)|on",
                                        "samsung SM-A525F (Android 13)|on"};
    QTest::newRow("unauthorized") << "devices-unauthorized.txt" << QStringList()
                                  << QStringList{ShownMessage(462, "R58M42ABCDE") + "|off"};
    QTest::newRow("offline") << "devices-offline.txt" << QStringList()
                             << QStringList{ShownMessage(463, "emulator-5556") + "|off"};
    // Two devices of the same model are told apart by their serials.
    QTest::newRow("twins")
        << "devices-twins.txt"
        << QStringList{"emulator-5554=getprop-emulator.txt", "emulator-5556=getprop-emulator.txt"}
        << QStringList{ShownMessage(461, "google sdk_gphone64_x86_64 (Android 14)", "emulator-5554") + "|on",
                       ShownMessage(461, "google sdk_gphone64_x86_64 (Android 14)", "emulator-5556") + "|on"};
    // An empty entries list marks the row in which adb fails.
    QTest::newRow("adb fails") << "devices-servererror.txt" << QStringList() << QStringList();
}

void TestDeviceTools::deviceSubmenu()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, properties);
    QFETCH(QStringList, entries);
    // In the failing row, adb answers the listing with exit code 1 and the submenu is expected to
    // show one entry.
    const bool fails = entries.isEmpty();
    fAdb->answer(QStringLiteral("devices"), listing, fails ? 1 : 0);
    fAdb->answerProperties(properties);
    const QStringList shown = ListedEntries(fails ? 1 : int(entries.size()));
    if (fails)
        QVERIFY2(shown.value(0).startsWith(ShownMessage(468, QStringLiteral("* daemon"))),
                 qPrintable(shown.value(0)));
    else
        QCOMPARE(shown, entries);
    if (QTest::currentDataTag() == QLatin1String("two")) {
        // The menus are opened at fixed points in the window so their screenshots show them side
        // by side.
        fWindow->miRun->popup(fWindow->mapToGlobal(QPoint(200, 30)));
        submenu()->popup(fWindow->mapToGlobal(QPoint(420, 160)));
        QTRY_VERIFY(submenu()->isVisible());
        Screenshot(fWindow->miRun, QStringLiteral("tool-menu.png"));
        Screenshot(submenu(), QStringLiteral("tool-menu-devices.png"));
        submenu()->hide();
        fWindow->miRun->hide();
    }
}

void TestDeviceTools::hangingAdbLeavesTheWindowFree()
{
    fAdb->hang(QStringLiteral("devices"));
    emit fWindow->miRun->aboutToShow();
    // Right after the menu opens, only the disabled entry for an ongoing listing is shown. The
    // window has not waited for adb.
    QCOMPARE(Entries(submenu()), QStringList{Messages.at(465) + "|off"});
    // The window goes on handling its events while adb hangs ...
    bool handled = false;
    // A zero-time timer fires only while the window's event loop is turning, so handled proves the
    // window was not blocked.
    QTimer::singleShot(0, fWindow.get(), [&handled] { handled = true; });
    QTRY_VERIFY(handled);
    QVERIFY(fWindow->deviceTools().monitor().isListing());
    // ... and the hang is reported once adb's time is up.
    QTRY_VERIFY_WITH_TIMEOUT(Entries(submenu()).value(0).startsWith(ShownMessage(467, 1, QString())), 20000);
    emit fWindow->miRun->aboutToHide();
}

void TestDeviceTools::installFromTheMenu_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");
    // In warned rows, a message box must show the same text that ends the panel.
    QTest::addColumn<bool>("warned");
    QTest::newRow("installed") << "install-success.txt" << 0
                               << ShownMessage(469, "magazine.apk", "google Pixel 6 (Android 13)") << false;
    QTest::newRow("newer version on the device")
        << "install-downgrade.txt" << 1
        << ShownMessage(
               470, "magazine.apk", "google Pixel 6 (Android 13)",
               "INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected: Update version code 1 is older than "
               "current 3") +
               "\n" + Messages.at(472)
        << true;
}

void TestDeviceTools::installFromTheMenu()
{
    QFETCH(QString, recording);
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    QFETCH(bool, warned);
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-one.txt"));
    fAdb->answer(QStringLiteral("getprop-35071FDH2003GQ"), QStringLiteral("getprop-pixel6.txt"));
    fAdb->answer(QStringLiteral("install-35071FDH2003GQ"), recording, exitCode);
    // Waiting for the one device makes sure the submenu's install action exists before it is
    // triggered.
    QCOMPARE(ListedEntries(1), QStringList{"google Pixel 6 (Android 13)|on"});

    const QString file = apk(QStringLiteral("magazine.apk"));
    // The file dialog is modal, so its handler is set up before the device entry is triggered.
    ChooseFile(file);
    QString warning;
    if (warned)
        RecordMessageBox(&warning);
    submenu()->actions().first()->trigger();
    auto *panel = fWindow->findChild<TInstallPanel *>(QStringLiteral("pnlInstallApk"));
    QVERIFY(panel->isVisible());
    // The panel opens with the message naming the file and the device, and must end with the
    // result within 20 s.
    QVERIFY(
        panel->messages().startsWith(ShownMessage(137, file, QStringLiteral("google Pixel 6 (Android 13)"))));
    QTRY_VERIFY_WITH_TIMEOUT(panel->messages().endsWith(result), 20000);
    QVERIFY(panel->messages().contains(QLatin1String("Performing Streamed Install")));
    QCOMPARE(warning, warned ? result : QString());
    // The installed file is remembered in the user settings.
    QCOMPARE(fUser->runAppPath(), file);
    QCOMPARE(fAdb->calls().filter(QStringLiteral("[install]")),
             QStringList{QStringLiteral("[-s][35071FDH2003GQ][install][-r][%1]").arg(file)});
    // The install must be over before the screenshot and before the panel is closed.
    QTRY_VERIFY(!fWindow->deviceTools().isBusy());
    if (!warned)
        Screenshot(fWindow.get(), QStringLiteral("install-panel.png"));
    panel->btnCloseInstall->click();
    QVERIFY(!panel->isVisible());
}

void TestDeviceTools::installPackageFromAnotherWindow()
{
    // The build wizard asks from its own modal window, through the window's Build command: the one
    // ready device takes the app, and the result shows over that window as well as in the panel.
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-one.txt"));
    fAdb->answer(QStringLiteral("getprop-35071FDH2003GQ"), QStringLiteral("getprop-pixel6.txt"));
    fAdb->answer(QStringLiteral("install-35071FDH2003GQ"), QStringLiteral("install-success.txt"));
    const QString file = apk(QStringLiteral("built.apk"));
    QDialog wizard(fWindow.get());
    QString notice;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    TBuildCommand *build = fWindow->findChild<TBuildCommand *>();
    QVERIFY(build);
    // The timer fires only once wizard.exec() runs its loop, so the request arrives while the
    // wizard is modal.
    QTimer::singleShot(0, &wizard, [build, file] { emit build->installRequested(file); });
    WhenModal<QMessageBox>([&notice, &icon, &wizard](QMessageBox *box) {
        notice = box->text();
        icon = box->icon();
        box->accept();
        // Accepting the wizard from inside the box's handler ends wizard.exec() after the notice
        // has been seen.
        wizard.accept();
    });
    wizard.exec();
    const QString result =
        ShownMessage(469, QStringLiteral("built.apk"), QStringLiteral("google Pixel 6 (Android 13)"));
    QCOMPARE(notice, result);
    QCOMPARE(icon, QMessageBox::Information);
    QVERIFY(fWindow->deviceTools().panel()->messages().endsWith(result));
}

void TestDeviceTools::installPackageAsksWhichDevice()
{
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-two.txt"));
    fAdb->answer(QStringLiteral("getprop-emulator-5554"), QStringLiteral("getprop-emulator.txt"));
    fAdb->answer(QStringLiteral("getprop-R58M42ABCDE"), QStringLiteral("getprop-samsung.txt"));
    fAdb->answer(QStringLiteral("install-R58M42ABCDE"), QStringLiteral("install-success.txt"));
    const QString file = apk(QStringLiteral("built.apk"));
    QStringList offered;
    QString question;
    WhenModal<QInputDialog>([&offered, &question](QInputDialog *dialog) {
        offered = dialog->comboBoxItems();
        question = dialog->labelText();
        QCOMPARE(dialog->findChild<QComboBox *>()->accessibleName(), question);
        // Picking the second offered device should send the install to its serial.
        dialog->setTextValue(offered.value(1));
        dialog->accept();
    });
    fWindow->deviceTools().InstallPackage(file);
    // The choice and the install are asynchronous, so the test waits for the install call before
    // checking.
    QTRY_VERIFY_WITH_TIMEOUT(!fAdb->calls().filter(QStringLiteral("[install]")).isEmpty(), 20000);
    QCOMPARE(offered,
             (QStringList{"google sdk_gphone64_x86_64 (Android 14)", "samsung SM-A525F (Android 13)"}));
    QCOMPARE(question, ShownMessage(480, QStringLiteral("built.apk")));
    QCOMPARE(fAdb->calls().filter(QStringLiteral("[install]")),
             QStringList{QStringLiteral("[-s][R58M42ABCDE][install][-r][%1]").arg(file)});
    QTRY_VERIFY_WITH_TIMEOUT(
        fWindow->deviceTools().panel()->messages().endsWith(
            ShownMessage(469, QStringLiteral("built.apk"), QStringLiteral("samsung SM-A525F (Android 13)"))),
        20000);
}

void TestDeviceTools::installPackageWithoutReadyDevice_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no device") << "devices-none.txt" << true << Messages.at(486);
    QTest::newRow("only an unauthorized one")
        << "devices-unauthorized.txt" << true << Messages.at(486) + "\n" + ShownMessage(462, "R58M42ABCDE");
    QTest::newRow("the app file is gone") << "devices-one.txt" << false << "";
}

void TestDeviceTools::installPackageWithoutReadyDevice()
{
    QFETCH(QString, listing);
    QFETCH(bool, fileExists);
    QFETCH(QString, warning);
    fAdb->answer(QStringLiteral("devices"), listing);
    const QString file =
        fileExists ? apk(QStringLiteral("built.apk")) : fTemp.filePath(QStringLiteral("gone.apk"));
    // A missing file is reported with its path, whatever the device listing says.
    if (!fileExists)
        warning = ShownMessage(93, file);
    QString shown;
    RecordMessageBox(&shown);
    fWindow->deviceTools().InstallPackage(file);
    QTRY_COMPARE_WITH_TIMEOUT(shown, warning, 20000);
    // No install command may run when no device is ready or the file is gone.
    QVERIFY(fAdb->calls().filter(QStringLiteral("[install]")).isEmpty());
    // The tools must become free again after the refusal.
    QTRY_VERIFY(!fWindow->deviceTools().isBusy());
}

void TestDeviceTools::hangingInstallIsReported()
{
    fAdb->answer(QStringLiteral("devices"), QStringLiteral("devices-one.txt"));
    fAdb->answer(QStringLiteral("getprop-35071FDH2003GQ"), QStringLiteral("getprop-pixel6.txt"));
    fAdb->hang(QStringLiteral("install-35071FDH2003GQ"));
    const QString file = apk(QStringLiteral("magazine.apk"));
    QString warning;
    RecordMessageBox(&warning);
    fWindow->deviceTools().InstallPackage(file);
    // The expected report names the full install command line, and the panel must end with the
    // same text.
    const QString expected = ShownMessage(
        467, 1, CommandLineText(fAdb->program(), {"-s", "35071FDH2003GQ", "install", "-r", file}));
    QTRY_COMPARE_WITH_TIMEOUT(warning, expected, 20000);
    QVERIFY(fWindow->deviceTools().panel()->messages().endsWith(expected));
    QTRY_VERIFY(!fWindow->deviceTools().isBusy());
}

void TestDeviceTools::realAdbSaysThereIsNoDevice()
{
    // No SDK set: the program folder's Tools/adb, the system's adb, answers.
    fUser->set_androidSdk(QString());
    // Default timeouts give the real adb the time it needs to start its server.
    fWindow->deviceTools().setTimeouts(TAdbTimeouts{});
    // With the real adb and no device attached, the submenu shows the disabled no-device entry.
    QCOMPARE(ListedEntries(1), QStringList{Messages.at(135) + "|off"});
    // Closing the window ends the server this test's listing started.
    fWindow.reset();
    // kill-server is addressed through the ANDROID_ADB_SERVER_PORT set in initTestCase.
    RunAndCapture(FindAdbProgram(QString()), {QStringLiteral("kill-server")}, {});
}

// QTEST_MAIN runs the slots in order, calling init before and cleanup after each test function.
QTEST_MAIN(TestDeviceTools)
#include "tst_devicetools.moc"
