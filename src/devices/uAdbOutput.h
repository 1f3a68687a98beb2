// What Pagelark reads from adb's answers: the device listing of "adb devices -l", the properties of
// "adb shell getprop" and the result of "adb install". Pure text work, so it is tested on recorded
// answers of real devices.
#pragma once

#include <QMap>
#include <QString>

#include <vector>

// One device line of "adb devices -l": "SERIAL  STATE [usb:1-1] [product:x model:y device:z] transport_id:n".
struct TListedDevice {
    QString serial;
    // adb's word for it: device (ready), unauthorized, offline, or a longer text such as
    // "no permissions (...)".
    QString state;
    // The listing's model:, with its underscores as blanks; empty when adb did not name it.
    QString model;
};

// The device lines in adb's order. Headings, the server's notes ("* daemon started successfully")
// and empty lines are skipped.
std::vector<TListedDevice> ParseDeviceListing(const QString &output);

// "[key]: [value]" lines; carriage returns (older adb's line ends) are ignored, lines of another
// shape and empty values are left out.
using TDeviceProperties = QMap<QString, QString>;
TDeviceProperties ParseDeviceProperties(const QString &output);

// What "adb install" said about the install.
struct TInstallOutcome {
    bool succeeded = false;
    // On failure: the device's words ("INSTALL_FAILED_...: ...") or adb's last line.
    QString reason;
    // The INSTALL_... code in the reason; empty when there is none.
    QString failureCode;
};

// Success needs exit code 0 and adb's "Success" line: old adb versions end with 0 after a failure.
TInstallOutcome ReadInstallOutput(int exitCode, const QString &output);

// Whether output says that this very call started adb's server.
bool AdbStartedServer(const QString &output);
