// The main window's menus and tool bar, made of the actions of the action manager. An action whose
// work is not available in this build stays disabled, so nothing pretends to work.
#include "app/uMain.h"
#include "ui/uExtendDialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

// Fills the menu bar and two pop-up menus with the manager's actions. Each QAction can sit in
// several menus, so its enabled state and triggering are the same wherever it appears. The Image
// entries, for example, are repeated in pmImageList.
void TfrmMain::CreateMenus()
{
    // Entries are added in the order listed. A nullptr entry becomes a separator, and any other
    // entry is looked up by its object name through action().
    auto addAll = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (name == nullptr)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
    };
    // Gives the menu an object name and hands it back, so that creating, naming and storing a menu
    // fit in one expression.
    auto named = [](QMenu *menu, const char *name) {
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    mnuFile = named(menuBar()->addMenu(QStringLiteral("&File")), "mnuFile");
    addAll(mnuFile, {"actAddImageFiles", "actAddImageFolder", "actAddPDF", nullptr, "actCloseProject",
                     "actRenameProject", nullptr, "actLoadProject", "actSaveProject", "actSaveProjectAs", nullptr,
                     "actImportProject", "actExportProject", nullptr, "actSetGsPath", "actOpenRoot", nullptr,
                     "actExit"});

    mnuEdit = named(menuBar()->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    addAll(mnuEdit, {"actUndo", "actRedo", nullptr, "actConfig"});

    mnuImage = named(menuBar()->addMenu(QStringLiteral("&Image")), "mnuImage");
    addAll(mnuImage, {"actSelectAll", nullptr, "actMoveup", "actMovedown", "actMovefirst", "actMovelast", nullptr,
                      "actRemove", "actClear"});

    miRun = named(menuBar()->addMenu(QStringLiteral("&Tool")), "miRun");
    addAll(miRun, {"actSetAndroidSdk", nullptr, "actManageSDK", "actManageAVD", "actOpenDebugTool"});
    // This submenu is created disabled and nothing is added to it here, so it stays an inert entry
    // of the Tool menu.
    QMenu *miRunAppIn = named(miRun->addMenu(QStringLiteral("Install application package file to")), "miRunAppIn");
    miRunAppIn->setEnabled(false);

    mnuHelp = named(menuBar()->addMenu(QStringLiteral("&Help")), "mnuHelp");
    addAll(mnuHelp, {"actHelp", "actContact"});

    // This is the list's context menu. Its parent is the window, so the window deletes it. It
    // shares the Image menu's actions, so any enabling done for one menu holds for both.
    pmImageList = named(new QMenu(this), "pmImageList");
    addAll(pmImageList, {"actAddImageFiles", "actAddImageFolder", "actAddPDF", nullptr, "actSelectAll", nullptr,
                         "actMoveup", "actMovedown", "actMovefirst", "actMovelast", nullptr, "actRemove",
                         "actClear"});
    // btnSelAddWay's click handler reads pmAddImages only when the button is clicked, so this menu
    // has to exist before that first click.
    pmAddImages = named(new QMenu(this), "pmAddImages");
    addAll(pmAddImages, {"actAddImageFiles", "actAddImageFolder"});
}

// Builds a fixed tool bar with text under the icons. Every button is wired to an action by hand
// instead of through setDefaultAction.
void TfrmMain::CreateToolBar()
{
    tbMain = addToolBar(QStringLiteral("Main"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMain->setMovable(false);

    // A button runs its action and follows its enabled state but keeps its own caption and picture,
    // which a default action would overwrite at its every change.
    auto toolButton = [this](const char *name, const QString &caption, QAction *act) {
        // The tooltip is copied from the action once, when the button is made. Later changes to
        // the action's tooltip do not reach the button.
        auto *button = NamedToolButton(tbMain, name, caption, act->toolTip());
        // The current enabled state is copied first, because enabledChanged only reports later
        // changes.
        button->setEnabled(act->isEnabled());
        connect(act, &QAction::enabledChanged, button, &QWidget::setEnabled);
        // A click triggers the action. The button is disabled whenever the action is, so a click
        // cannot run a disabled action.
        connect(button, &QToolButton::clicked, act, &QAction::trigger);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tbMain->addWidget(button);
        return button;
    };
    auto *btnLoad = toolButton("btnLoad", QStringLiteral("Load"), action(TAction::LoadProject));
    btnLoad->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    auto *btnSave = toolButton("btnSave", QStringLiteral("Save"), action(TAction::SaveProject));
    btnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    tbMain->addSeparator();

    btnAddImages = toolButton("btnAddImages", QStringLiteral("Add images"), action(TAction::AddImageFiles));
    btnAddImages->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnSelAddWay = new QToolButton(tbMain);
    btnSelAddWay->setObjectName(QStringLiteral("btnSelAddWay"));
    btnSelAddWay->setArrowType(Qt::DownArrow);
    btnSelAddWay->setAccessibleName(QStringLiteral("Add images from"));
    // The 16-pixel limit keeps the arrow a narrow strip beside Add images, which makes the two
    // read as one split button.
    btnSelAddWay->setMaximumWidth(16);
    // The menu drops at the lower left corner of btnAddImages, under the button it belongs to.
    connect(btnSelAddWay, &QToolButton::clicked, this,
            [this] { pmAddImages->popup(btnAddImages->mapToGlobal(btnAddImages->rect().bottomLeft())); });
    tbMain->addWidget(btnSelAddWay);
    // The & in the caption makes P the mnemonic, so Alt+P presses this button.
    btnAddPDF = toolButton("btnAddPDF", QStringLiteral("Add &PDF file"), action(TAction::AddPDF));
    btnAddPDF->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tbMain->addSeparator();

    auto *btnSetting = toolButton("btnSetting", QStringLiteral("Config"), action(TAction::Config));
    btnSetting->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    auto *btnBuild = toolButton("btnBuild", QStringLiteral("Build"), action(TAction::Build));
    btnBuild->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    tbMain->addSeparator();
    auto *btnHelp = toolButton("btnHelp", QStringLiteral("Help"), action(TAction::Help));
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
}
