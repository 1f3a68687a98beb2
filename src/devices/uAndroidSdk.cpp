/*
 * Finds files inside an Android SDK folder: the launchers of its SDK manager, AVD manager and
 * debug monitor, and whether the folder holds zipalign or adb at all. Each lookup tries a fixed
 * list of candidate paths in order and takes the first one that is a regular file. A tool found
 * this way is started directly when it is executable, else handed to the desktop to open. Folder
 * paths get their trailing separator from IncludeBackslash before file names are appended.
 */
#include "devices/uAndroidSdk.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{

QString firstExisting(const QStringList &candidates)
{
    for (const QString &file : candidates)
        if (QFileInfo(file).isFile())
            return file;
    return QString();
}

// The folder above sdk, with its trailing '/'.
QString parentFolder(const QString &sdk)
{
    const QString folder = ExcludeBackslash(sdk);
    // If ExcludeBackslash leaves "/opt/a/sdk", the result is "/opt/a/"; a folder without '/' gives
    // an empty string, since lastIndexOf returns -1.
    return folder.left(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

TSdkToolFile FindSdkTool(const QString &sdk, TSdkTool tool)
{
    if (sdk.isEmpty())
        return {};
    const QString root = IncludeBackslash(sdk);
    switch (tool) {
    case TSdkTool::SdkManager:
        // SDK Manager.exe is looked for in the SDK and in the folder above it, then tools/android;
        // no arguments are passed.
        return {firstExisting({root + QStringLiteral("SDK Manager.exe"),
                               parentFolder(root) + QStringLiteral("SDK Manager.exe"),
                               root + QStringLiteral("tools/android")}),
                {}};
    case TSdkTool::AvdManager:
        // The AVD manager is the android script started with the avd argument.
        return {firstExisting(
                    {root + QStringLiteral("tools/android.bat"), root + QStringLiteral("tools/android")}),
                {QStringLiteral("avd")}};
    case TSdkTool::DebugMonitor:
        return {firstExisting(
                    {root + QStringLiteral("tools/monitor.bat"), root + QStringLiteral("tools/monitor")}),
                {}};
    }
    // Reached only for a tool value outside the listed cases; an empty file means not found.
    return {};
}

bool OpenSdkTool(const TSdkToolFile &tool)
{
    if (tool.file.isEmpty())
        return false;
    // A RunNoWait result of -1 counts as failure; a file without execute permission is opened
    // through QDesktopServices instead.
    if (QFileInfo(tool.file).isExecutable())
        return RunNoWait(tool.file, tool.arguments) != -1;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(tool.file));
}

bool IsAndroidSdkFolder(const QString &sdk)
{
    if (sdk.isEmpty())
        return false;
    const QString root = IncludeBackslash(sdk);
    QStringList candidates{
        root + QStringLiteral("tools/zipalign.exe"), root + QStringLiteral("tools/zipalign"),
        root + QStringLiteral("platform-tools/adb"), root + QStringLiteral("platform-tools/adb.exe")};
    // Newer SDKs keep zipalign in one folder per build-tools version.
    const QString buildTools = root + QStringLiteral("build-tools/");
    // Every version folder under build-tools is searched for both names; any one zipalign or adb
    // found makes the folder count as an SDK.
    for (const QString &version : QDir(buildTools).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const char *name : {"zipalign", "zipalign.exe"})
            candidates << buildTools + version + QLatin1Char('/') + QLatin1String(name);
    return !firstExisting(candidates).isEmpty();
}

QString SdkFolderState(const QString &sdk, bool isSdk)
{
    // Blank input gives no text; a path that is not a folder gives the not-a-folder message
    // whatever isSdk says.
    if (sdk.trimmed().isEmpty())
        return QString();
    if (!QFileInfo(sdk).isDir())
        return FormatMessage(481, sdk);
    return isSdk ? Messages.at(483) : FormatMessage(482, sdk);
}

QString NormalizedSdkFolder(const QString &typed)
{
    // The typed text is trimmed first, so blanks around a pasted path do not end up inside the
    // folder name.
    return IncludeBackslash(typed.trimmed());
}
