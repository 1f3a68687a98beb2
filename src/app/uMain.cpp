/*
 * Builds the main window from the action manager, the magazine controller, the menus, the tool
 * bar, the panels and the device tools. It connects them so that the caption, the status bar and
 * the page-list controls follow the document and the busy state. Start-up has two steps:
 * FormCreate checks Java and creates the working folders, and the first show applies the language
 * and opens the first magazine. Closing the window and dropping files go through the controller,
 * which asks about unsaved changes and adds dropped images as pages.
 */
#include "app/uMain.h"

#include "app/uBuildCommand.h"
#include "app/uMagazineController.h"
#include "app/uPageListPanel.h"
#include "devices/uDeviceTools.h"
#include "devices/uInstallPanel.h"
#include "editor/uCoverEditor.h"
#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uImageInfo.h"
#include "model/uMessages.h"
#include "publish/uFindJre.h"
#include "ui/uExtendDialogs.h"
#include "ui/uLanguage.h"
#include "ui/uMessenger.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString captionPrefix = QStringLiteral("Pagelark-");

} // namespace

TfrmMain::TfrmMain(TUser &user, QWidget *parent)
    : QMainWindow(parent), fUser(user), fActions(std::make_unique<TActionManager>(this)),
      fController(new TMagazineController(user, *fActions, this))
{
    setObjectName(QStringLiteral("frmMain"));
    CreateMenus();
    CreateToolBar();
    CreatePanels();
    // Comes after CreateMenus because it is handed the miRun menu.
    fDeviceTools = new TDeviceTools(fUser, document(), *fActions, miRun, this);
    addDockWidget(Qt::BottomDockWidgetArea, fDeviceTools->panel());
    fDeviceTools->panel()->hide();
    ShowMagazineCaption();
    setAcceptDrops(true);
    TMagazineDocument &magazine = document();
    for (auto signal : {&TMagazineDocument::settingsChanged, &TMagazineDocument::wasReset})
        connect(&magazine, signal, this, &TfrmMain::ShowMagazineCaption);
    connect(fPagePanel, &TPageListPanel::selectionChanged, this, &TfrmMain::ShowStatus);
    connect(fController, &TMagazineController::busyChanged, this, &TfrmMain::SetListBusy);
    // The window is the parent and owns it; only its install request is connected here.
    auto *build = new TBuildCommand(user, *fActions, *fController, this);
    connect(build, &TBuildCommand::installRequested, fDeviceTools, &TDeviceTools::InstallPackage);
    // Leaving asks like closing the window does: nothing unsaved is dropped without a question.
    connect(action(TAction::Exit), &QAction::triggered, this, &QWidget::close);
    resize(1280, 800);
}

TfrmMain::~TfrmMain() = default;

TMagazineDocument &TfrmMain::document() const
{
    return fController->document();
}

bool TfrmMain::CheckJavaAtStart()
{
    const QString java = FindJava();
    // Any result other than these two failure strings counts as a usable Java.
    if (java != QLatin1String("JavaNotExists") && java != QLatin1String("NeedJre6Up"))
        return true;
    ShowNotice(this, Messages[72]);
    OpenHelp(73);
    return false;
}

bool TfrmMain::FormCreate()
{
    if (!CheckJavaAtStart())
        return false;
    const QString working = GetWorkingFolder();
    // mkpath also succeeds for folders that already exist, so this can run on every start.
    for (const QString &folder : {working, working + QStringLiteral("Magazines/"), working + QStringLiteral("Projects/")})
        QDir().mkpath(folder);
    return true;
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // fShown makes FormShow run only on the first show, not each time the window is shown again.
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
        ShowWarning(this, error.message());
    }
    // The first magazine opens after the language is applied; a language failure only raises a
    // warning.
    fController->StartFirstMagazine();
    pgcPages->setTabVisible(pgcPages->indexOf(tsSearch), false);
    pgcPages->setTabVisible(pgcPages->indexOf(tsCover), false);
    pgcPages->setCurrentIndex(0);
    nbProperty->setCurrentIndex(0);
    ShowStatus();
}

void TfrmMain::ShowMagazineCaption()
{
    setWindowTitle(captionPrefix + document().settings().ApplicationName());
}

void TfrmMain::ShowStatus()
{
    sbPanel0->setText(fPagePanel->StatusText());
}

void TfrmMain::SetListBusy(bool busy)
{
    btnAddImages->setEnabled(!busy);
    btnSelAddWay->setEnabled(!busy);
    fPagePanel->SetBusy(busy);
    fCoverEditor->SetBusy(busy);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // While a job runs, the window refuses to close. Otherwise the unsaved-changes question can
    // cancel the close, and only an accepted close writes the settings.
    if (fController->isBusy() || !fController->AskSaveChanges(97)) {
        event->ignore();
        return;
    }
    fController->SaveSettings();
    event->accept();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted here; the filter for local image files runs on drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile() && IsWebImageFile(url.toLocalFile()))
            files.append(url.toLocalFile());
    // The drop is accepted even when the controller is busy or no file qualifies; in those cases
    // no pages are added.
    event->acceptProposedAction();
    if (!fController->isBusy())
        fController->AddImagePages(files);
}
