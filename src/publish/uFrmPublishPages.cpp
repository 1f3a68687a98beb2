// The parts of the build wizard: the header with the information line, the six pages, the progress
// of a job and the buttons. Captions are the defaults the window's language file may replace.
#include "publish/uFrmPublish.h"

#include "ui/uCommonEvents.h"
#include "ui/uExtendDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace
{

// The accessible name of a field is its label's caption without the mnemonic and the colon.
QString PlainCaption(const QString &caption)
{
    // Each '&' is dropped, so mnemonics vanish wherever they sit. "F&irst and Last Name:" becomes
    // "First and Last Name" and "Re&member the password" becomes "Remember the password".
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    // Only one trailing colon is chopped, and only before trimming. "Coun&try Code(XX):" therefore
    // gives "Country Code(XX)", while a caption without a colon is only trimmed.
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain.trimmed();
}

// Builds a field's caption label and gives the field its accessible name, so each edit built
// through here is announced by its label's words.
QLabel *FieldLabel(const char *name, const QString &caption, QWidget *field)
{
    auto *label = Named(new QLabel(caption), name);
    // The buddy makes the caption's mnemonic move focus to the field, for example Alt+P on
    // "&Password:" focuses the password edit.
    label->setBuddy(field);
    field->setAccessibleName(PlainCaption(caption));
    return label;
}

// Every line edit of the wizard is at least 260 pixels wide. A masked edit starts with password
// echo, showing dots instead of the typed text.
QLineEdit *Edit(const char *name, bool masked = false)
{
    auto *edit = Named(new QLineEdit, name);
    edit->setMinimumWidth(260);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Plain buttons get a separate accessible name because captions such as "Browse..." or "..." say
// nothing about which field they serve.
QPushButton *Button(const char *name, const QString &caption, const QString &accessibleName)
{
    auto *button = Named(new QPushButton(caption), name);
    button->setAccessibleName(accessibleName);
    // With auto-default off, a focused button does not take over Enter, so Enter keeps going to
    // the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

// A link: a flat button drawn as a web link, so the keyboard and assistive tools can press it.
QPushButton *Link(const char *name, const QString &caption)
{
    // The link is a real QPushButton, so it takes focus, answers Space and shows up to assistive
    // tools. Only its look is changed.
    auto *link = Named(new QPushButton(caption), name);
    link->setFlat(true);
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    // Blue while it can be pressed; a link that cannot is drawn grey as any disabled control.
    QPalette palette = link->palette();
    // Only the Active and Inactive groups are coloured. The Disabled group keeps the style's
    // colour, which is what turns a disabled link grey.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, QColor(0, 0, 200));
    link->setPalette(palette);
    // The style sheet removes the button frame and padding and left-aligns the caption, so the
    // link lines up with plain labels in a column.
    link->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 0; }"));
    return link;
}

} // namespace

QWidget *TfrmPublish::CreateHeader()
{
    // The header's palette sets a white window with black text. Automatic background filling is
    // switched on so that the white is actually painted behind the child widgets.
    pnlHeader = Named(new QFrame, "pnlHeader");
    pnlHeader->setAutoFillBackground(true);
    QPalette white = pnlHeader->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    pnlHeader->setPalette(white);
    lblTitle = Named(new QLabel(QStringLiteral("Create magazine as android application..")), "lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    // The title is bold and 1.2 times the default point size, so a 9-point font becomes 10.8
    // points.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblTitle->setFont(bold);
    imgError = Named(new QLabel, "imgError");
    // The error icon is the style's critical-message icon at 16×16 pixels. It starts hidden
    // because there is no problem to show before the fields are filled.
    imgError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    imgError->setAccessibleName(QStringLiteral("Error"));
    imgError->setVisible(false);
    // The line keeps its place when empty, so the window does not jump as problems come and go.
    QSizePolicy keepPlace = imgError->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    imgError->setSizePolicy(keepPlace);
    lblInformation = Named(new QLabel, "lblInformation");
    lblInformation->setWordWrap(true);
    // The information line reserves two text lines of height, so a message that wraps onto a
    // second line does not make the header grow.
    lblInformation->setMinimumHeight(2 * lblInformation->fontMetrics().height());
    lblInformation->setAccessibleName(QStringLiteral("Information"));
    QPalette red = lblInformation->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    lblInformation->setPalette(red);
    lblHowToBuild = Link("lblHowToBuild", QStringLiteral("How to build?"));

    // Row 0 holds the title across columns 0–1 with the help link at the right of column 2. Row 1
    // holds the error icon, aligned to the top, and the information text across columns 1–2.
    // Column 1 takes all extra width.
    auto *grid = new QGridLayout(pnlHeader);
    grid->addWidget(lblTitle, 0, 0, 1, 2);
    grid->addWidget(lblHowToBuild, 0, 2, Qt::AlignRight);
    grid->addWidget(imgError, 1, 0, Qt::AlignTop);
    grid->addWidget(lblInformation, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return pnlHeader;
}

// Each row's previewSize must already be set when this runs, because the preview's fixed size and
// the preview column's width both come from it. The row's get, set and defaultPath members are not
// touched here.
QWidget *TfrmPublish::CreateSetIconPage()
{
    auto *page = Named(new QWidget, "SetIcon");
    lblSetIconHint =
        Named(new QLabel(QStringLiteral("Set application icon,loading icon and thumbnail icon.")), "lblSetIconHint");
    auto *grid = new QGridLayout;
    struct TIconNames {
        const char *label, *edit, *browse, *reset, *preview, *sizeLabel;
        QString caption, size;
    };
    // The table is indexed by TIcon, so its entries must stay in the order icApplication,
    // icLoading, icThumbnail. The size captions are plain text and are not checked against any
    // image.
    const TIconNames names[icCount] = {
        {"lblApplicationIcon", "edtApplicationIcon", "btnApplicationIcon", "btnDelAppIcon", "imgMiddleIcon",
         "lblMiddleIcon", QStringLiteral("Application icon:"), QStringLiteral("(96x96)")},
        {"lblLoadingIcon", "edtLoadingIcon", "btnLoadingIcon", "btnDelLoadIcon", "imgLowIcon", "lblLowIcon",
         QStringLiteral("Loading icon:"), QStringLiteral("(32X32)")},
        {"lblThumbnailIcon", "edtThumbnailIcon", "btnThumbnailIcon", "btnDelThumbIcon", "imgHighIcon",
         "lblHighIcon", QStringLiteral("Thumbnail icon:"), QStringLiteral("(40X50)")},
    };
    for (int icon = 0; icon < icCount; ++icon) {
        const TIconNames &name = names[icon];
        TIconRow &row = fIcons[size_t(icon)];
        // The button names are built from the caption. "Application icon:" gives "application
        // icon", hence "Browse for the application icon" and "Default application icon".
        const QString what = PlainCaption(name.caption).toLower();
        row.edit = Edit(name.edit);
        row.browse = Button(name.browse, QStringLiteral("Browse..."), QStringLiteral("Browse for the ") + what);
        row.reset = Button(name.reset, QStringLiteral("Default"), QStringLiteral("Default ") + what);
        row.preview = Named(new QLabel, name.preview);
        // The frame takes 2 pixels on each side, so a 96×96 preview size gives a fixed 100×100
        // label and the picture is not clipped.
        row.preview->setFixedSize(row.previewSize + QSize(4, 4));
        row.preview->setFrameShape(QFrame::StyledPanel);
        row.preview->setAlignment(Qt::AlignCenter);
        row.preview->setAccessibleName(PlainCaption(name.caption) + QStringLiteral(" preview"));
        grid->addWidget(FieldLabel(name.label, name.caption, row.edit), icon, 0);
        grid->addWidget(row.edit, icon, 1);
        grid->addWidget(row.browse, icon, 2);
        grid->addWidget(row.reset, icon, 3);
        grid->addWidget(row.preview, icon, 4, Qt::AlignCenter);
        grid->addWidget(Named(new QLabel(name.size), name.sizeLabel), icon, 5);
    }
    // The preview column is kept 8 pixels wider than the application icon's preview. A width of 96
    // reserves 104 pixels.
    grid->setColumnMinimumWidth(4, fIcons[icApplication].previewSize.width() + 8);
    rbCreateThumb = Named(new QRadioButton(QStringLiteral("Create thumbnail icons.")), "rbCreateThumb");
    rbDoNotCreateThumb = Named(new QRadioButton(QStringLiteral("Use default thumbnail icon.")), "rbDoNotCreateThumb");
    rbDoNotShowThumb = Named(new QRadioButton(QStringLiteral("Do not show thumbnail icon.")), "rbDoNotShowThumb");
    rbCreateThumb->setChecked(true);
    // The group is parented to the dialog, so it lives as long as the window. It keeps the three
    // modes exclusive and gives each one an id.
    fThumbnailModes = new QButtonGroup(this);
    // Each id is the number of buttons already in the group, so the ids are 0, 1 and 2 in list
    // order. Any code that reads the checked id depends on this order.
    for (QRadioButton *mode : {rbCreateThumb, rbDoNotCreateThumb, rbDoNotShowThumb})
        fThumbnailModes->addButton(mode, int(fThumbnailModes->buttons().size()));

    auto *column = new QVBoxLayout(page);
    column->addWidget(lblSetIconHint);
    column->addLayout(grid);
    for (QRadioButton *mode : {rbCreateThumb, rbDoNotCreateThumb, rbDoNotShowThumb})
        column->addWidget(mode);
    column->addStretch();
    return page;
}

QWidget *TfrmPublish::CreateSelectKeystorePage()
{
    auto *page = Named(new QWidget, "SelectKeystore");
    rbUseExistsStore = Named(new QRadioButton(QStringLiteral("&Use existing keystore")), "rbUseExistsStore");
    // Using an existing keystore is the starting choice. The two radio buttons share the page as
    // parent and so exclude each other automatically.
    rbUseExistsStore->setChecked(true);
    edtLocation = Edit("edtLocation");
    lblLocation = FieldLabel("lblLocation", QStringLiteral("Location:"), edtLocation);
    btnSelLocation = Button("btnSelLocation", QStringLiteral("Browse..."), QStringLiteral("Browse for the keystore"));
    edtPassword = Edit("edtPassword", true);
    lblPassword = FieldLabel("lblPassword", QStringLiteral("&Password:"), edtPassword);
    // Kept in the settings file only when asked for.
    chkSavePassword = Named(new QCheckBox(QStringLiteral("Re&member the password")), "chkSavePassword");
    rbCreateNewStore = Named(new QRadioButton(QStringLiteral("C&reate new keystore")), "rbCreateNewStore");

    auto *grid = new QGridLayout(page);
    grid->addWidget(rbUseExistsStore, 0, 0, 1, 3);
    grid->addWidget(lblLocation, 1, 0);
    grid->addWidget(edtLocation, 1, 1);
    grid->addWidget(btnSelLocation, 1, 2);
    grid->addWidget(lblPassword, 2, 0);
    grid->addWidget(edtPassword, 2, 1);
    grid->addWidget(chkSavePassword, 3, 1);
    grid->addWidget(rbCreateNewStore, 4, 0, 1, 3);
    // Column 0 is at least 100 pixels wide so the labels line up. Row 5 takes the spare height,
    // which keeps the rows at the top of the page.
    grid->setColumnMinimumWidth(0, 100);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget *TfrmPublish::CreateSelectKeyPage()
{
    auto *page = Named(new QWidget, "SelectKey");
    cbbSelectKey = Named(new QComboBox, "cbbSelectKey");
    // A non-editable combo box lets the user choose only among the listed keys.
    cbbSelectKey->setEditable(false);
    // The dialog's eventFilter sees this list's events; per the header, that is where typing into
    // the list is refused.
    cbbSelectKey->installEventFilter(this);
    edtKeyPassword = Edit("edtKeyPassword", true);
    auto *form = new QFormLayout;
    form->addRow(FieldLabel("lblSelectKey", QStringLiteral("Select key:"), cbbSelectKey), cbbSelectKey);
    form->addRow(FieldLabel("lblKeyPassword", QStringLiteral("Password:"), edtKeyPassword), edtKeyPassword);
    auto *column = new QVBoxLayout(page);
    column->addWidget(Named(new QLabel(QStringLiteral("Select key from the keystore ")), "lblSelectKeyHint"));
    column->addLayout(form);
    column->addStretch();
    return page;
}

QWidget *TfrmPublish::CreateNewKeyPage()
{
    auto *page = Named(new QWidget, "NewKey");
    edtNewLocation = Edit("edtNewLocation");
    btnSelNewLocation = Button("btnSelNewLocation", QStringLiteral("..."), QStringLiteral("Choose the new keystore"));
    edtNewPassword = Edit("edtNewPassword", true);
    edtNewConfirm = Edit("edtNewConfirm", true);
    chkShowPswd = Named(new QCheckBox(QStringLiteral("Show password")), "chkShowPswd");
    edtVaidity = Edit("edtVaidity");
    // The validity field starts at ShortestKeyValidity, the smallest value the build accepts.
    edtVaidity->setText(QString::number(ShortestKeyValidity));
    // The unsigned-number validator limits what can be typed into the validity field.
    InstallFieldValidator(edtVaidity, TFieldKind::UnsignedNumber);
    edtCN = Edit("edtCN");
    edtOU = Edit("edtOU");
    edtO = Edit("edtO");
    edtL = Edit("edtL");
    edtST = Edit("edtST");
    edtC = Edit("edtC");

    auto *location = new QHBoxLayout;
    location->addWidget(edtNewLocation);
    location->addWidget(btnSelNewLocation);
    auto *form = new QFormLayout(page);
    form->addRow(FieldLabel("lblNewLocation", QStringLiteral("Location:"), edtNewLocation), location);
    form->addRow(FieldLabel("lblNewPassword", QStringLiteral("Password:"), edtNewPassword), edtNewPassword);
    form->addRow(FieldLabel("lblNewConfirm", QStringLiteral("Confirm:"), edtNewConfirm), edtNewConfirm);
    // The empty label puts the show-password box under the fields in the field column.
    form->addRow(QString(), chkShowPswd);
    // The captions are matched to the edits below by index, so this table and the edits array must
    // keep the same length and order. Their mnemonics (V, i, U, O, L, S, t) must stay distinct on
    // this page.
    const std::pair<const char *, QString> fields[] = {
        {"lblVaidity", QStringLiteral("&Validity(Years):")},
        {"lblCN", QStringLiteral("F&irst and Last Name:")},
        {"lblOU", QStringLiteral("Organizational &Unit:")},
        {"lblO", QStringLiteral("&Organizational:")},
        {"lblL", QStringLiteral("City or &Locality:")},
        {"lblST", QStringLiteral("&State or Province:")},
        {"lblC", QStringLiteral("Coun&try Code(XX):")},
    };
    QLineEdit *const edits[] = {edtVaidity, edtCN, edtOU, edtO, edtL, edtST, edtC};
    for (size_t i = 0; i < std::size(edits); ++i)
        form->addRow(FieldLabel(fields[i].first, fields[i].second, edits[i]), edits[i]);
    return page;
}

QWidget *TfrmPublish::CreateCreateAndSignPage()
{
    auto *page = Named(new QWidget, "CreateAndSign");
    edtDestPath = Edit("edtDestPath");
    // The destination field gets the folder-path validator.
    InstallFieldValidator(edtDestPath, TFieldKind::FolderPath);
    btnBrowse = Button("btnBrowse", QStringLiteral("..."), QStringLiteral("Choose the destination APK file"));
    edtMagazineName = Edit("edtMagazineName");
    edtPackagePrefix = Edit("edtPackagePrefix");
    edtPackageName = Edit("edtPackageName");
    udVersionCode = Named(new QSpinBox, "udVersionCode");
    // Version codes run from 1 to LargestVersionCode, so the spin box cannot hold zero or a value
    // the build refuses.
    udVersionCode->setRange(1, LargestVersionCode);
    // The spin box's inner line edit is looked up and named so the language file and the tests can
    // reach it as edtVersionCode.
    edtVersionCode = Named(udVersionCode->findChild<QLineEdit *>(), "edtVersionCode");
    edtVersionName = Edit("edtVersionName");
    chkEmbedAd = Named(new QCheckBox(QStringLiteral("&Embedding ads in application")), "chkEmbedAd");
    grpAdCompany = Named(new QGroupBox, "grpAdCompany");
    rbAdmob = Named(new QRadioButton(QStringLiteral("Admob")), "rbAdmob");
    // Admob is the only ad provider and is checked from the start.
    rbAdmob->setChecked(true);
    edtAdmobPublish = Edit("edtAdmobPublish");
    lblAdmobPublish = FieldLabel("lblAdmobPublish", QStringLiteral("&Publish ID:"), edtAdmobPublish);
    cbbAdsPosition = Named(new QComboBox, "cbbAdsPosition");
    cbbAdsPosition->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    // Index 1 makes Bottom the default ad position.
    cbbAdsPosition->setCurrentIndex(1);
    lblAdsPosition = FieldLabel("lblAdsPosition", QStringLiteral("Position:"), cbbAdsPosition);
    auto *adGrid = new QGridLayout(grpAdCompany);
    adGrid->addWidget(rbAdmob, 0, 0, 1, 2);
    adGrid->addWidget(lblAdmobPublish, 1, 0);
    adGrid->addWidget(edtAdmobPublish, 1, 1);
    adGrid->addWidget(lblAdsPosition, 2, 0);
    adGrid->addWidget(cbbAdsPosition, 2, 1);

    // The lines carry their own trailing spaces, so joining them with nothing reads as one
    // sentence. "Application name ", "shown in android " and "system." give "Application name
    // shown in android system."
    imgNameTips = CreateTipImage("imgNameTips", {QStringLiteral("Application name "), QStringLiteral("shown in android "),
                                                 QStringLiteral("system.")});
    imgPackageTips = CreateTipImage("imgPackageTips",
                                    {QStringLiteral("Package prefix and "), QStringLiteral("package name is the "),
                                     QStringLiteral("unique id of android"), QStringLiteral("application.")});
    imgPackageNameTips = CreateTipImage(
        "imgPackageNameTips",
        {QStringLiteral("We create a new random "), QStringLiteral("package name when "),
         QStringLiteral("creating a new magazine, "), QStringLiteral("when you save or export "),
         QStringLiteral("magazine, we save "), QStringLiteral("package name for it")});
    // The tip panel is a child of the page but sits in no layout. It floats over the page, pale
    // yellow and hidden, until a tip image is hovered.
    pnlTips = Named(new QFrame(page), "pnlTips");
    pnlTips->setFrameShape(QFrame::Box);
    pnlTips->setAutoFillBackground(true);
    QPalette tipColours = pnlTips->palette();
    tipColours.setColor(QPalette::Window, QColor(255, 255, 225));
    tipColours.setColor(QPalette::WindowText, Qt::black);
    pnlTips->setPalette(tipColours);
    mmoTips = Named(new QLabel(pnlTips), "mmoTips");
    (new QVBoxLayout(pnlTips))->addWidget(mmoTips);
    pnlTips->hide();

    // Puts a field and its tip image on one row.
    const auto withTip = [](QWidget *field, QLabel *tip) {
        auto *row = new QHBoxLayout;
        row->addWidget(field);
        row->addWidget(tip);
        return row;
    };
    auto *destination = new QHBoxLayout;
    destination->addWidget(edtDestPath);
    destination->addWidget(btnBrowse);
    auto *form = new QFormLayout(page);
    form->addRow(FieldLabel("lblDestPath", QStringLiteral("&Destination APK file:"), edtDestPath), destination);
    form->addRow(FieldLabel("lblMagazineName", QStringLiteral("Magazine name:"), edtMagazineName),
                 withTip(edtMagazineName, imgNameTips));
    form->addRow(FieldLabel("lblPackagePrefix", QStringLiteral("Package prefix:"), edtPackagePrefix),
                 withTip(edtPackagePrefix, imgPackageTips));
    form->addRow(FieldLabel("lblPackageName", QStringLiteral("Package name:"), edtPackageName),
                 withTip(edtPackageName, imgPackageNameTips));
    form->addRow(FieldLabel("lblVersionCode", QStringLiteral("Version code:"), udVersionCode), udVersionCode);
    // This has to come after the version-code row is added, because FieldLabel on the previous
    // line is what gives the spin box its accessible name.
    edtVersionCode->setAccessibleName(udVersionCode->accessibleName());
    form->addRow(FieldLabel("lblVersionName", QStringLiteral("Version name:"), edtVersionName), edtVersionName);
    // A row given a single widget spans both columns of the form.
    form->addRow(chkEmbedAd);
    form->addRow(grpAdCompany);
    return page;
}

QWidget *TfrmPublish::CreateSignResultPage()
{
    auto *page = Named(new QWidget, "SignResult");
    lblSuccess = Named(new QLabel, "lblSuccess");
    lblSuccess->setWordWrap(true);
    QFont bold = lblSuccess->font();
    bold.setBold(true);
    lblSuccess->setFont(bold);
    lblApkPath = Named(new QLabel, "lblApkPath");
    lblApkPath->setWordWrap(true);
    // The path can be selected with the mouse or the keyboard, so it can be copied.
    lblApkPath->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblApkPath->setAccessibleName(QStringLiteral("APK file"));
    lblOpenFolder = Link("lblOpenFolder", QStringLiteral("Open folder"));
    lblInstall = Link("lblInstall", QStringLiteral("Install on a device or emulator"));
    lblOpenMarket = Link("lblOpenMarket", QStringLiteral("How to publish android application."));
    lblTestSuggest = Link("lblTestSuggest", QStringLiteral("How to test android application on a real device or emulator."));
    auto *column = new QVBoxLayout(page);
    // The list is typed as QWidget pointers because its items mix QLabel and QPushButton, and a
    // braced list of mixed types would not deduce one element type.
    for (QWidget *part : std::initializer_list<QWidget *>{lblSuccess, lblApkPath, lblOpenFolder, lblInstall,
                                                          lblOpenMarket, lblTestSuggest})
        column->addWidget(part);
    column->addStretch();
    return page;
}

QWidget *TfrmPublish::CreateProgress()
{
    auto *panel = Named(new QWidget, "pnlProgress");
    lblProgress = Named(new QLabel, "lblProgress");
    lblProgress->setAccessibleName(QStringLiteral("Progress text"));
    pbPublish = Named(new QProgressBar, "pbPublish");
    pbPublish->setAccessibleName(QStringLiteral("Progress"));
    // Shown only while a job runs, without moving the buttons.
    for (QWidget *part : std::initializer_list<QWidget *>{lblProgress, pbPublish}) {
        QSizePolicy keepPlace = part->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        part->setSizePolicy(keepPlace);
        part->hide();
    }
    auto *column = new QVBoxLayout(panel);
    // Zero margins keep the progress parts aligned with the pages above and the buttons below.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lblProgress);
    column->addWidget(pbPublish);
    return panel;
}

QWidget *TfrmPublish::CreateButtons()
{
    auto *row = new QWidget;
    btnBack = Button("btnBack", QStringLiteral("&Back"), QStringLiteral("Back"));
    btnNext = Button("btnNext", QStringLiteral("&Next"), QStringLiteral("Next"));
    // Finish is made with a plain QPushButton and set as the default, so Enter presses it whenever
    // it is enabled.
    btnOK = Named(new QPushButton(QStringLiteral("&Finish")), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Button("btnCancel", QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    // Back, Next and Finish start disabled, so until they are enabled Cancel is the only button
    // that works.
    for (QPushButton *button : {btnBack, btnNext, btnOK})
        button->setEnabled(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes all four buttons to the right edge.
    layout->addStretch();
    for (QPushButton *button : {btnBack, btnNext, btnOK, btnCancel})
        layout->addWidget(button);
    return row;
}

QLabel *TfrmPublish::CreateTipImage(const char *name, const QStringList &lines)
{
    auto *tip = Named(new QLabel, name);
    tip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    tip->setAccessibleName(QStringLiteral("Tip"));
    // The accessible description carries the whole tip text, so a screen reader does not need the
    // hover panel.
    tip->setAccessibleDescription(lines.join(QString()));
    // The lines are kept in the "tipLines" property so the dialog's eventFilter can fill the tip
    // panel from the hovered image.
    tip->setProperty("tipLines", lines);
    tip->installEventFilter(this);
    return tip;
}
