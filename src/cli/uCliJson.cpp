/*
 * Turns a loaded magazine into one JSON object with three keys: config, custom and pages. Settings
 * are read through the setting table's member pointers, one for each name the project document
 * stores. Pages and their embedded objects are written by walking the Qt meta-object properties of
 * their gadgets, so a property declared on those gadgets appears in the output without a change
 * here.
 */
#include "cli/uCliJson.h"

#include "model/uProjectDocument.h"

#include <QJsonArray>
#include <QMetaProperty>

namespace {

// The properties of a gadget from the first one of its own class.
void addProperties(QJsonObject &object, const QMetaObject &metaObject, const void *gadget)
{
    // propertyOffset skips the properties of base classes, so each one is written only by the call
    // for its own class; values are converted by QJsonValue::fromVariant.
    for (int i = metaObject.propertyOffset(); i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        object.insert(QLatin1String(property.name()), QJsonValue::fromVariant(property.readOnGadget(gadget)));
    }
}

} // namespace

QJsonObject MagazineToJson(const TMagazine &magazine)
{
    QJsonObject config;
    for (const QString &name : ProjectDocumentSettings()) {
        const TMagazineSettings::Setting *setting = TMagazineSettings::FindSetting(name);
        // setting->field is a variant of member pointers, and the generic lambda is instantiated
        // for each alternative, so each setting is written with the JSON type of its own field.
        std::visit([&](auto field) { config.insert(name, QJsonValue(magazine.settings.*field)); }, setting->field);
    }

    QJsonArray customs;
    for (const TCustomInfo &info : magazine.custom.list())
        customs.append(QJsonObject{{QStringLiteral("key"), info.key}, {QStringLiteral("value"), info.value}});

    QJsonArray pageList;
    for (const TImageInfo &page : magazine.pages) {
        QJsonObject pageObject;
        addProperties(pageObject, TImageInfo::staticMetaObject, &page);
        QJsonArray objects;
        for (const TEmbeddedInfo &info : page.embeddedInfos()) {
            QJsonObject object;
            addProperties(object, TEmbeddedInfo::staticMetaObject, &info);
            // The kind's properties are inserted after the common ones, so a kind property with
            // the same name replaces the common value in object.
            addProperties(object, info.kindMetaObject(), info.kindGadget());
            object.insert(QStringLiteral("embeddedType"), int(info.embeddedType()));
            objects.append(object);
        }
        pageObject.insert(QStringLiteral("embeddedInfos"), objects);
        pageList.append(pageObject);
    }

    return QJsonObject{{QStringLiteral("config"), config},
                       {QStringLiteral("custom"), customs},
                       {QStringLiteral("pages"), pageList}};
}
