/*
 * Turns a fixed table into the window's actions: the constructor makes one QAction per table row,
 * stores it in fActions at the slot given by the row's TAction value, and leaves it disabled.
 * Actions are then fetched either by enum or by object name. A table whose row count differs from
 * TAction::Count does not compile.
 */
#include "app/uActions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace {

// One row per action: name becomes the object name that lookup by name compares against, shortcut
// is portable key text such as "Ctrl+N", and hint feeds both the tool tip and the status tip.
struct TActionInfo {
    TAction action;
    const char *name;
    const char *caption;
    const char *shortcut;
    const char *hint;
};

// Row order does not decide where an action lands, since each is stored under its own action
// field; an empty shortcut or hint means none.
const TActionInfo actionInfos[] = {
    {TAction::CloseProject, "actCloseProject", "New magazine", "Ctrl+N",
     "Close current magazine and create a new magazine"},
    {TAction::RenameProject, "actRenameProject", "Rename magazine", "Ctrl+R", "Rename current magazine"},
    {TAction::LoadProject, "actLoadProject", "Load magazine", "Ctrl+L",
     "Load magazine info and images from config file"},
    {TAction::SaveProject, "actSaveProject", "Save mgazine", "Ctrl+S",
     "Save the info of magazine and image path into config file"},
    {TAction::SaveProjectAs, "actSaveProjectAs", "Save magazine  as...", "Shift+Ctrl+S",
     "Save the config file of magazine as..."},
    {TAction::ImportProject, "actImportProject", "Import magazine", "Ctrl+I",
     "Load config and image files from  a magazine file"},
    {TAction::ExportProject, "actExportProject", "Export magzine", "Ctrl+E",
     "Export the config and image files to a magazine file"},
    {TAction::OpenRoot, "actOpenRoot", "Open magazine root path", "", ""},
    {TAction::Exit, "actExit", "Exit", "", ""},
    {TAction::SetGsPath, "actSetGsPath", "Ghostscript path", "", ""},
    {TAction::Undo, "actUndo", "Undo", "Ctrl+Z", "Undo the last change"},
    {TAction::Redo, "actRedo", "Redo", "Ctrl+Shift+Z", "Redo the change undone last"},
    {TAction::AddImageFiles, "actAddImageFiles", "Add image files", "", ""},
    {TAction::AddImageFolder, "actAddImageFolder", "Add images from folder", "", ""},
    {TAction::AddPDF, "actAddPDF", "Add PDF file", "", ""},
    {TAction::SelectAll, "actSelectAll", "Select all", "", ""},
    {TAction::Remove, "actRemove", "Remove", "", ""},
    {TAction::Clear, "actClear", "Clear", "", ""},
    {TAction::Moveup, "actMoveup", "Move up", "Ctrl+Up", ""},
    {TAction::Movedown, "actMovedown", "Move down", "Ctrl+Down", ""},
    {TAction::Movefirst, "actMovefirst", "Move first", "", ""},
    {TAction::Movelast, "actMovelast", "Move last", "", ""},
    {TAction::FitWidth, "actFitWidth", "Fit width", "", ""},
    {TAction::FitHeight, "actFitHeight", "Fit height", "", ""},
    {TAction::Reduction, "actReduction", "Original size", "", ""},
    {TAction::Zoomout, "actZoomout", "Zoom out", "", ""},
    {TAction::Zoomin, "actZoomin", "Zoom in", "", ""},
    {TAction::EditText, "actEditText", "Edit text", "", ""},
    {TAction::Config, "actConfig", "Config", "", "Set up the cover, the information pages and the texts of the app"},
    {TAction::CloseConfig, "actCloseConfig", "Close", "", "Close the cover settings and go back to the pages"},
    {TAction::Build, "actBuild", "Build magazine", "", ""},
    {TAction::SelectAudio, "actSelectAudio", "Select audio", "", ""},
    {TAction::ClearAudio, "actClearAudio", "Clear audio", "", ""},
    {TAction::RunAudio, "actRunAudio", "Run", "", ""},
    {TAction::StopAudio, "actStopAudio", "Stop", "", ""},
    {TAction::SetAndroidSdk, "actSetAndroidSdk", "Set android sdk path", "", ""},
    {TAction::ManageSDK, "actManageSDK", "Manage android SDK", "", ""},
    {TAction::ManageAVD, "actManageAVD", "Manage android virtual device", "", ""},
    {TAction::OpenDebugTool, "actOpenDebugTool", "Android debug monitor", "", ""},
    {TAction::Help, "actHelp", "Help", "F1", "Help"},
    {TAction::Contact, "actContact", "Contact us..", "", ""},
};

static_assert(std::size(actionInfos) == size_t(TAction::Count), "every action has its entry");

} // namespace

// The window is the parent of both the manager and every action, so all of them are deleted with
// the window.
TActionManager::TActionManager(QWidget *window) : QObject(window)
{
    for (const TActionInfo &info : actionInfos) {
        auto *act = new QAction(QString::fromUtf8(info.caption), window);
        act->setObjectName(QLatin1String(info.name));
        // An empty string gives an empty key sequence, so rows without a shortcut get none.
        act->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
        const QString hint = QString::fromUtf8(info.hint);
        // With no hint the caption stands in, e.g. actOpenRoot gets the tool tip "Open magazine
        // root path" while its status tip stays empty.
        act->setToolTip(hint.isEmpty() ? act->text() : hint);
        act->setStatusTip(hint);
        act->setEnabled(false);
        // The TAction value is the index, so action(TAction) reaches an action without searching.
        fActions[size_t(info.action)] = act;
    }
    // Stop is hidden from the start, unlike every other action, which is only disabled.
    action(TAction::StopAudio)->setVisible(false);
}

// Walks every action comparing object names, e.g. "actUndo"; an unknown name yields nullptr, which
// callers must handle.
QAction *TActionManager::action(const QString &name) const
{
    for (QAction *act : fActions)
        if (act->objectName() == name)
            return act;
    return nullptr;
}
