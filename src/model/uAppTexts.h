// The 28 texts the generated app shows, in one table: the setting that holds each, its element in
// the app's "cover.xml" (the project document names it alike), and the English text the app shows
// when the author left it blank.
#pragma once

#include "model/uMagazineSettings.h"

#include <QString>

#include <array>

struct TAppText {
    QString TMagazineSettings::*field; // the text as the author set it
    const char *setting;               // its setting's name
    const char *coverElement; // its element under "international" in cover.xml and the project document
    const char *english;               // the English default and the editor's label
    bool notice;                       // a notice or question of the app, not a menu or button caption
    // Six texts the first documents did not keep (they lived in the settings file only): a document
    // without the element leaves the magazine's text as it is.
    bool laterInDocuments;
};

constexpr int AppTextCount = 28;
// In the order of the app's cover.xml: first the 22 texts every project document keeps.
const std::array<TAppText, AppTextCount> &AppTexts();

// The text without the white space around it, as the app's reader trims (its white space differs
// from QChar::isSpace() in U+FEFF and U+0085).
QString TrimmedForApp(const QString &text);
// Whether the app's reader takes the text as blank: nothing but white space as it knows it.
bool IsBlankForApp(const QString &text);
// What the app shows for the text: the author's, or the English default when the author's is blank
// (the app's reader decides so).
QString AppTextShown(const TMagazineSettings &settings, const TAppText &text);
// The text of that cover.xml element; the app's reader and the editor's mock-up name texts so.
const TAppText &AppTextOf(const char *coverElement);
