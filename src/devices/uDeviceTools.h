// The Tool menu's devices and the install: the submenu "Install application package file to" lists
// the connected devices while the menu is open (kept up to date off the window's thread), a device
// entry asks for the app file and installs it behind the progress window, and the install panel
// reports what happened. The build wizard installs through InstallPackage.
#pragma once

#include "devices/uADB.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QMenu;
class QWidget;
class TActionManager;
class TDeviceMonitor;
class TInstallPanel;
class TMagazineDocument;
class TSdkToolActions;
class TUser;

class TDeviceTools : public QObject
{
    Q_OBJECT
public:
    // miRun: the Tool menu, holding the SDK commands and the submenu miRunAppIn.
    TDeviceTools(TUser &user, const TMagazineDocument &document, TActionManager &actions, QMenu *miRun,
                 QWidget *window);
    // Ends adb's server when this program started it.
    ~TDeviceTools() override;

    TInstallPanel *panel() const { return fPanel; }
    TDeviceMonitor &monitor() const { return *fMonitor; }
    // Tests shorten adb's time limits.
    void setTimeouts(const TAdbTimeouts &timeouts) { fTimeouts = timeouts; }
    // An install is under way.
    bool isBusy() const { return fBusy; }

    // Installs apkPath on the only ready device, or on the one the user picks when several are ready
    // (the build wizard's "install" for the app just built). Progress and results show over the
    // window that is active.
    void InstallPackage(const QString &apkPath);

private:
    TAdbTool AdbTool() const;
    void ShowMenu(bool open);
    // Refills miRunAppIn from the monitor's listing.
    void listVirtualDevicesMenu();
    void miRunAppInClick(const TDeviceInfo &device);
    void InstallOn(const TDeviceInfo &device, const QString &apkPath, QWidget *over);
    // Which of several ready devices; false when the user cancelled.
    bool AskDevice(const TDeviceList &ready, const QString &apkPath, QWidget *over, TDeviceInfo &device);

    TUser &fUser;
    const TMagazineDocument &fDocument;
    QWidget *fWindow;
    QMenu *miRunAppIn;
    TSdkToolActions *fSdkActions;
    TInstallPanel *fPanel;
    std::unique_ptr<TDeviceMonitor> fMonitor;
    TAdbTimeouts fTimeouts;
    bool fBusy = false;
};
