// A magazine as the main window holds it, loaded from a project document by the commands.
#pragma once

#include "model/uCoverConfig.h"
#include "model/uGlobal.h"
#include "model/uImageInfoPool.h"
#include "model/uUserConfig.h"

// The settings start from the program's defaults, not from the user's settings file, so what a
// command does depends on the document only.
struct TCliMagazine {
    TUser user{GetWorkingFolder() + QStringLiteral("UserConfig")};
    TCustomContent custom;
    TImageInfoPool pool;
    TImageInfoList pages;
};
