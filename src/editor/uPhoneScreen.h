// The phone of the cover editor's mock-up: one of the app's screens laid out as the app's reader
// lays it out, drawn scaled into a phone's frame. Its addresses open as the app opens them.
#pragma once

#include "editor/uScreenLayout.h"

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

class TPhoneScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TPhoneScreen(QWidget *parent = nullptr);
    ~TPhoneScreen() override;

    void setContent(TAppScreen screen, const TScreenItems &items);
    const TScreenLayout &screenLayout() const { return *fLayout; }
    // From the reader's screen pixels to the widget's.
    QTransform screenToWidget() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A web or mail address on the screen was clicked.
    void addressActivated(const QString &address);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The address of a link box; empty for other boxes.
    QString addressOf(const TScreenBox *box) const;
    const TScreenBox *boxAtWidgetPoint(const QPointF &point) const;
    void loadPicture(const QString &path);
    void paintPicture(QPainter &painter, const QRectF &screen);
    void paintFirstPage(QPainter &painter);

    std::unique_ptr<TScreenLayout> fLayout;
    QString fPicturePath;
    QDateTime fPictureTime;
    QImage fPicture;
    QPixmap fScaled; // fPicture at the size it was last drawn
};
