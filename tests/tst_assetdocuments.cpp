// The build's asset documents: generated names, images.xml and cover.xml to the attribute, icons,
// thumbnails, conversions, and the PDF link and search-text exchanges through the real libPDFLib.so.
#include "publish/uAssetDocuments.h"
#include "model/uAppTexts.h"
#include "model/uCustomContent.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "publishfixtures.h"

#include <QImageReader>
#include <QXmlStreamReader>
#include <QtTest>

#include <cerrno>

using namespace fixtures;

// All tests share the one temporary folder fTemp. initTestCase writes the source files into it
// once, and every test that builds makes its own build folder under it.
class TestAssetDocuments : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any test slot, so the sources below exist for every test and data row.
    void initTestCase();
    void colorToArgb_data();
    void colorToArgb();
    void formatCoordinate_data();
    void formatCoordinate();
    void findPdfPageAndLinksOfPage();
    void writePagesOfEveryKind();
    void searchDocument();
    void emptyMagazine();
    void missingPageFile_data();
    void missingPageFile();
    void thumbnailModes_data();
    void thumbnailModes();
    void icons_data();
    void icons();
    void cover_data();
    void cover();
    void typedTextsReachTheApp_data();
    void typedTextsReachTheApp();
    void emptyCoverPathIsTheProgramsCover();
    void objectTextsKeepThePagesReadable();
    void removeUnusedLibs_data();
    void removeUnusedLibs();
    void saveAsPng();
    void copyResourceFile();
    void createThumbnail_data();
    void createThumbnail();

private:
    // The path of a file that initTestCase wrote under fTemp's "src/".
    QString source(const QString &name) const { return fTemp.filePath(QStringLiteral("src/") + name); }
    // A build folder with "assets/", "lib/" and the template's three icons.
    QString makeBuildFolder(const QString &name) const;
    // Holds every source and build folder of the run; QTemporaryDir removes it when the object
    // goes.
    QTemporaryDir fTemp;
};

void TestAssetDocuments::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(fTemp.filePath(QStringLiteral("env")));
    // 160 by 200 with an upper-case extension: the copy must keep the case (image1.JPG), and its
    // thumbnail comes out at 40 by 50.
    writePicture(source(QStringLiteral("Page One.JPG")), 160, 200, Qt::red);
    // Pictures used as page pictures, as the pictures of PDF pages and as object pictures, all 80
    // by 100 and grey.
    for (const char *name : {"page2.png", "page3.png", "pdf7.jpg", "pdf8.jpg", "pdf1.jpg", "other.jpg",
                             "pic.png", "preview.png"})
        writePicture(source(QLatin1String(name)), 80, 100, Qt::gray);
    // Blue and green pictures let the icon and cover tests recognise a written image by the colour
    // of one pixel.
    writePicture(source(QStringLiteral("blue.jpg")), 96, 96, Qt::blue);
    writePicture(source(QStringLiteral("green.bmp")), 32, 32, Qt::green);
    // A large picture, so the thumbnail tests show that the size is reduced.
    writePicture(source(QStringLiteral("big.jpg")), 1600, 2000, Qt::yellow);
    // The media files hold only a few bytes of text. The tests compare the copied bytes, and
    // nothing plays the files.
    WriteTestFile(source(QStringLiteral("song.mp3")), "ID3 page audio");
    WriteTestFile(source(QStringLiteral("sound.ogg")), "OggS object audio");
    WriteTestFile(source(QStringLiteral("clip.mp4")), "....ftypmp42 video");
    // Not a picture: conversions must either copy it as it is or refuse it.
    WriteTestFile(source(QStringLiteral("notes.txt")), "no picture at all");
    // A GIF with two frames, for the animated object and for the thumbnail.
    WriteTestFile(source(QStringLiteral("anim.gif")), animatedGif({Qt::red, Qt::blue}));
    // issue.pdf carries links and page texts that the PDF library reads; other.pdf is a plain
    // document.
    WriteTestFile(source(QStringLiteral("issue.pdf")), linkedPdf());
    WriteTestFile(source(QStringLiteral("other.pdf")), plainPdf());
}

QString TestAssetDocuments::makeBuildFolder(const QString &name) const
{
    const QString folder = fTemp.filePath(name) + QLatin1Char('/');
    // Removes whatever an earlier test or data row left under the same name, so each build starts
    // from the template's files alone.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("assets"));
    QDir().mkpath(folder + QStringLiteral("lib"));
    // Only the drawables are copied from the program's resources: the icons that CopyIcons may
    // replace.
    CopyFolder(QStringLiteral(PAGELARK_PROGRAM_DIR "Resources/DadoDevezive/res/drawable/"),
               folder + QStringLiteral("res/drawable/"));
    return folder;
}

void TestAssetDocuments::colorToArgb_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("argb");
    // ColorToArgb reads red from the lowest byte and returns ARGB with alpha 0xFF. White 0xFFFFFF
    // becomes 0xFFFFFFFF, which is -1 as an int.
    QTest::newRow("white") << 0xFFFFFF << -1;
    QTest::newRow("black") << 0x000000 << -16777216;
    // Red in the lowest byte moves to the red place: 0x0000FF becomes 0xFFFF0000, or -65536.
    QTest::newRow("pure red (lowest byte)") << 0x0000FF << -65536;
    QTest::newRow("pure green") << 0x00FF00 << -16711936;
    QTest::newRow("pure blue (third byte)") << 0xFF0000 << -16776961;
    // The three bytes are reversed: 0x123456 gives red 0x56, green 0x34 and blue 0x12, so
    // 0xFF563412.
    QTest::newRow("mixed") << 0x123456 << int(0xFF563412);
    // The top byte is dropped: 0x80000005 keeps red 0x05 and gives 0xFF050000.
    QTest::newRow("system colour flag ignored") << int(0x80000005) << int(0xFF050000);
}

void TestAssetDocuments::colorToArgb()
{
    QFETCH(int, color);
    QFETCH(int, argb);
    QCOMPARE(ColorToArgb(color), argb);
}

