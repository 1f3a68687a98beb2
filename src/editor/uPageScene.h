// The page being edited as a scene: its picture at the back and one item per object in the page's
// drawing order, in page pixels. It follows the document: every added, changed, removed or restored
// object of the shown page is on it at once, and a page that leaves the magazine leaves the scene.
#pragma once

#include <QGraphicsScene>
#include <QHash>

class TMagazineDocument;
class TObjectItem;
class TPageImageItem;

class TPageScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit TPageScene(TMagazineDocument &document, QObject *parent = nullptr);
    ~TPageScene() override;

    // -1 while no page is shown.
    int pageId() const { return fPageId; }
    // The page picture's size in pixels; invalid while no page is shown.
    QSize pageSize() const;
    // Shows that page (-1: none) on a picture of pageSize: picture is the page's or a stand-in
    // until setPagePicture brings it.
    void showPage(int pageId, const QSize &pageSize, const QImage &picture);
    void setPagePicture(const QImage &picture);
    const QImage &pagePicture() const;

    TObjectItem *objectItem(int objectId) const { return fItems.value(objectId); }
    // The topmost object under the point (page pixels); none on bare page.
    TObjectItem *objectAt(const QPointF &point) const;

signals:
    // An object of the shown page was added, changed or removed, or the page changed.
    void objectsUpdated();
    void objectRemoved(int objectId);

private:
    void objectChanged(int pageId, int objectId);
    void restack();
    void clearObjects();
    void checkPageStays();

    TMagazineDocument &fDocument;
    int fPageId = -1;
    TPageImageItem *fPicture;
    QHash<int, TObjectItem *> fItems;
};
