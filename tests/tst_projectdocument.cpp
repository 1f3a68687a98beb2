// Project documents: the written form, round trips, documents of older and Windows versions, the
// failure rules; the custom properties file.
#include "magazinefixture.h"
#include "model/uAppTexts.h"
#include "model/uCustomContent.h"
#include "model/uDocumentNumbers.h"
#include "model/uProjectDocument.h"
#include "model/uSafePaths.h"
#include "model/uXmlHelper.h"

#include "testfiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

namespace {

// Builds the form the writer is expected to give a simple value: one element whose value sits in a
// single CDATA section. The value is not split at "]]>", so the expected form of values that
// contain it is spelled out by hand.
QByteArray cdata(const char *element, const QString &value)
{
    return QByteArray("<") + element + "><![CDATA[" + value.toUtf8() + "]]></" + element + ">";
}

// A document as the Windows program wrote it; %1 is a folder that holds nothing.
const char windowsDocument[] =
    R"(<?xml version="1.0" encoding="utf-8"?>
<project>
  <config>
    <ApplicationName><![CDATA[Old Windows magazine]]></ApplicationName>
    <VersionCode><![CDATA[4]]></VersionCode>
    <CreateThumbnail><![CDATA[x]]></CreateThumbnail>
    <magazineType><![CDATA[1]]></magazineType>
  </config>
  <cover>
    <addCover><![CDATA[False]]></addCover>
    <showAuthor><![CDATA[TRUE]]></showAuthor>
    <showBlog><![CDATA[1]]></showBlog>
    <showContact><![CDATA[0]]></showContact>
    <coverImage><![CDATA[C:\Users\me\mag\cover.png]]></coverImage>
    <lockOrientation><![CDATA[True]]></lockOrientation>
    <orientationType><![CDATA[1]]></orientationType>
    <needAudio><![CDATA[true]]></needAudio>
    <international><start><![CDATA[Start!]]></start></international>
    <author><![CDATA[Me]]></author>
    <custom><property key="k1" value="v1"/><property key="k2"/></custom>
  </cover>
  <images>
    <image imageShow="C:\Users\me\mag\page1.jpg" imageType="0" imageSource="C:\Users\me\mag\page1.jpg" imageIndex="0" imageAudio="C:\Users\me\mag\song.mp3">
      <searchText><![CDATA[ocean]]></searchText>
      <embeddeds>
        <embedded embeddedType="2" parent_width="800.00" parent_height="600.00" left="1.50" top="2.25" width="10.00" height="20.00" imageSource="C:\Users\me\mag\photo.png" clickType="-1"><![CDATA[]]></embedded>
        <embedded embeddedType="9" parent_width="1" parent_height="1" left="0" top="0" width="1" height="1"/>
        <embedded embeddedType="3" parent_width="800.00" parent_height="600.00" left="0.00" top="0.00" width="5.00" height="5.00" transparency="60" resourceType="1"><![CDATA[http://radio.example/x.mp3]]></embedded>
        <embedded embeddedType="4" parent_width="800.00" parent_height="600.00" left="0.00" top="0.00" width="5.00" height="5.00" transparency="100" resourceType="0" previewImage="C:\Users\me\mag\prev.png" mergedImage="C:\Users\me\AppData\Local\Temp\Vendrix\Pagelark\{A}.png"><![CDATA[C:\Users\me\mag\clip.mp4]]></embedded>
        <embedded embeddedType="5" parent_width="800.00" parent_height="600.00" left="0.00" top="0.00" width="5.00" height="5.00" transparency="100" resourceFile="C:\Users\me\mag\anim.gif" interval="120"><frames><frame><![CDATA[C:\Users\me\AppData\Local\Temp\Vendrix\Pagelark\gifExtract\anim\anim0.png]]></frame><frame><![CDATA[C:\Users\me\AppData\Local\Temp\Vendrix\Pagelark\gifExtract\anim\anim1.png]]></frame></frames></embedded>
      </embeddeds>
    </image>
    <image imageShow="C:\Users\me\mag\page2.jpg" imageType="0" imageSource="" imageIndex="0" imageAudio=""><searchText><![CDATA[]]></searchText><embeddeds/></image>
  </images>
</project>)";

// A valid document that each failure case breaks in one place.
const char baseDocument[] =
    R"(<project><config><ApplicationName><![CDATA[Broken]]></ApplicationName></config><cover><addCover><![CDATA[True]]></addCover><showAuthor><![CDATA[True]]></showAuthor><showBlog><![CDATA[True]]></showBlog><showContact><![CDATA[True]]></showContact><lockOrientation><![CDATA[True]]></lockOrientation><needAudio><![CDATA[true]]></needAudio><international/><custom><property key="new" value="list"/></custom></cover><images><image imageShow="%1"><embeddeds><embedded embeddedType="0" linkType="1" transparency="50"/><embedded embeddedType="1" bold="True" italic="False" underline="False" fillBackground="False"/><embedded embeddedType="2" clickType="-1"/><embedded embeddedType="5" interval="100"><frames/></embedded></embeddeds></image></images></project>)";

} // namespace

// QtTest calls each private slot as a test case, in the order declared. initTestCase runs first
// and prepares the folders that the later cases write into.
class TestProjectDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writtenForm();
    void roundTripKeepsEverything();
    void typedTextsRoundTrip_data();
    void typedTextsRoundTrip();
    void movedDocumentFindsItsFiles();
    void windowsDocumentLoadsWithFilesBesideIt();
    void olderDocument();
    void brokenDocumentChangesNothing_data();
    void brokenDocumentChangesNothing();
    void renameWritesOnlyTheName();
    void findProjectDocument();
    void customPropertiesFile();
    void documentNumbersMatchTheGeneralHelpers();

private:
    // Turns a name into a path inside the test's temporary folder. A name may hold subfolders,
    // such as "form/doc.xml".
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
};

