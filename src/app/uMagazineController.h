// The life of the open magazine in the window: new, load, save, save as, rename, import, export,
// adding pages from files, folders, PDFs and drops, undo and redo, and the questions asked before
// unsaved changes would be lost. Long work runs as a job behind the progress window; while it runs
// the controller is busy and the commands that change the magazine are off.
#pragma once

#include "app/uActions.h"
#include "model/uMagazineDocument.h"
#include "model/uProjectDocument.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;
class TJob;
class TJobContext;
class TUser;

class TMagazineController : public QObject
{
    Q_OBJECT
public:
    TMagazineController(TUser &user, TActionManager &actions, QWidget *window);
    ~TMagazineController() override;

    TMagazineDocument &document() { return fDocument; }
    const TMagazineDocument &document() const { return fDocument; }
    bool isBusy() const { return fBusy; }

    // A new, empty magazine that inherits the open one's settings; the settings file remembers it.
    void StartNewMagazine();
    // At start: a new magazine that inherits the settings file's last magazine and the custom
    // properties of "custom.xml".
    void StartFirstMagazine();
    // At the end: the settings and the custom properties written for the next start.
    void SaveSettings();
    // A file given to the program: a project document is loaded, a package imported.
    void OpenFile(const QString &file);

    // When modified: asks the message; Cancel gives false, Yes saves (false when that did not
    // happen). True to go on.
    bool AskSaveChanges(int messageIndex);
    QString DocumentNameForQuestions() const;
    // Save: in place, or through Save as without a document; true when the magazine was written.
    bool SaveMagazine();

    // Pages of image files (dropped ones, or chosen in a dialog), appended after the present ones.
    void AddImagePages(const QStringList &files);

signals:
    void busyChanged(bool busy);

private:
    void actCloseProjectExecute();
    void actRenameProjectExecute();
    void actLoadProjectExecute();
    void actSaveProjectAsExecute();
    void actExportProjectExecute();
    void actImportProjectExecute();
    void actAddImageFilesExecute();
    void actAddImageFolderExecute();
    void actAddPDFExecute();
    void actSetGsPathExecute();
    void actOpenRootExecute();
    void actHelpExecute();

    // Writes the document to path; false (after saying why) when it could not be written.
    bool WriteDocument(const QString &path);
    // The save-as flow; markSaved: whether the written document makes the magazine unmodified.
    bool SaveProjectAs(bool markSaved);
    void LoadProject(const QString &file);
    void ImportPackage(const QString &packagePath);
    void WarnMissingFiles(const TLoadReport &report);
    void ExportPackage(const QString &packagePath);
    // Runs work behind the progress window; done runs when it succeeded, a failure is shown.
    void RunJob(std::function<void(TJobContext &)> work, std::function<void(const TJob &)> done);
    void SetBusy(bool busy);
    void UpdateActions();
    QWidget *window() const { return fWindow; }

    TUser &fUser;
    TActionManager &fActions;
    QWidget *fWindow;
    TMagazineDocument fDocument;
    bool fBusy = false;
};
