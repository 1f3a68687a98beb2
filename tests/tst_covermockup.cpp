// The cover editor's phone mock-up against the app's reader: for the same magazine, the reader in
// headless Chromium (tests/reader/mockup-screens.mjs, over the cover.xml and images.xml the build
// writes and the prepared template's res/) shows the same items, with the same texts, in the same
// order and in the same places as the mock-up lays them out; and its menu leads to the same pages.
#include "editor/uScreenLayout.h"
#include "model/uAppTexts.h"
#include "model/uGlobal.h"
#include "model/uSafePaths.h"
#include "publish/uAssetDocuments.h"

#include "magazinefixture.h"
#include "modelfixtures.h"
#include "publishfixtures.h"
#include "screenfixtures.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace fixtures;

namespace {

// Sizes may differ by this much, in the phone's pixels: the two measure the same font apart.
constexpr qreal tolerance = 2;

using TMagazineMaker = std::function<void(TMagazine &)>;

// Two words each: the words of a right-to-left line keep their order inside the reader's page.
const QString hebrewWords = hebrew + QStringLiteral(" \u05E2\u05D5\u05DC\u05DD");
// Arabic script runs right to left as well, so this row checks a second right-to-left script
// beside the Hebrew one.
const QString arabicWords = arabic + QStringLiteral(" \u0628\u0627\u0644\u0639\u0627\u0644\u0645");
// The added code point lies above U+FFFF, so QString stores it as a surrogate pair. Both sides
// must count it as a single character when they measure and wrap the text.
const QString emojis = emoji + QStringLiteral("\U0001F600");

} // namespace

// This lets QTest::addColumn and QFETCH carry the std::function through QVariant. Without it, the
// data column of the make function would not compile.
Q_DECLARE_METATYPE(TMagazineMaker)

class TestCoverMockup : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all rows. It prepares the temporary folder, finds node, and writes the two
    // pictures that every row refers to.
    void initTestCase();
    void mockupShowsWhatTheReaderShows_data();
    void mockupShowsWhatTheReaderShows();

private:
    // What the reader shows for the magazine, as mockup-screens.mjs prints it.
    QJsonObject readerScreens(const TMagazine &magazine, const QString &name);
    // Every file the test writes lives under fTemp. QTemporaryDir removes that folder when the
    // test object is destroyed.
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
    // Holds the full path of node, found on PATH in initTestCase. An empty result fails the whole
    // test there.
    QString fNode;
};

void TestCoverMockup::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    // QStandardPaths::findExecutable searches PATH and returns an empty string when node is not
    // installed.
    fNode = QStandardPaths::findExecutable(QStringLiteral("node"));
    QVERIFY2(!fNode.isEmpty(), "node runs the reader in Chromium");
    // page.png is the single page that each row's magazine gets, at 300 by 400 pixels. cover.png,
    // at 360 by 600, is the picture that rows setting a cover path point to.
    writePicture(path(QStringLiteral("files/page.png")), 300, 400, Qt::darkCyan);
    writePicture(path(QStringLiteral("files/cover.png")), 360, 600, Qt::darkRed);
}

