// A read-only INI file: "[Section]" headers and "key=value" lines, keys compared without regard to case.
#pragma once

#include <QHash>
#include <QString>

class TIniFile
{
public:
    // A missing or unreadable file reads as empty. UTF-8, with or without a byte order mark.
    explicit TIniFile(const QString &filePath);

    bool exists() const { return fExists; }
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

private:
    static QString sectionKey(const QString &section, const QString &key);

    bool fExists = false;
    QHash<QString, QString> fValues; // "section\nkey" (lower case) -> value
};
