// What the generated app shows on its cover and on its author, blog and contact pages, item by item
// in reading order, and the menu entries that lead there. These are the rules of the app's reader
// (templates/common/res/raw/reader_main.js and reader_panels.js) once more, so that the editor's
// phone mock-up shows what the phone will; a test holds the two against each other in Chromium.
#pragma once

#include "model/uCustomContent.h"
#include "model/uMagazineSettings.h"

#include <QString>

#include <vector>

enum class TAppScreen { Cover, Author, Blog, Contact };

enum class TScreenPart {
    CoverPicture,    // text: the picture's file, fitted into the screen
    StartButton,     // the cover's button to the pages
    MenuButton,      // the cover's menu button beside it
    FirstPage,       // without a cover the app opens at the first page
    Title,           // the information page's heading
    AuthorName,
    Heading,         // a section's heading: the website's, the description's
    Link,            // the website, blog or mail address as typed, without surrounding blanks
    DescriptionLine, // one line of the description; the author's line breaks divide them
    CustomKey,
    CustomValue,
    ReturnButton,
};

struct TScreenItem {
    TScreenPart part;
    QString text;
    bool operator==(const TScreenItem &other) const { return part == other.part && text == other.text; }
};
using TScreenItems = std::vector<TScreenItem>;

TScreenItems AppScreenItems(TAppScreen screen, const TMagazineSettings &settings, const TCustomContent &custom);

struct TAppMenuEntry {
    TAppScreen screen;
    QString text;
};
// The menu entries for the cover and the information pages, in the menu's order: Home, then the
// pages the magazine shows.
std::vector<TAppMenuEntry> AppScreenEntries(const TMagazineSettings &settings);

// The address the app opens for a website or blog as typed: one without a scheme is a web address.
QString WebAddress(const QString &text);
// The address the app opens for the contact's mail address.
QString MailAddress(const QString &text);