void TestAssetDocuments::formatCoordinate_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Always six decimals, with trailing zeros kept.
    QTest::newRow("quarter") << 0.25 << "0.250000";
    QTest::newRow("one") << 1.0 << "1.000000";
    QTest::newRow("zero") << 0.0 << "0.000000";
    QTest::newRow("rounded up") << 0.1234567 << "0.123457";
    QTest::newRow("rounded down") << 0.6666664 << "0.666666";
    // Rounding at the sixth decimal carries into the whole part: 0.9999996 gives "1.000000".
    QTest::newRow("rounds to one") << 0.9999996 << "1.000000";
    // Small values stay in fixed notation rather than exponent form, so 0.000004 rounds down to
    // "0.000000".
    QTest::newRow("exponent form") << 0.000004 << "0.000000";
    QTest::newRow("above one") << 1.5 << "1.500000";
}

void TestAssetDocuments::formatCoordinate()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatCoordinate(value), text);
    // German uses a decimal comma. With it as the default locale the result must not change, and
    // the C locale is set back for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(FormatCoordinate(value), text); // "." whatever the locale
    QLocale::setDefault(QLocale::c());
}

void TestAssetDocuments::findPdfPageAndLinksOfPage()
{
    TMagazine magazine;
    // Position 0 is a plain picture page. The next three come from PDFs, each given a page index
    // counted from 0, a picture and a resource type.
    addPage(magazine, source(QStringLiteral("page2.png")));
    addPdfPage(magazine, source(QStringLiteral("issue.pdf")), 6, source(QStringLiteral("pdf7.jpg")), 0);
    addPdfPage(magazine, source(QStringLiteral("other.pdf")), 0, source(QStringLiteral("other.jpg")), 1);
    addPdfPage(magazine, source(QStringLiteral("issue.pdf")), 7, source(QStringLiteral("pdf8.jpg")), 1);
    const QString issue = source(QStringLiteral("issue.pdf"));
    // The page number counts from 1 and the result is the position in the list: page 7 is index 6,
    // found at position 1.
    QCOMPARE(FindPdfPage(magazine.pages, issue, 7), 1);
    QCOMPARE(FindPdfPage(magazine.pages, issue, 8), 3);
    // issue.pdf's first page (index 0) is not in this magazine, so the result is -1.
    QCOMPARE(FindPdfPage(magazine.pages, issue, 1), -1);
    // other.pdf has only index 0 here, so its page 8 is not found, even though issue.pdf's page 8
    // is.
    QCOMPARE(FindPdfPage(magazine.pages, source(QStringLiteral("other.pdf")), 8), -1);
    QCOMPARE(FindPdfPage(magazine.pages, issue.toUpper(), 7), -1); // the path exactly

    // Each response starts with its page, then the box, the type and the value. LinksOfPage keeps
    // the responses for the given page in their order.
    const TLinkResponseList links = {{3, 0.1, 0.1, 0.1, 0.1, 0, QStringLiteral("a")},
                                     {1, 0, 0, 1, 1, 1, QStringLiteral("b")},
                                     {3, 0.2, 0.2, 0.2, 0.2, 1, QStringLiteral("c")}};
    QStringList values;
    for (const TLinkResponse &link : LinksOfPage(links, 3))
        values << link.linkValue;
    QCOMPARE(values, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    // No response is for page 0, so the result is empty rather than an error.
    QVERIFY(LinksOfPage(links, 0).empty());
}

void TestAssetDocuments::writePagesOfEveryKind()
{
    const QString build = makeBuildFolder(QStringLiteral("every-kind"));
    const QString assets = build + QStringLiteral("assets/");
    TMagazine magazine;
    magazine.settings.set_ApplicationName(QStringLiteral("Test Mag"));
    // The values show up in images.xml: textDirection="1", and mode 0 writes a thumbnail for every
    // page.
    magazine.settings.set_textDirection(1);
    magazine.settings.set_createThumbnail(0);

    TImageInfo &first = addPage(magazine, source(QStringLiteral("Page One.JPG")));
    first.set_audioFile(source(QStringLiteral("song.mp3")));
    // Object boxes are given in units of 1600 by 2000: 160/1600 = 0.1, 200/2000 = 0.1, 320/1600 =
    // 0.2 and 100/2000 = 0.05, as in the expected line.
    auto link = addObject<TLinkEmbeddedInfo>(first, 160, 200, 320, 100);
    link->set_linkType(elk_page);
    link->set_linkDest(QStringLiteral("3"));
    // Covers the whole page, so every fraction is 1.000000. Colour 0 becomes -16777216 and
    // background 0x0000FF becomes -65536 by the ColorToArgb rule; size 9 is written as "9.00".
    auto text = addObject<TTextEmbeddedInfo>(first, 0, 0, 1600, 2000);
    text.object.set_transparency(80);
    text->set_fontType(1);
    text->set_fontSize(9);
    text->set_fontColor(0);
    text->set_Bold(true);
    text->set_Underline(true);
    text->set_fillBackground(true);
    text->set_backgroundColor(0x0000FF);
    // The characters <, > and & must come back unchanged after writing and reading.
    text->set_text(QStringLiteral("Hello <world> & you"));
    auto picture = addObject<TImageEmbeddedInfo>(first, 400, 500, 800, 100);
    picture->set_resourceFile(source(QStringLiteral("pic.png")));
    picture->set_clickType(1);
    picture->set_clickDesc(QStringLiteral("https://example.com/"));
    // With no resource file, the program's Resources/image.bmp is copied as embedded_image1_4.bmp.
    // The fractions trace the rounding: 0.0064/1600 = 0.000004 gives "0.000000", 1999.9992/2000 =
    // 0.9999996 gives "1.000000", and 533.3333/1600 gives "0.333333".
    addObject<TImageEmbeddedInfo>(first, 0.0064, 1999.9992, 533.3333, 1333.3334); // the default image
    // A web resource keeps its address and resourceType 1, and nothing is copied for it.
    auto webAudio = addObject<TAudioEmbeddedInfo>(first, 0, 0, 16, 20);
    webAudio->set_resourceType(ert_FromWeb);
    webAudio->set_resourceFile(QStringLiteral("http://example.com/a.mp3"));
    // A missing local file keeps its path and is not copied, and the build goes on, unlike a
    // missing page file.
    addObject<TAudioEmbeddedInfo>(first, 0, 0, 16, 20)
        ->set_resourceFile(QStringLiteral("/nonexistent/x.mp3"));
    // Copied names carry the page and the object's place counted from 1: link 1, text 2, picture
    // 3, default image 4, web audio 5, missing audio 6, so this file becomes
    // embedded_audio1_7.ogg.
    addObject<TAudioEmbeddedInfo>(first, 0, 0, 16, 20)->set_resourceFile(source(QStringLiteral("sound.ogg")));
    // The video and its preview share number 8: embedded_video1_8.mp4 and embedded_preview1_8.png.
    auto video = addObject<TVideoEmbeddedInfo>(first, 0, 0, 16, 20);
    video->set_resourceFile(source(QStringLiteral("clip.mp4")));
    video->set_previewImage(source(QStringLiteral("preview.png")));
    // The web video keeps its address, but its preview is still copied, as
    // embedded_preview1_9.png.
    auto webVideo = addObject<TVideoEmbeddedInfo>(first, 0, 0, 16, 20);
    webVideo->set_resourceType(ert_FromWeb);
    webVideo->set_resourceFile(QStringLiteral("http://v.example/v.mp4"));
    webVideo->set_previewImage(source(QStringLiteral("preview.png")));
    addObject<TGifEmbeddedInfo>(first, 0, 0, 16, 20)->set_resourceFile(source(QStringLiteral("anim.gif")));

    // A missing page audio file leaves imageAudio empty, with no copy and no error.
    addPage(magazine, source(QStringLiteral("page2.png")))
        .set_audioFile(QStringLiteral("/nonexistent/gone.mp3"));
    addPage(magazine, source(QStringLiteral("page3.png")));
    const QString issue = source(QStringLiteral("issue.pdf"));
    // Index 6 is shown from its picture (type 0), so it becomes image4.jpg with imageIndex 6 and
    // the PDF's links. The type 1 pages below are shown from the PDF, and issue.pdf is copied once
    // as pdffile1.pdf for both.
    addPdfPage(magazine, issue, 6, source(QStringLiteral("pdf7.jpg")), 0);
    addPdfPage(magazine, issue, 7, source(QStringLiteral("pdf8.jpg")), 1);
    addPdfPage(magazine, issue, 0, source(QStringLiteral("pdf1.jpg")), 1);
    addPdfPage(magazine, source(QStringLiteral("other.pdf")), 0, source(QStringLiteral("other.jpg")), 1);

    QList<int> progress;
    // The callback gets the page and the page count; storing page*100+count makes 107 read as page
    // 1 of 7. Each call's text must be message 313 filled with both numbers.
    TJobContext job([&progress](int page, int count, const QString &text) {
        QCOMPARE(text, FormatMessage(313, page, count));
        progress << page * 100 + count;
    });
    // The options' "pub-7" and 0 appear as publishId and adPosition.
    WritePages(magazine.pages, magazine.settings, assets, {QStringLiteral("pub-7"), 0}, &job);
    // One call for each of the seven pages, in order.
    QCOMPARE(progress, (QList<int>{107, 207, 307, 407, 507, 607, 707}));

    // Objects that do not set a transparency are written with 100.
    const QString common = QStringLiteral(" transparency=\"100\"");
    const QStringList expected = {
        "images publishId=\"pub-7\" ApplicationName=\"Test Mag\" adPosition=\"0\" showThumbnail=\"true\" "
        "textDirection=\"1\"",
        "  image imageType=\"0\" imageIndex=\"0\" imageSource=\"image1.JPG\" "
        "thumbnailSource=\"thumbnail1.png\" "
        "imageAudio=\"audio1.mp3\"",
        "    embeddeds",
        "      embedded embeddedType=\"0\" left=\"0.100000\" top=\"0.100000\" width=\"0.200000\" "
        "height=\"0.050000\"" +
            common + " linkType=\"0\" [3]",
        "      embedded embeddedType=\"1\" left=\"0.000000\" top=\"0.000000\" width=\"1.000000\" "
        "height=\"1.000000\" "
        "transparency=\"80\" fontType=\"1\" fontSize=\"9.00\" fontColor=\"-16777216\" bold=\"True\" "
        "italic=\"False\" "
        "underline=\"True\" fillBackground=\"True\" backgroundColor=\"-65536\" [Hello <world> & you]",
        "      embedded embeddedType=\"2\" left=\"0.250000\" top=\"0.250000\" width=\"0.500000\" "
        "height=\"0.050000\"" +
            common + " imageSource=\"embedded_image1_3.png\" clickType=\"1\" [https://example.com/]",
        "      embedded embeddedType=\"2\" left=\"0.000000\" top=\"1.000000\" width=\"0.333333\" "
        "height=\"0.666667\"" +
            common + " imageSource=\"embedded_image1_4.bmp\" clickType=\"255\" []",
        "      embedded embeddedType=\"3\" left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
        "height=\"0.010000\"" +
            common + " resourceType=\"1\" [http://example.com/a.mp3]",
        "      embedded embeddedType=\"3\" left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
        "height=\"0.010000\"" +
            common + " resourceType=\"0\" [/nonexistent/x.mp3]",
        "      embedded embeddedType=\"3\" left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
        "height=\"0.010000\"" +
            common + " resourceType=\"0\" [embedded_audio1_7.ogg]",
        "      embedded embeddedType=\"4\" left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
        "height=\"0.010000\"" +
            common + " resourceType=\"0\" previewImage=\"embedded_preview1_8.png\" [embedded_video1_8.mp4]",
        "      embedded embeddedType=\"4\" left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
        "height=\"0.010000\"" +
            common + " resourceType=\"1\" previewImage=\"embedded_preview1_9.png\" [http://v.example/v.mp4]",
        "      embedded embeddedType=\"5\" left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
        "height=\"0.010000\"" +
            common + " [embedded_gif1_10.gif]",
        "  image imageType=\"0\" imageIndex=\"0\" imageSource=\"image2.png\" "
        "thumbnailSource=\"thumbnail2.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        "  image imageType=\"0\" imageIndex=\"0\" imageSource=\"image3.png\" "
        "thumbnailSource=\"thumbnail3.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        // PDF page 7 at position 3: its link to page 8 leads to position 4, page 2 is not in the magazine.
        "  image imageType=\"0\" imageIndex=\"6\" imageSource=\"image4.jpg\" "
        "thumbnailSource=\"thumbnail4.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        "      embedded embeddedType=\"0\" left=\"0.100000\" top=\"0.100000\" width=\"0.300000\" "
        "height=\"0.100000\"" +
            common + " linkType=\"0\" [4]",
        "      embedded embeddedType=\"0\" left=\"0.500000\" top=\"0.750000\" width=\"0.400000\" "
        "height=\"0.150000\"" +
            common + " linkType=\"0\" [-1]",
        "      embedded embeddedType=\"0\" left=\"0.000000\" top=\"0.875000\" width=\"1.000000\" "
        "height=\"0.125000\"" +
            common + " linkType=\"1\" [https://example.com/more]",
        "  image imageType=\"1\" imageIndex=\"7\" imageSource=\"pdffile1.pdf\" "
        "thumbnailSource=\"thumbnail5.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        "  image imageType=\"1\" imageIndex=\"0\" imageSource=\"pdffile1.pdf\" "
        "thumbnailSource=\"thumbnail6.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        "  image imageType=\"1\" imageIndex=\"0\" imageSource=\"pdffile2.pdf\" "
        "thumbnailSource=\"thumbnail7.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
    };
    const QStringList actual = describeXml(assets + QStringLiteral("images.xml"));
    // Running to the longer of the two lists means an extra or a missing line fails as a
    // comparison with an empty string at that index.
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.value(i), expected.value(i));

    // Every page gets a thumbnail, those shown from a PDF included (thumbnail5 to 7). Web
    // addresses and missing files leave no file.
    QCOMPARE(filesBelow(assets), (QStringList{"audio1.mp3",
                                              "embedded_audio1_7.ogg",
                                              "embedded_gif1_10.gif",
                                              "embedded_image1_3.png",
                                              "embedded_image1_4.bmp",
                                              "embedded_preview1_8.png",
                                              "embedded_preview1_9.png",
                                              "embedded_video1_8.mp4",
                                              "image1.JPG",
                                              "image2.png",
                                              "image3.png",
                                              "image4.jpg",
                                              "images.xml",
                                              "pdffile1.pdf",
                                              "pdffile2.pdf",
                                              "thumbnail1.png",
                                              "thumbnail2.png",
                                              "thumbnail3.png",
                                              "thumbnail4.png",
                                              "thumbnail5.png",
                                              "thumbnail6.png",
                                              "thumbnail7.png"}));
    // Each copy must match its original byte for byte: pages, PDFs, media and the default image
    // are copied, not converted, so image1.JPG stays a JPEG.
    const struct {
        const char *copy;
        QString original;
    } copies[] = {
        {"image1.JPG", source(QStringLiteral("Page One.JPG"))},
        {"image4.jpg", source(QStringLiteral("pdf7.jpg"))},
        {"pdffile1.pdf", issue},
        {"pdffile2.pdf", source(QStringLiteral("other.pdf"))},
        {"audio1.mp3", source(QStringLiteral("song.mp3"))},
        {"embedded_image1_4.bmp", QStringLiteral(PAGELARK_PROGRAM_DIR "Resources/image.bmp")},
        {"embedded_video1_8.mp4", source(QStringLiteral("clip.mp4"))},
        {"embedded_gif1_10.gif", source(QStringLiteral("anim.gif"))},
    };
    for (const auto &copy : copies)
        QVERIFY2(ReadTestFile(assets + QLatin1String(copy.copy)) == ReadTestFile(copy.original), copy.copy);
    // The page thumbnail is a PNG of 40 by 50, made from the 160 by 200 picture.
    QImageReader thumbnail(assets + QStringLiteral("thumbnail1.png"));
    QCOMPARE(thumbnail.format(), QByteArray("png"));
    QCOMPARE(thumbnail.size(), QSize(40, 50));

    // The magazine itself is untouched: the generated names went into copies.
    QCOMPARE(magazine.pages.front().embeddedInfos().at(2).as<TImageEmbeddedInfo>()->resourceFile(),
             source(QStringLiteral("pic.png")));
    // Pages shown from the PDF need the native libraries.
    QVERIFY(QFileInfo(build + QStringLiteral("lib")).isDir());
}

