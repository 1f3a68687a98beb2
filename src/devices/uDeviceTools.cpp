/*
 * Connects the Tool menu to adb. While the menu is open, the monitor's listings fill the install
 * submenu. A device entry, or InstallPackage, leads to InstallOn, which runs adb's install behind
 * the progress window and writes the outcome to the install panel. fBusy is shared by both ways
 * in: from the start of an install, or of InstallPackage's device listing, until it ends, new
 * requests return at once, and entries refilled in that time are disabled. Each adb call gets a
 * TAdbTool built anew from the current SDK setting and fTimeouts.
 */
#include "devices/uDeviceTools.h"

#include "devices/uDeviceMonitor.h"
#include "devices/uInstallPanel.h"
#include "devices/uSdkToolActions.h"
#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uFrmProgress.h"
#include "ui/uMessenger.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>

namespace
{

const QString packageFilter = QStringLiteral("Android Application files(*.apk)");

// A device's name as a menu caption: an "&" in it is a letter, not a hot key.
QString menuText(QString caption)
{
    // Example: "A&B" becomes "A&&B", which the menu shows as A&B with no hot key.
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TDeviceTools::TDeviceTools(TUser &user, const TMagazineDocument &document, TActionManager &actions,
                           QMenu *miRun, QWidget *window)
    : QObject(window), fUser(user), fDocument(document), fWindow(window),
      miRunAppIn(miRun->findChild<QMenu *>(QStringLiteral("miRunAppIn"))),
      fSdkActions(new TSdkToolActions(user, actions, window)), fPanel(new TInstallPanel(window)),
      fMonitor(std::make_unique<TDeviceMonitor>([this] { return AdbTool(); }))
{
    // A submenu of that object name already in the Tool menu is reused; otherwise one is added.
    if (!miRunAppIn) {
        miRunAppIn = miRun->addMenu(QStringLiteral("Install application package file to"));
        miRunAppIn->setObjectName(QStringLiteral("miRunAppIn"));
    }
    miRunAppIn->setEnabled(true);
    connect(miRun, &QMenu::aboutToShow, this, [this] { ShowMenu(true); });
    connect(miRun, &QMenu::aboutToHide, this, [this] { ShowMenu(false); });
    connect(fMonitor.get(), &TDeviceMonitor::listingChanged, this, &TDeviceTools::listVirtualDevicesMenu);
    // Filled now, so before any listing the submenu shows the disabled not-yet-listed entry.
    listVirtualDevicesMenu();
}

TDeviceTools::~TDeviceTools()
{
    // A listing still asking adb ends first, then the server it may have started.
    fMonitor.reset();
    // Run after the monitor is gone, so no listing job is still asking adb when its server is
    // stopped.
    AdbTool().stopServerStartedHere();
}

TAdbTool TDeviceTools::AdbTool() const
{
    // The SDK path is read on each call, so a changed setting applies to the next listing or
    // install.
    return TAdbTool(FindAdbProgram(fUser.androidSdk()), fTimeouts);
}

void TDeviceTools::ShowMenu(bool open)
{
    if (open)
        fSdkActions->UpdateActions();
    // The devices are followed while somebody looks at them.
    fMonitor->setPolling(open);
}

void TDeviceTools::listVirtualDevicesMenu()
{
    // An entry may be the one whose click is being handled: it goes once that is over.
    for (QAction *entry : miRunAppIn->actions()) {
        // Taken out of the menu now, but deleted later, since a triggered entry may still be on
        // the call stack.
        miRunAppIn->removeAction(entry);
        entry->deleteLater();
    }
    auto addEntry = [this](const QString &caption, bool enabled) {
        QAction *entry = miRunAppIn->addAction(menuText(caption));
        entry->setEnabled(enabled);
        return entry;
    };
    switch (fMonitor->status()) {
    case TDeviceMonitor::TStatus::NotListed:
        addEntry(Messages.at(465), false);
        return;
    case TDeviceMonitor::TStatus::Failed:
        addEntry(fMonitor->errorText(), false);
        return;
    case TDeviceMonitor::TStatus::Listed:
        break;
    }
    const TDeviceList &devices = fMonitor->devices();
    if (devices.empty()) {
        addEntry(Messages.at(135), false);
        return;
    }
    const QStringList captions = DeviceCaptions(devices);
    for (size_t i = 0; i < devices.size(); ++i) {
        // Captions pair with devices by index. Devices that are not ready, and every device while
        // an install runs, are disabled.
        QAction *entry = addEntry(captions.at(int(i)), devices[i].isReady() && !fBusy);
        // The entry keeps a copy of the device as it was listed, so a later refill does not change
        // what a pending click installs to.
        connect(entry, &QAction::triggered, this, [this, device = devices[i]] { miRunAppInClick(device); });
    }
}

void TDeviceTools::miRunAppInClick(const TDeviceInfo &device)
{
    // An entry may have been enabled when the menu was built, before an install started.
    if (fBusy)
        return;
    // The last file the user installed comes first, then the document's package path. StartFolder
    // gets that path and the Applications folder under the working folder.
    const QString remembered =
        fUser.runAppPath().isEmpty() ? fDocument.settings().apkPath() : fUser.runAppPath();
    const QString folder = StartFolder(remembered, GetWorkingFolder() + QStringLiteral("Applications/"));
    QFileDialog dialog(fWindow, QString(), folder, packageFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Preselects the remembered file's name in the dialog.
    if (!remembered.isEmpty())
        dialog.selectFile(QFileInfo(remembered).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString apkPath = dialog.selectedFiles().first();
    // Remembered before the install, so it stays even if the install fails.
    fUser.set_runAppPath(apkPath);
    InstallOn(device, apkPath, fWindow);
}

void TDeviceTools::InstallPackage(const QString &apkPath)
{
    // An open modal window, such as the build wizard, gets the progress window and warnings over
    // itself instead of the main window.
    QWidget *over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : fWindow;
    if (fBusy)
        return;
    if (!QFileInfo(apkPath).isFile()) {
        ShowWarning(over, FormatMessage(93, apkPath));
        return;
    }
    // Set before the device listing, so a second call during it returns at once.
    fBusy = true;
    auto devices = std::make_shared<TDeviceList>();
    // The asking window may close while the job runs; then messages go to the main window.
    QPointer<QWidget> owner(over);
    TfrmProgress::Run(
        over, [tool = AdbTool(), devices](TJobContext &job) { *devices = tool.listVirtualDevices(&job); },
        [this, devices, apkPath, owner](const TJob &job) {
            fBusy = false;
            QWidget *parent = owner ? owner.data() : fWindow;
            // Any error text is shown first, then a failed listing stops here.
            if (!job.errorText().isEmpty())
                ShowWarning(parent, job.errorText());
            if (!job.succeeded())
                return;
            TDeviceInfo device;
            const TDeviceList ready = ReadyDevices(*devices);
            // Several ready devices: the user picks one. Otherwise ChooseInstallTarget decides
            // from the full list, and its EPagelarkError message is shown instead of installing.
            if (ready.size() > 1) {
                if (!AskDevice(ready, apkPath, parent, device))
                    return;
            } else {
                try {
                    device = ChooseInstallTarget(*devices, QString());
                } catch (const EPagelarkError &error) {
                    ShowWarning(parent, error.message());
                    return;
                }
            }
            InstallOn(device, apkPath, parent);
        });
}

bool TDeviceTools::AskDevice(const TDeviceList &ready, const QString &apkPath, QWidget *over,
                             TDeviceInfo &device)
{
    const QStringList captions = DeviceCaptions(ready);
    QInputDialog dialog(over);
    dialog.setObjectName(QStringLiteral("frmChooseDevice"));
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setLabelText(FormatMessage(480, QFileInfo(apkPath).fileName()));
    dialog.setComboBoxItems(captions);
    dialog.setComboBoxEditable(false);
    if (auto *choice = dialog.findChild<QComboBox *>())
        choice->setAccessibleName(dialog.labelText());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Captions are built from ready in the same order, so the chosen caption's index is the
    // device's index; a text not found counts as cancelled.
    const int index = int(captions.indexOf(dialog.textValue()));
    if (index < 0)
        return false;
    device = ready.at(size_t(index));
    return true;
}

void TDeviceTools::InstallOn(const TDeviceInfo &device, const QString &apkPath, QWidget *over)
{
    // Set before the refill, so every entry is disabled during the install.
    fBusy = true;
    listVirtualDevicesMenu();
    fPanel->AppendMessage(FormatMessage(137, apkPath, device.name));
    auto result = std::make_shared<TInstallResult>();
    QPointer<QWidget> owner(over);
    TfrmProgress::Run(
        over,
        [tool = AdbTool(), device, apkPath, result](TJobContext &job) {
            *result = tool.installToDevices(device, apkPath, &job);
        },
        [this, result, owner](const TJob &job) {
            fBusy = false;
            // The refill enables the ready devices again now that fBusy is off.
            listVirtualDevicesMenu();
            QWidget *parent = owner ? owner.data() : fWindow;
            // A cancel is only noted in the panel, with no warning box.
            if (job.wasCancelled()) {
                fPanel->AppendMessage(Messages.at(256));
                return;
            }
            if (!job.errorText().isEmpty()) {
                fPanel->AppendMessage(job.errorText());
                ShowWarning(parent, job.errorText());
                return;
            }
            // adb's own output goes in first, and is left out when it is only whitespace; the
            // result message always follows.
            if (!result->output.trimmed().isEmpty())
                fPanel->AppendMessage(result->output.trimmed());
            fPanel->AppendMessage(result->message);
            // A failure always warns over the asking window; a success gets a notice only when
            // that window is not the main one.
            if (!result->succeeded)
                ShowWarning(parent, result->message);
            else if (parent != fWindow)
                ShowNotice(parent, result->message); // asked from another window, which hides the panel
        });
}
