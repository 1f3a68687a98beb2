// The cover and information pages with the application texts as handed to the build, and the
// custom key/value properties with their file "custom.xml".
#pragma once

#include <QString>

#include <memory>
#include <vector>

class TUser;

struct TCustomInfo {
    QString key;
    QString value;
};
using TCustomInfoList = std::vector<TCustomInfo>;

// Custom properties in insertion order; keys need not be unique, keys and values may be empty.
class TCustomContent
{
public:
    void Add(const TCustomInfo &custom) { FcustomList.push_back(custom); }
    void Clear() { FcustomList.clear(); }
    int Count() const { return int(FcustomList.size()); }
    // Copies record index into custom; false (custom unchanged) when index is out of range.
    bool Item(int index, TCustomInfo &custom) const;
    const TCustomInfoList &list() const { return FcustomList; }

private:
    TCustomInfoList FcustomList;
};

class TCustomManager
{
public:
    // An empty fileName means the working folder's "custom.xml"; a missing file gives no properties.
    // A file that is no XML document throws EPagelarkError.
    static std::unique_ptr<TCustomContent> LoadFromSingleFile(const QString &fileName = QString());
    // Empty content writes nothing, so the properties of the last file are offered again.
    static void SaveToSingleFile(const TCustomContent &customContent, const QString &fileName = QString());
    static QString DefaultFileName();
};

// The build's values, by property name and the TUser setting each is taken from (two names differ in
// letter case), in published order; customConfig comes between contact_email and addCover.
#define PAGELARK_COVER_VALUES(TEXT, INTEGER, BOOLEAN)                                                       \
    BOOLEAN(showAuthor, showAuthor)                                                                        \
    BOOLEAN(showBlog, showBlog)                                                                            \
    BOOLEAN(showContact, showContact)                                                                      \
    TEXT(coverPath, coverPath)                                                                             \
    BOOLEAN(lockOrientation, lockOrientation)                                                              \
    INTEGER(orientationType, orientationType)                                                              \
    BOOLEAN(needAudio, needAudio)                                                                          \
    TEXT(in_Start, in_Start)                                                                               \
    TEXT(in_Ok, in_Ok)                                                                                     \
    TEXT(in_Cancel, in_Cancel)                                                                             \
    TEXT(in_Return, in_Return)                                                                             \
    TEXT(in_Cover, in_Cover)                                                                               \
    TEXT(in_Author, in_Author)                                                                             \
    TEXT(in_Blog, in_Blog)                                                                                 \
    TEXT(in_Contact, in_Contact)                                                                           \
    TEXT(in_Website, in_Website)                                                                           \
    TEXT(in_Description, in_Description)                                                                   \
    TEXT(in_Bookmark, in_Bookmark)                                                                         \
    TEXT(in_Addbookmark, in_AddBookmark)                                                                   \
    TEXT(in_FirstPage, in_FirstPage)                                                                       \
    TEXT(in_LastPage, in_LastPage)                                                                         \
    TEXT(in_BitmapOOM, in_BitmapOOM)                                                                       \
    TEXT(in_NextNotReady, in_NextNotReady)                                                                 \
    TEXT(in_Error, in_Error)                                                                               \
    TEXT(in_InputNumber, in_InputNumber)                                                                   \
    TEXT(in_NoSDCard, in_NoSDCard)                                                                         \
    TEXT(in_NoNumber, in_NoNumber)                                                                         \
    TEXT(in_Delbookmark, in_DelBookMark)                                                                   \
    TEXT(in_NeedTitle, in_NeedTitle)                                                                       \
    TEXT(in_FlipSound, in_FlipSound)                                                                       \
    TEXT(in_PageMusic, in_PageMusic)                                                                       \
    TEXT(in_LeftWallpaper, in_LeftWallpaper)                                                               \
    TEXT(in_RightWallpaper, in_RightWallpaper)                                                             \
    TEXT(in_SetWallpaper, in_SetWallpaper)                                                                 \
    TEXT(in_Bookmarks, in_Bookmarks)                                                                       \
    TEXT(author, author)                                                                                   \
    TEXT(website, website)                                                                                 \
    TEXT(description, description)                                                                         \
    TEXT(blog_url, blog_url)                                                                               \
    TEXT(contact_email, contact_email)                                                                     \
    BOOLEAN(addCover, addCover)

// A snapshot of the cover settings, texts and custom properties for one build.
class TCoverConfig
{
public:
#define PAGELARK_COVER_TEXT(name, setting)                                                                   \
    const QString &name() const { return F##name; }                                                        \
    void set_##name(const QString &v) { F##name = v; }
#define PAGELARK_COVER_INTEGER(name, setting)                                                                \
    int name() const { return F##name; }                                                                   \
    void set_##name(int v) { F##name = v; }
#define PAGELARK_COVER_BOOLEAN(name, setting)                                                                \
    bool name() const { return F##name; }                                                                  \
    void set_##name(bool v) { F##name = v; }
    PAGELARK_COVER_VALUES(PAGELARK_COVER_TEXT, PAGELARK_COVER_INTEGER, PAGELARK_COVER_BOOLEAN)
#undef PAGELARK_COVER_TEXT
#undef PAGELARK_COVER_INTEGER
#undef PAGELARK_COVER_BOOLEAN

    const TCustomContent &customConfig() const { return FcustomConfig; }
    void set_customConfig(const TCustomContent &v) { FcustomConfig = v; }

private:
#define PAGELARK_COVER_FIELD_TEXT(name, setting) QString F##name;
#define PAGELARK_COVER_FIELD_INTEGER(name, setting) int F##name = 0;
#define PAGELARK_COVER_FIELD_BOOLEAN(name, setting) bool F##name = false;
    PAGELARK_COVER_VALUES(PAGELARK_COVER_FIELD_TEXT, PAGELARK_COVER_FIELD_INTEGER, PAGELARK_COVER_FIELD_BOOLEAN)
#undef PAGELARK_COVER_FIELD_TEXT
#undef PAGELARK_COVER_FIELD_INTEGER
#undef PAGELARK_COVER_FIELD_BOOLEAN
    TCustomContent FcustomConfig;
};

// The cover configuration a build gets: every value from the settings and the custom properties.
std::unique_ptr<TCoverConfig> MakeCoverConfig(const TUser &user, const TCustomContent &custom);
