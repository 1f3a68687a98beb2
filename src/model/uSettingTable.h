// Settings reached by their names: the settings file, the project document and the command line's
// JSON store settings by name and need each one's kind and value text.
#pragma once

#include <QString>

#include <variant>
#include <vector>

// Settings classes list their settings once, in an X-macro of TEXT, INTEGER and BOOLEAN entries
// (name, default); these expand an entry into its accessors or its field.
#define PAGELARK_SETTING_ACCESSORS_TEXT(name, value)                                                         \
    const QString &name() const { return F##name; }                                                        \
    void set_##name(const QString &v) { F##name = v; }
#define PAGELARK_SETTING_ACCESSORS_INTEGER(name, value)                                                      \
    int name() const { return F##name; }                                                                   \
    void set_##name(int v) { F##name = v; }
#define PAGELARK_SETTING_ACCESSORS_BOOLEAN(name, value)                                                      \
    bool name() const { return F##name; }                                                                  \
    void set_##name(bool v) { F##name = v; }
#define PAGELARK_SETTING_FIELD_TEXT(name, value) QString F##name = QStringLiteral(value);
#define PAGELARK_SETTING_FIELD_INTEGER(name, value) int F##name = value;
#define PAGELARK_SETTING_FIELD_BOOLEAN(name, value) bool F##name = value;
#define PAGELARK_SETTING_NONE(name)

enum class TSettingKind { Text, Integer, Boolean };

template <class T> struct TSetting {
    const char *name;
    std::variant<QString T::*, int T::*, bool T::*> field;

    // The alternatives are in the order of the kinds.
    TSettingKind kind() const { return TSettingKind(field.index()); }

    // The value as the settings file writes it: decimal, "true"/"false", or the text.
    QString valueText(const T &owner) const
    {
        if (auto text = std::get_if<QString T::*>(&field))
            return owner.**text;
        if (auto integer = std::get_if<int T::*>(&field))
            return QString::number(owner.**integer);
        return owner.*std::get<bool T::*>(field) ? QStringLiteral("true") : QStringLiteral("false");
    }

    // Integer text that is not a number and Boolean text other than true/false keep the value.
    void setValueText(T &owner, const QString &text) const
    {
        if (auto textField = std::get_if<QString T::*>(&field)) {
            owner.**textField = text;
        } else if (auto integer = std::get_if<int T::*>(&field)) {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (ok)
                owner.**integer = value;
        } else {
            const QString lower = text.toLower();
            if (lower == QLatin1String("true") || lower == QLatin1String("false"))
                owner.*std::get<bool T::*>(field) = lower == QLatin1String("true");
        }
    }
};

// The entry of that name in a table of entries with a name, or null.
template <class TEntry> const TEntry *FindSettingIn(const std::vector<TEntry> &settings, const QString &name)
{
    for (const TEntry &setting : settings)
        if (name == QLatin1String(setting.name))
            return &setting;
    return nullptr;
}
