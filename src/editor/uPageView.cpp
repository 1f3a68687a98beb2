/*
 * Turns mouse, wheel and key input on a TPageScene into signals. A left press picks one gesture
 * kind, kept in fGesture: Resize on a grip, Move on an object, Draw with a tool, and Scroll or
 * ZoomToRectangle on bare page. mouseMoveEvent and mouseReleaseEvent then act by that kind, and
 * nothing happens until the pointer travels the system drag distance. Each press and each fresh
 * key nudge takes a new number from fGestureCount, which is sent with every geometry request of
 * that gesture. fFrame remembers where the selection frame was drawn, so refreshFrame can repaint
 * both its old and new places for drawForeground.
 */
#include "editor/uPageView.h"

#include "editor/uObjectItem.h"
#include "editor/uPageScene.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

namespace {

// The side of a grip square in viewport pixels, also the margin repainted around the selection
// frame.
constexpr int gripSize = 7;     // logical screen pixels
// Each wheel notch multiplies or divides the zoom by this: two notches up from 100 give 144.
constexpr double wheelStep = 1.2;
constexpr int nudgeFast = 10;   // page pixels with Shift

// Which edges a grip moves: left, top, right, bottom.
struct TGripEdges {
    bool left, top, right, bottom;
};
// Indexed by grip number, clockwise from the top left corner: 0 moves left and top, 1 top, 2 top
// and right, 3 right, 4 right and bottom, 5 bottom, 6 bottom and left, 7 left.
constexpr TGripEdges gripEdges[8] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
    {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
    {true, false, false, true},  {true, false, false, false},
};

QPoint gripCentre(const QRect &frame, int grip)
{
    // The column and row tables pick one x and one y per grip: grip 3 takes column 2 and row 1,
    // the middle of the right side.
    const int xs[3] = {frame.left(), frame.center().x(), frame.right()};
    const int ys[3] = {frame.top(), frame.center().y(), frame.bottom()};
    static const int column[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    static const int row[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    return {xs[column[grip]], ys[row[grip]]};
}

Qt::CursorShape gripCursor(int grip)
{
    // Grips 0 and 4 share one diagonal, 2 and 6 the other; edge grips get vertical or horizontal
    // arrows.
    static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                              Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    return shapes[grip];
}

QRect normalizedBetween(const QPoint &a, const QPoint &b)
{
    // Spans both points in either order with the far edge exclusive: (10,10) and (30,20) give x
    // 10, y 10, width 20, height 10; equal points give an empty rectangle.
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())))
        .adjusted(0, 0, -1, -1)
        .normalized();
}

QPoint wholePixels(const QPointF &point)
{
    return {int(std::nearbyint(point.x())), int(std::nearbyint(point.y()))};
}

} // namespace

TPageView::TPageView(TPageScene *scene, QWidget *parent) : QGraphicsView(scene, parent), fScene(scene)
{
    // Moves without a button pressed also arrive, so the cursor can follow grips and objects.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Only changed regions repaint, which is why refreshFrame and the drag code update their
    // rectangles explicitly.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    setBackgroundBrush(QColor(0xA0, 0xA0, 0xA0));
    // Any object change may move or remove the selected item; refreshFrame redraws the frame or
    // drops the selection.
    connect(scene, &TPageScene::objectsUpdated, this, &TPageView::refreshFrame);
    connect(scene, &TPageScene::objectRemoved, this, [this](int objectId) {
        if (objectId == fSelected)
            selectObject(-1);
    });
}

QSize TPageView::DefaultObjectSize(TEmbeddedKind kind)
{
    switch (kind) {
    case ek_Image:
        return {320, 240};
    case ek_Audio:
        return {320, 64};
    case ek_Video:
        return {480, 320};
    case ek_Gif:
        return {200, 200};
    case ek_Link:
    case ek_Text:
        break;
    }
    // Link, Text and any other value end here.
    return {240, 80};
}

void TPageView::setTool(int tool)
{
    fTool = tool;
    // A tool change drops any gesture in progress.
    fGesture = TGesture();
    viewport()->setCursor(tool == SelectTool ? Qt::ArrowCursor : Qt::CrossCursor);
}

// ---------------------------------------------------------------- zoom

void TPageView::applyZoom(double percent)
{
    fZoom = percent;
    setTransform(QTransform::fromScale(percent / 100, percent / 100));
    // The frame is in viewport pixels, so it must be redrawn at the new scale.
    refreshFrame();
}

