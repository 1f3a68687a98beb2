// The panels of the main window and how they follow each other: the page list tells the page
// editor which page to show, the editor tells the property area which object is selected and the
// page fields which page is shown.
#include "app/uMain.h"

#include "app/uMagazineController.h"
#include "app/uPageListPanel.h"
#include "editor/uCoverEditor.h"
#include "editor/uObjectPropertyPanel.h"
#include "editor/uPageEditor.h"
#include "editor/uPageFieldsPanel.h"
#include "editor/uPageView.h"
#include "import/uPageList.h"

#include "ui/uExtendDialogs.h"

#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

void TfrmMain::CreatePanels()
{
    fPagePanel = new TPageListPanel(document(), *fActions, pmImageList, this);
    fPageEditor = new TPageEditor(document(), *fActions, fPagePanel->pageList(), this);
    fProperties = new TObjectPropertyPanel(document(), fUser, this);
    fPageFields = new TPageFieldsPanel(document(), *fActions, fUser, this);

    pgcPages = Named(new QTabWidget, "pgcPages");
    tsPreview = fPageEditor->widget();
    pgcPages->addTab(tsPreview, QStringLiteral("Page view"));
    tsSearch = fPageFields->searchTab();
    pgcPages->addTab(tsSearch, QStringLiteral("Text for search"));
    tsCover = fCoverEditor = new TCoverEditor(document(), *fActions, pgcPages);
    pgcPages->addTab(tsCover, QStringLiteral("Cover setting"));
    fPageFields->SetTabs(pgcPages, tsCover);
    nbProperty = fProperties->nbProperty;

    auto *pnlMain = Named(new QWidget, "pnlMain");
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(pgcPages, 1);
    mainLayout->addWidget(fPageFields->pnlAudio);

    auto *splitter = Named(new QSplitter(Qt::Horizontal), "splMain");
    splitter->addWidget(fPagePanel->view());
    splitter->addWidget(pnlMain);
    splitter->addWidget(fProperties);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 760, 280});
    setCentralWidget(splitter);

    connect(fPagePanel, &TPageListPanel::selectionChanged, fPageEditor,
            [this] { fPageEditor->ShowPage(fPagePanel->CurrentPageId()); });
    connect(fPageEditor, &TPageEditor::pageShown, fPageFields, &TPageFieldsPanel::ShowPage);
    connect(fPageEditor, &TPageEditor::selectionChanged, fProperties, &TObjectPropertyPanel::ShowObjectProperties);
    connect(fPageEditor, &TPageEditor::fileWanted, fProperties, &TObjectPropertyPanel::ChooseObjectFile);
    connect(fController, &TMagazineController::busyChanged, fPageEditor, &TPageEditor::SetBusy);
    // The search tab stays away while the cover is edited and comes back for image pages after.
    connect(fCoverEditor, &TCoverEditor::openChanged, fPageFields, &TPageFieldsPanel::UpdateSearchTab);

    sbPanel0 = Named(new QLabel, "sbPanel0");
    sbPanel1 = Named(new QLabel, "sbPanel1");
    statusBar()->setObjectName(QStringLiteral("stbMain"));
    statusBar()->addWidget(sbPanel0, 1);
    statusBar()->addPermanentWidget(sbPanel1);
}
