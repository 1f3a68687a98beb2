// The main window as it first shows: caption, actions, menus, tabs and the new magazine.
#include "app/uMain.h"
#include "model/uMagazineDocument.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "model/uMessages.h"
#include "ui/uWidgetProperties.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each slot builds its own TfrmMain over a TUser kept in fTemp, so one test's saved settings can
// reach the next. initTestCase points the program folder into that same directory first.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsNewMagazine();
    void actions_data();
    void actions();
    void fileMenuOrder();
    void languageFileApplies();

private:
    // Scratch directory shared by all slots: it holds the program folder and the user
    // configuration, and QTemporaryDir deletes it when the test object is destroyed.
    QTemporaryDir fTemp;
};

void TestMainWindow::initTestCase()
{
    // Test mode sends the standard locations to test folders, so the run does not read or write
    // the real user's files.
    QStandardPaths::setTestModeEnabled(true);
    // The window reads files from the program folder, so pointing it here lets languageFileApplies
    // supply a language file.
    SetProgramFolder(fTemp.filePath(QStringLiteral("program")));
}

void TestMainWindow::cleanupTestCase()
{
    // Cleared so nothing keeps pointing into the temporary directory after it is deleted.
    SetProgramFolder(QString());
}

void TestMainWindow::showsNewMagazine()
{
    TUser user(fTemp.filePath(QStringLiteral("UserConfig")));
    TMagazineSettings last;
    last.set_ApplicationName(QStringLiteral("Last one"));
    last.set_author(QStringLiteral("inherited"));
    // The last magazine is given both a name and an author, so the test can tell what a new
    // magazine replaces (the name) from what it inherits (the author).
    user.setLastMagazine(last);
    TfrmMain window(user);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The caption is the program name, a dash, then the magazine name.
    QCOMPARE(window.windowTitle(), QStringLiteral("Pagelark-New magazine"));
    QCOMPARE(window.document().settings().ApplicationName(), QStringLiteral("New magazine"));
    // Opening the new magazine also stores it as the user's last magazine.
    QCOMPARE(user.lastMagazine().ApplicationName(), QStringLiteral("New magazine"));
    QVERIFY(QFile::exists(fTemp.filePath(QStringLiteral("UserConfig.xml"))));
    // A new magazine has never been saved: it has no path and no pending changes.
    QVERIFY(window.document().path().isEmpty());
    QVERIFY(!window.document().isModified());
    // Of the three page tabs, only the first is visible at the start, and it is selected.
    QCOMPARE(window.pgcPages->count(), 3);
    QVERIFY(window.pgcPages->isTabVisible(0));
    QVERIFY(!window.pgcPages->isTabVisible(1));
    QVERIFY(!window.pgcPages->isTabVisible(2));
    QCOMPARE(window.pgcPages->currentIndex(), 0);
    QCOMPARE(window.nbProperty->count(), 7);
    QCOMPARE(window.nbProperty->currentIndex(), 0);
    // Each name must be found as an object name somewhere under the window; QVERIFY2 reports the
    // name that is missing.
    for (const char *name : {"iemFiles", "pgcPages", "tsPreview", "tsSearch", "tsCover", "ievPreview", "nbProperty",
                             "pnlAudio", "edtAudio", "btnAddImages", "btnSelAddWay", "btnAddPDF", "mmoSearchText",
                             "pmImageList", "lblZoom", "btnRunAudio"})
        QVERIFY2(window.findChild<QObject *>(QLatin1String(name)), name);
    // The stop button stays hidden until a sound plays (see pageSoundPlays).
    QVERIFY(!window.findChild<QWidget *>(QStringLiteral("btnStopAudio"))->isVisible());
    // A new magazine takes over the last one's settings but its name.
    QCOMPARE(window.document().settings().author(), QStringLiteral("inherited"));
}

