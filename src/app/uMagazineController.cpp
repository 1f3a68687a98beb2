/*
 * Owns the open magazine's document and connects the file, page, undo and redo commands to it.
 * Every long task goes through RunJob, which marks the controller busy, runs the work behind the
 * progress window and calls a completion callback only when the work succeeded. The work lambdas
 * fill shared_ptr results that the completion callbacks also hold, so fDocument changes only in
 * the completion step, after the job has ended. UpdateActions works out which commands are enabled
 * from the busy flag, the page count, the modified mark, the path and the undo stack. It runs
 * again after each change to any of these. Questions about unsaved changes, overwrites and
 * replacements come before any job starts.
 */
#include "app/uMagazineController.h"

#include "import/uFrmGsPath.h"
#include "import/uFrmSelectPDF.h"
#include "import/uGhostscript.h"
#include "import/uImageSource.h"
#include "import/uPageList.h"
#include "import/uTranslatePdf.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMagazinePackage.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"
#include "model/uSafePaths.h"
#include "model/uUserConfig.h"
#include "ui/uExtendDialogs.h"
#include "ui/uFrmProgress.h"
#include "ui/uMessenger.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace {

const QString documentFilter = QStringLiteral("XML Documents(*.xml)");
const QString packageFilter = QStringLiteral("Android magazine files(*.amp)");
const QString contactAddress = QStringLiteral("https://www.vendrix.com/contact");

// Default start folder for the project dialogs, under the working folder; FormCreate in the main
// window creates it at start.
QString projectsFolder()
{
    return GetWorkingFolder() + QStringLiteral("Projects/");
}

} // namespace

TMagazineController::TMagazineController(TUser &user, TActionManager &actions, QWidget *window)
    : QObject(window), fUser(user), fActions(actions), fWindow(window)
{
    // Table of the commands whose handler is a member taking no arguments and returning void. The
    // loop below connects every row, so another such command needs only a new row here.
    const std::pair<TAction, void (TMagazineController::*)()> handlers[] = {
        {TAction::CloseProject, &TMagazineController::actCloseProjectExecute},
        {TAction::RenameProject, &TMagazineController::actRenameProjectExecute},
        {TAction::LoadProject, &TMagazineController::actLoadProjectExecute},
        {TAction::SaveProjectAs, &TMagazineController::actSaveProjectAsExecute},
        {TAction::ImportProject, &TMagazineController::actImportProjectExecute},
        {TAction::ExportProject, &TMagazineController::actExportProjectExecute},
        {TAction::AddImageFiles, &TMagazineController::actAddImageFilesExecute},
        {TAction::AddImageFolder, &TMagazineController::actAddImageFolderExecute},
        {TAction::AddPDF, &TMagazineController::actAddPDFExecute},
        {TAction::SetGsPath, &TMagazineController::actSetGsPathExecute},
        {TAction::OpenRoot, &TMagazineController::actOpenRootExecute},
        {TAction::Help, &TMagazineController::actHelpExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(actions.action(action), &QAction::triggered, this, handler);
    // SaveMagazine returns bool, so it is wrapped in a lambda instead of going into the table of
    // void handlers.
    connect(actions.action(TAction::SaveProject), &QAction::triggered, this, [this] { SaveMagazine(); });
    connect(actions.action(TAction::Contact), &QAction::triggered, this, [] { ShellOpen(contactAddress); });
    // Undo and redo go straight to the document's QUndoStack; the controller only decides whether
    // they are enabled.
    connect(actions.action(TAction::Undo), &QAction::triggered, &fDocument.history(), &QUndoStack::undo);
    connect(actions.action(TAction::Redo), &QAction::triggered, &fDocument.history(), &QUndoStack::redo);
    QUndoStack &history = fDocument.history();
    // Any change in the stack's undo, redo or clean state runs UpdateActions again, so the Undo
    // and Redo states follow the stack.
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged, &QUndoStack::cleanChanged})
        connect(&history, signal, this, &TMagazineController::UpdateActions);
    // The Edit menu names the step it would take back or do again.
    connect(&history, &QUndoStack::undoTextChanged, actions.action(TAction::Undo), &QAction::setStatusTip);
    connect(&history, &QUndoStack::redoTextChanged, actions.action(TAction::Redo), &QAction::setStatusTip);
    // The page count and the path feed the Save, Export and Close states, so these signals also
    // run the update.
    for (auto signal : {&TMagazineDocument::pagesInserted, &TMagazineDocument::pagesRemoved})
        connect(&fDocument, signal, this, &TMagazineController::UpdateActions);
    connect(&fDocument, &TMagazineDocument::wasReset, this, &TMagazineController::UpdateActions);
    connect(&fDocument, &TMagazineDocument::pathChanged, this, &TMagazineController::UpdateActions);
    // These seven stay on for the controller's whole life: UpdateActions never touches them, and
    // every action starts disabled.
    for (TAction action : {TAction::RenameProject, TAction::SaveProjectAs, TAction::OpenRoot, TAction::Exit,
                           TAction::SetGsPath, TAction::Help, TAction::Contact})
        actions.action(action)->setEnabled(true);
    // Sets the first state before any signal has fired.
    UpdateActions();
}

