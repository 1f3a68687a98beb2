// Page objects, the object list of a page, and page records.
#include "model/uEmbeddedInfo.h"
#include "model/uGlobal.h"
#include "model/uImageInfoPool.h"
#include "modelfixtures.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

namespace {

// Gives every stored property of the object a value other than its default, each a different one.
void setDistinctValues(TEmbeddedInfo &info, int seed)
{
    const QMetaObject &metaObject = info.gadgetMetaObject();
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (!property.isStored() || !property.isWritable())
            continue;
        const QVariant current = property.readOnGadget(&info);
        QVariant value;
        if (property.isEnumType()) {
            value = QVariant(1 - current.toInt());
            value.convert(property.metaType());
        } else if (property.metaType() == QMetaType::fromType<double>()) {
            value = seed + i + 0.25;
        } else if (property.metaType() == QMetaType::fromType<int>()) {
            value = seed + i + 2;
        } else if (property.metaType() == QMetaType::fromType<bool>()) {
            value = !current.toBool();
        } else {
            value = QStringLiteral("value %1 of %2").arg(seed).arg(QLatin1String(property.name()));
        }
        QVERIFY2(property.writeOnGadget(&info, value), property.name());
    }
    if (auto gif = dynamic_cast<TGifEmbeddedInfo *>(&info)) {
        gif->addFrame(QStringLiteral("/frames/a0.png"));
        gif->addFrame(QStringLiteral("/frames/a1.png"));
    }
}

QVariantMap stored(const TEmbeddedInfo &info)
{
    return storedProperties(info.gadgetMetaObject(), &info);
}

QRgb pixelOf(const QByteArray &png, int x, int y)
{
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

bool hasOpaquePixel(const QByteArray &png, bool light)
{
    const QImage picture = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 255 && (light ? qGray(p) > 200 : qGray(p) < 60))
                return true;
        }
    return false;
}

} // namespace

class TestEmbeddedInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void deleteMarksAllButTheLast();
    void replaceAndOutOfRange();
    void copyTakesEveryStoredValue_data();
    void copyTakesEveryStoredValue();
    void copiedGifKeepsFramesAndDoesNotPlay();
    void pageCopyAppendsObjects();
    void textPicture_data();
    void textPicture();
    void fontFamiliesAreInstalled();
    void mergedVideoPicture();
    void mergedPictureWithoutPreview();
    void gifFramesAndTimer();
    void gifWithoutFrames();

private:
    QTemporaryDir fTemp;
};

void TestEmbeddedInfo::initTestCase()
{
    QVERIFY(fTemp.isValid());
    qputenv("TMPDIR", fTemp.filePath(QStringLiteral("tmp")).toUtf8());
    QDir().mkpath(fTemp.filePath(QStringLiteral("tmp")));
    makeProgramFolder(fTemp.filePath(QStringLiteral("program/")));
}

void TestEmbeddedInfo::deleteMarksAllButTheLast()
{
    TEmbeddedInfos infos;
    infos.Add(std::make_unique<TLinkEmbeddedInfo>());
    infos.Add(std::make_unique<TTextEmbeddedInfo>());
    const int last = infos.Add(std::make_unique<TImageEmbeddedInfo>());
    TEmbeddedInfo *middle = infos.getEmbeddedInfo(1);

    infos.Delete(1);
    QCOMPARE(infos.Count(), 3);
    QCOMPARE(infos.getEmbeddedInfo(1), middle); // position 1 is still the page view's handle 1
    QVERIFY(!infos.Exists(1));
    QVERIFY(infos.Exists(0));
    QCOMPARE(infos.getEmbeddedType(2), int(ek_Image));

    infos.Delete(last);
    QCOMPARE(infos.Count(), 2);
    QCOMPARE(infos.getEmbeddedInfo(2), nullptr);
    QCOMPARE(infos.getEmbeddedType(2), -1);
    QCOMPARE(infos.getEmbeddedType(-1), -1);
}

