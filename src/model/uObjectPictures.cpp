#include "model/uObjectPictures.h"

#include "model/uGlobal.h"
#include "model/uPictureLimits.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QSaveFile>

#include <iterator>

namespace {

// Windows colour values keep red in the lowest byte.
QColor colorFromWindows(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Pixels of exactly the transparent colour become transparent; they keep their colour, so the
// picture still tells which colour was keyed out.
void keyOutColor(QImage &picture, QRgb transparent)
{
    const QRgb key = transparent | 0xFF000000u;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == key)
                line[x] = transparent & 0x00FFFFFFu;
    }
}

} // namespace

QString TextFontFamily(int fontType)
{
    // The device draws with the Droid fonts; where they are missing the closest installed family
    // of the same style stands in, so the line breaks come out alike.
    static const QStringList candidates[] = {
        {QStringLiteral("Droid Serif"), QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Droid Sans"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Droid Sans Mono"), QStringLiteral("Noto Sans Mono"), QStringLiteral("Noto Mono"),
         QStringLiteral("DejaVu Sans Mono")},
    };
    if (fontType < 0 || fontType >= int(std::size(candidates)))
        return QString();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : candidates[fontType])
        if (installed.contains(family))
            return family;
    return candidates[fontType].first();
}

void PaintTextObject(QPainter &painter, const QRectF &rect, const TTextEmbeddedInfo &text)
{
    painter.save();
    if (text.fillBackground())
        painter.fillRect(rect, colorFromWindows(text.backgroundColor()));
    QFont font = painter.font();
    const QString family = TextFontFamily(text.fontType());
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(qMax(text.fontSize(), 1));
    font.setBold(text.Bold());
    font.setItalic(text.Italic());
    font.setUnderline(text.Underline());
    painter.setFont(font);
    painter.setPen(colorFromWindows(text.fontColor()));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.text());
    painter.restore();
}

QImage RenderTextPicture(const TTextEmbeddedInfo &text, int width, int height)
{
    QImage picture(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    const QRgb transparent = (text.fontColor() & 0xFFFFFF) == 0xFFFFFF ? QRgb(0x20000000) : QRgb(0xFFFFFF);
    picture.fill(colorFromWindows(int(transparent)));
    {
        QPainter painter(&picture);
        PaintTextObject(painter, QRectF(0, 0, width, height), text);
    }
    if (!text.fillBackground())
        keyOutColor(picture, colorFromWindows(int(transparent)).rgb() & 0x00FFFFFFu);
    return picture;
}

bool ComposeVideoPicture(const QString &previewImage, const QString &target)
{
    const QImage preview = ReadBoundedPicture(previewImage);
    if (preview.isNull())
        return false;
    QImage merged = preview.convertToFormat(QImage::Format_ARGB32);
    const int side = preview.height() / 3;
    {
        QPainter painter(&merged);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect((preview.width() - side) / 2, (preview.height() - side) / 2, side, side),
                          QImage(PlayButtonImagePath()));
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && merged.save(&file, "PNG") && file.commit();
}

QString VideoPicture(const TVideoEmbeddedInfo &video)
{
    if (!video.mergedImage().isEmpty() && QFileInfo::exists(video.mergedImage()))
        return video.mergedImage();
    return VideoPlayerImagePath();
}
