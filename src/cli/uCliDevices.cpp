// The device commands: the connected devices, and installing an app on one of them, through the
// same adb wrapper as the Tool menu.
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "devices/uADB.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"

#include <QFileInfo>

namespace
{

// The adb the program would use: the settings file names the Android SDK the user set. Only read.
TAdbTool userAdbTool()
{
    TUser user(GetWorkingFolder() + QStringLiteral("UserConfig"));
    user.LoadConfigs();
    return TAdbTool(FindAdbProgram(user.androidSdk()));
}

} // namespace

void CliDevices(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(0, 0);
    const TDeviceList devices = userAdbTool().listVirtualDevices(&output.job);
    if (devices.empty())
        output.err << Messages.at(135) << '\n';
    for (const TDeviceInfo &device : devices)
        output.out << device.serial << '\t' << device.name << '\t' << device.state << '\n';
}

void CliInstall(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    const QString apkPath = QFileInfo(arguments.positional(0)).absoluteFilePath();
    if (!QFileInfo(apkPath).isFile())
        throw EPagelarkError(FormatMessage(93, apkPath));
    const TAdbTool adb = userAdbTool();
    const TDeviceInfo device =
        ChooseInstallTarget(adb.listVirtualDevices(&output.job), arguments.value(QStringLiteral("serial")));
    const TInstallResult result = adb.installToDevices(device, apkPath, &output.job);
    if (!result.succeeded)
        throw EPagelarkError(result.message);
    output.out << result.message << '\n';
}
