/*
 * A multi-page wizard dialog that collects the icons, keystore, key and package settings for a
 * build, and checks the current page as the user types. Nearly every edit leads to UpdateButtons,
 * which writes the fields into fMagazine's settings and validates them through ValidateNewKey or
 * ValidateBuildRequest. It then keeps only the problems whose fields belong to the current page
 * and shows the first one, framing its field in red. Button states follow the page index and
 * whether a job is running. FormShow fills the fields once on the first show, and fShowing holds
 * back checks until it finishes.
 */
#include "publish/uFrmPublish.h"

#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uLanguage.h"
#include "ui/uMessenger.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

const QString keystoreFilter = QStringLiteral("Key store files(*.key)");
const QString packageFilter = QStringLiteral("Android app file(*.apk)");
const QString proposedKeystore = QStringLiteral("default.key");
const QString proposedPassword = QStringLiteral("907718");
const QString proposedOwner = QStringLiteral("Vendrix");
// What the key tool prints when the Java runtime is too old for it.
const QString tooOldJava = QStringLiteral("UnsupportedClassVersionError");

// The fields of each page, in the order their problems are told.
const std::vector<TBuildField> &FieldsOfPage(int page)
{
    using F = TBuildField;
    // Indexed by page number, so the rows must follow the order pages are added: pgSetIcon through
    // pgSignResult. The result page has no fields. Keystore and StorePassword appear on two pages
    // and are reported on each.
    static const std::vector<TBuildField> fields[] = {
        {F::LoadingIcon, F::ApplicationIcon, F::ThumbnailIcon},
        {F::Keystore, F::StorePassword},
        {F::KeyPassword, F::KeyName},
        {F::Keystore, F::StorePassword, F::PasswordConfirmation, F::Validity, F::KeyOwner},
        {F::Destination, F::ApplicationName, F::PackagePrefix, F::PackageName, F::VersionCode, F::VersionName,
         F::BookType, F::PublishId},
        {},
    };
    return fields[page];
}