void TestAssetDocuments::searchDocument()
{
    TMagazine magazine;
    // The search text becomes the page's keywords and must come back unchanged, with & and the
    // angle brackets intact.
    addPage(magazine, source(QStringLiteral("page2.png")))
        .set_searchText(QStringLiteral("Fish & <chips>"));
    addPdfPage(magazine, source(QStringLiteral("issue.pdf")), 6, source(QStringLiteral("pdf7.jpg")), 0);
    addPdfPage(magazine, source(QStringLiteral("issue.pdf")), 7, source(QStringLiteral("pdf8.jpg")), 1)
        .set_searchText(QStringLiteral("eight"));
    const QString search = fTemp.filePath(QStringLiteral("search.xml"));
    // The index attribute is the position counted from 0. The text of a PDF page comes from the
    // PDF page itself, whatever its resource type; a picture page's text stays empty.
    WriteSearchXml(magazine.pages, search);
    QCOMPARE(describeXml(search),
             (QStringList{"search version=\"1\"", "  page index=\"0\"", "    keywords [Fish & <chips>]",
                          "    text", "  page index=\"1\"", "    keywords", "    text [Page 7]",
                          "  page index=\"2\"", "    keywords [eight]", "    text [Page 8]"}));
}

void TestAssetDocuments::emptyMagazine()
{
    const QString build = makeBuildFolder(QStringLiteral("empty"));
    TMagazine magazine;
    magazine.settings.set_ApplicationName(QStringLiteral("Nothing"));
    // Mode 2 writes showThumbnail="false".
    magazine.settings.set_createThumbnail(2);
    // The default options give an empty publishId and adPosition 1, as the expected line shows.
    WritePages(magazine.pages, magazine.settings, build + QStringLiteral("assets"), TAppOptions());
    QCOMPARE(describeXml(build + QStringLiteral("assets/images.xml")),
             QStringList{
                 "images publishId=\"\" ApplicationName=\"Nothing\" adPosition=\"1\" showThumbnail=\"false\" "
                 "textDirection=\"0\""});
    // The link request was written with its root alone and the library still answered.
    QCOMPARE(describeXml(PublishTempFolder() + QStringLiteral("request.xml")), QStringList{"pages"});
    QCOMPARE(describeXml(PublishTempFolder() + QStringLiteral("response.xml")), QStringList{"links"});
    // No page is shown from a PDF, so after WritePages the lib folder no longer exists.
    QVERIFY(!QFileInfo::exists(build + QStringLiteral("lib")));

    // No search request for no pages: the library refuses, and a stale search.xml goes.
    const QString search = build + QStringLiteral("assets/search.xml");
    // A search.xml from an earlier run, which must not survive.
    WriteTestFile(search, "<old/>");
    WriteSearchXml(magazine.pages, search);
    QVERIFY(!QFileInfo::exists(PublishTempFolder() + QStringLiteral("request.xml")));
    QVERIFY(!QFileInfo::exists(search));
}

