// Page objects as values: copies, ids, the files each kind names, and the pictures that stand for
// text and video objects.
#include "model/uEmbeddedInfo.h"
#include "model/uGlobal.h"
#include "model/uImageInfo.h"
#include "model/uObjectPictures.h"
#include "modelfixtures.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

namespace {

// Gives every property of a gadget a value other than the one it has, each a different one.
void setDistinctValues(const QMetaObject &metaObject, void *gadget, int seed)
{
    // Each type gets a value that differs from the current one: a double gets seed + index + 0.25
    // (seed 10, property 2 gives 12.25), an int flips between 0 and 1, a bool is negated, and
    // strings carry the seed and the property name.
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        const QVariant current = property.readOnGadget(gadget);
        QVariant value;
        if (property.metaType() == QMetaType::fromType<double>())
            value = seed + i + 0.25;
        else if (property.metaType() == QMetaType::fromType<int>())
            value = current.toInt() == 0 ? 1 : 0;
        else if (property.metaType() == QMetaType::fromType<bool>())
            value = !current.toBool();
        else if (property.metaType() == QMetaType::fromType<QStringList>())
            value = QStringList{QStringLiteral("/frames/a%1.png").arg(seed)};
        else
            value = QStringLiteral("value %1 of %2").arg(seed).arg(QLatin1String(property.name()));
        // A property that will not take the value fails the test, with the property name as the
        // message.
        QVERIFY2(property.writeOnGadget(gadget, value), property.name());
    }
}

// Merges the stored properties of the common part and of the kind part into one map, so a
// comparison covers both.
QVariantMap values(const TEmbeddedInfo &info)
{
    // Keys from the kind part overwrite equal keys from the common part.
    QVariantMap all = storedProperties(TEmbeddedInfo::staticMetaObject, &info);
    all.insert(storedProperties(info.kindMetaObject(), info.kindGadget()));
    return all;
}

QRgb pixelOf(const QImage &picture, int x, int y)
{
    // Converting first makes pixel() return alpha in the same layout whatever format the picture
    // was rendered in.
    return picture.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

// Counts only fully opaque pixels, so a transparent background or anti-aliased edges do not count
// as text; light means a gray above 200, otherwise below 60.
bool hasOpaquePixel(const QImage &image, bool light)
{
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 255 && (light ? qGray(p) > 200 : qGray(p) < 60))
                return true;
        }
    return false;
}

TEmbeddedInfo objectOfKind(int kind)
{
    // The result of Create is dereferenced without a check, so only known kinds are passed in.
    return *TEmbeddedInfo::Create(kind);
}

} // namespace

class TestEmbeddedInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void copyKeepsEveryValueAndTheId_data();
    void copyKeepsEveryValueAndTheId();
    void unknownKindIsNone();
    void objectFiles_data();
    void objectFiles();
    void pagesAndObjectsByTheirIds();
    void textPicture_data();
    void textPicture();
    void fontFamiliesAreInstalled();
    void composedVideoPicture();
    void videoPictureWithoutComposedOne();

private:
    // Holds the program folder and the video files for the whole test case.
    QTemporaryDir fTemp;
};

void TestEmbeddedInfo::initTestCase()
{
    QVERIFY(fTemp.isValid());
    makeProgramFolder(fTemp.filePath(QStringLiteral("program/")));
}

void TestEmbeddedInfo::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("link") << int(ek_Link) << QByteArray("TLinkEmbeddedInfo");
    QTest::newRow("text") << int(ek_Text) << QByteArray("TTextEmbeddedInfo");
    QTest::newRow("image") << int(ek_Image) << QByteArray("TImageEmbeddedInfo");
    QTest::newRow("audio") << int(ek_Audio) << QByteArray("TAudioEmbeddedInfo");
    QTest::newRow("video") << int(ek_Video) << QByteArray("TVideoEmbeddedInfo");
    QTest::newRow("gif") << int(ek_Gif) << QByteArray("TGifEmbeddedInfo");
}

