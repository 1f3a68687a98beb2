// The Android SDK path dialog: where the SDK is whose tools the Tool menu opens and whose adb is used.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TUser;

class TfrmSetAndroidSDK : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSetAndroidSDK(TUser &user, QWidget *parent = nullptr);

    // The picture of ilOkNot that imgPathOK shows: 0 an SDK is in the folder, 1 not.
    int pathMark() const { return FpathMark; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void edtAsPathChange();
    void btnBroswerClick();
    void btnOKClick();

    TUser &fUser;
    bool fShown = false;
    int FpathMark = 1;
    std::array<QPixmap, 2> ilOkNot;

    QTabWidget *pgcAsPath;
    QWidget *tsAsPath;
    QLabel *imgTips;
    QLabel *lblTips;
    QLabel *lblTips2;
    QLabel *lblCanDownload;
    QLabel *lblDownloadSDK;
    QLabel *lblAsPath;
    QLineEdit *edtAsPath;
    QPushButton *btnBroswer;
    QLabel *imgPathOK;
    QLabel *lblPathState;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
