// The open magazine: its settings, texts, custom properties, pages and objects and the project
// document it belongs to, with the history of its edits. The windows and the command line change a
// magazine only through this class; every edit is one step of the history (drags and typing merge
// into one), and "modified" means the history is not at the point where the magazine was saved.
#pragma once

#include "model/uMagazine.h"
#include "model/uPageOrder.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

class TMagazineDocument : public QObject
{
    Q_OBJECT
public:
    explicit TMagazineDocument(QObject *parent = nullptr);
    ~TMagazineDocument() override;

    const TMagazine &magazine() const { return fMagazine; }
    const TMagazineSettings &settings() const { return fMagazine.settings; }
    const TCustomContent &custom() const { return fMagazine.custom; }
    const TImageInfoList &pages() const { return fMagazine.pages; }
    int pageCount() const { return int(fMagazine.pages.size()); }
    const TImageInfo &page(int row) const { return fMagazine.pages.at(size_t(row)); }
    // The row of the page with that id; -1 when it is not in the magazine.
    int rowOfPage(int pageId) const { return IndexOfPage(fMagazine.pages, pageId); }
    // The object with that id on that page; none when either is gone.
    const TEmbeddedInfo *object(int pageId, int objectId) const;

    // The project document; empty for a magazine never saved or loaded.
    const QString &path() const { return fPath; }
    bool isModified() const { return !fHistory.isClean(); }
    QUndoStack &history() { return fHistory; }

    // Starts over with magazine (a new, loaded or imported one): no history, not modified.
    void reset(TMagazine magazine, const QString &path);
    // The magazine was written to path: not modified from here on.
    void markSaved(const QString &path);
    // The magazine's document is now path; whether it is modified stays as it was.
    void setPath(const QString &path);
    // A changed name is written into the saved document at once, so it needs no step of its own.
    void rename(const QString &applicationName);

    // ---- edits: each one step of the history
    void insertPages(int row, const TImageInfoList &pages);
    void appendPages(const TImageInfoList &pages) { insertPages(pageCount(), pages); }
    // Rows in any order; rows out of range are ignored.
    void removePages(const std::vector<int> &rows);
    void clearPages();
    void movePages(const std::vector<int> &rows, TPageMove move);
    // Edits that may come in a burst (typing, dragging) pass the same merge id to become one step;
    // -1 never merges. Each burst takes a new id from NewMergeId.
    static int NewMergeId();
    void changeSettings(const TMagazineSettings &settings, int mergeId = -1);
    void changeCustom(const TCustomContent &custom, int mergeId = -1);
    // The page's own fields (audio, search text); its objects stay as they are.
    void changePage(const TImageInfo &page, int mergeId = -1);
    void addObject(int pageId, const TEmbeddedInfo &object);
    void removeObject(int pageId, int objectId);
    void changeObject(int pageId, const TEmbeddedInfo &object, int mergeId = -1);

signals:
    void aboutToReset();
    void wasReset();
    void pagesAboutToBeInserted(int row, int count);
    void pagesInserted(int row, int count);
    void pagesAboutToBeRemoved(int row, int count);
    void pagesRemoved(int row, int count);
    void pagesAboutToBeMoved();
    // order[i]: the old row of the page now at row i.
    void pagesMoved(const std::vector<int> &order);
    // The page's own fields changed.
    void pageChanged(int row);
    // An object was added, removed or changed.
    void objectsChanged(int pageId, int objectId);
    void settingsChanged();
    void customChanged();
    void pathChanged(const QString &path);
    void modifiedChanged(bool modified);

private:
    friend class TDocumentChange;
    // What the history's steps do and undo.
    void doInsertPages(int row, const TImageInfoList &pages);
    TImageInfoList doRemovePages(int row, int count);
    void doMovePages(const std::vector<int> &order);
    void doSetSettings(const TMagazineSettings &settings);
    void doSetCustom(const TCustomContent &custom);
    void doSetPageFields(int pageId, const TImageInfo &fields);
    void doInsertObject(int pageId, int index, const TEmbeddedInfo &object);
    TEmbeddedInfo doRemoveObject(int pageId, int objectId);
    void doSetObject(int pageId, const TEmbeddedInfo &object);
    TImageInfo &pageById(int pageId);

    TMagazine fMagazine;
    QString fPath;
    QUndoStack fHistory;
};
