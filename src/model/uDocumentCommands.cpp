/*
 * Builds the history steps and gives the page commands their undo and redo. Each step takes its
 * text from the message table by a fixed index. Every change goes through the TDocumentChange
 * helpers. Removals keep what they took out so that undo can put it back, and a move is undone by
 * moving with the inverse order.
 */
#include "model/uDocumentCommands.h"

#include "model/uMessages.h"

TDocumentChange::TDocumentChange(TMagazineDocument &document, int textMessage) : fDocument(document)
{
    // The message index becomes the text the undo stack shows for this step.
    setText(Messages.at(size_t(textMessage)));
}

TInsertPagesCommand::TInsertPagesCommand(TMagazineDocument &document, int row, TImageInfoList pages)
    : TDocumentChange(document, 271), fRow(row), fPages(std::move(pages))
{
}

void TInsertPagesCommand::redo()
{
    insertPages(fRow, fPages);
}

void TInsertPagesCommand::undo()
{
    // Takes back out as many pages at fRow as were inserted and keeps them, so the next redo
    // inserts the pages as they stood at undo time.
    fPages = removePages(fRow, int(fPages.size()));
}

TRemovePagesCommand::TRemovePagesCommand(TMagazineDocument &document, std::vector<int> rows)
    : TDocumentChange(document, 272), fRows(std::move(rows))
{
}

void TRemovePagesCommand::redo()
{
    // Each redo records its blocks anew, so repeated undo and redo cycles never pile up old
    // blocks.
    fRemoved.clear();
    // From the bottom up, one block of neighbouring rows at a time.
    for (auto last = fRows.rbegin(); last != fRows.rend();) {
        auto first = last;
        // Extends the block downwards while the previous row is exactly one less. Example: rows
        // {2,3,4,7} give row 7 alone, then 4, 3 and 2 as one block at row 2. Removing the bottom
        // block first leaves the rows above it unmoved.
        while (std::next(first) != fRows.rend() && *std::next(first) == *first - 1)
            ++first;
        // first is the lowest row of the block and last the highest, so rows 2 to 4 give the count
        // 4 - 2 + 1 = 3.
        fRemoved.push_back({*first, removePages(*first, *last - *first + 1)});
        last = std::next(first);
    }
}

void TRemovePagesCommand::undo()
{
    // Puts the blocks back top first, so every row above a block is already in place when it is
    // reinserted. Example: rows 2 to 4 go back at row 2, then row 7 at row 7.
    for (auto block = fRemoved.rbegin(); block != fRemoved.rend(); ++block)
        insertPages(block->row, block->pages);
    fRemoved.clear();
}

TMovePagesCommand::TMovePagesCommand(TMagazineDocument &document, std::vector<int> order)
    : TDocumentChange(document, 273), fOrder(std::move(order))
{
}

void TMovePagesCommand::redo()
{
    movePages(fOrder);
}

void TMovePagesCommand::undo()
{
    // fOrder itself is left unchanged, so the next redo applies the same order again.
    movePages(InverseOrder(fOrder));
}

TSettingsCommand::TSettingsCommand(TMagazineDocument &document, const TMagazineSettings &before,
                                   const TMagazineSettings &after, int mergeId)
    : TValueCommand(document, 274, before, after, mergeId)
{
}

TCustomCommand::TCustomCommand(TMagazineDocument &document, const TCustomContent &before,
                               const TCustomContent &after, int mergeId)
    : TValueCommand(document, 275, before, after, mergeId)
{
}

TPageFieldsCommand::TPageFieldsCommand(TMagazineDocument &document, const TImageInfo &before,
                                       const TImageInfo &after, int mergeId)
    : TValueCommand(document, 276, before, after, mergeId)
{
}

TChangeObjectCommand::TChangeObjectCommand(TMagazineDocument &document, int pageId, const TEmbeddedInfo &before,
                                           const TEmbeddedInfo &after, int mergeId)
    : TValueCommand(document, 279, before, after, mergeId), fPageId(pageId)
{
}

TAddObjectCommand::TAddObjectCommand(TMagazineDocument &document, int pageId, int index, TEmbeddedInfo object)
    : TDocumentChange(document, 277), fPageId(pageId), fIndex(index), fObject(std::move(object))
{
}

TRemoveObjectCommand::TRemoveObjectCommand(TMagazineDocument &document, int pageId, int index,
                                           TEmbeddedInfo object)
    : TDocumentChange(document, 278), fPageId(pageId), fIndex(index), fObject(std::move(object))
{
}
