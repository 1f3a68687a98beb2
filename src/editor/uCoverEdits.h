// The way the cover editor's controls change the magazine: each change is one step of the document's
// history, and typing into one field stays one step until the field is left. Controls bound to a
// setting show it again whenever it changes (undo, redo, another magazine), without disturbing a
// field that is being typed into.
#pragma once

#include "model/uMagazineSettings.h"

#include <QObject>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TCustomContent;
class TMagazineDocument;

class TCoverEdits : public QObject
{
    Q_OBJECT
public:
    using S = TMagazineSettings;
    using TTextGetter = const QString &(S::*)() const;
    using TTextSetter = void (S::*)(const QString &);

    TCoverEdits(TMagazineDocument &document, QObject *parent);

    TMagazineDocument &document() const { return fDocument; }

    // typed: the field typed into; its changes merge into one step until it loses focus.
    void changeSettings(const std::function<void(S &)> &edit, QObject *typed = nullptr);
    void changeCustom(const TCustomContent &custom, QObject *typed = nullptr);
    // Typing into the field ends when it loses focus.
    void watchTyping(QWidget *field);

    // accepts: whether a typed text is stored; text that is not stays in the field only.
    void bindText(QLineEdit *edit, TTextGetter get, TTextSetter set,
                  std::function<bool(const QString &)> accepts = {});
    // The memo's line breaks are stored as "<br>".
    void bindMemo(QPlainTextEdit *memo, TTextGetter get, TTextSetter set);
    void bindCheck(QAbstractButton *box, bool (S::*get)() const, void (S::*set)(bool));
    // buttons[i] is checked for the value i.
    void bindChoice(const std::vector<QAbstractButton *> &buttons, int (S::*get)() const, void (S::*set)(int));
    // Runs with the settings whenever they change, and at once.
    void onSettings(std::function<void(const S &)> show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // shown(settings, all): all when the whole magazine changed.
    using TShow = std::function<void(const S &settings, bool all)>;
    void addShow(TShow show);
    void showSettings(bool all);
    int mergeIdFor(QObject *typed);

    TMagazineDocument &fDocument;
    std::vector<TShow> fShows;
    QObject *fTyped = nullptr;
    int fMergeId = -1;
    int fIndexAfterTyping = -1;
};
