/*
 * Runs device listings one at a time as jobs, and tells the window only when the outcome changed.
 * refresh builds each job around a fresh adb tool from fMakeTool and a shared result slot.
 * listingFinished takes the job back, reads that slot, and compares status, devices and error text
 * with the last ones before it emits listingChanged. The timer calls refresh on each tick, and
 * setPolling starts the timer together with an immediate listing.
 */
#include "devices/uDeviceMonitor.h"

#include "model/uJob.h"

namespace
{

// The interval at which the device list follows devices coming and going.
constexpr int defaultPollMs = 1000;

} // namespace

TDeviceMonitor::TDeviceMonitor(std::function<TAdbTool()> makeTool, QObject *parent)
    : QObject(parent), fMakeTool(std::move(makeTool))
{
    fTimer.setInterval(defaultPollMs);
    connect(&fTimer, &QTimer::timeout, this, &TDeviceMonitor::refresh);
}

TDeviceMonitor::~TDeviceMonitor() = default;

void TDeviceMonitor::setPolling(bool on)
{
    // Asking for the state already in force does nothing, so a repeated "on" causes no extra
    // listing.
    if (on == fTimer.isActive())
        return;
    if (on) {
        fTimer.start();
        // The timer's first tick comes only after a full interval, so a listing starts now as
        // well.
        refresh();
    } else {
        fTimer.stop();
    }
}

void TDeviceMonitor::refresh()
{
    // While a listing runs, further calls do nothing; the next tick tries again.
    if (fListing)
        return;
    // Only ready devices pass their names on, so a device that was not ready gets its name asked
    // again.
    QHash<QString, QString> knownNames;
    for (const TDeviceInfo &device : fDevices)
        if (device.isReady())
            knownNames.insert(device.serial, device.name);
    // The job writes into this shared slot, and listingFinished reads it through fResult.
    auto result = std::make_shared<TDeviceList>();
    fResult = result;
    fListing = std::make_unique<TJob>([tool = fMakeTool(), knownNames, result](TJobContext &job) {
        *result = tool.listVirtualDevices(&job, knownNames);
    });
    connect(fListing.get(), &TJob::finished, this, &TDeviceMonitor::listingFinished);
    fListing->start();
}

void TDeviceMonitor::listingFinished()
{
    // The job is done with; it goes once its signal has returned.
    TJob *job = fListing.release();
    job->deleteLater();
    // A cancelled listing keeps the old state and emits nothing.
    if (job->wasCancelled())
        return;
    const TStatus status = job->succeeded() ? TStatus::Listed : TStatus::Failed;
    const TDeviceList devices = job->succeeded() ? *fResult : TDeviceList();
    const QString errorText = job->errorText();
    // An identical outcome emits nothing, so a poll every interval does not rebuild the menu each
    // time.
    if (status == fStatus && devices == fDevices && errorText == fErrorText)
        return;
    fStatus = status;
    fDevices = devices;
    fErrorText = errorText;
    emit listingChanged();
}