void TestEmbeddedInfo::kinds()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, className);
    const TEmbeddedInfo first = objectOfKind(kind);
    const TEmbeddedInfo second = objectOfKind(kind);
    QCOMPARE(int(first.embeddedType()), kind);
    QCOMPARE(QByteArray(first.kindMetaObject().className()), className);
    // Each Create hands out a new id, yet sameValues holds for the two objects, so sameValues does
    // not compare ids.
    QVERIFY(first.id() != second.id());
    QCOMPARE(first.transparency(), 100);
    QVERIFY(first.sameValues(second));
    if (auto text = first.as<TTextEmbeddedInfo>())
        QCOMPARE(text->text(), Messages.at(134)); // a new text box says what to do
}

void TestEmbeddedInfo::copyKeepsEveryValueAndTheId_data()
{
    // Reuses the rows of kinds, so every kind is copied.
    kinds_data();
}

void TestEmbeddedInfo::copyKeepsEveryValueAndTheId()
{
    QFETCH(int, kind);
    TEmbeddedInfo original = objectOfKind(kind);
    const QVariantMap defaults = values(original);
    // Seeds 10 and 20 make the common and kind values differ from the defaults and from each
    // other.
    setDistinctValues(TEmbeddedInfo::staticMetaObject, &original, 10);
    setDistinctValues(original.kindMetaObject(), original.kindGadget(), 20);
    QVERIFY(values(original) != defaults);

    // Copying the list copies each object, keeping its id.
    TEmbeddedInfos page{original};
    TEmbeddedInfos copies = page;
    QCOMPARE(values(copies.front()), values(original));
    QCOMPARE(copies.front().id(), original.id()); // an edited copy replaces its original
    QVERIFY(copies.front().sameValues(original));
    // The copy is its own: changing it leaves the original as it was.
    setDistinctValues(copies.front().kindMetaObject(), copies.front().kindGadget(), 30);
    QVERIFY(!copies.front().sameValues(page.front()));
    QCOMPARE(values(page.front()), values(original));
}

void TestEmbeddedInfo::unknownKindIsNone()
{
    // Kind numbers outside the known ones, here 6 and -1, give no object.
    QVERIFY(!TEmbeddedInfo::Create(6));
    QVERIFY(!TEmbeddedInfo::Create(-1));
}

void TestEmbeddedInfo::objectFiles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("resourceType");
    // Roles 0 to 6 follow the kind and the file's part, as the rows show.
    QTest::addColumn<QStringList>("files"); // role:path in the order listed
    QTest::newRow("link: none") << int(ek_Link) << 0 << QStringList();
    QTest::newRow("text: none") << int(ek_Text) << 0 << QStringList();
    QTest::newRow("image") << int(ek_Image) << 0 << QStringList{"0:/m/resourceFile"};
    QTest::newRow("audio file") << int(ek_Audio) << 0 << QStringList{"1:/m/resourceFile"};
    QTest::newRow("audio from the web") << int(ek_Audio) << 1 << QStringList();
    QTest::newRow("video file") << int(ek_Video) << 0
                                << QStringList{"2:/m/resourceFile", "3:/m/previewImage", "4:/m/mergedImage"};
    // The pictures of a video from the web are local files all the same.
    QTest::newRow("video from the web") << int(ek_Video) << 1 << QStringList{"3:/m/previewImage", "4:/m/mergedImage"};
    QTest::newRow("gif and frames") << int(ek_Gif) << 0
                                    << QStringList{"5:/m/resourceFile", "6:/m/frame0", "6:/m/frame1"};
}

