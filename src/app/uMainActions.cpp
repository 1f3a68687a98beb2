// The main window's action list, menus and tool bar. An action whose work is not available in
// this build stays disabled, so nothing pretends to work.
#include "app/uMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

QAction *TfrmMain::addAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                             const QString &hint)
{
    auto *act = new QAction(caption, this);
    act->setObjectName(QLatin1String(name));
    act->setShortcut(shortcut);
    act->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    act->setStatusTip(hint);
    act->setEnabled(false);
    fActions.insert(QLatin1String(name), act);
    return act;
}

void TfrmMain::CreateActions()
{
    // project
    addAction("actCloseProject", QStringLiteral("New magazine"), QKeySequence(QStringLiteral("Ctrl+N")),
              QStringLiteral("Close current magazine and create a new magazine"));
    addAction("actRenameProject", QStringLiteral("Rename magazine"), QKeySequence(QStringLiteral("Ctrl+R")),
              QStringLiteral("Rename current magazine"));
    addAction("actLoadProject", QStringLiteral("Load magazine"), QKeySequence(QStringLiteral("Ctrl+L")),
              QStringLiteral("Load magazine info and images from config file"));
    addAction("actSaveProject", QStringLiteral("Save mgazine"), QKeySequence(QStringLiteral("Ctrl+S")),
              QStringLiteral("Save the info of magazine and image path into config file"));
    addAction("actSaveProjectAs", QStringLiteral("Save magazine  as..."), QKeySequence(QStringLiteral("Shift+Ctrl+S")),
              QStringLiteral("Save the config file of magazine as..."));
    addAction("actImportProject", QStringLiteral("Import magazine"), QKeySequence(QStringLiteral("Ctrl+I")),
              QStringLiteral("Load config and image files from  a magazine file"));
    addAction("actExportProject", QStringLiteral("Export magzine"), QKeySequence(QStringLiteral("Ctrl+E")),
              QStringLiteral("Export the config and image files to a magazine file"));
    addAction("actOpenRoot", QStringLiteral("Open magazine root path"), {}, {});
    addAction("actExit", QStringLiteral("Exit"), {}, {});
    addAction("actSetGsPath", QStringLiteral("Ghostscript path"), {}, {});
    // page list
    addAction("actAddImageFiles", QStringLiteral("Add image files"), {}, {});
    addAction("actAddImageFolder", QStringLiteral("Add images from folder"), {}, {});
    addAction("actAddPDF", QStringLiteral("Add PDF file"), {}, {});
    addAction("actSelectAll", QStringLiteral("Select all"), {}, {});
    addAction("actRemove", QStringLiteral("Remove"), {}, {});
    addAction("actClear", QStringLiteral("Clear"), {}, {});
    addAction("actMoveup", QStringLiteral("Move up"), QKeySequence(QStringLiteral("Ctrl+Up")), {});
    addAction("actMovedown", QStringLiteral("Move down"), QKeySequence(QStringLiteral("Ctrl+Down")), {});
    addAction("actMovefirst", QStringLiteral("Move first"), {}, {});
    addAction("actMovelast", QStringLiteral("Move last"), {}, {});
    // page view
    addAction("actFitWidth", QStringLiteral("Fit width"), {}, {});
    addAction("actFitHeight", QStringLiteral("Fit height"), {}, {});
    addAction("actReduction", QStringLiteral("Original size"), {}, {});
    addAction("actZoomout", QStringLiteral("Zoom out"), {}, {});
    addAction("actZoomin", QStringLiteral("Zoom in"), {}, {});
    addAction("actEditText", QStringLiteral("Edit text"), {}, {});
    // cover, build, page audio
    addAction("actConfig", QStringLiteral("Config"), {}, {});
    addAction("actCloseConfig", QStringLiteral("Close"), {}, {});
    addAction("actBuild", QStringLiteral("Build magazine"), {}, {});
    addAction("actSelectAudio", QStringLiteral("Select audio"), {}, {});
    addAction("actClearAudio", QStringLiteral("Clear audio"), {}, {});
    addAction("actRunAudio", QStringLiteral("Run"), {}, {});
    addAction("actStopAudio", QStringLiteral("Stop"), {}, {});
    // devices and the Android SDK
    addAction("actSetAndroidSdk", QStringLiteral("Set android sdk path"), {}, {});
    addAction("actManageSDK", QStringLiteral("Manage android SDK"), {}, {});
    addAction("actManageAVD", QStringLiteral("Manage android virtual device"), {}, {});
    addAction("actOpenDebugTool", QStringLiteral("Android debug monitor"), {}, {});
    // help
    addAction("actHelp", QStringLiteral("Help"), QKeySequence(QKeySequence::HelpContents), QStringLiteral("Help"));
    addAction("actContact", QStringLiteral("Contact us.."), {}, {});

    action(QStringLiteral("actStopAudio"))->setVisible(false);

    // The handlers of this window's own panels; an action without one stays disabled. Those that
    // depend on the pages are switched by UpdateControlStates.
    const std::pair<const char *, void (TfrmMain::*)()> handlers[] = {
        {"actCloseProject", &TfrmMain::actCloseProjectExecute},
        {"actRenameProject", &TfrmMain::actRenameProjectExecute},
        {"actLoadProject", &TfrmMain::actLoadProjectExecute},
        {"actSaveProject", &TfrmMain::actSaveProjectExecute},
        {"actSaveProjectAs", &TfrmMain::actSaveProjectAsExecute},
        {"actImportProject", &TfrmMain::actImportProjectExecute},
        {"actExportProject", &TfrmMain::actExportProjectExecute},
        {"actOpenRoot", &TfrmMain::actOpenRootExecute},
        {"actHelp", &TfrmMain::actHelpExecute},
        {"actContact", &TfrmMain::actContactExecute},
    };
    for (const auto &[name, handler] : handlers)
        connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    for (const char *name : {"actRenameProject", "actLoadProject", "actSaveProjectAs", "actImportProject",
                             "actOpenRoot", "actExit", "actHelp", "actContact"})
        action(QLatin1String(name))->setEnabled(true);
    // Ends at once: no close question and no settings written on this path.
    connect(action(QStringLiteral("actExit")), &QAction::triggered, this, [] { std::exit(0); });
}

