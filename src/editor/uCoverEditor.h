// The "Cover setting" tab of the main window: the information pages to show and the button that
// closes the tab at the top, the phone mock-up on the left and the settings tabs on the right, which
// move together. Opened by Config, it is the only tab of the page area while it is open.
#pragma once

#include "model/uAppScreens.h"

#include <QWidget>

class QCheckBox;
class QTabWidget;
class QToolButton;
class TActionManager;
class TCoverEdits;
class TCoverMockup;
class TCoverSettingTabs;
class TMagazineDocument;

class TCoverEditor : public QWidget
{
    Q_OBJECT
public:
    // pages: the page area whose tab this editor becomes; its first tab is the page view.
    TCoverEditor(TMagazineDocument &document, TActionManager &actions, QTabWidget *pages);

    // Whether the tab is open: page editing waits meanwhile.
    bool isOpen() const;
    // While work on the magazine runs, the tab cannot be opened and its controls are off.
    void SetBusy(bool busy);

    TCoverMockup *mockup() const { return fMockup; }

signals:
    void openChanged(bool open);

private:
    void actConfigExecute();
    void actCloseConfigExecute();
    void pgcSettingChange(int index);
    void ShowPage(TAppScreen page);

    TActionManager &fActions;
    QTabWidget *fPages;
    TCoverEdits *fEdits;
    TCoverMockup *fMockup;

public:
    QCheckBox *chkShowAuthor;
    QCheckBox *chkShowBlog;
    QCheckBox *chkShowContact;
    QToolButton *btnCloseConfig;
    TCoverSettingTabs *pgcSetting;
};
