#include "cli/uCliJson.h"

#include "model/uCoverConfig.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"

#include <QJsonArray>
#include <QMetaProperty>

namespace {

template <class T> QJsonValue settingValue(const TUser &user, T TUser::*field)
{
    return QJsonValue(user.*field);
}

// The stored properties of a gadget (run-time ones such as objectId are not part of the magazine).
QJsonObject storedProperties(const QMetaObject &metaObject, const void *gadget)
{
    QJsonObject object;
    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (!property.isStored())
            continue;
        const QVariant value = property.readOnGadget(gadget);
        object.insert(QLatin1String(property.name()),
                      property.isEnumType() ? QJsonValue(value.toInt()) : QJsonValue::fromVariant(value));
    }
    return object;
}

} // namespace

QJsonObject MagazineToJson(const TUser &user, const TCustomContent &custom, const TImageInfoList &pages)
{
    QJsonObject config;
    for (const QString &name : ProjectDocumentSettings()) {
        const TUser::Setting *setting = TUser::FindSetting(name);
        config.insert(name, std::visit([&user](auto field) { return settingValue(user, field); }, setting->field));
    }

    QJsonArray customs;
    for (const TCustomInfo &info : custom.list())
        customs.append(QJsonObject{{QStringLiteral("key"), info.key}, {QStringLiteral("value"), info.value}});

    QJsonArray pageList;
    for (const TImageInfo *page : pages) {
        QJsonObject pageObject = storedProperties(TImageInfo::staticMetaObject, page);
        QJsonArray objects;
        const TEmbeddedInfos &infos = page->embeddedInfos();
        for (int i = 0; i < infos.Count(); ++i) {
            const TEmbeddedInfo *info = infos.getEmbeddedInfo(i);
            QJsonObject object = storedProperties(info->gadgetMetaObject(), info);
            object.insert(QStringLiteral("embeddedType"), infos.getEmbeddedType(i));
            objects.append(object);
        }
        pageObject.insert(QStringLiteral("embeddedInfos"), objects);
        pageList.append(pageObject);
    }

    return QJsonObject{{QStringLiteral("config"), config},
                       {QStringLiteral("custom"), customs},
                       {QStringLiteral("pages"), pageList}};
}
