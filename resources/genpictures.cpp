// Draws the placeholder pictures that the program carries in its program folder:
//
//   Resources/videoPlayer.bmp   stands for a video object until its preview picture exists
//   Resources/playButton.png    laid over a video's preview picture (round, transparent outside)
//   Resources/image.bmp         stands for an image object without a file
//   Resources/audioPlayer.png   stands for an audio object
//   Resources/gif.png           stands for a GIF object until its frames exist
//   default_cover.png           the cover of a new magazine
//
// Usage: pagelark_genpictures <program folder>
//
// The pictures are drawn rather than kept as binary files so that they can be changed in review
// and rebuilt anywhere. The page view scales them to the rectangle the author draws, so they are
// drawn large enough to stay sharp and keep their details away from the edges.

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cstdio>

namespace {

// One palette for all pictures, so that they look like one family in the page view.
const QColor kInk(0x1f, 0x2a, 0x37);       // near-black blue
const QColor kInkLight(0x37, 0x47, 0x58);  // lighter panel
const QColor kAccent(0xf2, 0x8c, 0x28);    // warm orange
const QColor kAccentDark(0xd9, 0x6a, 0x0b);
const QColor kSky(0xa9, 0xd6, 0xf0);
const QColor kPaper(0xf6, 0xf3, 0xec);
const QColor kLine(0xc9, 0xc3, 0xb6);

QFont boldFont(qreal pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(qRound(pixelSize));
    return font;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// A play triangle whose optical centre sits in the middle of its circle of radius r around c.
QPainterPath playTriangle(QPointF c, qreal r)
{
    const qreal h = r * 1.05; // height of the triangle
    const qreal w = h * 0.9;  // width from the left edge to the tip
    QPainterPath path;
    const qreal left = c.x() - w * 0.40;
    path.moveTo(left, c.y() - h / 2);
    path.lineTo(left + w, c.y());
    path.lineTo(left, c.y() + h / 2);
    path.closeSubpath();
    return path;
}

// A loudspeaker symbol fitting a box of the given height, its body starting at x.
void drawSpeaker(QPainter &p, QPointF origin, qreal height, const QColor &color, bool waves)
{
    const qreal u = height / 10.0;
    QPainterPath body;
    body.moveTo(origin.x(), origin.y() + 3.5 * u);
    body.lineTo(origin.x() + 2.5 * u, origin.y() + 3.5 * u);
    body.lineTo(origin.x() + 5.5 * u, origin.y() + 0.8 * u);
    body.lineTo(origin.x() + 5.5 * u, origin.y() + 9.2 * u);
    body.lineTo(origin.x() + 2.5 * u, origin.y() + 6.5 * u);
    body.lineTo(origin.x(), origin.y() + 6.5 * u);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(body);
    if (!waves)
        return;
    QPen pen(color, 0.9 * u, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c(origin.x() + 5.5 * u, origin.y() + 5 * u);
    for (int i = 1; i <= 2; ++i) {
        const qreal r = (1.6 + 1.8 * i) * u;
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
}

// The "mountains and sun" picture symbol, inside rect.
void drawLandscape(QPainter &p, const QRectF &rect, const QColor &sun, const QColor &back,
                   const QColor &front)
{
    p.save();
    p.setClipRect(rect);
    p.setPen(Qt::NoPen);
    const qreal w = rect.width();
    const qreal h = rect.height();
    const qreal sunR = qMin(w, h) * 0.11;
    p.setBrush(sun);
    p.drawEllipse(QPointF(rect.left() + w * 0.72, rect.top() + h * 0.30), sunR, sunR);

    QPainterPath far;
    far.moveTo(rect.left(), rect.bottom());
    far.lineTo(rect.left(), rect.top() + h * 0.72);
    far.lineTo(rect.left() + w * 0.22, rect.top() + h * 0.50);
    far.lineTo(rect.left() + w * 0.42, rect.top() + h * 0.70);
    far.lineTo(rect.left() + w * 0.62, rect.top() + h * 0.46);
    far.lineTo(rect.right(), rect.top() + h * 0.78);
    far.lineTo(rect.right(), rect.bottom());
    far.closeSubpath();
    p.setBrush(back);
    p.drawPath(far);

    QPainterPath nearHill;
    nearHill.moveTo(rect.left(), rect.bottom());
    nearHill.lineTo(rect.left(), rect.top() + h * 0.86);
    nearHill.cubicTo(rect.left() + w * 0.25, rect.top() + h * 0.70, rect.left() + w * 0.50,
                     rect.top() + h * 0.78, rect.left() + w * 0.62, rect.top() + h * 0.84);
    nearHill.cubicTo(rect.left() + w * 0.78, rect.top() + h * 0.92, rect.left() + w * 0.90,
                     rect.top() + h * 0.80, rect.right(), rect.top() + h * 0.82);
    nearHill.lineTo(rect.right(), rect.bottom());
    nearHill.closeSubpath();
    p.setBrush(front);
    p.drawPath(nearHill);
    p.restore();
}

// ------------------------------------------------------------------------------------------------

QImage videoPlayer()
{
    const int W = 480, H = 320;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(kInk);
    QPainter p(&img);
    prepare(p);

    // Screen: a dark, slightly lit area above the control bar.
    const qreal barH = 56;
    const QRectF screen(0, 0, W, H - barH);
    QRadialGradient glow(screen.center(), W * 0.6);
    glow.setColorAt(0, QColor(0x3a, 0x4d, 0x63));
    glow.setColorAt(1, QColor(0x12, 0x19, 0x22));
    p.fillRect(screen, glow);

    // A film strip border along the top and bottom of the screen hints "video".
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0b, 0x10, 0x16));
    p.drawRect(QRectF(0, 0, W, 22));
    p.drawRect(QRectF(0, screen.bottom() - 22, W, 22));
    p.setBrush(QColor(0x55, 0x63, 0x73));
    for (qreal x = 10; x < W; x += 30) {
        p.drawRoundedRect(QRectF(x, 6, 16, 10), 2.5, 2.5);
        p.drawRoundedRect(QRectF(x, screen.bottom() - 16, 16, 10), 2.5, 2.5);
    }

    // Big play button in the middle of the screen.
    const QPointF c(W / 2.0, (screen.height()) / 2.0);
    const qreal r = 54;
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0, 3), r + 2, r + 2);
    p.setBrush(kAccent);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 1.5, r - 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(playTriangle(c, r * 0.62));