void TestEmbeddedInfo::objectFiles()
{
    QFETCH(int, kind);
    QFETCH(int, resourceType);
    QFETCH(QStringList, files);
    TEmbeddedInfo info = objectOfKind(kind);
    const QMetaObject &meta = info.kindMetaObject();
    // Every string property is set to "/m/" plus its name, so each listed path shows which
    // property it came from, for example "/m/previewImage".
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType() == QMetaType::fromType<QString>())
            property.writeOnGadget(info.kindGadget(), QStringLiteral("/m/") + QLatin1String(property.name()));
    }
    // Only some kinds have resourceType; with 1, as in the web rows, the resource file is left out
    // but the video pictures stay listed.
    if (meta.indexOfProperty("resourceType") >= 0)
        meta.property(meta.indexOfProperty("resourceType")).writeOnGadget(info.kindGadget(), resourceType);
    // Frames are a string list, which the loop above leaves empty, so they are set here.
    if (auto gif = info.as<TGifEmbeddedInfo>())
        gif->set_frames({QStringLiteral("/m/frame0"), QStringLiteral("/m/frame1")});

    QStringList listed;
    for (const TObjectFile &file : ObjectFiles(info))
        listed << QStringLiteral("%1:%2").arg(int(file.role)).arg(file.path);
    QCOMPARE(listed, files);

    // Each file can be put elsewhere where it was found; nothing else changes.
    TEmbeddedInfo moved = info;
    // Each file is written back with "/new" in front of its path; the roles and their order must
    // stay the same.
    for (const TObjectFile &file : ObjectFiles(info))
        SetObjectFile(moved, file, QStringLiteral("/new") + file.path);
    QStringList relocated;
    for (const TObjectFile &file : ObjectFiles(moved))
        relocated << QStringLiteral("%1:%2").arg(int(file.role)).arg(file.path);
    QStringList expected = files;
    expected.replaceInStrings(QStringLiteral(":/m/"), QStringLiteral(":/new/m/"));
    QCOMPARE(relocated, expected);
    // With no files listed, nothing was moved, so the copy keeps every value.
    if (files.isEmpty())
        QVERIFY(moved.sameValues(info));
}

void TestEmbeddedInfo::pagesAndObjectsByTheirIds()
{
    TImageInfo page;
    page.embeddedInfos() = {objectOfKind(ek_Link), objectOfKind(ek_Gif), objectOfKind(ek_Text)};
    const int gif = page.embeddedInfos().at(1).id();
    QCOMPARE(IndexOfEmbedded(page.embeddedInfos(), gif), 1);
    // Erasing the link shifts the gif from index 1 to 0.
    page.embeddedInfos().erase(page.embeddedInfos().begin());
    QCOMPARE(IndexOfEmbedded(page.embeddedInfos(), gif), 0); // removed objects leave no gaps
    // No object has id -5, so the search gives -1.
    QCOMPARE(IndexOfEmbedded(page.embeddedInfos(), -5), -1);

    // Each default page gets its own id, and 0 matches none of them.
    const TImageInfoList pages{TImageInfo(), page, TImageInfo()};
    QCOMPARE(IndexOfPage(pages, page.id()), 1);
    QVERIFY(pages.front().id() != pages.back().id());
    QCOMPARE(IndexOfPage(pages, 0), -1);
}

void TestEmbeddedInfo::textPicture_data()
{
    // Colours are ints; in the blue row 0x0000FF renders as qRgb(255, 0, 0), so the low byte is
    // read as red.
    QTest::addColumn<int>("fontColor");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<int>("backgroundColor");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("background"); // colour of a pixel without text (alpha ignored when transparent)
    QTest::addColumn<bool>("lightText");
    // Without fill, the background is transparent; with a white font, the background colour under
    // it is black rather than white.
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
    const QImage picture = RenderTextPicture(text, 240, 120);
    QCOMPARE(picture.size(), QSize(240, 120));
    // The bottom-right corner of a 240 by 120 picture with 20-point text is taken to be free of
    // text.
    const QRgb corner = pixelOf(picture, 239, 119);
    QCOMPARE(qAlpha(corner), transparent ? 0 : 255);
    // The mask keeps only the RGB bits, since alpha was checked on the line before.
    QCOMPARE(corner & 0xFFFFFFu, background & 0xFFFFFFu);
    QVERIFY(hasOpaquePixel(picture, lightText)); // the text itself stays visible
}

