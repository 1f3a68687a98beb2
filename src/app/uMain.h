// The main window: the page list on the left, the page view, search text and cover tabs in the
// middle, the object properties on the right and the page-audio bar below.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include "model/uImageInfoPool.h"

#include <memory>
#include <vector>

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
class QKeyEvent;
class TPageList;
class TThumbnailLoader;
class TCustomContent;
class TImageInfoPool;
struct TLoadOptions;
class TUser;
enum class TPageMove;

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

    // uMainPages.cpp: the page list. Pages of image files (resourceType 0, pdfFile empty) or of a
    // converted PDF are appended after the present ones; the magazine is then modified.
    void AddPages(const QStringList &files, int resourceType, const QString &pdfFile);
    // While pages are added, the adding, list, project and build actions are off.
    void SetListBusy(bool busy);
    void StopAllGifAnimations();
    // The pages shown by iemFiles, in page order.
    TPageList &pageList() const { return *fPageList; }

    QString fProjectPath;
    QString fApplicationPath;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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

    // uMainPages.cpp
    void CreatePageList();
    // The thumbnail work, the list and the page registry go before the window's widgets.
    void FreePageList();
    std::vector<int> SelectedRows() const;
    void MarkModified();
    void MoveSelectedPages(TPageMove move);
    void actAddImageFilesExecute();
    void actAddImageFolderExecute();
    void actAddPDFExecute();
    void actSetGsPathExecute();
    void actSelectAllExecute();
    void actRemoveExecute();
    void actClearExecute();
    void actMoveupExecute();
    void actMovedownExecute();
    void actMovefirstExecute();
    void actMovelastExecute();
    // Ctrl+A selects all, Delete removes; true when the key was taken.
    bool iemFilesKeyDown(QKeyEvent *event);
    void iemFilesClick();
    void iemFilesImageSelect();

    // uMainProject.cpp: the magazine's document and packages.
    bool IsModified() const;
    QString DocumentNameForQuestions() const;
    // When modified: asks the message; Cancel gives false, Yes saves (false when that did not
    // happen). True to go on.
    bool AskSaveChanges(int messageIndex);
    bool FormCloseQuery();
    void ShowMagazineCaption();
    bool SaveProjectDocumentAs(const QString &path);
    // Save: in place, or through Save as without a document; true when the magazine was written.
    bool SaveMagazine();
    bool SaveProjectAs();
    bool ExportMagazinePackage(const QString &packagePath);
    bool ImportMagazinePackage(const QString &packagePath);
    // The loaded records become the registry and the list shows them.
    void ShowLoadedPages(TImageInfoPool &loaded, const TImageInfoList &pages, const QString &documentPath);
    TLoadOptions LoadProgress();
    void actCloseProjectExecute();
    void actLoadProjectExecute();
    void actSaveProjectExecute();
    void actSaveProjectAsExecute();
    void actExportProjectExecute();
    void actImportProjectExecute();

    void actRenameProjectExecute();
    void actOpenRootExecute();
    void actHelpExecute();
    void actContactExecute();

    TUser &fUser;
    bool fShown = false;
    QHash<QString, QAction *> fActions;
    std::unique_ptr<TPageList> fPageList;
    // The custom properties of the author page, kept in "custom.xml" between runs.
    std::unique_ptr<TCustomContent> fCustom;
    std::unique_ptr<TThumbnailLoader> fThumbnails;
    bool fListBusy = false;
    QHash<QString, bool> fStatesBeforeBusy;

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
