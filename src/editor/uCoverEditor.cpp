/*
 * Builds the cover settings tab: a bar with the three page check boxes and the close button sits
 * over the settings tabs, and a splitter puts them beside the phone mock-up. Choosing a settings
 * tab turns the mock-up to its page, and clicking a mock-up button selects the matching tab,
 * through pgcSettingChange and ShowPage. Config shows this tab alone in the page area, and
 * CloseConfig brings back the first tab and hides this one; each emits openChanged only after it
 * has changed the tabs. The check boxes go through the shared TCoverEdits, so each click becomes a
 * history step.
 */
#include "editor/uCoverEditor.h"

#include "app/uActions.h"
#include "editor/uCoverEdits.h"
#include "editor/uCoverMockup.h"
#include "editor/uCoverSettingTabs.h"
#include "model/uMagazineDocument.h"
#include "ui/uExtendDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using S = TMagazineSettings;

} // namespace

// fEdits is built before the mock-up and the settings tabs, because both take *fEdits; members are
// initialised in their declared order, and that order keeps this true.
TCoverEditor::TCoverEditor(TMagazineDocument &document, TActionManager &actions, QTabWidget *pages)
    : QWidget(pages), fActions(actions), fPages(pages), fEdits(new TCoverEdits(document, this)),
      fMockup(new TCoverMockup(*fEdits, this)),
      chkShowAuthor(Named(new QCheckBox(QStringLiteral("Author")), "chkShowAuthor")),
      chkShowBlog(Named(new QCheckBox(QStringLiteral("Blog")), "chkShowBlog")),
      chkShowContact(Named(new QCheckBox(QStringLiteral("Contact")), "chkShowContact")),
      btnCloseConfig(Named(new QToolButton, "btnCloseConfig")), pgcSetting(new TCoverSettingTabs(*fEdits, this))
{
    setObjectName(QStringLiteral("tsCover"));
    QAction *close = actions.action(TAction::CloseConfig);
    btnCloseConfig->setDefaultAction(close);
    btnCloseConfig->setAccessibleName(close->toolTip());
    auto *checkBar = Named(new QWidget, "pnlShowPages");
    auto *bar = new QHBoxLayout(checkBar);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *box : {chkShowAuthor, chkShowBlog, chkShowContact})
        bar->addWidget(box);
    bar->addStretch(1);
    bar->addWidget(btnCloseConfig);

    auto *settings = new QWidget;
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addWidget(checkBar);
    settingsLayout->addWidget(pgcSetting, 1);
    auto *halves = Named(new QSplitter(Qt::Horizontal), "splCover");
    halves->addWidget(fMockup);
    halves->addWidget(settings);
    // Extra width is split two parts to the mock-up and three to the settings.
    halves->setStretchFactor(0, 2);
    halves->setStretchFactor(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(halves);

    fEdits->bindCheck(chkShowAuthor, &S::showAuthor, &S::set_showAuthor);
    fEdits->bindCheck(chkShowBlog, &S::showBlog, &S::set_showBlog);
    fEdits->bindCheck(chkShowContact, &S::showContact, &S::set_showContact);
    connect(pgcSetting, &QTabWidget::currentChanged, this, &TCoverEditor::pgcSettingChange);
    connect(fMockup, &TCoverMockup::pageChosen, this, &TCoverEditor::ShowPage);
    // A magazine starts over on its first tab.
    connect(&document, &TMagazineDocument::wasReset, this, [this] { pgcSetting->setCurrentWidget(pgcSetting->tsBasic); });

    connect(actions.action(TAction::Config), &QAction::triggered, this, &TCoverEditor::actConfigExecute);
    connect(close, &QAction::triggered, this, &TCoverEditor::actCloseConfigExecute);
    // Config starts enabled; SetBusy turns it off while work on the magazine runs.
    actions.action(TAction::Config)->setEnabled(true);
}

bool TCoverEditor::isOpen() const
{
    // Open means this tab is both the current one and shown.
    return fPages->currentWidget() == this && fPages->isTabVisible(fPages->indexOf(this));
}

void TCoverEditor::SetBusy(bool busy)
{
    fActions.action(TAction::Config)->setEnabled(!busy);
    // Disabling this widget disables every control inside it, including the mock-up and the
    // settings tabs.
    setEnabled(!busy);
}

void TCoverEditor::actConfigExecute()
{
    // Returning early keeps a second Config from emitting openChanged again.
    if (isOpen())
        return;
    const int tab = fPages->indexOf(this);
    // The tab is shown and made current before the others are hidden, so hiding them never hides
    // the current tab.
    fPages->setTabVisible(tab, true);
    fPages->setCurrentIndex(tab);
    // Every other tab is hidden, the page view at index 0 included.
    for (int other = 0; other < fPages->count(); ++other)
        if (other != tab)
            fPages->setTabVisible(other, false);
    fActions.action(TAction::CloseConfig)->setEnabled(true);
    emit openChanged(true);
}

void TCoverEditor::actCloseConfigExecute()
{
    if (!isOpen())
        return;
    // The page view comes back; the search tab's own rule decides whether it shows too.
    fPages->setTabVisible(0, true);
    // Index 0 becomes current before this tab is hidden, so the hidden tab is never left current.
    fPages->setCurrentIndex(0);
    fPages->setTabVisible(fPages->indexOf(this), false);
    fActions.action(TAction::CloseConfig)->setEnabled(false);
    emit openChanged(false);
}

void TCoverEditor::pgcSettingChange(int index)
{
    // pageOf gives Cover for Basic and International, so those tabs show the cover.
    fMockup->ShowPage(pgcSetting->pageOf(index));
}

void TCoverEditor::ShowPage(TAppScreen page)
{
    // If this changes the tab, pgcSettingChange runs and calls the mock-up's ShowPage, which does
    // not emit pageChosen, so the round ends there.
    pgcSetting->setCurrentWidget(pgcSetting->tabOf(page));
}
