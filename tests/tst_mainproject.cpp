// The magazine's life in the main window: save, save as, load, export, import, new and close,
// with the questions asked before unsaved changes would be lost.
#include "app/uMagazineController.h"
#include "app/uMain.h"
#include "app/uPageListPanel.h"
#include "import/uPageList.h"
#include "ui/uFrmProgress.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "model/uMessages.h"
#include "ui/uWidgetProperties.h"

#include "modalwindows.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>


// Each test shows a main window over a fresh TUser; TAnswers takes the replies queued in answers
// in the order the dialogs appear, and the texts of the messages shown are checked through
// shownTexts.
class TestMainProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveAsksForFileThenSavesInPlace();
    void loadAsksFirstWhenModified_data();
    void loadAsksFirstWhenModified();
    void loadRestoresPagesAndName();
    void failedLoadKeepsMagazine();
    void exportAndImport();
    void closeQuestion_data();
    void closeQuestion();
    void exitAsksLikeClosing();
    void newMagazine();
    void opensTheFileItIsGiven();

private:
    // Adds pictures 1 to pages and waits until adding ends; with 0 nothing is added and the window
    // keeps its empty magazine.
    TfrmMain &ShowWindow(int pages);
    // Waits until the magazine's work (a load, an import, an export) is done.
    void WaitUntilIdle() { QVERIFY(QTest::qWaitFor([this] { return !fWindow->controller().isBusy(); }, 60000)); }
    TPageList &Pages() const { return fWindow->pagePanel().pageList(); }
    // Edits a copy of the settings and passes it back through changeSettings instead of altering
    // the document's settings in place.
    void Rename(const QString &name)
    {
        TMagazineSettings settings = fWindow->document().settings();
        settings.set_ApplicationName(name);
        fWindow->document().changeSettings(settings);
    }
    // Pictures 1 to 4 are made once in initTestCase(), so n must stay in that range.
    QString Picture(int n) const { return fHome.filePath(QStringLiteral("pictures/p%1.png").arg(n)); }
    QAction *Action(const char *name) const { return fWindow->action(QLatin1String(name)); }

    // HOME and the config folder point inside this folder, so the user settings and the default
    // document folders all live in it.
    QTemporaryDir fHome;
    std::unique_ptr<TUser> fUser;
    std::unique_ptr<TfrmMain> fWindow;
    std::unique_ptr<TAnswers> fAnswers;
};

