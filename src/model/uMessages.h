// The message table: every text the program shows to a user outside a window's own captions,
// errors included, taken by number from "Language/English.lng" in the program folder.
#pragma once

#include <QString>
#include <QVariant>

#include <array>

// Messages 0 to 255 are the classic table; 256 to 499 are Pagelark's own additions.
constexpr int MessageCount = 500;
using TMessageTable = std::array<QString, MessageCount>;

// Filled once at start; only read afterwards.
extern TMessageTable Messages;

// Reads keys 0..highIndex of section; "||" becomes a line break; a missing key leaves its entry.
// A relative file name is taken in the program folder, never in the current folder.
bool LoadMessages(TMessageTable &table, int highIndex, const QString &fileName, const QString &section);
// The program's own table: the program folder's "Language/English.lng", section "Strings".
void LoadProgramMessages();

// Fills a message text's "%s" and "%d" (also "%%", and "%5d"/"%-5s" widths) with the arguments in turn.
QString FormatText(const QString &format, const QVariantList &arguments);

// Messages[index] formatted with the arguments.
template <class... Args> QString FormatMessage(int index, const Args &...arguments)
{
    return FormatText(Messages.at(size_t(index)), QVariantList{QVariant::fromValue(arguments)...});
}
