/*
 * The two image sources. One uses a multi-file dialog filtered by IsImageFile; the other lists the
 * web images directly in a picked folder. Each stores the user's last choice in TUser for the next
 * time.
 */
#include "import/uImageSource.h"

#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

QStringList TImageFromFile::LoadImages()
{
    const QString filter = PictureFilter();
    const QString folder = StartFolder(fUser.loadImagePath(), QString());
    const QStringList chosen =
        QFileDialog::getOpenFileNames(fParent, QStringLiteral("Add image files"), folder, filter);
    QStringList files;
    for (const QString &file : chosen) {
        // Stored for every chosen file, accepted or not, so the last one chosen is kept.
        fUser.set_loadImagePath(file);
        if (IsImageFile(file))
            files.append(file);
    }
    return files;
}

QStringList TImageFromFolder::LoadImages()
{
    QString folder;
    // A cancelled picker returns an empty list and leaves loadImageFolder as it was.
    if (!SelectFolder(QStringLiteral("Add images from folder"), fUser.loadImageFolder(), folder, fParent))
        return {};
    fUser.set_loadImageFolder(folder);
    return WebImageFilesIn(folder);
}