void TestEmbeddedInfo::fontFamiliesAreInstalled()
{
    // Types 0, 1 and 2 must name installed families, and type 3 gives an empty string.
    const QStringList installed = QFontDatabase::families();
    for (int type = 0; type < 3; ++type)
        QVERIFY2(installed.contains(TextFontFamily(type)), qPrintable(TextFontFamily(type)));
    QVERIFY(TextFontFamily(0) != TextFontFamily(1));
    // Measured, not asked: fontconfig does not flag every monospaced family as such.
    auto isMonospaced = [](const QString &family) {
        // A family is taken as monospaced when "iiii" and "MMMM" are equally wide at size 20.
        const QFontMetricsF metrics(QFont(family, 20));
        return qFuzzyCompare(metrics.horizontalAdvance(QStringLiteral("iiii")),
                             metrics.horizontalAdvance(QStringLiteral("MMMM")));
    };
    QVERIFY(isMonospaced(TextFontFamily(2)));
    QVERIFY(!isMonospaced(TextFontFamily(1)));
    QCOMPARE(TextFontFamily(3), QString());
}

void TestEmbeddedInfo::composedVideoPicture()
{
    const QString preview = fTemp.filePath(QStringLiteral("video/preview.png"));
    // The preview is a plain blue 90 by 60 picture.
    writePicture(preview, 90, 60, Qt::blue);
    // The merged picture goes into a folder the test never creates, and ComposeVideoPicture is
    // still expected to succeed there.
    const QString merged = fTemp.filePath(QStringLiteral("video/merged/picture.png"));
    QVERIFY(ComposeVideoPicture(preview, merged));
    TVideoEmbeddedInfo video;
    video.set_mergedImage(merged);
    // With the merged file in place, VideoPicture returns its path.
    QCOMPARE(VideoPicture(video), merged);

    // The button is a square of side 60 / 3 = 20 placed at (35, 20).
    const QImage picture(merged);
    // The square is centred: (90 - 20) / 2 = 35 and (60 - 20) / 2 = 20, so (35, 20) and (54, 39)
    // are its inner corners, and the four blue points lie one pixel outside each side.
    QCOMPARE(picture.size(), QSize(90, 60));
    QCOMPARE(picture.pixel(35, 20), qRgb(0, 255, 0));
    QCOMPARE(picture.pixel(54, 39), qRgb(0, 255, 0));
    QCOMPARE(picture.pixel(34, 30), qRgb(0, 0, 255));
    QCOMPARE(picture.pixel(55, 30), qRgb(0, 0, 255));
    QCOMPARE(picture.pixel(45, 19), qRgb(0, 0, 255));
    QCOMPARE(picture.pixel(45, 40), qRgb(0, 0, 255));
}

void TestEmbeddedInfo::videoPictureWithoutComposedOne()
{
    TVideoEmbeddedInfo video;
    // An empty or missing merged image falls back to the player picture.
    QCOMPARE(VideoPicture(video), VideoPlayerImagePath());
    video.set_mergedImage(fTemp.filePath(QStringLiteral("video/gone.png")));
    QCOMPARE(VideoPicture(video), VideoPlayerImagePath());
    const QString notPicture = fTemp.filePath(QStringLiteral("video/notes.png"));
    // A file named like a picture but holding text makes ComposeVideoPicture fail and leaves no
    // file at the target.
    QVERIFY(WriteTestFile(notPicture, "no picture"));
    QVERIFY(!ComposeVideoPicture(notPicture, fTemp.filePath(QStringLiteral("video/never.png"))));
    QVERIFY(!QFileInfo::exists(fTemp.filePath(QStringLiteral("video/never.png"))));
}

// QTEST_MAIN creates the application object and runs the slots in order.
QTEST_MAIN(TestEmbeddedInfo)
#include "tst_embeddedinfo.moc"