void TestMainProject::initTestCase()
{
    // Redirecting HOME and XDG_CONFIG_HOME keeps the settings and default folders written by the
    // program out of the real home folder.
    qputenv("HOME", fHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", fHome.filePath(QStringLiteral(".config")).toUtf8());
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    InstallWidgetPropertyText();
    // Loading the English texts makes FormatMessage produce exactly the texts the dialogs show, so
    // shownTexts can be compared with them.
    QVERIFY(LoadMessages(Messages, MessageCount - 1, QStringLiteral("Language/English.lng"), QStringLiteral("Strings")));
    QDir().mkpath(fHome.filePath(QStringLiteral("pictures")));
    QDir().mkpath(fHome.filePath(QStringLiteral("Documents/Vendrix/Pagelark/Projects")));
    for (int n = 1; n <= 4; ++n) {
        QImage image(60, 80, QImage::Format_RGB32);
        // The hue steps by 60 per picture (60, 120, 180, 240), so every page image differs.
        image.fill(QColor::fromHsv(n * 60, 200, 200));
        QVERIFY(image.save(Picture(n)));
    }
}

void TestMainProject::init()
{
    fUser = std::make_unique<TUser>(fHome.filePath(QStringLiteral("UserConfig")));
    fAnswers = std::make_unique<TAnswers>();
    fAnswers->start();
}

void TestMainProject::cleanup()
{
    // The window goes first because it holds a reference to *fUser, which must outlive it.
    fWindow.reset();
    fAnswers.reset();
    fUser.reset();
}

TfrmMain &TestMainProject::ShowWindow(int pages)
{
    fWindow = std::make_unique<TfrmMain>(*fUser);
    fWindow->show();
    if (!QTest::qWaitForWindowExposed(fWindow.get()))
        qFatal("the main window does not show");
    QStringList files;
    for (int n = 1; n <= pages; ++n)
        files << Picture(n);
    // Adding pages runs in the background, so the window is returned only once the controller is
    // idle.
    if (pages > 0) {
        fWindow->controller().AddImagePages(files);
        WaitUntilIdle();
    }
    return *fWindow;
}

// The first save asks for a file and takes the queued path; a second save after a change writes to
// the same file without asking.
void TestMainProject::saveAsksForFileThenSavesInPlace()
{
    TfrmMain &window = ShowWindow(2);
    QVERIFY(Action("actSaveProject")->isEnabled());
    const QString document = fHome.filePath(QStringLiteral("Documents/Vendrix/Pagelark/Projects/spring.xml"));
    fAnswers->answers << document;
    Action("actSaveProject")->trigger();
    QVERIFY(QFile::exists(document));
    QCOMPARE(window.document().path(), document);
    QCOMPARE(window.windowTitle(), QStringLiteral("Pagelark-New magazine"));
    QVERIFY(!Action("actSaveProject")->isEnabled());
    QVERIFY(Action("actCloseProject")->isEnabled());

    // Saving again writes in place without a dialog.
    window.controller().AddImagePages({Picture(3)});
    WaitUntilIdle();
    QVERIFY(Action("actSaveProject")->isEnabled());
    // The short wait lets the second save produce a modification time later than the first.
    const QDateTime before = QFileInfo(document).lastModified();
    QTest::qWait(20);
    Action("actSaveProject")->trigger();
    QVERIFY(QFileInfo(document).lastModified() > before);
    // Although a file dialog was answered, no message appeared during either save.
    QVERIFY(fAnswers->shownTexts.isEmpty());
}

void TestMainProject::loadAsksFirstWhenModified_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("pagesAfter");
    QTest::newRow("cancel keeps everything") << "Cancel" << 2;
    // The file dialog is then cancelled: the magazine in the window keeps its changes and their mark.
    QTest::newRow("no goes on to the dialog") << "No" << 2;
}

// "Cancel" to the question stops before the file dialog; "No" goes on to it and the queued
// "Cancel" closes it; either way the two pages and the modified mark remain.
void TestMainProject::loadAsksFirstWhenModified()
{
    QFETCH(QString, answer);
    QFETCH(int, pagesAfter);
    ShowWindow(2);
    fAnswers->answers << answer;
    if (answer != QLatin1String("Cancel"))
        fAnswers->answers << QStringLiteral("Cancel"); // the file dialog
    Action("actLoadProject")->trigger();
    QCOMPARE(fAnswers->shownTexts, QStringList{FormatMessage(95, QStringLiteral("New magazine"))});
    QCOMPARE(Pages().rowCount(), pagesAfter);
    QVERIFY(Action("actSaveProject")->isEnabled());
}

void TestMainProject::loadRestoresPagesAndName()
{
    const QString document = fHome.filePath(QStringLiteral("loaded.xml"));
    {
        // The scope ends with the window reset, so the reference is not used after the first
        // window is gone.
        TfrmMain &window = ShowWindow(3);
        Rename(QStringLiteral("Harbour"));
        fAnswers->answers << document;
        Action("actSaveProjectAs")->trigger();
        QCOMPARE(window.document().path(), document);
        QVERIFY(Action("actSaveProject")->isEnabled()); // save as leaves the mark as it was
        fWindow.reset();
    }
    TfrmMain &window = ShowWindow(0);
    // A different name in the empty window makes the loaded name show up in the title only if the
    // load really replaced the magazine.
    Rename(QStringLiteral("Other"));
    fAnswers->answers << document;
    Action("actLoadProject")->trigger();
    WaitUntilIdle();
    QCOMPARE(Pages().rowCount(), 3);
    // Row 2 is the third page, so it must come from picture 3.
    QCOMPARE(Pages().imageFile(2), Picture(3));
    QCOMPARE(window.windowTitle(), QStringLiteral("Pagelark-Harbour"));
    QCOMPARE(window.document().path(), document);
    // The first page is shown selected.
    QCOMPARE(window.pagePanel().SelectedRows(), std::vector<int>{0});
    QVERIFY(!Action("actSaveProject")->isEnabled());
    QVERIFY(Action("actExportProject")->isEnabled());
}

