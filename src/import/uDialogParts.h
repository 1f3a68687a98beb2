// Parts shared by the import windows.
#pragma once

#include "ui/uExtendDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

// Lays out a fixed-size dialog: body above btnOK (default) and btnCancel (closes with Cancel).
// okClick runs on OK and closes the dialog itself.
template <class TDialog>
void LayOutWithOkCancel(TDialog *dialog, QWidget *body, void (TDialog::*okClick)(), QPushButton *&btnOK,
                        QPushButton *&btnCancel)
{
    QDialogButtonBox *buttons =
        CreateOkCancelButtons(dialog, btnOK, btnCancel, [dialog, okClick] { (dialog->*okClick)(); });
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
