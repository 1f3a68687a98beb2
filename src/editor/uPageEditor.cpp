/*
 * Runs the page view of the editor. It shows one document page at a time in a scene, with its
 * picture from a cache, and turns the view's drawing, dragging, deleting and activating into
 * document edits. Each handler checks that a page is shown, that the object exists and that the
 * editor is not busy before it changes the document. UpdateControlStates ties the tool buttons,
 * the delete button, the view's interactivity and the text and zoom actions to the page, the
 * selection, the busy flag and the zoom. It runs after changes to any of these. Neighbouring pages
 * are decoded ahead, and a finished picture is used only while its page is shown.
 */
#include "editor/uPageEditor.h"

#include "app/uActions.h"
#include "editor/uObjectItem.h"
#include "editor/uPagePictures.h"
#include "editor/uPageScene.h"
#include "editor/uPageView.h"
#include "import/uPageList.h"
#include "model/uMagazineDocument.h"
#include "ui/uExtendDialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The tool buttons: the kind they draw (the view's select tool for the first), caption and hint.
struct TToolButton {
    // The button's object name.
    const char *name;
    // TPageView::SelectTool or an object kind; passed to the view's setTool.
    int tool;
    const char *caption;
    const char *hint;
};
const TToolButton toolButtons[] = {
    {"btnDefault", TPageView::SelectTool, "Select", "Select and operate graphs"},
    {"btnAddLink", ek_Link, "Link", "Add link"},
    {"btnAddMemo", ek_Text, "Text", "Add text"},
    {"btnAddImage", ek_Image, "Image", "Add image"},
    {"btnAddAudio", ek_Audio, "Audio", "Add music"},
    {"btnAddVideo", ek_Video, "Video", "Add video"},
    {"btnAddGif", ek_Gif, "GIF", "Add gif animation"},
};

// Pages whose pictures are decoded ahead: the next ones first, as pages are mostly read forward.
constexpr int neighbourOffsets[] = {1, -1, 2, -2};

// Percentage points per zoom in or out: 100 % goes to 120 %.
constexpr int zoomStep = 20;

} // namespace

TPageEditor::TPageEditor(TMagazineDocument &document, TActionManager &actions, const TPageList &pages,
                         QWidget *window)
    : QObject(window), fDocument(document), fActions(actions), fPages(pages),
      fPictures(std::make_unique<TPagePictureCache>()), fScene(new TPageScene(document, this))
{
    fWidget = Named(new QWidget(window), "tsPreview");
    ievPreview = Named(new TPageView(fScene, fWidget), "ievPreview");
    ievPreview->setAccessibleName(QStringLiteral("Page view"));

    auto *viewRow = new QHBoxLayout;
    viewRow->addWidget(ievPreview, 1);
    viewRow->addWidget(CreateToolBar());
    auto *layout = new QVBoxLayout(fWidget);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(CreateViewBar());
    layout->addLayout(viewRow, 1);
    CreateZoomMenu();

    connect(fPictures.get(), &TPagePictureCache::pictureReady, this, &TPageEditor::PagePictureReady);
    connect(ievPreview, &TPageView::objectDrawn, this, &TPageEditor::CreatePageObject);
    connect(ievPreview, &TPageView::objectGeometryRequested, this, &TPageEditor::MoveResizeObject);
    connect(ievPreview, &TPageView::deleteRequested, this, &TPageEditor::DeleteObject);
    connect(ievPreview, &TPageView::objectActivated, this, &TPageEditor::ObjectActivated);
    connect(ievPreview, &TPageView::zoomedByUser, this, &TPageEditor::ZoomedByUser);
    // The view reports the object alone; the page id is added here.
    connect(ievPreview, &TPageView::selectionChanged, this, [this](int objectId) {
        UpdateControlStates();
        emit selectionChanged(pageId(), objectId);
    });
    connect(actions.action(TAction::EditText), &QAction::triggered, this, &TPageEditor::actEditTextExecute);
    // A right click on a text object offers to edit its text.
    ievPreview->setContextMenuPolicy(Qt::ActionsContextMenu);
    ievPreview->addAction(actions.action(TAction::EditText));
    UpdateZoomLabel();
    UpdateControlStates();
}

TPageEditor::~TPageEditor() = default;