void TestAssetDocuments::missingPageFile_data()
{
    QTest::addColumn<int>("resourceType");
    // Both rows must fail the same way, whether the page is shown from its picture or from its
    // PDF.
    QTest::newRow("image page") << 0;
    QTest::newRow("page shown from its PDF") << 1;
}

void TestAssetDocuments::missingPageFile()
{
    QFETCH(int, resourceType);
    const QString build = makeBuildFolder(QStringLiteral("missing"));
    const QString missing = fTemp.filePath(QStringLiteral("gone/page.pdf"));
    TMagazine magazine;
    addPage(magazine, source(QStringLiteral("page2.png")));
    // The missing path stands for both the PDF and the picture, so either resource type reads a
    // file that does not exist.
    addPdfPage(magazine, missing, 0, missing, resourceType);
    try {
        WritePages(magazine.pages, magazine.settings, build + QStringLiteral("assets"), TAppOptions());
        QFAIL("a missing page file must stop the build");
    } catch (const EPagelarkError &error) {
        // Message 93 names the missing path.
        QCOMPARE(error.message(), FormatMessage(93, missing));
    }
    // The failure comes before images.xml is written, so none is left in the build.
    QVERIFY(!QFileInfo::exists(build + QStringLiteral("assets/images.xml")));
}

