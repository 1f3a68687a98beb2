// The 28 texts the generated app shows, in one table: the setting that holds each, its element in
// the app's "cover.xml" and in the project document, and the English text the app shows when the
// author left it empty.
#pragma once

#include "model/uMagazineSettings.h"

#include <QString>

#include <array>

struct TAppText {
    QString TMagazineSettings::*field; // the text as the author set it
    const char *setting;               // its setting's name
    const char *coverElement;          // its element under "international" in the app's cover.xml
    const char *documentElement;       // its element in the project document; none for six texts
    const char *english;               // the English default and the editor's label
    bool notice;                       // a notice or question of the app, not a menu or button caption
};

constexpr int AppTextCount = 28;
// In the order of the app's cover.xml: first the 22 texts a project document keeps.
const std::array<TAppText, AppTextCount> &AppTexts();