TMagazineController::~TMagazineController() = default;

// ---------------------------------------------------------------- states

void TMagazineController::SetBusy(bool busy)
{
    // The flag is set before UpdateActions runs and before busyChanged goes out, so the actions
    // and every listener that calls isBusy see the new value.
    fBusy = busy;
    UpdateActions();
    emit busyChanged(busy);
}

void TMagazineController::UpdateActions()
{
    const bool hasPages = fDocument.pageCount() > 0;
    // These only need the controller to be idle; they also work on an empty magazine.
    for (TAction action : {TAction::AddImageFiles, TAction::AddImageFolder, TAction::AddPDF, TAction::LoadProject,
                           TAction::ImportProject})
        fActions.action(action)->setEnabled(!fBusy);
    // An empty magazine has nothing worth saving or exporting.
    fActions.action(TAction::SaveProject)->setEnabled(!fBusy && hasPages && fDocument.isModified());
    fActions.action(TAction::ExportProject)->setEnabled(!fBusy && hasPages);
    // Close needs a document path, so a magazine that was never saved or loaded keeps it off.
    fActions.action(TAction::CloseProject)->setEnabled(!fBusy && !fDocument.path().isEmpty());
    fActions.action(TAction::Undo)->setEnabled(!fBusy && fDocument.history().canUndo());
    fActions.action(TAction::Redo)->setEnabled(!fBusy && fDocument.history().canRedo());
}

// ---------------------------------------------------------------- the magazine's life

void TMagazineController::StartNewMagazine()
{
    // The new magazine takes the current custom properties and the settings that NewMagazine
    // derives from the open ones. It is reset into the document with no path, so later saves go
    // through Save as.
    TMagazine magazine;
    magazine.settings = fDocument.settings().NewMagazine();
    magazine.custom = fDocument.custom();
    fDocument.reset(std::move(magazine), QString());
    // The settings file records the new settings at once. A failed write only raises a warning,
    // and the new magazine stays open.
    fUser.setLastMagazine(fDocument.settings());
    try {
        fUser.SaveConfigs();
    } catch (const EPagelarkError &error) {
        ShowWarning(window(), error.message());
    }
}

void TMagazineController::StartFirstMagazine()
{
    // The last magazine from the settings file is put into the document first, because
    // StartNewMagazine derives its settings and custom properties from what the document holds. If
    // custom.xml fails to load, a warning is shown and the custom properties keep a fresh
    // TMagazine's values.
    TMagazine last;
    last.settings = fUser.lastMagazine();
    try {
        last.custom = *TCustomManager::LoadFromSingleFile();
    } catch (const EPagelarkError &error) {
        ShowWarning(window(), error.message());
    }
    fDocument.reset(std::move(last), QString());
    StartNewMagazine();
}

void TMagazineController::SaveSettings()
{
    // Both writes share one try. If the settings file fails, the custom file is not written and
    // only one warning appears.
    fUser.setLastMagazine(fDocument.settings());
    try {
        fUser.SaveConfigs();
        TCustomManager::SaveToSingleFile(fDocument.custom());
    } catch (const EPagelarkError &error) {
        ShowWarning(window(), error.message());
    }
}

void TMagazineController::OpenFile(const QString &file)
{
    // The path is made absolute first, so the file check and the path the document later keeps do
    // not depend on the current directory.
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        ShowError(window(), FormatMessage(93, path));
        return;
    }
    // Only the extension decides. A name ending in .amp in any letter case, such as MAG.AMP, is
    // imported as a package, and any other file is loaded as a project document.
    if (path.endsWith(QStringLiteral(".amp"), Qt::CaseInsensitive))
        ImportPackage(path);
    else
        LoadProject(path);
}

