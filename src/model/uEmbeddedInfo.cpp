#include "model/uEmbeddedInfo.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

// Windows colour values keep red in the lowest byte.
QColor colorFromWindows(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString scratchFolder()
{
    return GetTempFolder() + QStringLiteral("Vendrix/Pagelark/");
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

// ---------------------------------------------------------------- base and simple kinds

void TEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    Fleft = info.Fleft;
    Ftop = info.Ftop;
    Fwidth = info.Fwidth;
    Fheight = info.Fheight;
    Fparent_width = info.Fparent_width;
    Fparent_height = info.Fparent_height;
    Ftransparency = info.Ftransparency;
    FisDelete = info.FisDelete;
}

void TLinkEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    TEmbeddedInfo::Copy(info);
    if (auto link = dynamic_cast<const TLinkEmbeddedInfo *>(&info)) {
        FlinkType = link->FlinkType;
        FlinkDest = link->FlinkDest;
    }
}

void TImageEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    TEmbeddedInfo::Copy(info);
    if (auto image = dynamic_cast<const TImageEmbeddedInfo *>(&info)) {
        FresourceType = image->FresourceType;
        FresourceFile = image->FresourceFile;
        FclickType = image->FclickType;
        FclickDesc = image->FclickDesc;
    }
}

void TAudioEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    TEmbeddedInfo::Copy(info);
    if (auto audio = dynamic_cast<const TAudioEmbeddedInfo *>(&info)) {
        FresourceType = audio->FresourceType;
        FresourceFile = audio->FresourceFile;
    }
}

// ---------------------------------------------------------------- text

TTextEmbeddedInfo::TTextEmbeddedInfo() : Ftext(Messages.at(134)) {}

void TTextEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    TEmbeddedInfo::Copy(info);
    if (auto text = dynamic_cast<const TTextEmbeddedInfo *>(&info)) {
        Ftext = text->Ftext;
        FfontType = text->FfontType;
        FfontFile = text->FfontFile;
        FfillBackground = text->FfillBackground;
        FfontSize = text->FfontSize;
        FItalic = text->FItalic;
        FbackgroundColor = text->FbackgroundColor;
        FfontColor = text->FfontColor;
        FBold = text->FBold;
        FUnderline = text->FUnderline;
    }
}

QString TTextEmbeddedInfo::fontFamily(int fontType)
{
    // The device draws with the Droid fonts; where they are missing the closest installed family
    // of the same style stands in, so the picture's line breaks come out alike.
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

QByteArray TTextEmbeddedInfo::drawText(int width, int height) const
{
    QImage picture(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    const QRgb transparent = (FfontColor & 0xFFFFFF) == 0xFFFFFF ? QRgb(0x20000000) : QRgb(0xFFFFFF);
    picture.fill(FfillBackground ? colorFromWindows(FbackgroundColor) : colorFromWindows(int(transparent)));
    {
        QPainter painter(&picture);
        QFont font = painter.font();
        const QString family = fontFamily(FfontType);
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPointSize(qMax(FfontSize, 1));
        font.setBold(FBold);
        font.setItalic(FItalic);
        font.setUnderline(FUnderline);
        painter.setFont(font);
        painter.setPen(colorFromWindows(FfontColor));
        painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Ftext);
    }
    if (!FfillBackground)
        keyOutColor(picture, colorFromWindows(int(transparent)).rgb() & 0x00FFFFFFu);
    QByteArray png;
    QBuffer stream(&png);
    stream.open(QIODevice::WriteOnly);
    picture.save(&stream, "PNG");
    return png;
}

// ---------------------------------------------------------------- video

void TVideoEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    TEmbeddedInfo::Copy(info);
    if (auto video = dynamic_cast<const TVideoEmbeddedInfo *>(&info)) {
        FresourceType = video->FresourceType;
        FresourceFile = video->FresourceFile;
        FpreviewImage = video->FpreviewImage;
        FmergedImage = video->FmergedImage;
    }
}

