// A magazine as a value: what a project document or a package holds. Loading, saving, exporting,
// importing and building work on it; the open magazine with its undo history is TMagazineDocument.
#pragma once

#include "model/uCustomContent.h"
#include "model/uImageInfo.h"
#include "model/uMagazineSettings.h"

struct TMagazine {
    TMagazineSettings settings;
    TCustomContent custom;
    TImageInfoList pages; // page order
};
