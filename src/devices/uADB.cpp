/*
 * Runs the adb program to list connected devices, name them and install an app. Every adb call
 * goes through TAdbTool::run, which adds the time limit and the job, throws on a timeout, and sets
 * a file-wide flag when that call started adb's server; stopServerStartedHere reads and clears
 * that flag. Listing parses adb's output, then asks each ready device that has no known name for
 * its properties, one more adb call per device. The free functions turn a listing into captions,
 * the ready devices and a single install target.
 */
#include "devices/uADB.h"

#include "devices/uAdbOutput.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "publish/uFindJre.h"

#include <QFileInfo>

#include <atomic>

namespace
{

// Set once any adb call of this program reported that it started the server: only such a server is
// ended when the program ends.
std::atomic<bool> serverStartedHere{false};

// What helps with the device's refusals a publisher meets most.
int installHint(const QString &failureCode)
{
    // Several failure codes share one message; a code not in the table gives -1, and
    // installToDevices then adds no hint.
    static const struct {
        const char *code;
        int message;
    } hints[] = {
        {"INSTALL_FAILED_UPDATE_INCOMPATIBLE", 471},
        {"INSTALL_FAILED_SHARED_USER_INCOMPATIBLE", 471},
        {"INSTALL_PARSE_FAILED_INCONSISTENT_CERTIFICATES", 471},
        {"INSTALL_FAILED_VERSION_DOWNGRADE", 472},
        {"INSTALL_FAILED_INSUFFICIENT_STORAGE", 473},
        {"INSTALL_FAILED_OLDER_SDK", 474},
        {"INSTALL_FAILED_USER_RESTRICTED", 475},
        {"INSTALL_FAILED_ABORTED", 475},
        {"INSTALL_FAILED_INVALID_APK", 476},
        {"INSTALL_PARSE_FAILED_NOT_APK", 476},
        {"INSTALL_PARSE_FAILED_NO_CERTIFICATES", 476},
        {"INSTALL_PARSE_FAILED_UNEXPECTED_EXCEPTION", 476},
    };
    for (const auto &hint : hints)
        if (failureCode == QLatin1String(hint.code))
            return hint.message;
    return -1;
}

QString deviceCaption(const TDeviceInfo &device, const QString &name)
{
    // A ready device keeps its plain name; unauthorized and offline get fixed captions, and any
    // other state is put into the caption as adb wrote it.
    if (device.isReady())
        return name;
    if (device.state == QLatin1String("unauthorized"))
        return FormatMessage(462, name);
    if (device.state == QLatin1String("offline"))
        return FormatMessage(463, name);
    return FormatMessage(464, name, device.state);
}

} // namespace

QStringList DeviceCaptions(const TDeviceList &devices)
{
    // Names are counted first, so when two devices are both named X, both captions carry their
    // serials, while a name used once stands alone.
    QHash<QString, int> uses;
    for (const TDeviceInfo &device : devices)
        ++uses[device.name];
    QStringList captions;
    for (const TDeviceInfo &device : devices) {
        const QString name =
            uses.value(device.name) > 1 ? FormatMessage(461, device.name, device.serial) : device.name;
        captions << deviceCaption(device, name);
    }
    return captions;
}

TDeviceList ReadyDevices(const TDeviceList &devices)
{
    TDeviceList ready;
    for (const TDeviceInfo &device : devices)
        if (device.isReady())
            ready.push_back(device);
    return ready;
}

TDeviceInfo ChooseInstallTarget(const TDeviceList &devices, const QString &serial)
{
    // Captions are built over all devices, so the errors below can say why a device cannot take an
    // app.
    const QStringList captions = DeviceCaptions(devices);
    // A given serial must match exactly and be ready; a match that is not ready throws at once and
    // never falls back to another device.
    if (!serial.isEmpty()) {
        for (size_t i = 0; i < devices.size(); ++i) {
            if (devices[i].serial != serial)
                continue;
            if (!devices[i].isReady())
                throw EPagelarkError(FormatMessage(478, captions.at(int(i))));
            return devices[i];
        }
        throw EPagelarkError(FormatMessage(477, serial));
    }
    // Without a serial, one ready device is taken; none throws the heading with every device's
    // caption; two or more throws their serials, such as "a, b", so the user can pass one.
    const TDeviceList ready = ReadyDevices(devices);
    if (ready.size() == 1)
        return ready.front();
    if (ready.empty())
        // The devices that are there but cannot take an app say why.
        throw EPagelarkError((QStringList{Messages.at(486)} + captions).join(QLatin1Char('\n')));
    QStringList serials;
    for (const TDeviceInfo &device : ready)
        serials << device.serial;
    throw EPagelarkError(FormatMessage(479, serials.join(QStringLiteral(", "))));
}

QString FindAdbProgram(const QString &androidSdk)
{
    if (!androidSdk.isEmpty()) {
        // The SDK's adb is used only when it is an executable file; otherwise the search falls to
        // FindToolProgram.
        const QFileInfo sdkAdb(IncludeBackslash(androidSdk) + QStringLiteral("platform-tools/adb"));
        if (sdkAdb.isFile() && sdkAdb.isExecutable())
            return sdkAdb.absoluteFilePath();
    }
    return FindToolProgram(QStringLiteral("adb"));
}

TAdbTool::TAdbTool(QString adbProgram, TAdbTimeouts timeouts)
    : fProgram(std::move(adbProgram)), fTimeouts(timeouts)
{
}

