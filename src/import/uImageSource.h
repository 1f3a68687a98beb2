// The image sources that ask the user: image files chosen in a dialog and the images of a folder.
// Each returns the image files to add as pages, in page order; the pages are made elsewhere.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TUser;

class TImageSource
{
public:
    virtual ~TImageSource() = default;
    // The image files to add; empty when there is nothing to add (the user cancelled).
    virtual QStringList LoadImages() = 0;
};

// Several files from an open-file dialog; those IsImageFile accepts, in the dialog's order. The
// dialog starts in the folder of loadImagePath, which keeps the last file chosen.
class TImageFromFile : public TImageSource
{
public:
    TImageFromFile(TUser &user, QWidget *parent) : fUser(user), fParent(parent) {}
    QStringList LoadImages() override;

private:
    TUser &fUser;
    QWidget *fParent;
};

// The images directly in a folder chosen with SelectFolder (WebImageFilesIn). The picker starts at
// loadImageFolder, which keeps the folder chosen.
class TImageFromFolder : public TImageSource
{
public:
    TImageFromFolder(TUser &user, QWidget *parent) : fUser(user), fParent(parent) {}
    QStringList LoadImages() override;

private:
    TUser &fUser;
    QWidget *fParent;
};
