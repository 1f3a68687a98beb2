#include "import/uImageSource.h"

#include "import/uFrmTranslating.h"
#include "import/uGhostscript.h"
#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "model/uMessages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

QStringList TImageFromFile::LoadImages()
{
    const QString filter = QStringLiteral("Android Image files (*.png *.jpg *.gif *.bmp);;PNG files (*.png);;"
                                          "JPEG files (*.jpg);;GIF files (*.gif);;Bitmap files (*.bmp)");
    const QString folder =
        fUser.loadImagePath().isEmpty() ? QString() : QFileInfo(fUser.loadImagePath()).absolutePath();
    const QStringList chosen =
        QFileDialog::getOpenFileNames(fParent, QStringLiteral("Add image files"), folder, filter);
    QStringList files;
    for (const QString &file : chosen) {
        fUser.set_loadImagePath(file);
        if (IsImageFile(file))
            files.append(file);
    }
    return files;
}

QStringList TImageFromFolder::LoadImages()
{
    QString folder;
    if (!SelectFolder(QStringLiteral("Add images from folder"), fUser.loadImageFolder(), folder, fParent))
        return {};
    fUser.set_loadImageFolder(folder);
    return WebImageFilesIn(folder);
}

QStringList TImageFromPDF::LoadImages()
{
    if (SearchGhostscriptPath().isEmpty() && fUser.gsPath().isEmpty()) {
        const auto answer = QMessageBox::question(fParent, ApplicationTitle(), Messages.at(88),
                                                  QMessageBox::Ok | QMessageBox::Cancel);
        if (answer == QMessageBox::Ok)
            ShellOpen(Messages.at(89));
        return {};
    }
    TfrmTranslating translating(fUser, fParent);
    translating.exec();
    FpdfFile = translating.pdfFile();
    Fstorage = translating.storage();
    return translating.imageList();
}
