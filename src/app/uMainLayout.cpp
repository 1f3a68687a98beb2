// The panels of the main window. Later panels (page view, property pages) are built into the places
// made here.
#include "app/uMain.h"

#include "app/uPageListPanel.h"
#include "editor/uCoverEditor.h"

#include "ui/uExtendDialogs.h"

#include <QAction>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *actionButton(QWidget *parent, const char *name, QAction *act)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setDefaultAction(act);
    // Run and Stop share one place: the button shows exactly when its action is visible.
    button->setVisible(act->isVisible());
    QObject::connect(act, &QAction::visibleChanged, button, [button, act] { button->setVisible(act->isVisible()); });
    return button;
}

} // namespace

void TfrmMain::CreatePanels()
{
    fPagePanel = new TPageListPanel(document(), *fActions, pmImageList, this);

    pgcPages = Named(new QTabWidget, "pgcPages");
    tsPreview = Named(CreatePreviewTab(), "tsPreview");
    pgcPages->addTab(tsPreview, QStringLiteral("Page view"));
    tsSearch = Named(new QWidget, "tsSearch");
    mmoSearchText = Named(new QPlainTextEdit(tsSearch), "mmoSearchText");
    (new QVBoxLayout(tsSearch))->addWidget(mmoSearchText);
    pgcPages->addTab(tsSearch, QStringLiteral("Text for search"));
    tsCover = fCoverEditor = new TCoverEditor(document(), *fActions, pgcPages);
    pgcPages->addTab(tsCover, QStringLiteral("Cover setting"));

    auto *pnlMain = Named(new QWidget, "pnlMain");
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(pgcPages, 1);
    mainLayout->addWidget(CreateAudioBar());

    auto *splitter = Named(new QSplitter(Qt::Horizontal), "splMain");
    splitter->addWidget(fPagePanel->view());
    splitter->addWidget(pnlMain);
    splitter->addWidget(CreatePropertyArea());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 760, 260});
    setCentralWidget(splitter);

    sbPanel0 = Named(new QLabel, "sbPanel0");
    sbPanel1 = Named(new QLabel, "sbPanel1");
    statusBar()->setObjectName(QStringLiteral("stbMain"));
    statusBar()->addWidget(sbPanel0, 1);
    statusBar()->addPermanentWidget(sbPanel1);
}

QWidget *TfrmMain::CreatePreviewTab()
{
    auto *tab = new QWidget;
    auto *viewBar = Named(new QToolBar(tab), "tbView");
    lblZoom = Named(new QLabel(QStringLiteral("100%")), "lblZoom");
    lblZoom->setMinimumWidth(48);
    viewBar->addWidget(lblZoom);
    for (TAction name : {TAction::FitWidth, TAction::FitHeight, TAction::Reduction, TAction::Zoomout, TAction::Zoomin})
        viewBar->addAction(action(name));

    ievPreview = Named(new QGraphicsView(tab), "ievPreview");
    ievPreview->setBackgroundRole(QPalette::Dark);

    auto *objectBar = Named(new QToolBar(tab), "tbObjects");
    objectBar->setOrientation(Qt::Vertical);
    const std::pair<const char *, const char *> buttons[] = {
        {"btnDefault", "Select"}, {"btnAddLink", "Link"},   {"btnAddMemo", "Text"}, {"btnAddImage", "Image"},
        {"btnAddAudio", "Audio"}, {"btnAddVideo", "Video"}, {"btnAddGif", "GIF"}};
    for (const auto &[name, caption] : buttons) {
        auto *button = Named(new QToolButton(objectBar), name);
        button->setText(QLatin1String(caption));
        button->setEnabled(false);
        objectBar->addWidget(button);
    }
    objectBar->addSeparator();
    auto *btnDeleteLines = Named(new QToolButton(objectBar), "btnDeleteLines");
    btnDeleteLines->setText(QStringLiteral("Delete"));
    btnDeleteLines->setEnabled(false);
    objectBar->addWidget(btnDeleteLines);

    auto *viewRow = new QHBoxLayout;
    viewRow->addWidget(ievPreview, 1);
    viewRow->addWidget(objectBar);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(viewBar);
    layout->addLayout(viewRow, 1);
    return tab;
}

QWidget *TfrmMain::CreatePropertyArea()
{
    auto *area = Named(new QWidget, "pnlProperty");
    auto *position = Named(new QGroupBox(QStringLiteral("Position")), "grpPosition");
    auto *form = new QFormLayout(position);
    const std::pair<const char *, const char *> fields[] = {
        {"edtLeft", "Left:"}, {"edtTop", "Top:"}, {"edtWidth", "Width:"}, {"edtHeight", "Height:"}};
    for (const auto &[name, caption] : fields) {
        auto *edit = Named(new QLineEdit, name);
        edit->setEnabled(false);
        form->addRow(QLatin1String(caption), edit);
    }
    auto *lblProperties = Named(new QLabel(QStringLiteral("Properties")), "lblProperties");
    nbProperty = Named(new QStackedWidget, "nbProperty");
    for (const char *page : {"Default", "LinkProperty", "TextProperty", "ImageProperty", "AudioProperty",
                             "VideoProperty", "GifProperty"})
        nbProperty->addWidget(Named(new QWidget, page));

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(position);
    layout->addWidget(lblProperties);
    layout->addWidget(nbProperty, 1);
    return area;
}

QWidget *TfrmMain::CreateAudioBar()
{
    pnlAudio = Named(new QWidget, "pnlAudio");
    auto *label = Named(new QLabel(QStringLiteral("Audio file for page:")), "lblAudio");
    edtAudio = Named(new QLineEdit, "edtAudio");
    edtAudio->setEnabled(false);
    auto *layout = new QHBoxLayout(pnlAudio);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(edtAudio, 1);
    layout->addWidget(actionButton(pnlAudio, "btnSelectAudio", action(TAction::SelectAudio)));
    layout->addWidget(actionButton(pnlAudio, "btnClearAudio", action(TAction::ClearAudio)));
    layout->addWidget(actionButton(pnlAudio, "btnRunAudio", action(TAction::RunAudio)));
    layout->addWidget(actionButton(pnlAudio, "btnStopAudio", action(TAction::StopAudio)));
    return pnlAudio;
}
