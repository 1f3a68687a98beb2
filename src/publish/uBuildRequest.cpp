/*
 * Checks a build request and the magazine's build settings before a build starts, and turns each
 * broken rule into a TBuildProblem that names the field and carries the message text.
 * ValidateBuildRequest runs its checks in a fixed order (icons, application name, package,
 * version, book type, keystore, key, destination) and collects every problem. CheckBuildRequest
 * throws with only the first problem. ValidateNewKey does the same for a keystore that is about to
 * be created. The small helpers return a message number, with 0 meaning no problem, and the
 * refuseWith lambdas turn nonzero numbers into text from Messages.
 */
#include "publish/uBuildRequest.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The files a build reads: the app file must replace none of them.
QStringList buildInputs(const TBuildRequest &request, const TMagazine &magazine)
{
    // Entries may be empty strings. sameFileAs skips those, so no filtering is needed here.
    QStringList inputs{request.storeFile, request.documentPath};
    const TMagazineSettings &settings = magazine.settings;
    inputs << settings.coverPath() << settings.applicationIcon() << settings.loadingIcon()
           << settings.thumbnailIcon();
    // Each page adds its image, resource file and audio file, plus every file of every embedded
    // object, so the list grows with the magazine.
    for (const TImageInfo &page : magazine.pages) {
        inputs << page.resourceImage() << page.resourceFile() << page.audioFile();
        for (const TEmbeddedInfo &object : page.embeddedInfos())
            for (const TObjectFile &file : ObjectFiles(object))
                inputs << file.path;
    }
    return inputs;
}

// Returns the first input that names the same file as destination, or an empty string when none
// does. Absolute paths are compared as text. Canonical paths, which resolve symbolic links, are
// compared only when the destination already exists: canonicalFilePath of a missing file is empty
// and would otherwise match every missing input.
QString sameFileAs(const QString &destination, const QStringList &inputs)
{
    // Checked as the user types: a destination that does not exist yet is compared by name only,
    // without asking the file system about each of the magazine's files.
    const QFileInfo target(destination);
    const QString absolute = target.absoluteFilePath();
    const QString canonical = target.exists() ? target.canonicalFilePath() : QString();
    for (const QString &input : inputs) {
        if (input.isEmpty())
            continue;
        const QFileInfo file(input);
        // An input that does not exist has an empty canonical path, which never equals the
        // non-empty one, so it can only match by absolute path.
        if (file.absoluteFilePath() == absolute ||
            (!canonical.isEmpty() && file.canonicalFilePath() == canonical))
            return input;
    }
    return QString();
}

// The icons a build places: the setting, and the messages for a blank and for a missing file. The
// thumbnail icon counts only in the mode that shows it.
struct TIconRule {
    TBuildField field;
    // Getter of the icon's setting, called as (settings.*path)() so that one loop can check every
    // icon.
    const QString &(TMagazineSettings::*path)() const;
    // Message numbers for refuseWith. The blank one only takes effect when the request's
    // iconsChosen is set.
    int blankMessage;
    int missingMessage;
    bool onlyWithThumbnailIcon;
};

// Row order sets the order of icon problems in the result: loading, application, thumbnail.
const TIconRule iconRules[] = {
    {TBuildField::LoadingIcon, &TMagazineSettings::loadingIcon, 108, 111, false},
    {TBuildField::ApplicationIcon, &TMagazineSettings::applicationIcon, 109, 112, false},
    {TBuildField::ThumbnailIcon, &TMagazineSettings::thumbnailIcon, 110, 113, true},
};

// The createThumbnail value under which the thumbnail icon rule applies. With any other value that
// rule is skipped.
constexpr int thumbnailIconMode = 1;
// The years a new key may stay valid at most: its end must stay a date the certificate can hold.
constexpr int longestKeyValidity = 1000;

