// The program block: settings, message table, single instance, main window, and the file the
// program was asked to open.
#include "app/uMagazineController.h"
#include "app/uMain.h"
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uMessenger.h"
#include "ui/uWidgetProperties.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QTimer>

namespace {

// Shows the text of a failure that escaped an event handler, and goes on.
class TPagelarkApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const EPagelarkError &error) {
            ShowError(activeWindow(), error.message());
        } catch (const std::exception &error) {
            ShowError(activeWindow(), QString::fromLocal8Bit(error.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    TPagelarkApplication app(argc, argv);
    // No display name: window captions are exactly the magazine's, without the program's name added.
    QApplication::setApplicationName(QStringLiteral("Pagelark"));
    InstallWidgetPropertyText();

    LoadProgramMessages();

    // One instance per user: the lock lies beside the settings file both would write, whatever the
    // temporary folder is. A second start ends silently.
    const QString working = GetWorkingFolder();
    QDir().mkpath(working);
    QLockFile instanceLock(working + QStringLiteral(".instance.lock"));
    instanceLock.setStaleLockTime(0);
    if (!instanceLock.tryLock(0))
        return 0;

    TUser user(working + QStringLiteral("UserConfig"));
    const QString settingsProblem = user.LoadConfigs();

    TfrmMain frmMain(user);
    if (!frmMain.FormCreate())
        return 0;
    frmMain.show();
    // Once the window shows its first magazine: the settings that could not be read are reported,
    // then a project document or package given on the command line (a file manager's "open with")
    // opens, one message after the other.
    QTimer::singleShot(0, &frmMain, [&frmMain, settingsProblem, files = app.arguments().mid(1)] {
        if (!settingsProblem.isEmpty())
            ShowWarning(&frmMain, settingsProblem);
        if (!files.isEmpty())
            frmMain.controller().OpenFile(files.first());
    });
    return app.exec();
}