void TestProjectDocument::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // Points TMPDIR, which QDir::tempPath reads on Unix, at a folder inside the test's own
    // directory. Temporary files made by the code under test then stay inside it and are removed
    // with it.
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QDir().mkpath(path(QStringLiteral("tmp")));
    makeProgramFolder(path(QStringLiteral("program/")));
}

void TestProjectDocument::writtenForm()
{
    TMagazine magazine;
    TMagazineSettings &user = magazine.settings;
    user.set_ApplicationName(QStringLiteral("Form ]]> test"));
    user.set_VersionCode(3);
    user.set_VersionName(QStringLiteral("1.2"));
    user.set_packageName(QStringLiteral("ABC"));
    user.set_PackagePrefix(QStringLiteral("com.x.y"));
    user.set_magazineType(1);
    user.set_showBlog(true);
    user.set_needAudio(true);
    user.set_in_Start(QStringLiteral("Go"));
    user.set_in_DelBookMark(QStringLiteral("Del?"));
    user.set_in_FlipSound(QStringLiteral("Flip ]]> sound"));
    user.set_author(QStringLiteral("Ann ]]> Lee"));
    user.set_blog_url(QStringLiteral("http://blog"));
    // "&" in the key and a quote in the value must come out escaped as &amp; and &quot; in the
    // property's attributes.
    magazine.custom.Add({QStringLiteral("k&"), QStringLiteral("v\"")});
    const QString image = path(QStringLiteral("form/p.png"));
    // A real picture file is written so that the page names a file that exists.
    writePicture(image, 10, 10, Qt::red);
    TImageInfo &page = addPage(magazine, image);
    page.set_searchText(QStringLiteral("find me"));
    // The number given to addObject becomes the object's left edge. 12.349 is expected as "12.34",
    // with the third decimal dropped rather than rounded up to 12.35.
    auto link = addObject<TLinkEmbeddedInfo>(page, 12.349);
    link.object.set_top(0.5);
    link.object.set_transparency(80);
    // elk_page is expected as linkType="0", and the link destination "3" as the element's CDATA
    // body.
    link->set_linkType(elk_page);
    link->set_linkDest(QStringLiteral("3"));
    auto text = addObject<TTextEmbeddedInfo>(page, 1);
    text->set_text(QStringLiteral("a]]>b"));
    text->set_fontColor(255);
    text->set_Bold(true);
    auto picture = addObject<TImageEmbeddedInfo>(page, 2);
    picture->set_resourceFile(QStringLiteral("/pics/x.png"));
    auto audio = addObject<TAudioEmbeddedInfo>(page, 3);
    // ert_FromWeb is expected as resourceType="1", and the web address is written as given.
    audio->set_resourceType(ert_FromWeb);
    audio->set_resourceFile(QStringLiteral("http://a/b.mp3"));
    auto video = addObject<TVideoEmbeddedInfo>(page, 4);
    video->set_resourceType(ert_FromWeb);
    video->set_resourceFile(QStringLiteral("http://v"));
    // The GIF and its frame name files that do not exist. The expected document shows them written
    // exactly as stored.
    auto gif = addObject<TGifEmbeddedInfo>(page, 6);
    gif->set_resourceFile(QStringLiteral("/gone/anim.gif"));
    gif->set_frames({QStringLiteral("/gone/anim0.png")});

    const QString document = path(QStringLiteral("form/doc.xml"));
    SaveProjectDocument(document, magazine);

    // The 22 texts of the first documents, then the six that lived in the settings file only; what
    // the author typed for the app (its name too) keeps its "]]>", in a second section.
    QByteArray international;
    // Names the 28 texts in the order they must appear: the first 22, then the six that only the
    // settings file kept. Only start, delbookmark and flipSound were given values, so every other
    // text is written as an empty section.
    const char *texts[] = {"start",       "ok",        "cancel",         "return",         "cover",
                           "author",      "blog",      "contact",        "website",        "description",
                           "bookmark",    "addbookmark", "firstpage",    "lastpage",       "bitmapoom",
                           "nextnotready", "error",    "inputnumber",    "nosdcard",       "nonumber",
                           "delbookmark", "needtitle", "flipSound",      "pageMusic",      "leftWallpaper",
                           "rightWallpaper", "setWallpaper", "bookmarks"};
    // For "Flip ]]> sound", the first section ends with "Flip ]]" and a second section opens with
    // "> sound". The reader joins the two back into the typed text.
    for (const char *name : texts)
        international += qstrcmp(name, "flipSound") == 0
                             ? QByteArray("<flipSound><![CDATA[Flip ]]]]><![CDATA[> sound]]></flipSound>")
                             : cdata(name, qstrcmp(name, "start") == 0         ? QStringLiteral("Go")
                                           : qstrcmp(name, "delbookmark") == 0 ? QStringLiteral("Del?")
                                                                               : QString());
    // These attributes are shared by every object. %1 and %2 take the left and top as written
    // text, and %3 takes the transparency.
    const QByteArray common = R"( parent_width="1600.00" parent_height="2000.00" left="%1" top="%2" width="300.25" height="120.00" transparency="%3")";
    auto embedded = [&common](int type, const char *left, const char *top, int transparency) {
        // The first arg call fills the two lowest markers, %1 and %2, with left and top. The
        // second fills %3 with the transparency.
        return QByteArray("<embedded embeddedType=\"") + QByteArray::number(type) + "\"" +
               QString::fromUtf8(common).arg(QLatin1String(left), QLatin1String(top)).arg(transparency).toUtf8();
    };
    // The whole document is one run of bytes with no whitespace between elements. The cover flags
    // are written as "True" or "False", but needAudio as lowercase "true". Objects whose top and
    // transparency were not set appear as "20.50" and 100.
    const QByteArray expected =
        QByteArray(R"(<?xml version="1.0" encoding="utf-8"?><project><config>)") +
        "<ApplicationName><![CDATA[Form ]]]]><![CDATA[> test]]></ApplicationName>" +
        cdata("VersionCode", QStringLiteral("3")) +
        cdata("VersionName", QStringLiteral("1.2")) + cdata("packageName", QStringLiteral("ABC")) +
        cdata("PackagePrefix", QStringLiteral("com.x.y")) + cdata("LoadingIcon", QString()) +
        cdata("ApplicationIcon", QString()) + cdata("ThumbnailIcon", QString()) +
        cdata("CreateThumbnail", QStringLiteral("0")) + cdata("magazineType", QStringLiteral("1")) +
        cdata("keyStorePath", QString()) + cdata("newKeyStorePath", QString()) + cdata("apkPath", QString()) +
        cdata("admobPublishId", QString()) + cdata("textDirection", QStringLiteral("0")) + "</config><cover>" +
        cdata("addCover", QStringLiteral("True")) + cdata("showAuthor", QStringLiteral("True")) +
        cdata("showBlog", QStringLiteral("True")) + cdata("showContact", QStringLiteral("False")) +
        cdata("coverImage", QString()) + cdata("lockOrientation", QStringLiteral("False")) +
        cdata("orientationType", QStringLiteral("0")) + cdata("needAudio", QStringLiteral("true")) +
        "<international>" + international + "</international>" +
        "<author><![CDATA[Ann ]]]]><![CDATA[> Lee]]></author>" +
        cdata("website", QString()) + cdata("description", QString()) +
        R"(<custom><property key="k&amp;" value="v&quot;"/></custom>)" + cdata("blogurl", QStringLiteral("http://blog")) +
        cdata("contactemail", QString()) + "</cover><images><image imageShow=\"" + image.toUtf8() +
        R"(" imageType="0" imageSource=")" + image.toUtf8() + R"(" imageIndex="0" imageAudio="">)" +
        cdata("searchText", QStringLiteral("find me")) + "<embeddeds>" + embedded(0, "12.34", "0.50", 80) +
        R"( linkType="0"><![CDATA[3]]></embedded>)" + embedded(1, "1.00", "20.50", 100) +
        R"( fontType="0" fontSize="12" fontColor="255" bold="True" italic="False" underline="False" fillBackground="False" backgroundColor="16777215"><![CDATA[a]]]]><![CDATA[>b]]></embedded>)" +
        embedded(2, "2.00", "20.50", 100) + R"( imageSource="/pics/x.png" clickType="-1"><![CDATA[]]></embedded>)" +
        embedded(3, "3.00", "20.50", 100) + R"( resourceType="1"><![CDATA[http://a/b.mp3]]></embedded>)" +
        embedded(4, "4.00", "20.50", 100) + R"( resourceType="1" previewImage="" mergedImage=")" +
        VideoPlayerImagePath().toUtf8() + R"("><![CDATA[http://v]]></embedded>)" + embedded(5, "6.00", "20.50", 100) +
        R"( resourceFile="/gone/anim.gif" interval="100"><frames><frame><![CDATA[/gone/anim0.png]]></frame></frames></embedded>)" +
        "</embeddeds></image></images></project>";
    // Comparing as QString makes QCOMPARE print both documents when they differ.
    QCOMPARE(QString::fromUtf8(ReadTestFile(document)), QString::fromUtf8(expected));
}

void TestProjectDocument::roundTripKeepsEverything()
{
    TMagazine saved;
    // The fixture fills settings, custom properties and pages whose files sit under the given
    // folder.
    fillMagazine(saved, path(QStringLiteral("round/files")));
    const QString document = path(QStringLiteral("round/magazine.xml"));
    SaveProjectDocument(document, saved);

    TMagazine loaded;
    loaded.settings.set_in_FlipSound(QStringLiteral("from the settings"));
    // This page must be dropped: loading replaces the page list instead of adding to it, leaving
    // the two pages of the saved magazine.
    loaded.pages.push_back(TImageInfo()); // a page of the magazine shown before
    LoadProjectDocument(document, loaded);

    // All 28 texts are the document's, the six it did not always keep too.
    QCOMPARE(describeSettings(loaded.settings), describeSettings(saved.settings));
    QCOMPARE(loaded.settings.in_FlipSound(), saved.settings.in_FlipSound());
    // The document keeps both custom properties, and in their order.
    QCOMPARE(loaded.custom.Count(), 2);
    QCOMPARE(loaded.custom.list().at(1).key, saved.custom.list().at(1).key);
    QCOMPARE(loaded.pages.size(), size_t(2)); // the earlier page is gone
    const QVariantList pages = describePages(loaded.pages);
    QCOMPARE(pages, describePages(saved.pages));
    // The first page must come back with all seven objects the fixture gave it.
    QCOMPARE(pages.at(0).toMap().value(QStringLiteral("embeddedInfos")).toList().size(), 7);
}

void TestProjectDocument::typedTextsRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    // Hebrew and Arabic letters, which run right to left, mixed with digits.
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 12");
    // Emoji built from more than one code point, joined by zero-width joiners, so no part of a
    // sequence may be lost.
    QTest::newRow("emoji") << QStringLiteral("\U0001F4DA \U0001F468\u200D\U0001F469\u200D\U0001F467 \u2630");
    // Several "]]>" and "]]" runs, including one at the very end, test how CDATA sections are
    // split and joined.
    QTest::newRow("section ends") << QStringLiteral("]]>a]]]]>b]]");
    // Leading and trailing blanks, a tab, a newline and text that looks like markup must all
    // survive unchanged.
    QTest::newRow("markup, blanks and breaks") << QStringLiteral("  <br>&amp; <![CDATA[x]]>\t\n ");
    QTest::newRow("long") << QString(5000, QChar(0x05D0));
}

