// The page picture under the objects. A page is often several times larger than the view shows it:
// it is painted from a copy scaled to the view's zoom and screen (made on a worker thread after each
// zoom), so it is sharp without blur and cheap to paint while objects are dragged over it.
#pragma once

#include <QFutureWatcher>
#include <QGraphicsItem>
#include <QImage>

class TPageImageItem : public QGraphicsItem
{
public:
    TPageImageItem();
    ~TPageImageItem() override;

    // picture fills the page's size: the page itself or a smaller stand-in while it is decoded;
    // null draws a white page.
    void setPicture(const QImage &picture, const QSize &pageSize);
    const QImage &picture() const { return fPicture; }
    QSize pageSize() const { return fPageSize; }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), QSizeF(fPageSize)); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // Starts making the copy for scale (device pixels per page pixel) unless it is being made.
    void requestScaled(double scale);

    QSize fPageSize;
    QImage fPicture;
    QImage fScaled;
    double fScaledFor = 0;
    double fWanted = 0;
    QFutureWatcher<QImage> fScaling;
    double fScalingFor = 0;
    // Which picture the copy being made is of: a copy of one replaced meanwhile is dropped.
    int fGeneration = 0;
    int fScalingPicture = 0;
};
