// The steps of a magazine document's history: one command per kind of edit.
#pragma once

#include "model/uMagazineDocument.h"

#include <QUndoCommand>

// The base of every step: the document's own changes, open to its steps only.
class TDocumentChange : public QUndoCommand
{
public:
    // textMessage is an index into the message table; its text becomes the step's text.
    TDocumentChange(TMagazineDocument &document, int textMessage);

protected:
    void insertPages(int row, const TImageInfoList &pages) { fDocument.doInsertPages(row, pages); }
    TImageInfoList removePages(int row, int count) { return fDocument.doRemovePages(row, count); }
    void movePages(const std::vector<int> &order) { fDocument.doMovePages(order); }
    void setSettings(const TMagazineSettings &settings) { fDocument.doSetSettings(settings); }
    void setCustom(const TCustomContent &custom) { fDocument.doSetCustom(custom); }
    void setPageFields(int pageId, const TImageInfo &fields) { fDocument.doSetPageFields(pageId, fields); }
    void insertObject(int pageId, int index, const TEmbeddedInfo &object)
    {
        fDocument.doInsertObject(pageId, index, object);
    }
    TEmbeddedInfo removeObject(int pageId, int objectId) { return fDocument.doRemoveObject(pageId, objectId); }
    void setObject(int pageId, const TEmbeddedInfo &object) { fDocument.doSetObject(pageId, object); }

    // Only a reference is held, so the document must outlive every step made for it.
    TMagazineDocument &fDocument;
};

class TInsertPagesCommand : public TDocumentChange
{
public:
    TInsertPagesCommand(TMagazineDocument &document, int row, TImageInfoList pages);
    void redo() override;
    void undo() override;

private:
    int fRow;
    // Holds the inserted pages between undo and redo; undo replaces the list with what removePages
    // returned.
    TImageInfoList fPages;
};

// Removes rows (ascending, no duplicates) and puts them back where they were.
class TRemovePagesCommand : public TDocumentChange
{
public:
    TRemovePagesCommand(TMagazineDocument &document, std::vector<int> rows);
    void redo() override;
    void undo() override;

private:
    // One run of neighbouring rows: its lowest row and the pages taken out from there.
    struct TBlock {
        int row;
        TImageInfoList pages;
    };
    std::vector<int> fRows;
    std::vector<TBlock> fRemoved; // from the bottom up, as removed
};

class TMovePagesCommand : public TDocumentChange
{
public:
    TMovePagesCommand(TMagazineDocument &document, std::vector<int> order);
    void redo() override;
    void undo() override;

private:
    std::vector<int> fOrder;
};

// A change of a value that typing or dragging changes again and again: consecutive changes with the
// same merge id (not -1) become one step that goes back to the value before the first.
template <class TValue> class TValueCommand : public TDocumentChange
{
public:
    // before is the value that undo restores and after the value that redo applies. Constructing
    // applies nothing; QUndoStack::push calls redo.
    TValueCommand(TMagazineDocument &document, int textMessage, TValue before, TValue after, int mergeId)
        : TDocumentChange(document, textMessage), fBefore(std::move(before)), fAfter(std::move(after)),
          fMergeId(mergeId)
    {
    }
    void redo() override { apply(fAfter); }
    void undo() override { apply(fBefore); }
    // QUndoStack calls mergeWith only for a new step whose id() equals the top step's id and is
    // not -1, so -1 turns merging off.
    int id() const override { return fMergeId; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // A step with another value type fails the cast and is never merged.
        const auto *next = dynamic_cast<const TValueCommand *>(other);
        if (!next || next->fMergeId != fMergeId || !sameTarget(next->fBefore))
            return false;
        // Only the after value is taken over, so fBefore stays the value from before the first
        // merged step. Example: edits from "" to "a", then to "ab", then to "abc" with one id
        // become a single step from "" to "abc".
        fAfter = next->fAfter;
        return true;
    }

protected:
    virtual void apply(const TValue &value) = 0;
    // Whether the other step changes the same thing (given its value before).
    virtual bool sameTarget(const TValue &) const { return true; }
    TValue fBefore;
    TValue fAfter;
    int fMergeId;
};

class TSettingsCommand : public TValueCommand<TMagazineSettings>
{
public:
    TSettingsCommand(TMagazineDocument &document, const TMagazineSettings &before, const TMagazineSettings &after,
                     int mergeId);

protected:
    void apply(const TMagazineSettings &value) override { setSettings(value); }
};

class TCustomCommand : public TValueCommand<TCustomContent>
{
public:
    TCustomCommand(TMagazineDocument &document, const TCustomContent &before, const TCustomContent &after,
                   int mergeId);

protected:
    void apply(const TCustomContent &value) override { setCustom(value); }
};

class TPageFieldsCommand : public TValueCommand<TImageInfo>
{
public:
    TPageFieldsCommand(TMagazineDocument &document, const TImageInfo &before, const TImageInfo &after,
                       int mergeId);

protected:
    // The page to change is found by the value's own id, so before and after must carry the same
    // page id.
    void apply(const TImageInfo &value) override { setPageFields(value.id(), value); }
    // Steps merge only for the same page; otherwise undo would restore only the first page and
    // drop the other page's earlier value.
    bool sameTarget(const TImageInfo &other) const override { return other.id() == fBefore.id(); }
};

class TChangeObjectCommand : public TValueCommand<TEmbeddedInfo>
{
public:
    TChangeObjectCommand(TMagazineDocument &document, int pageId, const TEmbeddedInfo &before,
                         const TEmbeddedInfo &after, int mergeId);

protected:
    // The page comes from the constructor, because the object value carries no page of its own.
    void apply(const TEmbeddedInfo &value) override { setObject(fPageId, value); }
    // Relies on copies keeping their id, so before and after of one object compare equal here.
    bool sameTarget(const TEmbeddedInfo &other) const override { return other.id() == fBefore.id(); }

private:
    int fPageId;
};

class TAddObjectCommand : public TDocumentChange
{
public:
    TAddObjectCommand(TMagazineDocument &document, int pageId, int index, TEmbeddedInfo object);
    // The object goes in at fIndex in drawing order; undo finds it again by its id, not by
    // position.
    void redo() override { insertObject(fPageId, fIndex, fObject); }
    // The object that removeObject returns is dropped; fObject still holds the copy for the next
    // redo.
    void undo() override { removeObject(fPageId, fObject.id()); }

private:
    int fPageId;
    int fIndex;
    TEmbeddedInfo fObject;
};

class TRemoveObjectCommand : public TDocumentChange
{
public:
    TRemoveObjectCommand(TMagazineDocument &document, int pageId, int index, TEmbeddedInfo object);
    // Removal is by id and undo reinserts the kept copy at fIndex, so the caller must pass the
    // index the object had on the page.
    void redo() override { removeObject(fPageId, fObject.id()); }
    void undo() override { insertObject(fPageId, fIndex, fObject); }

private:
    int fPageId;
    int fIndex;
    TEmbeddedInfo fObject;
};
