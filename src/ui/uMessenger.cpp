/*
 * Wraps QMessageBox's static functions so that every box carries ApplicationTitle as its caption.
 * The question helpers block until answered, and where only two buttons are offered they reduce
 * the answer to a bool.
 */
#include "ui/uMessenger.h"

#include "ui/uExtendDialogs.h"

void ShowError(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, ApplicationTitle(), text);
}

void ShowWarning(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, ApplicationTitle(), text);
}

void ShowNotice(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, ApplicationTitle(), text);
}

bool AskYesNo(QWidget *parent, const QString &text)
{
    // Any answer other than Yes, including closing the box, gives false.
    return QMessageBox::question(parent, ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool AskOkCancel(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, ApplicationTitle(), text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, ApplicationTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}
