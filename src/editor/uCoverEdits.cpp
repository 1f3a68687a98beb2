/*
 * Routes every edit of a cover control through the document as a history step and shows the
 * settings back in the bound controls. Each bind call registers a show function, runs it at once,
 * and connects the control's change signal to changeSettings. The show functions run again on
 * settingsChanged with all false, or on wasReset with all true. Steps typed into one field share a
 * merge id from mergeIdFor. The event filter drops the field when it loses focus, and
 * fIndexAfterTyping catches any other move of the history; either one starts a new id. Show
 * functions block the control's signals, so showing a setting never stores it again.
 */
#include "editor/uCoverEdits.h"

#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <memory>

TCoverEdits::TCoverEdits(TMagazineDocument &document, QObject *parent) : QObject(parent), fDocument(document)
{
    connect(&document, &TMagazineDocument::settingsChanged, this, [this] { showSettings(false); });
    connect(&document, &TMagazineDocument::wasReset, this, [this] { showSettings(true); });
}

int TCoverEdits::mergeIdFor(QObject *typed)
{
    // A change that is not typed, such as a click, gets -1 instead of a shared id.
    if (!typed)
        return -1;
    // A burst ends when another field is typed into, the field was left, or the history moved
    // (undo, redo, another edit) since its last step.
    if (typed != fTyped || fDocument.history().index() != fIndexAfterTyping) {
        fTyped = typed;
        fMergeId = TMagazineDocument::NewMergeId();
    }
    return fMergeId;
}

void TCoverEdits::changeSettings(const std::function<void(S &)> &edit, QObject *typed)
{
    // The edit works on a copy, and the whole changed copy is handed to the document.
    S settings = fDocument.settings();
    edit(settings);
    // The merge id is taken before the step is added, because mergeIdFor compares the history
    // index left by the previous keystroke. For example, a keystroke leaves index 5; the next
    // keystroke in the same field still sees 5 and keeps the id; after an undo the index is 4, so
    // a new id starts.
    const int mergeId = mergeIdFor(typed);
    fDocument.changeSettings(settings, mergeId);
    fIndexAfterTyping = fDocument.history().index();
}

void TCoverEdits::changeCustom(const TCustomContent &custom, QObject *typed)
{
    const int mergeId = mergeIdFor(typed);
    fDocument.changeCustom(custom, mergeId);
    fIndexAfterTyping = fDocument.history().index();
}

void TCoverEdits::watchTyping(QWidget *field)
{
    field->installEventFilter(this);
}

bool TCoverEdits::eventFilter(QObject *watched, QEvent *event)
{
    // Only the field being typed into is let go. The base filter lets the event through.
    if (event->type() == QEvent::FocusOut && watched == fTyped)
        fTyped = nullptr;
    return QObject::eventFilter(watched, event);
}

void TCoverEdits::addShow(TShow show)
{
    // A new control is filled at once, with all set to true.
    show(fDocument.settings(), true);
    fShows.push_back(std::move(show));
}

void TCoverEdits::showSettings(bool all)
{
    for (const TShow &show : fShows)
        show(fDocument.settings(), all);
}

void TCoverEdits::onSettings(std::function<void(const S &)> show)
{
    addShow([show = std::move(show)](const S &settings, bool) { show(settings); });
}

void TCoverEdits::bindText(QLineEdit *edit, TTextGetter get, TTextSetter set, std::function<bool(const QString &)> accepts)
{
    // A field shows its setting again only when the setting itself changed, so text typed but not
    // stored (accepts) stays while other settings change.
    auto shown = std::make_shared<QString>();
    // shown holds the last value shown. For example, a typed cover path that names no file is not
    // stored; when another setting changes, the value still equals shown, so the field keeps the
    // typed text. wasReset passes all as true and overwrites it.
    addShow([edit, get, shown](const S &settings, bool all) {
        const QString &value = (settings.*get)();
        if (!all && value == *shown)
            return;
        *shown = value;
        // The text is set only when it differs, so a field that already holds the value keeps its
        // cursor.
        if (edit->text() != value) {
            const QSignalBlocker blocker(edit);
            edit->setText(value);
        }
    });
    // Any change but the field's showing of the setting: typing, pasting, assistive technology.
    connect(edit, &QLineEdit::textChanged, this, [this, edit, set, accepts](const QString &text) {
        // With no accepts function, every text is stored.
        if (!accepts || accepts(text))
            changeSettings([&](S &settings) { (settings.*set)(text); }, edit);
    });
    watchTyping(edit);
}

void TCoverEdits::bindMemo(QPlainTextEdit *memo, TTextGetter get, TTextSetter set)
{
    addShow([memo, get](const S &settings, bool) {
        const QString &value = (settings.*get)();
        // The memo is compared in stored form. settingsChanged follows every keystroke, and this
        // check keeps that from rewriting the memo being typed into.
        if (MemoTextToBr(memo->toPlainText()) != value) {
            const QSignalBlocker blocker(memo);
            memo->setPlainText(BrToMemoText(value));
        }
    });
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, set] {
        changeSettings([&](S &settings) { (settings.*set)(MemoTextToBr(memo->toPlainText())); }, memo);
    });
    watchTyping(memo);
}

void TCoverEdits::bindCheck(QAbstractButton *box, bool (S::*get)() const, void (S::*set)(bool))
{
    addShow([box, get](const S &settings, bool) {
        const QSignalBlocker blocker(box);
        box->setChecked((settings.*get)());
    });
    // clicked fires only for user clicks, not for the setChecked calls made when showing.
    connect(box, &QAbstractButton::clicked, this,
            [this, set](bool checked) { changeSettings([&](S &settings) { (settings.*set)(checked); }); });
}

void TCoverEdits::bindChoice(const std::vector<QAbstractButton *> &buttons, int (S::*get)() const,
                             void (S::*set)(int))
{
    addShow([buttons, get](const S &settings, bool) {
        const int value = (settings.*get)();
        for (size_t i = 0; i < buttons.size(); ++i) {
            const QSignalBlocker blocker(buttons[i]);
            // A value no button stands for (a document written elsewhere) checks none.
            buttons[i]->setAutoExclusive(false);
            buttons[i]->setChecked(int(i) == value);
            buttons[i]->setAutoExclusive(true);
        }
    });
    for (size_t i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QAbstractButton::clicked, this, [this, set, value = int(i)](bool checked) {
            // Only the button being checked stores its index.
            if (checked)
                changeSettings([&](S &settings) { (settings.*set)(value); });
        });
}