// The folder part of a path as typed, with its separator; empty when it names no folder.
QString FolderOfText(const QString &path)
{
    // "/a/b/x.apk" gives "/a/b/". "x.apk" has no slash: lastIndexOf returns -1 and left(0) gives
    // an empty string. Only forward slashes count.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

TfrmPublish::TfrmPublish(TUser &user, const TMagazine &magazine, const QString &documentPath, QWidget *parent)
    : QDialog(parent), fUser(user), fMagazine(magazine), fDocumentPath(documentPath), fSettings(magazine.settings)
{
    setObjectName(QStringLiteral("frmPublish"));
    setWindowTitle(QStringLiteral("Build book"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Each icon's default is the template's own drawable. It is used when the settings name no
    // icon, and by the row's reset button.
    const QString drawables = GetProgramFolder() + QStringLiteral("Resources/DadoDevezive/res/drawable/");
    // The null widget slots must be set by the time ConnectHandlers connects each row's edit,
    // browse and reset buttons.
    fIcons[icApplication] = {nullptr, nullptr, nullptr, nullptr, QSize(96, 96), drawables + QStringLiteral("icon.png"),
                             &TMagazineSettings::applicationIcon, &TMagazineSettings::set_applicationIcon};
    fIcons[icLoading] = {nullptr, nullptr, nullptr, nullptr, QSize(32, 32), drawables + QStringLiteral("load.png"),
                         &TMagazineSettings::loadingIcon, &TMagazineSettings::set_loadingIcon};
    fIcons[icThumbnail] = {nullptr, nullptr, nullptr, nullptr, QSize(40, 50),
                           drawables + QStringLiteral("thumbnail.png"), &TMagazineSettings::thumbnailIcon,
                           &TMagazineSettings::set_thumbnailIcon};

    nbPublish = Named(new QStackedWidget, "nbPublish");
    // Pages are added in TPage order. FieldsOfPage and GoToPage's first-field table index by the
    // same numbers.
    for (QWidget *page : {CreateSetIconPage(), CreateSelectKeystorePage(), CreateSelectKeyPage(), CreateNewKeyPage(),
                          CreateCreateAndSignPage(), CreateSignResultPage()})
        nbPublish->addWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateHeader());
    layout->addWidget(nbPublish);
    layout->addWidget(CreateProgress());
    layout->addWidget(CreateButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Handlers are connected only after every widget exists, because they reference the widget
    // pointers directly.
    ConnectHandlers();
    GoToPage(pgSetIcon);
}

TfrmPublish::~TfrmPublish() = default;

void TfrmPublish::ConnectHandlers()
{
    connect(btnNext, &QPushButton::clicked, this, &TfrmPublish::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmPublish::btnBackClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPublish::btnCancelClick);
    for (QRadioButton *keystoreKind : {rbUseExistsStore, rbCreateNewStore})
        connect(keystoreKind, &QRadioButton::clicked, this, &TfrmPublish::KeyTypeClick);
    for (QLineEdit *edit : {edtLocation, edtPassword, edtNewLocation, edtNewPassword, edtNewConfirm, edtVaidity, edtCN,
                            edtOU, edtO, edtL, edtST, edtC})
        connect(edit, &QLineEdit::textChanged, this, &TfrmPublish::TextChanged);
    for (QLineEdit *edit : {edtKeyPassword, edtDestPath, edtPackagePrefix, edtPackageName, edtVersionName, edtAdmobPublish})
        connect(edit, &QLineEdit::textChanged, this, &TfrmPublish::UpdateButtons);
    connect(cbbSelectKey, &QComboBox::currentIndexChanged, this, &TfrmPublish::UpdateButtons);
    // The edit's own signal: the up-down reports only numbers in its range, the check wants every text.
    connect(edtVersionCode, &QLineEdit::textChanged, this, &TfrmPublish::UpdateButtons);
    connect(chkEmbedAd, &QCheckBox::toggled, this, &TfrmPublish::UpdateButtons);
    connect(fThumbnailModes, &QButtonGroup::idClicked, this, &TfrmPublish::UpdateButtons);
    connect(edtMagazineName, &QLineEdit::textChanged, this, &TfrmPublish::edtMagazineNameChange);
    // Enter in these fields goes on as Next would.
    for (QLineEdit *edit : {edtPassword, edtKeyPassword, edtVaidity, edtCN, edtOU, edtO, edtL, edtST, edtC, edtDestPath})
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (btnNext->isEnabled())
                btnNext->click();
        });
    for (int icon = 0; icon < icCount; ++icon) {
        const TIconRow &row = fIcons[size_t(icon)];
        // icon is captured by value, so each lambda refers to its own row.
        connect(row.edit, &QLineEdit::textChanged, this, [this, icon] { IconChanged(TIcon(icon)); });
        connect(row.browse, &QPushButton::clicked, this, [this, icon] { BrowseIcon(TIcon(icon)); });
        // Reset goes through the edit's text, which fires textChanged, so IconChanged refreshes
        // the preview.
        connect(row.reset, &QPushButton::clicked, this,
                [this, icon] { fIcons[size_t(icon)].edit->setText(fIcons[size_t(icon)].defaultPath); });
    }
    connect(btnSelLocation, &QPushButton::clicked, this, &TfrmPublish::btnSelLocationClick);
    connect(btnSelNewLocation, &QPushButton::clicked, this, &TfrmPublish::btnSelNewLocationClick);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmPublish::btnBrowseClick);
    connect(chkShowPswd, &QCheckBox::toggled, this, &TfrmPublish::chkShowPswdClick);
    connect(lblHowToBuild, &QPushButton::clicked, this, [] { OpenHelp(76); });
    connect(lblOpenMarket, &QPushButton::clicked, this, [] { OpenHelp(68); });
    connect(lblTestSuggest, &QPushButton::clicked, this, [] { OpenHelp(69); });
    connect(lblOpenFolder, &QPushButton::clicked, this, &TfrmPublish::lblOpenFolderClick);
    connect(lblInstall, &QPushButton::clicked, this, &TfrmPublish::lblInstallClick);
}