// QChar::isSpace counts tabs, line breaks and Unicode spaces as well as the plain space.
bool containsSpace(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The messages below are those of the first rule a value breaks; 0 when it breaks none.

int keystoreMessage(const QString &path, bool newKeystore)
{
    // An existing keystore must be a regular file. A new one must not exist at all, so a folder at
    // that path counts as taken too.
    if (path.isEmpty())
        return 36;
    if (!newKeystore && !QFileInfo(path).isFile())
        return 37;
    if (newKeystore && QFileInfo::exists(path))
        return 38;
    return 0;
}

// For an existing keystore only emptiness is checked here. Length matters only when creating.
int storePasswordMessage(const QString &password, bool newKeystore)
{
    if (password.isEmpty())
        return 39;
    // The key tool refuses to create a keystore with a shorter password.
    if (newKeystore && password.size() < ShortestKeyPassword)
        return 40;
    return 0;
}

int packagePrefixMessage(const QString &prefix)
{
    // Checks go from most basic to most specific, and only the first failure is reported. For
    // example, "com.my app.x" stops at the space check, "com.example" fails the three-part rule,
    // and "com.ex4mple.app" reaches the digit check.
    if (prefix.trimmed().isEmpty())
        return 92;
    if (containsSpace(prefix))
        return 90;
    if (!IsValidPackagePrefix(prefix))
        return 91;
    if (ContainsDigit(prefix))
        return 107;
    return 0;
}

int packageNameMessage(const QString &name)
{
    // A digit is refused only at the start. For example, "mag2" passes and "2mag" fails with 118.
    if (name.trimmed().isEmpty())
        return 115;
    if (containsSpace(name))
        return 90;
    if (StartsWithDigit(name))
        return 118;
    return 0;
}

} // namespace

bool IsValidPackageName(const QString &packageName)
{
    // Compiled once. "com.example.mag" matches. "com..mag", "com.1mag" and a lone "mag" do not,
    // because at least one dotted part must follow the first.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$"));
    return valid.match(packageName).hasMatch();
}

bool IsValidPackagePrefix(const QString &prefix)
{
    // "a.b.c" gives three non-empty parts and passes. "a..b" gives three parts with an empty
    // middle, and "a.b.c.d" gives four, so both fail. Characters inside the parts are not checked
    // here.
    const QStringList parts = prefix.split(QLatin1Char('.'));
    return parts.size() == 3 && std::none_of(parts.begin(), parts.end(), [](const QString &part) { return part.isEmpty(); });
}

