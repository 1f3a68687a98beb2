// The main window: the page list on the left, the page view, search text and cover tabs in the
// middle, the object properties on the right and the page-audio bar below.
#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QLineEdit;
class TUser;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(TUser &user, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The Java check and the working folders; false when the program must end.
    bool FormCreate();
    void StartNewMagazine();
    void UpdateControlStates();

    QAction *action(const QString &name) const { return fActions.value(name); }

    QString fProjectPath;
    QString fApplicationPath;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // uMainActions.cpp: the action list, menus and tool bar.
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QAction *addAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                       const QString &hint);
    // uMainLayout.cpp: the panels.
    void CreatePanels();
    QWidget *CreatePreviewTab();
    QWidget *CreatePropertyArea();
    QWidget *CreateAudioBar();

    bool CheckJavaAtStart();
    void FormShow();
    void FormClose();

    void actRenameProjectExecute();
    void actOpenRootExecute();
    void actHelpExecute();
    void actContactExecute();

    TUser &fUser;
    bool fShown = false;
    QHash<QString, QAction *> fActions;

public:
    // Components, named as the language files and later panels know them.
    QMenu *mnuFile = nullptr;
    QMenu *mnuImage = nullptr;
    QMenu *miRun = nullptr;
    QMenu *mnuHelp = nullptr;
    QMenu *pmImageList = nullptr;
    QMenu *pmAddImages = nullptr;
    QToolBar *tbMain = nullptr;
    QToolButton *btnAddImages = nullptr;
    QToolButton *btnSelAddWay = nullptr;
    QToolButton *btnAddPDF = nullptr;
    QListView *iemFiles = nullptr;
    QTabWidget *pgcPages = nullptr;
    QWidget *tsPreview = nullptr;
    QWidget *tsSearch = nullptr;
    QWidget *tsCover = nullptr;
    QLabel *lblZoom = nullptr;
    QWidget *ievPreview = nullptr;
    QPlainTextEdit *mmoSearchText = nullptr;
    QStackedWidget *nbProperty = nullptr;
    QWidget *pnlAudio = nullptr;
    QLineEdit *edtAudio = nullptr;
    QLabel *sbPanel0 = nullptr;
    QLabel *sbPanel1 = nullptr;
};
