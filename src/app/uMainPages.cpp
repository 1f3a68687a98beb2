// The main window's page list: the image sources, dropped files, adding pages, select all, remove,
// clear, the four moves, the keys of the list, and the enabled states and status text that follow
// from the list and its selection.
#include "app/uMain.h"

#include "app/uPageThumbnails.h"
#include "import/uFrmGsPath.h"
#include "import/uImageSource.h"
#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uImageInfoPool.h"
#include "ui/uExtendDialogs.h"
#include "model/uMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QToolButton>

namespace
{

// The actions SetListBusy turns off while pages are added.
const char *const pageListActions[] = {"actAddImageFiles", "actAddImageFolder", "actAddPDF", "actClear",
                                       "actSelectAll",     "actRemove",         "actMoveup", "actMovedown",
                                       "actMovefirst",     "actMovelast"};
// Actions of other panels that are off while pages are added and get their state back afterwards.
const char *const heldActions[] = {"actLoadProject",   "actConfig",        "actSaveProject",
                                   "actImportProject", "actExportProject", "actBuild"};

} // namespace

// Creates the page model over the global image pool, then the thumbnail loader, which holds a
// reference to the model. It then hooks the view's clicks, selection, context menu, keys and drops
// into the window and connects each page action to its handler.
void TfrmMain::CreatePageList()
{
    fPageList = std::make_unique<TPageList>(GlobalImageInfoPool());
    iemFiles->setModel(fPageList.get());
    // The delegate's parent is the view, so the view deletes it.
    iemFiles->setItemDelegate(new TThumbnailDelegate(iemFiles));
    fThumbnails = std::make_unique<TThumbnailLoader>(*fPageList);
    // Key presses on the list go first to eventFilter and from there to iemFilesKeyDown.
    iemFiles->installEventFilter(this);
    setAcceptDrops(true);
    connect(iemFiles, &QListView::clicked, this, &TfrmMain::iemFilesClick);
    // Any change of selection recomputes the enabled states and the status text through
    // UpdateControlStates.
    connect(iemFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmMain::iemFilesImageSelect);
    connect(iemFiles, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        pmImageList->popup(iemFiles->viewport()->mapToGlobal(position));
    });

    const std::pair<const char *, void (TfrmMain::*)()> handlers[] = {
        {"actAddImageFiles", &TfrmMain::actAddImageFilesExecute},
        {"actAddImageFolder", &TfrmMain::actAddImageFolderExecute},
        {"actAddPDF", &TfrmMain::actAddPDFExecute},
        {"actSelectAll", &TfrmMain::actSelectAllExecute},
        {"actRemove", &TfrmMain::actRemoveExecute},
        {"actClear", &TfrmMain::actClearExecute},
        {"actMoveup", &TfrmMain::actMoveupExecute},
        {"actMovedown", &TfrmMain::actMovedownExecute},
        {"actMovefirst", &TfrmMain::actMovefirstExecute},
        {"actMovelast", &TfrmMain::actMovelastExecute},
        {"actSetGsPath", &TfrmMain::actSetGsPathExecute},
    };
    for (const auto &[name, handler] : handlers)
        connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    // Only the three add actions and actSetGsPath are enabled here. The others get their state
    // from UpdateControlStates and SetListBusy.
    for (const char *name : {"actAddImageFiles", "actAddImageFolder", "actAddPDF", "actSetGsPath"})
        action(QLatin1String(name))->setEnabled(true);
}

// Tears down in the reverse order of CreatePageList. The loader goes first because it refers to
// the list, and the view drops the model before the model is destroyed. The pool goes last because
// the list was built on it.
void TfrmMain::FreePageList()
{
    fThumbnails.reset();
    iemFiles->setModel(nullptr);
    fPageList.reset();
    FreeGlobalImageInfoPool();
}

// selectedRows comes back in selection order, so it is sorted ascending. Selecting row 5 and then
// row 2 gives {2, 5}. Callers treat front() as the topmost selected row and back() as the
// bottommost.
std::vector<int> TfrmMain::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : iemFiles->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The enabled state of actSaveProject is itself the modified mark, and IsModified reads it back
// from there.
void TfrmMain::MarkModified()
{
    action(QStringLiteral("actSaveProject"))->setEnabled(true);
}

