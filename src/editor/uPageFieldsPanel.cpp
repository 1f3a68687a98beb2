/*
 * Keeps the audio bar and the search-text tab in step with the page whose id fPageId holds.
 * ShowPage stores the id, then ShowPageFields and FillSearchText copy the page's fields into the
 * widgets with fFilling set, so those writes are not taken for user edits. User edits go through
 * ChangePage, which copies the page, applies the change and hands the copy to the document with
 * the merge id fTyping gives for the field. The document's pageChanged signal refills the widgets.
 * The Run and Stop actions' visibility doubles as the playing state that UpdateControlStates
 * reads.
 */
#include "editor/uPageFieldsPanel.h"

#include "app/uActions.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "ui/uCommonEvents.h"
#include "ui/uExtendDialogs.h"
#include "ui/uMessenger.h"
#include "ui/uTypingSteps.h"

#include <QAction>
#include <QAudioOutput>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {


// Used for each of the four audio buttons: the button gets name and act as its default action, and
// its visibility is copied from the action now and again on every visibleChanged.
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

// The audio bar and the search tab are built before any connection, so the lambdas find their
// widgets; the closing UpdateControlStates sets the actions for no page, since fPageId starts at
// -1.
TPageFieldsPanel::TPageFieldsPanel(TMagazineDocument &document, TActionManager &actions, TUser &user,
                                   QWidget *window)
    : QObject(window), fDocument(document), fActions(actions), fUser(user), fWindow(window),
      fTyping(new TTypingSteps(this))
{
    CreateAudioBar(window);
    tsSearch = Named(new QWidget(window), "tsSearch");
    mmoSearchText = Named(new QPlainTextEdit(tsSearch), "mmoSearchText");
    mmoSearchText->setAccessibleName(QStringLiteral("Text for search"));
    (new QVBoxLayout(tsSearch))->addWidget(mmoSearchText);

    // The user's search-text edits become page changes; fFilling screens out the text that
    // FillSearchText puts in.
    connect(mmoSearchText, &QPlainTextEdit::textChanged, this, [this] {
        if (!fFilling)
            ChangePage([this](TImageInfo &page) { page.set_searchText(mmoSearchText->toPlainText()); }, mmoSearchText);
    });
    // Any change to the shown page's row refills the widgets; ShowPageFields and FillSearchText
    // leave alone a widget whose text already matches, so a field being typed in is not reset.
    connect(&document, &TMagazineDocument::pageChanged, this, [this](int row) {
        if (row == fDocument.rowOfPage(fPageId))
            ShowPageFields();
    });
    UpdateControlStates();
}

TPageFieldsPanel::~TPageFieldsPanel() = default;

QWidget *TPageFieldsPanel::CreateAudioBar(QWidget *window)
{
    pnlAudio = Named(new QWidget(window), "pnlAudio");
    auto *label = Named(new QLabel(QStringLiteral("Audio file for page:"), pnlAudio), "lblAudio");
    edtAudio = Named(new QLineEdit(pnlAudio), "edtAudio");
    edtAudio->setAccessibleName(QStringLiteral("Audio file for page"));
    label->setBuddy(edtAudio);
    // The characters no file path may hold are refused, with the message that says so.
    InstallFieldValidator(edtAudio, TFieldKind::FolderPath);
    auto *layout = new QHBoxLayout(pnlAudio);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(edtAudio, 1);
    // Each entry names a button, the action it shows and the handler that the action's triggered
    // signal runs.
    const std::tuple<const char *, TAction, void (TPageFieldsPanel::*)()> buttons[] = {
        {"btnSelectAudio", TAction::SelectAudio, &TPageFieldsPanel::actSelectAudioExecute},
        {"btnClearAudio", TAction::ClearAudio, &TPageFieldsPanel::actClearAudioExecute},
        {"btnRunAudio", TAction::RunAudio, &TPageFieldsPanel::actRunAudioExecute},
        {"btnStopAudio", TAction::StopAudio, &TPageFieldsPanel::actStopAudioExecute}};
    for (const auto &[name, action, handler] : buttons) {
        layout->addWidget(actionButton(pnlAudio, name, fActions.action(action)));
        connect(fActions.action(action), &QAction::triggered, this, handler);
    }
    // A user edit is stored both as the user's remembered audio file, which
    // actSelectAudioExecute's file dialog starts from, and in the page; while filling, or with no
    // page, both are skipped. ChangePage calls the change at once, so capturing text by reference
    // holds.
    connect(edtAudio, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (fFilling || !page())
            return;
        fUser.set_imageAudioFile(text);
        ChangePage([&text](TImageInfo &page) { page.set_audioFile(text); }, edtAudio);
    });
    // Connected after the edit handler, so Run's enabled state is recomputed for the new path also
    // while the field is being filled.
    connect(edtAudio, &QLineEdit::textChanged, this, &TPageFieldsPanel::UpdateControlStates);
    return pnlAudio;
}