void TVideoEmbeddedInfo::set_previewImage(const QString &v)
{
    const bool compose = v != FpreviewImage && QFileInfo::exists(v);
    FpreviewImage = v;
    if (compose)
        composeMergedImage();
}

void TVideoEmbeddedInfo::RestorePictures(const QString &previewImage, const QString &mergedImage)
{
    FpreviewImage = previewImage;
    FmergedImage = mergedImage;
}

QString TVideoEmbeddedInfo::mergedImage()
{
    if (FmergedImage.isEmpty())
        return VideoPlayerImagePath();
    if (QFileInfo::exists(FmergedImage))
        return FmergedImage;
    if (!FpreviewImage.isEmpty() && QFileInfo::exists(FpreviewImage)) {
        composeMergedImage();
        // A preview that is no picture leaves nothing behind: the player picture stands in.
        if (QFileInfo::exists(FmergedImage))
            return FmergedImage;
    }
    return VideoPlayerImagePath();
}

void TVideoEmbeddedInfo::composeMergedImage()
{
    if (FmergedImage.isEmpty())
        FmergedImage = scratchFolder() + NewGuidText() + QStringLiteral(".png");
    const QImage preview(FpreviewImage);
    if (preview.isNull())
        return;
    QImage merged = preview.convertToFormat(QImage::Format_ARGB32);
    const int side = preview.height() / 3;
    {
        QPainter painter(&merged);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect((preview.width() - side) / 2, (preview.height() - side) / 2, side, side),
                          QImage(PlayButtonImagePath()));
    }
    QDir().mkpath(QFileInfo(FmergedImage).absolutePath());
    merged.save(FmergedImage, "PNG");
}

// ---------------------------------------------------------------- GIF

TGifEmbeddedInfo::TGifEmbeddedInfo() = default;

TGifEmbeddedInfo::~TGifEmbeddedInfo()
{
    stopTimer();
}

void TGifEmbeddedInfo::Copy(const TEmbeddedInfo &info)
{
    TEmbeddedInfo::Copy(info);
    if (auto gif = dynamic_cast<const TGifEmbeddedInfo *>(&info)) {
        FresourceFile = gif->FresourceFile;
        Finterval = gif->Finterval;
        Fframes.append(gif->Fframes);
    }
}

void TGifEmbeddedInfo::set_resourceFile(const QString &v)
{
    FresourceFile = v;
    if (!v.isEmpty() && QFileInfo::exists(v)) {
        extractFrames();
        startTimer();
    } else {
        stopTimer();
    }
}

void TGifEmbeddedInfo::set_interval(int v)
{
    Finterval = v;
    if (Ftimer)
        Ftimer->start(Finterval);
}

bool TGifEmbeddedInfo::RestoreFrames(const QString &resourceFile, const QStringList &frames)
{
    FresourceFile = resourceFile;
    const bool allThere = !frames.isEmpty() && std::all_of(frames.begin(), frames.end(), [](const QString &frame) {
        return QFileInfo::exists(frame);
    });
    if (!allThere && !resourceFile.isEmpty() && QFileInfo::exists(resourceFile)) {
        extractFrames();
        return true;
    }
    Fframes = frames;
    return false;
}

QString TGifEmbeddedInfo::getFrameBitmap() const
{
    return Fframes.isEmpty() ? QString() : Fframes.value(FframeIndex % Fframes.size());
}

void TGifEmbeddedInfo::extractFrames()
{
    Fframes.clear();
    const QString name = FileNameWithoutExt(FresourceFile);
    const QString folder = scratchFolder() + QStringLiteral("gifExtract/") + name + QLatin1Char('/');
    if (QDir(folder).exists())
        DeleteFolder(folder);
    QDir().mkpath(folder);
    QImageReader reader(FresourceFile);
    reader.setDecideFormatFromContent(true);
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        const QString path = folder + name + QString::number(Fframes.size()) + QStringLiteral(".png");
        frame.save(path, "PNG");
        Fframes.append(path);
    }
    FframeIndex = 0;
}

