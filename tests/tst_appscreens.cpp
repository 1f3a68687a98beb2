// What the app shows on its cover and its author, blog and contact pages, and the menu entries that
// lead there: the reader's rules for the magazine's texts (English where blank), addresses and the
// author page's sections.
#include "model/uAppScreens.h"
#include "model/uAppTexts.h"

#include "screenfixtures.h"

#include <QtTest>

using namespace fixtures;

namespace {

// Items as "Part: text", so a table row reads as the screen does.
QStringList describe(const TScreenItems &items)
{
    // Collects one line per item, in the order AppScreenItems returned them, so comparing the
    // lists checks the order on screen as well as the texts.
    QStringList lines;
    // Each line is the part's name from screenPartName, a colon and the item's text, for example
    // "StartButton: Start"; an empty text still gives a line such as "FirstPage: ".
    for (const TScreenItem &item : items)
        lines << QStringLiteral("%1: %2").arg(QLatin1String(screenPartName(item.part)), item.text);
    return lines;
}

using TSettingValues = QList<QPair<QString, QString>>;

// Starts from default settings and changes only the named ones. Each value is given as text
// through the setting found by its name, so switches take "true" and "false".
TMagazineSettings settingsWith(const TSettingValues &values)
{
    TMagazineSettings settings;
    for (const auto &[name, value] : values)
        TMagazineSettings::FindSetting(name)->setValueText(settings, value);
    return settings;
}

} // namespace

// Each test is data driven: a _data slot lists rows of settings and expected texts, and the slot
// of the same name reads one row with QFETCH and compares.
class TestAppScreens : public QObject
{
    Q_OBJECT
private slots:
    void cover_data();
    void cover();
    void informationPages_data();
    void informationPages();
    void menuEntries_data();
    void menuEntries();
    void blankTexts_data();
    void blankTexts();
    void addresses_data();
    void addresses();
};

void TestAppScreens::cover_data()
{
    QTest::addColumn<TSettingValues>("values");
    QTest::addColumn<QStringList>("expected");
    // Only a cover path is set, so the start button falls back to the English "Start" and the menu
    // button shows its fixed symbol, always after the picture and the start button.
    QTest::newRow("English start") << TSettingValues{{"coverPath", "/pics/c.png"}}
                                   << QStringList{"CoverPicture: /pics/c.png", "StartButton: Start",
                                                  "MenuButton: \u2630"};
    // No cover path is set, so the picture comes from DefaultCoverPath(); the typed start caption
    // is shown exactly as typed.
    QTest::newRow("own start, the program's cover")
        << TSettingValues{{"in_Start", hebrew + emoji}}
        << QStringList{"CoverPicture: " + DefaultCoverPath(), "StartButton: " + hebrew + emoji, "MenuButton: \u2630"};
    // The caption holds only spaces and a no-break space, so it counts as blank and "Start" is
    // shown instead.
    QTest::newRow("blank start is English") << TSettingValues{{"in_Start", " \u00A0 "}, {"coverPath", "/c.png"}}
                                            << QStringList{"CoverPicture: /c.png", "StartButton: Start",
                                                           "MenuButton: \u2630"};
    // With addCover off the three items are replaced by one FirstPage item with an empty text.
    QTest::newRow("no cover") << TSettingValues{{"addCover", "false"}} << QStringList{"FirstPage: "};
}

void TestAppScreens::cover()
{
    QFETCH(TSettingValues, values);
    QFETCH(QStringList, expected);
    // The cover takes no custom properties, so an empty list is passed.
    QCOMPARE(describe(AppScreenItems(TAppScreen::Cover, settingsWith(values), {})), expected);
}

void TestAppScreens::informationPages_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<TSettingValues>("values");
    QTest::addColumn<bool>("withCustom");
    QTest::addColumn<QStringList>("expected");
    const int author = int(TAppScreen::Author);
    // With nothing typed the author page still has a title, an empty author name and the return
    // button, but no website or description section.
    QTest::newRow("author, nothing typed") << author << TSettingValues{} << false
                                           << QStringList{"Title: Author", "AuthorName: ", "ReturnButton: Return"};
    // The website loses its outer blanks; the description is split at <BR>, <br/> and <br />,
    // whatever their case, so the break at its end leaves a fourth, empty line; the double space
    // in the author's name stays.
    QTest::newRow("author, everything")
        << author
        << TSettingValues{{"author", "Ann  Lee"},
                          {"website", "  www.example.com "},
                          {"description", "one<BR>two<br/>three<br />"},
                          {"in_Website", "Web"},
                          {"in_Return", hebrew}}
        << true << QStringList{"Title: Author", "AuthorName: Ann  Lee", "Heading: Web", "Link: www.example.com",
                       "Heading: Description", "DescriptionLine: one", "DescriptionLine: two", "DescriptionLine: three",
                       "DescriptionLine: ", "CustomKey: edition", "CustomValue: " + arabic, "CustomKey: ", "CustomValue: ", "ReturnButton: " + hebrew};
    // A website made only of blanks drops both its heading and its link; an empty description
    // drops that section as well.
    QTest::newRow("blank website has no section")
        << author << TSettingValues{{"website", " \t "}, {"author", arabic + emoji}, {"in_Author", arabic}}
        << true << QStringList{"Title: " + arabic, "AuthorName: " + arabic + emoji, "CustomKey: edition", "CustomValue: " + arabic,
                       "CustomKey: ", "CustomValue: ", "ReturnButton: Return"};
    // The address loses its leading space and trailing newline. Custom properties are given but do
    // not show.
    QTest::newRow("blog") << int(TAppScreen::Blog) << TSettingValues{{"blog_url", " https://blog.example.com\n"}} << true
                          << QStringList{"Title: Blog", "Link: https://blog.example.com", "ReturnButton: Return"};
    // Without an address the blog page has no Link item, only its title and the return button.
    QTest::newRow("blog without address") << int(TAppScreen::Blog) << TSettingValues{{"in_Blog", emoji}} << false
                                          << QStringList{"Title: " + emoji, "ReturnButton: Return"};
    QTest::newRow("contact") << int(TAppScreen::Contact)
                             << TSettingValues{{"contact_email", "ann@example.com"}, {"in_Contact", "Kontakt"}}
                             << true << QStringList{"Title: Kontakt", "Link: ann@example.com", "ReturnButton: Return"};
}

