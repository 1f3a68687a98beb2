/*
 * Implements the multi-line input dialog. While the dialog is shown, the text edit's changes are
 * mirrored into FValue. OK is enabled only for non-blank text that differs from the text the
 * dialog opened with. An event filter on the edit turns Ctrl+Enter into OK and Escape into Cancel.
 */
#include "ui/uFrmInputMemo.h"

#include "ui/uExtendDialogs.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInputText::TfrmInputText(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputText"));
    mmoMain = new QPlainTextEdit(this);
    mmoMain->setObjectName(QStringLiteral("mmoMain"));
    mmoMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    mmoMain->setFont(font);
    mmoMain->installEventFilter(this);

    QDialogButtonBox *buttons = CreateOkCancelButtons(this, btnOK, btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mmoMain);
    layout->addWidget(buttons);
    resize(480, 320);

    connect(mmoMain, &QPlainTextEdit::textChanged, this, &TfrmInputText::mmoMainChange);
}

void TfrmInputText::showEvent(QShowEvent *event)
{
    setWindowTitle(ApplicationTitle());
    // The opening value is captured on every show, so the call below leaves OK disabled until the
    // text changes.
    FOrigValue = FValue;
    mmoMain->setPlainText(FValue);
    mmoMainChange();
    mmoMain->setFocus();
    if (auto *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfrmInputText::mmoMainChange()
{
    // Every change counts, typed or pasted with the mouse, so OK never returns a stale text.
    const QString text = mmoMain->toPlainText();
    if (isVisible())
        FValue = text;
    // Whitespace-only text counts as empty: "  \n" keeps OK disabled.
    btnOK->setEnabled(!text.trimmed().isEmpty() && text != FOrigValue);
}

bool TfrmInputText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mmoMain && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, which is masked off so Ctrl works with either Enter
        // key. Any extra modifier, such as Shift, lets the key through to the edit as a line
        // break.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            if (btnOK->isEnabled())
                btnOK->click();
            // The key is consumed even while OK is disabled, so Ctrl+Enter never inserts a line
            // break.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            btnCancel->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
