// A small map from text keys to non-empty text values, kept in insertion order.
#pragma once

#include <QStringList>

class TStringMap
{
public:
    void Clear();
    // An empty value changes nothing; an existing key (any letter case) gets the new value.
    void Put(const QString &key, const QString &value);
    // Exact comparison of keys; empty text when none matches.
    QString Get(const QString &key) const;
    bool Exists(const QString &key) const;
    const QStringList &Keys() const { return FkeyList; }

private:
    QStringList FkeyList;
    QStringList FvalueList;
};
