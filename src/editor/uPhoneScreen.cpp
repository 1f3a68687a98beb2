/*
 * Draws a phone with a preview of one app screen inside, laid out by TScreenLayout in screen
 * pixels and scaled to fit the widget. setContent builds a new layout, reloads the cover picture
 * if its path or file time changed, and sets the accessible description. paintEvent then draws the
 * frame, background, cover picture, first page card and the layout's texts. screenToWidget maps
 * screen pixels to widget pixels, and its inverse maps the mouse back, so hovering a link shows
 * its address and a left release emits addressActivated.
 */
#include "editor/uPhoneScreen.h"

#include "model/uGlobal.h"
#include "model/uPictureLimits.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {

constexpr qreal bezel = 14;       // the phone's frame around the screen, in screen pixels
constexpr qreal margin = 6;       // around the phone, in the widget's pixels
const QColor frameColour(16, 16, 16);

QSizeF phoneSize()
{
    // The phone in screen pixels: the screen plus a bezel on each side.
    return QSizeF(TScreenLayout::Width + 2 * bezel, TScreenLayout::Height + 2 * bezel);
}

} // namespace

TPhoneScreen::TPhoneScreen(QWidget *parent)
    : QWidget(parent), fLayout(std::make_unique<TScreenLayout>(TAppScreen::Cover, AppScreenItems(TAppScreen::Cover, {}, {})))
{
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Phone preview"));
    // Drawn whole every time: no background to clear first, so typing does not flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPhoneScreen::~TPhoneScreen() = default;

QSize TPhoneScreen::sizeHint() const
{
    // Preferred: the phone at 75 percent plus the margins; the minimum below is 35 percent.
    return (phoneSize() * 0.75).toSize() + QSize(2 * margin, 2 * margin);
}

QSize TPhoneScreen::minimumSizeHint() const
{
    return (phoneSize() * 0.35).toSize();
}

void TPhoneScreen::setContent(TAppScreen screen, const TScreenItems &items)
{
    fLayout = std::make_unique<TScreenLayout>(screen, items);
    QStringList texts;
    for (const TScreenBox &box : fLayout->boxes()) {
        // A cover picture box's text is the file path; other text boxes feed the description.
        if (box.item.part == TScreenPart::CoverPicture)
            loadPicture(box.item.text);
        else if (box.text)
            texts << box.item.text;
    }
    // A drawn screen is empty to assistive technology: its texts are its description.
    setAccessibleDescription(texts.join(QLatin1Char('\n')));
    update();
}

void TPhoneScreen::loadPicture(const QString &path)
{
    // The file's time is compared too, so an edited file is read again under the same path.
    const QDateTime changed = QFileInfo(path).lastModified();
    if (path == fPicturePath && changed == fPictureTime)
        return;
    fPicturePath = path;
    fPictureTime = changed;
    // A picture that cannot be read leaves the screen empty, as the app shows no cover then; one
    // beyond the picture limits is not decoded at all.
    try {
        fPicture = ReadBoundedPicture(path, QSize(), true);
    } catch (const EPagelarkError &) {
        fPicture = QImage();
    }
    // Dropping the scaled copy makes the next paint rescale from the new picture.
    fScaled = QPixmap();
}

QTransform TPhoneScreen::screenToWidget() const
{
    const QSizeF phone = phoneSize();
    // The smaller ratio fits the whole phone: 400/500 and 900/1000 give 0.8. The 0.05 floor keeps
    // the transform invertible when the widget is tiny.
    const qreal scale = std::max<qreal>(0.05, std::min((width() - 2 * margin) / phone.width(),
                                                       (height() - 2 * margin) / phone.height()));
    // Centres the phone, then steps in by the scaled bezel so the origin is the screen's corner.
    const qreal left = (width() - phone.width() * scale) / 2 + bezel * scale;
    const qreal top = (height() - phone.height() * scale) / 2 + bezel * scale;
    return QTransform::fromTranslate(left, top).scale(scale, scale);
}

void TPhoneScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // With opaque painting nothing is cleared beforehand, so the whole widget is filled first.
    painter.fillRect(rect(), palette().window());
    const QTransform transform = screenToWidget();
    const QRectF screen(0, 0, TScreenLayout::Width, TScreenLayout::Height);
    QPainterPath phone;
    const QRectF body = transform.mapRect(screen.adjusted(-bezel, -bezel, bezel, bezel));
    phone.addRoundedRect(body, body.width() / 16, body.width() / 16);
    painter.fillPath(phone, frameColour);
    const QRectF shown = transform.mapRect(screen);
    painter.fillRect(shown, fLayout->background());
    // Clipped to the screen so the picture and texts never spill onto the bezel.
    painter.setClipRect(shown);
    if (fLayout->screen() == TAppScreen::Cover) {
        paintPicture(painter, shown);
        // The picture is drawn in widget pixels, the page card and texts in screen pixels.
        painter.setTransform(transform);
        paintFirstPage(painter);
    }
    painter.setTransform(transform);
    fLayout->paintTexts(painter);
}

void TPhoneScreen::paintPicture(QPainter &painter, const QRectF &screen)
{
    if (fPicture.isNull())
        return;
    // "object-fit: contain": the whole picture, as large as the screen allows, in its middle.
    QSizeF fitted = QSizeF(fPicture.size()).scaled(screen.size(), Qt::KeepAspectRatio);
    const QRectF target(screen.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    // Scaled to device pixels, so it stays sharp on high density screens; the copy is reused until
    // that size changes.
    const QSize pixels = (fitted * devicePixelRatioF()).toSize();
    if (fScaled.size() != pixels) {
        fScaled = QPixmap::fromImage(fPicture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        fScaled.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.drawPixmap(target.topLeft(), fScaled);
}

void TPhoneScreen::paintFirstPage(QPainter &painter)
{
    for (const TScreenBox &box : fLayout->boxes()) {
        if (box.item.part != TScreenPart::FirstPage)
            continue;
        // A page of the magazine, as the reader shows pages: white with a shadow, in the middle.
        const QRectF page(box.box.center() - QPointF(150, 200), QSizeF(300, 400));
        painter.fillRect(page.adjusted(-4, -4, 4, 4), QColor(0, 0, 0, 110));
        painter.fillRect(page, box.background);
    }
}

QString TPhoneScreen::addressOf(const TScreenBox *box) const
{
    if (!box || box->item.part != TScreenPart::Link)
        return QString();
    // Only link boxes have an address: on the contact screen it is a mail address, elsewhere a web
    // address.
    return fLayout->screen() == TAppScreen::Contact ? MailAddress(box->item.text) : WebAddress(box->item.text);
}

const TScreenBox *TPhoneScreen::boxAtWidgetPoint(const QPointF &point) const
{
    // Invertible because the scale never drops below 0.05.
    return fLayout->boxAt(screenToWidget().inverted().map(point));
}

void TPhoneScreen::mouseMoveEvent(QMouseEvent *event)
{
    const QString address = addressOf(boxAtWidgetPoint(event->position()));
    setCursor(address.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setToolTip(address);
    QWidget::mouseMoveEvent(event);
}

void TPhoneScreen::mouseReleaseEvent(QMouseEvent *event)
{
    const QString address = addressOf(boxAtWidgetPoint(event->position()));
    // Acts on release only, and only for the left button over a link.
    if (event->button() == Qt::LeftButton && !address.isEmpty())
        emit addressActivated(address);
    QWidget::mouseReleaseEvent(event);
}