// Goes over every record in the global pool, not only the pages now shown.
void TfrmMain::StopAllGifAnimations()
{
    for (TImageInfo *record : GlobalImageInfoPool().list())
        record->embeddedInfos().stopGifs();
}

// Stops GIFs, locks the list, freezes the view's painting while the pages are appended, then
// unlocks and restores. An empty file list still goes through the lock and unlock, but leaves the
// modified mark as it was.
void TfrmMain::AddPages(const QStringList &files, int resourceType, const QString &pdfFile)
{
    StopAllGifAnimations();
    SetListBusy(true);
    iemFiles->setUpdatesEnabled(false);
    QElapsedTimer sinceShown;
    // The first call always shows, because the timer is not yet valid, and the last call always
    // shows. Between them the text changes at most once per 50 ms. With 300 pages, index 0 and
    // index 299 are always shown.
    fPageList->AddPages(files, resourceType, pdfFile, [this, &sinceShown](int index, int count) {
        // Painting the status text for each of hundreds of pages would cost more than the pages.
        if (sinceShown.isValid() && sinceShown.elapsed() < 50 && index + 1 < count)
            return;
        sinceShown.start();
        sbPanel0->setText(FormatMessage(105, index + 1, count));
        // The window keeps painting; input waits, so nothing starts another change of the list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    iemFiles->setUpdatesEnabled(true);
    SetListBusy(false);
    if (!files.isEmpty())
        MarkModified();
}

// Calls must come in pairs. The guard turns a repeated true into a no-op, so the states saved by
// the first call are not overwritten while the list is already busy.
void TfrmMain::SetListBusy(bool busy)
{
    if (busy == fListBusy)
        return;
    fListBusy = busy;
    if (busy) {
        // Emptied first, so that states saved during an earlier busy spell are not restored by
        // mistake.
        fStatesBeforeBusy.clear();
        for (const char *name : heldActions)
            fStatesBeforeBusy.insert(QLatin1String(name), action(QLatin1String(name))->isEnabled());
        for (const char *name : pageListActions)
            action(QLatin1String(name))->setEnabled(false);
        for (const char *name : heldActions)
            action(QLatin1String(name))->setEnabled(false);
        btnAddImages->setEnabled(false);
        btnSelAddWay->setEnabled(false);
        return;
    }
    btnAddImages->setEnabled(true);
    btnSelAddWay->setEnabled(true);
    for (const char *name : {"actAddImageFiles", "actAddImageFolder", "actAddPDF"})
        action(QLatin1String(name))->setEnabled(true);
    // Restored rather than switched on: the modified mark survives an add that added nothing, and
    // an action of another panel is never switched on before it can do its work.
    for (auto state = fStatesBeforeBusy.cbegin(); state != fStatesBeforeBusy.cend(); ++state)
        action(state.key())->setEnabled(state.value());
    // The list actions are recomputed from the count and selection as they now stand, not
    // restored, because the add changed the list.
    UpdateControlStates();
}

// Derives the enabled states and the status text from the row count and the sorted selection. An
// empty list also clears the modified mark. After actClear, for example, MarkModified enables
// Save, and then this call, seeing a count of 0, disables it again.
void TfrmMain::UpdateControlStates()
{
    const int count = fPageList->rowCount();
    const std::vector<int> selected = SelectedRows();
    // Build joins these once the build wizard is part of the window; until then it stays off.
    for (const char *name : {"actExportProject", "actClear", "actSelectAll"})
        action(QLatin1String(name))->setEnabled(count > 0);
    if (count == 0)
        action(QStringLiteral("actSaveProject"))->setEnabled(false);
    action(QStringLiteral("actRemove"))->setEnabled(!selected.empty());
    const std::pair<const char *, TPageMove> moves[] = {{"actMoveup", TPageMove::Up},
                                                        {"actMovedown", TPageMove::Down},
                                                        {"actMovefirst", TPageMove::First},
                                                        {"actMovelast", TPageMove::Last}};
    // PageMoveApplies decides, from the count and the selection, whether each of the four moves is
    // enabled.
    for (const auto &[name, move] : moves)
        action(QLatin1String(name))->setEnabled(PageMoveApplies(count, selected, move));
    // One selected page shows its image file, several show how many are selected, and none shows
    // the total page count.
    if (selected.size() == 1)
        sbPanel0->setText(FormatMessage(104, fPageList->imageFile(selected.front())));
    else if (selected.size() > 1)
        sbPanel0->setText(FormatMessage(103, int(selected.size())));
    else
        sbPanel0->setText(FormatMessage(102, count));
    // Close is enabled only when the magazine has a document path.
    action(QStringLiteral("actCloseProject"))->setEnabled(!fProjectPath.isEmpty());
}

void TfrmMain::actAddImageFilesExecute()
{
    TImageFromFile source(fUser, this);
    // If the source returns no files, AddPages still runs but leaves the modified mark alone.
    AddPages(source.LoadImages(), TImageInfo::rt_Image, QString());
}

void TfrmMain::actAddImageFolderExecute()
{
    TImageFromFolder source(fUser, this);
    AddPages(source.LoadImages(), TImageInfo::rt_Image, QString());
}

void TfrmMain::actAddPDFExecute()
{
    TImageFromPDF source(fUser, this);
    const QStringList images = source.LoadImages();
    // An empty result from the PDF source skips AddPages entirely, so the list is never locked.
    if (!images.isEmpty())
        AddPages(images, PdfResourceType(source.storage()), source.pdfFile());
}

void TfrmMain::actSetGsPathExecute()
{
    TfrmGsPath(fUser, this).exec();
}

void TfrmMain::actSelectAllExecute()
{
    iemFiles->selectAll();
    UpdateControlStates();
}

void TfrmMain::actRemoveExecute()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    // Only a Yes answer goes on to remove the pages. No, or a dismissal that Qt maps to No, leaves
    // the list as it is.
    if (QMessageBox::question(this, ApplicationTitle(), Messages.at(123),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    fPageList->RemovePages(selected);
    MarkModified();
    UpdateControlStates();
}

void TfrmMain::actClearExecute()
{
    if (fPageList->rowCount() == 0)
        return;
    if (QMessageBox::question(this, ApplicationTitle(), Messages.at(124),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    fPageList->Clear();
    sbPanel0->clear();
    MarkModified();
    UpdateControlStates();
}

void TfrmMain::actMoveupExecute()
{
    MoveSelectedPages(TPageMove::Up);
}

void TfrmMain::actMovedownExecute()
{
    MoveSelectedPages(TPageMove::Down);
}

void TfrmMain::actMovefirstExecute()
{
    MoveSelectedPages(TPageMove::First);
}

void TfrmMain::actMovelastExecute()
{
    MoveSelectedPages(TPageMove::Last);
}

// Shared by the four move actions. With rows {3, 4} selected, Up moves them to {2, 3} and scrolls
// to row 2, the front. Down and Last scroll to the back row instead.
void TfrmMain::MoveSelectedPages(TPageMove move)
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    fPageList->MovePages(selected, move);
    // The selection moved with its pages; keep the page that led the move in sight.
    const std::vector<int> moved = SelectedRows();
    iemFiles->scrollTo(
        fPageList->index(move == TPageMove::Up || move == TPageMove::First ? moved.front() : moved.back()));
    MarkModified();
    UpdateControlStates();
}

// Handles only key presses on the list. Returning true keeps the event from reaching the view;
// every other event goes to the base class.
bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == iemFiles && event->type() == QEvent::KeyPress)
        return iemFilesKeyDown(static_cast<QKeyEvent *>(event));
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::iemFilesKeyDown(QKeyEvent *event)
{
    // The keypad flag is masked out, so the Delete key on the number pad counts the same as the
    // main Delete key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        action(QStringLiteral("actSelectAll"))->trigger();
        return true;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        action(QStringLiteral("actRemove"))->trigger();
        return true;
    }
    return false;
}

// Any click on the list triggers actCloseConfig.
void TfrmMain::iemFilesClick()
{
    action(QStringLiteral("actCloseConfig"))->trigger();
}

void TfrmMain::iemFilesImageSelect()
{
    UpdateControlStates();
}

// Any drag that carries URLs is accepted. Deciding which ones are images is left to dropEvent.
void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Keeps only local files that IsWebImageFile accepts. The drop is accepted even when none remain,
// and AddPages then adds nothing and leaves the modified mark alone.
void TfrmMain::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile() && IsWebImageFile(url.toLocalFile()))
            files.append(url.toLocalFile());
    event->acceptProposedAction();
    AddPages(files, TImageInfo::rt_Image, QString());
}
