// Where the Android SDK keeps the tools the Tool menu opens, and whether a folder holds an SDK. The
// Windows file names and the Linux ones are both looked for, so an SDK copied from either works.
#pragma once

#include <QString>
#include <QStringList>

enum class TSdkTool { SdkManager, AvdManager, DebugMonitor };

struct TSdkToolFile {
    QString file; // empty when the SDK has no such tool
    QStringList arguments;
};

// The file that opens tool in the SDK folder sdk (empty sdk: none). The SDK manager of older SDKs
// lies in the folder above the one the user chose; the one in the folder itself comes first.
TSdkToolFile FindSdkTool(const QString &sdk, TSdkTool tool);

// Starts the tool: a program of its own, or through the desktop (the Windows names). False when it
// did not start.
bool OpenSdkTool(const TSdkToolFile &tool);

// The mark of the SDK path dialog: the folder holds an SDK's zipalign or adb.
bool IsAndroidSdkFolder(const QString &sdk);

// What the SDK path dialog says of a typed folder: nothing for an empty one, that it does not
// exist, that no SDK is in it, or that one is. isSdk: IsAndroidSdkFolder's answer for it.
QString SdkFolderState(const QString &sdk, bool isSdk);

// As the settings keep it: with a trailing '/', or empty.
QString NormalizedSdkFolder(const QString &typed);
