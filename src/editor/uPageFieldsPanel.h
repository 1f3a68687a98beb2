// The shown page's own fields: its sound, in the audio bar below the page view with a player to
// listen to it, and the text by which the app's search finds an image page, on the "Text for
// search" tab (which only image pages have). Every change is a step of the document's history.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAudioOutput;
class QLineEdit;
class QMediaPlayer;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TActionManager;
class TImageInfo;
class TMagazineDocument;
class TTypingSteps;
class TUser;

class TPageFieldsPanel : public QObject
{
    Q_OBJECT
public:
    TPageFieldsPanel(TMagazineDocument &document, TActionManager &actions, TUser &user, QWidget *window);
    ~TPageFieldsPanel() override;

    QWidget *searchTab() const { return tsSearch; }
    // The tab control that holds the search tab; coverTab: the tab during which it stays as it is.
    void SetTabs(QTabWidget *tabs, QWidget *coverTab);
    // The page shown changed (-1: none): playing stops, the fields show the page's.
    void ShowPage(int pageId);
    // Hides the search tab where the page has no search text of its own; nothing while the cover
    // tab is open.
    void UpdateSearchTab();
    bool isPlaying() const;

    // Whether the page's search text is the author's: image pages only, a PDF's pages have theirs
    // from the PDF.
    static bool HasOwnSearchText(const TImageInfo &page);

    // Components, named as the language files and tests know them.
    QWidget *pnlAudio;
    QLineEdit *edtAudio;
    QWidget *tsSearch;
    QPlainTextEdit *mmoSearchText;

private:
    QWidget *CreateAudioBar(QWidget *window);
    const TImageInfo *page() const;
    void ChangePage(const std::function<void(TImageInfo &)> &change, QObject *field);
    void ShowPageFields();
    void FillSearchText();
    void UpdateControlStates();
    QString PlayablePath() const;

    void actSelectAudioExecute();
    void actClearAudioExecute();
    void actRunAudioExecute();
    void actStopAudioExecute();

    TMagazineDocument &fDocument;
    TActionManager &fActions;
    TUser &fUser;
    QWidget *fWindow;
    QTabWidget *fTabs = nullptr;
    QWidget *fCoverTab = nullptr;
    int fPageId = -1;
    bool fFilling = false;
    TTypingSteps *fTyping;
    std::unique_ptr<QMediaPlayer> fPlayer;
    std::unique_ptr<QAudioOutput> fAudioOutput;
};
