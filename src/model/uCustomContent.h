// The custom key/value properties of the author page, and their file "custom.xml", which offers the
// properties typed last again at the next start.
#pragma once

#include <QString>

#include <memory>
#include <vector>

struct TCustomInfo {
    QString key;
    QString value;
    bool operator==(const TCustomInfo &other) const { return key == other.key && value == other.value; }
};
using TCustomInfoList = std::vector<TCustomInfo>;

// Custom properties in insertion order; keys need not be unique, keys and values may be empty.
class TCustomContent
{
public:
    void Add(const TCustomInfo &custom) { FcustomList.push_back(custom); }
    void Clear() { FcustomList.clear(); }
    int Count() const { return int(FcustomList.size()); }
    // Copies record index into custom; false (custom unchanged) when index is out of range.
    bool Item(int index, TCustomInfo &custom) const;
    const TCustomInfoList &list() const { return FcustomList; }
    bool operator==(const TCustomContent &other) const { return FcustomList == other.FcustomList; }
    bool operator!=(const TCustomContent &other) const { return !(*this == other); }

private:
    TCustomInfoList FcustomList;
};

class TCustomManager
{
public:
    // An empty fileName means the working folder's "custom.xml"; a missing file gives no properties.
    // A file that is no XML document throws EPagelarkError.
    static std::unique_ptr<TCustomContent> LoadFromSingleFile(const QString &fileName = QString());
    // Empty content writes nothing, so the properties of the last file are offered again.
    static void SaveToSingleFile(const TCustomContent &customContent, const QString &fileName = QString());
    static QString DefaultFileName();
};
