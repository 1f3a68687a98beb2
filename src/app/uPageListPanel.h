// The page list panel: the magazine's pages as thumbnails in page order, the selection, and the list
// commands (select all, remove, clear, the four moves) with their keys and enabled states.
#pragma once

#include "model/uPageOrder.h"

#include <QObject>

#include <memory>
#include <vector>

class QListView;
class QMenu;
class QKeyEvent;
class TActionManager;
class TMagazineDocument;
class TPageList;
class TThumbnailLoader;

class TPageListPanel : public QObject
{
    Q_OBJECT
public:
    // popup: the list's context menu.
    TPageListPanel(TMagazineDocument &document, TActionManager &actions, QMenu *popup, QWidget *parent);
    ~TPageListPanel() override;

    QListView *view() const { return iemFiles; }
    TPageList &pageList() const { return *fPageList; }
    // Selected rows in ascending order.
    std::vector<int> SelectedRows() const;
    // The page shown for editing: the one selected alone; none (-1) otherwise.
    int CurrentPageId() const;
    void SelectRow(int row);
    // While work on the magazine runs the list's commands are off.
    void SetBusy(bool busy);
    // The status bar's text for the list and its selection.
    QString StatusText() const;

signals:
    // The selection or the pages changed: the states and texts that follow from them are due.
    void selectionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pages or the selection changed.
    void PagesChanged();
    void UpdateActions();
    void MoveSelectedPages(TPageMove move);
    void actSelectAllExecute();
    void actRemoveExecute();
    void actClearExecute();
    // Ctrl+A selects all, Delete removes; true when the key was taken.
    bool iemFilesKeyDown(QKeyEvent *event);

    TMagazineDocument &fDocument;
    TActionManager &fActions;
    std::unique_ptr<TPageList> fPageList;
    std::unique_ptr<TThumbnailLoader> fThumbnails;
    bool fBusy = false;
    QListView *iemFiles;
};