int TfrmPublish::currentPage() const
{
    return nbPublish->currentIndex();
}

bool TfrmPublish::isBusy() const
{
    // A running job is the only busy state. UpdateButtons disables the pages and most buttons
    // while fJob is set.
    return fJob != nullptr;
}

// ---------------------------------------------------------------- opening

void TfrmPublish::showEvent(QShowEvent *event)
{
    // Shown again after a message box or file dialog: only the first show fills the fields.
    if (!fShown) {
        fShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmPublish::FormShow()
{
    try {
        // A language failure is shown as a warning but does not stop the fields from being filled.
        ApplyLanguage(this);
    } catch (const EPagelarkError &error) {
        ShowWarning(this, error.message());
    }
    setWindowTitle(FormatMessage(53, fSettings.ApplicationName()));
    // While fShowing is set, UpdateButtons returns at once as each field below fires its change
    // signal. The single call at the end checks the finished state.
    fShowing = true;
    ShowIcons();
    edtLocation->setText(fSettings.keyStorePath());
    edtPassword->setText(fUser.keyStorePassword());
    chkSavePassword->setChecked(!fUser.keyStorePassword().isEmpty());
    // The remembered apk folder is used; otherwise the Applications folder under the working
    // folder, created if missing.
    QString folder = FolderOfText(fSettings.apkPath());
    if (folder.isEmpty()) {
        folder = GetWorkingFolder() + QStringLiteral("Applications/");
        QDir().mkpath(folder);
    }
    edtPackagePrefix->setText(fSettings.PackagePrefix().isEmpty() ? DefaultPackagePrefix()
                                                                  : fSettings.PackagePrefix());
    // Only the folder is remembered: the file is named after the magazine.
    edtDestPath->setText(folder + CleanFileName(fSettings.ApplicationName().trimmed()) + QStringLiteral(".apk"));
    // This fires edtMagazineNameChange, which rebuilds the destination from its folder and this
    // name, matching the path set just above.
    edtMagazineName->setText(fSettings.ApplicationName());
    edtPackageName->setText(fSettings.packageName());
    udVersionCode->setValue(fSettings.VersionCode());
    edtVersionName->setText(fSettings.VersionName());
    chkEmbedAd->setChecked(fSettings.magazineType() == 1);
    rbAdmob->setChecked(true);
    edtAdmobPublish->setText(fSettings.admobPublishId());
    // Without a remembered keystore, the wizard starts with creating a new one selected.
    if (edtLocation->text().isEmpty())
        rbCreateNewStore->setChecked(true);
    // The stored position is clamped to the combo's two entries.
    cbbAdsPosition->setCurrentIndex(qBound(0, fUser.adPosition(), 1));
    fShowing = false;
    UpdateButtons();
}

void TfrmPublish::ShowIcons()
{
    for (TIconRow &row : fIcons) {
        const QString stored = (fSettings.*row.get)();
        // A blank stored icon shows the template default, so the edit is never left empty here.
        row.edit->setText(stored.isEmpty() ? row.defaultPath : stored);
    }
    // A createThumbnail value with no matching button leaves the group as it was.
    if (QAbstractButton *mode = fThumbnailModes->button(fSettings.createThumbnail()))
        mode->setChecked(true);
}

// ---------------------------------------------------------------- fields

void TfrmPublish::KeyTypeClick()
{
    UpdateButtons();
}

void TfrmPublish::TextChanged()
{
    // Copies the new-key page into fKeytool on every keystroke. Validity text that is not a whole
    // number is stored as 0.
    fKeytool.KeyPath = edtNewLocation->text();
    fKeytool.KeyPassword = edtNewPassword->text();
    bool isNumber = false;
    const int years = edtVaidity->text().toInt(&isNumber);
    fKeytool.Validity = isNumber ? years : 0;
    fKeytool.CreatorName = edtCN->text();
    fKeytool.OrganizationalUnit = edtOU->text();
    fKeytool.Organizational = edtO->text();
    fKeytool.CityOrLocality = edtL->text();
    fKeytool.StateOrProvince = edtST->text();
    fKeytool.CountryCode = edtC->text();
    UpdateButtons();
}

void TfrmPublish::edtMagazineNameChange()
{
    UpdateButtons();
    const QString name = edtMagazineName->text().trimmed();
    // The destination follows the name only when the trimmed name is non-empty and valid path
    // text; otherwise it keeps the last destination. For example, folder "/out/" and name "Mag"
    // give "/out/" + CleanFileName("Mag") + ".apk".
    if (!name.isEmpty() && IsValidPathText(name))
        edtDestPath->setText(FolderOfText(edtDestPath->text()) + CleanFileName(name) + QStringLiteral(".apk"));
}

void TfrmPublish::IconChanged(TIcon icon)
{
    TIconRow &row = fIcons[size_t(icon)];
    const QString path = row.edit->text();
    QImage picture;
    if (QFileInfo(path).isFile()) {
        // Read at the preview's size: a large picture costs no more than a small one.
        QImageReader reader(path);
        QSize size = reader.size();
        // For example, a 512×256 picture for a 96×96 preview is read at 96×48.
        size.scale(row.previewSize, Qt::KeepAspectRatio);
        reader.setScaledSize(size);
        picture = reader.read();
    }
    if (!picture.isNull()) {
        row.preview->setPixmap(QPixmap::fromImage(picture));
        // Reset is enabled only when the shown picture is not the default. When the path gives no
        // picture, it stays enabled so the default can be restored.
        row.reset->setEnabled(path != row.defaultPath);
    } else {
        row.preview->clear();
        row.reset->setEnabled(true);
    }
    UpdateButtons();
}

void TfrmPublish::BrowseIcon(TIcon icon)
{
    QLineEdit *edit = fIcons[size_t(icon)].edit;
    const QString file = QFileDialog::getOpenFileName(this, QString(), StartFolder(edit->text(), QString()), UnspacedPictureFilter());
    if (!file.isEmpty())
        edit->setText(file);
}

void TfrmPublish::btnSelLocationClick()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), StartFolder(edtLocation->text(), fKeytool.KeyRootPath()));
    if (!file.isEmpty())
        edtLocation->setText(file);
}

