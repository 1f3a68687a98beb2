// The configuration of one magazine: names, package, version, icons, book type, cover and information
// pages and the 28 texts of the app. A project document stores it; the settings file remembers the
// last magazine's values so that a new magazine inherits them.
#pragma once

#include "model/uSettingTable.h"

#include <QString>

#include <array>

// Declared only for the friend AppTexts below, which returns an array of 28 of them.
struct TAppText;

// Every magazine setting once, in the order the settings file writes them: kind, name, default.
#define PAGELARK_MAGAZINE_SETTINGS(TEXT, INTEGER, BOOLEAN)                                                  \
    TEXT(keyStorePath, "")                                                                                 \
    TEXT(newKeyStorePath, "")                                                                              \
    TEXT(apkPath, "")                                                                                      \
    TEXT(admobPublishId, "")                                                                               \
    TEXT(packageName, "")                                                                                  \
    TEXT(ApplicationName, "")                                                                              \
    INTEGER(VersionCode, 1)                                                                                \
    TEXT(VersionName, "")                                                                                  \
    TEXT(PackagePrefix, "")                                                                                \
    INTEGER(magazineType, 0)                                                                               \
    TEXT(applicationIcon, "")                                                                              \
    TEXT(loadingIcon, "")                                                                                  \
    TEXT(thumbnailIcon, "")                                                                                \
    INTEGER(createThumbnail, 0)                                                                            \
    TEXT(coverPath, "")                                                                                    \
    BOOLEAN(lockOrientation, false)                                                                        \
    INTEGER(orientationType, 0)                                                                            \
    BOOLEAN(needAudio, false)                                                                              \
    TEXT(in_Start, "")                                                                                     \
    TEXT(in_Ok, "")                                                                                        \
    TEXT(in_Cancel, "")                                                                                    \
    TEXT(in_Return, "")                                                                                    \
    TEXT(in_Cover, "")                                                                                     \
    TEXT(in_Author, "")                                                                                    \
    TEXT(in_Blog, "")                                                                                      \
    TEXT(in_Contact, "")                                                                                   \
    TEXT(in_Website, "")                                                                                   \
    TEXT(in_Description, "")                                                                               \
    TEXT(in_Bookmark, "")                                                                                  \
    TEXT(in_AddBookmark, "")                                                                               \
    TEXT(in_FirstPage, "")                                                                                 \
    TEXT(in_LastPage, "")                                                                                  \
    TEXT(in_BitmapOOM, "")                                                                                 \
    TEXT(in_NextNotReady, "")                                                                              \
    TEXT(in_Error, "")                                                                                     \
    TEXT(in_InputNumber, "")                                                                               \
    TEXT(in_NoSDCard, "")                                                                                  \
    TEXT(in_NoNumber, "")                                                                                  \
    TEXT(in_DelBookMark, "")                                                                               \
    TEXT(in_NeedTitle, "")                                                                                 \
    TEXT(author, "")                                                                                       \
    TEXT(website, "")                                                                                      \
    TEXT(description, "")                                                                                  \
    TEXT(blog_url, "")                                                                                     \
    TEXT(contact_email, "")                                                                                \
    BOOLEAN(showAuthor, true)                                                                              \
    BOOLEAN(showBlog, false)                                                                               \
    BOOLEAN(showContact, false)                                                                            \
    BOOLEAN(addCover, true)                                                                                \
    INTEGER(textDirection, 0)                                                                              \
    TEXT(in_FlipSound, "")                                                                                 \
    TEXT(in_PageMusic, "")                                                                                 \
    TEXT(in_LeftWallpaper, "")                                                                             \
    TEXT(in_RightWallpaper, "")                                                                            \
    TEXT(in_SetWallpaper, "")                                                                              \
    TEXT(in_Bookmarks, "")

// The program folder's "default_cover.png": a new magazine's cover.
QString DefaultCoverPath();
// The package prefix a new magazine starts with and a build without one proposes.
QString DefaultPackagePrefix();

// Holds one private field per setting in PAGELARK_MAGAZINE_SETTINGS. The fields, the public
// access, the name table and the comparison are all generated from that list, so a setting added
// to it appears in each of them. NewMagazine, FullPackageName and CoverPicture work on the fields
// directly rather than going through the table.
class TMagazineSettings
{
public:
    // Each list entry expands through the accessor macro of its kind (text, integer or boolean). A
    // setting's public access therefore comes from the same list, and the same order, as its field
    // and its entry in Settings().
    PAGELARK_MAGAZINE_SETTINGS(PAGELARK_SETTING_ACCESSORS_TEXT, PAGELARK_SETTING_ACCESSORS_INTEGER,
                               PAGELARK_SETTING_ACCESSORS_BOOLEAN)

    using Setting = TSetting<TMagazineSettings>;
    // Holds one entry per listed setting, in list order, pairing the setting's name with a member
    // pointer to its field. Code can reach a field by the setting's name alone, for example when
    // reading or writing the settings file in that order. The vector is built once and every
    // caller shares it.
    static const std::vector<Setting> &Settings();
    // Looks the name up in Settings() through FindSettingIn. The names are the list's names as
    // #name turns them into text, for example "packageName", not the field name "FpackageName".
    static const Setting *FindSetting(const QString &name);

    // True only when every listed setting is equal: text, integer and boolean alike, paths such as
    // keyStorePath and apkPath as much as the app's texts. No field can be left out, since the
    // comparison is generated from the same list.
    bool operator==(const TMagazineSettings &other) const;
    // Built on operator==, so the two always agree.
    bool operator!=(const TMagazineSettings &other) const { return !(*this == other); }

    // What a new magazine starts with: these settings (the last magazine's) with a new name, a
    // unique package name, version 1 / "1.0" and the program's default cover.
    TMagazineSettings NewMagazine() const;
    // The application's package name: the prefix without blanks, a dot and the package name.
    QString FullPackageName() const;
    // The picture the app's cover shows: coverPath, or the program's default cover while none is set.
    QString CoverPicture() const;

private:
    // AppTexts reads the private fields directly. The list holds 28 settings whose names begin
    // with in_, the same number as the size of the array AppTexts returns.
    friend const std::array<TAppText, 28> &AppTexts();
    // Each field is named F followed by the setting's name exactly as written, case kept:
    // packageName becomes FpackageName and ApplicationName becomes FApplicationName. Settings(),
    // operator== and NewMagazine all depend on this naming.
    PAGELARK_MAGAZINE_SETTINGS(PAGELARK_SETTING_FIELD_TEXT, PAGELARK_SETTING_FIELD_INTEGER,
                               PAGELARK_SETTING_FIELD_BOOLEAN)
};