void TestAppScreens::informationPages()
{
    QFETCH(int, screen);
    QFETCH(TSettingValues, values);
    QFETCH(bool, withCustom);
    QFETCH(QStringList, expected);
    // The custom properties show on the author page only, when there are any.
    TCustomContent custom;
    if (withCustom) {
        custom.Add({QStringLiteral("edition"), arabic});
        // A default entry: the author page still lists it, as an empty key and an empty value.
        custom.Add({});
    }
    QCOMPARE(describe(AppScreenItems(TAppScreen(screen), settingsWith(values), custom)), expected);
}

void TestAppScreens::menuEntries_data()
{
    QTest::addColumn<TSettingValues>("values");
    QTest::addColumn<QStringList>("expected");
    // Defaults give only Home and Author. Blog and Contact need their show switches.
    QTest::newRow("a new magazine") << TSettingValues{} << QStringList{"0 Home", "1 Author"};
    // The number is the screen's own, not a position: with the author switched off, number 1 is
    // missing and Blog stays 2.
    QTest::newRow("blog and contact without author")
        << TSettingValues{{"showAuthor", "false"}, {"showBlog", "true"}, {"showContact", "true"}}
        << QStringList{"0 Home", "2 Blog", "3 Contact"};
    // A caption of one space is blank, so "Author" stays; in_Cover renames the entry for screen 0.
    QTest::newRow("own captions")
        << TSettingValues{{"showContact", "true"}, {"in_Cover", hebrew}, {"in_Author", " "}, {"in_Contact", emoji}}
        << QStringList{"0 " + hebrew, "1 Author", "3 " + emoji};
}

void TestAppScreens::menuEntries()
{
    QFETCH(TSettingValues, values);
    QFETCH(QStringList, expected);
    QStringList entries;
    for (const TAppMenuEntry &entry : AppScreenEntries(settingsWith(values)))
        entries << QStringLiteral("%1 %2").arg(int(entry.screen)).arg(entry.text);
    QCOMPARE(entries, expected);
}

void TestAppScreens::blankTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("empty") << QString() << true << QString();
    // Every ASCII blank counts, vertical tab and form feed included.
    QTest::newRow("blanks and breaks") << QStringLiteral(" \t\r\n\x0B\x0C") << true << QString();
    QTest::newRow("no-break and ideographic spaces") << QStringLiteral("\u00A0\u3000\u2028") << true << QString();
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF") << true << QString();
    // The reader's trim() keeps U+0085, which QString::trimmed() would take away.
    QTest::newRow("next line character") << QStringLiteral("\u0085") << false << QStringLiteral("\u0085");
    // Only the ends are trimmed, the no-break space among them; the inner space stays.
    QTest::newRow("text inside blanks") << QStringLiteral(" \u00A0a b\t") << false << QStringLiteral("a b");
}

void TestAppScreens::blankTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(QString, trimmed);
    QCOMPARE(IsBlankForApp(text), blank);
    QCOMPARE(TrimmedForApp(text), trimmed);
    TMagazineSettings settings;
    settings.set_in_Return(text);
    QCOMPARE(AppTextShown(settings, AppTextOf("return")), blank ? QStringLiteral("Return") : text);
}

void TestAppScreens::addresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("mail");
    QTest::newRow("host only") << " www.example.com " << "http://www.example.com" << "mailto:www.example.com";
    // WebAddress keeps a scheme in any case. MailAddress still adds "mailto:", because only a
    // mailto scheme stops it.
    QTest::newRow("with scheme") << "HTTPS://example.com/a" << "HTTPS://example.com/a"
                                 << "mailto:HTTPS://example.com/a";
    QTest::newRow("mail address") << "ann@example.com" << "http://ann@example.com" << "mailto:ann@example.com";
    // "MailTo:" in mixed case is a mailto scheme for MailAddress and a scheme for WebAddress, so
    // both return the text unchanged.
    QTest::newRow("mailto given") << "MailTo:ann@example.com" << "MailTo:ann@example.com"
                                  << "MailTo:ann@example.com";
}

void TestAppScreens::addresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, web);
    QFETCH(QString, mail);
    QCOMPARE(WebAddress(typed), web);
    QCOMPARE(MailAddress(typed), mail);
}

QTEST_GUILESS_MAIN(TestAppScreens)
#include "tst_appscreens.moc"