void TestAssetDocuments::thumbnailModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("showThumbnail");
    QTest::addColumn<QString>("thumbnailSource");
    QTest::addColumn<bool>("iconReplaced");
    // Mode 0 gives each page a thumbnail and leaves the icon alone; mode 1 writes no page
    // thumbnail and replaces the template's thumbnail icon; mode 2 does neither.
    QTest::newRow("0 one per page") << 0 << "true"
                                    << "thumbnail1.png" << false;
    QTest::newRow("1 the thumbnail icon") << 1 << "true"
                                          << "" << true;
    QTest::newRow("2 none") << 2 << "false"
                            << "" << false;
}

void TestAssetDocuments::thumbnailModes()
{
    QFETCH(int, mode);
    QFETCH(QString, showThumbnail);
    QFETCH(QString, thumbnailSource);
    QFETCH(bool, iconReplaced);
    const QString build = makeBuildFolder(QStringLiteral("thumbnails"));
    const QString templateIcon = build + QStringLiteral("res/drawable/thumbnail.png");
    // The template's bytes are taken first, to show the icon untouched in modes 0 and 2.
    const QByteArray templateBytes = ReadTestFile(templateIcon);
    TMagazine magazine;
    magazine.settings.set_createThumbnail(mode);
    magazine.settings.set_thumbnailIcon(source(QStringLiteral("blue.jpg")));
    addPage(magazine, source(QStringLiteral("big.jpg")));
    WritePages(magazine.pages, magazine.settings, build + QStringLiteral("assets"), TAppOptions());
    CopyIcons(magazine.settings, build);

    const QStringList lines = describeXml(build + QStringLiteral("assets/images.xml"));
    QVERIFY(lines.value(0).contains(QStringLiteral("showThumbnail=\"%1\"").arg(showThumbnail)));
    QVERIFY2(lines.value(1).contains(QStringLiteral("thumbnailSource=\"%1\"").arg(thumbnailSource)),
             qPrintable(lines.value(1)));
    // thumbnail1.png exists exactly when images.xml names it.
    QCOMPARE(QFileInfo::exists(build + QStringLiteral("assets/thumbnail1.png")), !thumbnailSource.isEmpty());
    if (iconReplaced) {
        QImageReader icon(templateIcon);
        QCOMPARE(icon.format(), QByteArray("png"));
        // The colour is checked only roughly, because the source is a JPEG and JPEG compression is
        // lossy.
        const QColor color = icon.read().pixelColor(10, 10);
        QVERIFY2(color.blue() > 240 && color.red() < 16 && color.green() < 16, qPrintable(color.name()));
    } else {
        QCOMPARE(ReadTestFile(templateIcon), templateBytes);
    }
}

void TestAssetDocuments::icons_data()
{
    QTest::addColumn<QString>("loadingIcon");
    QTest::addColumn<QString>("applicationIcon");
    QTest::addColumn<QColor>("loadingColor"); // invalid: the template's own stays
    QTest::addColumn<QColor>("applicationColor");
    // green.bmp goes to load.png and pic.png to icon.png. BMP and PNG are lossless, so the pixel
    // colours compare exactly.
    QTest::newRow("both chosen") << source(QStringLiteral("green.bmp")) << source(QStringLiteral("pic.png"))
                                 << QColor(Qt::green) << QColor(Qt::gray);
    // Two spaces count as blank, so load.png keeps the template's bytes.
    QTest::newRow("blank loading icon")
        << "  " << source(QStringLiteral("green.bmp")) << QColor() << QColor(Qt::green);
    QTest::newRow("blank application icon")
        << source(QStringLiteral("pic.png")) << "" << QColor(Qt::gray) << QColor();
}

void TestAssetDocuments::icons()
{
    QFETCH(QString, loadingIcon);
    QFETCH(QString, applicationIcon);
    QFETCH(QColor, loadingColor);
    QFETCH(QColor, applicationColor);
    const QString build = makeBuildFolder(QStringLiteral("icons"));
    const struct {
        QString path;
        QColor color;
    } targets[] = {{build + QStringLiteral("res/drawable/load.png"), loadingColor},
                   {build + QStringLiteral("res/drawable/icon.png"), applicationColor}};
    QList<QByteArray> before;
    for (const auto &target : targets)
        before << ReadTestFile(target.path);
    TMagazine magazine;
    magazine.settings.set_loadingIcon(loadingIcon);
    magazine.settings.set_applicationIcon(applicationIcon);
    CopyIcons(magazine.settings, build);
    // An invalid colour means the file must be byte for byte as before. Otherwise it must be a PNG
    // with the chosen colour at pixel (5, 5).
    for (int i = 0; i < 2; ++i) {
        if (!targets[i].color.isValid()) {
            QCOMPARE(ReadTestFile(targets[i].path), before[i]);
            continue;
        }
        QImageReader reader(targets[i].path);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.read().pixelColor(5, 5), targets[i].color);
    }

    // After a successful run, an icon path that does not exist stops CopyIcons with message 93.
    magazine.settings.set_applicationIcon(fTemp.filePath(QStringLiteral("gone.png")));
    try {
        CopyIcons(magazine.settings, build);
        QFAIL("a missing icon must stop the build");
    } catch (const EPagelarkError &error) {
        QCOMPARE(error.message(), FormatMessage(93, fTemp.filePath(QStringLiteral("gone.png"))));
    }
}

