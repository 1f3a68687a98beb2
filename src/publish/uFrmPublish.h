// The build wizard: the magazine's icons, the keystore (an existing one, or a new one with its key),
// the key, the package's settings, and the result. Every field is checked as it is typed by the
// build request's own rules, so the wizard refuses exactly what pagelark-cli build refuses; the red
// information line names the first problem of the page. The key tool and the build run as jobs
// shown on the wizard's own progress bar: the window keeps painting and Cancel stops them.
#pragma once

#include "model/uMagazine.h"
#include "publish/uBuildRequest.h"
#include "publish/uKeyTool.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TJob;
class TJobContext;
class TUser;

class TfrmPublish : public QDialog
{
    Q_OBJECT
public:
    enum TPage { pgSetIcon, pgSelectKeystore, pgSelectKey, pgNewKey, pgCreateAndSign, pgSignResult };

    // magazine: what to build, as the open document holds it, the wizard works on a copy;
    // documentPath: its project document (empty when it has none), which the app must not replace.
    TfrmPublish(TUser &user, const TMagazine &magazine, const QString &documentPath, QWidget *parent = nullptr);
    ~TfrmPublish() override;

    // The magazine's settings with what the pages stored on the way (icons, keystore, package,
    // version): the document takes them when the wizard has closed.
    const TMagazineSettings &settings() const { return fSettings; }
    // The key the build used or would use; offered again when its keystore is listed next time.
    const QString &keyAlias() const { return fKeyName; }
    void setKeyAlias(const QString &alias) { fPreferredAlias = alias; }

    int currentPage() const;
    // While the key tool or the build runs, the pages wait.
    bool isBusy() const;

signals:
    // The result page's install link: install the package just built on a device. The link stays
    // off while nothing is connected here.
    void installRequested(const QString &apkPath);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the close box: a running job is cancelled first, the window closes once it ended.
    void reject() override;
    // The tip images show their tip while the mouse rests on them; the key list takes no typing.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The install link comes on as soon as somebody installs.
    void connectNotify(const QMetaMethod &signal) override;

private:
    // One icon of the first page: its edit, buttons, preview and the template's own picture.
    struct TIconRow {
        QLineEdit *edit;
        QPushButton *browse;
        QPushButton *reset;
        QLabel *preview;
        QSize previewSize;
        QString defaultPath;
        const QString &(TMagazineSettings::*get)() const;
        void (TMagazineSettings::*set)(const QString &);
    };
    enum TIcon { icApplication, icLoading, icThumbnail, icCount };

    // uFrmPublishPages.cpp: the window's parts.
    QWidget *CreateHeader();
    QWidget *CreateSetIconPage();
    QWidget *CreateSelectKeystorePage();
    QWidget *CreateSelectKeyPage();
    QWidget *CreateNewKeyPage();
    QWidget *CreateCreateAndSignPage();
    QWidget *CreateSignResultPage();
    QWidget *CreateProgress();
    QWidget *CreateButtons();
    void ConnectHandlers();
    // An image that shows lines in the tip panel while the mouse rests on it.
    QLabel *CreateTipImage(const char *name, const QStringList &lines);

    void FormShow();
    void ShowIcons();
    void btnNextClick();
    void btnBackClick();
    void btnCancelClick();
    void KeyTypeClick();
    void TextChanged();
    void edtMagazineNameChange();
    void IconChanged(TIcon icon);
    void BrowseIcon(TIcon icon);
    void btnSelLocationClick();
    void btnSelNewLocationClick();
    void btnBrowseClick();
    void chkShowPswdClick();
    void lblOpenFolderClick();
    void lblInstallClick();

    // uFrmPublishSteps.cpp: the steps of Next, one for each page that goes on, and the jobs.
    void OpenKeystore();
    void CheckSelectedKey();
    void CreateNewKeystore();
    void BuildPackage();
    // The keystore and key the build is to use; the way to the package page.
    void AcceptKey(const QString &store, const QString &storePassword, const QString &key, const QString &keyPassword);
    void KeepStorePassword(const QString &password);
    void ShowResult(const QString &apkPath);

    // The new keystore the wizard proposes on the way to its page.
    void ProposeNewKeystore();
    // A key tool failure; a Java runtime too old for the tool closes the wizard.
    void ShowKeyToolError(const QString &text);
    void GoToPage(TPage page);

