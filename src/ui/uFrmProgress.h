// The one progress window of the program: long work runs as a job off the window's thread while
// this window shows what it does and how far it is, and offers Cancel. The window that opened it
// keeps painting; its input waits until the work is done.
#pragma once

#include "model/uJob.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// A job's progress on a label and a bar, as the progress window and windows with a bar of their own show it.
void ShowJobProgress(QLabel *label, QProgressBar *bar, int value, int maximum, const QString &text);

class TfrmProgress : public QDialog
{
    Q_OBJECT
public:
    using TDone = std::function<void(const TJob &job)>;

    // Starts work and shows the window over parent; done runs on the window's thread once the work
    // ended, after the window closed. The window deletes itself.
    static TfrmProgress *Run(QWidget *parent, TJob::TWork work, TDone done);

protected:
    // Escape and closing the window cancel; the window closes once the work has ended.
    void reject() override;

private:
    TfrmProgress(QWidget *parent, TJob::TWork work, TDone done);
    void showProgress(int value, int maximum, const QString &text);
    void workFinished();

    std::unique_ptr<TJob> fJob;
    TDone fDone;
    QLabel *lblProgress;
    QProgressBar *pbProgress;
    QPushButton *btnCancel;
};
