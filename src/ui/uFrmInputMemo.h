// The multi-line input dialog: Ctrl+Enter confirms, Escape cancels.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmInputText : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInputText(QWidget *parent = nullptr);

    const QString &value() const { return FValue; }
    void setValue(const QString &value) { FValue = value; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mmoMainChange();

    // The text the dialog returns: set before showing and updated as the user types.
    QString FValue;
    // The text at the last show; OK is enabled only while the text differs from it.
    QString FOrigValue;
    QPlainTextEdit *mmoMain;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