void TestAssetDocuments::cover_data()
{
    QTest::addColumn<bool>("addCover");
    QTest::newRow("cover on") << true;
    QTest::newRow("cover off") << false;
}

void TestAssetDocuments::cover()
{
    QFETCH(bool, addCover);
    const QString assets = makeBuildFolder(QStringLiteral("cover")) + QStringLiteral("assets/");
    TMagazine magazine;
    // An entry with an empty key is still written, as a property with key="".
    magazine.custom.Add({QStringLiteral("k1"), QStringLiteral("v1")});
    magazine.custom.Add({QString(), QStringLiteral("empty key")});
    TMagazineSettings &settings = magazine.settings;
    settings.set_addCover(addCover);
    settings.set_coverPath(source(QStringLiteral("blue.jpg")));
    settings.set_showAuthor(true);
    settings.set_showBlog(false);
    settings.set_showContact(true);
    settings.set_lockOrientation(true);
    settings.set_orientationType(1);
    settings.set_needAudio(false);
    // The author's name contains a CDATA end marker, which the writer must split.
    settings.set_author(QStringLiteral("Ann <![CDATA[Lee]]>"));
    settings.set_website(QStringLiteral("https://example.com"));
    settings.set_description(QStringLiteral("Line one<br>Line two & more"));
    settings.set_blog_url(QStringLiteral("https://blog.example.com"));
    settings.set_contact_email(QStringLiteral("ann@example.com"));
    // Each text its own value, set by its setting's name, so a text under the wrong element shows;
    // right-to-left text, emoji and "]]>" reach the app whole.
    const char *elements[] = {"start",     "ok",           "cancel",       "return",       "cover",
                              "author",    "blog",         "contact",      "website",      "description",
                              "bookmark",  "addbookmark",  "firstpage",    "lastpage",     "bitmapoom",
                              "nextnotready", "error",     "inputnumber",  "nosdcard",     "nonumber",
                              "delbookmark", "needtitle",  "flipSound",    "pageMusic",    "leftWallpaper",
                              "rightWallpaper", "setWallpaper", "bookmarks"};
    const char *settingNames[] = {"in_Start",      "in_Ok",           "in_Cancel",       "in_Return",
                                  "in_Cover",      "in_Author",       "in_Blog",         "in_Contact",
                                  "in_Website",    "in_Description",  "in_Bookmark",     "in_AddBookmark",
                                  "in_FirstPage",  "in_LastPage",     "in_BitmapOOM",    "in_NextNotReady",
                                  "in_Error",      "in_InputNumber",  "in_NoSDCard",     "in_NoNumber",
                                  "in_DelBookMark", "in_NeedTitle",   "in_FlipSound",    "in_PageMusic",
                                  "in_LeftWallpaper", "in_RightWallpaper", "in_SetWallpaper", "in_Bookmarks"};
    QStringList international;
    // The expected lines are built in the same order as the elements, indented four spaces under
    // international.
    for (size_t i = 0; i < std::size(elements); ++i) {
        const QString text = QStringLiteral("%1 text \u05E9\u05DC\u05D5\u05DD \U0001F600").arg(QLatin1String(elements[i]));
        TMagazineSettings::FindSetting(QLatin1String(settingNames[i]))->setValueText(settings, text);
        international << QStringLiteral("    %1 [%2]").arg(QLatin1String(elements[i]), text);
    }
    // Error is set again after the loop, and index 16 is "error" in the elements array.
    // describeXml shows the text as two pieces, "a ]]" and "> b", the way a CDATA section has to
    // be broken around its end marker.
    settings.set_in_Error(QStringLiteral("a ]]> b"));
    international[16] = QStringLiteral("    error [a ]]] [> b]");
    WriteCoverXml(settings, magazine.custom, assets + QStringLiteral("cover.xml"));

    const QString flag = addCover ? QStringLiteral("true") : QStringLiteral("false");
    // coverImage is always cover.png; only whether the file is written depends on addCover.
    QStringList expected = {"configs",
                            "  addCover [" + flag + "]",
                            "  showAuthor [true]",
                            "  showBlog [false]",
                            "  showContact [true]",
                            "  coverImage [cover.png]",
                            "  lockOrientation [true]",
                            "  orientationType [1]",
                            "  needAudio [false]",
                            "  international"};
    // After international come author, website, description, custom, blogurl and contactemail;
    // custom properties are written as attributes.
    expected << international
             << QStringList{"  author [Ann <![CDATA[Lee]]] [>]",
                            "  website [https://example.com]",
                            "  description [Line one<br>Line two & more]",
                            "  custom",
                            "    property key=\"k1\" value=\"v1\"",
                            "    property key=\"\" value=\"empty key\"",
                            "  blogurl [https://blog.example.com]",
                            "  contactemail [ann@example.com]"};
    const QStringList actual = describeXml(assets + QStringLiteral("cover.xml"));
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.value(i), expected.value(i));
    // cover.png is written only with addCover on, as a PNG converted from blue.jpg.
    QCOMPARE(QFileInfo::exists(assets + QStringLiteral("cover.png")), addCover);
    if (addCover)
        QCOMPARE(QImageReader(assets + QStringLiteral("cover.png")).format(), QByteArray("png"));

    // With addCover on and a missing picture, WriteCoverXml stops with message 93 for that path.
    settings.set_addCover(true);
    settings.set_coverPath(fTemp.filePath(QStringLiteral("no-cover.jpg")));
    try {
        WriteCoverXml(settings, magazine.custom, assets + QStringLiteral("cover.xml"));
        QFAIL("a missing cover must stop the build");
    } catch (const EPagelarkError &error) {
        QCOMPARE(error.message(), FormatMessage(93, fTemp.filePath(QStringLiteral("no-cover.jpg"))));
    }
}