// The search text is filled when its tab becomes current, and by ShowPageFields only while it is
// current, so a tab not in view is not refilled on each change.
void TPageFieldsPanel::SetTabs(QTabWidget *tabs, QWidget *coverTab)
{
    fTabs = tabs;
    fCoverTab = coverTab;
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (fTabs->currentWidget() == tsSearch)
            FillSearchText();
    });
    UpdateSearchTab();
}

// Looks the page up by id on every call, so no pointer is kept across document changes; null
// whenever the document gives no row for fPageId.
const TImageInfo *TPageFieldsPanel::page() const
{
    const int row = fDocument.rowOfPage(fPageId);
    return row < 0 ? nullptr : &fDocument.page(row);
}

// Example: an image page with file scan.PNG gives suffix png and true; a.pdf or A.PDF gives false,
// as does any resource type other than rt_Image.
bool TPageFieldsPanel::HasOwnSearchText(const TImageInfo &page)
{
    return page.resourceType() == TImageInfo::rt_Image &&
           QFileInfo(page.resourceFile()).suffix().toLower() != QLatin1String("pdf");
}

// Stop is visible only from actRunAudioExecute until actStopAudioExecute, so its visibility serves
// as the playing flag.
bool TPageFieldsPanel::isPlaying() const
{
    return fActions.action(TAction::StopAudio)->isVisible();
}

// Edits a copy of the page, never the document's own, and does nothing when no page is shown;
// clearing passes null as the field.
void TPageFieldsPanel::ChangePage(const std::function<void(TImageInfo &)> &change, QObject *field)
{
    const TImageInfo *current = page();
    if (!current)
        return;
    TImageInfo changed = *current;
    change(changed);
    fDocument.changePage(changed, fTyping->mergeIdFor(field));
}

// Stopping comes first, so UpdateControlStates does not keep the new page's audio field read-only
// for the old page's sound.
void TPageFieldsPanel::ShowPage(int pageId)
{
    actStopAudioExecute();
    fPageId = pageId;
    fTyping->reset();
    ShowPageFields();
    UpdateSearchTab();
}

// The audio text is set only when it differs, and under fFilling, so the textChanged handler does
// not write back to the page the value just read from it.
void TPageFieldsPanel::ShowPageFields()
{
    const TImageInfo *shown = page();
    const QString audio = shown ? shown->audioFile() : QString();
    if (edtAudio->text() != audio) {
        fFilling = true;
        edtAudio->setText(audio);
        fFilling = false;
    }
    if (fTabs && fTabs->currentWidget() == tsSearch)
        FillSearchText();
    UpdateControlStates();
}

void TPageFieldsPanel::FillSearchText()
{
    const TImageInfo *shown = page();
    const QString text = shown ? shown->searchText() : QString();
    if (mmoSearchText->toPlainText() == text)
        return;
    fFilling = true;
    mmoSearchText->setPlainText(text);
    fFilling = false;
}