void TfrmPublish::btnSelNewLocationClick()
{
    const QString file = AskSaveFile(this, StartFolder(fSettings.newKeyStorePath(), fKeytool.KeyRootPath()),
                                     keystoreFilter, QStringLiteral("key"));
    if (!file.isEmpty())
        edtNewLocation->setText(file);
}

void TfrmPublish::btnBrowseClick()
{
    const QString file =
        AskSaveFile(this, StartFolder(fSettings.apkPath(), FolderOfText(edtDestPath->text())), packageFilter,
                    QStringLiteral("apk"));
    if (!file.isEmpty())
        edtDestPath->setText(file);
}

void TfrmPublish::chkShowPswdClick()
{
    // Both new-password edits share one echo mode, so they show or hide together.
    const QLineEdit::EchoMode mode = chkShowPswd->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    edtNewPassword->setEchoMode(mode);
    edtNewConfirm->setEchoMode(mode);
}

bool TfrmPublish::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbbSelectKey && event->type() == QEvent::KeyPress) {
        // Choosing by typing could pick a key nobody meant: only the list chooses.
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Only printable typed text is swallowed. Arrow keys and other navigation still reach the
        // combo.
        if (!typed.isEmpty() && typed.at(0).isPrint())
            return true;
    }
    // Widgets with a tipLines property get a hover tip. Enter shows the joined lines in pnlTips
    // below the widget's bottom-right corner, and Leave hides it.
    const QVariant lines = watched->property("tipLines");
    if (lines.isValid() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        auto *tip = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Leave) {
            pnlTips->hide();
        } else {
            mmoTips->setText(lines.toStringList().join(QLatin1Char('\n')));
            pnlTips->adjustSize();
            QWidget *page = pnlTips->parentWidget();
            const QPoint below = tip->mapTo(page, QPoint(tip->width(), tip->height()));
            // x is clamped so the panel stays within the page. For example, a page 400 wide, a tip
            // 150 wide and a corner at x 320 give min(320, 250) = 250.
            pnlTips->move(qMax(0, qMin(below.x(), page->width() - pnlTips->width())), below.y());
            pnlTips->raise();
            pnlTips->show();
        }
    }
    // Apart from the swallowed keys above, events always continue to the default handling.
    return QDialog::eventFilter(watched, event);
}