void TestAssetDocuments::typedTextsReachTheApp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Rows pair the typed text with what the app must read back. The first four come back whole.
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627")
                                   << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627");
    QTest::newRow("emoji") << QStringLiteral("\U0001F4DA \U0001F468\u200D\U0001F469\u200D\U0001F467")
                           << QStringLiteral("\U0001F4DA \U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("section end") << QStringLiteral("a]]>b ]]]]>") << QStringLiteral("a]]>b ]]]]>");
    QTest::newRow("markup and line breaks") << QStringLiteral("<b>&amp;</b>\n\tx") << QStringLiteral("<b>&amp;</b>\n\tx");
    // Characters no XML document may hold would make the app's reader refuse the whole document.
    QTest::newRow("control characters")
        << QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x0C) + QChar(0xFFFE) + QStringLiteral("c")
        << QStringLiteral("abc");
    // An unpaired high surrogate is dropped and the rest is kept.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << QStringLiteral("x");
}

void TestAssetDocuments::typedTextsReachTheApp()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const QString assets = makeBuildFolder(QStringLiteral("typed")) + QStringLiteral("assets/");
    TMagazine magazine;
    TMagazineSettings &settings = magazine.settings;
    settings.set_addCover(false);
    // The five free texts, set by their settings' names.
    for (const char *name : {"author", "website", "description", "blog_url", "contact_email"})
        TMagazineSettings::FindSetting(QLatin1String(name))->setValueText(settings, typed);
    // AppTexts gives each text's field as a member pointer, so every text of the app gets the
    // typed value.
    for (const TAppText &text : AppTexts())
        settings.*text.field = typed;
    // The typed text is used as both the key and the value of the one property.
    magazine.custom.Add({typed, typed});
    WriteCoverXml(settings, magazine.custom, assets + QStringLiteral("cover.xml"));

    // Read as strictly as the app's browser reads it: every value whole, the document well-formed.
    QFile file(assets + QStringLiteral("cover.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    const QStringList notTyped = {"configs",     "international",   "custom",          "property",
                                  "addCover",    "showAuthor",      "showBlog",        "showContact",
                                  "coverImage",  "lockOrientation", "orientationType", "needAudio"};
    int texts = 0;
    int attributes = 0;
    // Walks every start element: a property adds its two attributes, and every element not in
    // notTyped must hold the typed text.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("property")) {
            QCOMPARE(xml.attributes().value(QStringLiteral("key")).toString(), expected);
            QCOMPARE(xml.attributes().value(QStringLiteral("value")).toString(), expected);
            attributes += 2;
        } else if (!notTyped.contains(name)) {
            QCOMPARE(xml.readElementText(), expected);
            ++texts;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // AppTextCount texts plus the five free texts, so a lost element lowers the count.
    QCOMPARE(texts, AppTextCount + 5);
    // Exactly one property, with both attributes checked.
    QCOMPARE(attributes, 2);
}

void TestAssetDocuments::emptyCoverPathIsTheProgramsCover()
{
    // A magazine without a cover picture of its own shows the program's cover.
    const QString assets = makeBuildFolder(QStringLiteral("default cover")) + QStringLiteral("assets/");
    TMagazineSettings settings;
    settings.set_coverPath(QString());
    WriteCoverXml(settings, TCustomContent(), assets + QStringLiteral("cover.xml"));
    const QImage written(assets + QStringLiteral("cover.png"));
    QVERIFY(!written.isNull());
    // The written cover is a PNG of the program cover's size.
    QCOMPARE(written.size(), QImage(DefaultCoverPath()).size());
}

