// The image sources of the page list: image files chosen in a dialog, the images of a folder, and
// the pages of a PDF converted by the conversion window. Each asks the user and returns the image
// files to add as pages, in page order.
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

// The page images of a PDF chosen and converted by TfrmTranslating. Without any known Ghostscript
// it offers the installation help (message 88) instead and returns nothing.
class TImageFromPDF : public TImageSource
{
public:
    TImageFromPDF(TUser &user, QWidget *parent) : fUser(user), fParent(parent) {}
    QStringList LoadImages() override;

    // After LoadImages: the PDF chosen and the storage choice of the PDF dialog.
    const QString &pdfFile() const { return FpdfFile; }
    int storage() const { return Fstorage; }

private:
    TUser &fUser;
    QWidget *fParent;
    QString FpdfFile;
    int Fstorage = 0;
};
