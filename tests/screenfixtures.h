// What the tests of the app's screens share: the names of the screens' parts, and texts in scripts
// written right to left and with emoji.
#pragma once

#include "model/uAppScreens.h"

#include <QString>

namespace fixtures
{

inline const char *screenPartName(TScreenPart part)
{
    static const char *const names[] = {"CoverPicture",    "StartButton", "MenuButton",  "FirstPage",
                                        "Title",           "AuthorName",  "Heading",     "Link",
                                        "DescriptionLine", "CustomKey",   "CustomValue", "ReturnButton"};
    return names[int(part)];
}

inline const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
inline const QString arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627");
inline const QString emoji = QStringLiteral("\U0001F4DA");

} // namespace fixtures