bool ContainsDigit(const QString &text)
{
    // Only ASCII 0 to 9 count. Other Unicode digits do not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool StartsWithDigit(const QString &text)
{
    // left(1) takes the first UTF-16 unit, so only the first character is tested.
    return !text.isEmpty() && ContainsDigit(text.left(1));
}

bool IsValidPathText(const QString &path)
{
    // Characters below 32 and these six are refused. Slashes, backslashes and colons pass, so
    // folder separators and drive letters stay allowed.
    static const QString refused = QStringLiteral("\"*<>?|");
    return !path.isEmpty() && std::none_of(path.begin(), path.end(), [](QChar c) {
        return c.unicode() < 32 || refused.contains(c);
    });
}

std::vector<TBuildProblem> ValidateBuildRequest(const TBuildRequest &request, const TMagazine &magazine,
                                                bool newKeystore)
{
    std::vector<TBuildProblem> problems;
    // refuse adds a ready-made message. refuseWith looks up a message number and ignores 0, so a
    // helper's "no problem" result can go through the same call.
    const auto refuse = [&problems](TBuildField field, const QString &message) {
        problems.push_back({field, message});
    };
    const auto refuseWith = [&refuse](TBuildField field, int message) {
        if (message != 0)
            refuse(field, Messages.at(size_t(message)));
    };
    const TMagazineSettings &settings = magazine.settings;
    for (const TIconRule &icon : iconRules) {
        const QString path = (settings.*icon.path)();
        // The thumbnail rule is skipped unless createThumbnail equals thumbnailIconMode.
        if (icon.onlyWithThumbnailIcon && settings.createThumbnail() != thumbnailIconMode)
            continue;
        // A blank icon is refused only when iconsChosen is set; otherwise 0 is passed and
        // refuseWith adds nothing. A non-blank path must name an existing regular file.
        if (path.trimmed().isEmpty())
            refuseWith(icon.field, request.iconsChosen ? icon.blankMessage : 0);
        else if (!QFileInfo(path).isFile())
            refuseWith(icon.field, icon.missingMessage);
    }
    if (settings.ApplicationName().trimmed().isEmpty())
        refuse(TBuildField::ApplicationName, Messages.at(114));
    const int prefixMessage = packagePrefixMessage(settings.PackagePrefix());
    refuseWith(TBuildField::PackagePrefix, prefixMessage);
    // The full package name is checked only when both the name and the prefix pass their own
    // rules, so one typo does not produce two problems.
    if (const int nameMessage = packageNameMessage(settings.packageName()))
        refuseWith(TBuildField::PackageName, nameMessage);
    else if (prefixMessage == 0 && !IsValidPackageName(settings.FullPackageName()))
        refuse(TBuildField::PackageName, FormatMessage(280, settings.FullPackageName()));
    // Accepts 1 to LargestVersionCode inclusive. The wizard passes 0 for text that is not a
    // number, which fails here.
    if (settings.VersionCode() < 1 || settings.VersionCode() > LargestVersionCode)
        refuse(TBuildField::VersionCode, FormatMessage(281, settings.VersionCode()));
    if (settings.VersionName().trimmed().isEmpty())
        refuse(TBuildField::VersionName, Messages.at(82));
    // Only 0 and 1 are known book types, and only type 1 needs a publisher id.
    if (request.bookType != 0 && request.bookType != 1)
        refuse(TBuildField::BookType, FormatMessage(282, request.bookType));
    else if (request.bookType == 1 && request.publishId.trimmed().isEmpty())
        refuse(TBuildField::PublishId, Messages.at(78));
    refuseWith(TBuildField::Keystore, keystoreMessage(request.storeFile, newKeystore));
    refuseWith(TBuildField::StorePassword, storePasswordMessage(request.storePassword, newKeystore));
    if (request.keyName.isEmpty())
        refuse(TBuildField::KeyName, Messages.at(49));
    if (request.keyPassword.isEmpty())
        refuse(TBuildField::KeyPassword, Messages.at(42));
    // Destination checks stop at the first failure: empty, refused characters, an existing folder,
    // a clash with a build input, and finally a folder that cannot be written.
    if (request.destPath.isEmpty()) {
        refuse(TBuildField::Destination, Messages.at(44));
    } else if (!IsValidPathText(request.destPath)) {
        refuse(TBuildField::Destination, Messages.at(138));
    } else {
        const QFileInfo destination(request.destPath);
        QFileInfo folder(destination.absolutePath());
        // The folder is created when missing: what counts is the nearest one that exists.
        while (!folder.exists() && folder.absoluteFilePath() != folder.absolutePath())
            folder = QFileInfo(folder.absolutePath());
        // The clash is looked up even when the destination is a folder, but it is reported only
        // when it is not.
        const QString input = sameFileAs(request.destPath, buildInputs(request, magazine));
        if (destination.isDir())
            refuse(TBuildField::Destination, FormatMessage(283, request.destPath));
        else if (!input.isEmpty())
            refuse(TBuildField::Destination, FormatMessage(284, request.destPath, input));
        else if (!folder.isDir() || !folder.isWritable())
            refuse(TBuildField::Destination, FormatMessage(285, folder.absoluteFilePath()));
    }
    // Problems appear in the order they were checked.
    return problems;
}

void CheckBuildRequest(const TBuildRequest &request, const TMagazine &magazine, bool newKeystore)
{
    const std::vector<TBuildProblem> problems = ValidateBuildRequest(request, magazine, newKeystore);
    // Only the first problem is reported. The rest are dropped.
    if (!problems.empty())
        throw EPagelarkError(problems.front().message);
}

std::vector<TBuildProblem> ValidateNewKey(const TKeyTool &key, const QString &confirmation,
                                          const QString &validityText)
{
    std::vector<TBuildProblem> problems;
    const auto refuseWith = [&problems](TBuildField field, int message) {
        if (message != 0)
            problems.push_back({field, Messages.at(size_t(message))});
    };
    // The path is always checked as a new keystore, so it must not exist.
    refuseWith(TBuildField::Keystore, keystoreMessage(key.KeyPath, true));
    // The confirmation is compared only once the password itself passes, so an empty password
    // gives one problem, not two.
    if (const int passwordMessage = storePasswordMessage(key.KeyPassword, true))
        refuseWith(TBuildField::StorePassword, passwordMessage);
    else if (confirmation != key.KeyPassword)
        refuseWith(TBuildField::PasswordConfirmation, 41);
    bool isNumber = false;
    // The text is trimmed before parsing. For example, "abc" and "10" both give 47 (10 is below
    // ShortestKeyValidity), and "2000" gives the message formatted with longestKeyValidity.
    const int years = validityText.trimmed().toInt(&isNumber);
    if (validityText.trimmed().isEmpty())
        refuseWith(TBuildField::Validity, 46);
    else if (!isNumber || years < ShortestKeyValidity)
        refuseWith(TBuildField::Validity, 47);
    else if (years > longestKeyValidity)
        problems.push_back({TBuildField::Validity, FormatMessage(430, longestKeyValidity)});
    const QString owner[] = {key.CreatorName,    key.OrganizationalUnit, key.Organizational,
                             key.CityOrLocality, key.StateOrProvince,    key.CountryCode};
    // At least one of the six owner parts must be non-blank. Whitespace-only counts as blank.
    if (std::all_of(std::begin(owner), std::end(owner), [](const QString &part) { return part.trimmed().isEmpty(); }))
        refuseWith(TBuildField::KeyOwner, 48);
    return problems;
}
