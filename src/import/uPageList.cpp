/*
 * Builds page records from image files and rendered PDF pages, sorts folder listings in natural
 * order, and shows a document's pages as a list model. TPageList holds no pages itself: it reads
 * TMagazineDocument for each row and turns the document's reset, insert, remove, move and change
 * signals into the matching model notifications. Each about-to signal must come before its done
 * signal so the begin and end calls pair up. Its only state is a thumbnail cache keyed by page id.
 */
#include "import/uPageList.h"

#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <numeric>

namespace
{

// The runs of digits and of other characters of a name.
QStringList nameRuns(const QString &name)
{
    QStringList runs;
    // For example, "page10b" gives "page", "10" and "b"; an empty name gives no runs.
    for (int i = 0; i < name.size();) {
        const bool digits = name.at(i).isDigit();
        int end = i;
        while (end < name.size() && name.at(end).isDigit() == digits)
            ++end;
        runs.append(name.mid(i, end - i));
        i = end;
    }
    return runs;
}

// Names as a file manager orders them: runs of digits by their value, the rest without regard to
// letter case; names equal so far by their plain text.
bool nameLess(const QString &a, const QString &b)
{
    const QStringList runsA = nameRuns(a);
    const QStringList runsB = nameRuns(b);
    for (int i = 0; i < runsA.size() && i < runsB.size(); ++i) {
        const QString &x = runsA.at(i);
        const QString &y = runsB.at(i);
        int order;
        // For example, "img2" comes before "img10": "2" has one digit and "10" has two. "img007"
        // and "img7" have equal values here, so the plain text at the end decides.
        if (x.at(0).isDigit() && y.at(0).isDigit()) {
            // Leading zeros do not count; of two numbers the longer is the greater.
            const auto value = [](const QString &run) {
                qsizetype zeros = 0;
                while (zeros < run.size() && run.at(zeros) == QLatin1Char('0'))
                    ++zeros;
                return QStringView(run).mid(zeros);
            };
            const QStringView valueX = value(x);
            const QStringView valueY = value(y);
            order = valueX.size() != valueY.size() ? (valueX.size() < valueY.size() ? -1 : 1)
                                                   : valueX.compare(valueY);
        } else {
            // A digit run against a text run is also compared as text, without regard to case.
            order = x.compare(y, Qt::CaseInsensitive);
        }
        if (order != 0)
            return order < 0;
    }
    // With all shared runs equal, the name with fewer runs comes first, so "img" sorts before
    // "img2".
    return runsA.size() != runsB.size() ? runsA.size() < runsB.size() : a < b;
}

} // namespace

TImageInfo NewPageRecord(const QString &file, int index, int resourceType, const QString &pdfFile)
{
    TImageInfo record;
    record.set_resourceImage(file);
    // A PDF page refers to the PDF and its position in it; a plain image refers to itself with
    // index 0.
    if (!pdfFile.isEmpty()) {
        record.set_resourceType(resourceType);
        record.set_resourceFile(pdfFile);
        record.set_resourceIndex(index);
    } else {
        record.set_resourceType(TImageInfo::rt_Image);
        record.set_resourceFile(file);
        record.set_resourceIndex(0);
    }
    return record;
}

int PdfResourceType(int storage)
{
    // Storage 0 keeps the PDF whole, so pages refer to PDF pages; any other value makes them
    // standalone images.
    return storage == 0 ? TImageInfo::rt_PdfPage : TImageInfo::rt_Image;
}

