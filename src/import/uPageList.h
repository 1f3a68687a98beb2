// The page list without a window: the magazine's pages in page order, each with its page image file
// and its record in a page registry; how files become pages, and how selected pages move and go.
// The main window shows it as thumbnails; pagelark-cli adds pages through it.
#pragma once

#include "model/uImageInfoPool.h"

#include <QAbstractListModel>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

enum class TPageMove { Up, Down, First, Last };

// The record of a new page: the page image is file; a page of pdfFile (not empty) takes
// resourceType, the PDF and index (its position in the PDF from 0); an image page has type 0 and
// its own file as source.
std::unique_ptr<TImageInfo> NewPageRecord(const QString &file, int index, int resourceType,
                                          const QString &pdfFile);

// The resource type of a PDF's pages for the storage choice of the PDF dialog: 1 (the PDF goes into
// the package whole) for storage 0, 0 (its pages are stored as images) otherwise.
int PdfResourceType(int storage);

// The files directly in folder that IsWebImageFile accepts, hidden ones left out, ordered by name
// as a file manager shows them ("page2" before "page10"), so the page order does not depend on how
// the file system happens to list them.
QStringList WebImageFilesIn(const QString &folder);

// The page order after moving the selected rows (any order, no duplicates) of count pages: element
// i is the old row of the page that is now at row i. Up moves every selected page one place up,
// from the topmost to the lowest; a selected page that cannot go further up stays and holds back
// the selected page below it. First repeats Up until the topmost selected page is first, so the
// distances between the selected pages stay. Down and Last mirror them.
std::vector<int> MovedPageOrder(int count, const std::vector<int> &selectedRows, TPageMove move);

// Whether the move changes anything: Up and First when the topmost selected page is not first,
// Down and Last when the lowest selected page is not last.
bool PageMoveApplies(int count, const std::vector<int> &selectedRows, TPageMove move);

// The rows of the list: the caption (display role) is the file name without folder and extension,
// the decoration role the thumbnail picture once somebody has set it.
class TPageList : public QAbstractListModel
{
    Q_OBJECT
public:
    enum { ImageFileRole = Qt::UserRole + 1 };

    // The records of pages added here are put into pool, which must outlive the list.
    explicit TPageList(TImageInfoPool &pool, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Takes a QImage for the decoration role (the thumbnail); nothing else can be changed.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    const QString &imageFile(int row) const { return fEntries.at(size_t(row)).imageFile; }
    TImageInfo *imageInfo(int row) const { return fEntries.at(size_t(row)).imageInfo; }
    // The records in page order, not owned: what a document or a build takes.
    TImageInfoList pages() const;

    // Shows pages whose records exist already (those of a loaded document) after the present ones;
    // the records stay where they are owned.
    void AppendPages(const TImageInfoList &pages);
    // A page for each file in order (NewPageRecord with the file's position in files), put into the
    // registry and appended at the end, all at once after the records are made. progress(i, n) runs
    // before the record of file i is made, for a window's status text.
    void AddPages(const QStringList &files, int resourceType, const QString &pdfFile,
                  const std::function<void(int index, int count)> &progress = {});
    // Reorders by MovedPageOrder; persistent indexes (a view's selection) follow their pages.
    void MovePages(const std::vector<int> &selectedRows, TPageMove move);
    // Removes the rows (any order). When no page is left the registry is emptied, which releases
    // every record; otherwise the removed pages' records stay in it.
    void RemovePages(std::vector<int> rows);
    // Removes every page and empties the registry.
    void Clear();

private:
    struct TEntry {
        QString imageFile;
        TImageInfo *imageInfo;
        QImage thumbnail;
    };
    void AppendEntries(std::vector<TEntry> entries);

    TImageInfoPool &fPool;
    std::vector<TEntry> fEntries;
};