int TPageEditor::pageId() const
{
    return fScene->pageId();
}

int TPageEditor::selectedObject() const
{
    return ievPreview->selectedObject();
}

QWidget *TPageEditor::CreateViewBar()
{
    auto *bar = Named(new QToolBar(fWidget), "tbView");
    lblZoom = Named(new QLabel, "lblZoom");
    lblZoom->setMinimumWidth(48);
    lblZoom->setAccessibleName(QStringLiteral("Zoom"));
    bar->addWidget(lblZoom);
    const std::pair<TAction, std::function<void()>> zooms[] = {
        {TAction::FitWidth, [this] { ievPreview->fit(Qt::Horizontal); }},
        {TAction::FitHeight, [this] { ievPreview->fit(Qt::Vertical); }},
        {TAction::Reduction, [this] { ievPreview->setZoom(100); }},
        {TAction::Zoomout, [this] { ievPreview->setZoom(qMax(ievPreview->zoom() - zoomStep, 0.0)); }},
        {TAction::Zoomin, [this] { ievPreview->setZoom(ievPreview->zoom() + zoomStep); }},
    };
    for (const auto &[name, zoom] : zooms) {
        QAction *act = fActions.action(name);
        bar->addAction(act);
        // The function is copied into the lambda because the zooms array is local and is gone once
        // this method returns.
        connect(act, &QAction::triggered, this, [this, zoom = zoom] {
            zoom();
            UpdateZoomLabel();
            UpdateControlStates();
        });
    }

    // Zooming into a dragged rectangle instead of scrolling; hidden unless a language file shows it.
    btnCropZoom = NamedToolButton(bar, "btnCropZoom", QStringLiteral("Zoom by crop"), QStringLiteral("Zoom by crop"));
    btnHand = NamedToolButton(bar, "btnHand", QStringLiteral("Move by hand"), QStringLiteral("Move by hand"));
    auto *modes = new QButtonGroup(this);
    // In one button group the two modes exclude each other.
    for (QToolButton *button : {btnHand, btnCropZoom}) {
        button->setCheckable(true);
        button->setVisible(false);
        modes->addButton(button);
        bar->addWidget(button);
    }
    // Hand mode is the starting mode, matching the menu's check mark.
    btnHand->setChecked(true);
    // The button and the menu item are not linked otherwise, so each click sets both check marks.
    connect(btnHand, &QToolButton::clicked, this, [this] {
        ievPreview->setBackgroundMode(TPageView::TBackgroundMode::Scroll);
        mniMovebyhand->setChecked(true);
        mniZoombycrop->setChecked(false);
    });
    connect(btnCropZoom, &QToolButton::clicked, this, [this] {
        ievPreview->setBackgroundMode(TPageView::TBackgroundMode::ZoomToRectangle);
        mniZoombycrop->setChecked(true);
        mniMovebyhand->setChecked(false);
    });

    tmrGetZoom = Named(new QTimer(this), "tmrGetZoom");
    tmrGetZoom->setSingleShot(true);
    // Single shot and restarted on each wheel step, so the label changes only after 50 ms without
    // zooming.
    tmrGetZoom->setInterval(50);
    connect(tmrGetZoom, &QTimer::timeout, this, &TPageEditor::UpdateZoomLabel);
    return bar;
}

void TPageEditor::CreateZoomMenu()
{
    pmZoom = Named(new QMenu(fWidget), "pmZoom");
    for (TAction zoom : {TAction::FitWidth, TAction::FitHeight, TAction::Reduction, TAction::Zoomout, TAction::Zoomin})
        pmZoom->addAction(fActions.action(zoom));
    pmZoom->addSeparator();
    mniZoombycrop = Named(pmZoom->addAction(QStringLiteral("Zoom by crop")), "mniZoombycrop");
    mniMovebyhand = Named(pmZoom->addAction(QStringLiteral("Move by hand")), "mniMovebyhand");
    for (QAction *item : {mniZoombycrop, mniMovebyhand})
        item->setCheckable(true);
    mniMovebyhand->setChecked(true);
    // Menu items click their buttons, so the buttons' handlers set the mode and both check marks.
    connect(mniZoombycrop, &QAction::triggered, btnCropZoom, &QToolButton::click);
    connect(mniMovebyhand, &QAction::triggered, btnHand, &QToolButton::click);
}