TCaptureResult TAdbTool::run(const QStringList &arguments, int timeoutMs, TJobContext *job) const
{
    if (fProgram.isEmpty())
        throw EPagelarkError(Messages.at(466));
    TRunOptions options;
    options.workingFolder = QFileInfo(fProgram).absolutePath();
    options.job = job;
    options.timeoutMs = timeoutMs;
    const TCaptureResult result = RunAndCapture(fProgram, arguments, options);
    // The message rounds the limit up to whole seconds, at least 1: 15000 ms gives 15, 1500 gives
    // 2, 200 gives 1.
    if (result.timedOut)
        throw EPagelarkError(
            FormatMessage(467, qMax(1, (timeoutMs + 999) / 1000), CommandLineText(fProgram, arguments)));
    // In the shown code the flag is set only here, so it records a started server whichever
    // TAdbTool made the call.
    if (AdbStartedServer(result.output))
        serverStartedHere = true;
    return result;
}

QString TAdbTool::deviceName(const QString &serial, const QString &listedModel, TJobContext *job) const
{
    // ECancelled is caught first and rethrown, so a cancel is never swallowed by the
    // EPagelarkError handler; any other failure of getprop, a timeout included, falls through to
    // the listing's name.
    try {
        const TCaptureResult answer =
            run({QStringLiteral("-s"), serial, QStringLiteral("shell"), QStringLiteral("getprop")},
                fTimeouts.propertiesMs, job);
        const TDeviceProperties properties = ParseDeviceProperties(answer.output);
        const QString brand = properties.value(QStringLiteral("ro.product.brand"));
        const QString model = properties.value(QStringLiteral("ro.product.model"));
        // The asked name is used only when getprop exited 0 and gave a brand or a model;
        // simplified() collapses the blanks left when a part is empty.
        if (answer.exitCode == 0 && !(brand.isEmpty() && model.isEmpty()))
            return FormatMessage(460, brand, model,
                                 properties.value(QStringLiteral("ro.build.version.release")))
                .simplified();
    } catch (const ECancelled &) {
        throw;
    } catch (const EPagelarkError &) {
        // A device that does not answer is still listed, under what the listing knows of it.
    }
    // Fallback order: the listing's model, else the serial.
    return listedModel.isEmpty() ? serial : listedModel;
}

TDeviceList TAdbTool::listVirtualDevices(TJobContext *job, const QHash<QString, QString> &knownNames) const
{
    ReportProgress(job, 0, 0, Messages.at(465));
    const TCaptureResult listing =
        run({QStringLiteral("devices"), QStringLiteral("-l")}, fTimeouts.listMs, job);
    // A non-zero exit throws with adb's trimmed output as the reason.
    if (listing.exitCode != 0)
        throw EPagelarkError(FormatMessage(468, listing.output.trimmed()));
    TDeviceList devices;
    for (const TListedDevice &listed : ParseDeviceListing(listing.output)) {
        TDeviceInfo device{listed.serial, QString(), listed.state};
        // knownNames is consulted only for ready devices, so a device that is now unauthorized or
        // offline is named from the listing, not under an earlier name.
        if (device.isReady())
            device.name = knownNames.value(listed.serial);
        if (device.name.isEmpty())
            // Only a ready device answers; the others are known by the listing alone.
            device.name = device.isReady() ? deviceName(listed.serial, listed.model, job)
                                           : (listed.model.isEmpty() ? listed.serial : listed.model);
        devices.push_back(device);
    }
    return devices;
}

TInstallResult TAdbTool::installToDevices(const TDeviceInfo &device, const QString &apkFile,
                                          TJobContext *job) const
{
    const QFileInfo apk(apkFile);
    if (!apk.isFile())
        throw EPagelarkError(FormatMessage(93, apkFile));
    ReportProgress(job, 0, 0, FormatMessage(137, apk.absoluteFilePath(), device.name));
    // An absolute path, so no file name can pass for one of adb's options.
    const TCaptureResult answer = run({QStringLiteral("-s"), device.serial, QStringLiteral("install"),
                                       QStringLiteral("-r"), apk.absoluteFilePath()},
                                      fTimeouts.installMs, job);
    const TInstallOutcome outcome = ReadInstallOutput(answer.exitCode, answer.output);
    TInstallResult result;
    result.succeeded = outcome.succeeded;
    // adb's full text is kept whether the install succeeded or not.
    result.output = answer.output;
    if (outcome.succeeded) {
        result.message = FormatMessage(469, apk.fileName(), device.name);
    } else {
        result.message = FormatMessage(470, apk.fileName(), device.name, outcome.reason);
        // The hint follows the failure message on its own line.
        const int hint = installHint(outcome.failureCode);
        if (hint >= 0)
            result.message += QLatin1Char('\n') + Messages.at(size_t(hint));
    }
    return result;
}

void TAdbTool::stopServerStartedHere() const
{
    // exchange(false) reads and clears the flag in one step, so of several calls, even from
    // different threads, only the first one runs kill-server.
    if (!serverStartedHere.exchange(false))
        return;
    try {
        // It runs without a job, bounded by serverMs.
        run({QStringLiteral("kill-server")}, fTimeouts.serverMs, nullptr);
    } catch (const EPagelarkError &) {
        // The program is ending; a server that will not stop is left to itself.
    }
}