void TestMainProject::failedLoadKeepsMagazine()
{
    const QString broken = fHome.filePath(QStringLiteral("broken.xml"));
    // A truncated XML document whose load must fail.
    QVERIFY(WriteTestFile(broken, "<project><config>"));
    ShowWindow(2);
    // "No" answers the question about the unsaved changes, the path answers the file dialog and
    // "OK" dismisses the error.
    fAnswers->answers << QStringLiteral("No") << broken << QStringLiteral("OK");
    Action("actLoadProject")->trigger();
    WaitUntilIdle();
    // The error appears only after the background load ends, so the count is awaited.
    QTRY_COMPARE(fAnswers->shownTexts.size(), 2); // the question, then what went wrong
    QVERIFY(fAnswers->shownTexts.at(1).contains(broken));
    QCOMPARE(Pages().rowCount(), 2);
    QVERIFY(Action("actSaveProject")->isEnabled());
}

void TestMainProject::exportAndImport()
{
    TfrmMain &window = ShowWindow(2);
    // The slash in the name checks how the document file is named, shown below as BayArea.xml.
    Rename(QStringLiteral("Bay/Area"));
    const QString package = fHome.filePath(QStringLiteral("out/bay.amp"));
    QDir().mkpath(fHome.filePath(QStringLiteral("out")));
    fAnswers->answers << package << QStringLiteral("OK");
    Action("actExportProject")->trigger();
    WaitUntilIdle();
    // The message after exporting names the package path; it is awaited because the export runs in
    // the background.
    QTRY_COMPARE(fAnswers->shownTexts.value(0), FormatMessage(98, package));
    QVERIFY(QFile::exists(package));
    // An unsaved magazine is written beside the package under its name without the slash.
    QCOMPARE(window.document().path(), fHome.filePath(QStringLiteral("out/BayArea.xml")));

    // Importing twice: the second time the magazine's folder exists and is replaced after a Yes.
    const QString folder = fHome.filePath(QStringLiteral("Documents/Vendrix/Pagelark/Magazines/bay/"));
    // Round 0 imports into a new folder; round 1 finds that folder and must ask before replacing
    // it, with "Yes" queued.
    for (int round = 0; round < 2; ++round) {
        fAnswers->shownTexts.clear();
        QStringList expected;
        // Exporting wrote the document but left the mark as it was: the question comes first. The
        // imported magazine is just written: no question the second time.
        if (round == 0) {
            fAnswers->answers << QStringLiteral("No");
            expected << FormatMessage(95, QStringLiteral("BayArea.xml"));
        }
        fAnswers->answers << package;
        if (round == 1) {
            fAnswers->answers << QStringLiteral("Yes");
            expected << FormatMessage(116, folder);
        }
        fAnswers->answers << QStringLiteral("OK");
        expected << FormatMessage(117, folder);
        Action("actImportProject")->trigger();
        WaitUntilIdle();
        QTRY_COMPARE(fAnswers->shownTexts, expected);
        QCOMPARE(Pages().rowCount(), 2);
        // The imported pages point into the magazine's folder, not at the original pictures.
        QVERIFY2(Pages().imageFile(0).startsWith(folder), qPrintable(Pages().imageFile(0)));
        QVERIFY(window.document().path().startsWith(folder));
        QVERIFY(!Action("actSaveProject")->isEnabled());
    }
}

void TestMainProject::closeQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel keeps the window") << "Cancel" << false;
    QTest::newRow("no closes without saving") << "No" << true;
    QTest::newRow("yes, then the file dialog cancelled, keeps the window") << "Yes" << false;
}

