/*
 * Implements the shared dialog helpers: button boxes wired to a dialog's accept and reject, modal
 * one-line and multi-line input dialogs, folder and file pickers, file filters, help opening and
 * the found or not-found path marks. When no parent is given, the input helpers and the folder
 * picker use the active window, and they return an empty string on Cancel. The folder picker keeps
 * one remembered folder for the whole process. Every caller shares it, and each SelectFolder call
 * both reads it and overwrites it.
 */
#include "ui/uExtendDialogs.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include "ui/uFrmInputMemo.h"
#include "ui/uFrmInputString.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// Created empty on first use. A cancelled SelectFolder writes its empty result back here, so the
// next call starts at its own rootFolder again.
QString &rememberedFolder()
{
    static QString folder;
    return folder;
}

} // namespace

// The buttons are created without a parent and are reparented when added to the box, and the box
// is a child of dialog, so dialog owns all three. The two pointers are handed back through the
// references for the caller to keep.
QDialogButtonBox *CreateOkCancelButtons(QDialog *dialog, QPushButton *&btnOK, QPushButton *&btnCancel,
                                        std::function<void()> onOk)
{
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    // A given onOk replaces accept, so OK leaves the dialog open until onOk itself accepts or
    // rejects it. The connection has dialog as its context, so it ends when dialog is destroyed.
    if (onOk)
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, std::move(onOk));
    else
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QString ApplicationTitle()
{
    return QStringLiteral("Pagelark");
}

QString AskString(const QString &name, const QString &value, TStringType stringType, bool exists, QWidget *parent)
{
    // The dialog lives on the stack and runs with exec, so its value is copied out before it is
    // destroyed on return.
    TfrmInputString dialog(parent ? parent : QApplication::activeWindow());
    dialog.setShowcaption(name);
    dialog.setValue(value);
    dialog.setStringType(stringType);
    dialog.setExists(exists);
    return dialog.exec() == QDialog::Accepted ? dialog.value() : QString();
}

QString AskText(const QString &text, QWidget *parent)
{
    TfrmInputText dialog(parent ? parent : QApplication::activeWindow());
    dialog.setValue(text);
    return dialog.exec() == QDialog::Accepted ? dialog.value() : QString();
}

bool SelectFolder(const QString &title, const QString &rootFolder, QString &folder, QWidget *parent)
{
    folder.clear();
    // A remembered folder wins over rootFolder; rootFolder is used only while nothing is
    // remembered.
    const QString start = rememberedFolder().isEmpty() ? rootFolder : rememberedFolder();
    folder = QFileDialog::getExistingDirectory(parent ? parent : QApplication::activeWindow(), title, start,
                                               QFileDialog::ShowDirsOnly);
    rememberedFolder() = folder;
    return !folder.isEmpty();
}

QToolButton *NamedToolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

QString StartFolder(const QString &path, const QString &fallback)
{
    // Example: "C:/Books/a.png" gives "C:/Books", and an empty path gives fallback unchanged.
    return path.isEmpty() ? fallback : QFileInfo(path).absolutePath();
}

QString ChooseFile(QWidget *parent, const QString &filter, const QString &remembered)
{
    // remembered names a file, so only its folder is used. An empty remembered gives an empty
    // start folder, which leaves the starting place to QFileDialog.
    return QFileDialog::getOpenFileName(parent, QString(), StartFolder(remembered, QString()), filter);
}

QString AskSaveFile(QWidget *parent, const QString &folder, const QString &filter, const QString &suffix,
                    const QString &name)
{
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added only when the chosen name has none.
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty())
        dialog.selectFile(name);
    // An accepted dialog with no selected file is treated like Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString PictureFilter()
{
    return QStringLiteral("Android Image files (*.png *.jpg *.gif *.bmp);;PNG files (*.png);;"
                          "JPEG files (*.jpg);;GIF files (*.gif);;Bitmap files (*.bmp)");
}

QString UnspacedPictureFilter()
{
    return QStringLiteral("Android Image files(*.png *.jpg *.gif *.bmp);;PNG files(*.png);;"
                          "JPEG files(*.jpg);;GIF files(*.gif);;Bitmap files(*.bmp)");
}

QString AudioFilter()
{
    return QStringLiteral(
        "Android Audio files (*.mp3 *.wav *.wma);;MP3 files (*.mp3);;WAV files (*.wav);;WMA files (*.wma)");
}

void OpenHelp(int message)
{
    // The message text is the target. One starting with "http" is opened as it is; any other is
    // appended directly to GetProgramFolder with no separator added.
    const QString target = Messages.at(size_t(message));
    ShellOpen(target.startsWith(QLatin1String("http")) ? target : GetProgramFolder() + target);
}

QPixmap DrawPathMark(bool found)
{
    // A new QPixmap has undefined contents, so it is filled transparent before anything is
    // painted.
    QPixmap mark(20, 20);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(found ? QColor(0x2e, 0x9d, 0x3a) : QColor(0xd0, 0x2b, 0x2b));
    // The circle sits one pixel in from each edge, so its antialiased rim stays inside the 20 by
    // 20 pixmap.
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (found) {
        painter.drawPolyline(QPolygonF{QPointF(5.5, 10.5), QPointF(8.5, 13.5), QPointF(14.5, 6.5)});
    } else {
        painter.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
        painter.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    }
    return mark;
}