    // Control bar: play, progress, time marks, volume, full screen.
    const QRectF bar(0, H - barH, W, barH);
    QLinearGradient barGrad(bar.topLeft(), bar.bottomLeft());
    barGrad.setColorAt(0, kInkLight);
    barGrad.setColorAt(1, kInk);
    p.fillRect(bar, barGrad);
    p.fillRect(QRectF(0, bar.top(), W, 1), QColor(0x55, 0x66, 0x78));

    const qreal cy = bar.center().y();
    p.setBrush(Qt::white);
    p.drawPath(playTriangle(QPointF(28, cy), 14));

    const QRectF track(56, cy - 3, W - 56 - 118, 6);
    p.setBrush(QColor(0x5d, 0x6b, 0x7a));
    p.drawRoundedRect(track, 3, 3);
    QRectF done = track;
    done.setWidth(track.width() * 0.35);
    p.setBrush(kAccent);
    p.drawRoundedRect(done, 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(done.right(), cy), 8, 8);

    drawSpeaker(p, QPointF(W - 100, cy - 11), 22, Qt::white, true);

    // Full-screen corners.
    QPen corner(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(corner);
    const QRectF fs(W - 44, cy - 10, 20, 20);
    const qreal k = 7;
    p.drawPolyline(QPolygonF({fs.topLeft() + QPointF(0, k), fs.topLeft(), fs.topLeft() + QPointF(k, 0)}));
    p.drawPolyline(QPolygonF({fs.topRight() - QPointF(k, 0), fs.topRight(), fs.topRight() + QPointF(0, k)}));
    p.drawPolyline(QPolygonF({fs.bottomLeft() - QPointF(0, k), fs.bottomLeft(), fs.bottomLeft() + QPointF(k, 0)}));
    p.drawPolyline(QPolygonF({fs.bottomRight() - QPointF(k, 0), fs.bottomRight(), fs.bottomRight() - QPointF(0, k)}));

    // A thin frame so the object stays visible on dark pages as well.
    p.setPen(QPen(QColor(0x8a, 0x96, 0xa3), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, W - 2, H - 2));
    return img;
}

QImage playButton()
{
    // Drawn on a square; the build and the editor scale it to a third of the preview's height.
    const int S = 256;
    QImage img(S, S, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);
    const QPointF c(S / 2.0, S / 2.0);
    const qreal r = S / 2.0 - 10;

    // Soft shadow so the button stands out on light previews too.
    QRadialGradient shadow(c + QPointF(0, 4), r + 10);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(0, 4), r + 10, r + 10);

