// The magazine's life in the main window: new, load, save, save as, rename, import and export,
// the modified mark and the question before unsaved changes would be lost.
#include "app/uMain.h"

#include "import/uPageList.h"
#include "model/uCoverConfig.h"
#include "model/uGlobal.h"
#include "model/uImageInfoPool.h"
#include "model/uMagazinePackage.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "model/uMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace {

// Followed by the application name, this forms the window title in ShowMagazineCaption.
const QString captionPrefix = QStringLiteral("Pagelark-");
const QString documentFilter = QStringLiteral("XML Documents(*.xml)");
const QString packageFilter = QStringLiteral("Android magazine files(*.amp)");

// The folder of a file remembered in a setting, or the fallback when none is remembered.
QString initialFolder(const QString &remembered, const QString &fallback)
{
    // Takes the folder of the remembered file: "/a/b/x.xml" gives "/a/b". An empty setting gives
    // the fallback.
    return remembered.isEmpty() ? fallback : QFileInfo(remembered).absolutePath();
}

QString projectsFolder()
{
    // Joined without adding a separator, so the working folder is expected to end with one.
    return GetWorkingFolder() + QStringLiteral("Projects/");
}

bool askYesNo(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace

bool TfrmMain::IsModified() const
{
    return action(QStringLiteral("actSaveProject"))->isEnabled();
}

QString TfrmMain::DocumentNameForQuestions() const
{
    return fProjectPath.isEmpty() ? QStringLiteral("New magazine") : QFileInfo(fProjectPath).fileName();
}

// Returns true when the caller may go on. An unmodified magazine goes on without a question,
// Cancel stops, and No goes on.
bool TfrmMain::AskSaveChanges(int messageIndex)
{
    if (!IsModified())
        return true;
    const auto answer =
        QMessageBox::question(this, ApplicationTitle(), FormatMessage(messageIndex, DocumentNameForQuestions()),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    // A save that was asked for but did not happen (its file dialog cancelled, or it failed) stops
    // here, so the changes are not lost.
    return answer == QMessageBox::No || SaveMagazine();
}

void TfrmMain::ShowMagazineCaption()
{
    setWindowTitle(captionPrefix + fUser.ApplicationName());
}

// On success it records the path and updates the caption. Clearing the modified mark is left to
// callers such as SaveMagazine.
bool TfrmMain::SaveProjectDocumentAs(const QString &path)
{
    try {
        SaveProjectDocument(path, fUser, *fCustom, fPageList->pages());
    } catch (const EPagelarkError &error) {
        // Nothing is lost: the previous document stays whole and the magazine stays modified.
        QMessageBox::warning(this, ApplicationTitle(), error.message());
        return false;
    }
    fProjectPath = path;
    ShowMagazineCaption();
    return true;
}

// The list is cleared while the old pool still holds its records. Only then is the pool replaced
// by the loaded one, which is left moved-from, and the new pages are appended.
void TfrmMain::ShowLoadedPages(TImageInfoPool &loaded, const TImageInfoList &pages, const QString &documentPath)
{
    fPageList->Clear();
    GlobalImageInfoPool() = std::move(loaded);
    fPageList->AppendPages(pages);
    fProjectPath = documentPath;
    ShowMagazineCaption();
}

TLoadOptions TfrmMain::LoadProgress()
{
    TLoadOptions options;
    // Unlike the callback in AddPages, this one repaints the status text for every page, with no
    // throttling.
    options.progress = [this](int index, int count) {
        sbPanel0->setText(FormatMessage(105, index + 1, count));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return options;
}

void TfrmMain::actCloseProjectExecute()
{
    if (!AskSaveChanges(97))
        return;
    StopAllGifAnimations();
    StartNewMagazine();
}

void TfrmMain::actLoadProjectExecute()
{
    if (!AskSaveChanges(95))
        return;
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), initialFolder(fUser.loadProjectFile(), projectsFolder()),
                                     documentFilter);
    bool failed = false;
    if (!file.isEmpty()) {
        StopAllGifAnimations();
        fUser.set_loadProjectFile(file);
        // The list stays locked for the whole load. The matching unlock comes after the catch, so
        // an error does not leave it locked.
        SetListBusy(true);
        try {
            // Loaded aside first: a document that fails to load leaves the magazine as it was.
            TImageInfoPool loaded;
            const TImageInfoList pages = LoadProjectDocument(file, fUser, *fCustom, loaded, LoadProgress());
            ShowLoadedPages(loaded, pages, file);
        } catch (const EPagelarkError &error) {
            QMessageBox::warning(this, ApplicationTitle(), error.message());
            failed = true;
        }
        SetListBusy(false);
    }
    // The magazine left in place by a failed load keeps its unsaved changes marked.
    if (!failed)
        action(QStringLiteral("actSaveProject"))->setEnabled(false);
    // Export is enabled after a load attempt, whether or not a file was loaded.
    action(QStringLiteral("actExportProject"))->setEnabled(true);
    UpdateControlStates();
}

void TfrmMain::actSaveProjectExecute()
{
    SaveMagazine();
}

// Without a path, this goes through Save As and its file dialog. Otherwise the current document is
// overwritten. Only a successful save clears the modified mark.
bool TfrmMain::SaveMagazine()
{
    const bool saved = fProjectPath.isEmpty() ? SaveProjectAs() : SaveProjectDocumentAs(fProjectPath);
    if (!saved)
        return false;
    action(QStringLiteral("actSaveProject"))->setEnabled(false);
    action(QStringLiteral("actExportProject"))->setEnabled(true);
    UpdateControlStates();
    return true;
}

bool TfrmMain::SaveProjectAs()
{
    // The suggested name is the document's name without its extension, or the application name
    // when there is no document yet.
    const QString name = FileNameWithoutExt(fProjectPath.isEmpty() ? fUser.ApplicationName() : fProjectPath);
    QFileDialog dialog(this, QString(), initialFolder(fUser.saveProjectFile(), projectsFolder()), documentFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below with the magazine's own question
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString file = dialog.selectedFiles().first();
    // The chosen file is remembered even if the overwrite question below is answered No.
    fUser.set_saveProjectFile(file);
    if (QFileInfo::exists(file) && !askYesNo(this, FormatMessage(100, file)))
        return false;
    return SaveProjectDocumentAs(file);
}

void TfrmMain::actSaveProjectAsExecute()
{
    // A save through this path records the new path but leaves the modified mark as it is.
    SaveProjectAs();
    UpdateControlStates();
}

void TfrmMain::actExportProjectExecute()
{
    QFileDialog dialog(this, QString(), initialFolder(fUser.savePackageFile(), QString()), packageFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("amp"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(FileNameWithoutExt(fProjectPath.isEmpty() ? fUser.ApplicationName() : fProjectPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString package = dialog.selectedFiles().first();
    fUser.set_savePackageFile(package);
    ExportMagazinePackage(package);
}

// The document's path is derived from the package path. After a successful export it becomes the
// magazine's path. Each collision is appended as its own "kept ≠ leftOut" line to the success
// message.
bool TfrmMain::ExportMagazinePackage(const QString &packagePath)
{
    const QString document = ExportDocumentPath(packagePath, fProjectPath, fUser.ApplicationName());
    if (QFileInfo::exists(packagePath) && !askYesNo(this, FormatMessage(99, document)))
        return false;
    try {
        const std::vector<TPackageCollision> collisions =
            ExportPackage(packagePath, document, fUser, *fCustom, fPageList->pages());
        fProjectPath = document;
        ShowMagazineCaption();
        QString text = FormatMessage(98, packagePath);
        for (const TPackageCollision &collision : collisions)
            text += QStringLiteral("\n%1 ≠ %2").arg(collision.kept, collision.leftOut);
        QMessageBox::information(this, ApplicationTitle(), text);
        return true;
    } catch (const EPagelarkError &error) {
        // A failed export says so; the old package, if any, is still there.
        QMessageBox::warning(this, ApplicationTitle(), error.message());
        return false;
    }
}

void TfrmMain::actImportProjectExecute()
{
    if (!AskSaveChanges(95))
        return;
    const QString package = QFileDialog::getOpenFileName(
        this, QString(), initialFolder(fUser.loadPackageFile(), QString()), packageFilter);
    if (package.isEmpty())
        return;
    fUser.set_loadPackageFile(package);
    ImportMagazinePackage(package);
}

bool TfrmMain::ImportMagazinePackage(const QString &packagePath)
{
    // When the target folder already exists, it is deleted once the user agrees, before the import
    // starts. A No answer stops the import with nothing changed.
    const QString folder = MagazineFolderOf(packagePath);
    if (QFileInfo::exists(folder)) {
        if (!askYesNo(this, FormatMessage(116, folder)))
            return false;
        DeleteFolder(folder);
    }
    StopAllGifAnimations();
    SetListBusy(true);
    bool imported = false;
    try {
        TImageInfoPool loaded;
        // As in a load, the pages are loaded into a separate pool, and only a successful import
        // replaces what is shown.
        const TImportResult result = ImportPackage(packagePath, fUser, *fCustom, loaded, LoadProgress());
        QMessageBox::information(this, ApplicationTitle(), FormatMessage(117, result.folder));
        ShowLoadedPages(loaded, result.pages, result.documentPath);
        imported = true;
    } catch (const EPagelarkError &error) {
        QMessageBox::warning(this, ApplicationTitle(), error.message());
    }
    SetListBusy(false);
    UpdateControlStates();
    return imported;
}

// The window may close only when AskSaveChanges allows it, with the same question as Close.
bool TfrmMain::FormCloseQuery()
{
    return AskSaveChanges(97);
}