void TfrmPublish::connectNotify(const QMetaMethod &signal)
{
    QDialog::connectNotify(signal);
    // When a listener connects to installRequested, UpdateButtons runs again and enables the
    // install link through isSignalConnected.
    if (signal == QMetaMethod::fromSignal(&TfrmPublish::installRequested))
        QMetaObject::invokeMethod(this, &TfrmPublish::UpdateButtons); // at once on the window's thread
}

// ---------------------------------------------------------------- checks

void TfrmPublish::ReadIconFields(TMagazineSettings &settings) const
{
    // Every icon edit is written, including a disabled thumbnail one. checkedId is -1 when no mode
    // is chosen, which is stored as 0.
    for (const TIconRow &row : fIcons)
        (settings.*row.set)(row.edit->text());
    settings.set_createThumbnail(qMax(0, fThumbnailModes->checkedId()));
}

void TfrmPublish::ReadPackageFields(TMagazineSettings &settings) const
{
    settings.set_apkPath(edtDestPath->text());
    settings.set_ApplicationName(edtMagazineName->text());
    settings.set_PackagePrefix(edtPackagePrefix->text());
    settings.set_packageName(edtPackageName->text());
    bool isNumber = false;
    // The edit's raw text is read rather than the spin box value, so out-of-range text reaches
    // validation. Non-numbers become 0.
    const int versionCode = edtVersionCode->text().toInt(&isNumber);
    settings.set_VersionCode(isNumber ? versionCode : 0);
    settings.set_VersionName(edtVersionName->text());
    settings.set_admobPublishId(edtAdmobPublish->text());
    settings.set_magazineType(chkEmbedAd->isChecked() ? 1 : 0);
}

TBuildRequest TfrmPublish::RequestOfFields() const
{
    TBuildRequest request;
    request.storeFile = edtLocation->text();
    request.storePassword = edtPassword->text();
    request.keyName = cbbSelectKey->currentText();
    request.keyPassword = edtKeyPassword->text();
    request.destPath = edtDestPath->text();
    request.bookType = chkEmbedAd->isChecked() ? 1 : 0;
    // Without ads the build has no publisher, whatever the field holds.
    request.publishId = request.bookType == 1 ? edtAdmobPublish->text() : QString();
    request.adPosition = cbbAdsPosition->currentIndex();
    request.documentPath = fDocumentPath;
    // The wizard always sets this, so blank icons are refused.
    request.iconsChosen = true;
    return request;
}

