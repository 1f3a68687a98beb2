/*
 * Decodes pictures and counts animation frames only after comparing the size the file states with
 * the limits, so a small file stating a huge picture is rejected before any pixels are allocated.
 * Both checks share statedSize, which also reads a GIF's logical screen.
 */
#include "model/uPictureLimits.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace
{

constexpr qint64 million = 1'000'000;

qint64 area(const QSize &size)
{
    // The product is taken in 64 bits: 50,000 × 50,000 is 2.5 billion, past what an int holds.
    return qint64(size.width()) * qint64(size.height());
}

// The size a picture will be decoded at. A GIF's frames are drawn on its logical screen, whose size
// its header states and which the reader allocates for every frame, however small the frames are.
QSize statedSize(QImageReader &reader, const QString &path)
{
    QSize size = reader.size();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return size;
    const QByteArray header = file.read(10);
    if (header.size() == 10 && (header.startsWith("GIF87a") || header.startsWith("GIF89a"))) {
        const auto word = [&header](int at) {
            // GIF header numbers are 16-bit little-endian, so bytes 6 to 9 hold the logical
            // screen's width and height.
            return int(uchar(header[at])) | int(uchar(header[at + 1])) << 8;
        };
        // expandedTo keeps the larger value of each side: a 100 × 100 frame on a stated 5000 ×
        // 3000 screen counts as 5000 × 3000.
        size = size.expandedTo(QSize(word(6), word(8)));
    }
    return size;
}

} // namespace

QImage ReadBoundedPicture(const QString &path, const QSize &bounds, bool turned)
{
    QImageReader reader(path);
    if (turned)
        reader.setAutoTransform(true);
    const QSize size = statedSize(reader, path);
    // An unknown size passes this check. 10,000 × 8,000 is exactly 80 million and passes; 10,001 ×
    // 8,000 throws, and the message shows the limit in millions.
    if (size.isValid() && area(size) > LargestPicturePixels)
        throw EPagelarkError(FormatMessage(416, QDir::toNativeSeparators(path), size.width(), size.height(),
                                           int(LargestPicturePixels / million)));
    if (size.isValid() && !bounds.isEmpty() &&
        (size.width() > bounds.width() || size.height() > bounds.height()))
        reader.setScaledSize(size.scaled(bounds, Qt::KeepAspectRatio));
    return reader.read();
}

void CheckAnimation(const QString &path)
{
    QImageReader reader(path);
    // Formats that cannot animate are not checked.
    if (!reader.supportsAnimation())
        return;
    const QSize size = statedSize(reader, path);
    const int frames = reader.imageCount();
    // Either too many frames or too large a screen throws; the area check is skipped when no size
    // is known.
    if (frames > MostAnimationFrames || (size.isValid() && area(size) > LargestAnimationPixels))
        throw EPagelarkError(FormatMessage(417, QDir::toNativeSeparators(path), frames, size.width(),
                                           size.height(), MostAnimationFrames,
                                           int(LargestAnimationPixels / million)));
}