// Builds one app folder per row and runs the reader script over it. Any failure returns an empty
// object, which the caller's QVERIFY2 turns into a test failure.
QJsonObject TestCoverMockup::readerScreens(const TMagazine &magazine, const QString &name)
{
    // The app's files as the package carries them: its assets/ as the build writes them, its res/
    // from the prepared template.
    const QString app = path(QStringLiteral("apps/") + name + QLatin1Char('/'));
    // Starts from an empty folder, so the reader sees only the files this magazine writes.
    DeleteFolder(app);
    QDir().mkpath(app + QStringLiteral("assets"));
    // If the template's res/ cannot be copied, the reader would have no resources, so the function
    // gives up with an empty object.
    if (!CopyFolder(QStringLiteral(PAGELARK_PROGRAM_DIR "Resources/DadoDevezive/res"), app + QStringLiteral("res")))
        return {};
    WritePages(magazine.pages, magazine.settings, app + QStringLiteral("assets"), TAppOptions());
    WriteSearchXml(magazine.pages, app + QStringLiteral("assets/search.xml"));
    WriteCoverXml(magazine.settings, magazine.custom, app + QStringLiteral("assets/cover.xml"));
    QProcess node;
    // The script receives the app folder as its one argument. Its path is relative to the test
    // data folder.
    node.start(fNode, {QStringLiteral(PAGELARK_TEST_DATA "../reader/mockup-screens.mjs"), app});
    // Waits up to 120000 ms, that is two minutes. A timeout or a nonzero exit code prints the
    // script's standard error and yields the empty object.
    if (!node.waitForFinished(120000) || node.exitCode() != 0) {
        qWarning().noquote() << node.readAllStandardError();
        return {};
    }
    // Output that is not a JSON object gives an empty QJsonObject, so garbled output also fails
    // the caller's check.
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

void TestCoverMockup::mockupShowsWhatTheReaderShows_data()
{
    // Each row is a function that fills in a magazine already holding one page. This lets a row
    // change only the settings it is about.
    QTest::addColumn<TMagazineMaker>("make");
    const QString cover = path(QStringLiteral("files/cover.png"));
    // The cover path is captured by value, so each lambda keeps its own copy of the string after
    // this function returns.
    QTest::newRow("English texts") << TMagazineMaker([cover](TMagazine &magazine) {
        TMagazineSettings &settings = magazine.settings;
        settings.set_coverPath(cover);
        settings.set_showBlog(true);
        settings.set_showContact(true);
        settings.set_author(QStringLiteral("Ann Lee"));
        settings.set_website(QStringLiteral("www.example.com/ann"));
        // The two <br> in a row make an empty line, which must take a line's height in both
        // layouts.
        settings.set_description(QStringLiteral("First line<br>Second line<br><br>After an empty one"));
        settings.set_blog_url(QStringLiteral("https://blog.example.com/"));
        settings.set_contact_email(QStringLiteral("ann@example.com"));
        magazine.custom.Add({QStringLiteral("edition"), QStringLiteral("spring")});
        magazine.custom.Add({QStringLiteral("pages"), QStringLiteral("many")});
    });
    // Replaces the captions of the menu and screens with right-to-left and emoji texts. It also
    // adds a custom property whose value is empty.
    QTest::newRow("own texts, right to left and emojis") << TMagazineMaker([cover](TMagazine &magazine) {
        TMagazineSettings &settings = magazine.settings;
        settings.set_coverPath(cover);
        settings.set_showContact(true);
        settings.set_in_Start(hebrewWords + QLatin1Char(' ') + emojis);
        settings.set_in_Cover(arabicWords);
        settings.set_in_Author(hebrewWords);
        settings.set_in_Contact(emojis);
        settings.set_in_Website(arabicWords);
        settings.set_in_Description(QStringLiteral("Beschreibung"));
        settings.set_in_Return(QStringLiteral("\u21A9 ") + hebrewWords);
        settings.set_author(arabicWords + QStringLiteral(" (Ann) ") + emojis);
        settings.set_website(QStringLiteral("https://example.com/\u05E9"));
        settings.set_description(hebrewWords + QStringLiteral("<br>") + arabicWords + QStringLiteral(" 123<br>") + emojis);
        settings.set_contact_email(QStringLiteral("\u05E9@example.com"));
        magazine.custom.Add({hebrewWords, arabicWords});
        magazine.custom.Add({emojis, QString()});
    });
    // This row sets no cover path. It has runs of spaces inside the author, leading spaces after a
    // <br>, and a trailing <br>. It also adds a custom property with an empty key.
    QTest::newRow("long texts wrap") << TMagazineMaker([](TMagazine &magazine) {
        TMagazineSettings &settings = magazine.settings;
        settings.set_showBlog(true);
        settings.set_in_Start(QStringLiteral("Open the magazine and start reading it now"));
        settings.set_in_Author(QStringLiteral("About the people who wrote and drew this whole magazine"));
        settings.set_in_Return(QStringLiteral("Go back to where you were before you came here"));
        settings.set_author(QStringLiteral("Ann   Lee, with  Bo Chen and the whole editorial team of the spring issue"));
        settings.set_website(QStringLiteral("https://www.example.com/a/very/long/address/that/cannot/fit/in/one/line"));
        settings.set_description(QStringLiteral(
            "A description long enough to need several lines on a phone, so that the words wrap where the "
            "reader wraps them.<br>   Indented second line.<br>"));
        settings.set_blog_url(QStringLiteral("https://blog.example.com/posts/2024/05/the-longest-post-name-of-all"));
        magazine.custom.Add({QStringLiteral("a rather long key for a property"),
                             QStringLiteral("and a value that takes more than one line in its column")});
        magazine.custom.Add({QString(), QStringLiteral("empty key")});
    });
    // With the cover turned off and the author page hidden, the menu offers fewer entries. The
    // loop below then expects the reader to leave those screens out as well.
    QTest::newRow("no cover, no information pages") << TMagazineMaker([](TMagazine &magazine) {
        magazine.settings.set_addCover(false);
        magazine.settings.set_showAuthor(false);
        magazine.settings.set_in_Cover(QStringLiteral("Start page"));
    });
}

void TestCoverMockup::mockupShowsWhatTheReaderShows()
{
    QFETCH(TMagazineMaker, make);
    TMagazine magazine;
    // The page is added before make runs, so a row may change the settings but always starts from
    // one page.
    addPage(magazine, path(QStringLiteral("files/page.png")));
    make(magazine);
    // The row's tag, with its spaces turned into underscores, names its app folder. For example,
    // "long texts wrap" writes apps/long_texts_wrap/.
    const QJsonObject reader = readerScreens(magazine, QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY2(!reader.isEmpty(), "the reader shows the magazine");
    // The script reports what it could not find and the errors it met. Both lists must be empty,
    // and the failure message prints them as JSON.
    for (const char *problems : {"missing", "errors"}) {
        const QJsonArray found = reader.value(QLatin1String(problems)).toArray();
        QVERIFY2(found.isEmpty(), QJsonDocument(found).toJson().constData());
    }

    // The menu leads to the cover and the information pages the magazine shows, in the same order.
    const QJsonArray menu = reader.value(QStringLiteral("menu")).toArray();
    const std::vector<TAppMenuEntry> entries = AppScreenEntries(magazine.settings);
    // This table is indexed by int(entries[i].screen), so its order must follow the values of
    // TAppScreen.
    static const char *const menuIds[] = {"menu-home", "menu-author", "menu-blog", "menu-contact"};
    // The reader must have strictly more menu entries than the mock-up. Only the first
    // entries.size() are compared; the rest are not checked.
    QVERIFY(menu.size() > int(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        QCOMPARE(menu.at(int(i)).toObject().value(QStringLiteral("id")).toString(),
                 QLatin1String(menuIds[int(entries[i].screen)]));
        QCOMPARE(menu.at(int(i)).toObject().value(QStringLiteral("text")).toString(), entries[i].text);
    }

    static const std::pair<TAppScreen, const char *> screens[] = {{TAppScreen::Cover, "cover"},
                                                                   {TAppScreen::Author, "author"},
                                                                   {TAppScreen::Blog, "blog"},
                                                                   {TAppScreen::Contact, "contact"}};
    const QJsonObject shown = reader.value(QStringLiteral("screens")).toObject();
    for (const auto &[screen, name] : screens) {
        // The cover is always expected. The other screens are expected only when a menu entry
        // leads to them. The init-capture is needed because, before C++20, a lambda cannot capture
        // a structured binding.
        const bool offered = screen == TAppScreen::Cover ||
                             std::any_of(entries.begin(), entries.end(),
                                         [screen = screen](const TAppMenuEntry &e) { return e.screen == screen; });
        // A screen the reader shows without the menu offering it fails here, just as a missing one
        // does.
        QCOMPARE(shown.contains(QLatin1String(name)), offered);
        if (!offered)
            continue;
        const TScreenLayout layout(screen, AppScreenItems(screen, magazine.settings, magazine.custom));
        const QJsonArray items = shown.value(QLatin1String(name)).toArray();
        // Equal counts let index i pair each mock-up box with the reader's item at the same
        // position.
        QCOMPARE(int(layout.boxes().size()), items.size());
        // descriptionHeight sums every description line of the mock-up. description keeps the last
        // description item that carries a position, and the reader's height for it is compared
        // after the loop.
        qreal descriptionHeight = 0;
        QJsonObject description;
        for (int i = 0; i < items.size(); ++i) {
            const TScreenBox &box = layout.boxes()[size_t(i)];
            const QJsonObject item = items.at(i).toObject();
            const QString where = QStringLiteral("%1, item %2").arg(QLatin1String(name)).arg(i);
            QCOMPARE(QLatin1String(screenPartName(box.item.part)), item.value(QStringLiteral("part")).toString());
            // The reader names the picture as the package carries it.
            if (box.item.part != TScreenPart::CoverPicture)
                QCOMPARE(box.item.text, item.value(QStringLiteral("text")).toString());
            if (box.item.part == TScreenPart::DescriptionLine) {
                descriptionHeight += box.box.height();
                if (item.contains(QStringLiteral("top")))
                    description = item;
            }
            // Items without a position are compared only by part and text.
            if (!item.contains(QStringLiteral("top")))
                continue;
            const QRectF expected(item.value(QStringLiteral("left")).toDouble(), item.value(QStringLiteral("top")).toDouble(),
                                  item.value(QStringLiteral("width")).toDouble(),
                                  item.value(QStringLiteral("height")).toDouble());
            // Each edge may differ by at most tolerance. For example, a mock-up left of 16 passes
            // against the reader's 17.5 but fails against 18.5.
            QVERIFY2(qAbs(box.box.left() - expected.left()) <= tolerance, qPrintable(where + QStringLiteral(" left")));
            QVERIFY2(qAbs(box.box.top() - expected.top()) <= tolerance,
                     qPrintable(where + QStringLiteral(" top %1, the reader's %2").arg(box.box.top()).arg(expected.top())));
            QVERIFY2(qAbs(box.box.width() - expected.width()) <= tolerance,
                     qPrintable(where + QStringLiteral(" width %1, the reader's %2").arg(box.box.width()).arg(expected.width())));
            // Description lines are not compared one by one by height; only their sum is checked,
            // against the reader's paragraph.
            if (box.item.part != TScreenPart::DescriptionLine)
                QVERIFY2(qAbs(box.box.height() - expected.height()) <= tolerance,
                         qPrintable(where + QStringLiteral(" height %1, the reader's %2")
                                                .arg(box.box.height())
                                                .arg(expected.height())));
        }
        // The description's lines together are as high as the reader's paragraph.
        if (!description.isEmpty())
            QVERIFY2(qAbs(descriptionHeight - description.value(QStringLiteral("height")).toDouble()) <= tolerance,
                     qPrintable(QStringLiteral("description %1, the reader's %2")
                                    .arg(descriptionHeight)
                                    .arg(description.value(QStringLiteral("height")).toDouble())));
    }
}

int main(int argc, char *argv[])
{
    // The QApplication is built before qExec, and qExec receives argc and argv, so test functions
    // and rows can still be chosen on the command line.
    QApplication app(argc, argv);
    TestCoverMockup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_covermockup.moc"