std::optional<TBuildProblem> TfrmPublish::PageProblem()
{
    const int page = currentPage();
    std::vector<TBuildProblem> problems;
    // The new-key page checks only the key being created. The result page, and the keystore page
    // with "create new" chosen, check nothing. Every other page validates the whole request, and
    // the loop below keeps only this page's fields, in FieldsOfPage order.
    if (page == pgNewKey) {
        problems = ValidateNewKey(fKeytool, edtNewConfirm->text(), edtVaidity->text());
    } else if (page != pgSignResult && !(page == pgSelectKeystore && rbCreateNewStore->isChecked())) {
        // Fields go into fMagazine's settings first, because ValidateBuildRequest reads the
        // magazine, not the widgets.
        ReadIconFields(fMagazine.settings);
        ReadPackageFields(fMagazine.settings);
        problems = ValidateBuildRequest(RequestOfFields(), fMagazine);
    }
    for (TBuildField field : FieldsOfPage(page))
        for (const TBuildProblem &problem : problems) {
            if (problem.field != field)
                continue;
            // An empty version code reads as 0, which is not what the user typed.
            if (field == TBuildField::VersionCode && edtVersionCode->text().trimmed().isEmpty())
                return TBuildProblem{field, Messages.at(431)};
            return problem;
        }
    return std::nullopt;
}

QWidget *TfrmPublish::FieldWidget(TBuildField field) const
{
    // Keystore and StorePassword map to the new-key widgets only on the new-key page, since both
    // keystore pages report those fields.
    const bool newKey = currentPage() == pgNewKey;
    switch (field) {
    case TBuildField::LoadingIcon:
        return fIcons[icLoading].edit;
    case TBuildField::ApplicationIcon:
        return fIcons[icApplication].edit;
    case TBuildField::ThumbnailIcon:
        return fIcons[icThumbnail].edit;
    case TBuildField::ApplicationName:
        return edtMagazineName;
    case TBuildField::PackagePrefix:
        return edtPackagePrefix;
    case TBuildField::PackageName:
        return edtPackageName;
    case TBuildField::VersionCode:
        return udVersionCode;
    case TBuildField::VersionName:
        return edtVersionName;
    case TBuildField::BookType:
        return chkEmbedAd;
    case TBuildField::PublishId:
        return edtAdmobPublish;
    case TBuildField::Keystore:
        return newKey ? edtNewLocation : edtLocation;
    case TBuildField::StorePassword:
        return newKey ? edtNewPassword : edtPassword;
    case TBuildField::KeyName:
        return cbbSelectKey;
    case TBuildField::KeyPassword:
        return edtKeyPassword;
    case TBuildField::Destination:
        return edtDestPath;
    case TBuildField::PasswordConfirmation:
        return edtNewConfirm;
    case TBuildField::Validity:
        return edtVaidity;
    case TBuildField::KeyOwner:
        return edtCN;
    }
    // Reached only for a value outside the enum's listed cases.
    return nullptr;
}

void TfrmPublish::UpdateInformation(const std::optional<TBuildProblem> &problem)
{
    lblInformation->setText(problem ? problem->message : QString());
    imgError->setVisible(!lblInformation->text().isEmpty());
    // The field to mend is framed in red and tells assistive tools why.
    QWidget *field = problem ? FieldWidget(problem->field) : nullptr;
    // The old field's frame and description are cleared only when the problem has moved to another
    // field or gone.
    if (fProblemWidget && fProblemWidget != field) {
        fProblemWidget->setStyleSheet(QString());
        fProblemWidget->setAccessibleDescription(QString());
    }
    fProblemWidget = field;
    if (field) {
        field->setStyleSheet(QStringLiteral("border: 1px solid #c80000;"));
        field->setAccessibleDescription(problem->message);
        // An owner problem points at the first owner field, which also takes focus.
        if (problem->field == TBuildField::KeyOwner)
            edtCN->setFocus();
    }
}

