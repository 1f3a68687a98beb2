#include "model/uObjectPictures.h"

#include "model/uGlobal.h"
#include "model/uPictureLimits.h"
#include "model/uSafePaths.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QSaveFile>

#include <array>
#include <iterator>

namespace {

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

QColor ColorFromWindows(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int WindowsColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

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
    // Text objects are painted on every repaint of the page; the installed fonts do not change
    // while the program runs, so they are asked once.
    static const std::array<QString, std::size(candidates)> chosen = [] {
        const QStringList installed = QFontDatabase::families();
        std::array<QString, std::size(candidates)> families;
        for (size_t type = 0; type < families.size(); ++type) {
            families[type] = candidates[type].first();
            for (const QString &family : candidates[type])
                if (installed.contains(family)) {
                    families[type] = family;
                    break;
                }
        }
        return families;
    }();
    return chosen[size_t(fontType)];
}

void PaintTextObject(QPainter &painter, const QRectF &rect, const TTextEmbeddedInfo &text)
{
    painter.save();
    if (text.fillBackground())
        painter.fillRect(rect, ColorFromWindows(text.backgroundColor()));
    QFont font = painter.font();
    const QString family = TextFontFamily(text.fontType());
    if (!family.isEmpty())
        font.setFamily(family);
    // A point is 4/3 page pixels, as in the app, whatever the screen's resolution; unhinted glyphs
    // keep the line breaks the same at every zoom.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(qMax(text.fontSize(), 1) * 96.0 / (dpi > 0 ? dpi : 96));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(text.Bold());
    font.setItalic(text.Italic());
    font.setUnderline(text.Underline());
    painter.setFont(font);
    painter.setPen(ColorFromWindows(text.fontColor()));
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.text());
    painter.restore();
}

QImage RenderTextPicture(const TTextEmbeddedInfo &text, int width, int height)
{
    QImage picture(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    const QRgb transparent = (text.fontColor() & 0xFFFFFF) == 0xFFFFFF ? QRgb(0x20000000) : QRgb(0xFFFFFF);
    picture.fill(ColorFromWindows(int(transparent)));
    {
        QPainter painter(&picture);
        PaintTextObject(painter, QRectF(0, 0, width, height), text);
    }
    if (!text.fillBackground())
        keyOutColor(picture, ColorFromWindows(int(transparent)).rgb() & 0x00FFFFFFu);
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

QString PlaceholderPicturePath(TEmbeddedKind kind)
{
    switch (kind) {
    case ek_Image:
        return GetProgramFolder() + QStringLiteral("Resources/image.bmp");
    case ek_Audio:
        return GetProgramFolder() + QStringLiteral("Resources/audioPlayer.png");
    case ek_Video:
        return VideoPlayerImagePath();
    case ek_Gif:
        return GetProgramFolder() + QStringLiteral("Resources/gif.png");
    case ek_Link:
    case ek_Text:
        break;
    }
    return QString();
}

QString ObjectPicturePath(const TEmbeddedInfo &info)
{
    const auto ownOr = [&info](const QString &file) {
        return !file.isEmpty() && QFileInfo::exists(file) ? file : PlaceholderPicturePath(info.embeddedType());
    };
    if (auto image = info.as<TImageEmbeddedInfo>())
        return ownOr(image->resourceFile());
    if (auto video = info.as<TVideoEmbeddedInfo>())
        return VideoPicture(*video);
    if (auto gif = info.as<TGifEmbeddedInfo>())
        return ownOr(gif->resourceFile());
    return PlaceholderPicturePath(info.embeddedType());
}

void SetVideoPreview(TVideoEmbeddedInfo &video, const QString &previewImage)
{
    if (previewImage == video.previewImage())
        return;
    video.set_previewImage(previewImage);
    // Without a preview the video shows the player picture, not the last preview's.
    video.set_mergedImage(QString());
    if (previewImage.isEmpty() || !QFileInfo::exists(previewImage))
        return;
    try {
        // Composed in the user's private folder: in a shared one another user could put a file of
        // his own in its place.
        const QString merged = PrivateTempFolder() + NewGuidText() + QStringLiteral(".png");
        if (ComposeVideoPicture(previewImage, merged))
            video.set_mergedImage(merged);
    } catch (const EPagelarkError &) {
        // A preview beyond the picture limits, or no private folder to compose in: the video shows
        // the player picture, as for a preview that is no picture.
    }
}

QString VideoPicture(const TVideoEmbeddedInfo &video)
{
    if (!video.mergedImage().isEmpty() && QFileInfo::exists(video.mergedImage()))
        return video.mergedImage();
    return VideoPlayerImagePath();
}
