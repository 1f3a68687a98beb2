// The conversion window: asks for the PDF (unless the caller set one), runs the conversion worker,
// shows the page reached and the page count, offers Cancel and closes itself when the worker is done.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class TTranslateThread;
class TUser;

class TfrmTranslating : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTranslating(TUser &user, QWidget *parent = nullptr);
    ~TfrmTranslating() override;

    // Set before showing to convert without the selection dialog.
    void setPdfFile(const QString &pdfFile) { FpdfFile = pdfFile; }
    void setDpi(int dpi) { Fdpi = dpi; }
    void setClear(bool clear) { Fclear = clear; }
    void setStorage(int storage) { Fstorage = storage; }

    // Read after the dialog has closed: the page images in page order (empty when nothing was
    // converted), the PDF and the storage choice.
    const QStringList &imageList() const { return FimageList; }
    const QString &pdfFile() const { return FpdfFile; }
    int storage() const { return Fstorage; }
    // What went wrong, already shown to the user; empty when nothing did.
    const QString &errorText() const { return FerrorText; }

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and closing the window cancel; the window closes once the worker has ended.
    void reject() override;

private:
    void FormShow();
    void btnCancelClick();
    void ThreadProgress(int current, int count);
    void ThreadFinished();
    // On the window's thread, for the worker: the password box; false when cancelled.
    bool AskPassword(QString &password);

    TUser &fUser;
    bool fShown = false;
    std::unique_ptr<TTranslateThread> Fthread;
    QStringList FimageList;
    QString FpdfFile;
    int Fdpi = 0;
    bool Fclear = false;
    int Fstorage = 0;
    QString FerrorText;

    QFrame *pnlTranslate;
    QLabel *imgLoad;
    QLabel *lblLoad;
    QPushButton *btnCancel;
};
