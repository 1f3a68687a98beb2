// What one fuzz input does to the project document loader and the package reader. The libFuzzer
// targets call these, and tst_fuzzregressions replays the kept inputs through the same code.
#pragma once

#include "model/uGlobal.h"
#include "model/uMagazinePackage.h"
#include "model/uProjectDocument.h"
#include "model/uSafePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzzing
{

inline const QString &workFolder()
{
    static const QTemporaryDir folder;
    static const QString path = IncludeBackslash(folder.path());
    return path;
}

inline QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = workFolder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

// Loads the bytes as a project document, saves what was read and loads that again. False when a
// document that was read does not read back the same (pages, name, objects).
inline bool projectDocument(const uint8_t *data, size_t size)
{
    const QString path = writeInput(QStringLiteral("document.xml"), data, size);
    TMagazine magazine;
    try {
        LoadProjectDocument(path, magazine);
    } catch (const EPagelarkError &) {
        return true; // refused with a message
    }
    const QString saved = workFolder() + QStringLiteral("saved.xml");
    SaveProjectDocument(saved, magazine);
    TMagazine again;
    LoadProjectDocument(saved, again);
    // The name reads back exactly: a "]]>" in it is split across two sections, not dropped.
    if (again.pages.size() != magazine.pages.size() ||
        again.settings.ApplicationName() != magazine.settings.ApplicationName())
        return false;
    for (size_t i = 0; i < magazine.pages.size(); ++i)
        if (again.pages[i].embeddedInfos().size() != magazine.pages[i].embeddedInfos().size())
            return false;
    return true;
}

// Reads the bytes as a magazine package: extracted (within small limits) and its document loaded as
// an import loads it, or refused with a message. False when a refused package left anything, or
// an accepted one wrote outside its folder or named a file outside it.
inline bool package(const uint8_t *data, size_t size)
{
    const QString path = writeInput(QStringLiteral("magazine.amp"), data, size);
    const QString magazines = workFolder() + QStringLiteral("magazines/");
    const QString folder = magazines + QStringLiteral("magazine/");
    bool sound = true;
    TPackageLimits limits;
    limits.maxEntries = 64;
    limits.maxTotalBytes = 1 << 20;
    limits.ratioFloorBytes = 1 << 20;
    limits.spareBytes = 0;
    try {
        const QString document = ExtractPackage(path, folder, nullptr, limits);
        TMagazine magazine;
        TLoadOptions options;
        options.packageFolder = folder;
        LoadProjectDocument(document, magazine, options);
        for (const TImageInfo &page : magazine.pages)
            sound = sound && page.resourceImage().startsWith(folder);
    } catch (const EPagelarkError &) {
        sound = !QFileInfo::exists(folder);
    }
    DeleteFolder(folder);
    // Nothing else may appear beside the magazine's folder or in the work folder.
    sound =
        sound && QDir(magazines).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    const QStringList own = {QStringLiteral("document.xml"), QStringLiteral("saved.xml"),
                             QStringLiteral("magazine.amp"), QStringLiteral("magazines")};
    for (const QString &name :
         QDir(workFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        sound = sound && own.contains(name);
    return sound;
}

} // namespace fuzzing
