/*
 * Keeps a graphics scene in step with the document's shown page. showPage rebuilds it: the picture
 * item plus one TObjectItem per embedded object, held in fItems by object id. After that, the
 * document's objectsChanged signal adds, updates or deletes single items. restack gives each item
 * a z value equal to its index in the page's object list. When the shown page is removed or the
 * document reset, checkPageStays falls back to showing no page.
 */
#include "editor/uPageScene.h"

#include "editor/uObjectItem.h"
#include "editor/uPageImageItem.h"
#include "model/uMagazineDocument.h"

TPageScene::TPageScene(TMagazineDocument &document, QObject *parent)
    : QGraphicsScene(parent), fDocument(document), fPicture(new TPageImageItem)
{
    // Items move all the time while dragged; a flat list is cheaper than the index for a few dozen.
    setItemIndexMethod(NoIndex);
    // The picture item stays on the scene for its whole life; showPage only swaps its picture and
    // visibility, while object items come and go.
    addItem(fPicture);
    fPicture->setVisible(false);
    connect(&document, &TMagazineDocument::objectsChanged, this, &TPageScene::objectChanged);
    connect(&document, &TMagazineDocument::pagesRemoved, this, &TPageScene::checkPageStays);
    connect(&document, &TMagazineDocument::wasReset, this, &TPageScene::checkPageStays);
}

TPageScene::~TPageScene() = default;

QSize TPageScene::pageSize() const
{
    // Checked against fPageId rather than the item alone, so no page always means an invalid size.
    return fPageId < 0 ? QSize() : fPicture->pageSize();
}

const QImage &TPageScene::pagePicture() const
{
    return fPicture->picture();
}

void TPageScene::showPage(int pageId, const QSize &pageSize, const QImage &picture)
{
    // Old items go first, so even a page that turns out unknown leaves an empty scene.
    clearObjects();
    const int row = fDocument.rowOfPage(pageId);
    // An unknown page or an invalid size falls back to -1: rowOfPage giving -1 shows a hidden,
    // null picture and no objects.
    fPageId = row < 0 || !pageSize.isValid() ? -1 : pageId;
    fPicture->setVisible(fPageId >= 0);
    fPicture->setPicture(fPageId >= 0 ? picture : QImage(), fPageId >= 0 ? pageSize : QSize());
    // The scroll range follows the picture item's bounds.
    setSceneRect(fPicture->boundingRect());
    if (fPageId >= 0)
        for (const TEmbeddedInfo &object : fDocument.page(row).embeddedInfos()) {
            auto *item = new TObjectItem(object);
            addItem(item);
            fItems.insert(object.id(), item);
        }
    // Run once all items exist, so every object gets its z value.
    restack();
    emit objectsUpdated();
}

void TPageScene::setPagePicture(const QImage &picture)
{
    if (fPageId >= 0)
        fPicture->setPicture(picture, fPicture->pageSize());
}

TObjectItem *TPageScene::objectAt(const QPointF &point) const
{
    // Candidates come topmost first by bounding rect, but only one whose viewRect holds the point
    // counts. The dynamic_cast skips the picture item.
    for (QGraphicsItem *item : items(point, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder))
        if (auto *object = dynamic_cast<TObjectItem *>(item); object && object->viewRect().contains(point.toPoint()))
            return object;
    return nullptr;
}

void TPageScene::objectChanged(int pageId, int objectId)
{
    if (pageId != fPageId)
        return;
    // Null means the object is no longer on the page.
    const TEmbeddedInfo *object = fDocument.object(pageId, objectId);
    TObjectItem *item = fItems.value(objectId);
    if (!object) {
        if (item) {
            fItems.remove(objectId);
            delete item;
            // Sent after the delete, so receivers get only the id.
            emit objectRemoved(objectId);
        }
    } else if (item) {
        item->setObject(*object);
    } else {
        item = new TObjectItem(*object);
        addItem(item);
        fItems.insert(objectId, item);
        // Only an insertion changes the objects' order; a change keeps its place.
        restack();
    }
    emit objectsUpdated();
}

void TPageScene::restack()
{
    // The row is looked up afresh, as rows shift when pages are added or removed.
    const int row = fDocument.rowOfPage(fPageId);
    if (row < 0)
        return;
    const TEmbeddedInfos &objects = fDocument.page(row).embeddedInfos();
    for (size_t i = 0; i < objects.size(); ++i)
        if (TObjectItem *item = fItems.value(objects[i].id()))
            item->setZValue(double(i));
}

void TPageScene::clearObjects()
{
    // Deleting an item also takes it off the scene.
    qDeleteAll(fItems);
    fItems.clear();
}

void TPageScene::checkPageStays()
{
    if (fPageId >= 0 && fDocument.rowOfPage(fPageId) < 0)
        showPage(-1, QSize(), QImage());
}
