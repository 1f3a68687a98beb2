/*
 * Holds the table of the app's texts and the reader's rules for white space. AppTexts builds the
 * table once as a function-local static; AppTextOf searches it by cover.xml element name, and
 * AppTextShown reads the author's text through the entry's member pointer, using the English
 * default when that text is blank. Trimming and blankness both rest on isReaderSpace instead of
 * QChar::isSpace.
 */
#include "model/uAppTexts.h"

#include <algorithm>
#include <stdexcept>

const std::array<TAppText, AppTextCount> &AppTexts()
{
    using S = TMagazineSettings;
    // The six entries with laterInDocuments set stay at the end, after the 22 every document
    // keeps; their element names are camelCase, and lookups must spell them so.
    static const std::array<TAppText, AppTextCount> texts = {{
        {&S::Fin_Start, "in_Start", "start", "Start", false, false},
        {&S::Fin_Ok, "in_Ok", "ok", "Ok", false, false},
        {&S::Fin_Cancel, "in_Cancel", "cancel", "Cancel", false, false},
        {&S::Fin_Return, "in_Return", "return", "Return", false, false},
        {&S::Fin_Cover, "in_Cover", "cover", "Home", false, false},
        {&S::Fin_Author, "in_Author", "author", "Author", false, false},
        {&S::Fin_Blog, "in_Blog", "blog", "Blog", false, false},
        {&S::Fin_Contact, "in_Contact", "contact", "Contact", false, false},
        {&S::Fin_Website, "in_Website", "website", "Website", false, false},
        {&S::Fin_Description, "in_Description", "description", "Description", false, false},
        {&S::Fin_Bookmark, "in_Bookmark", "bookmark", "Bookmark", false, false},
        {&S::Fin_AddBookmark, "in_AddBookmark", "addbookmark", "Add bookmark", false, false},
        {&S::Fin_FirstPage, "in_FirstPage", "firstpage", "This is the first page.", true, false},
        {&S::Fin_LastPage, "in_LastPage", "lastpage", "This is the last page.", true, false},
        {&S::Fin_BitmapOOM, "in_BitmapOOM", "bitmapoom",
         "Bitmap size exceeds VM budget,you can close other application or reboot to free memory.", true,
         false},
        {&S::Fin_NextNotReady, "in_NextNotReady", "nextnotready",
         "Next page is not ready, please wait, soon to complete!", true, false},
        {&S::Fin_Error, "in_Error", "error", "Error", true, false},
        {&S::Fin_InputNumber, "in_InputNumber", "inputnumber", "Input page number", true, false},
        {&S::Fin_NoSDCard, "in_NoSDCard", "nosdcard", "Your SD card is not exists or can not be writen.",
         true, false},
        {&S::Fin_NoNumber, "in_NoNumber", "nonumber", "Page numbering does not exists.", true, false},
        {&S::Fin_DelBookMark, "in_DelBookMark", "delbookmark", "Do you want to delete this bookmark?", true,
         false},
        {&S::Fin_NeedTitle, "in_NeedTitle", "needtitle", "Input title", true, false},
        {&S::Fin_FlipSound, "in_FlipSound", "flipSound", "Flip sound", false, true},
        {&S::Fin_PageMusic, "in_PageMusic", "pageMusic", "Page music", false, true},
        {&S::Fin_LeftWallpaper, "in_LeftWallpaper", "leftWallpaper", "Set left page as wallpaper", false,
         true},
        {&S::Fin_RightWallpaper, "in_RightWallpaper", "rightWallpaper", "Set right page as wallpaper", false,
         true},
        {&S::Fin_SetWallpaper, "in_SetWallpaper", "setWallpaper",
         "Do you want to set this page as wallpaper?", true, true},
        {&S::Fin_Bookmarks, "in_Bookmarks", "bookmarks", "Bookmarks", false, true},
    }};
    return texts;
}

namespace {

// White space as the reader's String.prototype.trim() knows it, which differs from QChar::isSpace()
// in U+FEFF and U+0085.
bool isReaderSpace(QChar c)
{
    // Control characters 0x09 to 0x0D, U+FEFF and the line and paragraph separators count;
    // anything else only when its category is Space_Separator (U+0020, U+00A0, U+3000). U+0085
    // falls outside both, so it is kept.
    switch (c.unicode()) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0xFEFF: case 0x2028: case 0x2029:
        return true;
    default:
        return c.category() == QChar::Separator_Space;
    }
}

} // namespace

QString TrimmedForApp(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    // For all-blank text first reaches end, the second loop does not run, and the result is empty.
    while (first < end && isReaderSpace(text.at(first)))
        ++first;
    while (end > first && isReaderSpace(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

bool IsBlankForApp(const QString &text)
{
    // std::all_of over an empty range is true, so an empty text counts as blank.
    return std::all_of(text.begin(), text.end(), isReaderSpace);
}

QString AppTextShown(const TMagazineSettings &settings, const TAppText &text)
{
    const QString &own = settings.*text.field;
    // A text that is not blank is returned untrimmed, white space around it included.
    return IsBlankForApp(own) ? QString::fromUtf8(text.english) : own;
}

const TAppText &AppTextOf(const char *coverElement)
{
    for (const TAppText &text : AppTexts())
        if (qstrcmp(text.coverElement, coverElement) == 0)
            return text;
    // The exception's message is the name that was not found.
    throw std::out_of_range(coverElement);
}