void TGifEmbeddedInfo::startTimer()
{
    if (Ftimer)
        return;
    Ftimer = std::make_unique<QTimer>();
    QObject::connect(Ftimer.get(), &QTimer::timeout, [this] { nextFrame(); });
    Ftimer->start(Finterval);
}

void TGifEmbeddedInfo::stopTimer()
{
    Ftimer.reset();
}

void TGifEmbeddedInfo::nextFrame()
{
    if (!FOnFrameChanged || Fframes.isEmpty())
        return;
    FframeIndex = (FframeIndex + 1) % int(Fframes.size());
    FOnFrameChanged(objectId(), Fframes.at(FframeIndex));
}

// ---------------------------------------------------------------- the list of a page

std::unique_ptr<TEmbeddedInfo> CreateEmbeddedInfo(int embeddedType)
{
    switch (embeddedType) {
    case ek_Link:
        return std::make_unique<TLinkEmbeddedInfo>();
    case ek_Text:
        return std::make_unique<TTextEmbeddedInfo>();
    case ek_Image:
        return std::make_unique<TImageEmbeddedInfo>();
    case ek_Audio:
        return std::make_unique<TAudioEmbeddedInfo>();
    case ek_Video:
        return std::make_unique<TVideoEmbeddedInfo>();
    case ek_Gif:
        return std::make_unique<TGifEmbeddedInfo>();
    }
    return nullptr;
}

int TEmbeddedInfos::Add(std::unique_ptr<TEmbeddedInfo> info)
{
    Finfos.push_back(std::move(info));
    return Count() - 1;
}

TEmbeddedInfo *TEmbeddedInfos::getEmbeddedInfo(int hobj) const
{
    return hobj >= 0 && hobj < Count() ? Finfos[size_t(hobj)].get() : nullptr;
}

int TEmbeddedInfos::getEmbeddedType(int index) const
{
    const TEmbeddedInfo *info = getEmbeddedInfo(index);
    return info ? info->embeddedType() : -1;
}

void TEmbeddedInfos::Delete(int index)
{
    if (index == Count() - 1 && index >= 0)
        Finfos.pop_back();
    else if (TEmbeddedInfo *info = getEmbeddedInfo(index))
        info->set_isDelete(true);
}

bool TEmbeddedInfos::Exists(int index) const
{
    const TEmbeddedInfo *info = getEmbeddedInfo(index);
    return info && !info->isDelete();
}

void TEmbeddedInfos::Replace(int index, std::unique_ptr<TEmbeddedInfo> info)
{
    if (getEmbeddedInfo(index) && info)
        Finfos[size_t(index)] = std::move(info);
}

void TEmbeddedInfos::Clear()
{
    Finfos.clear();
}

void TEmbeddedInfos::Copy(const TEmbeddedInfos &infoList)
{
    // Counted first: a list may be copied into itself.
    const size_t count = infoList.Finfos.size();
    for (size_t i = 0; i < count; ++i) {
        const TEmbeddedInfo &info = *infoList.Finfos[i];
        std::unique_ptr<TEmbeddedInfo> copy = CreateEmbeddedInfo(info.embeddedType());
        copy->Copy(info);
        Finfos.push_back(std::move(copy));
    }
}

void TEmbeddedInfos::startGifs()
{
    for (const auto &info : Finfos)
        if (auto gif = embeddedCast<TGifEmbeddedInfo>(info.get()))
            gif->startTimer();
}

void TEmbeddedInfos::stopGifs()
{
    for (const auto &info : Finfos)
        if (auto gif = embeddedCast<TGifEmbeddedInfo>(info.get()))
            gif->stopTimer();
}
