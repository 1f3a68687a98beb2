#include "model/uUserConfig.h"

#include "model/uGlobal.h"
#include "model/uIniFile.h"
#include "model/uXmlHelper.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

const QString configsSection = QStringLiteral("Configs");

template <class... Ts> struct overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> overloaded(Ts...) -> overloaded<Ts...>;

} // namespace

TUser::TUser(const QString &basePath)
    : FUserConfigFilePath_xml(basePath + QStringLiteral(".xml")),
      FUserConfigFilePath_ini(basePath + QStringLiteral(".ini"))
{
}

const std::vector<TUser::Setting> &TUser::Settings()
{
#define PAGELARK_ENTRY(name, value) {#name, &TUser::F##name},
    static const std::vector<Setting> settings = {
        PAGELARK_USER_SETTINGS(PAGELARK_ENTRY, PAGELARK_ENTRY, PAGELARK_ENTRY)};
#undef PAGELARK_ENTRY
    return settings;
}

const TUser::Setting *TUser::FindSetting(const QString &name)
{
    for (const Setting &setting : Settings())
        if (name == QLatin1String(setting.name))
            return &setting;
    return nullptr;
}

QString TUser::ValueText(const Setting &setting) const
{
    return std::visit(overloaded{
                          [this](QString TUser::*field) { return this->*field; },
                          [this](int TUser::*field) { return QString::number(this->*field); },
                          [this](bool TUser::*field) {
                              return this->*field ? QStringLiteral("true") : QStringLiteral("false");
                          },
                      },
                      setting.field);
}

void TUser::SetValueText(const Setting &setting, const QString &text)
{
    std::visit(overloaded{
                   [&](QString TUser::*field) { this->*field = text; },
                   [&](int TUser::*field) {
                       bool ok = false;
                       const int value = text.toInt(&ok);
                       if (ok)
                           this->*field = value;
                   },
                   [&](bool TUser::*field) {
                       const QString lower = text.toLower();
                       if (lower == QLatin1String("true"))
                           this->*field = true;
                       else if (lower == QLatin1String("false"))
                           this->*field = false;
                   },
               },
               setting.field);
}

void TUser::LoadConfigs()
{
    if (!QFileInfo::exists(FUserConfigFilePath_xml)) {
        LoadConfigs_old();
        return;
    }
    try {
        TXmlHelper xml(FUserConfigFilePath_xml, xhm_read_file);
        const TXmlNode root = xml.RootNode();
        for (const Setting &setting : Settings()) {
            const QString text = TXmlHelper::getValueOfChild(root, QLatin1String(setting.name));
            if (text.isEmpty() && !std::holds_alternative<QString TUser::*>(setting.field))
                continue;
            SetValueText(setting, text);
        }
    } catch (const EPagelarkError &error) {
        // An unreadable settings file must not stop the program: the defaults stay.
        qWarning().noquote() << error.message();
    }
}

void TUser::LoadConfigs_old()
{
    const TIniFile ini(FUserConfigFilePath_ini);
    if (!ini.exists())
        return;
    for (const Setting &setting : Settings()) {
        const QString key = QLatin1String(setting.name);
        if (auto text = std::get_if<QString TUser::*>(&setting.field))
            this->**text = ini.ReadString(configsSection, key, this->**text);
        else if (auto integer = std::get_if<int TUser::*>(&setting.field))
            this->**integer = ini.ReadInteger(configsSection, key, this->**integer);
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

void ApplyNewMagazineDefaults(TUser &user)
{
    user.set_ApplicationName(QStringLiteral("New magazine"));
    user.set_PackagePrefix(QStringLiteral("com.vendrix.magazine"));
    user.set_packageName(UniqueLetters());
    user.set_VersionCode(1);
    user.set_VersionName(QStringLiteral("1.0"));
    user.set_coverPath(GetProgramFolder() + QStringLiteral("default_cover.png"));
    user.SaveConfigs();
}
