// Keeps the list of connected devices up to date for the window: each listing runs as a job off the
// window's thread, one at a time, so the window never waits for adb; while polling is on, a new
// listing follows every interval. Names stay known for devices that stay ready, so a poll asks adb
// for the listing alone.
#pragma once

#include "devices/uADB.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TJob;

class TDeviceMonitor : public QObject
{
    Q_OBJECT
public:
    enum class TStatus { NotListed, Listed, Failed };

    // makeTool gives the adb to ask, made anew for each listing from the settings of that moment.
    explicit TDeviceMonitor(std::function<TAdbTool()> makeTool, QObject *parent = nullptr);
    // A listing still running is cancelled (its adb ended) and waited for.
    ~TDeviceMonitor() override;

    // Starts a listing unless one runs already.
    void refresh();
    // While on: a listing now and then every intervalMs.
    void setPolling(bool on);
    void setPollInterval(int intervalMs) { fTimer.setInterval(intervalMs); }
    bool isPolling() const { return fTimer.isActive(); }
    bool isListing() const { return bool(fListing); }

    TStatus status() const { return fStatus; }
    const TDeviceList &devices() const { return fDevices; }
    // Why the last listing failed (adb missing, failing or hanging).
    const QString &errorText() const { return fErrorText; }

signals:
    // The status, the devices or the failure differ from before.
    void listingChanged();

private:
    void listingFinished();

    std::function<TAdbTool()> fMakeTool;
    QTimer fTimer;
    std::unique_ptr<TJob> fListing;
    std::shared_ptr<TDeviceList> fResult;
    TStatus fStatus = TStatus::NotListed;
    TDeviceList fDevices;
    QString fErrorText;
};
