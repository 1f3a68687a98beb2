// The Ghostscript path dialog: the automatic search or a root folder set by hand.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TUser;

class TfrmGsPath : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGsPath(TUser &user, QWidget *parent = nullptr);

    // The picture of ilOkNot that imgPathOK shows: 0 the console program is there, 1 it is not.
    int pathMark() const { return FpathMark; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void RefreshState();
    void btnBroswerClick();
    void btnOKClick();

    TUser &fUser;
    bool fShown = false;
    int FpathMark = 1;
    std::array<QPixmap, 2> ilOkNot;

    QTabWidget *pgcGsPath;
    QWidget *tsGsPath;
    QLabel *lblTips;
    QLabel *lblTips2;
    QRadioButton *rbUseDefault;
    QLabel *lblPathTitleS;
    QLabel *lblPathValue;
    QRadioButton *rbSetByHand;
    QLabel *lblGsPath;
    QLineEdit *edtGsPath;
    QPushButton *btnBroswer;
    QLabel *imgPathOK;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
