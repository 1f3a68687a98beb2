#include "import/uPageList.h"

#include "model/uGlobal.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace
{

// The runs of digits and of other characters of a name.
QStringList nameRuns(const QString &name)
{
    QStringList runs;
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
            order = x.compare(y, Qt::CaseInsensitive);
        }
        if (order != 0)
            return order < 0;
    }
    return runsA.size() != runsB.size() ? runsA.size() < runsB.size() : a < b;
}

} // namespace

std::unique_ptr<TImageInfo> NewPageRecord(const QString &file, int index, int resourceType,
                                          const QString &pdfFile)
{
    auto record = std::make_unique<TImageInfo>();
    record->set_resourceImage(file);
    if (!pdfFile.isEmpty()) {
        record->set_resourceType(resourceType);
        record->set_resourceFile(pdfFile);
        record->set_resourceIndex(index);
    } else {
        record->set_resourceType(TImageInfo::rt_Image);
        record->set_resourceFile(file);
        record->set_resourceIndex(0);
    }
    return record;
}

int PdfResourceType(int storage)
{
    return storage == 0 ? TImageInfo::rt_PdfPage : TImageInfo::rt_Image;
}

QStringList WebImageFilesIn(const QString &folder)
{
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end(), nameLess);
    QStringList files;
    for (const QString &name : std::as_const(names)) {
        const QString path = dir.absoluteFilePath(name);
        if (IsWebImageFile(path))
            files.append(path);
    }
    return files;
}

std::vector<int> MovedPageOrder(int count, const std::vector<int> &selectedRows, TPageMove move)
{
    std::vector<int> order(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // Down and Last are Up and First on the mirrored list: row r is place count - 1 - r there.
    const bool down = move == TPageMove::Down || move == TPageMove::Last;
    const auto row = [down, count](int place) { return down ? count - 1 - place : place; };
    std::vector<int> places;
    for (int selected : selectedRows)
        if (selected >= 0 && selected < count)
            places.push_back(row(selected));
    std::sort(places.begin(), places.end());
    if (places.empty())
        return order;
    const bool repeat = move == TPageMove::First || move == TPageMove::Last;
    do {
        int free = 0; // the highest place the next selected page may take
        for (int &place : places) {
            if (place > free) {
                std::swap(order[size_t(row(place))], order[size_t(row(place - 1))]);
                --place;
            }
            free = place + 1;
        }
    } while (repeat && places.front() > 0);
    return order;
}

bool PageMoveApplies(int count, const std::vector<int> &selectedRows, TPageMove move)
{
    if (selectedRows.empty())
        return false;
    const auto [lowest, highest] = std::minmax_element(selectedRows.begin(), selectedRows.end());
    if (move == TPageMove::Up || move == TPageMove::First)
        return *lowest > 0;
    return *highest < count - 1;
}

TPageList::TPageList(TImageInfoPool &pool, QObject *parent) : QAbstractListModel(parent), fPool(pool) {}

int TPageList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fEntries.size());
}

QVariant TPageList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TEntry &entry = fEntries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return FileNameWithoutExt(entry.imageFile);
    case Qt::ToolTipRole:
    case ImageFileRole:
        return entry.imageFile;
    case Qt::DecorationRole:
        return entry.thumbnail.isNull() ? QVariant() : QVariant(entry.thumbnail);
    default:
        return {};
    }
}

bool TPageList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::DecorationRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    fEntries[size_t(index.row())].thumbnail = value.value<QImage>();
    emit dataChanged(index, index, {Qt::DecorationRole});
    return true;
}

TImageInfoList TPageList::pages() const
{
    TImageInfoList records;
    records.reserve(fEntries.size());
    for (const TEntry &entry : fEntries)
        records.push_back(entry.imageInfo);
    return records;
}

void TPageList::AppendEntries(std::vector<TEntry> entries)
{
    if (entries.empty())
        return;
    const int first = int(fEntries.size());
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    std::move(entries.begin(), entries.end(), std::back_inserter(fEntries));
    endInsertRows();
}

void TPageList::AppendPages(const TImageInfoList &pages)
{
    std::vector<TEntry> entries;
    entries.reserve(pages.size());
    for (TImageInfo *record : pages)
        entries.push_back({record->resourceImage(), record, QImage()});
    AppendEntries(std::move(entries));
}

void TPageList::AddPages(const QStringList &files, int resourceType, const QString &pdfFile,
                         const std::function<void(int index, int count)> &progress)
{
    std::vector<TEntry> entries;
    entries.reserve(size_t(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        if (progress)
            progress(i, int(files.size()));
        TImageInfo *record = fPool.put(NewPageRecord(files.at(i), i, resourceType, pdfFile));
        entries.push_back({files.at(i), record, QImage()});
    }
    AppendEntries(std::move(entries));
}

void TPageList::MovePages(const std::vector<int> &selectedRows, TPageMove move)
{
    const std::vector<int> order = MovedPageOrder(rowCount(), selectedRows, move);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    std::vector<TEntry> moved;
    moved.reserve(fEntries.size());
    std::vector<int> newRowOf(order.size());
    for (size_t row = 0; row < order.size(); ++row) {
        moved.push_back(std::move(fEntries[size_t(order[row])]));
        newRowOf[size_t(order[row])] = int(row);
    }
    fEntries = std::move(moved);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from)
        to.append(this->index(newRowOf[size_t(index.row())]));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

void TPageList::RemovePages(std::vector<int> rows)
{
    const int count = rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom up, one block of neighbouring rows at a time.
    for (auto last = rows.rbegin(); last != rows.rend();) {
        auto first = last;
        while (std::next(first) != rows.rend() && *std::next(first) == *first - 1)
            ++first;
        beginRemoveRows(QModelIndex(), *first, *last);
        fEntries.erase(fEntries.begin() + *first, fEntries.begin() + *last + 1);
        endRemoveRows();
        last = std::next(first);
    }
    if (fEntries.empty())
        fPool.Clear();
}

void TPageList::Clear()
{
    beginResetModel();
    fEntries.clear();
    fPool.Clear();
    endResetModel();
}
