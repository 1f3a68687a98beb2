/*
 * Loads and saves the program's user settings by name, through one table that mixes program
 * settings on TUser with magazine settings held in FlastMagazine. Settings() fixes the order and
 * kind of each entry, and ValueText, SetValueText and KindOf dispatch on which table an entry came
 * from. LoadConfigs reads the XML file and falls back to the older INI file only when no XML file
 * exists. SaveConfigs writes XML, so once a save has written that file the INI file is no longer
 * read.
 */
#include "model/uUserConfig.h"

#include "model/uGlobal.h"
#include "model/uIniFile.h"
#include "model/uMessages.h"
#include "model/uXmlHelper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString configsSection = QStringLiteral("Configs");

} // namespace

// The program-wide settings by name; the magazine's come from TMagazineSettings.
struct TUserSettingTable {
    // Expands the three program kinds into name and member-pointer entries; magazine entries
    // expand to nothing here.
    static const std::vector<TSetting<TUser>> &ProgramSettings()
    {
#define PAGELARK_ENTRY(name, value) {#name, &TUser::F##name},
#define PAGELARK_NONE(name)
        static const std::vector<TSetting<TUser>> settings = {
            PAGELARK_USER_SETTINGS(PAGELARK_ENTRY, PAGELARK_ENTRY, PAGELARK_ENTRY, PAGELARK_NONE)};
#undef PAGELARK_ENTRY
#undef PAGELARK_NONE
        return settings;
    }
};

TUser::TUser(const QString &basePath)
    : FUserConfigFilePath_xml(basePath + QStringLiteral(".xml")),
      FUserConfigFilePath_ini(basePath + QStringLiteral(".ini"))
{
}

const std::vector<TUser::Setting> &TUser::Settings()
{
    // Built once, on the first call; entries follow the order of PAGELARK_USER_SETTINGS, which is
    // also the element order SaveConfigs writes.
    static const std::vector<Setting> settings = [] {
        std::vector<Setting> all;
#define PAGELARK_PROGRAM(name, value)                                                                        \
    all.push_back({#name, FindSettingIn(TUserSettingTable::ProgramSettings(), QStringLiteral(#name))});
#define PAGELARK_MAGAZINE(name) all.push_back({#name, TMagazineSettings::FindSetting(QStringLiteral(#name))});
        PAGELARK_USER_SETTINGS(PAGELARK_PROGRAM, PAGELARK_PROGRAM, PAGELARK_PROGRAM, PAGELARK_MAGAZINE)
#undef PAGELARK_PROGRAM
#undef PAGELARK_MAGAZINE
        return all;
    }();
    return settings;
}

const TUser::Setting *TUser::FindSetting(const QString &name)
{
    return FindSettingIn(Settings(), name);
}

QString TUser::ValueText(const Setting &setting) const
{
    // Program entries read TUser's own fields; the other alternative reads the last magazine's
    // settings.
    if (auto program = std::get_if<const TSetting<TUser> *>(&setting.setting))
        return (*program)->valueText(*this);
    return std::get<const TMagazineSettings::Setting *>(setting.setting)->valueText(FlastMagazine);
}

void TUser::SetValueText(const Setting &setting, const QString &text)
{
    if (auto program = std::get_if<const TSetting<TUser> *>(&setting.setting))
        (*program)->setValueText(*this, text);
    else
        std::get<const TMagazineSettings::Setting *>(setting.setting)->setValueText(FlastMagazine, text);
}

TSettingKind TUser::KindOf(const Setting &setting)
{
    if (auto program = std::get_if<const TSetting<TUser> *>(&setting.setting))
        return (*program)->kind();
    return std::get<const TMagazineSettings::Setting *>(setting.setting)->kind();
}

QString TUser::LoadConfigs()
{
    if (!QFileInfo::exists(FUserConfigFilePath_xml)) {
        LoadConfigs_old();
        return QString();
    }
    try {
        TXmlHelper xml(FUserConfigFilePath_xml, xhm_read_file);
        const TXmlNode root = xml.RootNode();
        for (const Setting &setting : Settings()) {
            const QString text = TXmlHelper::getValueOfChild(root, QLatin1String(setting.name));
            // An empty text for a number or Boolean leaves its current value, while a text setting
            // takes the empty text.
            if (text.isEmpty() && KindOf(setting) != TSettingKind::Text)
                continue;
            SetValueText(setting, text);
        }
    } catch (const EPagelarkError &error) {
        // An unreadable settings file must not stop the program, nor be lost: it is set aside under
        // a dated name, where the next save cannot replace it, and the defaults stay.
        return FormatMessage(410, error.message(), QDir::toNativeSeparators(SetAsideUnreadable()));
    }
    return QString();
}

QString TUser::SetAsideUnreadable() const
{
    const QFileInfo file(FUserConfigFilePath_xml);
    // Stamped to the second; a clash within that second appends -2, -3 and so on, as in
    // name.unreadable-<stamp>-2.xml.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                    QStringLiteral(".unreadable-") + stamp + QStringLiteral(".xml");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n) +
                QStringLiteral(".xml");
    // When the rename fails, the original path is returned so the message names the place where
    // the file still lies.
    return QFile::rename(FUserConfigFilePath_xml, aside) ? aside : FUserConfigFilePath_xml;
}

void TUser::LoadConfigs_old()
{
    const TIniFile ini(FUserConfigFilePath_ini);
    if (!ini.exists())
        return;
    for (const Setting &setting : Settings()) {
        const QString key = QLatin1String(setting.name);
        // The current value serves as the default, so a key absent from the INI file keeps it.
        const QString current = ValueText(setting);
        // Booleans keep their defaults: the old file never held them.
        if (KindOf(setting) == TSettingKind::Text)
            SetValueText(setting, ini.ReadString(configsSection, key, current));
        else if (KindOf(setting) == TSettingKind::Integer)
            SetValueText(setting, QString::number(ini.ReadInteger(configsSection, key, current.toInt())));
    }
}

void TUser::SaveConfigs()
{
    TXmlHelper xml(FUserConfigFilePath_xml, xhm_write_file);
    xml.SetOwnerOnly();
    xml.CreateRoot(configsSection);
    for (const Setting &setting : Settings())
        xml.AddNodeWithValueToRoot(QLatin1String(setting.name), ValueText(setting));
    xml.Save();
}
