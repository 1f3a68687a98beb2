#include "editor/uPageImageItem.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtConcurrent>

#include <cmath>

namespace {

// A copy pays off where the page is shown clearly smaller than its pixels; near full size the
// picture is drawn as it is.
constexpr double largestCopyScale = 0.95;

bool sameScale(double a, double b)
{
    return std::abs(a - b) < 1e-4;
}

} // namespace

TPageImageItem::TPageImageItem()
{
    setZValue(-1);
    QObject::connect(&fScaling, &QFutureWatcher<QImage>::finished, [this] {
        if (fScalingPicture == fGeneration && sameScale(fScalingFor, fWanted)) {
            fScaled = fScaling.result();
            fScaledFor = fScalingFor;
            update();
        }
        fScalingFor = 0;
        if (!sameScale(fScaledFor, fWanted) && fWanted > 0)
            requestScaled(fWanted);
    });
}

TPageImageItem::~TPageImageItem()
{
    fScaling.disconnect();
    fScaling.waitForFinished();
}

void TPageImageItem::setPicture(const QImage &picture, const QSize &pageSize)
{
    if (pageSize != fPageSize)
        prepareGeometryChange();
    fPageSize = pageSize;
    fPicture = picture;
    fScaled = QImage();
    fScaledFor = 0;
    fWanted = 0;
    ++fGeneration;
    update();
}

void TPageImageItem::requestScaled(double scale)
{
    fWanted = scale;
    if (fScaling.isRunning())
        return;
    const QSize size(qMax(1, int(std::lround(fPageSize.width() * scale))),
                     qMax(1, int(std::lround(fPageSize.height() * scale))));
    fScalingFor = scale;
    fScalingPicture = fGeneration;
    fScaling.setFuture(QtConcurrent::run([picture = fPicture, size, scale] {
        QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(scale);
        return scaled;
    }));
}

void TPageImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF page = boundingRect();
    if (fPicture.isNull()) {
        painter->fillRect(page, Qt::white);
        return;
    }
    const double deviceRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const double scale = painter->worldTransform().m11() * deviceRatio;
    if (!fScaled.isNull() && sameScale(fScaledFor, scale)) {
        painter->drawImage(page, fScaled);
        return;
    }
    // Magnified, each page pixel stays a sharp square; made smaller, it is smoothed until the copy
    // arrives.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
    painter->drawImage(page, fPicture);
    // Only the real page is worth a copy; a stand-in is replaced soon.
    if (fPicture.size() == fPageSize && scale < largestCopyScale && !sameScale(fWanted, scale))
        requestScaled(scale);
}