QWidget *TPageEditor::CreateToolBar()
{
    auto *bar = Named(new QToolBar(fWidget), "tbObjects");
    bar->setOrientation(Qt::Vertical);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fTools = new QButtonGroup(this);
    fTools->setExclusive(true);
    for (const TToolButton &tool : toolButtons) {
        QToolButton *button = NamedToolButton(bar, tool.name, QLatin1String(tool.caption), QLatin1String(tool.hint));
        button->setCheckable(true);
        // A button group takes -1 for "any id": the ids are the tools counted from 0.
        fTools->addButton(button, tool.tool + 1);
        bar->addWidget(button);
    }
    btnDefault = qobject_cast<QToolButton *>(fTools->button(TPageView::SelectTool + 1));
    // Checked before idToggled is connected, so this first check does not call ToolChosen.
    btnDefault->setChecked(true);
    // Toggled, not clicked: assistive tools and the keyboard check a button without clicking it.
    connect(fTools, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            ToolChosen(id - 1);
    });
    bar->addSeparator();
    btnDeleteLines = NamedToolButton(bar, "btnDeleteLines", QStringLiteral("Delete"), QStringLiteral("Delete the object"));
    bar->addWidget(btnDeleteLines);
    // With nothing selected DeleteObject finds no object and does nothing.
    connect(btnDeleteLines, &QToolButton::clicked, this, [this] { DeleteObject(selectedObject()); });
    return bar;
}

// ---------------------------------------------------------------- the page shown

void TPageEditor::ShowPage(int wanted)
{
    // Showing the page already shown only updates the controls.
    if (wanted != pageId()) {
        const int row = fDocument.rowOfPage(wanted);
        if (row < 0) {
            // An unknown page clears the scene and leaves it with page id -1.
            fScene->showPage(-1, QSize(), QImage());
        } else {
            const QString file = fDocument.page(row).resourceImage();
            QImage picture = fPictures->picture(file);
            // The scene gets the page's full size before the picture is decoded, from the decoded
            // picture once it is ready and from PictureSize until then.
            const QSize size = fPictures->isReady(file) && !picture.isNull() ? picture.size()
                                                                             : TPagePictureCache::PictureSize(file);
            // Until the page is decoded its thumbnail stands in.
            if (!fPictures->isReady(file))
                picture = fPages.index(row).data(Qt::DecorationRole).value<QImage>();
            fScene->showPage(wanted, size, picture);
            QStringList ahead;
            // Only neighbours inside the document are asked for: from row 0 of 5 these are rows 1
            // and 2.
            for (int offset : neighbourOffsets)
                if (row + offset >= 0 && row + offset < fDocument.pageCount())
                    ahead.append(fDocument.page(row + offset).resourceImage());
            fPictures->request(file, ahead);
        }
        // Emitted after the scene has changed, so an unknown page reports -1.
        emit pageShown(pageId());
    }
    UpdateControlStates();
}

// Ignores pictures of other pages, such as neighbours decoded ahead.
void TPageEditor::PagePictureReady(const QString &file)
{
    const int row = fDocument.rowOfPage(pageId());
    if (row >= 0 && fDocument.page(row).resourceImage() == file)
        fScene->setPagePicture(fPictures->picture(file));
}

// ---------------------------------------------------------------- states

void TPageEditor::UpdateControlStates()
{
    // A busy editor counts as having no page: tools, deletion and the view's interaction all go
    // off.
    const bool onPage = pageId() >= 0 && !fBusy;
    for (QAbstractButton *button : fTools->buttons())
        button->setEnabled(onPage);
    btnDeleteLines->setEnabled(onPage && selectedObject() >= 0);
    ievPreview->setInteractive(onPage);
    const TEmbeddedInfo *selected = fDocument.object(pageId(), selectedObject());
    fActions.action(TAction::EditText)->setEnabled(onPage && selected && selected->embeddedType() == ek_Text);
    // Except for Zoomout, the zoom actions are always on.
    for (TAction zoom : {TAction::FitWidth, TAction::FitHeight, TAction::Reduction, TAction::Zoomin})
        fActions.action(zoom)->setEnabled(true);
    fActions.action(TAction::Zoomout)->setEnabled(ievPreview->zoom() > 0);
}

