// Parts shared by the import windows.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

// Components carry their names as objectName: language files and tests find them by it.
template <class TComponent> TComponent *Named(TComponent *component, const char *name)
{
    component->setObjectName(QString::fromLatin1(name));
    return component;
}

// Lays out a fixed-size dialog: body above btnOK (default) and btnCancel (closes with Cancel).
// okClick runs on OK and closes the dialog itself.
template <class TDialog>
void LayOutWithOkCancel(TDialog *dialog, QWidget *body, void (TDialog::*okClick)(), QPushButton *&btnOK,
                        QPushButton *&btnCancel)
{
    btnOK = Named(new QPushButton(QStringLiteral("OK")), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    QObject::connect(btnOK, &QPushButton::clicked, dialog, okClick);
    QObject::connect(btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