void TestProjectDocument::typedTextsRoundTrip()
{
    // Everything the author types for the app comes back exactly as typed.
    QFETCH(QString, typed);
    TMagazine saved;
    // The five free-text settings are set by name through the settings table.
    for (const char *name : {"author", "website", "description", "blog_url", "contact_email"})
        TMagazineSettings::FindSetting(QLatin1String(name))->setValueText(saved.settings, typed);
    // Each app text gets the typed value plus its own setting name. Texts that came back in each
    // other's places would then differ.
    for (const TAppText &text : AppTexts())
        saved.settings.*text.field = typed + QLatin1String(text.setting);
    saved.custom.Add({typed, typed});
    const QString document = path(QStringLiteral("typed/magazine.xml"));
    // The folder is made here because nothing earlier in this case writes into it.
    QDir().mkpath(path(QStringLiteral("typed")));
    SaveProjectDocument(document, saved);
    TMagazine loaded;
    LoadProjectDocument(document, loaded);
    QCOMPARE(describeSettings(loaded.settings), describeSettings(saved.settings));
    // Key and value are both the typed text, so neither may be escaped or trimmed differently from
    // the other.
    QCOMPARE(loaded.custom, saved.custom);
}

void TestProjectDocument::movedDocumentFindsItsFiles()
{
    TMagazine saved;
    const QString from = path(QStringLiteral("move/from/"));
    fillMagazine(saved, from);
    SaveProjectDocument(from + QStringLiteral("magazine.xml"), saved);
    // A snapshot of the saved pages, taken before their files are moved.
    const QVariantList before = describePages(saved.pages);

    // Everything the document names, flat in one new folder; the old folders are gone.
    const QString to = path(QStringLiteral("move/to/"));
    QDir().mkpath(to);
    // Gathers every path the document names: the document itself, each page's picture, resource
    // and audio, and every value of every object.
    QStringList named = {from + QStringLiteral("magazine.xml")};
    for (const QVariant &page : before) {
        const QVariantMap values = page.toMap();
        named << values.value(QStringLiteral("resourceImage")).toString()
              << values.value(QStringLiteral("resourceFile")).toString()
              << values.value(QStringLiteral("audioFile")).toString();
        for (const QVariant &object : values.value(QStringLiteral("embeddedInfos")).toList())
            for (const QVariant &value : object.toMap())
                named << value.toStringList();
    }
    named << saved.settings.coverPath();
    QStringList moved;
    for (const QString &file : named)
        if (file.startsWith(QLatin1Char('/')) && QFile::rename(file, to + QFileInfo(file).fileName()))
            moved << file;
    QVERIFY(moved.size() >= 11);
    // Deleting the old folder leaves the loader no way to find a file except beside the document.
    QVERIFY(DeleteFolder(from));

    TMagazine loaded;
    LoadProjectDocument(to + QStringLiteral("magazine.xml"), loaded);
    // Maps each stored path to a file of the same name in the new folder. This gives the pages the
    // load must produce.
    auto intoFolder = [&to](const QString &file) { return to + QFileInfo(file).fileName(); };
    QCOMPARE(describePages(loaded.pages), describePages(saved.pages, intoFolder));
    QCOMPARE(loaded.settings.coverPath(), to + QStringLiteral("cover.png"));
}

