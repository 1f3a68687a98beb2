// The settings object: the program-wide settings and the last magazine's configuration, kept in
// "UserConfig.xml" in the working folder.
#pragma once

#include "model/uMagazineSettings.h"

#include <QString>

#include <variant>
#include <vector>

// Every setting once, in the order it is written to the settings file: kind, name, default.
// MAGAZINE names a setting of the last magazine (TMagazineSettings).
#define PAGELARK_USER_SETTINGS(TEXT, INTEGER, BOOLEAN, MAGAZINE)                                                    \
    TEXT(loadProjectFile, "")                                                                              \
    TEXT(saveProjectFile, "")                                                                              \
    TEXT(loadPackageFile, "")                                                                              \
    TEXT(savePackageFile, "")                                                                              \
    MAGAZINE(keyStorePath)                                                                                 \
    TEXT(keyStorePassword, "")                                                                             \
    MAGAZINE(newKeyStorePath)                                                                              \
    MAGAZINE(apkPath)                                                                                      \
    MAGAZINE(admobPublishId)                                                                               \
    MAGAZINE(packageName)                                                                                  \
    TEXT(loadImagePath, "")                                                                                \
    TEXT(loadImageFolder, "")                                                                              \
    TEXT(loadPDFPath, "")                                                                                  \
    MAGAZINE(ApplicationName)                                                                              \
    MAGAZINE(VersionCode)                                                                                  \
    MAGAZINE(VersionName)                                                                                  \
    MAGAZINE(PackagePrefix)                                                                                \
    MAGAZINE(magazineType)                                                                                 \
    INTEGER(qualityType, 1)                                                                                \
    INTEGER(qualityValue, 96)                                                                              \
    INTEGER(clearCache, 0)                                                                                 \
    INTEGER(pdfStorage, 0)                                                                                 \
    TEXT(gsPath, "")                                                                                       \
    MAGAZINE(applicationIcon)                                                                              \
    MAGAZINE(loadingIcon)                                                                                  \
    MAGAZINE(thumbnailIcon)                                                                                \
    MAGAZINE(createThumbnail)                                                                              \
    TEXT(imageAudioFile, "")                                                                               \
    TEXT(androidSdk, "")                                                                                   \
    MAGAZINE(coverPath)                                                                                    \
    MAGAZINE(lockOrientation)                                                                              \
    MAGAZINE(orientationType)                                                                              \
    MAGAZINE(needAudio)                                                                                    \
    MAGAZINE(in_Start)                                                                                     \
    MAGAZINE(in_Ok)                                                                                        \
    MAGAZINE(in_Cancel)                                                                                    \
    MAGAZINE(in_Return)                                                                                    \
    MAGAZINE(in_Cover)                                                                                     \
    MAGAZINE(in_Author)                                                                                    \
    MAGAZINE(in_Blog)                                                                                      \
    MAGAZINE(in_Contact)                                                                                   \
    MAGAZINE(in_Website)                                                                                   \
    MAGAZINE(in_Description)                                                                               \
    MAGAZINE(in_Bookmark)                                                                                  \
    MAGAZINE(in_AddBookmark)                                                                               \
    MAGAZINE(in_FirstPage)                                                                                 \
    MAGAZINE(in_LastPage)                                                                                  \
    MAGAZINE(in_BitmapOOM)                                                                                 \
    MAGAZINE(in_NextNotReady)                                                                              \
    MAGAZINE(in_Error)                                                                                     \
    MAGAZINE(in_InputNumber)                                                                               \
    MAGAZINE(in_NoSDCard)                                                                                  \
    MAGAZINE(in_NoNumber)                                                                                  \
    MAGAZINE(in_DelBookMark)                                                                               \
    MAGAZINE(in_NeedTitle)                                                                                 \
    MAGAZINE(author)                                                                                       \
    MAGAZINE(website)                                                                                      \
    MAGAZINE(description)                                                                                  \
    MAGAZINE(blog_url)                                                                                     \
    MAGAZINE(contact_email)                                                                                \
    MAGAZINE(showAuthor)                                                                                   \
    MAGAZINE(showBlog)                                                                                     \
    MAGAZINE(showContact)                                                                                  \
    INTEGER(gsPathType, 0)                                                                                 \
    MAGAZINE(addCover)                                                                                     \
    MAGAZINE(textDirection)                                                                                \
    TEXT(embeddedImagePath, "")                                                                            \
    TEXT(embeddedAudioPath, "")                                                                            \
    TEXT(embeddedVideoPath, "")                                                                            \
    TEXT(runAppPath, "")                                                                                   \
    TEXT(embeddedGifPath, "")                                                                              \
    INTEGER(adPosition, 1)                                                                                 \
    TEXT(embeddedPreviewImage, "")                                                                         \
    MAGAZINE(in_FlipSound)                                                                                 \
    MAGAZINE(in_PageMusic)                                                                                 \
    MAGAZINE(in_LeftWallpaper)                                                                             \
    MAGAZINE(in_RightWallpaper)                                                                            \
    MAGAZINE(in_SetWallpaper)                                                                              \
    MAGAZINE(in_Bookmarks)

