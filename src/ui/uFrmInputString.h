// The one-line input dialog: asks for a named thing, filtering keys by the kind of text asked for.
#pragma once

#include "ui/uExtendDialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmInputString : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInputString(QWidget *parent = nullptr);

    const QString &showcaption() const { return Fshowcaption; }
    void setShowcaption(const QString &caption) { Fshowcaption = caption; }
    const QString &value() const { return Fvalue; }
    void setValue(const QString &value) { Fvalue = value; }
    TStringType StringType() const { return FStringType; }
    void setStringType(TStringType type) { FStringType = type; }
    bool Exists() const { return FExists; }
    void setExists(bool exists) { FExists = exists; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void edtStringChange(const QString &text);

    // The thing asked for, as shown in the prompts; its lowercase form fills the title.
    QString Fshowcaption;
    // The text in and out: given before exec and updated on each edit.
    QString Fvalue;
    TStringType FStringType = stString;
    // When set, the prompt says the given name exists and asks for another.
    bool FExists = false;
    // The value at the last show. After an edit, OK stays disabled while the text equals it.
    QString FinitValue;

    QTabWidget *pgcInput;
    QWidget *tsInputString;
    QLabel *imgHint;
    QLabel *lblHint2;
    QLabel *lblHint;
    QLineEdit *edtString;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