void TPageView::setZoom(double percent)
{
    if (percent > 0)
        applyZoom(percent);
}

void TPageView::fit(Qt::Orientation along)
{
    const QSize page = fScene->pageSize();
    if (page.isEmpty())
        return;
    const QSize room = maximumViewportSize(); // without scroll bars
    const bool width = along == Qt::Horizontal;
    const double side = width ? page.width() : page.height();
    const double roomAlong = width ? room.width() : room.height();
    // Example for Horizontal: page 1000×3000 in room 800×600 gives 0.8; the page is then 2400
    // high, over 600, so a vertical scroll bar appears and the scale becomes (800 minus its width)
    // / 1000.
    double scale = roomAlong / side;
    // When the page is then longer than the view the other way, the scroll bar takes its room.
    if ((width ? page.height() : page.width()) * scale > (width ? room.height() : room.width()))
        scale = (roomAlong - style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / side;
    setZoom(100 * scale);
}

void TPageView::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // angleDelta counts eighths of a degree, 120 per usual notch; smaller deltas give 0 steps and
    // are ignored.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // Only the wheel zooms around the pointer; the anchor is restored so other zoom changes keep
    // the view's centre.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setZoom(fZoom * std::pow(wheelStep, steps));
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    event->accept();
    emit zoomedByUser();
}

// ---------------------------------------------------------------- selection

TObjectItem *TPageView::selectedItem() const
{
    return fSelected < 0 ? nullptr : fScene->objectItem(fSelected);
}

void TPageView::selectObject(int objectId)
{
    // An id with no item on the shown page becomes -1, so fSelected always names an existing item
    // or none.
    if (objectId >= 0 && !fScene->objectItem(objectId))
        objectId = -1;
    if (objectId == fSelected)
        return;
    fSelected = objectId;
    refreshFrame();
    emit selectionChanged(fSelected);
}

QRect TPageView::frameOf(const TObjectItem *item) const
{
    return mapFromScene(QRectF(item->viewRect())).boundingRect();
}

void TPageView::refreshFrame()
{
    // The selected object is gone: selectObject(-1) calls refreshFrame again, which then erases
    // the old frame.
    if (fSelected >= 0 && !selectedItem()) {
        selectObject(-1);
        return;
    }
    const int margin = gripSize;
    // The old place is repainted with a margin, as grips stick out beyond the frame.
    if (!fFrame.isNull())
        viewport()->update(fFrame.adjusted(-margin, -margin, margin, margin));
    const TObjectItem *item = selectedItem();
    fFrame = item ? frameOf(item) : QRect();
    if (!fFrame.isNull())
        viewport()->update(fFrame.adjusted(-margin, -margin, margin, margin));
}

int TPageView::gripAt(const QPoint &point) const
{
    const TObjectItem *item = selectedItem();
    if (!item)
        return -1;
    const QRect frame = frameOf(item);
    for (int grip = 0; grip < 8; ++grip) {
        const QPoint centre = gripCentre(frame, grip);
        // The hit area reaches gripSize/2+1 = 4 pixels each way from the centre, a 9×9 square.
        // Lower grip numbers win where grips overlap on a small frame.
        if (qAbs(point.x() - centre.x()) <= gripSize / 2 + 1 && qAbs(point.y() - centre.y()) <= gripSize / 2 + 1)
            return grip;
    }
    return -1;
}

void TPageView::drawForeground(QPainter *painter, const QRectF &)
{
    const bool drawing =
        fGesture.kind == TGestureKind::Draw || fGesture.kind == TGestureKind::ZoomToRectangle;
    const TObjectItem *item = selectedItem();
    if (!item && !drawing)
        return;
    painter->save();
    // Painting in viewport pixels keeps the frame and grips the same size at any zoom.
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The dashed rectangle shows only once the drag distance has been passed.
    if (drawing && fGesture.started) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(mapFromScene(QRectF(fGesture.rect)).boundingRect());
    }
    if (item) {
        const QRect frame = frameOf(item);
        painter->setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
        painter->setPen(QPen(QColor(0, 90, 200), 1));
        painter->setBrush(Qt::white);
        for (int grip = 0; grip < 8; ++grip) {
            const QPoint centre = gripCentre(frame, grip);
            painter->drawRect(QRect(centre.x() - gripSize / 2, centre.y() - gripSize / 2, gripSize - 1, gripSize - 1));
        }
    }
    painter->restore();
}

