// The program block: settings, message table, single instance, main window.
#include "app/uMain.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "model/uMessages.h"
#include "ui/uWidgetProperties.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>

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
            QMessageBox::critical(activeWindow(), ApplicationTitle(), error.message());
        } catch (const std::exception &error) {
            QMessageBox::critical(activeWindow(), ApplicationTitle(), QString::fromLocal8Bit(error.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    TPagelarkApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagelark"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pagelark"));
    InstallWidgetPropertyText();

    TUser user(GetWorkingFolder() + QStringLiteral("UserConfig"));
    user.LoadConfigs();

    LoadProgramMessages();

    // One instance at a time: a second start ends silently.
    const QString lockFolder = GetTempFolder() + QStringLiteral("Vendrix/Pagelark/");
    QDir().mkpath(lockFolder);
    QLockFile instanceLock(lockFolder + QStringLiteral("Pagelark.lock"));
    instanceLock.setStaleLockTime(0);
    if (!instanceLock.tryLock(0))
        return 0;

    TfrmMain frmMain(user);
    if (!frmMain.FormCreate())
        return 0;
    frmMain.show();
    return app.exec();
}