void TestAssetDocuments::objectTextsKeepThePagesReadable()
{
    // A control character typed into an object would make the app's reader refuse every page.
    const QString assets = makeBuildFolder(QStringLiteral("object texts")) + QStringLiteral("assets/");
    TMagazine magazine;
    TImageInfo &page = addPage(magazine, source(QStringLiteral("page2.png")));
    // U+0007 (bell) is a control character that XML 1.0 does not allow.
    const QString bell = QString(QChar(0x07));
    // The text mixes the bell with letters outside ASCII, a CDATA end marker and an emoji, so only
    // the bell may be dropped.
    addObject<TTextEmbeddedInfo>(page, 0, 0, 10, 10)->set_text(QStringLiteral("Grüße") + bell + QStringLiteral(" ]]> \U0001F600"));
    addObject<TLinkEmbeddedInfo>(page, 0, 0, 10, 10)->set_linkDest(QStringLiteral("https://example.com/") + bell);
    auto picture = addObject<TImageEmbeddedInfo>(page, 0, 0, 10, 10);
    picture->set_resourceFile(source(QStringLiteral("pic.png")));
    picture->set_clickType(1);
    picture->set_clickDesc(bell + QStringLiteral("https://example.org/"));
    // Default settings are enough: only the objects' texts matter here.
    WritePages(magazine.pages, magazine.settings, assets, TAppOptions());

    QFile file(assets + QStringLiteral("images.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("embedded"))
            texts << xml.readElementText();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The bell is gone from all three, while ü, ß, "]]>" and the emoji stay.
    QCOMPARE(texts, (QStringList{QStringLiteral("Grüße ]]> \U0001F600"), QStringLiteral("https://example.com/"),
                                 QStringLiteral("https://example.org/")}));
}

void TestAssetDocuments::removeUnusedLibs_data()
{
    QTest::addColumn<QList<int>>("resourceTypes");
    QTest::addColumn<bool>("libKept");
    // The lib folder stays only when a page is shown from its PDF (type 1), and goes when there
    // are no pages at all.
    QTest::newRow("image pages only") << QList<int>{0, 0} << false;
    QTest::newRow("one page shown from its PDF") << QList<int>{0, 1} << true;
    QTest::newRow("no pages") << QList<int>{} << false;
}

void TestAssetDocuments::removeUnusedLibs()
{
    QFETCH(QList<int>, resourceTypes);
    QFETCH(bool, libKept);
    const QString build = makeBuildFolder(QStringLiteral("libs"));
    // A file in a subfolder shows that the whole lib folder goes, not only its top level.
    WriteTestFile(build + QStringLiteral("lib/armeabi/libreader.so"), "ELF");
    TMagazine magazine;
    // Every page is issue.pdf's first page; only the resource type differs.
    for (int type : resourceTypes)
        addPdfPage(magazine, source(QStringLiteral("issue.pdf")), 0, source(QStringLiteral("pdf1.jpg")), type);
    // Given the assets folder, it removes the lib folder beside it and leaves assets in place.
    RemoveUnusedLibs(build + QStringLiteral("assets/"), magazine.pages);
    QCOMPARE(QFileInfo::exists(build + QStringLiteral("lib/armeabi/libreader.so")), libKept);
    QCOMPARE(QFileInfo::exists(build + QStringLiteral("lib")), libKept);
    QVERIFY(QFileInfo(build + QStringLiteral("assets")).isDir());
}

void TestAssetDocuments::saveAsPng()
{
    const QString out = fTemp.filePath(QStringLiteral("png/"));
    QDir().mkpath(out);
    // blue.jpg becomes a 96 by 96 PNG.
    QVERIFY(SaveAsPng(source(QStringLiteral("blue.jpg")), out + QStringLiteral("blue.png")));
    QImageReader converted(out + QStringLiteral("blue.png"));
    QCOMPARE(converted.format(), QByteArray("png"));
    QCOMPARE(converted.size(), QSize(96, 96));

    // The same file: nothing to do.
    const QByteArray jpeg = ReadTestFile(source(QStringLiteral("blue.jpg")));
    // Source and destination are the same file: the call succeeds and leaves the JPEG's bytes
    // alone.
    QVERIFY(SaveAsPng(source(QStringLiteral("blue.jpg")), source(QStringLiteral("blue.jpg"))));
    QCOMPARE(ReadTestFile(source(QStringLiteral("blue.jpg"))), jpeg);

    // No picture: copied as it is.
    QVERIFY(SaveAsPng(source(QStringLiteral("notes.txt")), out + QStringLiteral("notes.png")));
    QCOMPARE(ReadTestFile(out + QStringLiteral("notes.png")), QByteArray("no picture at all"));

    // A destination that names a placed file: the file placed there stays as it was.
    const QByteArray page = ReadTestFile(source(QStringLiteral("page2.png")));
    // CopyResourceFile returns 0 on success.
    QCOMPARE(CopyResourceFile(source(QStringLiteral("page2.png")), out + QStringLiteral("placed.png")), 0);
    QVERIFY(SaveAsPng(source(QStringLiteral("blue.jpg")), out + QStringLiteral("placed.png")));
    QCOMPARE(ReadTestFile(source(QStringLiteral("page2.png"))), page);
    // placed.png now holds the converted 96 by 96 picture instead of page2's copy.
    QCOMPARE(QImageReader(out + QStringLiteral("placed.png")).size(), QSize(96, 96));

    // SaveAsPng reports the error number through this pointer and returns false instead of
    // throwing.
    int error = 0;
    QVERIFY(!SaveAsPng(source(QStringLiteral("notes.txt")), out + QStringLiteral("none/notes.png"), &error));
    // The destination folder does not exist, so the error is ENOENT.
    QCOMPARE(error, ENOENT);

    try {
        // A missing source throws message 93 instead of returning false.
        SaveAsPng(out + QStringLiteral("gone.jpg"), out + QStringLiteral("x.png"));
        QFAIL("a missing picture must raise message 93");
    } catch (const EPagelarkError &failure) {
        QCOMPARE(failure.message(), FormatMessage(93, out + QStringLiteral("gone.jpg")));
    }
}

void TestAssetDocuments::copyResourceFile()
{
    const QString out = fTemp.filePath(QStringLiteral("copies/"));
    QDir().mkpath(out);
    // The old file is longer than the new one: equal bytes afterwards show that the copy replaces
    // the whole file, tail included.
    WriteTestFile(out + QStringLiteral("clip.mp4"), "an older, longer file that must go entirely");
    QCOMPARE(CopyResourceFile(source(QStringLiteral("clip.mp4")), out + QStringLiteral("clip.mp4")), 0);
    QCOMPARE(ReadTestFile(out + QStringLiteral("clip.mp4")), ReadTestFile(source(QStringLiteral("clip.mp4"))));
    // A missing destination folder makes it return the error number, ENOENT, without throwing.
    QCOMPARE(CopyResourceFile(source(QStringLiteral("clip.mp4")), out + QStringLiteral("none/clip.mp4")),
             ENOENT);
    try {
        // A missing source throws message 93 rather than returning an error number.
        CopyResourceFile(out + QStringLiteral("gone.mp4"), out + QStringLiteral("x.mp4"));
        QFAIL("a missing file must raise message 93");
    } catch (const EPagelarkError &failure) {
        QCOMPARE(failure.message(), FormatMessage(93, out + QStringLiteral("gone.mp4")));
    }
}

void TestAssetDocuments::createThumbnail_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("made");
    // Every thumbnail made is 40 by 50, whatever the source size: 1600 by 2000, 80 by 100, 160 by
    // 200, and even the 32 by 32 bitmap.
    QTest::newRow("large JPEG") << source(QStringLiteral("big.jpg")) << true;
    QTest::newRow("PNG") << source(QStringLiteral("page2.png")) << true;
    QTest::newRow("JPEG, upper-case extension") << source(QStringLiteral("Page One.JPG")) << true;
    QTest::newRow("bitmap") << source(QStringLiteral("green.bmp")) << true;
    // The animated GIF also gives a PNG thumbnail.
    QTest::newRow("GIF") << source(QStringLiteral("anim.gif")) << true;
    // Not a picture: the result is false, with no exception and no file.
    QTest::newRow("not a picture") << source(QStringLiteral("notes.txt")) << false;
    QTest::newRow("missing") << source(QStringLiteral("gone.jpg")) << false;
}

void TestAssetDocuments::createThumbnail()
{
    QFETCH(QString, picture);
    QFETCH(bool, made);
    const QString thumbnail = fTemp.filePath(QStringLiteral("thumbnail.png"));
    // Removed first, so a thumbnail left by an earlier row cannot pass for one this row did not
    // make.
    QFile::remove(thumbnail);
    QCOMPARE(CreateThumbnail(picture, thumbnail), made);
    QImageReader reader(thumbnail);
    // With no file, QImageReader gives an empty format and an invalid size.
    QCOMPARE(reader.format(), made ? QByteArray("png") : QByteArray());
    QCOMPARE(reader.size(), made ? QSize(40, 50) : QSize());
}

QTEST_GUILESS_MAIN(TestAssetDocuments)
#include "tst_assetdocuments.moc"
