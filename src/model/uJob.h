// Long work: one progress interface and one cancel interface for every operation that can take a
// while (loading, importing, exporting, adding pages, PDF conversion, the build, installing). The
// work itself runs on any thread and is handed a TJobContext; windows run it off their thread with
// TJob, the command line on its own thread.
#pragma once

#include "model/uGlobal.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>

// Thrown by work that stopped because it was cancelled; nothing is reported to the user for it.
class ECancelled : public EPagelarkError
{
public:
    ECancelled();
};

class TJobContext
{
public:
    // Called on the working thread.
    using TReport = std::function<void(int value, int maximum, const QString &text)>;

    TJobContext() = default;
    explicit TJobContext(TReport report) : fReport(std::move(report)) {}
    TJobContext(const TJobContext &) = delete;
    TJobContext &operator=(const TJobContext &) = delete;

    // The work has reached value of maximum (0 of 0 when it cannot tell) and is doing text.
    void report(int value, int maximum, const QString &text) const;
    // From any thread, also from a signal handler through the flag.
    void cancel() { fCancelled = true; }
    bool isCancelled() const { return fCancelled || (fExternal && *fExternal); }
    // Throws ECancelled when the work was cancelled: called between steps that may be abandoned.
    void checkCancelled() const;
    // The work also counts as cancelled while flag is set.
    void setCancelFlag(const std::atomic<bool> *flag) { fExternal = flag; }

private:
    TReport fReport;
    std::atomic<bool> fCancelled{false};
    const std::atomic<bool> *fExternal = nullptr;
};

// For work that may run without anybody watching: these do nothing without a context.
inline void ReportProgress(TJobContext *job, int value, int maximum, const QString &text)
{
    if (job)
        job->report(value, maximum, text);
}
inline void CheckCancelled(const TJobContext *job)
{
    if (job)
        job->checkCancelled();
}
inline bool IsCancelled(const TJobContext *job)
{
    return job && job->isCancelled();
}

// Runs work on a thread of its own and tells the object's thread how it goes and how it ended.
class TJob : public QObject
{
    Q_OBJECT
public:
    using TWork = std::function<void(TJobContext &)>;

    explicit TJob(TWork work, QObject *parent = nullptr);
    // Cancels the work and waits for it.
    ~TJob() override;

    void start();
    void cancel();
    bool isRunning() const { return fWatcher.isRunning(); }

    // Once finished: how the work ended. A failure's text is the one to show.
    bool succeeded() const { return fFinished && !fCancelled && fErrorText.isEmpty(); }
    bool wasCancelled() const { return fCancelled; }
    const QString &errorText() const { return fErrorText; }

signals:
    // Queued to the object's thread; a burst is thinned out so the window keeps up.
    void progress(int value, int maximum, const QString &text);
    void finished();

private:
    void workFinished();

    TWork fWork;
    TJobContext fContext;
    QThreadPool fThread;
    QFutureWatcher<void> fWatcher;
    QString fErrorText;
    bool fCancelled = false;
    bool fFinished = false;
    QMutex fReportLock;
    QElapsedTimer fSinceReport;
    QString fLastText;
};
