/*
 * Turns the magazine settings and custom content into the items of each app screen and the entries
 * of its menu. AppScreenItems builds the cover from its own items; every other screen gets a
 * title, then its body (the author's details or a single link), then a return button. Captions
 * come from shown(), which finds the text by its cover.xml element and falls back to the English
 * default when the author's text is blank. Typed addresses are trimmed by the reader's white-space
 * rule before use, and WebAddress and MailAddress add the scheme the app would.
 */
#include "model/uAppScreens.h"

#include "model/uAppTexts.h"

#include <QRegularExpression>

namespace {

// AppTextOf throws std::out_of_range for a name missing from the table, so every name passed here
// must be a coverElement of AppTexts(); the match is case-sensitive.
QString shown(const TMagazineSettings &settings, const char *coverElement)
{
    return AppTextShown(settings, AppTextOf(coverElement));
}

// The scheme of an address such as "https:" or "mailto:", as the reader recognises one.
bool hasScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*:"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(address).hasMatch();
}

void addCover(TScreenItems &items, const TMagazineSettings &settings)
{
    // Without a cover, the single FirstPage item stands for the whole screen.
    if (!settings.addCover()) {
        items.push_back({TScreenPart::FirstPage, QString()});
        return;
    }
    items.push_back({TScreenPart::CoverPicture, settings.CoverPicture()});
    items.push_back({TScreenPart::StartButton, shown(settings, "start")});
    items.push_back({TScreenPart::MenuButton, QStringLiteral("\u2630")});
}

// The description keeps the author's line breaks, stored as "<br>".
void addDescription(TScreenItems &items, const QString &description)
{
    // Matches "<br>", "<br/>" and "<br />" in any case; split keeps empty parts, so "a<br><br>b"
    // gives three lines, the middle one empty.
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &line : description.split(lineBreak))
        items.push_back({TScreenPart::DescriptionLine, line});
}

void addAuthor(TScreenItems &items, const TMagazineSettings &settings, const TCustomContent &custom)
{
    items.push_back({TScreenPart::AuthorName, settings.author()});
    // A website of nothing but white space adds neither heading nor link; the description, by
    // contrast, is only tested for being empty.
    const QString website = TrimmedForApp(settings.website());
    if (!website.isEmpty()) {
        items.push_back({TScreenPart::Heading, shown(settings, "website")});
        items.push_back({TScreenPart::Link, website});
    }
    if (!settings.description().isEmpty()) {
        items.push_back({TScreenPart::Heading, shown(settings, "description")});
        addDescription(items, settings.description());
    }
    for (const TCustomInfo &property : custom.list()) {
        items.push_back({TScreenPart::CustomKey, property.key});
        items.push_back({TScreenPart::CustomValue, property.value});
    }
}

void addLink(TScreenItems &items, const QString &typed)
{
    const QString address = TrimmedForApp(typed);
    if (!address.isEmpty())
        items.push_back({TScreenPart::Link, address});
}

} // namespace

TScreenItems AppScreenItems(TAppScreen screen, const TMagazineSettings &settings, const TCustomContent &custom)
{
    TScreenItems items;
    if (screen == TAppScreen::Cover) {
        addCover(items, settings);
        return items;
    }
    // Indexed by the enum's value: Cover (0) has returned above, so slot 0 is never read, and
    // Author, Blog and Contact take 1 to 3, which must keep the enum's order.
    static const char *const titles[] = {nullptr, "author", "blog", "contact"};
    items.push_back({TScreenPart::Title, shown(settings, titles[int(screen)])});
    if (screen == TAppScreen::Author)
        addAuthor(items, settings, custom);
    else
        addLink(items, screen == TAppScreen::Blog ? settings.blog_url() : settings.contact_email());
    items.push_back({TScreenPart::ReturnButton, shown(settings, "return")});
    return items;
}

std::vector<TAppMenuEntry> AppScreenEntries(const TMagazineSettings &settings)
{
    // Home always comes first; the other entries follow in a fixed order, each only when the
    // settings show it.
    std::vector<TAppMenuEntry> entries{{TAppScreen::Cover, shown(settings, "cover")}};
    if (settings.showAuthor())
        entries.push_back({TAppScreen::Author, shown(settings, "author")});
    if (settings.showBlog())
        entries.push_back({TAppScreen::Blog, shown(settings, "blog")});
    if (settings.showContact())
        entries.push_back({TAppScreen::Contact, shown(settings, "contact")});
    return entries;
}

QString WebAddress(const QString &text)
{
    const QString address = TrimmedForApp(text);
    return hasScheme(address) ? address : QStringLiteral("http://") + address;
}

QString MailAddress(const QString &text)
{
    const QString address = TrimmedForApp(text);
    // "MAILTO:a@b" stays as typed; "a@b" becomes "mailto:a@b".
    return address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) ? address
                                                                                : QStringLiteral("mailto:") + address;
}
