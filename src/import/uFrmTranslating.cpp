/*
 * The conversion window. On its first show it centres itself, then, once the event loop turns,
 * asks for the PDF (unless a setter already gave one) and starts a TTranslateThread with the file,
 * resolution, cache choice, Ghostscript root and the list for the page images. The worker's
 * progress signal rewrites the label. Its finished signal copies the error text, destroys the
 * worker, shows any error and closes the window. Password requests from the worker run on the
 * window's thread through a blocking queued call, and Cancel and reject only ask the worker to
 * stop.
 */
#include "import/uFrmTranslating.h"

#include "import/uDialogParts.h"
#include "import/uFrmSelectPDF.h"
#include "import/uGhostscript.h"
#include "import/uTranslatePdf.h"
#include "ui/uExtendDialogs.h"
#include "model/uMessages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TfrmTranslating::TfrmTranslating(TUser &user, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), fUser(user)
{
    setObjectName(QStringLiteral("frmTranslating"));
    QFont bold = font();
    bold.setBold(true);
    // Set on the window so every child label and button inherits the bold font.
    setFont(bold);

    pnlTranslate = Named(new QFrame(this), "pnlTranslate");
    pnlTranslate->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlTranslate->setLineWidth(2);
    imgLoad = Named(new QLabel, "imgLoad");
    imgLoad->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    lblLoad = Named(new QLabel(QStringLiteral("Loading PDF file  [ %d / %d ] , please wait!")), "lblLoad");
    // A floor for the label, so short progress texts do not shrink the fixed-size window.
    lblLoad->setMinimumWidth(360);
    btnCancel = Named(new QPushButton(QStringLiteral("Cancel")), "btnCancel");
    // Keeps Cancel from becoming the default button, so Enter does not cancel when it has focus.
    btnCancel->setAutoDefault(false);

    auto *row = new QHBoxLayout(pnlTranslate);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(imgLoad);
    row->addWidget(lblLoad, 1);
    row->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTranslate);
    // The window takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnCancel, &QPushButton::clicked, this, &TfrmTranslating::btnCancelClick);
}

TfrmTranslating::~TfrmTranslating() = default;

void TfrmTranslating::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, for example after a restore; fShown makes centring and the
    // worker start happen only once.
    if (fShown)
        return;
    fShown = true;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Replaces the placeholder text before the worker reports any page.
    lblLoad->setText(FormatMessage(87, 0, 0));
    // The selection dialog opens over this window once it is on the screen.
    QTimer::singleShot(0, this, &TfrmTranslating::FormShow);
}

void TfrmTranslating::FormShow()
{
    // A file set with setPdfFile skips the dialog, and the setters' resolution, cache and storage
    // values are used as they stand.
    if (FpdfFile.isEmpty()) {
        TfrmSelectPDF selection(fUser, this);
        selection.exec();
        // Copied whatever the answer: a cancelled selection leaves the file empty.
        FpdfFile = selection.PDFFile();
        Fdpi = selection.DPI();
        Fclear = selection.ClearCache();
        Fstorage = selection.Storage();
    }
    Fthread =
        std::make_unique<TTranslateThread>(FpdfFile, Fdpi, Fclear, CurrentGhostscriptRoot(fUser), FimageList);
    // The lambda runs on the worker thread. The blocking queued call stops the worker until
    // AskPassword returns on the window's thread, which keeps the by-reference captures of
    // password and answered valid. It must never be called from the window's thread itself.
    Fthread->translator().setPasswordAsker([this](QString &password) {
        bool answered = false;
        QMetaObject::invokeMethod(
            this, [&] { answered = AskPassword(password); }, Qt::BlockingQueuedConnection);
        return answered;
    });
    // Emitted from the worker thread, so these calls are queued to the window's thread.
    connect(Fthread.get(), &TTranslateThread::progress, this, &TfrmTranslating::ThreadProgress);
    // finished comes after run has returned, so ThreadFinished can destroy the thread object
    // without cutting the worker short.
    connect(Fthread.get(), &QThread::finished, this, &TfrmTranslating::ThreadFinished);
    Fthread->start();
}

bool TfrmTranslating::AskPassword(QString &password)
{
    bool ok = false;
    // The box is pre-filled with the password typed last.
    const QString typed =
        QInputDialog::getText(this, Messages.at(85), FormatMessage(86, QStringLiteral("\n") + FpdfFile),
                              QLineEdit::Normal, password, &ok);
    // On cancel the caller's password is left unchanged.
    if (ok)
        password = typed;
    return ok;
}

void TfrmTranslating::ThreadProgress(int current, int count)
{
    // The page being rendered: one past the pages written, never beyond the count.
    lblLoad->setText(FormatMessage(87, qMin(current + 1, count), count));
}

void TfrmTranslating::ThreadFinished()
{
    // Copied first: the text is gone with the worker once it is reset.
    FerrorText = Fthread->errorText();
    Fthread.reset();
    if (!FerrorText.isEmpty())
        QMessageBox::warning(this, ApplicationTitle(), FerrorText);
    // Closes the same way on success, error or cancel; the caller tells them apart by errorText
    // and imageList.
    accept();
}

void TfrmTranslating::btnCancelClick()
{
    // With no worker (before it starts or after it ends) there is nothing to stop, and Escape does
    // nothing.
    if (!Fthread)
        return;
    // Disabled so a second press does nothing; the window stays until the worker reports finished.
    btnCancel->setEnabled(false);
    Fthread->Cancel();
}

void TfrmTranslating::reject()
{
    // QDialog::reject is never called, so Escape and closing the window never close it directly.
    btnCancelClick();
}