// ---------------------------------------------------------------- mouse

int TPageView::nextGesture()
{
    // Pre-increment, so the first gesture is 1 and 0 never names one.
    return ++fGestureCount;
}

QRect TPageView::pageBounded(const QRect &rect) const
{
    // Clipped to the page; a rectangle entirely off it becomes empty.
    return rect.intersected(QRect(QPoint(0, 0), fScene->pageSize()));
}

void TPageView::updateCursor(const QPoint &point)
{
    if (fTool != SelectTool) {
        viewport()->setCursor(Qt::CrossCursor);
        return;
    }
    const int grip = gripAt(point);
    if (grip >= 0)
        viewport()->setCursor(gripCursor(grip));
    else if (fScene->objectAt(mapToScene(point)))
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->setCursor(fBackgroundMode == TBackgroundMode::Scroll ? Qt::OpenHandCursor : Qt::CrossCursor);
}

void TPageView::mousePressEvent(QMouseEvent *event)
{
    // What a right click's menu acts on is the object under it.
    if (event->button() == Qt::RightButton && fTool == SelectTool) {
        const TObjectItem *item = fScene->objectAt(mapToScene(event->position().toPoint()));
        selectObject(item ? item->objectId() : -1);
    }
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    fGesture = TGesture();
    fGesture.pressAt = event->position().toPoint();
    fGesture.pressPage = mapToScene(fGesture.pressAt);
    fGesture.number = nextGesture();
    const bool onPage = QRectF(QPointF(0, 0), QSizeF(fScene->pageSize())).contains(fGesture.pressPage);
    if (fTool != SelectTool) {
        // With a tool, a press off the page starts no gesture, so the move and release do nothing.
        if (onPage)
            fGesture.kind = TGestureKind::Draw;
        return;
    }
    // Grips are tested before objects, so a grip wins even where another object lies on top.
    if (const int grip = gripAt(fGesture.pressAt); grip >= 0) {
        fGesture.kind = TGestureKind::Resize;
        fGesture.grip = grip;
        fGesture.startRect = selectedItem()->viewRect();
        return;
    }
    if (TObjectItem *item = fScene->objectAt(fGesture.pressPage)) {
        selectObject(item->objectId());
        fGesture.kind = TGestureKind::Move;
        fGesture.startRect = item->viewRect();
        return;
    }
    // The bare page clears the selection.
    selectObject(-1);
    if (fBackgroundMode == TBackgroundMode::Scroll) {
        fGesture.kind = TGestureKind::Scroll;
        // Scroll bar values at the press; moves are measured from these, not from the last move.
        fGesture.scrollStart = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else {
        fGesture.kind = TGestureKind::ZoomToRectangle;
    }
}

QRect TPageView::resizedRect(const QPoint &delta) const
{
    // Right and bottom are exclusive, and a moved edge stays at least 1 pixel from its opposite.
    // Example: x 100, width 50, right grip dragged by -80: right = max(70, 101) = 101, width 1.
    const TGripEdges edges = gripEdges[fGesture.grip];
    int left = fGesture.startRect.left(), top = fGesture.startRect.top();
    int right = left + fGesture.startRect.width(), bottom = top + fGesture.startRect.height();
    if (edges.left)
        left = qMin(left + delta.x(), right - 1);
    if (edges.right)
        right = qMax(right + delta.x(), left + 1);
    if (edges.top)
        top = qMin(top + delta.y(), bottom - 1);
    if (edges.bottom)
        bottom = qMax(bottom + delta.y(), top + 1);
    return {left, top, right - left, bottom - top};
}

void TPageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (fGesture.kind == TGestureKind::None) {
        updateCursor(at);
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    if (!fGesture.started) {
        // Below the drag distance nothing moves, so a plain click never shifts an object.
        if ((at - fGesture.pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        fGesture.started = true;
    }
    const QPointF page = mapToScene(at);
    // Measured from the press in whole page pixels, and each rectangle is rebuilt from startRect,
    // so rounding never adds up.
    const QPoint delta = wholePixels(page - fGesture.pressPage);
    switch (fGesture.kind) {
    case TGestureKind::Move:
    case TGestureKind::Resize: {
        TObjectItem *item = selectedItem();
        if (!item)
            break;
        const QRect rect = fGesture.kind == TGestureKind::Move ? fGesture.startRect.translated(delta) : resizedRect(delta);
        // Sub-pixel moves send nothing.
        if (rect != item->viewRect()) {
            item->setViewRect(rect);
            refreshFrame();
            emit objectGeometryRequested(item->objectId(), rect, fGesture.number);
        }
        break;
    }
    case TGestureKind::Draw:
    case TGestureKind::ZoomToRectangle: {
        // The old rectangle is repainted with the new one, 2 pixels wider for the dashed pen.
        const QRect before = mapFromScene(QRectF(fGesture.rect)).boundingRect();
        fGesture.rect = pageBounded(normalizedBetween(wholePixels(fGesture.pressPage), wholePixels(page)));
        viewport()->update(before.adjusted(-2, -2, 2, 2));
        viewport()->update(mapFromScene(QRectF(fGesture.rect)).boundingRect().adjusted(-2, -2, 2, 2));
        break;
    }
    case TGestureKind::Scroll: {
        const QPoint moved = at - fGesture.pressAt;
        // Dragging right by 30 pixels lowers the value by 30, so the page follows the pointer.
        horizontalScrollBar()->setValue(fGesture.scrollStart.x() - moved.x());
        verticalScrollBar()->setValue(fGesture.scrollStart.y() - moved.y());
        break;
    }
    case TGestureKind::None:
        break;
    }
}

void TPageView::finishDrawing()
{
    QRect rect = fGesture.rect;
    // A click or a drag under 2 pixels either way gives the default size at the press point,
    // clipped to the page: an Image click at x 900 on a 1000 wide page gives 100×240.
    if (!fGesture.started || rect.width() < 2 || rect.height() < 2)
        rect = pageBounded(QRect(wholePixels(fGesture.pressPage), DefaultObjectSize(TEmbeddedKind(fTool))));
    // A press on the page's far edge clips to nothing and draws no object.
    if (!rect.isEmpty())
        emit objectDrawn(TEmbeddedKind(fTool), rect);
}

void TPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    // fGesture is cleared before handling; the copy keeps what ended.
    const TGesture gesture = fGesture;
    fGesture = TGesture();
    switch (gesture.kind) {
    case TGestureKind::Draw:
        // finishDrawing reads fGesture, so it is put back just for that call.
        fGesture = gesture;
        finishDrawing();
        fGesture = TGesture();
        viewport()->update();
        break;
    case TGestureKind::ZoomToRectangle:
        viewport()->update();
        // Only a real drag over 1 pixel both ways zooms.
        if (gesture.started && gesture.rect.width() > 1 && gesture.rect.height() > 1) {
            fitInView(QRectF(gesture.rect), Qt::KeepAspectRatio);
            // Read back from the transform fitInView set: m11 0.75 gives 75.
            fZoom = transform().m11() * 100;
            refreshFrame();
            emit zoomedByUser();
        }
        break;
    default:
        break;
    }
    // Move and Resize need nothing here, as their requests went out while dragging. The cursor is
    // reset, ending the scroll drag's closed hand.
    updateCursor(event->position().toPoint());
}

void TPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || fTool != SelectTool)
        return;
    if (TObjectItem *item = fScene->objectAt(mapToScene(event->position().toPoint()))) {
        selectObject(item->objectId());
        emit objectActivated(item->objectId());
    }
}

// ---------------------------------------------------------------- keys

void TPageView::keyPressEvent(QKeyEvent *event)
{
    // Without a selection, keys go to the base class.
    TObjectItem *item = selectedItem();
    if (!item) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        emit deleteRequested(item->objectId());
        return;
    }
    const int step = event->modifiers().testFlag(Qt::ShiftModifier) ? nudgeFast : 1;
    QPoint move;
    switch (event->key()) {
    case Qt::Key_Left:
        move = {-step, 0};
        break;
    case Qt::Key_Right:
        move = {step, 0};
        break;
    case Qt::Key_Up:
        move = {0, -step};
        break;
    case Qt::Key_Down:
        move = {0, step};
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Holding a key down is one nudge.
    const int gesture = event->isAutoRepeat() ? fGestureCount : nextGesture();
    // The request starts from the item's current rectangle; the item itself is not moved here.
    emit objectGeometryRequested(item->objectId(), item->viewRect().translated(move), gesture);
}
