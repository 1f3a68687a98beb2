/*
 * Collects the settings for importing a PDF: the file, an image quality (three preset resolutions
 * or a custom DPI), whether to clear the cache, and whether to store the PDF itself or its pages
 * as images. On the first show the dialog resets its result fields and loads the user's saved
 * choices. On OK it copies the choices into the F fields for the caller and saves them back to the
 * user, but only when the file exists. AskPdfPassword is a free helper that asks for a PDF's
 * password on the window's thread, whichever thread calls it.
 */
#include "import/uFrmSelectPDF.h"

#include "import/uDialogParts.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uLanguage.h"
#include "ui/uMessenger.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QThread>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace
{

// The id of rbCustomQuality in fQualityButtons; ids 0 to 2 are the presets and index presetDpi.
constexpr int customQuality = 3;
// The resolution of each preset quality type (low, normal, high).
constexpr std::array<int, 3> presetDpi{48, 96, 144};

// Checks the button of id, or none when no button has it.
void CheckOnly(QButtonGroup *group, int id)
{
    // An exclusive group never lets its checked button be unchecked, so exclusivity is off while
    // the buttons are set. With an id no button has, such as -1 or 4, every button ends up
    // unchecked.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(group->id(button) == id);
    group->setExclusive(true);
}

QFrame *Panel(const char *name)
{
    auto *panel = Named(new QFrame, name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

} // namespace

TfrmSelectPDF::TfrmSelectPDF(TUser &user, QWidget *parent) : QDialog(parent), fUser(user)
{
    setObjectName(QStringLiteral("frmSelectPDF"));
    setWindowTitle(QStringLiteral("Select PDF file"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    pgcSelectPDF = Named(new QTabWidget(this), "pgcSelectPDF");
    tsSelectPDF = Named(new QWidget, "tsSelectPDF");
    pgcSelectPDF->addTab(tsSelectPDF, QStringLiteral("Select PDF file and set image quality"));

    lblSelectPDF = Named(new QLabel(QStringLiteral("PDF &file:")), "lblSelectPDF");
    edtPDFFile = Named(new QLineEdit, "edtPDFFile");
    edtPDFFile->setMinimumWidth(320);
    lblSelectPDF->setBuddy(edtPDFFile);
    btnBrowse = Named(new QPushButton(QStringLiteral("Browse...")), "btnBrowse");
    // Return confirms the dialog even while Browse has the focus, as it does when the dialog opens.
    btnBrowse->setAutoDefault(false);
    chkClearCache = Named(new QCheckBox(QStringLiteral("Clear cache before translating")), "chkClearCache");

    lblImageQuality = Named(new QLabel(QStringLiteral("Image quality:")), "lblImageQuality");
    pnlQuality = Panel("pnlQuality");
    rbLowQuality = Named(new QRadioButton(QStringLiteral("&Low")), "rbLowQuality");
    rbNormalQuality = Named(new QRadioButton(QStringLiteral("&Normal")), "rbNormalQuality");
    rbHighQuality = Named(new QRadioButton(QStringLiteral("&High")), "rbHighQuality");
    rbCustomQuality = Named(new QRadioButton(QStringLiteral("&Custom")), "rbCustomQuality");
    // The saved quality type replaces this on the first show.
    rbNormalQuality->setChecked(true);
    fQualityButtons = new QButtonGroup(this);
    // Ids follow the order the buttons are added: Low 0, Normal 1, High 2, Custom 3, matching
    // presetDpi and customQuality.
    for (QRadioButton *button : {rbLowQuality, rbNormalQuality, rbHighQuality, rbCustomQuality})
        fQualityButtons->addButton(button, int(fQualityButtons->buttons().size()));
    udQualityDPI = Named(new QSpinBox, "udQualityDPI");
    udQualityDPI->setRange(10, 1000);
    udQualityDPI->setValue(96);
    // The spin box's own editor; btnOKClick reads it to see whether the typed text was cleared.
    edtQualityDPI = Named(udQualityDPI->findChild<QLineEdit *>(), "edtQualityDPI");
    lblDPIHint = Named(new QLabel(QStringLiteral("DPI")), "lblDPIHint");
    auto *qualityRow = new QHBoxLayout(pnlQuality);
    for (QWidget *widget : std::initializer_list<QWidget *>{rbLowQuality, rbNormalQuality, rbHighQuality,
                                                            rbCustomQuality, udQualityDPI, lblDPIHint})
        qualityRow->addWidget(widget);
    qualityRow->addStretch();

    lblStorage = Named(new QLabel(QStringLiteral("Storage:")), "lblStorage");
    pnlStorage = Panel("pnlStorage");
    rbSavePDF = Named(new QRadioButton(QStringLiteral("Save PDF file in application.")), "rbSavePDF");
    rbSaveImage = Named(new QRadioButton(QStringLiteral(
                            "Translate PDF as images and save in application(retain info of links).")),
                        "rbSaveImage");
    fStorageButtons = new QButtonGroup(this);
    fStorageButtons->addButton(rbSavePDF, 0);
    fStorageButtons->addButton(rbSaveImage, 1);
    auto *storageColumn = new QVBoxLayout(pnlStorage);
    storageColumn->addWidget(rbSavePDF);
    storageColumn->addWidget(rbSaveImage);

    auto *grid = new QGridLayout(tsSelectPDF);
    grid->addWidget(lblSelectPDF, 0, 0);
    grid->addWidget(edtPDFFile, 0, 1);
    grid->addWidget(btnBrowse, 0, 2);
    grid->addWidget(chkClearCache, 1, 1, 1, 2);
    grid->addWidget(lblImageQuality, 2, 0);
    grid->addWidget(pnlQuality, 2, 1, 1, 2);
    // Top-aligned so the label sits beside the first of the two stacked storage options.
    grid->addWidget(lblStorage, 3, 0, Qt::AlignTop);
    grid->addWidget(pnlStorage, 3, 1, 1, 2);

    LayOutWithOkCancel(this, pgcSelectPDF, &TfrmSelectPDF::btnOKClick, btnOK, btnCancel);

    connect(fQualityButtons, &QButtonGroup::idClicked, this, &TfrmSelectPDF::QualityClick);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmSelectPDF::btnBrowseClick);
}

void TfrmSelectPDF::showEvent(QShowEvent *event)
{
    // Shown again after the message box or file dialog closes: only the first show reads the settings.
    if (!fShown) {
        fShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmSelectPDF::FormShow()
{
    ApplyLanguage(this);
    // FDPI stays 0 unless OK finds an existing file, because OK sets it only in that case.
    FPDFFile.clear();
    FDPI = 0;
    FClearCache = false;
    FStorage = 0;
    edtPDFFile->setText(fUser.loadPDFPath());
    udQualityDPI->setValue(fUser.qualityValue());
    // A saved type outside 0 to 3 leaves no quality button checked, and OK then keeps that saved
    // type unchanged.
    CheckOnly(fQualityButtons, fUser.qualityType());
    const bool custom = fUser.qualityType() == customQuality;
    udQualityDPI->setEnabled(custom);
    lblDPIHint->setEnabled(custom);
    // The saved setting is an int; any non-zero value checks the box.
    chkClearCache->setChecked(fUser.clearCache() != 0);
    CheckOnly(fStorageButtons, fUser.pdfStorage());
}

void TfrmSelectPDF::QualityClick(int qualityType)
{
    // The presets give Low 48, Normal 96 and High 144 DPI. Custom keeps the current value and
    // unlocks the spin box.
    if (qualityType != customQuality)
        udQualityDPI->setValue(presetDpi.at(size_t(qualityType)));
    const bool custom = qualityType == customQuality;
    udQualityDPI->setEnabled(custom);
    lblDPIHint->setEnabled(custom);
}

void TfrmSelectPDF::btnBrowseClick()
{
    // The file dialog starts in the folder of the last saved PDF, not the one in the edit box;
    // with no saved path it chooses its own start.
    const QString start =
        fUser.loadPDFPath().isEmpty() ? QString() : QFileInfo(fUser.loadPDFPath()).absolutePath();
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("PDF Files(*.pdf)"));
    if (!chosen.isEmpty())
        edtPDFFile->setText(chosen);
}

void TfrmSelectPDF::btnOKClick()
{
    FPDFFile = edtPDFFile->text();
    // Only an existing file updates the results and the settings. Otherwise a warning names the
    // typed text, and the dialog still accepts with FDPI at 0.
    if (QFileInfo(FPDFFile).isFile()) {
        FDPI = udQualityDPI->value();
        FClearCache = chkClearCache->isChecked();
        // An emptied editor gets the spin box's value back, so its text matches the value that is
        // saved.
        if (edtQualityDPI->text().isEmpty())
            edtQualityDPI->setText(QString::number(udQualityDPI->value()));
        FStorage = rbSaveImage->isChecked() ? 1 : 0;
        fUser.set_loadPDFPath(FPDFFile);
        fUser.set_qualityValue(udQualityDPI->value());
        // checkedId is -1 when no button is checked, and the saved value then stays as it was.
        if (fQualityButtons->checkedId() >= 0)
            fUser.set_qualityType(fQualityButtons->checkedId());
        fUser.set_clearCache(chkClearCache->isChecked() ? 1 : 0);
        if (fStorageButtons->checkedId() >= 0)
            fUser.set_pdfStorage(fStorageButtons->checkedId());
    } else {
        ShowWarning(this, FormatMessage(93, FPDFFile));
    }
    accept();
}

// Asks for the password of pdfFile. password supplies the field's starting text and receives the
// typed text only on OK; the return value says whether OK was pressed.
bool AskPdfPassword(QWidget *window, const QString &pdfFile, QString &password)
{
    bool answered = false;
    QMetaObject::invokeMethod(
        window,
        [&] {
            bool ok = false;
            const QString typed =
                QInputDialog::getText(window, Messages.at(85), FormatMessage(86, QStringLiteral("\n") + pdfFile),
                                      QLineEdit::Password, password, &ok);
            if (ok)
                password = typed;
            answered = ok;
        },
        QThread::currentThread() == window->thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    return answered;
}
