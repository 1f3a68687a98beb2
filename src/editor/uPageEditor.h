// The "Page view" tab: the page selected in the page list, its zoom bar and the tool bar of object
// kinds. It shows the page (decoded off the window's thread, the neighbours decoded ahead), carries
// out what the view asks of the page's objects through the document, so every edit is one step of
// the history, and keeps the tools' enabled states.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QObject>

#include <memory>

class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class QWidget;
class TActionManager;
class TMagazineDocument;
class TPageList;
class TPagePictureCache;
class TPageScene;
class TPageView;

class TPageEditor : public QObject
{
    Q_OBJECT
public:
    // pages: the page list, whose thumbnails stand in while a page is decoded.
    TPageEditor(TMagazineDocument &document, TActionManager &actions, const TPageList &pages, QWidget *window);
    ~TPageEditor() override;

    QWidget *widget() const { return fWidget; }
    TPageView *view() const { return ievPreview; }
    TPageScene *scene() const { return fScene; }
    TPagePictureCache &pictures() const { return *fPictures; }
    // The page shown, -1 for none; the selected object of it, -1 for none.
    int pageId() const;
    int selectedObject() const;
    // Shows the page with that id (-1: none); the page shown stays when it is the same.
    void ShowPage(int pageId);
    // While work on the magazine runs, its objects are not edited.
    void SetBusy(bool busy);

signals:
    // The page shown changed (-1: none).
    void pageShown(int pageId);
    void selectionChanged(int pageId, int objectId);
    // An object was double-clicked that is given a file (image, GIF, audio or video from a file).
    void fileWanted(int pageId, int objectId);

private:
    QWidget *CreateViewBar();
    QWidget *CreateToolBar();
    void CreateZoomMenu();

    void PagePictureReady(const QString &file);
    void UpdateControlStates();
    void UpdateZoomLabel();
    void ZoomedByUser();
    void ToolChosen(int tool);

    // What the view asks.
    void CreatePageObject(TEmbeddedKind kind, const QRect &rect);
    void MoveResizeObject(int objectId, const QRect &rect, int gesture);
    void DeleteObject(int objectId);
    void ObjectActivated(int objectId);
    void actEditTextExecute();

    TMagazineDocument &fDocument;
    TActionManager &fActions;
    const TPageList &fPages;
    std::unique_ptr<TPagePictureCache> fPictures;
    TPageScene *fScene;
    bool fBusy = false;
    int fGesture = 0;  // the view's gesture that the last geometry step came from
    int fMergeId = -1; // and its merge id

public:
    // Components, named as the language files and tests know them.
    QWidget *fWidget = nullptr;
    TPageView *ievPreview = nullptr;
    QLabel *lblZoom = nullptr;
    QTimer *tmrGetZoom = nullptr;
    QToolButton *btnCropZoom = nullptr;
    QToolButton *btnHand = nullptr;
    QMenu *pmZoom = nullptr;
    QAction *mniZoombycrop = nullptr;
    QAction *mniMovebyhand = nullptr;
    QButtonGroup *fTools = nullptr;
    QToolButton *btnDefault = nullptr;
    QToolButton *btnDeleteLines = nullptr;
};