void TPageEditor::SetBusy(bool busy)
{
    fBusy = busy;
    UpdateControlStates();
}

void TPageEditor::UpdateZoomLabel()
{
    // The zoom is cut to a whole number: 133.7 shows "133%".
    lblZoom->setText(QString::number(qint64(ievPreview->zoom())) + QLatin1Char('%'));
}

void TPageEditor::ZoomedByUser()
{
    // The label follows once the wheel has come to rest.
    tmrGetZoom->start();
    UpdateControlStates();
}

void TPageEditor::ToolChosen(int tool)
{
    ievPreview->setTool(tool);
}

// ---------------------------------------------------------------- edits

void TPageEditor::CreatePageObject(TEmbeddedKind kind, const QRect &rect)
{
    // Create may give no object for a kind; such a drawing, like one made with no page or while
    // busy, adds nothing.
    const int page = pageId();
    std::optional<TEmbeddedInfo> object = TEmbeddedInfo::Create(kind);
    if (page < 0 || fBusy || !object)
        return;
    // The parent size records the page size the rectangle was drawn on.
    object->setRect(rect);
    const QSize pageSize = fScene->pageSize();
    object->set_parent_width(pageSize.width());
    object->set_parent_height(pageSize.height());
    fDocument.addObject(page, *object);
    // After one object is drawn, the tool goes back to Select.
    btnDefault->setChecked(true);
    ToolChosen(TPageView::SelectTool);
    ievPreview->selectObject(object->id());
}

void TPageEditor::MoveResizeObject(int objectId, const QRect &rect, int gesture)
{
    // Each step of a drag comes here with the rectangle reached so far.
    const TEmbeddedInfo *current = fDocument.object(pageId(), objectId);
    if (!current || fBusy)
        return;
    // Steps of one gesture share one merge id; a new gesture number, or no id yet, takes a new
    // one. Three moves of gesture 7 share an id, and gesture 8 starts another.
    if (gesture != fGesture || fMergeId < 0) {
        fGesture = gesture;
        fMergeId = TMagazineDocument::NewMergeId();
    }
    TEmbeddedInfo moved = *current;
    moved.setRect(rect);
    fDocument.changeObject(pageId(), moved, fMergeId);
}

// Ids that are not on the page, such as -1 for no selection, are ignored.
void TPageEditor::DeleteObject(int objectId)
{
    if (!fBusy && fDocument.object(pageId(), objectId))
        fDocument.removeObject(pageId(), objectId);
}

// A double-activated text object opens its text dialog. Links and audio or video from the web have
// no file to choose; every other kind asks for its file through fileWanted.
void TPageEditor::ObjectActivated(int objectId)
{
    const TEmbeddedInfo *object = fDocument.object(pageId(), objectId);
    if (!object || fBusy)
        return;
    if (object->embeddedType() == ek_Text) {
        actEditTextExecute();
        return;
    }
    // Null for kinds that are not this media, so non-media objects count as not from the web.
    const auto fromWeb = [](const auto *media) { return media && media->resourceType() == ert_FromWeb; };
    if (object->embeddedType() != ek_Link && !fromWeb(object->as<TAudioEmbeddedInfo>()) &&
        !fromWeb(object->as<TVideoEmbeddedInfo>()))
        emit fileWanted(pageId(), objectId);
}

void TPageEditor::actEditTextExecute()
{
    const int page = pageId();
    const TEmbeddedInfo *object = fDocument.object(page, selectedObject());
    if (!object || !object->as<TTextEmbeddedInfo>() || fBusy)
        return;
    const int objectId = object->id();
    // An empty result leaves the object as it was, so the dialog never sets an empty text.
    const QString text = AskText(object->as<TTextEmbeddedInfo>()->text(), fWidget->window());
    // The dialog ran its own loop: the object may have gone meanwhile.
    object = fDocument.object(page, objectId);
    if (text.isEmpty() || !object)
        return;
    // The edit is a copy of the current object with only its text replaced, written back without a
    // merge id.
    TEmbeddedInfo edited = *object;
    edited.as<TTextEmbeddedInfo>()->set_text(text);
    fDocument.changeObject(page, edited);
}