void TestProjectDocument::windowsDocumentLoadsWithFilesBesideIt()
{
    const QString folder = path(QStringLiteral("windows/"));
    // Each file is named like the last part of a Windows path in the document. page2.jpg is left
    // out on purpose.
    for (const char *name : {"page1.jpg", "photo.png", "prev.png", "cover.png"})
        writePicture(folder + QLatin1String(name), 12, 12, Qt::darkRed);
    QVERIFY(WriteTestFile(folder + QStringLiteral("song.mp3"), "song"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("clip.mp4"), "clip"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("anim.gif"), animatedGif({Qt::red, Qt::blue})));
    writePicture(folder + QStringLiteral("anim0.png"), 2, 2, Qt::red);
    writePicture(folder + QStringLiteral("anim1.png"), 2, 2, Qt::blue);
    // The merged image's Windows path points into a temporary folder. Only its file name is
    // matched beside the document.
    writePicture(folder + QStringLiteral("{A}.png"), 12, 12, Qt::darkGreen);
    QVERIFY(WriteTestFile(folder + QStringLiteral("old.xml"), windowsDocument));

    TMagazine magazine;
    // in_Cover is one of the first 22 texts and is absent from the document, so it must become
    // empty. in_Bookmarks is one of the six, so it must keep the settings' value.
    magazine.settings.set_in_Cover(QStringLiteral("not in the document"));
    magazine.settings.set_in_Bookmarks(QStringLiteral("from the settings"));
    const TLoadReport report = LoadProjectDocument(folder + QStringLiteral("old.xml"), magazine);
    const TMagazineSettings &user = magazine.settings;
    // Of its texts, a missing one of the first 22 is empty; the six such documents never kept stay
    // as the settings had them.
    QCOMPARE(user.in_Cover(), QString());
    QCOMPARE(user.in_Bookmarks(), QStringLiteral("from the settings"));
    QCOMPARE(user.ApplicationName(), QStringLiteral("Old Windows magazine"));
    QCOMPARE(user.VersionCode(), 4);
    // CreateThumbnail holds "x", which is not a number, and it reads as 0. The absent
    // textDirection reads as 0.
    QCOMPARE(user.createThumbnail(), 0);
    QCOMPARE(user.textDirection(), 0);
    // The Booleans are written as "False", "TRUE", "1", "0", "True" and "true", so case is ignored
    // and 1 and 0 are accepted.
    QCOMPARE(user.addCover(), false);
    QCOMPARE(user.showAuthor(), true);
    QCOMPARE(user.showBlog(), true);
    QCOMPARE(user.showContact(), false);
    QCOMPARE(user.lockOrientation(), true);
    QCOMPARE(user.needAudio(), true);
    QCOMPARE(user.coverPath(), folder + QStringLiteral("cover.png"));
    QCOMPARE(user.in_Start(), QStringLiteral("Start!"));
    QCOMPARE(user.blog_url(), QString());
    QCOMPARE(magazine.custom.Count(), 2);
    // A property without a value attribute keeps its key, with an empty value.
    QCOMPARE(magazine.custom.list().at(1).value, QString());

    // page2.jpg is nowhere: its page stays as it was stored, and it is reported.
    QCOMPARE(magazine.pages.size(), size_t(2));
    // A page whose picture is found nowhere keeps its stored Windows path, and that path is listed
    // in the report.
    QCOMPARE(magazine.pages.back().resourceImage(), QStringLiteral("C:\\Users\\me\\mag\\page2.jpg"));
    QCOMPARE(report.missingFiles, QStringList{QStringLiteral("C:\\Users\\me\\mag\\page2.jpg")});
    const TImageInfo &page = magazine.pages.front();
    QCOMPARE(page.resourceImage(), folder + QStringLiteral("page1.jpg"));
    QCOMPARE(page.resourceFile(), folder + QStringLiteral("page1.jpg"));
    QCOMPARE(page.audioFile(), folder + QStringLiteral("song.mp3"));
    QCOMPARE(page.searchText(), QStringLiteral("ocean"));
    const TEmbeddedInfos &infos = page.embeddedInfos();
    // Five objects are stored, and the one of unknown kind 9 is dropped rather than refused.
    QCOMPARE(infos.size(), size_t(4)); // the unknown kind 9 is skipped
    auto image = infos[0].as<TImageEmbeddedInfo>();
    QVERIFY(image);
    QCOMPARE(image->resourceFile(), folder + QStringLiteral("photo.png"));
    // clickType="-1" comes back as 255.
    QCOMPARE(image->clickType(), 255);
    // The image object has no transparency attribute, so it reads as 100.
    QCOMPARE(infos[0].transparency(), 100);
    QCOMPARE(infos[0].left(), 1.5);
    auto audio = infos[1].as<TAudioEmbeddedInfo>();
    QVERIFY(audio);
    // resourceType="1" marks a web address, which is kept as written and not looked for beside the
    // document.
    QCOMPARE(audio->resourceFile(), QStringLiteral("http://radio.example/x.mp3"));
    QCOMPARE(infos[1].transparency(), 60);
    auto video = infos[2].as<TVideoEmbeddedInfo>();
    QVERIFY(video);
    QCOMPARE(video->resourceFile(), folder + QStringLiteral("clip.mp4"));
    QCOMPARE(video->previewImage(), folder + QStringLiteral("prev.png"));
    QCOMPARE(video->mergedImage(), folder + QStringLiteral("{A}.png"));
    auto gif = infos[3].as<TGifEmbeddedInfo>();
    QVERIFY(gif);
    QCOMPARE(gif->resourceFile(), folder + QStringLiteral("anim.gif"));
    QCOMPARE(gif->interval(), 120);
    // Frames that were extracted into a temporary folder are found beside the document by their
    // file names.
    QCOMPARE(gif->frames(), QStringList({folder + QStringLiteral("anim0.png"), folder + QStringLiteral("anim1.png")}));
}