QString TMagazineController::DocumentNameForQuestions() const
{
    // A magazine without a document has no file name, so questions use a fixed name instead.
    return fDocument.path().isEmpty() ? QStringLiteral("New magazine") : QFileInfo(fDocument.path()).fileName();
}

bool TMagazineController::AskSaveChanges(int messageIndex)
{
    // Nothing can be lost in these cases: a magazine that is not modified, or one with no pages
    // even if modified, goes on without a question.
    if (!fDocument.isModified() || fDocument.pageCount() == 0)
        return true;
    const auto answer = AskYesNoCancel(window(), FormatMessage(messageIndex, DocumentNameForQuestions()));
    if (answer == QMessageBox::Cancel)
        return false;
    // A save that was asked for but did not happen (its file dialog cancelled, or it failed) stops
    // here, so the changes are not lost.
    return answer == QMessageBox::No || SaveMagazine();
}

bool TMagazineController::WriteDocument(const QString &path)
{
    try {
        SaveProjectDocument(path, fDocument.magazine());
        return true;
    } catch (const EPagelarkError &error) {
        // Nothing is lost: the previous document stays whole and the magazine stays modified.
        ShowWarning(window(), error.message());
        return false;
    }
}

bool TMagazineController::SaveMagazine()
{
    // Without a path, saving becomes Save as with markSaved true, so the chosen file also clears
    // the modified mark.
    if (fDocument.path().isEmpty())
        return SaveProjectAs(true);
    if (!WriteDocument(fDocument.path()))
        return false;
    // The modified mark is cleared only after the write succeeded.
    fDocument.markSaved(fDocument.path());
    return true;
}

bool TMagazineController::SaveProjectAs(bool markSaved)
{
    // The suggested name comes from the document path, or from the application name when the
    // magazine has never been saved.
    const QString name = FileNameWithoutExt(fDocument.path().isEmpty() ? fDocument.settings().ApplicationName()
                                                                       : fDocument.path());
    const QString file = AskSaveFile(window(), StartFolder(fUser.saveProjectFile(), projectsFolder()),
                                     documentFilter, QStringLiteral("xml"), name);
    if (file.isEmpty())
        return false;
    // The chosen file becomes the next start folder even when the overwrite question below is
    // declined.
    fUser.set_saveProjectFile(file);
    if (QFileInfo::exists(file) && !AskYesNo(window(), FormatMessage(100, file)))
        return false;
    if (!WriteDocument(file))
        return false;
    // Save as from the menu only moves the document to the new path and keeps the modified mark;
    // through SaveMagazine it also clears the mark.
    if (markSaved)
        fDocument.markSaved(file);
    else
        fDocument.setPath(file);
    return true;
}

void TMagazineController::actSaveProjectAsExecute()
{
    // Saving under another name leaves the modified mark as it was.
    SaveProjectAs(false);
}

void TMagazineController::actCloseProjectExecute()
{
    if (AskSaveChanges(97))
        StartNewMagazine();
}

void TMagazineController::actRenameProjectExecute()
{
    const QString name = AskString(Messages.at(106), fDocument.settings().ApplicationName(), stString, false, window());
    // An empty name leaves the magazine unchanged.
    if (name.isEmpty())
        return;
    fDocument.rename(name);
    // Only a magazine with a document has a file to update; an unsaved one changes in memory
    // alone.
    if (!fDocument.path().isEmpty())
        UpdateDocumentName(fDocument.path(), name);
}

void TMagazineController::actLoadProjectExecute()
{
    // Asked before the file dialog. Cancelling, or a save that was asked for and failed, stops the
    // load with nothing changed.
    if (!AskSaveChanges(95))
        return;
    const QString file = QFileDialog::getOpenFileName(
        window(), QString(), StartFolder(fUser.loadProjectFile(), projectsFolder()), documentFilter);
    if (file.isEmpty())
        return;
    fUser.set_loadProjectFile(file);
    LoadProject(file);
}

