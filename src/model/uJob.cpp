/*
 * Runs one work function on a private one-thread pool and reports its outcome on the object's
 * thread. The context's report callback thins progress out before emitting it. Inside the pooled
 * task, exceptions thrown by the work become either fCancelled or fErrorText. The watcher's
 * finished signal then sets fFinished and emits finished.
 */
#include "model/uJob.h"

#include "model/uMessages.h"

#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Progress faster than this is not worth a repaint.
constexpr int reportIntervalMs = 40;

} // namespace

ECancelled::ECancelled() : EPagelarkError(Messages.at(256)) {}

void TJobContext::report(int value, int maximum, const QString &text) const
{
    if (fReport)
        fReport(value, maximum, text);
}

void TJobContext::checkCancelled() const
{
    if (isCancelled())
        throw ECancelled();
}

TJob::TJob(TWork work, QObject *parent)
    : QObject(parent), fWork(std::move(work)),
      fContext([this](int value, int maximum, const QString &text) {
          QMutexLocker locker(&fReportLock);
          // A report is dropped only when it comes within 40 ms of the last one emitted, carries
          // the same text and is not the last. For example, 5 of 10 arriving after 10 ms is
          // dropped, while 10 of 10 always passes.
          const bool last = maximum > 0 && value >= maximum;
          if (fSinceReport.isValid() && fSinceReport.elapsed() < reportIntervalMs && text == fLastText && !last)
              return;
          fSinceReport.start();
          fLastText = text;
          emit progress(value, maximum, text);
      })
{
    fThread.setMaxThreadCount(1);
    connect(&fWatcher, &QFutureWatcherBase::finished, this, &TJob::workFinished);
}

TJob::~TJob()
{
    // The task captures this, so it is cancelled and awaited before the members it uses are
    // destroyed.
    fContext.cancel();
    fWatcher.waitForFinished();
}

void TJob::start()
{
    fWatcher.setFuture(QtConcurrent::run(&fThread, [this] {
        try {
            fWork(fContext);
        } catch (const ECancelled &) {
            fCancelled = true;
        } catch (const EPagelarkError &error) {
            if (fContext.isCancelled())
                fCancelled = true; // a tool ended by the cancel fails as a side effect
            else
                fErrorText = error.message();
        } catch (const std::exception &error) {
            // Other std exceptions carry text in the local encoding; anything that is not derived
            // from std::exception is not caught here.
            fErrorText = QString::fromLocal8Bit(error.what());
        }
    }));
}

void TJob::cancel()
{
    fContext.cancel();
}

void TJob::workFinished()
{
    fFinished = true;
    emit finished();
}
