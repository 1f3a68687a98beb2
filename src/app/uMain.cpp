#include "app/uMain.h"

#include "app/uPageThumbnails.h"
#include "publish/uFindJre.h"
#include "import/uPageList.h"
#include "model/uCoverConfig.h"
#include "model/uGlobal.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uLanguage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

const QString captionPrefix = QStringLiteral("Pagelark-");
const QString contactAddress = QStringLiteral("https://www.vendrix.com/contact");

} // namespace

TfrmMain::TfrmMain(TUser &user, QWidget *parent)
    : QMainWindow(parent), fUser(user), fCustom(std::make_unique<TCustomContent>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(captionPrefix + QStringLiteral("New magazine"));
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreatePanels();
    CreatePageList();
    resize(1280, 800);
}

TfrmMain::~TfrmMain()
{
    FreePageList();
}

bool TfrmMain::CheckJavaAtStart()
{
    const QString java = FindJava();
    if (java != QLatin1String("JavaNotExists") && java != QLatin1String("NeedJre6Up"))
        return true;
    QMessageBox::information(this, ApplicationTitle(), Messages[72]);
    ShellOpen(Messages[73].startsWith(QLatin1String("http")) ? Messages[73] : GetProgramFolder() + Messages[73]);
    return false;
}

bool TfrmMain::FormCreate()
{
    if (!CheckJavaAtStart())
        return false;
    const QString working = GetWorkingFolder();
    for (const QString &folder : {working, working + QStringLiteral("Magazines/"), working + QStringLiteral("Projects/")})
        QDir().mkpath(folder);
    return true;
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!fShown) {
        fShown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    try {
        ApplyLanguage(this);
    } catch (const EPagelarkError &error) {
        QMessageBox::warning(this, ApplicationTitle(), error.message());
    }
    StartNewMagazine();
    try {
        fCustom = TCustomManager::LoadFromSingleFile();
    } catch (const EPagelarkError &error) {
        QMessageBox::warning(this, ApplicationTitle(), error.message());
    }
    pgcPages->setTabVisible(pgcPages->indexOf(tsSearch), false);
    pgcPages->setTabVisible(pgcPages->indexOf(tsCover), false);
    pgcPages->setCurrentIndex(0);
    nbProperty->setCurrentIndex(0);
    UpdateControlStates();
    fApplicationPath = GetProgramFolder();
}

void TfrmMain::StartNewMagazine()
{
    fPageList->Clear();
    sbPanel0->clear();
    ApplyNewMagazineDefaults(fUser);
    fProjectPath.clear();
    setWindowTitle(captionPrefix + QStringLiteral("New magazine"));
    action(QStringLiteral("actSaveProject"))->setEnabled(false);
    action(QStringLiteral("actExportProject"))->setEnabled(false);
    UpdateControlStates();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::FormClose()
{
    try {
        fUser.SaveConfigs();
        TCustomManager::SaveToSingleFile(*fCustom);
    } catch (const EPagelarkError &error) {
        QMessageBox::warning(this, ApplicationTitle(), error.message());
    }
    StopAllGifAnimations();
}

void TfrmMain::actRenameProjectExecute()
{
    const QString name = AskString(Messages[106], fUser.ApplicationName(), stString, false, this);
    if (name.isEmpty())
        return;
    fUser.set_ApplicationName(name);
    if (!fProjectPath.isEmpty())
        UpdateDocumentName(fProjectPath, name);
    setWindowTitle(captionPrefix + name);
}

void TfrmMain::actOpenRootExecute()
{
    const QString folder = GetWorkingFolder() + QStringLiteral("Magazines/");
    QDir().mkpath(folder);
    ShellOpen(folder);
}

void TfrmMain::actHelpExecute()
{
    ShellOpen(fApplicationPath + Messages[75]);
}

void TfrmMain::actContactExecute()
{
    ShellOpen(contactAddress);
}
