// Components of the import windows carry their names as objectName: language files and tests find them by it.
#pragma once

#include <QString>

template <class TComponent> TComponent *Named(TComponent *component, const char *name)
{
    component->setObjectName(QString::fromLatin1(name));
    return component;
}
