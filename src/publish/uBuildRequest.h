// What a build is asked to make and the rules a request must meet before any work starts. The build
// wizard and pagelark-cli both check requests here, so they accept and refuse exactly the same ones.
#pragma once

#include "model/uMagazine.h"
#include "publish/uKeyTool.h"

#include <QString>

#include <vector>

struct TBuildRequest {
    QString storeFile;     // the keystore
    QString storePassword;
    QString keyName;       // the key's alias in the keystore
    QString keyPassword;
    QString destPath;      // the app file (.apk) to write
    int bookType = 0;      // 0 the app without advertising, 1 the one with a banner
    QString publishId;     // the advertising publisher, for book type 1
    int adPosition = 1;    // the banner: 0 at the top, 1 at the bottom
    QString documentPath;  // the magazine's project document, which the app file must not replace
    // The build wizard always names every icon: there a blank icon is refused instead of leaving
    // the template's own picture in place.
    bool iconsChosen = false;
};

// The field a refusal is about, so a window can point at it.
enum class TBuildField {
    LoadingIcon,
    ApplicationIcon,
    ThumbnailIcon,
    ApplicationName,
    PackagePrefix,
    PackageName,
    VersionCode,
    VersionName,
    BookType,
    PublishId,
    Keystore,
    StorePassword,
    KeyName,
    KeyPassword,
    Destination,
    // a keystore to create
    PasswordConfirmation,
    Validity,
    KeyOwner,
};

struct TBuildProblem {
    TBuildField field;
    QString message;
};

constexpr int LargestVersionCode = 2100000000;
// Keystores and keys created by the program: the key tool's shortest password, the shortest validity.
constexpr int ShortestKeyPassword = 6;
constexpr int ShortestKeyValidity = 25;

// Whether a package name works on Android: two or more parts joined by dots, each starting with a
// letter and holding only letters, digits and underscores.
bool IsValidPackageName(const QString &packageName);
// Three non-empty parts joined by single dots, as com.vendrix.magazine.
bool IsValidPackagePrefix(const QString &prefix);
bool ContainsDigit(const QString &text);
bool StartsWithDigit(const QString &text);
// A path the build can write: not empty, no control character and none of " * < > ? |.
bool IsValidPathText(const QString &path);

// Every problem of the request and the magazine's build settings, in field order; empty when the
// build can start. The keystore must exist unless newKeystore is set (it is created first).
std::vector<TBuildProblem> ValidateBuildRequest(const TBuildRequest &request, const TMagazine &magazine,
                                                bool newKeystore = false);
// Throws EPagelarkError with the first problem's text.
void CheckBuildRequest(const TBuildRequest &request, const TMagazine &magazine, bool newKeystore = false);

// Every problem of a keystore to create with its key as key holds it: the file must not exist yet,
// the password needs ShortestKeyPassword characters and must equal its confirmation, the validity
// (in years, as typed) must reach ShortestKeyValidity, and at least one part must name the owner.
std::vector<TBuildProblem> ValidateNewKey(const TKeyTool &key, const QString &confirmation,
                                          const QString &validityText);
