// The Android Debug Bridge: which devices and emulators are connected, by name, and installing an
// app on one of them. Every adb call has a time limit and honours a job's cancel, so an adb that
// hangs never holds up the window or the command line; the window runs these calls off its thread.
#pragma once

#include "model/uGlobal.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TJobContext;

struct TDeviceInfo {
    QString serial;
    // Brand, model and Android version as the device tells them, or what is known without asking it.
    QString name;
    // adb's word: "device" when it can take an app, else unauthorized, offline and the like.
    QString state;

    bool isReady() const { return state == QLatin1String("device"); }
    bool operator==(const TDeviceInfo &other) const
    {
        return serial == other.serial && name == other.name && state == other.state;
    }
};
using TDeviceList = std::vector<TDeviceInfo>;

// How long each kind of adb call may take before it is ended.
struct TAdbTimeouts {
    int listMs = 15000;       // "devices -l" (the first one starts adb's server)
    int propertiesMs = 10000; // "shell getprop" of one device
    int installMs = 600000;   // "install" (a large app over a slow cable; the user can cancel)
    int serverMs = 5000;      // "kill-server"
};

// The menu's caption of each device, in the list's order: a ready device by its name, with its serial
// number when another device has the same name; any other with what keeps it from taking an app.
QStringList DeviceCaptions(const TDeviceList &devices);

TDeviceList ReadyDevices(const TDeviceList &devices);

// The device to install on: the one with serial, or the only ready one when serial is empty.
// Throws EPagelarkError saying why there is none, or that several are ready.
TDeviceInfo ChooseInstallTarget(const TDeviceList &devices, const QString &serial);

// The adb to run: the Android SDK's platform-tools/adb when the user set an SDK that has one (adb's
// server and client must be of one version, so the SDK's own wins over another one), else the
// program folder's Tools/adb, else adb on PATH. Empty when there is none.
QString FindAdbProgram(const QString &androidSdk);

struct TInstallResult {
    bool succeeded = false;
    // Everything adb printed, for the install panel.
    QString output;
    // The result for the user: installed, or why not and what helps.
    QString message;
};

class TAdbTool
{
public:
    // adbProgram: a path from FindAdbProgram; empty makes every call fail with "adb not found".
    explicit TAdbTool(QString adbProgram, TAdbTimeouts timeouts = {});

    // The devices in adb's order, ready ones named from their properties. knownNames (serial to name)
    // spares asking a device again that was ready and named before. Throws EPagelarkError when adb
    // is missing, fails or hangs; a device that does not tell its properties is named all the same.
    TDeviceList listVirtualDevices(TJobContext *job = nullptr,
                                   const QHash<QString, QString> &knownNames = {}) const;

    // Installs apkFile on device, replacing an older install of the app. Throws EPagelarkError when
    // the file is missing or adb is missing or hangs; the device's refusal is a result, not a throw.
    TInstallResult installToDevices(const TDeviceInfo &device, const QString &apkFile,
                                    TJobContext *job) const;

    // Ends adb's server if one of this program's calls started it; a server others started stays.
    void stopServerStartedHere() const;

private:
    // Throws when adb is missing, cannot start or outlives timeoutMs.
    TCaptureResult run(const QStringList &arguments, int timeoutMs, TJobContext *job) const;
    QString deviceName(const QString &serial, const QString &listedModel, TJobContext *job) const;

    QString fProgram;
    TAdbTimeouts fTimeouts;
};