    void UpdateButtons();
    void UpdateInformation(const std::optional<TBuildProblem> &problem);
    // The first problem of the current page, by the rules the build itself checks.
    std::optional<TBuildProblem> PageProblem();
    // The icons of the first page and the values of the package page as their fields show them.
    void ReadIconFields(TMagazineSettings &settings) const;
    void ReadPackageFields(TMagazineSettings &settings) const;
    TBuildRequest RequestOfFields() const;
    QWidget *FieldWidget(TBuildField field) const;

    // Runs work as the wizard's job; done runs on the window's thread once it ended, however it
    // ended (JobSucceeded tells and shows a failure).
    void RunJob(std::function<void(TJobContext &)> work, std::function<void(const TJob &)> done);
    void JobFinished();
    void CancelJob();
    void ShowProgress(int value, int maximum, const QString &text);
    // True when the job did its work; a failure is shown, a cancel needs no word.
    bool JobSucceeded(const TJob &job);

    TUser &fUser;
    TMagazine fMagazine;
    const QString fDocumentPath;
    TMagazineSettings fSettings;
    TKeyTool fKeytool;
    QString fStoreName, fStorePass, fKeyName, fKeyPass;
    QString fPreferredAlias;
    QString fBuiltPackage;
    std::array<TIconRow, icCount> fIcons;
    std::unique_ptr<TJob> fJob;
    std::function<void(const TJob &)> fJobDone;
    bool fCancelling = false;
    bool fShowing = false; // FormShow fills the fields: their checks wait for the last one
    bool fCloseWhenDone = false;
    bool fShown = false;
    QWidget *fProblemWidget = nullptr;

public:
    // Components, named as the language file and the tests know them.
    QFrame *pnlHeader;
    QLabel *lblTitle;
    QLabel *imgError;
    QLabel *lblInformation;
    QPushButton *lblHowToBuild;
    QStackedWidget *nbPublish;
    // page 0
    QLabel *lblSetIconHint;
    QButtonGroup *fThumbnailModes;
    QRadioButton *rbCreateThumb;
    QRadioButton *rbDoNotCreateThumb;
    QRadioButton *rbDoNotShowThumb;
    // page 1
    QRadioButton *rbUseExistsStore;
    QLabel *lblLocation;
    QLineEdit *edtLocation;
    QPushButton *btnSelLocation;
    QLabel *lblPassword;
    QLineEdit *edtPassword;
    QCheckBox *chkSavePassword;
    QRadioButton *rbCreateNewStore;
    // page 2
    QComboBox *cbbSelectKey;
    QLineEdit *edtKeyPassword;
    // page 3
    QLineEdit *edtNewLocation;
    QPushButton *btnSelNewLocation;
    QLineEdit *edtNewPassword;
    QLineEdit *edtNewConfirm;
    QCheckBox *chkShowPswd;
    QLineEdit *edtVaidity;
    QLineEdit *edtCN;
    QLineEdit *edtOU;
    QLineEdit *edtO;
    QLineEdit *edtL;
    QLineEdit *edtST;
    QLineEdit *edtC;
    // page 4
    QLineEdit *edtDestPath;
    QPushButton *btnBrowse;
    QLineEdit *edtMagazineName;
    QLineEdit *edtPackagePrefix;
    QLineEdit *edtPackageName;
    QSpinBox *udVersionCode;
    QLineEdit *edtVersionCode;
    QLineEdit *edtVersionName;
    QCheckBox *chkEmbedAd;
    QGroupBox *grpAdCompany;
    QRadioButton *rbAdmob;
    QLabel *lblAdmobPublish;
    QLineEdit *edtAdmobPublish;
    QLabel *lblAdsPosition;
    QComboBox *cbbAdsPosition;
    QLabel *imgNameTips;
    QLabel *imgPackageTips;
    QLabel *imgPackageNameTips;
    QFrame *pnlTips;
    QLabel *mmoTips;
    // page 5
    QLabel *lblSuccess;
    QLabel *lblApkPath;
    QPushButton *lblOpenFolder;
    QPushButton *lblInstall;
    QPushButton *lblOpenMarket;
    QPushButton *lblTestSuggest;
    // the job and the buttons
    QLabel *lblProgress;
    QProgressBar *pbPublish;
    QPushButton *btnBack;
    QPushButton *btnNext;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