void TestEmbeddedInfo::replaceAndOutOfRange()
{
    TEmbeddedInfos infos;
    infos.Add(std::make_unique<TLinkEmbeddedInfo>());
    infos.Add(std::make_unique<TLinkEmbeddedInfo>());
    auto replacement = std::make_unique<TLinkEmbeddedInfo>();
    TLinkEmbeddedInfo *placed = replacement.get();
    infos.Replace(0, std::move(replacement));
    QCOMPARE(infos.getEmbeddedInfo(0), placed);
    infos.Replace(2, std::make_unique<TLinkEmbeddedInfo>());
    QCOMPARE(infos.Count(), 2);
    infos.Delete(7); // out of range: nothing happens
    QVERIFY(infos.Exists(0) && infos.Exists(1));
}

void TestEmbeddedInfo::copyTakesEveryStoredValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("link") << int(ek_Link);
    QTest::newRow("text") << int(ek_Text);
    QTest::newRow("image") << int(ek_Image);
    QTest::newRow("audio") << int(ek_Audio);
    QTest::newRow("video") << int(ek_Video);
    QTest::newRow("gif") << int(ek_Gif);
}

void TestEmbeddedInfo::copyTakesEveryStoredValue()
{
    QFETCH(int, kind);
    TEmbeddedInfos source;
    source.Add(CreateEmbeddedInfo(kind));
    TEmbeddedInfo &original = *source.getEmbeddedInfo(0);
    setDistinctValues(original, 10);
    original.set_objectId(42);

    TEmbeddedInfos target;
    source.Copy(source); // into itself: one more, not endless
    target.Copy(source);
    QCOMPARE(target.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(target.getEmbeddedType(i), kind);
        QCOMPARE(stored(*target.getEmbeddedInfo(i)), stored(original));
        QCOMPARE(target.getEmbeddedInfo(i)->objectId(), 0); // the handle belongs to the page view
    }
    QVERIFY(target.getEmbeddedInfo(0) != &original);
}

void TestEmbeddedInfo::copiedGifKeepsFramesAndDoesNotPlay()
{
    const QString gifPath = fTemp.filePath(QStringLiteral("copy/spin.gif"));
    WriteTestFile(gifPath, animatedGif({Qt::red, Qt::green}));
    TEmbeddedInfos source;
    auto gif = std::make_unique<TGifEmbeddedInfo>();
    gif->set_interval(250);
    gif->set_resourceFile(gifPath);
    QVERIFY(gif->isPlaying());
    source.Add(std::move(gif));

    TEmbeddedInfos target;
    target.Copy(source);
    auto copy = dynamic_cast<TGifEmbeddedInfo *>(target.getEmbeddedInfo(0));
    QVERIFY(copy);
    QVERIFY(!copy->isPlaying());
    QCOMPARE(copy->frames(), static_cast<TGifEmbeddedInfo *>(source.getEmbeddedInfo(0))->frames());
    QCOMPARE(copy->frameCount(), 2);
    QCOMPARE(copy->interval(), 250);
    target.startGifs();
    QVERIFY(copy->isPlaying());
    target.stopGifs();
    QVERIFY(!copy->isPlaying());
}

void TestEmbeddedInfo::pageCopyAppendsObjects()
{
    TImageInfo source;
    source.set_resourceType(TImageInfo::rt_PdfPage);
    source.set_resourceFile(QStringLiteral("/pdf/book.pdf"));
    source.set_resourceIndex(3);
    source.set_searchText(QStringLiteral("words"));
    source.set_resourceImage(QStringLiteral("/pdf/page4.jpg"));
    source.set_audioFile(QStringLiteral("/audio/page.mp3"));
    source.embeddedInfos().Add(std::make_unique<TAudioEmbeddedInfo>());

    TImageInfo copy;
    copy.set_resourceImage(QStringLiteral("/own/page.jpg"));
    auto own = std::make_unique<TLinkEmbeddedInfo>();
    TEmbeddedInfo *ownObject = own.get();
    copy.embeddedInfos().Add(std::move(own));
    copy.Copy(source);

    QCOMPARE(copy.resourceType(), int(TImageInfo::rt_PdfPage));
    QCOMPARE(copy.resourceFile(), source.resourceFile());
    QCOMPARE(copy.resourceIndex(), 3);
    QCOMPARE(copy.searchText(), QStringLiteral("words"));
    QCOMPARE(copy.resourceImage(), QStringLiteral("/own/page.jpg"));
    QCOMPARE(copy.audioFile(), QString());
    QCOMPARE(copy.embeddedInfos().getEmbeddedInfo(0), ownObject);
    QCOMPARE(copy.embeddedInfos().getEmbeddedType(1), int(ek_Audio));
}

