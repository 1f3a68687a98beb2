/*
 * Keeps the Build action on only while the controller is idle and the magazine has at least one
 * page, checking again after page inserts, page removals, document resets and busy changes.
 * Running it shows the publish wizard modally. Afterwards the key alias comes back from the
 * wizard, the wizard's settings become a document change, a magazine with a document path is
 * saved, and the settings file is written.
 */
#include "app/uBuildCommand.h"

#include "app/uMagazineController.h"
#include "publish/uFrmPublish.h"

#include <QAction>

TBuildCommand::TBuildCommand(TUser &user, TActionManager &actions, TMagazineController &controller, QWidget *window)
    : QObject(window), fUser(user), fActions(actions), fController(controller), fWindow(window)
{
    connect(actions.action(TAction::Build), &QAction::triggered, this, &TBuildCommand::actBuildExecute);
    TMagazineDocument &document = controller.document();
    // Both page signals share one slot, and the loop over member pointers keeps those connections
    // in step.
    for (auto signal : {&TMagazineDocument::pagesInserted, &TMagazineDocument::pagesRemoved})
        connect(&document, signal, this, &TBuildCommand::UpdateAction);
    connect(&document, &TMagazineDocument::wasReset, this, &TBuildCommand::UpdateAction);
    connect(&controller, &TMagazineController::busyChanged, this, &TBuildCommand::UpdateAction);
    // Sets the first state, since no signal has fired yet during construction.
    UpdateAction();
}

void TBuildCommand::UpdateAction()
{
    fActions.action(TAction::Build)->setEnabled(!fController.isBusy() && fController.document().pageCount() > 0);
}

void TBuildCommand::actBuildExecute()
{
    TMagazineDocument &document = fController.document();
    TfrmPublish wizard(fUser, document.magazine(), document.path(), fWindow);
    wizard.setKeyAlias(fKeyAlias);
    connect(&wizard, &TfrmPublish::installRequested, this, &TBuildCommand::installRequested);
    // exec blocks until the wizard closes, so the steps below read the wizard's final values.
    wizard.exec();
    // An empty alias keeps the remembered one rather than clearing it.
    if (!wizard.keyAlias().isEmpty())
        fKeyAlias = wizard.keyAlias();
    // Compared first, so an unchanged wizard adds no step to the document's history.
    if (wizard.settings() != document.settings())
        document.changeSettings(wizard.settings());
    // A magazine with a project document keeps what the build used in it; one without stays marked
    // as modified through the step above.
    if (!document.path().isEmpty())
        fController.SaveMagazine();
    fController.SaveSettings();
}
