// Bounds on decoding what a document names: a picture stating a huge size is refused before it is
// decoded, others are decoded at the size asked for; an animation with too many or too large
// frames is refused, counted without decoding its frames.
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uPictureLimits.h"
#include "modelfixtures.h"

#include <QTemporaryDir>
#include <QtTest>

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
    // Holds every file the tests write. Each row of a data-driven test writes its file here, and
    // QTemporaryDir removes the folder when the test object is destroyed.
    QTemporaryDir fTemp;
};

void TestPictureLimits::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // Loads the message texts from the program's English language file before any test runs. The
    // refusals that animations catches are checked for what their messages contain.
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
    // The limit itself is accepted. The next row shows that one frame more is refused.
    QTest::newRow("most frames") << 10 << 10 << MostAnimationFrames << true;
    QTest::newRow("one frame too many") << 10 << 10 << MostAnimationFrames + 1 << false;
    // Two frames of 2000 x 2000 pass, but two of 4000 x 4000 do not, so a frame's size is checked,
    // not only the number of frames.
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
    QVERIFY(WriteTestFile(file, fixtures::tinyGif(width, height, frames)));
    if (accepted) {
        CheckAnimation(file);
    } else {
        try {
            CheckAnimation(file);
            // Reached only if CheckAnimation returned without throwing for a row that must be
            // refused.
            QFAIL("not refused");
        } catch (const EPagelarkError &error) {
            // The message must show the frame count as digits.
            QVERIFY2(error.message().contains(QString::number(frames)), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("anim")), qPrintable(error.message()));
        }
    }
}

void TestPictureLimits::pictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("bounds");
    // Each row carries the size the decoded picture must have.
    QTest::addColumn<QSize>("decoded"); // invalid: refused
    // Only the header states this size, and the picture must be refused before it is decoded.
    QTest::newRow("a GIF stating 20000 x 20000") << fixtures::tinyGif(20000, 20000, 1) << QSize() << QSize();
    QTest::newRow("a small GIF at its size") << fixtures::tinyGif(30, 20, 1) << QSize() << QSize(30, 20);
    QByteArray png;
    {
        // A 400 x 200 picture is encoded as JPEG into memory through a QBuffer, so no file is
        // needed to build the row.
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
    }
    // A 400 x 200 picture fitted into 100 x 100 keeps its 2:1 shape: the scale is 400 / 100 = 4,
    // so the height is 200 / 4 = 50, giving 100 x 50.
    QTest::newRow("a picture within its bounds") << png << QSize(100, 100) << QSize(100, 50);
    // An empty QSize as bounds asks for the picture at its own size.
    QTest::newRow("a picture at its size") << png << QSize() << QSize(400, 200);
}

void TestPictureLimits::pictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, bounds);
    QFETCH(QSize, decoded);
    // Every row writes to the same name, so each row replaces the last row's file.
    const QString file = fTemp.filePath(QStringLiteral("picture"));
    QVERIFY(WriteTestFile(file, bytes));
    if (decoded.isValid())
        QCOMPARE(ReadBoundedPicture(file, bounds).size(), decoded);
    else
        QVERIFY_THROWS_EXCEPTION(EPagelarkError, ReadBoundedPicture(file, bounds));
}

// Runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestPictureLimits)
#include "tst_picturelimits.moc"
