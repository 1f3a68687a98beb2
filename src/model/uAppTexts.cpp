#include "model/uAppTexts.h"

const std::array<TAppText, AppTextCount> &AppTexts()
{
    using S = TMagazineSettings;
    static const std::array<TAppText, AppTextCount> texts = {{
        {&S::Fin_Start, "in_Start", "start", "start", "Start", false},
        {&S::Fin_Ok, "in_Ok", "ok", "ok", "Ok", false},
        {&S::Fin_Cancel, "in_Cancel", "cancel", "cancel", "Cancel", false},
        {&S::Fin_Return, "in_Return", "return", "return", "Return", false},
        {&S::Fin_Cover, "in_Cover", "cover", "cover", "Home", false},
        {&S::Fin_Author, "in_Author", "author", "author", "Author", false},
        {&S::Fin_Blog, "in_Blog", "blog", "blog", "Blog", false},
        {&S::Fin_Contact, "in_Contact", "contact", "contact", "Contact", false},
        {&S::Fin_Website, "in_Website", "website", "website", "Website", false},
        {&S::Fin_Description, "in_Description", "description", "description", "Description", false},
        {&S::Fin_Bookmark, "in_Bookmark", "bookmark", "bookmark", "Bookmark", false},
        {&S::Fin_AddBookmark, "in_AddBookmark", "addbookmark", "addbookmark", "Add bookmark", false},
        {&S::Fin_FirstPage, "in_FirstPage", "firstpage", "firstpage", "This is the first page.", true},
        {&S::Fin_LastPage, "in_LastPage", "lastpage", "lastpage", "This is the last page.", true},
        {&S::Fin_BitmapOOM, "in_BitmapOOM", "bitmapoom", "bitmapoom",
         "Bitmap size exceeds VM budget,you can close other application or reboot to free memory.", true},
        {&S::Fin_NextNotReady, "in_NextNotReady", "nextnotready", "nextnotready",
         "Next page is not ready, please wait, soon to complete!", true},
        {&S::Fin_Error, "in_Error", "error", "error", "Error", true},
        {&S::Fin_InputNumber, "in_InputNumber", "inputnumber", "inputnumber", "Input page number", true},
        {&S::Fin_NoSDCard, "in_NoSDCard", "nosdcard", "nosdcard", "Your SD card is not exists or can not be writen.",
         true},
        {&S::Fin_NoNumber, "in_NoNumber", "nonumber", "nonumber", "Page numbering does not exists.", true},
        {&S::Fin_DelBookMark, "in_DelBookMark", "delbookmark", "delbookmark", "Do you want to delete this bookmark?",
         true},
        {&S::Fin_NeedTitle, "in_NeedTitle", "needtitle", "needtitle", "Input title", true},
        {&S::Fin_FlipSound, "in_FlipSound", "flipSound", nullptr, "Flip sound", false},
        {&S::Fin_PageMusic, "in_PageMusic", "pageMusic", nullptr, "Page music", false},
        {&S::Fin_LeftWallpaper, "in_LeftWallpaper", "leftWallpaper", nullptr, "Set left page as wallpaper", false},
        {&S::Fin_RightWallpaper, "in_RightWallpaper", "rightWallpaper", nullptr, "Set right page as wallpaper",
         false},
        {&S::Fin_SetWallpaper, "in_SetWallpaper", "setWallpaper", nullptr,
         "Do you want to set this page as wallpaper?", true},
        {&S::Fin_Bookmarks, "in_Bookmarks", "bookmarks", nullptr, "Bookmarks", false},
    }};
    return texts;
}