    // Translucent dark disc with a light gradient from the top.
    QLinearGradient disc(0, c.y() - r, 0, c.y() + r);
    disc.setColorAt(0, QColor(0x2c, 0x3a, 0x4a, 215));
    disc.setColorAt(1, QColor(0x10, 0x16, 0x1e, 215));
    p.setBrush(disc);
    p.drawEllipse(c, r, r);

    // White ring and triangle.
    p.setPen(QPen(QColor(255, 255, 255, 240), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 5, r - 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 245));
    p.drawPath(playTriangle(c, r * 0.58));
    return img;
}

QImage imagePlaceholder()
{
    const int W = 320, H = 240;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(QColor(0xe9, 0xee, 0xf2));
    QPainter p(&img);
    prepare(p);

    // A photo card in the middle with the usual landscape symbol.
    const QRectF card(40, 30, W - 80, H - 60);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 25));
    p.drawRoundedRect(card.translated(0, 4), 12, 12);
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 12, 12);

    const QRectF pic = card.adjusted(14, 14, -14, -14);
    QLinearGradient sky(pic.topLeft(), pic.bottomLeft());
    sky.setColorAt(0, kSky);
    sky.setColorAt(1, QColor(0xe3, 0xf2, 0xfb));
    QPainterPath clip;
    clip.addRoundedRect(pic, 6, 6);
    p.save();
    p.setClipPath(clip);
    p.fillRect(pic, sky);
    drawLandscape(p, pic, QColor(0xf7, 0xc5, 0x45), QColor(0x6f, 0x9b, 0xb8),
                  QColor(0x4c, 0x8c, 0x5a));
    p.restore();

    // Dashed border: this is a place where an image goes.
    QPen dash(QColor(0x90, 0x9c, 0xa8), 2, Qt::DashLine);
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, W - 12, H - 12));
    return img;
}

QImage audioPlayer()
{
    const int W = 320, H = 64;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);

    const QRectF bar(2, 2, W - 4, H - 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(bar.translated(0, 2), bar.height() / 2, bar.height() / 2);
    QLinearGradient grad(bar.topLeft(), bar.bottomLeft());
    grad.setColorAt(0, kInkLight);
    grad.setColorAt(1, kInk);
    p.setBrush(grad);
    p.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);

    // Round play button at the left.
    const qreal cy = bar.center().y();
    const QPointF pc(bar.left() + bar.height() / 2, cy);
    const qreal pr = bar.height() / 2 - 7;
    p.setBrush(kAccent);
    p.drawEllipse(pc, pr, pr);
    p.setBrush(Qt::white);
    p.drawPath(playTriangle(pc, pr * 0.62));

    // Progress track with a little waveform, then the speaker.
    const qreal left = pc.x() + pr + 16;
    const qreal right = bar.right() - 58;
    const int bars = 26;
    const qreal step = (right - left) / bars;
    static const qreal heights[] = {0.35, 0.55, 0.8, 0.6, 0.4, 0.7, 0.95, 0.75, 0.5, 0.3,
                                    0.45, 0.65, 0.85, 0.6, 0.4, 0.55, 0.75, 0.5, 0.35, 0.6,
                                    0.8, 0.55, 0.4, 0.3, 0.45, 0.35};
    for (int i = 0; i < bars; ++i) {
        const qreal h = heights[i] * (bar.height() - 22);
        p.setBrush(i < 9 ? kAccent : QColor(0x8d, 0x9b, 0xaa));
        p.drawRoundedRect(QRectF(left + i * step + 1, cy - h / 2, step - 3, h), 1.5, 1.5);
    }
    drawSpeaker(p, QPointF(bar.right() - 44, cy - 12), 24, Qt::white, true);
    return img;
}

