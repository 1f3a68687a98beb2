// Every command of the main window, keyed by one enumeration: its action with caption, shortcut and
// hint, created once. Menus, the tool bars and the panels take their actions from here.
#pragma once

#include <QObject>

#include <array>

class QAction;
class QWidget;

enum class TAction {
    // the magazine
    CloseProject,
    RenameProject,
    LoadProject,
    SaveProject,
    SaveProjectAs,
    ImportProject,
    ExportProject,
    OpenRoot,
    Exit,
    SetGsPath,
    // edit
    Undo,
    Redo,
    // the page list
    AddImageFiles,
    AddImageFolder,
    AddPDF,
    SelectAll,
    Remove,
    Clear,
    Moveup,
    Movedown,
    Movefirst,
    Movelast,
    // the page view
    FitWidth,
    FitHeight,
    Reduction,
    Zoomout,
    Zoomin,
    EditText,
    // cover, build, page audio
    Config,
    CloseConfig,
    Build,
    SelectAudio,
    ClearAudio,
    RunAudio,
    StopAudio,
    // devices and the Android SDK
    SetAndroidSdk,
    ManageSDK,
    ManageAVD,
    OpenDebugTool,
    // help
    Help,
    Contact,
    Count
};

class TActionManager : public QObject
{
    Q_OBJECT
public:
    // The actions belong to window; their shortcuts work through the menus that hold them. All start
    // disabled: whoever does an action's work switches it on.
    explicit TActionManager(QWidget *window);

    QAction *action(TAction action) const { return fActions[size_t(action)]; }
    // By object name ("actSaveProject"), for the language files and tests; none when unknown.
    QAction *action(const QString &name) const;

private:
    std::array<QAction *, size_t(TAction::Count)> fActions{};
};
