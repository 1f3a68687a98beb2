/*
 * Lets the user choose between the automatic Ghostscript search and a root folder typed or browsed
 * by hand, and saves that choice in the user settings. The constructor only builds the widgets.
 * The first show loads the search result and the saved settings. RefreshState then reruns on every
 * edit or radio click: it enables the matching row, sets the found or not-found mark and decides
 * whether OK is allowed. OK writes the folder and the type (1 by hand, 0 automatic) back to the
 * user and accepts.
 */
#include "import/uFrmGsPath.h"

#include "import/uDialogParts.h"
#include "import/uGhostscript.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uLanguage.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmGsPath::TfrmGsPath(TUser &user, QWidget *parent)
    : QDialog(parent), fUser(user), ilOkNot{DrawPathMark(true), DrawPathMark(false)}
{
    setObjectName(QStringLiteral("frmGsPath"));
    setWindowTitle(QStringLiteral("Ghostscrip path"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    pgcGsPath = Named(new QTabWidget(this), "pgcGsPath");
    tsGsPath = Named(new QWidget, "tsGsPath");
    pgcGsPath->addTab(tsGsPath, QStringLiteral("Set ghost path"));

    lblTips = Named(
        new QLabel(QStringLiteral("If the system can not find the ghostscript path after you install, ")),
        "lblTips");
    lblTips2 = Named(new QLabel(QStringLiteral("you should set it by yourself.")), "lblTips2");
    rbUseDefault = Named(new QRadioButton(QStringLiteral("Search ghostscript path in system automatically.")),
                         "rbUseDefault");
    // Automatic is the starting choice; FormShow switches to by hand only when the saved type is
    // 1.
    rbUseDefault->setChecked(true);
    lblPathTitleS = Named(new QLabel(QStringLiteral("Path:")), "lblPathTitleS");
    lblPathValue = Named(new QLabel, "lblPathValue");
    lblPathValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rbSetByHand =
        Named(new QRadioButton(QStringLiteral("Use ghostscript in the path set by hand.")), "rbSetByHand");
    lblGsPath = Named(new QLabel(QStringLiteral("Path:")), "lblGsPath");
    edtGsPath = Named(new QLineEdit, "edtGsPath");
    edtGsPath->setMinimumWidth(280);
    btnBroswer = Named(new QPushButton(QStringLiteral("...")), "btnBroswer");
    btnBroswer->setFixedWidth(32);
    imgPathOK = Named(new QLabel, "imgPathOK");
    imgPathOK->setFixedSize(20, 20);
    // The dialog keeps its width when the mark is hidden.
    QSizePolicy markPolicy = imgPathOK->sizePolicy();
    markPolicy.setRetainSizeWhenHidden(true);
    imgPathOK->setSizePolicy(markPolicy);
    imgPathOK->hide();

    auto *grid = new QGridLayout(tsGsPath);
    grid->addWidget(lblTips, 0, 0, 1, 5);
    grid->addWidget(lblTips2, 1, 0, 1, 5);
    grid->addWidget(rbUseDefault, 2, 0, 1, 5);
    grid->addWidget(lblPathTitleS, 3, 0);
    grid->addWidget(lblPathValue, 3, 1, 1, 4);
    grid->addWidget(rbSetByHand, 4, 0, 1, 5);
    grid->addWidget(lblGsPath, 5, 0);
    grid->addWidget(edtGsPath, 5, 1, 1, 2);
    grid->addWidget(btnBroswer, 5, 3);
    grid->addWidget(imgPathOK, 5, 4);
    // Only column 2 stretches, so the edit box takes any extra width while the browse button and
    // the mark keep their fixed sizes.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, 40);

    // btnOK exists only after this call, and RefreshState reaches it through the textChanged
    // connection made below.
    LayOutWithOkCancel(this, pgcGsPath, &TfrmGsPath::btnOKClick, btnOK, btnCancel);

    connect(edtGsPath, &QLineEdit::textChanged, this, &TfrmGsPath::RefreshState);
    connect(rbUseDefault, &QRadioButton::clicked, this, &TfrmGsPath::RefreshState);
    connect(rbSetByHand, &QRadioButton::clicked, this, &TfrmGsPath::RefreshState);
    connect(btnBroswer, &QPushButton::clicked, this, &TfrmGsPath::btnBroswerClick);
}

void TfrmGsPath::showEvent(QShowEvent *event)
{
    // A dialog is shown again after a nested window closes; only the first show reads the settings.
    if (!fShown) {
        fShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmGsPath::FormShow()
{
    ApplyLanguage(this);
    // The search runs once per dialog; its result stays in the label, disabled, while the hand-set
    // row is chosen.
    const QString found = SearchGhostscriptPath();
    if (found.isEmpty()) {
        lblPathValue->setStyleSheet(QStringLiteral("color: red"));
        // When no Ghostscript is found, the red label shows message 133 instead of a path.
        lblPathValue->setText(Messages.at(133));
    } else {
        lblPathValue->setText(found);
    }
    // A changed text fires textChanged and so RefreshState; the explicit call below covers an
    // unchanged text, such as an empty saved path into an empty box.
    edtGsPath->setText(fUser.gsPath());
    if (fUser.gsPathType() == 1)
        rbSetByHand->setChecked(true);
    RefreshState();
}

void TfrmGsPath::RefreshState()
{
    const bool automatic = rbUseDefault->isChecked();
    lblPathTitleS->setEnabled(automatic);
    lblPathValue->setEnabled(automatic);
    lblGsPath->setEnabled(!automatic);
    edtGsPath->setEnabled(!automatic);
    btnBroswer->setEnabled(!automatic);
    imgPathOK->setVisible(!automatic);
    if (rbSetByHand->isChecked()) {
        const QString root = ExcludeBackslash(edtGsPath->text());
        // 1 when no console program is found under the root, for example an empty or wrong folder,
        // and the mark then shows picture 1.
        FpathMark = GhostscriptConsoleName(root).isEmpty() ? 1 : 0;
        imgPathOK->setPixmap(ilOkNot.at(size_t(FpathMark)));
        // A folder without the console program can still be confirmed.
        btnOK->setEnabled(!root.isEmpty() && QFileInfo(root).isDir());
    } else {
        btnOK->setEnabled(true);
    }
}

void TfrmGsPath::btnBroswerClick()
{
    QString folder;
    // A cancelled selection leaves the edit box as it was; a chosen folder passes through
    // ExcludeBackslash, and setting it reruns RefreshState.
    if (SelectFolder(QStringLiteral("select ghostscript path"), edtGsPath->text(), folder, this))
        edtGsPath->setText(ExcludeBackslash(folder));
}

void TfrmGsPath::btnOKClick()
{
    // The typed path is saved even when the automatic search is chosen, so switching back to by
    // hand later restores it.
    fUser.set_gsPath(ExcludeBackslash(edtGsPath->text()));
    fUser.set_gsPathType(rbSetByHand->isChecked() ? 1 : 0);
    accept();
}
