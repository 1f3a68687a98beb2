// Bounds on decoding what a document names: a picture stating a huge size is refused before it is
// decoded, others are decoded at the size asked for; an animation with too many or too large
// frames is refused, counted without decoding its frames.
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uPictureLimits.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

void appendWord(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// A GIF of the given logical size whose frames are 1 × 1 pixel: a few bytes a frame, however large
// it claims to be.
QByteArray tinyGif(int width, int height, int frames)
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

} // namespace

class TestPictureLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void animations_data();
    void animations();
    void pictures_data();
    void pictures();

private:
    QTemporaryDir fTemp;
};

void TestPictureLimits::initTestCase()
{
    QVERIFY(fTemp.isValid());
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                 QStringLiteral("Strings"));
}

void TestPictureLimits::animations_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("small") << 200 << 100 << 12 << true;
    QTest::newRow("most frames") << 10 << 10 << MostAnimationFrames << true;
    QTest::newRow("one frame too many") << 10 << 10 << MostAnimationFrames + 1 << false;
    QTest::newRow("largest frame") << 2000 << 2000 << 2 << true;
    QTest::newRow("frames too large") << 4000 << 4000 << 2 << false;
    QTest::newRow("200 frames of 4000 x 4000") << 4000 << 4000 << 200 << false;
}

void TestPictureLimits::animations()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frames);
    QFETCH(bool, accepted);
    const QString file =
        fTemp.filePath(QStringLiteral("anim%1x%2x%3.gif").arg(width).arg(height).arg(frames));
    QVERIFY(WriteTestFile(file, tinyGif(width, height, frames)));
    if (accepted) {
        CheckAnimation(file);
    } else {
        try {
            CheckAnimation(file);
            QFAIL("not refused");
        } catch (const EPagelarkError &error) {
            QVERIFY2(error.message().contains(QString::number(frames)), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("anim")), qPrintable(error.message()));
        }
    }
}

void TestPictureLimits::pictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<QSize>("decoded"); // invalid: refused
    QTest::newRow("a GIF stating 20000 x 20000") << tinyGif(20000, 20000, 1) << QSize() << QSize();
    QTest::newRow("a small GIF at its size") << tinyGif(30, 20, 1) << QSize() << QSize(30, 20);
    QByteArray png;
    {
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
    }
    QTest::newRow("a picture within its bounds") << png << QSize(100, 100) << QSize(100, 50);
    QTest::newRow("a picture at its size") << png << QSize() << QSize(400, 200);
}

void TestPictureLimits::pictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, bounds);
    QFETCH(QSize, decoded);
    const QString file = fTemp.filePath(QStringLiteral("picture"));
    QVERIFY(WriteTestFile(file, bytes));
    if (decoded.isValid())
        QCOMPARE(ReadBoundedPicture(file, bounds).size(), decoded);
    else
        QVERIFY_THROWS_EXCEPTION(EPagelarkError, ReadBoundedPicture(file, bounds));
}

QTEST_GUILESS_MAIN(TestPictureLimits)
#include "tst_picturelimits.moc"
