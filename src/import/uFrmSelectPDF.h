// The PDF selection dialog: the PDF file, the resolution, cache clearing and how the PDF is stored.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TUser;

class TfrmSelectPDF : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectPDF(TUser &user, QWidget *parent = nullptr);

    // Empty unless OK was pressed (then the typed path, even when no such file exists).
    const QString &PDFFile() const { return FPDFFile; }
    // 10 to 1000; 0 unless OK was pressed with an existing file.
    int DPI() const { return FDPI; }
    bool ClearCache() const { return FClearCache; }
    // 0: the PDF is stored whole in the application; 1: its pages are stored as images.
    int Storage() const { return FStorage; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void QualityClick(int qualityType);
    void btnBrowseClick();
    void btnOKClick();

    TUser &fUser;
    bool fShown = false;
    QString FPDFFile;
    int FDPI = 0;
    bool FClearCache = false;
    int FStorage = 0;

    QTabWidget *pgcSelectPDF;
    QWidget *tsSelectPDF;
    QLabel *lblSelectPDF;
    QLineEdit *edtPDFFile;
    QPushButton *btnBrowse;
    QCheckBox *chkClearCache;
    QLabel *lblImageQuality;
    QFrame *pnlQuality;
    QButtonGroup *fQualityButtons;
    QRadioButton *rbLowQuality;
    QRadioButton *rbNormalQuality;
    QRadioButton *rbHighQuality;
    QRadioButton *rbCustomQuality;
    QSpinBox *udQualityDPI;
    QLineEdit *edtQualityDPI;
    QLabel *lblDPIHint;
    QLabel *lblStorage;
    QFrame *pnlStorage;
    QButtonGroup *fStorageButtons;
    QRadioButton *rbSavePDF;
    QRadioButton *rbSaveImage;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

// Asks for the password of pdfFile in a box over window, on window's thread, while the calling
// thread (a conversion's) waits; password holds the text typed last and receives the new one. False
// when the box was cancelled.
bool AskPdfPassword(QWidget *window, const QString &pdfFile, QString &password);