void TestEmbeddedInfo::textPicture_data()
{
    QTest::addColumn<int>("fontColor");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<int>("backgroundColor");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("background"); // colour of a pixel without text (alpha ignored when transparent)
    QTest::addColumn<bool>("lightText");
    QTest::newRow("black on transparent white") << 0 << false << 0xFFFFFF << true << qRgb(255, 255, 255) << false;
    QTest::newRow("white font keys out another colour")
        << 0xFFFFFF << false << 0xFFFFFF << true << qRgb(0, 0, 0) << true;
    QTest::newRow("filled: blue bytes first") << 0 << true << 0x0000FF << false << qRgb(255, 0, 0) << false;
    QTest::newRow("white on filled black") << 0xFFFFFF << true << 0 << false << qRgb(0, 0, 0) << true;
}

void TestEmbeddedInfo::textPicture()
{
    QFETCH(int, fontColor);
    QFETCH(bool, fill);
    QFETCH(int, backgroundColor);
    QFETCH(bool, transparent);
    QFETCH(QRgb, background);
    QFETCH(bool, lightText);
    TTextEmbeddedInfo text;
    text.set_text(QStringLiteral("Hello Pagelark"));
    text.set_fontSize(20);
    text.set_fontColor(fontColor);
    text.set_fillBackground(fill);
    text.set_backgroundColor(backgroundColor);
    const QByteArray png = text.drawText(240, 120);
    QVERIFY(png.startsWith("\x89PNG"));
    const QRgb corner = pixelOf(png, 239, 119);
    QCOMPARE(qAlpha(corner), transparent ? 0 : 255);
    QCOMPARE(corner & 0xFFFFFFu, background & 0xFFFFFFu);
    QVERIFY(hasOpaquePixel(png, lightText)); // the text itself stays visible
}

void TestEmbeddedInfo::fontFamiliesAreInstalled()
{
    const QStringList installed = QFontDatabase::families();
    for (int type = 0; type < 3; ++type)
        QVERIFY2(installed.contains(TTextEmbeddedInfo::fontFamily(type)),
                 qPrintable(TTextEmbeddedInfo::fontFamily(type)));
    QVERIFY(TTextEmbeddedInfo::fontFamily(0) != TTextEmbeddedInfo::fontFamily(1));
    // Measured, not asked: fontconfig does not flag every monospaced family as such.
    auto isMonospaced = [](const QString &family) {
        const QFontMetricsF metrics(QFont(family, 20));
        return qFuzzyCompare(metrics.horizontalAdvance(QStringLiteral("iiii")),
                             metrics.horizontalAdvance(QStringLiteral("MMMM")));
    };
    QVERIFY(isMonospaced(TTextEmbeddedInfo::fontFamily(2)));
    QVERIFY(!isMonospaced(TTextEmbeddedInfo::fontFamily(1)));
    QCOMPARE(TTextEmbeddedInfo::fontFamily(3), QString());
}

