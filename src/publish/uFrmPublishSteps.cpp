// The build wizard's way through its pages: Next and Back, the key tool and the build as jobs on the
// wizard's own progress bar, and what each step stores.
#include "publish/uFrmPublish.h"

#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "publish/uPublish.h"
#include "ui/uFrmProgress.h"
#include "ui/uMessenger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// ---------------------------------------------------------------- Next and Back

void TfrmPublish::btnNextClick()
{
    // A call that arrives while the button is disabled does nothing, so it cannot start a second
    // step.
    if (!btnNext->isEnabled())
        return;
    // Only the icon page moves on directly. The other pages start a job, and that job's done
    // callback picks the next page, so the page changes only after the job ends.
    switch (currentPage()) {
    case pgSetIcon:
        ReadIconFields(fSettings);
        GoToPage(pgSelectKeystore);
        break;
    case pgSelectKeystore:
        if (rbUseExistsStore->isChecked())
            OpenKeystore();
        else
            ProposeNewKeystore();
        break;
    case pgSelectKey:
        CheckSelectedKey();
        break;
    case pgNewKey:
        CreateNewKeystore();
        break;
    case pgCreateAndSign:
        BuildPackage();
        break;
    default:
        break;
    }
}

void TfrmPublish::btnBackClick()
{
    switch (currentPage()) {
    case pgSelectKeystore:
        GoToPage(pgSetIcon);
        break;
    case pgSelectKey:
    case pgNewKey:
        GoToPage(pgSelectKeystore);
        break;
    case pgCreateAndSign:
        // The keystore just created is the one to use from now on.
        if (rbCreateNewStore->isChecked()) {
            rbUseExistsStore->setChecked(true);
            edtLocation->setText(edtNewLocation->text());
            edtPassword->setText(edtNewPassword->text());
        }
        GoToPage(pgSelectKeystore);
        break;
    default: // the result page has no way back: its package is built
        break;
    }
}

void TfrmPublish::btnCancelClick()
{
    if (isBusy())
        CancelJob();
    else
        reject();
}

// Closing while a job runs only cancels it and marks the window to close. JobFinished then calls
// QDialog::reject itself, which skips this override.
void TfrmPublish::reject()
{
    if (isBusy()) {
        fCloseWhenDone = true;
        CancelJob();
        return;
    }
    QDialog::reject();
}

void TfrmPublish::OpenKeystore()
{
    const QString store = edtLocation->text();
    const QString password = edtPassword->text();
    // A keystore the program created holds one key named after its file, with the store's password.
    const QString ownKey = FileNameWithoutExt(store).toLower();
    struct TKeystoreCheck {
        bool passwordRight = false;
        bool ownKeyFound = false;
        QStringList aliases;
    };
    // Shared because the work and the done callback each hold a copy: what the work writes, done
    // reads once the job has finished.
    auto check = std::make_shared<TKeystoreCheck>();
    RunJob(
        [store, password, ownKey, check](TJobContext &job) {
            job.report(0, 0, FormatMessage(432, store));
            // One listing tells both whether the password opens the store and which keys it holds.
            const TKeyTool keyTool;
            // When the listing fails, passwordRight stays false and done shows message 62.
            if (!keyTool.GetKeyList(store, password, &check->aliases, &job))
                return;
            check->passwordRight = true;
            // The new password given equals the old one, so nothing changes. This succeeds only
            // when a key named ownKey exists and opens with the store's password.
            check->ownKeyFound = keyTool.ValidateKeyPassword(store, password, ownKey, password, &job);
        },
        [this, store, password, ownKey, check](const TJob &job) {
            if (!JobSucceeded(job))
                return;
            if (!check->passwordRight) {
                ShowError(this, Messages.at(62));
                return;
            }
            // The path and the password are stored only after the store has opened.
            fSettings.set_keyStorePath(store);
            KeepStorePassword(password);
            if (check->ownKeyFound) {
                AcceptKey(store, password, ownKey, password);
                return;
            }
            cbbSelectKey->clear();
            cbbSelectKey->addItems(check->aliases);
            // An alias missing from the list gives -1, and qMax turns that into the first entry.
            cbbSelectKey->setCurrentIndex(qMax(0, check->aliases.indexOf(fPreferredAlias)));
            GoToPage(pgSelectKey);
        });
}

void TfrmPublish::CheckSelectedKey()
{
    // Widget values are read before the job starts and captured by value, so the job never touches
    // a widget.
    const QString store = edtLocation->text();
    const QString password = edtPassword->text();
    const QString key = cbbSelectKey->currentText();
    const QString keyPassword = edtKeyPassword->text();
    auto right = std::make_shared<bool>(false);
    RunJob(
        [store, password, key, keyPassword, right](TJobContext &job) {
            job.report(0, 0, FormatMessage(433, key));
            *right = TKeyTool().ValidateKeyPassword(store, password, key, keyPassword, &job);
        },
        [this, store, password, key, keyPassword, right](const TJob &job) {
            if (!JobSucceeded(job))
                return;
            if (*right)
                AcceptKey(store, password, key, keyPassword);
            else
                ShowError(this, Messages.at(62));
        });
}