void TestProjectDocument::olderDocument()
{
    const QString folder = path(QStringLiteral("older/"));
    writePicture(folder + QStringLiteral("page.jpg"), 8, 8, Qt::black);
    QVERIFY(WriteTestFile(folder + QStringLiteral("older.xml"),
              R"(<?xml version="1.0" encoding="utf-8"?><project><config><ApplicationName><![CDATA[Older]]></ApplicationName></config><images><image><![CDATA[D:\scans\page.jpg]]></image></images></project>)"));
    TMagazine magazine;
    // These values are set before loading to show which ones the older document resets.
    // VersionCode becomes 1 and textDirection 0, while the cover settings and custom properties,
    // which it lacks, stay as they were.
    magazine.settings.set_VersionCode(9);
    magazine.settings.set_textDirection(1);
    magazine.settings.set_author(QStringLiteral("kept"));
    magazine.settings.set_showContact(true);
    magazine.custom.Add({QStringLiteral("kept"), QStringLiteral("too")});
    LoadProjectDocument(folder + QStringLiteral("older.xml"), magazine);
    QCOMPARE(magazine.settings.VersionCode(), 1);
    QCOMPARE(magazine.settings.textDirection(), 0);
    QCOMPARE(magazine.settings.author(), QStringLiteral("kept"));
    QCOMPARE(magazine.settings.showContact(), true);
    QCOMPARE(magazine.custom.Count(), 1);
    QCOMPARE(magazine.pages.size(), size_t(1));
    QCOMPARE(magazine.pages.front().resourceImage(), folder + QStringLiteral("page.jpg"));
    QCOMPARE(magazine.pages.front().resourceType(), 0);
    QCOMPARE(magazine.pages.front().resourceFile(), QString());
    QVERIFY(magazine.pages.front().embeddedInfos().empty());
}

