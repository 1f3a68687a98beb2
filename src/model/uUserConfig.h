// The settings object: program-wide settings and the configuration of the magazine being edited,
// kept in "UserConfig.xml" in the working folder.
#pragma once

#include <QString>

#include <variant>
#include <vector>

// Every setting once, in the order it is written to the settings file: kind, name, default.
#define PAGELARK_USER_SETTINGS(TEXT, INTEGER, BOOLEAN)                                                      \
    TEXT(loadProjectFile, "")                                                                              \
    TEXT(saveProjectFile, "")                                                                              \
    TEXT(loadPackageFile, "")                                                                              \
    TEXT(savePackageFile, "")                                                                              \
    TEXT(keyStorePath, "")                                                                                 \
    TEXT(keyStorePassword, "")                                                                             \
    TEXT(newKeyStorePath, "")                                                                              \
    TEXT(apkPath, "")                                                                                      \
    TEXT(admobPublishId, "")                                                                               \
    TEXT(packageName, "")                                                                                  \
    TEXT(loadImagePath, "")                                                                                \
    TEXT(loadImageFolder, "")                                                                              \
    TEXT(loadPDFPath, "")                                                                                  \
    TEXT(ApplicationName, "")                                                                              \
    INTEGER(VersionCode, 1)                                                                                \
    TEXT(VersionName, "")                                                                                  \
    TEXT(PackagePrefix, "")                                                                                \
    INTEGER(magazineType, 0)                                                                               \
    INTEGER(qualityType, 1)                                                                                \
    INTEGER(qualityValue, 96)                                                                              \
    INTEGER(clearCache, 0)                                                                                 \
    INTEGER(pdfStorage, 0)                                                                                 \
    TEXT(gsPath, "")                                                                                       \
    TEXT(applicationIcon, "")                                                                              \
    TEXT(loadingIcon, "")                                                                                  \
    TEXT(thumbnailIcon, "")                                                                                \
    INTEGER(createThumbnail, 0)                                                                            \
    TEXT(imageAudioFile, "")                                                                               \
    TEXT(androidSdk, "")                                                                                   \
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
    INTEGER(gsPathType, 0)                                                                                 \
    BOOLEAN(addCover, true)                                                                                \
    INTEGER(textDirection, 0)                                                                              \
    TEXT(embeddedImagePath, "")                                                                            \
    TEXT(embeddedAudioPath, "")                                                                            \
    TEXT(embeddedVideoPath, "")                                                                            \
    TEXT(runAppPath, "")                                                                                   \
    TEXT(embeddedGifPath, "")                                                                              \
    INTEGER(adPosition, 1)                                                                                 \
    TEXT(embeddedPreviewImage, "")                                                                         \
    TEXT(in_FlipSound, "")                                                                                 \
    TEXT(in_PageMusic, "")                                                                                 \
    TEXT(in_LeftWallpaper, "")                                                                             \
    TEXT(in_RightWallpaper, "")                                                                            \
    TEXT(in_SetWallpaper, "")                                                                              \
    TEXT(in_Bookmarks, "")

class TUser
{
public:
    // basePath: the settings file's path without extension (working folder + "UserConfig").
    explicit TUser(const QString &basePath);

    void LoadConfigs();
    void LoadConfigs_old();
    // Writes "UserConfig.xml" readable by its owner only (it holds a keystore password).
    void SaveConfigs();

#define PAGELARK_DECLARE_TEXT(name, value)                                                                   \
    const QString &name() const { return F##name; }                                                        \
    void set_##name(const QString &v) { F##name = v; }
#define PAGELARK_DECLARE_INTEGER(name, value)                                                                \
    int name() const { return F##name; }                                                                   \
    void set_##name(int v) { F##name = v; }
#define PAGELARK_DECLARE_BOOLEAN(name, value)                                                                \
    bool name() const { return F##name; }                                                                  \
    void set_##name(bool v) { F##name = v; }
    PAGELARK_USER_SETTINGS(PAGELARK_DECLARE_TEXT, PAGELARK_DECLARE_INTEGER, PAGELARK_DECLARE_BOOLEAN)
#undef PAGELARK_DECLARE_TEXT
#undef PAGELARK_DECLARE_INTEGER
#undef PAGELARK_DECLARE_BOOLEAN

    // One setting by its name, for the documents and the command line that store settings by name.
    struct Setting {
        const char *name;
        std::variant<QString TUser::*, int TUser::*, bool TUser::*> field;
    };
    static const std::vector<Setting> &Settings();
    static const Setting *FindSetting(const QString &name);
    // The value as the settings file writes it: decimal, "true"/"false", or the text.
    QString ValueText(const Setting &setting) const;
    // Integer text that is not a number and Boolean text other than true/false keep the value.
    void SetValueText(const Setting &setting, const QString &text);

    const QString &xmlFilePath() const { return FUserConfigFilePath_xml; }

private:
    QString FUserConfigFilePath_xml;
    QString FUserConfigFilePath_ini;

#define PAGELARK_FIELD_TEXT(name, value) QString F##name = QStringLiteral(value);
#define PAGELARK_FIELD_INTEGER(name, value) int F##name = value;
#define PAGELARK_FIELD_BOOLEAN(name, value) bool F##name = value;
    PAGELARK_USER_SETTINGS(PAGELARK_FIELD_TEXT, PAGELARK_FIELD_INTEGER, PAGELARK_FIELD_BOOLEAN)
#undef PAGELARK_FIELD_TEXT
#undef PAGELARK_FIELD_INTEGER
#undef PAGELARK_FIELD_BOOLEAN
};

// The values a new magazine starts with (application name, package, version, default cover).
void ApplyNewMagazineDefaults(TUser &user);
