// How files become pages, and the magazine's pages as the rows of a list model: the caption is the
// file name without folder and extension, the decoration the page's thumbnail once somebody made it.
// The main window shows it as thumbnails; the rows follow the document's pages, undo included.
#pragma once

#include "model/uMagazineDocument.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QStringList>

class TJobContext;

// The record of a new page: the page image is file; a page of pdfFile (not empty) takes
// resourceType, the PDF and index (its position in the PDF from 0); an image page has type 0 and
// its own file as source.
TImageInfo NewPageRecord(const QString &file, int index, int resourceType, const QString &pdfFile);

// The resource type of a PDF's pages for the storage choice of the PDF dialog: 1 (the PDF goes into
// the package whole) for storage 0, 0 (its pages are stored as images) otherwise.
int PdfResourceType(int storage);

struct TNewPages {
    TImageInfoList pages;
    QStringList refused; // files that hold no picture this program can read
};
// Pages of image files in their order; files that are no pictures are refused, not made blank pages.
TNewPages NewImagePages(const QStringList &files, TJobContext *job = nullptr);
// Pages of a PDF's page images, in page order.
TImageInfoList NewPdfPages(const QStringList &images, const QString &pdfFile, int storage);

// The files directly in folder that IsWebImageFile accepts, hidden ones left out, ordered by name
// as a file manager shows them ("page2" before "page10"), so the page order does not depend on how
// the file system happens to list them.
QStringList WebImageFilesIn(const QString &folder);

class TPageList : public QAbstractListModel
{
    Q_OBJECT
public:
    enum { ImageFileRole = Qt::UserRole + 1, PageIdRole };

    explicit TPageList(TMagazineDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Takes a QImage for the decoration role (the thumbnail); nothing else can be changed.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    const QString &imageFile(int row) const;
    bool hasThumbnail(int row) const;

private:
    void followMove(const std::vector<int> &order);

    TMagazineDocument &fDocument;
    // By page id: a page removed and brought back by undo keeps its picture.
    QHash<int, QImage> fThumbnails;
};