void TestProjectDocument::brokenDocumentChangesNothing_data()
{
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("with");
    // Each row changes one piece of baseDocument. Every change must make the whole load fail.
    QTest::newRow("not XML") << "</project>" << "";
    QTest::newRow("no images") << "images>" << "imagez>";
    QTest::newRow("cover Boolean") << "<addCover><![CDATA[True" << "<addCover><![CDATA[maybe";
    // Removing one cover Boolean is an error, unlike the Windows document, where a missing setting
    // takes a default.
    QTest::newRow("cover Boolean missing") << "<showContact><![CDATA[True]]></showContact>" << "";
    QTest::newRow("no international") << "<international/>" << "";
    QTest::newRow("no custom list") << "custom>" << "customs>";
    QTest::newRow("object type") << "embeddedType=\"0\"" << "embeddedType=\"link\"";
    QTest::newRow("link type") << "linkType=\"1\"" << "linkType=\"\"";
    QTest::newRow("text flag") << "bold=\"True\"" << "bald=\"True\"";
    QTest::newRow("click type") << "clickType=\"-1\"" << "clickType=\"none\"";
    // Transparency must be a whole number, so 50.5 is refused.
    QTest::newRow("transparency") << "transparency=\"50\"" << "transparency=\"50.5\"";
    QTest::newRow("GIF interval") << "interval=\"100\"" << "interval=\"fast\"";
    QTest::newRow("GIF frames") << "<frames/>" << "";
}

