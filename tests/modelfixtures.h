// Fixtures shared by the model tests: pictures drawn by the test, hand-written GIFs (animated, or
// stating a size far beyond their few bytes), a program folder of the test's own, and a generic look
// at the stored properties of gadgets.
#pragma once

#include "testfiles.h"
#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaProperty>
#include <QVariantMap>

namespace fixtures {

inline void writePicture(const QString &path, int width, int height, const QColor &color)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    picture.save(path);
}

// A GIF89a of 2x2 pixels, one frame per colour, looping. Each frame's pixels are coded as literal
// 3-bit LZW codes behind a clear code, so the table never grows.
inline QByteArray animatedGif(const QList<QColor> &colors)
{
    QByteArray gif("GIF89a");
    gif.append("\x02\x00\x02\x00", 4);
    gif.append(char(0x91)).append(char(0)).append(char(0)); // global table of 4 colours
    for (int i = 0; i < 4; ++i) {
        const QColor c = colors.value(i, Qt::black);
        gif.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
    }
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int frame = 0; frame < colors.size(); ++frame) {
        gif.append("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8); // 100 ms, keep the frame
        gif.append("\x2C\x00\x00\x00\x00\x02\x00\x02\x00\x00", 10);
        gif.append(char(2)); // LZW minimum code size
        QList<int> codes;
        for (int pixel = 0; pixel < 4; ++pixel)
            codes << 4 << frame; // clear, literal
        codes << 5;              // end of information
        QByteArray data;
        int bits = 0, count = 0;
        for (int code : codes) {
            bits |= code << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        }
        if (count > 0)
            data.append(char(bits & 0xFF));
        gif.append(char(data.size())).append(data).append(char(0));
    }
    gif.append(char(0x3B));
    return gif;
}

inline void appendWord(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// A GIF of the given logical size whose frames are 1 × 1 pixel: a few bytes a frame, however large
// it claims to be.
inline QByteArray tinyGif(int width, int height, int frames)
{
    QByteArray gif("GIF89a");
    appendWord(gif, width);
    appendWord(gif, height);
    gif.append("\x80\x00\x00", 3); // a global table of two colours
    gif.append("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loops forever
    for (int i = 0; i < frames; ++i) {
        gif.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // 100 ms
        gif.append('\x2C');
        appendWord(gif, 0);
        appendWord(gif, 0);
        appendWord(gif, 1);
        appendWord(gif, 1);
        gif.append('\x00');
        gif.append("\x02\x02\x44\x01\x00", 5); // one pixel of colour 0
    }
    gif.append('\x3B');
    return gif;
}

// A program folder with the pictures page objects use: a green play button and a player picture.
inline void makeProgramFolder(const QString &folder)
{
    writePicture(folder + QStringLiteral("Resources/videoPlayer.bmp"), 8, 8, Qt::gray);
    QImage button(10, 10, QImage::Format_ARGB32);
    button.fill(Qt::green);
    button.save(folder + QStringLiteral("Resources/playButton.png"));
    SetProgramFolder(folder);
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"), QStringLiteral("Strings"));
}

// The stored properties of a gadget by name (enumerations as numbers).
inline QVariantMap storedProperties(const QMetaObject &metaObject, const void *gadget)
{
    QVariantMap values;
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (property.isStored()) {
            const QVariant value = property.readOnGadget(gadget);
            values.insert(QLatin1String(property.name()), property.isEnumType() ? QVariant(value.toInt()) : value);
        }
    }
    return values;
}

} // namespace fixtures
