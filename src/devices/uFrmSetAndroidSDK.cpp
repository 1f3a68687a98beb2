/*
 * Builds the SDK path dialog and keeps its mark and state line in step with the typed folder. Each
 * text change runs edtAsPathChange, which asks IsAndroidSdkFolder and SdkFolderState and sets
 * FpathMark to 0 or 1. The first show loads the stored path into the field, so that path goes
 * through the same check. OK stores the normalised folder only when it is empty or an existing
 * folder, and otherwise keeps the dialog open with a warning.
 */
#include "devices/uFrmSetAndroidSDK.h"

#include "devices/uAndroidSdk.h"
#include "import/uDialogParts.h"
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uLanguage.h"
#include "ui/uMessenger.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace
{

const QString downloadAddress = QStringLiteral("https://developer.android.com/studio");

} // namespace

TfrmSetAndroidSDK::TfrmSetAndroidSDK(TUser &user, QWidget *parent)
    : QDialog(parent), fUser(user), ilOkNot{DrawPathMark(true), DrawPathMark(false)}
{
    setObjectName(QStringLiteral("frmSetAndroidSDK"));
    setWindowTitle(QStringLiteral("Android SDK root path"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    pgcAsPath = Named(new QTabWidget(this), "pgcAsPath");
    tsAsPath = Named(new QWidget, "tsAsPath");
    pgcAsPath->addTab(tsAsPath, QStringLiteral("Set android sdk root path"));

    imgTips = Named(new QLabel, "imgTips");
    imgTips->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgTips->setAccessibleName(QStringLiteral("Tip"));
    lblTips =
        Named(new QLabel(QStringLiteral("If you hava installed \"Android SDK\", you can manage SDK, android "
                                        "virtual device")),
              "lblTips");
    lblTips2 = Named(
        new QLabel(QStringLiteral("and android debug monitor(screen capture) after tell us your SDK path.")),
        "lblTips2");
    lblCanDownload =
        Named(new QLabel(QStringLiteral("You can download \"Android SDK\" from ")), "lblCanDownload");
    lblDownloadSDK = Named(new QLabel, "lblDownloadSDK");
    lblDownloadSDK->setText(
        QStringLiteral("<a href=\"%1\" style=\"color: blue\">%1</a>").arg(downloadAddress));
    lblDownloadSDK->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblDownloadSDK->setCursor(Qt::PointingHandCursor);
    lblDownloadSDK->setAccessibleName(downloadAddress);
    // The label does not open links itself, so a click reaches linkActivated, and ShellOpen opens
    // the address.
    connect(lblDownloadSDK, &QLabel::linkActivated, this, [](const QString &address) { ShellOpen(address); });

    lblAsPath = Named(new QLabel(QStringLiteral("Path:")), "lblAsPath");
    edtAsPath = Named(new QLineEdit, "edtAsPath");
    edtAsPath->setMinimumWidth(320);
    edtAsPath->setAccessibleName(QStringLiteral("Android SDK path"));
    // The label's mnemonic moves focus to the path field.
    lblAsPath->setBuddy(edtAsPath);
    btnBroswer = Named(new QPushButton(QStringLiteral("...")), "btnBroswer");
    btnBroswer->setFixedWidth(32);
    btnBroswer->setAccessibleName(QStringLiteral("select android sdk path"));
    btnBroswer->setToolTip(btnBroswer->accessibleName());
    imgPathOK = Named(new QLabel, "imgPathOK");
    imgPathOK->setFixedSize(20, 20);
    // Says in words what the mark shows: which folder is wrong and why.
    lblPathState = Named(new QLabel, "lblPathState");
    lblPathState->setWordWrap(true);

    auto *downloadRow = new QHBoxLayout;
    downloadRow->addWidget(lblCanDownload);
    downloadRow->addWidget(lblDownloadSDK);
    downloadRow->addStretch(1);
    auto *grid = new QGridLayout(tsAsPath);
    // The tip icon spans both tip rows; the path row ends with the mark in column 4, and column 2
    // takes the spare width so the field grows.
    grid->addWidget(imgTips, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTips, 0, 1, 1, 4);
    grid->addWidget(lblTips2, 1, 1, 1, 4);
    grid->addLayout(downloadRow, 2, 1, 1, 4);
    grid->addWidget(lblAsPath, 3, 0);
    grid->addWidget(edtAsPath, 3, 1, 1, 2);
    grid->addWidget(btnBroswer, 3, 3);
    grid->addWidget(imgPathOK, 3, 4);
    grid->addWidget(lblPathState, 4, 1, 1, 4);
    grid->setColumnStretch(2, 1);

    // OK is handled by btnOKClick, which closes the dialog only when the folder passes.
    LayOutWithOkCancel(this, pgcAsPath, &TfrmSetAndroidSDK::btnOKClick, btnOK, btnCancel);

    connect(edtAsPath, &QLineEdit::textChanged, this, &TfrmSetAndroidSDK::edtAsPathChange);
    connect(btnBroswer, &QPushButton::clicked, this, &TfrmSetAndroidSDK::btnBroswerClick);
    // Run once now, so the mark and state line fit the empty field before the setting is loaded.
    edtAsPathChange();
}

void TfrmSetAndroidSDK::showEvent(QShowEvent *event)
{
    // A dialog is shown again after a nested window closes; only the first show reads the setting.
    if (!fShown) {
        // Set before FormShow, so a show caused from inside it cannot load the setting again over
        // the user's typing.
        fShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmSetAndroidSDK::FormShow()
{
    ApplyLanguage(this);
    edtAsPath->setText(fUser.androidSdk()); // a changed text is checked by edtAsPathChange
}

void TfrmSetAndroidSDK::edtAsPathChange()
{
    // Spaces around a pasted path are ignored by the check.
    const QString folder = edtAsPath->text().trimmed();
    const bool isSdk = IsAndroidSdkFolder(folder);
    // Example: a folder holding the SDK's adb gives 0 and the found mark; an empty or wrong folder
    // gives 1.
    FpathMark = isSdk ? 0 : 1;
    imgPathOK->setPixmap(ilOkNot.at(size_t(FpathMark)));
    imgPathOK->setAccessibleName(FpathMark == 0 ? QStringLiteral("Android SDK found")
                                                : QStringLiteral("No Android SDK found"));
    lblPathState->setText(SdkFolderState(folder, isSdk));
    // The state line turns red only when no SDK is found; otherwise the style sheet is cleared to
    // the default.
    lblPathState->setStyleSheet(FpathMark == 0 ? QString() : QStringLiteral("color: #b00000"));
}

void TfrmSetAndroidSDK::btnBroswerClick()
{
    QString folder;
    if (SelectFolder(QStringLiteral("select android sdk path"), edtAsPath->text(), folder, this))
        edtAsPath->setText(IncludeBackslash(folder));
}

void TfrmSetAndroidSDK::btnOKClick()
{
    // An empty field stays empty, so OK with no text clears the setting and leaves the SDK tools
    // off.
    const QString folder = NormalizedSdkFolder(edtAsPath->text());
    // A folder that is not there is a typing mistake, never a choice: it would switch every SDK
    // tool off without a word.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        // The message shows the folder without its trailing separator.
        ShowWarning(this, FormatMessage(481, ExcludeBackslash(folder)));
        return;
    }
    // Only this path writes the setting; Cancel leaves the stored folder as it was.
    fUser.set_androidSdk(folder);
    accept();
}