void TestProjectDocument::brokenDocumentChangesNothing()
{
    QFETCH(QString, replace);
    QFETCH(QString, with);
    const QString folder = path(QStringLiteral("broken/"));
    writePicture(folder + QStringLiteral("page.png"), 8, 8, Qt::black);
    // %1 becomes the path of a picture that exists, so the only fault is the row's change.
    const QString valid = QString::fromUtf8(baseDocument).arg(folder + QStringLiteral("page.png"));
    // Without this check, a row whose text is not found would load the valid document and fail for
    // the wrong reason.
    QVERIFY(valid.contains(replace));
    const QString document = folder + QStringLiteral("broken.xml");

    TMagazine magazine;
    QVERIFY(WriteTestFile(document, valid.toUtf8()));
    // Loading the valid document first shows that the change alone makes the later load fail.
    LoadProjectDocument(document, magazine); // the unbroken one loads
    // After the good load, state is set that the document does not hold. Any partial write by the
    // failing load would then show below.
    magazine.settings.set_ApplicationName(QStringLiteral("Before"));
    magazine.settings.set_showBlog(false);
    magazine.custom.Clear();
    magazine.custom.Add({QStringLiteral("keep"), QStringLiteral("me")});
    magazine.pages = {TImageInfo()};
    // The page's id tells whether this exact page object is still in place after the failed load.
    const int shown = magazine.pages.front().id();

    QVERIFY(WriteTestFile(document, QString(valid).replace(replace, with).toUtf8()));
    // The load must throw and leave settings, custom properties and pages exactly as they were
    // before the call.
    QVERIFY_THROWS_EXCEPTION(EPagelarkError,
                             LoadProjectDocument(document, magazine));
    QCOMPARE(magazine.settings.ApplicationName(), QStringLiteral("Before"));
    QCOMPARE(magazine.settings.showBlog(), false);
    QCOMPARE(magazine.custom.list().at(0).key, QStringLiteral("keep"));
    QCOMPARE(magazine.pages.size(), size_t(1));
    QCOMPARE(magazine.pages.front().id(), shown);
}

void TestProjectDocument::renameWritesOnlyTheName()
{
    TMagazine magazine;
    fillMagazine(magazine, path(QStringLiteral("rename/files")));
    magazine.settings.set_ApplicationName(QStringLiteral("Old name"));
    const QString document = path(QStringLiteral("rename/magazine.xml"));
    SaveProjectDocument(document, magazine);
    const QByteArray before = ReadTestFile(document);

    // Only the ApplicationName element may change. The rest of the file must stay byte for byte
    // the same, and the "]]>" in the new name is split as usual.
    QVERIFY(UpdateDocumentName(document, QStringLiteral("New ]]> name")));
    QByteArray expected = before;
    expected.replace("<ApplicationName><![CDATA[Old name]]></ApplicationName>",
                     "<ApplicationName><![CDATA[New ]]]]><![CDATA[> name]]></ApplicationName>");
    QCOMPARE(ReadTestFile(document), expected);

    const QString noConfig = path(QStringLiteral("rename/noconfig.xml"));
    QVERIFY(WriteTestFile(noConfig, "<project><images/></project>"));
    // A document with no config element is not given a name, and the file is left untouched.
    QVERIFY(!UpdateDocumentName(noConfig, QStringLiteral("x")));
    QCOMPARE(ReadTestFile(noConfig), QByteArray("<project><images/></project>"));
}

