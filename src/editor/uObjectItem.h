// One page object on the page view, drawn as the app shows it: a link as a highlighted yellow box,
// a text with the shared text renderer, images, players and GIFs as their pictures (the program's
// placeholders where an object has none, or its file shows nothing or lies beyond the picture
// limits), GIFs animated, all at the object's opacity. Its rectangle is in page pixels, rounded to
// whole pixels as the view places it.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QGraphicsObject>
#include <QImage>

#include <memory>

class QMovie;

class TObjectItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit TObjectItem(const TEmbeddedInfo &object, QGraphicsItem *parent = nullptr);
    ~TObjectItem() override;

    int objectId() const { return fObject.id(); }
    const TEmbeddedInfo &object() const { return fObject; }
    // Takes the object's new values; what is drawn is made again only where they changed it.
    void setObject(const TEmbeddedInfo &object);
    // The rectangle the view shows, in page pixels.
    QRect viewRect() const { return fRect; }
    // Moves or resizes the drawing alone, while a drag is on; the object follows when it is committed.
    void setViewRect(const QRect &rect);
    // Whether a GIF's animation is shown (running) rather than its placeholder.
    bool isAnimating() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void takePicture();
    void paintLink(QPainter *painter) const;

    TEmbeddedInfo fObject;
    QRect fRect;
    QString fPicturePath;
    QImage fPicture;
    std::unique_ptr<QMovie> fMovie;
};

// Whole page pixels as the view places an object: to the nearest, halves to the even neighbour.
QRect ViewRectOf(const QRectF &rect);
// The view's opacity of a transparency percentage, 0 to 255.
int ViewOpacity(int transparency);