QImage gifBadge()
{
    const int S = 200;
    QImage img(S, S, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    prepare(p);

    const QRectF badge(8, 8, S - 16, S - 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(badge.translated(0, 4), 30, 30);
    QLinearGradient grad(badge.topLeft(), badge.bottomRight());
    grad.setColorAt(0, QColor(0x8e, 0x44, 0xad));
    grad.setColorAt(1, QColor(0xe2, 0x4a, 0x6e));
    p.setBrush(grad);
    p.drawRoundedRect(badge, 30, 30);

    // Three small frames above the word: an animation is a row of pictures.
    const qreal fw = 36, fh = 26, gap = 10;
    const qreal fx = badge.center().x() - (3 * fw + 2 * gap) / 2;
    for (int i = 0; i < 3; ++i) {
        const QRectF f(fx + i * (fw + gap), badge.top() + 26, fw, fh);
        p.setBrush(QColor(255, 255, 255, 90 + 55 * i));
        p.drawRoundedRect(f, 5, 5);
    }

    // The word itself, centred in the lower part.
    QFont font = boldFont(72);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(font);
    const QRectF textBox(badge.left(), badge.top() + 58, badge.width(), badge.height() - 70);
    p.setPen(QColor(0, 0, 0, 60));
    p.drawText(textBox.translated(0, 3), Qt::AlignCenter, QStringLiteral("GIF"));
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, QStringLiteral("GIF"));
    return img;
}

QImage defaultCover()
{
    const int W = 600, H = 800;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    prepare(p);

    // Illustration filling most of the page: an evening landscape.
    const QRectF art(0, 0, W, H);
    QLinearGradient sky(art.topLeft(), art.bottomLeft());
    sky.setColorAt(0.0, QColor(0x23, 0x3d, 0x6b));
    sky.setColorAt(0.45, QColor(0x5f, 0x7f, 0xb0));
    sky.setColorAt(0.75, QColor(0xf3, 0xb4, 0x7c));
    sky.setColorAt(1.0, QColor(0xf6, 0xd8, 0xa8));
    p.fillRect(art, sky);

    QRadialGradient sunGlow(QPointF(W * 0.68, H * 0.60), 170);
    sunGlow.setColorAt(0, QColor(255, 236, 180, 200));
    sunGlow.setColorAt(1, QColor(255, 236, 180, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sunGlow);
    p.drawEllipse(QPointF(W * 0.68, H * 0.60), 170, 170);
    p.setBrush(QColor(0xff, 0xe7, 0xa8));
    p.drawEllipse(QPointF(W * 0.68, H * 0.60), 58, 58);

    // Layers of hills, darker towards the front.
    const QColor layers[] = {QColor(0x7d, 0x6a, 0x8f), QColor(0x55, 0x4a, 0x72), QColor(0x33, 0x2f, 0x52)};
    const qreal base[] = {0.66, 0.74, 0.84};
    for (int i = 0; i < 3; ++i) {
        QPainterPath hill;
        const qreal y = H * base[i];
        hill.moveTo(0, H);
        hill.lineTo(0, y);
        const qreal a = 40 + 25 * i;
        hill.cubicTo(W * 0.2, y - a, W * 0.35, y + a * 0.6, W * 0.55, y - a * 0.3);
        hill.cubicTo(W * 0.7, y - a, W * 0.85, y + a * 0.2, W, y - a * 0.5);
        hill.lineTo(W, H);
        hill.closeSubpath();
        p.setBrush(layers[i]);
        p.drawPath(hill);
    }

    // A lark crossing the sky.
    auto bird = [&p](QPointF c, qreal s) {
        QPainterPath b;
        b.moveTo(c.x() - s, c.y() - s * 0.25);
        b.quadTo(c.x() - s * 0.45, c.y() - s * 0.55, c.x(), c.y());
        b.quadTo(c.x() + s * 0.45, c.y() - s * 0.55, c.x() + s, c.y() - s * 0.25);
        p.setPen(QPen(QColor(0x1c, 0x22, 0x3a), s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(b);
    };
    bird(QPointF(W * 0.30, H * 0.42), 34);
    bird(QPointF(W * 0.40, H * 0.37), 20);
    bird(QPointF(W * 0.22, H * 0.35), 14);

    // Masthead: the magazine's name in large letters with a thin rule below.
    p.setPen(Qt::NoPen);
    // The largest size that leaves a margin on both sides, whatever font the system offers.
    QFont title = boldFont(92);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    while (title.pixelSize() > 24
           && QFontMetricsF(title).horizontalAdvance(QStringLiteral("MAGAZINE")) > W - 110)
        title.setPixelSize(title.pixelSize() - 2);
    p.setFont(title);
    const QRectF mast(0, 34, W, 120);
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(mast.translated(0, 4), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("MAGAZINE"));
    p.setPen(Qt::white);
    p.drawText(mast, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("MAGAZINE"));

    const QFontMetricsF fm(title);
    const qreal ruleY = mast.top() + fm.height() + 8;
    p.fillRect(QRectF(60, ruleY, W - 120, 3), QColor(255, 255, 255, 210));

    QFont sub = boldFont(22);
    sub.setBold(false);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    p.setFont(sub);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(QRectF(0, ruleY + 14, W, 40), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("ISSUE No. 1"));

    // Cover lines at the bottom: headline blocks on the dark front hill.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(48, H - 168, 140, 12), 6, 6);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(48, H - 140, 330, 20), 10, 10);
    p.drawRoundedRect(QRectF(48, H - 110, 260, 20), 10, 10);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(48, H - 74, 200, 12), 6, 6);
    p.drawRoundedRect(QRectF(48, H - 54, 160, 12), 6, 6);
    return img;
}

bool write(const QImage &img, const QString &path, const char *format)
{
    QImage out = img;
    // Bitmaps carry no alpha: write them as plain 24-bit pictures.
    if (qstrcmp(format, "BMP") == 0)
        out = img.convertToFormat(QImage::Format_RGB888);
    if (!out.save(path, format)) {
        std::fprintf(stderr, "genpictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: pagelark_genpictures <program folder>\n");
        return 2;
    }
    const QDir programDir(args.at(1));
    if (!programDir.mkpath(QStringLiteral("Resources"))) {
        std::fprintf(stderr, "genpictures: cannot create %s/Resources\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString res = programDir.filePath(QStringLiteral("Resources/"));
    bool ok = true;
    ok &= write(videoPlayer(), res + QStringLiteral("videoPlayer.bmp"), "BMP");
    ok &= write(playButton(), res + QStringLiteral("playButton.png"), "PNG");
    ok &= write(imagePlaceholder(), res + QStringLiteral("image.bmp"), "BMP");
    ok &= write(audioPlayer(), res + QStringLiteral("audioPlayer.png"), "PNG");
    ok &= write(gifBadge(), res + QStringLiteral("gif.png"), "PNG");
    ok &= write(defaultCover(), programDir.filePath(QStringLiteral("default_cover.png")), "PNG");
    return ok ? 0 : 1;
}