void TestEmbeddedInfo::mergedVideoPicture()
{
    const QString preview = fTemp.filePath(QStringLiteral("video/preview.png"));
    writePicture(preview, 90, 60, Qt::blue);
    TVideoEmbeddedInfo video;
    video.set_previewImage(preview);
    const QString merged = video.storedMergedImage();
    QVERIFY(merged.startsWith(GetTempFolder() + QStringLiteral("Vendrix/Pagelark/")));
    QVERIFY(QFileInfo::exists(merged));
    QCOMPARE(video.mergedImage(), merged);

    // The button is a square of side 60 / 3 = 20 placed at (35, 20).
    auto check = [](const QString &path) {
        const QImage picture(path);
        QCOMPARE(picture.size(), QSize(90, 60));
        QCOMPARE(picture.pixel(35, 20), qRgb(0, 255, 0));
        QCOMPARE(picture.pixel(54, 39), qRgb(0, 255, 0));
        QCOMPARE(picture.pixel(34, 30), qRgb(0, 0, 255));
        QCOMPARE(picture.pixel(55, 30), qRgb(0, 0, 255));
        QCOMPARE(picture.pixel(45, 19), qRgb(0, 0, 255));
        QCOMPARE(picture.pixel(45, 40), qRgb(0, 0, 255));
    };
    check(merged);

    QFile::remove(merged);
    QCOMPARE(video.mergedImage(), merged); // composed again under the same name
    check(merged);
}

void TestEmbeddedInfo::mergedPictureWithoutPreview()
{
    TVideoEmbeddedInfo video;
    QCOMPARE(video.mergedImage(), VideoPlayerImagePath());
    video.set_previewImage(fTemp.filePath(QStringLiteral("video/missing.png")));
    QCOMPARE(video.storedMergedImage(), QString());
    video.setMergedImage(fTemp.filePath(QStringLiteral("video/gone.png")));
    QCOMPARE(video.mergedImage(), VideoPlayerImagePath());
}

void TestEmbeddedInfo::gifFramesAndTimer()
{
    const QString gifPath = fTemp.filePath(QStringLiteral("gif/anim.gif"));
    WriteTestFile(gifPath, animatedGif({Qt::red, Qt::green, Qt::blue}));
    const QString folder = GetTempFolder() + QStringLiteral("Vendrix/Pagelark/gifExtract/anim/");
    WriteTestFile(folder + QStringLiteral("stale.png"), "left from an earlier run");

    TGifEmbeddedInfo gif;
    gif.set_objectId(4);
    gif.set_interval(10);
    QList<QPair<int, QString>> shown;
    gif.set_OnFrameChanged([&shown](int objectId, const QString &frame) { shown.append({objectId, frame}); });
    gif.set_resourceFile(gifPath);

    QCOMPARE(gif.frames(), QStringList({folder + QStringLiteral("anim0.png"), folder + QStringLiteral("anim1.png"),
                                        folder + QStringLiteral("anim2.png")}));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("stale.png")));
    const QRgb colors[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        const QImage frame(gif.getFrame(i));
        QCOMPARE(frame.size(), QSize(2, 2));
        QCOMPARE(frame.pixel(1, 1) & 0xFFFFFFu, colors[i] & 0xFFFFFFu);
    }
    QCOMPARE(gif.getFrameBitmap(), gif.getFrame(0));

    QTRY_VERIFY(shown.size() >= 4);
    QCOMPARE(shown.at(0), qMakePair(4, gif.getFrame(1)));
    QCOMPARE(shown.at(1), qMakePair(4, gif.getFrame(2)));
    QCOMPARE(shown.at(2), qMakePair(4, gif.getFrame(0)));

    gif.set_resourceFile(fTemp.filePath(QStringLiteral("gif/missing.gif")));
    QVERIFY(!gif.isPlaying());
    const int count = shown.size();
    QTest::qWait(50);
    QCOMPARE(shown.size(), count);
}

void TestEmbeddedInfo::gifWithoutFrames()
{
    TGifEmbeddedInfo gif;
    QCOMPARE(gif.getFrameBitmap(), QString());
    QCOMPARE(gif.getFrame(0), QString());
    QVERIFY(!gif.isPlaying());
}

QTEST_MAIN(TestEmbeddedInfo)
#include "tst_embeddedinfo.moc"