TNewPages NewImagePages(const QStringList &files, TJobContext *job)
{
    TNewPages result;
    result.pages.reserve(size_t(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        // Checked before each file, so a cancelled job stops between files.
        CheckCancelled(job);
        // Counted from 1: the third of five files reports 3 / 5.
        ReportProgress(job, i + 1, int(files.size()), FormatMessage(105, i + 1, int(files.size())));
        // Only the header is read: a page that is no picture would show blank in the app.
        QImageReader reader(files.at(i));
        if (reader.canRead())
            result.pages.push_back(NewPageRecord(files.at(i), 0, TImageInfo::rt_Image, QString()));
        else
            result.refused.append(files.at(i));
    }
    return result;
}

TImageInfoList NewPdfPages(const QStringList &images, const QString &pdfFile, int storage)
{
    TImageInfoList pages;
    pages.reserve(size_t(images.size()));
    for (int i = 0; i < images.size(); ++i)
        pages.push_back(NewPageRecord(images.at(i), i, PdfResourceType(storage), pdfFile));
    return pages;
}

QStringList WebImageFilesIn(const QString &folder)
{
    const QDir dir(folder);
    // Only files directly in the folder, without hidden ones. They are listed unsorted and then
    // sorted by nameLess, so the order does not depend on the file system.
    QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end(), nameLess);
    QStringList files;
    for (const QString &name : std::as_const(names)) {
        const QString path = dir.absoluteFilePath(name);
        // The image filter runs after sorting, so the kept files stay in natural order.
        if (IsWebImageFile(path))
            files.append(path);
    }
    return files;
}

TPageList::TPageList(TMagazineDocument &document, QObject *parent) : QAbstractListModel(parent), fDocument(document)
{
    connect(&document, &TMagazineDocument::aboutToReset, this, [this] { beginResetModel(); });
    connect(&document, &TMagazineDocument::wasReset, this, [this] {
        // Thumbnails are dropped on reset, so the view must ask for new ones.
        fThumbnails.clear();
        endResetModel();
    });
    connect(&document, &TMagazineDocument::pagesAboutToBeInserted, this,
            [this](int row, int count) { beginInsertRows(QModelIndex(), row, row + count - 1); });
    connect(&document, &TMagazineDocument::pagesInserted, this, [this] { endInsertRows(); });
    connect(&document, &TMagazineDocument::pagesAboutToBeRemoved, this,
            [this](int row, int count) { beginRemoveRows(QModelIndex(), row, row + count - 1); });
    connect(&document, &TMagazineDocument::pagesRemoved, this, [this] { endRemoveRows(); });
    connect(&document, &TMagazineDocument::pagesAboutToBeMoved, this,
            [this] { emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint); });
    connect(&document, &TMagazineDocument::pagesMoved, this, &TPageList::followMove);
    connect(&document, &TMagazineDocument::pageChanged, this, [this](int row) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    });
}

int TPageList::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : fDocument.pageCount();
}

QVariant TPageList::data(const QModelIndex &index, int role) const
{
    // An invalid index, or one from another model, gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TImageInfo &page = fDocument.page(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return FileNameWithoutExt(page.resourceImage());
    case Qt::ToolTipRole:
    case ImageFileRole:
        return page.resourceImage();
    case PageIdRole:
        return page.id();
    case Qt::DecorationRole: {
        // Keyed by page id, so a thumbnail follows its page when rows move.
        const auto thumbnail = fThumbnails.constFind(page.id());
        return thumbnail == fThumbnails.cend() ? QVariant() : QVariant(*thumbnail);
    }
    default:
        return {};
    }
}

bool TPageList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only thumbnails can be set; any other role or an invalid index is refused.
    if (role != Qt::DecorationRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    fThumbnails.insert(fDocument.page(index.row()).id(), value.value<QImage>());
    emit dataChanged(index, index, {Qt::DecorationRole});
    return true;
}

bool TPageList::hasThumbnail(int row) const
{
    // row must be a valid page row; it is not checked here.
    return fThumbnails.contains(fDocument.page(row).id());
}

const QString &TPageList::imageFile(int row) const
{
    return fDocument.page(row).resourceImage();
}

void TPageList::followMove(const std::vector<int> &order)
{
    // Indexed by each persistent index's old row, newRowOf gives that row's new place.
    const std::vector<int> newRowOf = InverseOrder(order);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to.append(this->index(newRowOf[size_t(index.row())]));
    // Selections and the current item move with their pages instead of staying on row numbers.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}