// Sending the close event directly lets the test read whether the window accepted it, without the
// window actually needing to close.
void TestMainProject::closeQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    TfrmMain &window = ShowWindow(2);
    fAnswers->answers << answer;
    // "Yes" leads to the Save as dialog, which is cancelled, so the window stays open.
    if (answer == QLatin1String("Yes"))
        fAnswers->answers << QStringLiteral("Cancel"); // the Save as dialog
    QCloseEvent event;
    QApplication::sendEvent(&window, &event);
    QCOMPARE(event.isAccepted(), closes);
    QCOMPARE(fAnswers->shownTexts, QStringList{FormatMessage(97, QStringLiteral("New magazine"))});
    QCOMPARE(Pages().rowCount(), 2);
}

void TestMainProject::exitAsksLikeClosing()
{
    TfrmMain &window = ShowWindow(2);
    fAnswers->answers << QStringLiteral("Cancel");
    Action("actExit")->trigger();
    QCOMPARE(fAnswers->shownTexts, QStringList{FormatMessage(97, QStringLiteral("New magazine"))});
    QVERIFY(window.isVisible());
    QCOMPARE(Pages().rowCount(), 2);
    // No leaves without saving; the settings are written for the next start.
    QFile::remove(fUser->xmlFilePath());
    fAnswers->answers << QStringLiteral("No");
    Action("actExit")->trigger();
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(QFile::exists(fUser->xmlFilePath()));
}

// After a save the magazine is not modified, so closing asks nothing and starts a new magazine
// with a new package name, which the user settings also remember.
void TestMainProject::newMagazine()
{
    TfrmMain &window = ShowWindow(2);
    const QString document = fHome.filePath(QStringLiteral("new-test.xml"));
    fAnswers->answers << document;
    Action("actSaveProject")->trigger();
    const QString package = window.document().settings().packageName();
    QTest::qWait(5);
    Action("actCloseProject")->trigger(); // not modified: no question
    QVERIFY(fAnswers->shownTexts.isEmpty());
    QCOMPARE(Pages().rowCount(), 0);
    QVERIFY(window.document().path().isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("Pagelark-New magazine"));
    QVERIFY(window.document().settings().packageName() != package);
    QCOMPARE(fUser->lastMagazine().packageName(), window.document().settings().packageName());
    QVERIFY(!Action("actCloseProject")->isEnabled());
}

// An .xml path is loaded as a document; an .amp path is imported into a folder named after the
// package file; a missing file gives one message naming its path.
void TestMainProject::opensTheFileItIsGiven()
{
    // A document and a package handed to the program, as a file manager hands them.
    const QString document = fHome.filePath(QStringLiteral("given/given.xml"));
    QDir().mkpath(fHome.filePath(QStringLiteral("given")));
    {
        TfrmMain &window = ShowWindow(2);
        fAnswers->answers << document;
        Action("actSaveProject")->trigger();
        fAnswers->answers << fHome.filePath(QStringLiteral("given/Given Package.amp")) << QStringLiteral("OK");
        Action("actExportProject")->trigger();
        WaitUntilIdle();
        // Only the export message is expected, since the save before it asked for the file and
        // showed no message.
        QTRY_COMPARE(fAnswers->shownTexts.size(), 1);
        QCOMPARE(window.document().path(), document);
        fWindow.reset();
    }
    TfrmMain &window = ShowWindow(0);
    window.controller().OpenFile(document);
    WaitUntilIdle();
    QCOMPARE(Pages().rowCount(), 2);
    QCOMPARE(window.document().path(), document);

    fAnswers->answers << QStringLiteral("OK");
    window.controller().OpenFile(fHome.filePath(QStringLiteral("given/Given Package.amp")));
    WaitUntilIdle();
    // The package file's base name, space included, becomes the folder name under Magazines.
    QTRY_VERIFY(window.document().path().contains(QStringLiteral("/Magazines/Given Package/")));
    QCOMPARE(Pages().rowCount(), 2);

    fAnswers->shownTexts.clear();
    fAnswers->answers << QStringLiteral("OK");
    window.controller().OpenFile(fHome.filePath(QStringLiteral("given/missing.xml")));
    QCOMPARE(fAnswers->shownTexts, QStringList{FormatMessage(93, fHome.filePath(QStringLiteral("given/missing.xml")))});
}

QTEST_MAIN(TestMainProject)
#include "tst_mainproject.moc"