// Holds each program-wide setting as a private field with accessors, and the last magazine's
// configuration as one TMagazineSettings. Both are generated from PAGELARK_USER_SETTINGS, so that
// list is the one place where a setting is added. A second interface works by name (Settings,
// FindSetting, ValueText, SetValueText, KindOf). Through it, code can walk every setting in file
// order without naming a field, and without knowing whether the value lives in TUser or in
// FlastMagazine. A new TUser keeps the defaults until LoadConfigs reads the file at xmlFilePath;
// SaveConfigs writes the current values back there.
class TUser
{
public:
    // basePath: the settings file's path without extension (working folder + "UserConfig").
    explicit TUser(const QString &basePath);

    // An unreadable "UserConfig.xml" is set aside under a dated name and the defaults stay; the
    // returned text (message 410) says so. Empty when the settings were read.
    QString LoadConfigs();
    void LoadConfigs_old();
    // Writes "UserConfig.xml" readable by its owner only (it holds a keystore password).
    void SaveConfigs();

    // Each TEXT, INTEGER or BOOLEAN entry becomes accessors through its kind's macro, given the
    // entry's name and default (qualityValue with 96, adPosition with 1). MAGAZINE entries are
    // handed to PAGELARK_SETTING_NONE, since those values are kept in FlastMagazine. The list
    // holds no BOOLEAN entry now, so that macro is passed but not used.
    PAGELARK_USER_SETTINGS(PAGELARK_SETTING_ACCESSORS_TEXT, PAGELARK_SETTING_ACCESSORS_INTEGER,
                           PAGELARK_SETTING_ACCESSORS_BOOLEAN, PAGELARK_SETTING_NONE)

    // The last magazine's configuration: what a new magazine inherits.
    const TMagazineSettings &lastMagazine() const { return FlastMagazine; }
    // Replaces the whole configuration in one assignment. lastMagazine gives read-only access, so
    // a single magazine setting is changed on a copy and handed back through here.
    void setLastMagazine(const TMagazineSettings &settings) { FlastMagazine = settings; }

    // One setting of the settings file by its name, in file order.
    struct Setting {
        // The name under which the entry stands in the settings list; FindSetting compares names
        // against it.
        const char *name;
        // Either a TUser setting or a magazine setting, so one list can interleave both in file
        // order. For example, loadProjectFile through savePackageFile point at TUser settings,
        // keyStorePath after them at a magazine setting, and keyStorePassword at a TUser one
        // again.
        std::variant<const TSetting<TUser> *, const TMagazineSettings::Setting *> setting;
    };
    // Static, so one list serves every TUser; an entry carries no object, and ValueText and
    // SetValueText apply it to the object they are called on.
    static const std::vector<Setting> &Settings();
    // Finds the entry of Settings() that matches a name taken from the settings file.
    static const Setting *FindSetting(const QString &name);
    // The value as the settings file writes it: decimal, "true"/"false", or the text.
    QString ValueText(const Setting &setting) const;
    // Inverse of ValueText: the text as the file writes it becomes the value again. It is stored
    // in this object or in FlastMagazine, depending on which alternative the entry holds.
    void SetValueText(const Setting &setting, const QString &text);
    // The TSettingKind of whichever alternative the entry holds, so callers need not look inside
    // the variant themselves.
    static TSettingKind KindOf(const Setting &setting);

    // The path that LoadConfigs reads, SaveConfigs writes and SetAsideUnreadable renames.
    const QString &xmlFilePath() const { return FUserConfigFilePath_xml; }

private:
    // Lets TUserSettingTable reach the private fields declared below.
    friend struct TUserSettingTable;
    // Built from the constructor's basePath; fixed for the object's life, so every load and save
    // of this TUser uses the same file.
    QString FUserConfigFilePath_xml;
    QString FUserConfigFilePath_ini;

    // Renames the settings file to "UserConfig.unreadable-<date>-<time>.xml"; returns the new name, or
    // the old one when it could not be renamed.
    QString SetAsideUnreadable() const;

    // Expands the same list a second time, into fields. A TEXT, INTEGER or BOOLEAN entry added to
    // PAGELARK_USER_SETTINGS therefore gets its field and its accessors together, and the two
    // cannot drift apart. MAGAZINE entries go to PAGELARK_SETTING_NONE again.
    PAGELARK_USER_SETTINGS(PAGELARK_SETTING_FIELD_TEXT, PAGELARK_SETTING_FIELD_INTEGER,
                           PAGELARK_SETTING_FIELD_BOOLEAN, PAGELARK_SETTING_NONE)
    TMagazineSettings FlastMagazine;
};
