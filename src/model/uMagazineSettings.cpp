/*
 * Turns the PAGELARK_MAGAZINE_SETTINGS list into a table of settings and a field-by-field
 * comparison, and works out a new magazine's values, the full package name and the cover picture
 * from the stored fields. The table and the comparison both come from the list, so a setting added
 * to the list joins both.
 */
#include "model/uMagazineSettings.h"

#include "model/uGlobal.h"

QString DefaultCoverPath()
{
    return GetProgramFolder() + QStringLiteral("default_cover.png");
}

const std::vector<TMagazineSettings::Setting> &TMagazineSettings::Settings()
{
// Every kind expands to the same entry: the setting's name as text and a member pointer to its
// field. That puts text, integer and boolean settings into one table, in list order.
#define PAGELARK_ENTRY(name, value) {#name, &TMagazineSettings::F##name},
    // Built on the first call only; later calls return the same vector.
    static const std::vector<Setting> settings = {
        PAGELARK_MAGAZINE_SETTINGS(PAGELARK_ENTRY, PAGELARK_ENTRY, PAGELARK_ENTRY)};
#undef PAGELARK_ENTRY
    return settings;
}

const TMagazineSettings::Setting *TMagazineSettings::FindSetting(const QString &name)
{
    return FindSettingIn(Settings(), name);
}

bool TMagazineSettings::operator==(const TMagazineSettings &other) const
{
#define PAGELARK_SAME(name, value) &&F##name == other.F##name
    // Expands to true && FkeyStorePath == other.FkeyStorePath && … over every listed setting,
    // ending with FBookmarks.
    return true PAGELARK_MAGAZINE_SETTINGS(PAGELARK_SAME, PAGELARK_SAME, PAGELARK_SAME);
#undef PAGELARK_SAME
}

QString DefaultPackagePrefix()
{
    return QStringLiteral("com.vendrix.magazine");
}

TMagazineSettings TMagazineSettings::NewMagazine() const
{
    TMagazineSettings settings = *this;
    settings.FApplicationName = QStringLiteral("New magazine");
    settings.FPackagePrefix = DefaultPackagePrefix();
    settings.FpackageName = UniqueLetters();
    settings.FVersionCode = 1;
    settings.FVersionName = QStringLiteral("1.0");
    settings.FcoverPath = DefaultCoverPath();
    return settings;
}

QString TMagazineSettings::FullPackageName() const
{
    // The prefix is copied before its blanks are removed, so FPackagePrefix itself is unchanged.
    // Example: prefix "com.vendrix. magazine" with package name "abc" gives
    // "com.vendrix.magazine.abc".
    return QString(FPackagePrefix).remove(QLatin1Char(' ')) + QLatin1Char('.') + FpackageName;
}

QString TMagazineSettings::CoverPicture() const
{
    // An empty coverPath falls back to the program's default cover; a path that is set is returned
    // as it stands, whether or not the file exists.
    return FcoverPath.isEmpty() ? DefaultCoverPath() : FcoverPath;
}