void TestProjectDocument::findProjectDocument()
{
    const QString folder = path(QStringLiteral("find/"));
    // The folder does not exist yet, and the result is an empty string.
    QCOMPARE(FindProjectDocument(folder), QString());
    QVERIFY(WriteTestFile(folder + QStringLiteral("b.xml"), "<project/>"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("a.xml"), "<project/>"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("c.jpg"), "picture"));
    QDir().mkpath(folder + QStringLiteral("z.xml"));
    // b.xml is expected although a.xml sorts before it by name; a.xml was written after it. The
    // folder z.xml and the picture are never taken.
    QCOMPARE(FindProjectDocument(folder), folder + QStringLiteral("b.xml"));
}

void TestProjectDocument::customPropertiesFile()
{
    const QString file = path(QStringLiteral("custom/custom.xml"));
    QDir().mkpath(path(QStringLiteral("custom")));
    // A file that does not exist loads as an empty list.
    QCOMPARE(TCustomManager::LoadFromSingleFile(file)->Count(), 0);

    TCustomContent content;
    content.Add({QStringLiteral("a <key> & \"q\""), QStringLiteral("value ]]> x")});
    // A property whose key and value are both empty is kept and counted.
    content.Add({QString(), QString()});
    TCustomManager::SaveToSingleFile(content, file);
    const auto loaded = TCustomManager::LoadFromSingleFile(file);
    QCOMPARE(loaded->Count(), 2);
    TCustomInfo info{QStringLiteral("untouched"), QStringLiteral("untouched")};
    QVERIFY(loaded->Item(0, info));
    QCOMPARE(info.key, content.list().at(0).key);
    QCOMPARE(info.value, content.list().at(0).value);
    // An index past the end returns false, and the next line shows the info was left as the last
    // successful call filled it.
    QVERIFY(!loaded->Item(2, info));
    QCOMPARE(info.key, content.list().at(0).key);

    // Deleting every property and closing keeps the last file, so its properties come back.
    const QByteArray before = ReadTestFile(file);
    // Saving an empty list leaves the previous file unchanged on disk.
    TCustomManager::SaveToSingleFile(TCustomContent(), file);
    QCOMPARE(ReadTestFile(file), before);

    // The property without a value reads with an empty value, and the element not named property
    // is ignored.
    QVERIFY(WriteTestFile(file, R"(<?xml version="1.0" encoding="utf-8"?><customs><property key="only"/><other key="no"/></customs>)"));
    const auto partial = TCustomManager::LoadFromSingleFile(file);
    QCOMPARE(partial->Count(), 1);
    QCOMPARE(partial->list().at(0).key, QStringLiteral("only"));
    QCOMPARE(partial->list().at(0).value, QString());
}

void TestProjectDocument::documentNumbersMatchTheGeneralHelpers()
{
    // Edge values: both zeros, numbers just below a hundredth, halves that binary floating point
    // cannot hold exactly (2.675, -7.005, 0.1 + 0.2), and values large enough to exceed double
    // precision at two decimals.
    QList<double> values = {0, -0.0, 5, 12.3456, -0.5, 0.000001, 1e-20, 0.01, 0.0099999, 99.999, 1600, 1e9,
                            999999999.999, 1e15, -1e16, 123456789012.345, 0.1 + 0.2, 2.675, -7.005};
    // Malformed and borderline texts: empty, a lone sign, a missing integer or fraction part, two
    // points, a trailing sign, surrounding blanks, and more digits than a double holds.
    QStringList texts = {"", "-", "7", "-0.25", "1600.00", "-0.00", "-0", "12.", ".5", "-.5", "1.2.3", "3-",
                         "1.1234567891234", " 42.5 ", "12345678901234567", "abc", "0.000000001", "-12.50"};
    auto *random = QRandomGenerator::global();
    for (int i = 0; i < 20000; ++i) {
        // QRandomGenerator::bounded(-4, 12) excludes 12, so the scale runs from 10^-4 to 10^11.
        // Subtracting 0.3 makes about three in ten values negative.
        const double value = (random->generateDouble() - 0.3) * std::pow(10.0, random->bounded(-4, 12));
        // Each random value is also rounded to hundredths, so values that already have two
        // decimals are covered.
        values << value << std::round(value * 100) / 100;
        // Texts come both from the general formatter and from Qt with 0 to 11 decimals, so the
        // reader sees more digits than the document form holds.
        texts << FormatDecimal(3, 2, value) << QString::number(value, 'f', random->bounded(0, 12));
    }
    for (double value : values)
        QCOMPARE(QString::fromLatin1(FormatDocumentDecimal(value)), FormatDecimal(3, 2, value));
    for (const QString &text : texts) {
        const double expected = TextToNumber(text);
        const double read = ReadDocumentDecimal(text.toUtf8().constData());
        // Comparing signbit too catches -0.0 against 0.0, which == alone treats as equal.
        QVERIFY2(read == expected && std::signbit(read) == std::signbit(expected), qPrintable(text));
    }
}

QTEST_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
