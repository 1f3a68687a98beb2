// The main window: the page list on the left, the page view, search text and cover tabs in the
// middle, the object properties on the right and the page-audio bar below. It only places the
// panels and the commands; the magazine's life is the controller's, each panel listens to the
// magazine itself.
#pragma once

#include "app/uActions.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class TDeviceTools;
class TCoverEditor;
class TMagazineController;
class TMagazineDocument;
class TObjectPropertyPanel;
class TPageEditor;
class TPageFieldsPanel;
class TPageListPanel;
class TUser;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(TUser &user, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The Java check and the working folders; false when the program must end.
    bool FormCreate();

    QAction *action(TAction action) const { return fActions->action(action); }
    QAction *action(const QString &name) const { return fActions->action(name); }
    TMagazineController &controller() const { return *fController; }
    TMagazineDocument &document() const;
    TPageListPanel &pagePanel() const { return *fPagePanel; }
    TPageEditor &pageEditor() const { return *fPageEditor; }
    TObjectPropertyPanel &properties() const { return *fProperties; }
    TPageFieldsPanel &pageFields() const { return *fPageFields; }
    // The Tool menu's devices, the install panel and the SDK commands.
    TDeviceTools &deviceTools() const { return *fDeviceTools; }
    TCoverEditor &coverEditor() const { return *fCoverEditor; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // uMainActions.cpp: menus and tool bar.
    void CreateMenus();
    void CreateToolBar();
    // uMainLayout.cpp: the panels.
    void CreatePanels();

    bool CheckJavaAtStart();
    void FormShow();
    void ShowMagazineCaption();
    void ShowStatus();
    // While work on the magazine runs, the commands that change it are off.
    void SetListBusy(bool busy);

    TUser &fUser;
    bool fShown = false;
    std::unique_ptr<TActionManager> fActions;
    TMagazineController *fController;
    TPageListPanel *fPagePanel = nullptr;
    TPageEditor *fPageEditor = nullptr;
    TObjectPropertyPanel *fProperties = nullptr;
    TPageFieldsPanel *fPageFields = nullptr;
    TDeviceTools *fDeviceTools = nullptr;
    TCoverEditor *fCoverEditor = nullptr;

public:
    // Components, named as the language files and later panels know them.
    QMenu *mnuFile = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuImage = nullptr;
    QMenu *miRun = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *pmImageList = nullptr;
    QMenu *pmAddImages = nullptr;
    QToolBar *tbMain = nullptr;
    QToolButton *btnAddImages = nullptr;
    QToolButton *btnSelAddWay = nullptr;
    QToolButton *btnAddPDF = nullptr;
    QTabWidget *pgcPages = nullptr;
    QWidget *tsPreview = nullptr;
    QWidget *tsSearch = nullptr;
    QWidget *tsCover = nullptr;
    QStackedWidget *nbProperty = nullptr;
    QLabel *sbPanel0 = nullptr;
    QLabel *sbPanel1 = nullptr;
};
