// The page view: shows a page scene at a zoom in percent (100: one page pixel per screen pixel) and
// turns the mouse and keys into requests on the page's objects. In select mode a click selects one
// object, dragging it moves it, its eight grips resize it, arrow keys nudge it and Delete removes it;
// with a tool on, dragging a rectangle on the page draws a new object of the tool's kind. Dragging
// the bare page scrolls it, or zooms into the dragged rectangle. Every rectangle is in whole page
// pixels whatever the zoom. The view changes nothing itself: the editor carries the requests out.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QGraphicsView>

class TObjectItem;
class TPageScene;

class TPageView : public QGraphicsView
{
    Q_OBJECT
public:
    // What dragging the bare page does.
    enum class TBackgroundMode { Scroll, ZoomToRectangle };
    static constexpr int SelectTool = -1;

    TPageView(TPageScene *scene, QWidget *parent = nullptr);

    // SelectTool, or the kind of object that dragging draws next.
    int tool() const { return fTool; }
    void setTool(int tool);
    void setBackgroundMode(TBackgroundMode mode) { fBackgroundMode = mode; }

    double zoom() const { return fZoom; }
    // A zoom that is not above 0 is ignored.
    void setZoom(double percent);
    // The zoom that fits the page's width (Horizontal) or height into the view.
    void fit(Qt::Orientation along);

    // The selected object; -1 for none.
    int selectedObject() const { return fSelected; }
    void selectObject(int objectId);

    // The size a click without dragging gives a new object of the kind.
    static QSize DefaultObjectSize(TEmbeddedKind kind);

signals:
    void objectDrawn(TEmbeddedKind kind, const QRect &rect);
    // While a drag or nudge goes on; the requests of one gesture carry the same gesture number.
    void objectGeometryRequested(int objectId, const QRect &rect, int gesture);
    void objectActivated(int objectId);
    void deleteRequested(int objectId);
    void selectionChanged(int objectId);
    // The user zoomed with the wheel or a dragged rectangle.
    void zoomedByUser();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    enum class TGestureKind { None, Move, Resize, Draw, Scroll, ZoomToRectangle };
    struct TGesture {
        TGestureKind kind = TGestureKind::None;
        QPoint pressAt;     // viewport pixels
        QPointF pressPage;  // page pixels
        QRect startRect;    // the object's, when it started
        int grip = -1;
        bool started = false;
        QRect rect;         // what is drawn or zoomed into, page pixels
        QPoint scrollStart; // scroll bar values
        int number = 0;
    };

    TObjectItem *selectedItem() const;
    // The grip of the selected object under a viewport point; -1 for none. Grips run clockwise
    // from the top left corner.
    int gripAt(const QPoint &point) const;
    QRect frameOf(const TObjectItem *item) const;
    void refreshFrame();
    void updateCursor(const QPoint &point);
    QRect resizedRect(const QPoint &delta) const;
    QRect pageBounded(const QRect &rect) const;
    void finishDrawing();
    void applyZoom(double percent);
    int nextGesture();

    TPageScene *fScene;
    int fTool = SelectTool;
    TBackgroundMode fBackgroundMode = TBackgroundMode::Scroll;
    double fZoom = 100;
    int fSelected = -1;
    TGesture fGesture;
    QRect fFrame; // viewport pixels of the drawn selection frame, grips included
    int fGestureCount = 0;
};