void TfrmPublish::UpdateButtons()
{
    if (fShowing)
        return;
    const int page = currentPage();
    const std::optional<TBuildProblem> problem = PageProblem();
    UpdateInformation(problem);
    bool complete = !problem;
    // On the existing-keystore page, Next also needs a password of at least ShortestKeyPassword
    // characters. No message is shown for a shorter one.
    if (page == pgSelectKeystore && rbUseExistsStore->isChecked())
        complete = complete && edtPassword->text().size() >= ShortestKeyPassword;
    const bool busy = isBusy();
    nbPublish->setEnabled(!busy);
    // Back is off on the first and last pages. Cancel stays on during a job until cancelling has
    // started.
    btnBack->setEnabled(!busy && page != pgSetIcon && page != pgSignResult);
    btnNext->setEnabled(!busy && page != pgSignResult && complete);
    btnOK->setEnabled(!busy && page == pgSignResult);
    btnCancel->setEnabled(page != pgSignResult && !fCancelling);

    // The thumbnail row is enabled only in mode 1, the same value thumbnailIconMode uses in
    // ValidateBuildRequest.
    const bool thumbnailIcon = fThumbnailModes->checkedId() == 1;
    for (QWidget *part : std::initializer_list<QWidget *>{fIcons[icThumbnail].edit, fIcons[icThumbnail].browse,
                                                          fIcons[icThumbnail].reset})
        part->setEnabled(thumbnailIcon);
    const bool existingStore = rbUseExistsStore->isChecked();
    for (QWidget *part : std::initializer_list<QWidget *>{lblLocation, edtLocation, btnSelLocation, lblPassword, edtPassword})
        part->setEnabled(existingStore);
    const bool ads = chkEmbedAd->isChecked();
    for (QWidget *part : std::initializer_list<QWidget *>{rbAdmob, lblAdmobPublish, edtAdmobPublish, lblAdsPosition,
                                                          cbbAdsPosition})
        part->setEnabled(ads);
    // The install link is enabled only when something listens to installRequested.
    lblInstall->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TfrmPublish::installRequested)));
}

void TfrmPublish::GoToPage(TPage page)
{
    // The page value is the stack index.
    nbPublish->setCurrentIndex(page);
    pnlTips->hide();
    // The progress label stays visible while a job runs.
    if (!isBusy())
        lblProgress->hide();
    UpdateButtons();
    // One entry per page, in page order; the result page focuses OK. A disabled field does not
    // receive focus.
    QWidget *const firstField[] = {fIcons[icApplication].edit, edtPassword, edtKeyPassword, edtNewLocation,
                                   edtDestPath, btnOK};
    if (firstField[page]->isEnabled())
        firstField[page]->setFocus();
}

// ---------------------------------------------------------------- keystores and the result

void TfrmPublish::ProposeNewKeystore()
{
    // Fills the new-key page with a proposed keystore in the remembered new-keystore folder or the
    // key root, plus a default password and owner. These setText calls fire TextChanged, which
    // copies them into fKeytool.
    edtNewLocation->setText(
        StartFolder(fSettings.newKeyStorePath(), ExcludeBackslash(fKeytool.KeyRootPath())) +
        QLatin1Char('/') + proposedKeystore);
    chkShowPswd->setChecked(true);
    edtNewPassword->setText(proposedPassword);
    edtNewConfirm->setText(proposedPassword);
    edtCN->setText(proposedOwner);
    GoToPage(pgNewKey);
}

void TfrmPublish::ShowKeyToolError(const QString &text)
{
    // A key-tool failure caused by an outdated runtime shows a notice and help, then closes the
    // wizard with reject. Any other text is shown as an error.
    if (text.contains(tooOldJava)) {
        ShowNotice(this, Messages.at(72));
        OpenHelp(73);
        QDialog::reject();
        return;
    }
    ShowError(this, text);
}

void TfrmPublish::lblOpenFolderClick()
{
    // absolutePath drops the file name, so the folder holding fSettings' app file opens.
    ShellOpen(QFileInfo(fSettings.apkPath()).absolutePath());
}

void TfrmPublish::lblInstallClick()
{
    // Sends fBuiltPackage to the connected listeners. The link is disabled when there are none.
    emit installRequested(fBuiltPackage);
}