// When the search tab is current and is to be hidden, the first tab is made current before hiding
// it.
void TPageFieldsPanel::UpdateSearchTab()
{
    if (!fTabs || fTabs->currentWidget() == fCoverTab)
        return;
    const TImageInfo *shown = page();
    const bool visible = shown && HasOwnSearchText(*shown);
    if (!visible && fTabs->currentWidget() == tsSearch)
        fTabs->setCurrentIndex(0);
    fTabs->setTabVisible(fTabs->indexOf(tsSearch), visible);
}

// Example: "  a.mp3 " is trimmed to "a.mp3" and returned only if that names an existing file; a
// folder or a missing file gives the empty string, which disables Run.
QString TPageFieldsPanel::PlayablePath() const
{
    const QString path = edtAudio->text().trimmed();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// While playing, the field and the choose and clear actions are locked, so the sound playing stays
// the page's file; Stop stays enabled, and its visibility decides whether it shows.
void TPageFieldsPanel::UpdateControlStates()
{
    const bool editable = page() != nullptr && !isPlaying();
    edtAudio->setReadOnly(!editable);
    fActions.action(TAction::SelectAudio)->setEnabled(editable);
    fActions.action(TAction::ClearAudio)->setEnabled(editable);
    fActions.action(TAction::RunAudio)->setEnabled(!PlayablePath().isEmpty());
    fActions.action(TAction::StopAudio)->setEnabled(true);
}

// Setting the text runs the edtAudio handler, which stores the file in the page and as the
// remembered one; a cancelled dialog changes nothing.
void TPageFieldsPanel::actSelectAudioExecute()
{
    if (!page())
        return;
    const QString file = ChooseFile(fWindow, AudioFilter(), fUser.imageAudioFile());
    if (!file.isEmpty()) {
        fTyping->reset();
        edtAudio->setText(file);
    }
    UpdateControlStates();
}

void TPageFieldsPanel::actClearAudioExecute()
{
    if (!page())
        return;
    // The remembered file stays: clearing is no choice of another.
    fFilling = true;
    edtAudio->clear();
    fFilling = false;
    // The page is changed here directly, since fFilling kept the clearing from reaching the
    // textChanged handler.
    ChangePage([](TImageInfo &page) { page.set_audioFile(QString()); }, nullptr);
    UpdateControlStates();
}

// The player and its output are made on the first run and kept for later runs; a playback error
// stops playing, which shows Run again, and reports the file and the reason.
void TPageFieldsPanel::actRunAudioExecute()
{
    const QString path = PlayablePath();
    if (path.isEmpty())
        return;
    if (!fPlayer) {
        fPlayer = std::make_unique<QMediaPlayer>();
        fAudioOutput = std::make_unique<QAudioOutput>();
        fPlayer->setAudioOutput(fAudioOutput.get());
        connect(fPlayer.get(), &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &reason) {
                    const QString file = fPlayer->source().toLocalFile();
                    actStopAudioExecute();
                    ShowError(fWindow, FormatMessage(360, file, reason));
                });
    }
    // The actions switch before playing starts, so isPlaying is already true when
    // UpdateControlStates locks the field.
    fActions.action(TAction::RunAudio)->setVisible(false);
    fActions.action(TAction::StopAudio)->setVisible(true);
    UpdateControlStates();
    // The path is made absolute first, since QUrl::fromLocalFile gives a relative URL for a
    // relative path.
    fPlayer->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    fPlayer->play();
}

// Does nothing unless playing, so ShowPage can call it on every page change; clearing the source
// leaves the player with no file.
void TPageFieldsPanel::actStopAudioExecute()
{
    if (!isPlaying())
        return;
    fActions.action(TAction::RunAudio)->setVisible(true);
    fActions.action(TAction::StopAudio)->setVisible(false);
    if (fPlayer) {
        fPlayer->stop();
        fPlayer->setSource(QUrl());
    }
    UpdateControlStates();
}
