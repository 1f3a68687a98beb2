#include "import/uImageSource.h"

#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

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
