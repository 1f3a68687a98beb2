/*
 * Reads and writes the custom properties as one XML file: a root "customs" element holds one
 * "property" element per record, with "key" and "value" attributes. Loading starts from an empty
 * TCustomContent and appends each property element in file order. Saving rebuilds the whole file
 * from the list.
 */
#include "model/uCustomContent.h"

#include "model/uGlobal.h"
#include "model/uXmlHelper.h"

#include <QFileInfo>

namespace {

const QString rootName = QStringLiteral("customs");
const QString propertyName = QStringLiteral("property");
const QString keyName = QStringLiteral("key");
const QString valueName = QStringLiteral("value");

} // namespace

bool TCustomContent::Item(int index, TCustomInfo &custom) const
{
    if (index < 0 || index >= Count())
        return false;
    custom = FcustomList[size_t(index)];
    return true;
}

QString TCustomManager::DefaultFileName()
{
    return GetWorkingFolder() + QStringLiteral("custom.xml");
}

std::unique_ptr<TCustomContent> TCustomManager::LoadFromSingleFile(const QString &fileName)
{
    // The same default as SaveToSingleFile, so a load without a name finds what the last save
    // without a name wrote.
    const QString path = fileName.isEmpty() ? DefaultFileName() : fileName;
    auto content = std::make_unique<TCustomContent>();
    if (!QFileInfo::exists(path))
        return content;
    TXmlHelper xml(path, xhm_read_file);
    // Kept in a variable so that its c_str pointer stays valid for every lookup in the loop.
    const std::string name = propertyName.toStdString();
    for (TXmlNode node = xml.RootNode().child(name.c_str()); node; node = node.next_sibling(name.c_str()))
        content->Add({TXmlHelper::getAttribute(node, keyName, QString()),
                      TXmlHelper::getAttribute(node, valueName, QString())});
    return content;
}

void TCustomManager::SaveToSingleFile(const TCustomContent &customContent, const QString &fileName)
{
    if (customContent.Count() == 0)
        return;
    TXmlHelper xml(fileName.isEmpty() ? DefaultFileName() : fileName, xhm_write_file);
    xml.CreateRoot(rootName);
    for (const TCustomInfo &custom : customContent.list()) {
        TXmlNode node = xml.AddEmptyNodeToRoot(propertyName);
        xml.AddAttribute(node, keyName, custom.key);
        xml.AddAttribute(node, valueName, custom.value);
    }
    xml.Save();
}
