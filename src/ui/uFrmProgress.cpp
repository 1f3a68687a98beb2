/*
 * Implements the progress window. Run creates it, opens it window-modal and starts the job. The
 * job's progress signal feeds the label and bar. Its finished signal hides the window, gives input
 * back to the parent, runs the done callback and closes the window, which then deletes itself.
 * Cancel only asks a running job to stop; the window stays until the job has finished.
 */
#include "ui/uFrmProgress.h"

#include "ui/uExtendDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProgress *TfrmProgress::Run(QWidget *parent, TJob::TWork work, TDone done)
{
    auto *window = new TfrmProgress(parent, std::move(work), std::move(done));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // open shows the window without a nested event loop, so Run returns at once. The returned
    // pointer is valid only until the window closes and deletes itself.
    window->open();
    window->fJob->start();
    return window;
}

TfrmProgress::TfrmProgress(QWidget *parent, TJob::TWork work, TDone done)
    : QDialog(parent), fJob(std::make_unique<TJob>(std::move(work))), fDone(std::move(done))
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(ApplicationTitle());
    setWindowModality(Qt::WindowModal);
    lblProgress = Named(new QLabel, "lblProgress");
    lblProgress->setMinimumWidth(380);
    lblProgress->setWordWrap(true);
    pbProgress = Named(new QProgressBar, "pbProgress");
    // A 0 to 0 range shows a busy bar until progress arrives with a maximum.
    pbProgress->setRange(0, 0);
    pbProgress->setAccessibleName(QStringLiteral("Progress"));
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    btnCancel->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(pbProgress);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::reject);
    connect(fJob.get(), &TJob::progress, this, &TfrmProgress::showProgress);
    connect(fJob.get(), &TJob::finished, this, &TfrmProgress::workFinished);
}

void ShowJobProgress(QLabel *label, QProgressBar *bar, int value, int maximum, const QString &text)
{
    label->setText(text);
    // Without a maximum the bar only says that work goes on.
    bar->setRange(0, qMax(maximum, 0));
    if (maximum > 0)
        bar->setValue(qBound(0, value, maximum));
}

void TfrmProgress::showProgress(int value, int maximum, const QString &text)
{
    ShowJobProgress(lblProgress, pbProgress, value, maximum, text);
}

void TfrmProgress::reject()
{
    // While no job runs, Cancel and Escape do nothing, so rejecting never closes the window; only
    // workFinished does.
    if (!fJob->isRunning())
        return;
    // Disabled so the job is asked to cancel only once.
    btnCancel->setEnabled(false);
    fJob->cancel();
}

void TfrmProgress::workFinished()
{
    // Hiding first is what lets close succeed. Closing a visible dialog goes through reject, which
    // here does not hide the window, so the close would be ignored.
    hide();
    // The window the work was done for takes the keys again, its shortcuts included.
    if (QWidget *owner = parentWidget())
        owner->activateWindow();
    if (fDone)
        fDone(*fJob);
    close();
}