void TfrmMain::CreateMenus()
{
    auto addAll = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (name == nullptr)
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(name)));
        }
    };
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    addAll(mnuFile, {"actAddImageFiles", "actAddImageFolder", "actAddPDF", nullptr, "actCloseProject",
                     "actRenameProject", nullptr, "actLoadProject", "actSaveProject", "actSaveProjectAs", nullptr,
                     "actImportProject", "actExportProject", nullptr, "actSetGsPath", "actOpenRoot", nullptr,
                     "actExit"});

    mnuImage = menuBar()->addMenu(QStringLiteral("&Image"));
    mnuImage->setObjectName(QStringLiteral("mnuImage"));
    addAll(mnuImage, {"actSelectAll", nullptr, "actMoveup", "actMovedown", "actMovefirst", "actMovelast", nullptr,
                      "actRemove", "actClear"});

    miRun = menuBar()->addMenu(QStringLiteral("&Tool"));
    miRun->setObjectName(QStringLiteral("miRun"));
    addAll(miRun, {"actSetAndroidSdk", nullptr, "actManageSDK", "actManageAVD", "actOpenDebugTool"});
    QMenu *miRunAppIn = miRun->addMenu(QStringLiteral("Install application package file to"));
    miRunAppIn->setObjectName(QStringLiteral("miRunAppIn"));
    miRunAppIn->setEnabled(false);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    addAll(mnuHelp, {"actHelp", "actContact"});

    pmImageList = new QMenu(this);
    pmImageList->setObjectName(QStringLiteral("pmImageList"));
    addAll(pmImageList, {"actAddImageFiles", "actAddImageFolder", "actAddPDF", nullptr, "actSelectAll", nullptr,
                         "actMoveup", "actMovedown", "actMovefirst", "actMovelast", nullptr, "actRemove",
                         "actClear"});
    pmAddImages = new QMenu(this);
    pmAddImages->setObjectName(QStringLiteral("pmAddImages"));
    addAll(pmAddImages, {"actAddImageFiles", "actAddImageFolder"});
}

void TfrmMain::CreateToolBar()
{
    tbMain = addToolBar(QStringLiteral("Main"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMain->setMovable(false);

    // A button runs its action and follows its enabled state but keeps its own caption and picture,
    // which a default action would overwrite at its every change.
    auto toolButton = [this](const char *name, const QString &caption, QAction *act) {
        auto *button = new QToolButton(tbMain);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(act->toolTip());
        button->setEnabled(act->isEnabled());
        connect(act, &QAction::enabledChanged, button, &QWidget::setEnabled);
        connect(button, &QToolButton::clicked, act, &QAction::trigger);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tbMain->addWidget(button);
        return button;
    };
    auto *btnLoad = toolButton("btnLoad", QStringLiteral("Load"), action(QStringLiteral("actLoadProject")));
    btnLoad->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    auto *btnSave = toolButton("btnSave", QStringLiteral("Save"), action(QStringLiteral("actSaveProject")));
    btnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    tbMain->addSeparator();

    btnAddImages = toolButton("btnAddImages", QStringLiteral("Add images"), action(QStringLiteral("actAddImageFiles")));
    btnAddImages->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnSelAddWay = new QToolButton(tbMain);
    btnSelAddWay->setObjectName(QStringLiteral("btnSelAddWay"));
    btnSelAddWay->setArrowType(Qt::DownArrow);
    btnSelAddWay->setMaximumWidth(16);
    // The menu drops at the lower left corner of btnAddImages, under the button it belongs to.
    connect(btnSelAddWay, &QToolButton::clicked, this,
            [this] { pmAddImages->popup(btnAddImages->mapToGlobal(btnAddImages->rect().bottomLeft())); });
    tbMain->addWidget(btnSelAddWay);
    btnAddPDF = toolButton("btnAddPDF", QStringLiteral("Add &PDF file"), action(QStringLiteral("actAddPDF")));
    btnAddPDF->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tbMain->addSeparator();

    auto *btnSetting = toolButton("btnSetting", QStringLiteral("Config"), action(QStringLiteral("actConfig")));
    btnSetting->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    auto *btnBuild = toolButton("btnBuild", QStringLiteral("Build"), action(QStringLiteral("actBuild")));
    btnBuild->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    tbMain->addSeparator();
    auto *btnHelp = toolButton("btnHelp", QStringLiteral("Help"), action(QStringLiteral("actHelp")));
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
}