void TMagazineController::LoadProject(const QString &file)
{
    // Loaded aside first: a document that fails to load leaves the magazine as it was, its unsaved
    // changes still marked. Cover values the document lacks stay as they are.
    auto loaded = std::make_shared<TMagazine>(fDocument.magazine());
    // The copy and the report are shared by the work and the completion callback, so they outlive
    // this call while the job runs.
    auto report = std::make_shared<TLoadReport>();
    RunJob(
        [file, loaded, report](TJobContext &job) {
            TLoadOptions options;
            options.job = &job;
            *report = LoadProjectDocument(file, *loaded, options);
        },
        [this, file, loaded, report](const TJob &) {
            // Runs only when the job succeeded, so a failed load never replaces the open magazine.
            fDocument.reset(std::move(*loaded), file);
            WarnMissingFiles(*report);
        });
}

void TMagazineController::actImportProjectExecute()
{
    if (!AskSaveChanges(95))
        return;
    const QString package = QFileDialog::getOpenFileName(
        window(), QString(), StartFolder(fUser.loadPackageFile(), QString()), packageFilter);
    if (package.isEmpty())
        return;
    fUser.set_loadPackageFile(package);
    ImportPackage(package);
}

void TMagazineController::ImportPackage(const QString &packagePath)
{
    QString folder;
    try {
        // A package that MagazineFolderOf cannot place throws here; the error is shown before any
        // question is asked.
        folder = MagazineFolderOf(packagePath);
    } catch (const EPagelarkError &error) {
        ShowError(window(), error.message());
        return;
    }
    // If the target folder, or a link in its place, already exists, the import would replace it.
    // The user is asked first, and the answer is passed to the work as replace.
    const bool replace = ExistsOrLink(folder);
    if (replace && !AskYesNo(window(), FormatMessage(116, folder)))
        return;
    auto result = std::make_shared<TImportResult>();
    // base is a copy of the open magazine taken now, so edits made while the job runs do not reach
    // the import.
    RunJob([packagePath, base = fDocument.magazine(), result,
            replace](TJobContext &job) { *result = ::ImportPackage(packagePath, base, &job, replace); },
           [this, result](const TJob &) {
               ShowNotice(window(), FormatMessage(117, result->folder));
               fDocument.reset(std::move(result->magazine), result->documentPath);
               // The missing files are wrapped in a report so that the same warning as for loaded
               // documents is used.
               WarnMissingFiles(TLoadReport{result->missing});
           });
}

void TMagazineController::WarnMissingFiles(const TLoadReport &report)
{
    const QString text = MissingFilesText(report);
    if (!text.isEmpty())
        ShowWarning(window(), text);
}

void TMagazineController::actExportProjectExecute()
{
    // The suggested package name follows the same rule as Save as.
    const QString package = AskSaveFile(
        window(), StartFolder(fUser.savePackageFile(), QString()), packageFilter, QStringLiteral("amp"),
        FileNameWithoutExt(fDocument.path().isEmpty() ? fDocument.settings().ApplicationName()
                                                      : fDocument.path()));
    if (package.isEmpty())
        return;
    fUser.set_savePackageFile(package);
    ExportPackage(package);
}

void TMagazineController::ExportPackage(const QString &packagePath)
{
    // The project document that the export writes beside the package; its path is derived from the
    // package path, the current document path and the application name.
    const QString document = ExportDocumentPath(packagePath, fDocument.path(), fDocument.settings().ApplicationName());
    // Nothing is replaced that the user was not asked about: the package, or another document of the
    // name the package's document gets.
    const bool otherDocument =
        QFileInfo::exists(document) &&
        QFileInfo(document).canonicalFilePath() != QFileInfo(fDocument.path()).canonicalFilePath();
    // For an existing package, one question that names the document covers both files, so the
    // document question below is skipped.
    if (QFileInfo::exists(packagePath) && !AskYesNo(window(), FormatMessage(99, document)))
        return;
    if (!QFileInfo::exists(packagePath) && otherDocument && !AskYesNo(window(), FormatMessage(100, document)))
        return;
    // Each collision pairs a file the export left out with the one it kept; every pair gets one
    // line under the success notice.
    auto collisions = std::make_shared<std::vector<TPackageCollision>>();
    RunJob(
        [packagePath, document, magazine = fDocument.magazine(), source = fDocument.path(),
         collisions](TJobContext &job) {
            *collisions = ::ExportPackage(packagePath, document, magazine, &job, source, true);
        },
        [this, packagePath, document, collisions](const TJob &) {
            // The document written beside the package becomes the magazine's; the modified mark
            // stays as it was.
            fDocument.setPath(document);
            QString text = FormatMessage(98, packagePath);
            for (const TPackageCollision &collision : *collisions)
                text += QLatin1Char('\n') + FormatMessage(331, collision.leftOut, collision.kept);
            ShowNotice(window(), text);
        });
}

