/*
 * Shows the pages of a TMagazineDocument in a list view through a TPageList model, with a
 * thumbnail loader on that model. It keeps the enabled states of select all, remove, clear and the
 * four moves in step with the row count, the selection and a busy flag. The command handlers
 * change only the document; the model's insert, remove, layout and reset signals and the selection
 * changes all lead to PagesChanged. PagesChanged recomputes the actions and emits
 * selectionChanged. Other code reads the shown page through CurrentPageId and the status line
 * through StatusText.
 */
#include "app/uPageListPanel.h"

#include "app/uActions.h"
#include "app/uPageThumbnails.h"
#include "import/uPageList.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "ui/uExtendDialogs.h"
#include "ui/uMessenger.h"

#include <QAction>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace
{

// The commands that move the selected pages, and how each moves them.
const std::pair<TAction, TPageMove> pageMoves[] = {{TAction::Moveup, TPageMove::Up},
                                                   {TAction::Movedown, TPageMove::Down},
                                                   {TAction::Movefirst, TPageMove::First},
                                                   {TAction::Movelast, TPageMove::Last}};

} // namespace

// fThumbnails is given *fPageList, so fPageList has to be constructed before it.
TPageListPanel::TPageListPanel(TMagazineDocument &document, TActionManager &actions, QMenu *popup,
                               QWidget *parent)
    : QObject(parent), fDocument(document), fActions(actions),
      fPageList(std::make_unique<TPageList>(document)), fThumbnails(std::make_unique<TThumbnailLoader>(*fPageList))
{
    // One column of equal thumbnail cells on white; several pages can be selected.
    iemFiles = Named(new QListView(parent), "iemFiles");
    iemFiles->setAccessibleName(QStringLiteral("Pages"));
    iemFiles->setViewMode(QListView::ListMode);
    iemFiles->setUniformItemSizes(true);
    iemFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    iemFiles->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    iemFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    iemFiles->setFrameShape(QFrame::StyledPanel);
    QPalette white = iemFiles->palette();
    white.setColor(QPalette::Base, Qt::white);
    iemFiles->setPalette(white);
    iemFiles->setMinimumWidth(180);
    iemFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    iemFiles->setModel(fPageList.get());
    iemFiles->setItemDelegate(new TThumbnailDelegate(iemFiles));
    iemFiles->installEventFilter(this);
    connect(iemFiles, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &position) {
        popup->popup(iemFiles->viewport()->mapToGlobal(position));
    });
    // A click on the list triggers CloseConfig directly.
    connect(iemFiles, &QListView::clicked, actions.action(TAction::CloseConfig), &QAction::trigger);
    connect(iemFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TPageListPanel::PagesChanged);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(fPageList.get(), signal, this, &TPageListPanel::PagesChanged);
    connect(fPageList.get(), &QAbstractItemModel::layoutChanged, this, &TPageListPanel::PagesChanged);
    // A magazine that was loaded or imported starts with its first page selected.
    connect(fPageList.get(), &QAbstractItemModel::modelReset, this, [this] {
        if (fPageList->rowCount() > 0)
            SelectRow(0);
        PagesChanged();
    });

    const std::pair<TAction, void (TPageListPanel::*)()> handlers[] = {
        {TAction::SelectAll, &TPageListPanel::actSelectAllExecute},
        {TAction::Remove, &TPageListPanel::actRemoveExecute},
        {TAction::Clear, &TPageListPanel::actClearExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(actions.action(action), &QAction::triggered, this, handler);
    for (const auto &[action, move] : pageMoves)
        connect(actions.action(action), &QAction::triggered, this, [this, move = move] { MoveSelectedPages(move); });
    // Sets the initial states, since no signal has fired yet.
    UpdateActions();
}

// The view's parent is the parent widget, not this object, so the view can outlive fPageList. It
// is detached from the model here, and the loader is released before the list it reads.
TPageListPanel::~TPageListPanel()
{
    // The thumbnail work goes before the list it fills.
    fThumbnails.reset();
    iemFiles->setModel(nullptr);
}

std::vector<int> TPageListPanel::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : iemFiles->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns -1 when no page or several pages are selected. With exactly row 2 selected, it returns
// the id of the document's page 2.
int TPageListPanel::CurrentPageId() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.size() == 1 ? fDocument.page(rows.front()).id() : -1;
}

// ClearAndSelect replaces the whole selection. Setting the current index as well makes keyboard
// navigation start from this row.
void TPageListPanel::SelectRow(int row)
{
    const QModelIndex index = fPageList->index(row);
    iemFiles->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    iemFiles->setCurrentIndex(index);
    iemFiles->scrollTo(index);
}

// While busy, every action this panel controls is disabled, whatever the list and selection are.
void TPageListPanel::SetBusy(bool busy)
{
    fBusy = busy;
    UpdateActions();
}

QString TPageListPanel::StatusText() const
{
    const std::vector<int> selected = SelectedRows();
    if (selected.size() == 1)
        return FormatMessage(104, fPageList->imageFile(selected.front()));
    if (selected.size() > 1)
        return FormatMessage(103, int(selected.size()));
    return FormatMessage(102, fPageList->rowCount());
}

void TPageListPanel::PagesChanged()
{
    UpdateActions();
    emit selectionChanged();
}

void TPageListPanel::UpdateActions()
{
    const int count = fPageList->rowCount();
    const std::vector<int> selected = SelectedRows();
    for (TAction action : {TAction::Clear, TAction::SelectAll})
        fActions.action(action)->setEnabled(!fBusy && count > 0);
    // Remove needs a selection, while Clear and SelectAll need only a non-empty list.
    fActions.action(TAction::Remove)->setEnabled(!fBusy && !selected.empty());
    for (const auto &[action, move] : pageMoves)
        fActions.action(action)->setEnabled(!fBusy && PageMoveApplies(count, selected, move));
}

void TPageListPanel::actSelectAllExecute()
{
    iemFiles->selectAll();
}

void TPageListPanel::actRemoveExecute()
{
    const std::vector<int> selected = SelectedRows();
    // An empty selection returns before any question is asked. Only Yes removes the pages.
    if (selected.empty() || !AskYesNo(iemFiles->window(), Messages.at(123)))
        return;
    fDocument.removePages(selected);
}

void TPageListPanel::actClearExecute()
{
    if (fDocument.pageCount() == 0 || !AskYesNo(iemFiles->window(), Messages.at(124)))
        return;
    fDocument.clearPages();
}

void TPageListPanel::MoveSelectedPages(TPageMove move)
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    fDocument.movePages(selected, move);
    // The selection moved with its pages; keep the page that led the move in sight.
    const std::vector<int> moved = SelectedRows();
    // The check guards the case where the selection did not survive the move. Up and First scroll
    // to the topmost moved row, Down and Last to the bottommost.
    if (!moved.empty())
        iemFiles->scrollTo(
            fPageList->index(move == TPageMove::Up || move == TPageMove::First ? moved.front() : moved.back()));
}

// Only key presses on the list are handled here. Returning true keeps the key from the view.
bool TPageListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == iemFiles && event->type() == QEvent::KeyPress)
        return iemFilesKeyDown(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool TPageListPanel::iemFilesKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        fActions.action(TAction::SelectAll)->trigger();
        return true;
    }
    if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        fActions.action(TAction::Remove)->trigger();
        return true;
    }
    return false;
}
