// The loaded magazine as JSON, for `pagelark-cli show`.
#pragma once

#include "model/uMagazine.h"

#include <QJsonObject>

// "config": every setting a project document stores, by setting name; "custom": [{key, value}];
// "pages": each page's stored properties with "embeddedInfos", its objects' stored properties and
// "embeddedType". Enumerations are written as their numbers.
QJsonObject MagazineToJson(const TMagazine &magazine);