// ---------------------------------------------------------------- pages

void TMagazineController::AddImagePages(const QStringList &files)
{
    // An empty list starts no job and never makes the controller busy. This covers a cancelled
    // dialog or a drop without image files.
    if (files.isEmpty())
        return;
    auto made = std::make_shared<TNewPages>();
    RunJob([files, made](TJobContext &job) { *made = NewImagePages(files, &job); },
           [this, made](const TJob &) {
               // The pages that were made are appended even when some files were refused; the
               // refused files are then listed together, one line each.
               fDocument.appendPages(made->pages);
               if (!made->refused.isEmpty()) {
                   QStringList lines;
                   for (const QString &file : made->refused)
                       lines << FormatMessage(332, file);
                   ShowWarning(window(), lines.join(QLatin1Char('\n')));
               }
           });
}

void TMagazineController::actAddImageFilesExecute()
{
    AddImagePages(TImageFromFile(fUser, window()).LoadImages());
}

void TMagazineController::actAddImageFolderExecute()
{
    AddImagePages(TImageFromFolder(fUser, window()).LoadImages());
}

void TMagazineController::actAddPDFExecute()
{
    // PDF pages need Ghostscript. When neither the search nor the user's path finds it, the user
    // may open help, and nothing is imported.
    if (SearchGhostscriptPath().isEmpty() && fUser.gsPath().isEmpty()) {
        if (AskOkCancel(window(), Messages.at(88)))
            OpenHelp(89);
        return;
    }
    TfrmSelectPDF selection(fUser, window());
    selection.exec();
    const QString pdf = selection.PDFFile();
    // With no PDF chosen, nothing further happens.
    if (pdf.isEmpty())
        return;
    // The translator is shared by the work, which renders the pages, and the completion callback,
    // which asks it how the run ended.
    auto translator =
        std::make_shared<TPdfTranslator>(pdf, selection.DPI(), selection.ClearCache(), CurrentGhostscriptRoot(fUser));
    QWidget *owner = window();
    // The translator calls this when the PDF needs a password; it captures the window and the file
    // by value rather than the controller.
    translator->setPasswordAsker([owner, pdf](QString &password) { return AskPdfPassword(owner, pdf, password); });
    auto images = std::make_shared<QStringList>();
    RunJob([translator, images](TJobContext &job) { *images = translator->TranslatePages(&job); },
           [this, translator, images, pdf, storage = selection.Storage()](const TJob &) {
               // After a cancel the complete pages from the first on are added, and the user told so.
               fDocument.appendPages(NewPdfPages(*images, pdf, storage));
               // CancelledText is given the number of page images produced; when it returns an
               // empty text, no notice is shown.
               const QString cancelled = translator->CancelledText(int(images->size()));
               if (!cancelled.isEmpty())
                   ShowNotice(window(), cancelled);
           });
}

void TMagazineController::actSetGsPathExecute()
{
    TfrmGsPath(fUser, window()).exec();
}

void TMagazineController::actOpenRootExecute()
{
    // Created if missing, so the shell always has a folder to open.
    const QString folder = GetWorkingFolder() + QStringLiteral("Magazines/");
    QDir().mkpath(folder);
    ShellOpen(folder);
}

void TMagazineController::actHelpExecute()
{
    OpenHelp(75);
}

// ---------------------------------------------------------------- jobs

void TMagazineController::RunJob(std::function<void(TJobContext &)> work, std::function<void(const TJob &)> done)
{
    // Busy goes on before the progress window starts and off before done runs. The document
    // changes that done makes are therefore judged with the controller idle.
    SetBusy(true);
    TfrmProgress::Run(window(), std::move(work), [this, done = std::move(done)](const TJob &job) {
        SetBusy(false);
        // An error text takes precedence: it is shown and done is skipped. A job with no error
        // text that did not succeed ends with no message and no done.
        if (!job.errorText().isEmpty())
            ShowWarning(window(), job.errorText());
        else if (job.succeeded())
            done(job);
    });
}
