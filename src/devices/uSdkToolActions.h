// The Tool menu's Android SDK commands: setting the SDK path, and opening the SDK manager, the
// virtual device manager and the debug monitor when the SDK has them.
#pragma once

#include "devices/uAndroidSdk.h"

#include <QObject>

class QWidget;
class TActionManager;
class TUser;

class TSdkToolActions : public QObject
{
    Q_OBJECT
public:
    TSdkToolActions(TUser &user, TActionManager &actions, QWidget *window);

    // Each opening of the Tool menu: a tool's command is on when the SDK has its file.
    void UpdateActions();

private:
    void actSetAndroidSdkExecute();
    void OpenTool(TSdkTool tool);

    TUser &fUser;
    TActionManager &fActions;
    QWidget *fWindow;
};
