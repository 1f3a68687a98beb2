/*
 * Builds the phone preview, a bar of checkable page buttons under it, and the Add cover check box.
 * A button click sets fPage, redraws, and emits pageChosen. A settings, custom content or reset
 * signal from the document also redraws the current page. Each redraw rebuilds the buttons from
 * the app's menu entries: only pages the menu lists are shown, each with its entry's text, and
 * only the current page's button is checked.
 */
#include "editor/uCoverMockup.h"

#include "editor/uCoverEdits.h"
#include "editor/uPhoneScreen.h"
#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"
#include "ui/uExtendDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TPageButton {
    TAppScreen page;
    const char *name;
    const char *hint;
};

// The array's order is the bar's order from left to right. fButtons stores the buttons by page
// value, so these four pages fill its four slots.
const TPageButton pageButtons[] = {
    {TAppScreen::Cover, "pnlCoverButton", "Show the cover as the app shows it"},
    {TAppScreen::Author, "pnlAuthorButton", "Show the author page as the app shows it"},
    {TAppScreen::Blog, "pnlBlogButton", "Show the blog page as the app shows it"},
    {TAppScreen::Contact, "pnlContactButton", "Show the contact page as the app shows it"},
};

// The entries of the app's menu (reader_style.css, #menu-entries).
const char *const menuStyle = "QToolButton { background: #2b2b2b; color: #eeeeee; border: 0;"
                              " border-right: 1px solid #3a3a3a; padding: 10px 4px; }"
                              "QToolButton:checked { background: #3a3a3a; }";

} // namespace

TCoverMockup::TCoverMockup(TCoverEdits &edits, QWidget *parent)
    : QWidget(parent), fEdits(edits), nbPagePreview(Named(new TPhoneScreen, "nbPagePreview")),
      pnlBtnPreview(Named(new QWidget, "pnlBtnPreview")),
      chkAddCover(Named(new QCheckBox(QStringLiteral("Add cover to magazine")), "chkAddCover"))
{
    setObjectName(QStringLiteral("pnlPreview"));
    auto *buttons = new QHBoxLayout(pnlBtnPreview);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    pnlBtnPreview->setStyleSheet(QLatin1String(menuStyle));
    for (const TPageButton &entry : pageButtons) {
        // The button starts without text; UpdateInfoPageButtons gives it the text of its menu
        // entry.
        auto *button = NamedToolButton(nullptr, entry.name, QString(), QLatin1String(entry.hint));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The shown buttons share the bar equally, side by side in the menu's order.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
        // fButtons holds one button per page; each entry here fills one slot.
        fButtons[size_t(entry.page)] = button;
        connect(button, &QToolButton::clicked, this, [this, page = entry.page] {
            ShowPage(page);
            emit pageChosen(page);
        });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nbPagePreview, 1);
    layout->addWidget(pnlBtnPreview);
    layout->addWidget(chkAddCover, 0, Qt::AlignHCenter);

    edits.bindCheck(chkAddCover, &TMagazineSettings::addCover, &TMagazineSettings::set_addCover);
    // An address activated on the phone is opened with the system's handler.
    connect(nbPagePreview, &TPhoneScreen::addressActivated, this, [](const QString &address) { ShellOpen(address); });
    TMagazineDocument &document = edits.document();
    for (auto signal : {&TMagazineDocument::settingsChanged, &TMagazineDocument::customChanged,
                        &TMagazineDocument::wasReset})
        connect(&document, signal, this, &TCoverMockup::ShowMagazine);
    // The first drawing happens here, before any document signal has fired.
    ShowMagazine();
}

void TCoverMockup::ShowPage(TAppScreen page)
{
    fPage = page;
    ShowMagazine();
}

void TCoverMockup::ShowMagazine()
{
    const TMagazineDocument &document = fEdits.document();
    nbPagePreview->setContent(fPage, AppScreenItems(fPage, document.settings(), document.custom()));
    UpdateInfoPageButtons();
}

void TCoverMockup::UpdateInfoPageButtons()
{
    // Pages missing from the menu entries stay false, and their buttons are hidden.
    std::array<bool, 4> shown{};
    for (const TAppMenuEntry &entry : AppScreenEntries(fEdits.document().settings())) {
        shown[size_t(entry.screen)] = true;
        // An "&" of the text is shown, not taken for a shortcut.
        fButtons[size_t(entry.screen)]->setText(QString(entry.text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    for (size_t i = 0; i < fButtons.size(); ++i) {
        fButtons[i]->setVisible(shown[i]);
        // A click on the checked button would uncheck it; this line checks it again, so exactly
        // the current page stays checked.
        fButtons[i]->setChecked(TAppScreen(i) == fPage);
    }
}
