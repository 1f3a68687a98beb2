/*
 * Wires the Tool menu's SDK commands. toolActions pairs each command with the tool it opens, and
 * the same table drives enabling, opening and the not-found warning. A tool command is enabled
 * only when FindSdkTool finds its file in the stored SDK path, and both accepting the path dialog
 * and a missing file recheck the commands.
 */
#include "devices/uSdkToolActions.h"

#include "app/uActions.h"
#include "devices/uFrmSetAndroidSDK.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uMessenger.h"

#include <QAction>

namespace
{

const std::pair<TAction, TSdkTool> toolActions[] = {
    {TAction::ManageSDK, TSdkTool::SdkManager},
    {TAction::ManageAVD, TSdkTool::AvdManager},
    {TAction::OpenDebugTool, TSdkTool::DebugMonitor},
};

} // namespace

TSdkToolActions::TSdkToolActions(TUser &user, TActionManager &actions, QWidget *window)
    : QObject(window), fUser(user), fActions(actions), fWindow(window)
{
    QAction *setSdk = actions.action(TAction::SetAndroidSdk);
    setSdk->setEnabled(true);
    connect(setSdk, &QAction::triggered, this, &TSdkToolActions::actSetAndroidSdkExecute);
    for (const auto &[action, tool] : toolActions)
        connect(actions.action(action), &QAction::triggered, this, [this, tool = tool] { OpenTool(tool); });
    // The commands start in step with the stored path, before the menu is ever opened.
    UpdateActions();
}

void TSdkToolActions::UpdateActions()
{
    for (const auto &[action, tool] : toolActions)
        fActions.action(action)->setEnabled(!FindSdkTool(fUser.androidSdk(), tool).file.isEmpty());
}

void TSdkToolActions::actSetAndroidSdkExecute()
{
    TfrmSetAndroidSDK dialog(fUser, fWindow);
    // A cancelled dialog leaves the setting unchanged, so nothing is rechecked.
    if (dialog.exec() != QDialog::Accepted)
        return;
    UpdateActions();
}

void TSdkToolActions::OpenTool(TSdkTool tool)
{
    const QString sdk = fUser.androidSdk();
    // With no SDK set, nothing is opened and nothing is said.
    if (sdk.isEmpty())
        return;
    const TSdkToolFile file = FindSdkTool(sdk, tool);
    // The SDK may have changed on disk since the menu was opened.
    if (file.file.isEmpty()) {
        // The warning names the tool by its command's own menu text, then the recheck disables the
        // missing tool's command.
        for (const auto &[action, kind] : toolActions)
            if (kind == tool)
                ShowWarning(fWindow, FormatMessage(485, fActions.action(action)->text()));
        UpdateActions();
        return;
    }
    // A file that was found but did not start gets a warning naming the file.
    if (!OpenSdkTool(file))
        ShowWarning(fWindow, FormatMessage(484, file.file));
}