// Each row gives an action's object name, text, shortcut in portable text, tool tip, and enabled
// state as the window first shows. An empty shortcut means no key is bound.
void TestMainWindow::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("new") << "actCloseProject" << "New magazine" << "Ctrl+N"
                         << "Close current magazine and create a new magazine" << false;
    QTest::newRow("rename") << "actRenameProject" << "Rename magazine" << "Ctrl+R" << "Rename current magazine" << true;
    QTest::newRow("save") << "actSaveProject" << "Save mgazine" << "Ctrl+S"
                          << "Save the info of magazine and image path into config file" << false;
    QTest::newRow("save as") << "actSaveProjectAs" << "Save magazine  as..." << "Ctrl+Shift+S"
                             << "Save the config file of magazine as..." << true;
    QTest::newRow("export") << "actExportProject" << "Export magzine" << "Ctrl+E"
                            << "Export the config and image files to a magazine file" << false;
    QTest::newRow("move up") << "actMoveup" << "Move up" << "Ctrl+Up" << "Move up" << false;
    QTest::newRow("move down") << "actMovedown" << "Move down" << "Ctrl+Down" << "Move down" << false;
    QTest::newRow("help") << "actHelp" << "Help" << "F1" << "Help" << true;
    QTest::newRow("root folder") << "actOpenRoot" << "Open magazine root path" << "" << "Open magazine root path"
                                 << true;
    QTest::newRow("undo") << "actUndo" << "Undo" << "Ctrl+Z" << "Undo the last change" << false;
    QTest::newRow("redo") << "actRedo" << "Redo" << "Ctrl+Shift+Z" << "Redo the change undone last" << false;
    QTest::newRow("exit") << "actExit" << "Exit" << "" << "Exit" << true;
    QTest::newRow("config") << "actConfig" << "Config" << ""
                            << "Set up the cover, the information pages and the texts of the app" << true;
    QTest::newRow("close config") << "actCloseConfig" << "Close" << ""
                                  << "Close the cover settings and go back to the pages" << false;
}

void TestMainWindow::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    TUser user(fTemp.filePath(QStringLiteral("UserConfig")));
    TfrmMain window(user);
    window.show();
    QAction *action = window.action(name);
    QVERIFY(action);
    QCOMPARE(action->objectName(), name);
    QCOMPARE(action->text(), caption);
    // QKeySequence::toString defaults to portable text, so the expected strings are the same on
    // every platform.
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->toolTip(), hint);
    QCOMPARE(action->isEnabled(), enabled);
}

void TestMainWindow::fileMenuOrder()
{
    TUser user(fTemp.filePath(QStringLiteral("UserConfig")));
    TfrmMain window(user);
    QStringList entries;
    for (QAction *action : window.mnuFile->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(entries, (QStringList{"Add image files", "Add images from folder", "Add PDF file", "-", "New magazine",
                                   "Rename magazine", "-", "Load magazine", "Save mgazine", "Save magazine  as...", "-",
                                   "Import magazine", "Export magzine", "-", "Ghostscript path",
                                   "Open magazine root path", "-", "Exit"}));
    QStringList menus;
    for (QAction *action : window.menuBar()->actions())
        menus << action->text().remove(QLatin1Char('&'));
    QCOMPARE(menus, (QStringList{"File", "Edit", "Image", "Tool", "Help"}));
    QStringList edit;
    for (QAction *action : window.mnuEdit->actions())
        edit << action->objectName();
    // The separator's object name is empty, so "" marks where it sits in the Edit menu.
    QCOMPARE(edit, (QStringList{"actUndo", "actRedo", "", "actConfig"}));
}

void TestMainWindow::languageFileApplies()
{
    // The window reads "Language/uMain.lng" of the program folder when it shows.
    QDir().mkpath(GetProgramFolder() + QStringLiteral("Language"));
    QFile file(GetProgramFolder() + QStringLiteral("Language/uMain.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each line is objectName.Property=value, and lines end in CR LF.
    const QString text = QStringLiteral(
        "tsPreview.Caption=Seitenansicht\r\nactHelp.Caption=Hilfe\r\nactUndo.Caption=R\u00FCckg\u00E4ngig\r\n"
        "mnuEdit.Title=&Bearbeiten\r\n");
    // The FF FE byte order mark comes first, followed by the UTF-16 code units at two bytes each.
    // On a little-endian machine this gives a little-endian UTF-16 file.
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    file.close();
    TUser user(fTemp.filePath(QStringLiteral("UserConfig")));
    TfrmMain window(user);
    window.show();
    QCOMPARE(window.pgcPages->tabText(0), QStringLiteral("Seitenansicht"));
    QCOMPARE(window.action(QStringLiteral("actHelp"))->text(), QStringLiteral("Hilfe"));
    QCOMPARE(window.action(QStringLiteral("actUndo"))->text(), QStringLiteral("R\u00FCckg\u00E4ngig"));
    // The title keeps its ampersand as it was written in the file.
    QCOMPARE(window.mnuEdit->title(), QStringLiteral("&Bearbeiten"));
    // The file is removed so that windows built later in this run show their default texts.
    QFile::remove(file.fileName());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Called after the QApplication exists and before any window is built; this is why main is
    // written out instead of using QTEST_MAIN.
    InstallWidgetPropertyText();
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow.moc"
