/*
 * An ordered key/value store kept as two parallel lists, where index i of FkeyList pairs with
 * index i of FvalueList.
 */
#include "model/uStringMap.h"

void TStringMap::Clear()
{
    FkeyList.clear();
    FvalueList.clear();
}

void TStringMap::Put(const QString &key, const QString &value)
{
    // Empty values are never stored, which lets Exists treat empty text as absent.
    if (value.isEmpty())
        return;
    if (Exists(key)) {
        for (int i = 0; i < FkeyList.size(); ++i) {
            if (FkeyList.at(i).compare(key, Qt::CaseInsensitive) == 0) {
                FvalueList[i] = value;
                return;
            }
        }
    }
    FkeyList << key;
    FvalueList << value;
}

QString TStringMap::Get(const QString &key) const
{
    const int i = FkeyList.indexOf(key);
    return i < 0 ? QString() : FvalueList.at(i);
}

bool TStringMap::Exists(const QString &key) const
{
    return !Get(key).isEmpty();
}
