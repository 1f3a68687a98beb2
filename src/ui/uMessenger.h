// The one place where the windows tell the user something or ask: message boxes titled with the
// application's name, errors with the error icon, notices with the information icon.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

void ShowError(QWidget *parent, const QString &text);
void ShowWarning(QWidget *parent, const QString &text);
void ShowNotice(QWidget *parent, const QString &text);
bool AskYesNo(QWidget *parent, const QString &text);
bool AskOkCancel(QWidget *parent, const QString &text);
// Yes, No or Cancel.
QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text);
