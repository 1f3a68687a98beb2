/*
 * Public edit methods check and normalise their arguments, then push one step onto fHistory; the
 * steps change the magazine through the private do* methods. Each do* method changes fMagazine and
 * emits the matching signals, with the about-to signal sent before the change. Edits that would
 * change nothing, or that name a missing page or object, push no step. reset clears the history,
 * and markSaved moves its clean point. The constructor's connection turns every change of the
 * clean state into modifiedChanged.
 */
#include "model/uMagazineDocument.h"

#include "model/uDocumentCommands.h"

#include <algorithm>
#include <atomic>
#include <numeric>

TMagazineDocument::TMagazineDocument(QObject *parent) : QObject(parent)
{
    // The stack reports clean, and modified is its negation.
    connect(&fHistory, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

TMagazineDocument::~TMagazineDocument()
{
    // The steps refer to this document: they go before the magazine does, and nobody needs to hear
    // of it any more.
    fHistory.blockSignals(true);
    // Signals are blocked so that clearing the steps emits nothing while the document is being
    // destroyed.
    fHistory.clear();
}

const TEmbeddedInfo *TMagazineDocument::object(int pageId, int objectId) const
{
    const int row = rowOfPage(pageId);
    if (row < 0)
        return nullptr;
    const TEmbeddedInfos &objects = fMagazine.pages[size_t(row)].embeddedInfos();
    const int index = IndexOfEmbedded(objects, objectId);
    return index < 0 ? nullptr : &objects[size_t(index)];
}

void TMagazineDocument::reset(TMagazine magazine, const QString &path)
{
    // Read before the history is cleared, so listeners hear modifiedChanged(false) only when a
    // modified magazine is replaced. pathChanged is emitted even when the path is the same.
    const bool wasModified = isModified();
    emit aboutToReset();
    fHistory.clear();
    fMagazine = std::move(magazine);
    fPath = path;
    emit wasReset();
    emit pathChanged(fPath);
    if (wasModified)
        emit modifiedChanged(false);
}

void TMagazineDocument::markSaved(const QString &path)
{
    // The current history index becomes the clean one, and the constructor's connection then
    // reports the magazine as not modified.
    fHistory.setClean();
    setPath(path);
}

void TMagazineDocument::setPath(const QString &path)
{
    // An unchanged path emits nothing.
    if (path == fPath)
        return;
    fPath = path;
    emit pathChanged(fPath);
}

void TMagazineDocument::rename(const QString &applicationName)
{
    // This change goes outside the history: it cannot be undone and does not make the document
    // modified.
    fMagazine.settings.set_ApplicationName(applicationName);
    emit settingsChanged();
}

// ---------------------------------------------------------------- edits

int TMagazineDocument::NewMergeId()
{
    // Ids count up from 1048577 and so are never -1. The counter is atomic, so callers on
    // different threads each get a distinct id.
    static std::atomic_int last{1 << 20};
    return ++last;
}

void TMagazineDocument::insertPages(int row, const TImageInfoList &pages)
{
    if (pages.empty())
        return;
    // The row is clamped: row 99 on a five-page magazine inserts at 5, the end, and row -3 inserts
    // at 0.
    fHistory.push(new TInsertPagesCommand(*this, qBound(0, row, pageCount()), pages));
}

void TMagazineDocument::removePages(const std::vector<int> &rows)
{
    std::vector<int> valid;
    for (int row : rows)
        if (row >= 0 && row < pageCount())
            valid.push_back(row);
    // Rows are sorted and duplicates dropped. With five pages, {4, 1, 4, 9} becomes {1, 4}, and if
    // nothing valid remains, no step is pushed.
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    if (!valid.empty())
        fHistory.push(new TRemovePagesCommand(*this, valid));
}

void TMagazineDocument::clearPages()
{
    // Every row from 0 to n-1; an empty magazine pushes no step.
    std::vector<int> rows(static_cast<size_t>(pageCount()));
    std::iota(rows.begin(), rows.end(), 0);
    removePages(rows);
}

void TMagazineDocument::movePages(const std::vector<int> &rows, TPageMove move)
{
    if (!PageMoveApplies(pageCount(), rows, move))
        return;
    // MovedPageOrder gives the new order in the form described for pagesMoved: order[i] is the old
    // row of the page now at row i.
    fHistory.push(new TMovePagesCommand(*this, MovedPageOrder(pageCount(), rows, move)));
}

void TMagazineDocument::changeSettings(const TMagazineSettings &settings, int mergeId)
{
    // The step keeps both the old and the new settings so it can undo; equal settings push
    // nothing.
    if (settings != fMagazine.settings)
        fHistory.push(new TSettingsCommand(*this, fMagazine.settings, settings, mergeId));
}

void TMagazineDocument::changeCustom(const TCustomContent &custom, int mergeId)
{
    if (custom != fMagazine.custom)
        fHistory.push(new TCustomCommand(*this, fMagazine.custom, custom, mergeId));
}

void TMagazineDocument::changePage(const TImageInfo &page, int mergeId)
{
    const int row = rowOfPage(page.id());
    // The page is found by id rather than by row, so a page that has been removed in the meantime
    // is ignored.
    if (row >= 0)
        fHistory.push(new TPageFieldsCommand(*this, fMagazine.pages[size_t(row)], page, mergeId));
}

void TMagazineDocument::addObject(int pageId, const TEmbeddedInfo &object)
{
    const int row = rowOfPage(pageId);
    // The new object's index is the current object count, so the object is appended at the end.
    if (row >= 0)
        fHistory.push(new TAddObjectCommand(*this, pageId, int(page(row).embeddedInfos().size()), object));
}

void TMagazineDocument::removeObject(int pageId, int objectId)
{
    const int row = rowOfPage(pageId);
    if (row < 0)
        return;
    const int index = IndexOfEmbedded(page(row).embeddedInfos(), objectId);
    if (index >= 0)
        fHistory.push(new TRemoveObjectCommand(*this, pageId, index, page(row).embeddedInfos()[size_t(index)]));
}

void TMagazineDocument::changeObject(int pageId, const TEmbeddedInfo &object, int mergeId)
{
    const TEmbeddedInfo *current = this->object(pageId, object.id());
    // Comparison uses sameValues; a missing object or an unchanged one pushes no step.
    if (current && !current->sameValues(object))
        fHistory.push(new TChangeObjectCommand(*this, pageId, *current, object, mergeId));
}

// ---------------------------------------------------------------- what the steps do

TImageInfo &TMagazineDocument::pageById(int pageId)
{
    // The page must exist: a row of -1 converts to a huge index, and at() then throws
    // std::out_of_range.
    return fMagazine.pages.at(size_t(rowOfPage(pageId)));
}

void TMagazineDocument::doInsertPages(int row, const TImageInfoList &pages)
{
    emit pagesAboutToBeInserted(row, int(pages.size()));
    // Pages are inserted before the old page at row, so a row equal to the page count appends
    // them.
    fMagazine.pages.insert(fMagazine.pages.begin() + row, pages.begin(), pages.end());
    emit pagesInserted(row, int(pages.size()));
}

TImageInfoList TMagazineDocument::doRemovePages(int row, int count)
{
    emit pagesAboutToBeRemoved(row, count);
    const auto first = fMagazine.pages.begin() + row;
    // The pages are moved out before they are erased and are returned so that the step can insert
    // them again.
    TImageInfoList removed(std::make_move_iterator(first), std::make_move_iterator(first + count));
    fMagazine.pages.erase(first, first + count);
    emit pagesRemoved(row, count);
    return removed;
}

void TMagazineDocument::doMovePages(const std::vector<int> &order)
{
    emit pagesAboutToBeMoved();
    TImageInfoList moved;
    moved.reserve(order.size());
    // order[i] is the old row placed at row i: for pages A, B and C, the order {2, 0, 1} gives C,
    // A, B. The order must name each old row exactly once.
    for (int oldRow : order)
        moved.push_back(std::move(fMagazine.pages[size_t(oldRow)]));
    fMagazine.pages = std::move(moved);
    emit pagesMoved(order);
}

void TMagazineDocument::doSetSettings(const TMagazineSettings &settings)
{
    fMagazine.settings = settings;
    emit settingsChanged();
}

void TMagazineDocument::doSetCustom(const TCustomContent &custom)
{
    fMagazine.custom = custom;
    emit customChanged();
}

void TMagazineDocument::doSetPageFields(int pageId, const TImageInfo &fields)
{
    TImageInfo &page = pageById(pageId);
    // The page's objects are set aside, so assigning fields replaces only the page's own fields;
    // any objects carried in fields are discarded.
    TEmbeddedInfos objects = std::move(page.embeddedInfos());
    page = fields;
    page.embeddedInfos() = std::move(objects);
    emit pageChanged(rowOfPage(pageId));
}

void TMagazineDocument::doInsertObject(int pageId, int index, const TEmbeddedInfo &object)
{
    TEmbeddedInfos &objects = pageById(pageId).embeddedInfos();
    // The index is clamped to the list, so an index past the end appends the object.
    objects.insert(objects.begin() + qBound(0, index, int(objects.size())), object);
    emit objectsChanged(pageId, object.id());
}

TEmbeddedInfo TMagazineDocument::doRemoveObject(int pageId, int objectId)
{
    TEmbeddedInfos &objects = pageById(pageId).embeddedInfos();
    // This relies on the object being on the page; no check is made here.
    const auto at = objects.begin() + IndexOfEmbedded(objects, objectId);
    TEmbeddedInfo removed = std::move(*at);
    objects.erase(at);
    emit objectsChanged(pageId, objectId);
    return removed;
}

void TMagazineDocument::doSetObject(int pageId, const TEmbeddedInfo &object)
{
    TEmbeddedInfos &objects = pageById(pageId).embeddedInfos();
    // As in doRemoveObject, the object with this id must already be on the page.
    objects[size_t(IndexOfEmbedded(objects, object.id()))] = object;
    emit objectsChanged(pageId, object.id());
}
