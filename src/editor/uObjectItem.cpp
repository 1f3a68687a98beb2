#include "editor/uObjectItem.h"

#include "model/uGlobal.h"
#include "model/uObjectPictures.h"
#include "model/uPictureLimits.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QMovie>
#include <QPainter>

#include <cmath>

namespace {

// Pictures of objects by file and its time stamp: several objects often show the same placeholder.
// Null for a file that holds no picture or one beyond the picture limits.
QImage cachedPicture(const QString &file)
{
    static QCache<QString, QImage> pictures(64 * 1024 * 1024);
    const QString key = file + QLatin1Char('|') + QFileInfo(file).lastModified().toString(Qt::ISODateWithMs);
    if (const QImage *picture = pictures.object(key))
        return *picture;
    QImage decoded;
    try {
        decoded = ReadBoundedPicture(file);
    } catch (const EPagelarkError &) {
        // Never decoded: the object shows its placeholder, as for a file that is no picture.
    }
    pictures.insert(key, new QImage(decoded), qMax<qsizetype>(decoded.sizeInBytes(), 1));
    return decoded;
}

// A GIF object's animation, its frames decoded at size; null for a file that is no animation this
// program reads or one beyond the animation limits (every frame is drawn on a canvas of the size the
// file states, whatever size it is shown at).
std::unique_ptr<QMovie> playableAnimation(const QString &file, const QSize &size)
{
    try {
        CheckAnimation(file);
    } catch (const EPagelarkError &) {
        return nullptr; // the placeholder shows instead; a build refuses the file by name
    }
    auto movie = std::make_unique<QMovie>(file);
    if (!movie->isValid())
        return nullptr;
    movie->setCacheMode(QMovie::CacheNone);
    movie->setScaledSize(size);
    return movie;
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

const QColor linkColor(255, 255, 0);

} // namespace

QRect ViewRectOf(const QRectF &rect)
{
    return {roundHalfEven(rect.left()), roundHalfEven(rect.top()), roundHalfEven(rect.width()),
            roundHalfEven(rect.height())};
}

int ViewOpacity(int transparency)
{
    // transparency x 2.55 to the nearest, halves to the even neighbour, counted in whole numbers:
    // 50 % is 127.5 exactly, which floating point makes a little less.
    const int percent = qBound(0, transparency, 100);
    int opacity = percent * 255 / 100;
    const int rest = percent * 255 % 100;
    if (rest > 50 || (rest == 50 && opacity % 2 == 1))
        ++opacity;
    return opacity;
}

TObjectItem::TObjectItem(const TEmbeddedInfo &object, QGraphicsItem *parent)
    : QGraphicsObject(parent), fObject(object)
{
    // Links multiply with the page under them and GIFs change every frame: both are drawn directly.
    // The rest keeps its drawing at the view's resolution, so a drag does not draw it again.
    const TEmbeddedKind kind = object.embeddedType();
    setCacheMode(kind == ek_Link || kind == ek_Gif ? NoCache : DeviceCoordinateCache);
    fRect = ViewRectOf(object.rect());
    setPos(fRect.topLeft());
    setOpacity(ViewOpacity(object.transparency()) / 255.0);
    takePicture();
}

TObjectItem::~TObjectItem() = default;

void TObjectItem::setObject(const TEmbeddedInfo &object)
{
    const TEmbeddedInfo before = fObject;
    fObject = object;
    setViewRect(ViewRectOf(object.rect()));
    setOpacity(ViewOpacity(object.transparency()) / 255.0);
    if (!SameGadgetValues(object.kindMetaObject(), before.kindGadget(), object.kindGadget())) {
        takePicture();
        update();
    }
}

void TObjectItem::setViewRect(const QRect &rect)
{
    if (rect.size() != fRect.size()) {
        prepareGeometryChange();
        if (fMovie)
            fMovie->setScaledSize(rect.size());
    }
    fRect = rect;
    setPos(rect.topLeft());
}

bool TObjectItem::isAnimating() const
{
    return fMovie && fMovie->state() == QMovie::Running;
}

void TObjectItem::takePicture()
{
    QString picture = ObjectPicturePath(fObject);
    const auto *gif = fObject.as<TGifEmbeddedInfo>();
    if (gif && picture == gif->resourceFile()) {
        if (!fMovie || fMovie->fileName() != picture) {
            fMovie = playableAnimation(picture, fRect.size());
            if (fMovie) {
                connect(fMovie.get(), &QMovie::frameChanged, this, [this] { update(); });
                fMovie->start();
            }
        }
        if (fMovie) {
            fPicturePath.clear();
            fPicture = QImage();
            return;
        }
        picture = PlaceholderPicturePath(ek_Gif);
    }
    fMovie.reset();
    if (picture != fPicturePath) {
        fPicturePath = picture;
        fPicture = picture.isEmpty() ? QImage() : cachedPicture(picture);
        // An object's own file that shows nothing is drawn as an object without one.
        const QString placeholder = PlaceholderPicturePath(fObject.embeddedType());
        if (fPicture.isNull() && !placeholder.isEmpty() && placeholder != picture)
            fPicture = cachedPicture(placeholder);
    }
}

QRectF TObjectItem::boundingRect() const
{
    // The link's outline is drawn on its edge, half outside.
    return QRectF(QPointF(0, 0), QSizeF(fRect.size())).adjusted(-1, -1, 1, 1);
}

void TObjectItem::paintLink(QPainter *painter) const
{
    const QRectF box(QPointF(0, 0), QSizeF(fRect.size()));
    // The page shows through, tinted like a marker pen.
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->fillRect(box, linkColor);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(linkColor.darker(160));
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
}

void TObjectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF box(QPointF(0, 0), QSizeF(fRect.size()));
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (fObject.embeddedType() == ek_Link)
        paintLink(painter);
    else if (auto text = fObject.as<TTextEmbeddedInfo>())
        PaintTextObject(*painter, box, *text);
    else if (fMovie)
        painter->drawImage(box, fMovie->currentImage());
    else if (!fPicture.isNull())
        painter->drawImage(box, fPicture);
}
