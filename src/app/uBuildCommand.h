// The main window's Build command: on while the magazine has pages and no work on it runs. It opens
// the build wizard; afterwards the document takes the settings the wizard stored as one step of its
// history, a magazine with a project document is saved, and the settings file remembers the values
// for the next magazine and the next start.
#pragma once

#include "app/uActions.h"

#include <QObject>
#include <QString>

class QWidget;
class TMagazineController;
class TUser;

class TBuildCommand : public QObject
{
    Q_OBJECT
public:
    TBuildCommand(TUser &user, TActionManager &actions, TMagazineController &controller, QWidget *window);

    void actBuildExecute();

signals:
    // The wizard's result page asks to install the app it built.
    void installRequested(const QString &apkPath);

private:
    void UpdateAction();

    TUser &fUser;
    TActionManager &fActions;
    TMagazineController &fController;
    QWidget *fWindow;
    // The key used last: a keystore with several keys offers it first again during this run.
    QString fKeyAlias;
};