void TfrmPublish::CreateNewKeystore()
{
    // The job works on a copy of fKeytool. CreateKey sets KeyName on that copy, and done reads it
    // from there.
    auto keyTool = std::make_shared<TKeyTool>(fKeytool);
    RunJob(
        [keyTool](TJobContext &job) {
            job.report(0, 0, FormatMessage(341, keyTool->KeyPath));
            keyTool->CreateKey(&job);
        },
        [this, keyTool](const TJob &job) {
            // Key tool errors go through ShowKeyToolError instead of JobSucceeded, which is why
            // the success check is written out here.
            if (!job.errorText().isEmpty())
                ShowKeyToolError(job.errorText());
            if (!job.succeeded())
                return;
            fSettings.set_keyStorePath(keyTool->KeyPath);
            fSettings.set_newKeyStorePath(keyTool->KeyPath);
            KeepStorePassword(keyTool->KeyPassword);
            AcceptKey(keyTool->KeyPath, keyTool->KeyPassword, keyTool->KeyName, keyTool->KeyPassword);
        });
}

void TfrmPublish::BuildPackage()
{
    const QString destination = edtDestPath->text();
    // Declining to overwrite leaves the wizard on this page with nothing stored.
    if (QFileInfo::exists(destination) && !AskYesNo(this, FormatMessage(45, destination)))
        return;
    ReadPackageFields(fSettings);
    fUser.set_adPosition(cbbAdsPosition->currentIndex());
    // The request joins the page's fields with the store and key that AcceptKey kept.
    auto request = std::make_shared<TBuildRequest>(RequestOfFields());
    request->storeFile = fStoreName;
    request->storePassword = fStorePass;
    request->keyName = fKeyName;
    request->keyPassword = fKeyPass;
    // A copy carrying the current settings, so later changes to fMagazine or fSettings cannot
    // reach the running build.
    auto magazine = std::make_shared<TMagazine>(fMagazine);
    magazine->settings = fSettings;
    RunJob([magazine, request](TJobContext &job) { TPublish(*magazine, *request).PublishBook(&job); },
           [this, destination](const TJob &job) {
               if (JobSucceeded(job))
                   ShowResult(destination);
           });
}

// Every path to the build page passes through here, so BuildPackage always gets a store and key
// that were checked or just created.
void TfrmPublish::AcceptKey(const QString &store, const QString &storePassword, const QString &key,
                            const QString &keyPassword)
{
    fStoreName = store;
    fStorePass = storePassword;
    fKeyName = key;
    fKeyPass = keyPassword;
    GoToPage(pgCreateAndSign);
}

void TfrmPublish::KeepStorePassword(const QString &password)
{
    // An unchecked box saves an empty password, clearing any kept earlier.
    fUser.set_keyStorePassword(chkSavePassword->isChecked() ? password : QString());
}

void TfrmPublish::ShowResult(const QString &apkPath)
{
    fBuiltPackage = QFileInfo(apkPath).absoluteFilePath();
    lblSuccess->setText(FormatMessage(66, QFileInfo(apkPath).fileName()));
    lblApkPath->setText(QDir::toNativeSeparators(fBuiltPackage));
    lblOpenFolder->setText(FormatMessage(67, QDir::toNativeSeparators(QFileInfo(apkPath).absolutePath())));
    GoToPage(pgSignResult);
}

// ---------------------------------------------------------------- jobs

void TfrmPublish::RunJob(std::function<void(TJobContext &)> work, std::function<void(const TJob &)> done)
{
    // Both signals are connected before start, so no progress or finished signal is missed.
    fJob = std::make_unique<TJob>(std::move(work));
    fJobDone = std::move(done);
    fCancelling = false;
    connect(fJob.get(), &TJob::progress, this, &TfrmPublish::ShowProgress);
    connect(fJob.get(), &TJob::finished, this, &TfrmPublish::JobFinished);
    ShowProgress(0, 0, QString());
    lblProgress->show();
    pbPublish->show();
    setCursor(Qt::BusyCursor);
    fJob->start();
    // Called after start so the buttons reflect the running job.
    UpdateButtons();
}

void TfrmPublish::CancelJob()
{
    fCancelling = true;
    // The job still ends through its finished signal, so JobFinished cleans up a cancelled job
    // too.
    fJob->cancel();
    UpdateButtons();
}

void TfrmPublish::ShowProgress(int value, int maximum, const QString &text)
{
    ShowJobProgress(lblProgress, pbPublish, value, maximum, text);
}

void TfrmPublish::JobFinished()
{
    // The job is told from its own signal: it goes once the window is back in its event loop.
    TJob *job = fJob.release();
    job->deleteLater();
    fCancelling = false;
    // done is moved out first, so a done that calls RunJob can store a new callback without
    // destroying the one still running.
    const auto done = std::move(fJobDone);
    unsetCursor();
    pbPublish->hide();
    // A cancelled job says so until the next step; nothing of it was kept.
    lblProgress->setText(job->wasCancelled() ? Messages.at(256) : QString());
    lblProgress->setVisible(job->wasCancelled());
    // A close requested during the job skips done, so no page change or message follows.
    if (fCloseWhenDone) {
        QDialog::reject();
        return;
    }
    UpdateButtons();
    // Runs last, after the buttons are updated, so done may change the page or start the next job.
    done(*job);
}

bool TfrmPublish::JobSucceeded(const TJob &job)
{
    // Any error text is shown even when the job reports success; the return value depends only on
    // succeeded().
    if (!job.errorText().isEmpty())
        ShowError(this, job.errorText());
    return job.succeeded();
}
