/*
 * Implements the one-line input dialog, a fixed-size window with one tab holding a question icon,
 * a prompt and an edit. The caller sets the caption, initial value, text kind and exists flag
 * before exec. showEvent turns them into the title and prompts, installs the field validator for
 * the kind and loads the value. After that, every edit copies the text into Fvalue and enables OK
 * only when the text differs from the value shown at opening.
 */
#include "ui/uFrmInputString.h"

#include "ui/uCommonEvents.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmInputString::TfrmInputString(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputString"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    pgcInput = new QTabWidget(this);
    pgcInput->setObjectName(QStringLiteral("pgcInput"));
    tsInputString = new QWidget;
    tsInputString->setObjectName(QStringLiteral("tsInputString"));
    pgcInput->addTab(tsInputString, QString());

    imgHint = new QLabel(tsInputString);
    imgHint->setObjectName(QStringLiteral("imgHint"));
    imgHint->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblHint2 = new QLabel(tsInputString);
    lblHint2->setObjectName(QStringLiteral("lblHint2"));
    lblHint = new QLabel(QStringLiteral("Your string:"), tsInputString);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    edtString = new QLineEdit(tsInputString);
    edtString->setObjectName(QStringLiteral("edtString"));
    edtString->setMinimumWidth(260);

    auto *grid = new QGridLayout(tsInputString);
    grid->addWidget(imgHint, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblHint2, 0, 1, 1, 2);
    grid->addWidget(lblHint, 1, 1);
    grid->addWidget(edtString, 1, 2);
    grid->setColumnStretch(2, 1);

    QDialogButtonBox *buttons = CreateOkCancelButtons(this, btnOK, btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcInput);
    layout->addWidget(buttons);
    // With SetFixedSize the window keeps its layout's size hint, so it follows the length of the
    // prompts set in showEvent.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(edtString, &QLineEdit::textChanged, this, &TfrmInputString::edtStringChange);
}

void TfrmInputString::showEvent(QShowEvent *event)
{
    const QString lower = Fshowcaption.toLower();
    // Example: the caption "Page" gives the title "Input page", the prompt "Page:" and, without
    // FExists, "Please input the page".
    const QString title = QStringLiteral("Input %1").arg(lower);
    setWindowTitle(title);
    pgcInput->setTabText(0, title);
    lblHint->setText(QStringLiteral("%1:").arg(Fshowcaption));
    lblHint2->setText(FExists ? QStringLiteral("%1 exists,please input another %2").arg(Fshowcaption, lower)
                              : QStringLiteral("Please input the %1").arg(lower));
    // stString installs no validator, so any text is accepted.
    switch (FStringType) {
    case stInteger:
        InstallFieldValidator(edtString, TFieldKind::SignedNumber);
        break;
    case stFloat:
        InstallFieldValidator(edtString, TFieldKind::Decimal);
        break;
    case stFile:
        InstallFieldValidator(edtString, TFieldKind::FileName);
        break;
    case stDirectory:
        InstallFieldValidator(edtString, TFieldKind::FolderPath);
        break;
    case stString:
        break;
    }
    // Set the text before remembering the initial value, so OK starts enabled.
    edtString->setText(Fvalue);
    // OK is forced on whatever the textChanged handler decided, so the unchanged value can be
    // confirmed as it is. Only after the first edit does OK follow the comparison with FinitValue.
    btnOK->setEnabled(true);
    FinitValue = Fvalue;
    edtString->setFocus();
    if (auto *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfrmInputString::edtStringChange(const QString &text)
{
    Fvalue = text;
    // Typing back the initial text disables OK again.
    btnOK->setEnabled(text != FinitValue);
}
