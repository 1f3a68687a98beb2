// The page list of the main window driven as a user would: image files, folders, a PDF, dropped
// files, the moves, remove and clear with their questions and their undo, the enabled states and
// status texts, and thumbnails that arrive in the background without disturbing the page order.
#include "app/uMagazineController.h"
#include "app/uMain.h"
#include "app/uPageListPanel.h"
#include "import/uFrmSelectPDF.h"
#include "import/uGhostscript.h"
#include "import/uPDFTransPath.h"
#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uImageInfo.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"
#include "model/uUserConfig.h"
#include "modelfixtures.h"
#include "pdffixtures.h"
#include "ui/uFrmProgress.h"
#include "ui/uWidgetProperties.h"

#include "modalwindows.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

using namespace fixtures;

// Registers TPageMove with the meta-type system so QTest::addColumn<TPageMove> and QFETCH can keep
// the enum inside a QVariant row of test data.
Q_DECLARE_METATYPE(TPageMove)

namespace
{

// Answers the next question with button and records its text.
void Answer(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // Both captures are by value. When a text pointer is given, it must stay alive until the box
    // appears and is answered.
    WhenModal<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->text();
        // These checks fail the test unless the box has the program title and a question icon, so
        // a warning or error box cannot be taken for the expected question.
        QCOMPARE(box->windowTitle(), QStringLiteral("Pagelark"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        // The box must offer the requested standard button, since button() gives null when it has
        // none.
        box->button(button)->click();
    });
}

// Chooses entries in the next file dialog (names relative to folder, quoted when several) and accepts.
void ChooseInFileDialog(const QString &folder, const QStringList &names)
{
    // This relies on Qt's widget-based file dialog, whose name field has the object name
    // fileNameEdit. findChild would find nothing in a native dialog.
    WhenModal<QFileDialog>([folder, names](QFileDialog *dialog) {
        dialog->setDirectory(folder);
        // The name field reads several files only as quoted names separated by spaces. A single
        // name is left bare, so {"a.png"} becomes a.png and {"a.png","b.tif"} becomes "a.png"
        // "b.tif".
        QStringList quoted;
        for (const QString &name : names)
            quoted << (names.size() > 1 ? QLatin1Char('"') + name + QLatin1Char('"') : name);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(quoted.join(QLatin1Char(' ')));
        // The cast reaches the public QDialog::accept, which dispatches to the file dialog's own
        // accept, and that reads the typed names as if OK were pressed.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Gives the display text of each row from top to bottom, or an empty list when there are no rows.
// For picture pages the tests expect the file's base name, so p3.png shows as "p3".
QStringList Captions(const TPageList &pages)
{
    QStringList captions;
    for (int row = 0; row < pages.rowCount(); ++row)
        captions << pages.index(row).data().toString();
    return captions;
}

// Turns "2 5" into {2, 5}. SkipEmptyParts makes an empty text give an empty vector, which is how
// the data rows write "nothing selected". A word that is not a number reads as 0.
std::vector<int> Rows(const QString &text)
{
    std::vector<int> rows;
    for (const QString &row : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.push_back(row.toInt());
    return rows;
}

// The reverse of Rows: {2, 0, 1} gives "2 0 1" and an empty vector gives "".
QString RowsText(const std::vector<int> &rows)
{
    QStringList parts;
    for (int row : rows)
        parts << QString::number(row);
    return parts.join(QLatin1Char(' '));
}

// A thumbnail counts as arrived once the DecorationRole value holds a non-null QImage. A list
// without rows counts as complete.
bool AllThumbnailsArrived(const TPageList &pages)
{
    for (int row = 0; row < pages.rowCount(); ++row)
        if (pages.index(row).data(Qt::DecorationRole).value<QImage>().isNull())
            return false;
    return true;
}

// A colour of its own for each page: page n is painted with Colour(n).
QColor Colour(int n)
{
    // The hue moves 47 degrees per page, wrapping at 360, so page 1 has hue 47 and page 8 has 376
    // % 360 = 16. Because 47 and 360 share no factor, any 360 consecutive n give different hues.
    // Among n = 0..9 the closest two hues are 16 apart.
    return QColor::fromHsv((n * 47) % 360, 200, 220);
}

// The n of a page picture "p<n>.png".
int PageNumber(const QString &file)
{
    // completeBaseName of ".../p12.png" is "p12", and mid(1) drops the leading letter to leave 12.
    // A name without a number after its first letter gives 0.
    return QFileInfo(file).completeBaseName().mid(1).toInt();
}

} // namespace

// QTest runs the private slots in declaration order. It calls initTestCase once, and it calls init
// and cleanup around every test function and around every data row of a data-driven one.
class TestPageList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void movedPageOrder_data();
    void movedPageOrder();

    void addImageFiles();
    void addImageFilesCancelled();
    void addImageFolder();
    void addPdf_data();
    void addPdf();
    void addPdfWithoutGhostscript();
    void droppedFiles();

    void moves_data();
    void moves();
    void moveShortcuts();
    void states_data();
    void states();
    void selectAllAndDeleteKeys();
    void remove_data();
    void remove();
    void removeOneByOne();
    void clear_data();
    void clear();
    void busyWhileConverting();
    void undoAndRedoPageEdits();
    void closeProjectFollowsProjectPath();
    void menusAndToolBar();
    void manyPagesArriveInOrder();

private:
    // The window shown with count pages p1..pN (PNG pictures in Colour(n)), none selected.
    TfrmMain &ShowWindow(int count = 0);
    // Pages added as dropped files are, once the work is done.
    void AddPages(const QStringList &files);
    // The magazine as just saved.
    void MarkSaved() { fWindow->document().history().setClean(); }
    // The list model shown in the page panel. Its row order is the page order the tests check.
    TPageList &Pages() const { return fWindow->pagePanel().pageList(); }
    QListView *List() const { return fWindow->pagePanel().view(); }
    // The document's record for a row. The tests compare it with the list model to show that both
    // stay in step.
    const TImageInfo &Page(int row) const { return fWindow->document().page(row); }
    void Select(const std::vector<int> &rows);
    // Every page picture lives under the temporary home, in pages/p<n>.png.
    QString PagePicture(int n) const { return fHome.filePath(QStringLiteral("pages/p%1.png").arg(n)); }
    // Looks an action up by its object name, such as "actRemove".
    QAction *Action(const char *name) const { return fWindow->action(QLatin1String(name)); }

    // Declared first, so it is destroyed last, after the window and user that may still hold paths
    // inside it. The folder is deleted when the test object goes away.
    QTemporaryDir fHome;
    // PATH as it was before the current test, restored in cleanup because addPdfWithoutGhostscript
    // replaces it.
    QByteArray fPath;
    // Rebuilt for each test function, on the UserConfig file inside the temporary home.
    std::unique_ptr<TUser> fUser;
    // Created by ShowWindow and destroyed in cleanup. The window is built on a reference to
    // *fUser, so it must go first.
    std::unique_ptr<TfrmMain> fWindow;
};

void TestPageList::initTestCase()
{
    // HOME and XDG_CONFIG_HOME point into the temporary folder before any window or user is
    // created, so the configuration the program reads and writes stays inside it.
    qputenv("HOME", fHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", fHome.filePath(QStringLiteral(".config")).toUtf8());
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    // If the English texts cannot be loaded, the whole run stops here, because later comparisons
    // go through Messages and FormatMessage.
    QVERIFY(LoadMessages(Messages, MessageCount - 1, QStringLiteral("Language/English.lng"), QStringLiteral("Strings")));
    // Pages p1 to p8 are written once and shared by every test. ShowWindow uses p1..pN in order,
    // and undoAndRedoPageEdits adds p5 separately.
    for (int n = 1; n <= 8; ++n)
        writePicture(PagePicture(n), 120, 160, Colour(n));
}

void TestPageList::init()
{
    // Saved for each test so cleanup can put it back.
    fPath = qgetenv("PATH");
    fUser = std::make_unique<TUser>(fHome.filePath(QStringLiteral("UserConfig")));
}

void TestPageList::cleanup()
{
    // The window goes before the user it refers to, and PATH is restored last.
    fWindow.reset();
    fUser.reset();
    qputenv("PATH", fPath);
}

TfrmMain &TestPageList::ShowWindow(int count)
{
    // A failure here calls qFatal, which ends the run. QVERIFY cannot be used because its early
    // return does not compile in a function that returns a reference.
    fWindow = std::make_unique<TfrmMain>(*fUser);
    fWindow->show();
    if (!QTest::qWaitForWindowExposed(fWindow.get()))
        qFatal("the main window does not show");
    QStringList files;
    // With count 0 an empty list is passed on, and the window starts with no pages.
    for (int n = 1; n <= count; ++n)
        files << PagePicture(n);
    AddPages(files);
    return *fWindow;
}

void TestPageList::AddPages(const QStringList &files)
{
    // Waits up to 60 seconds for the controller to become idle. A timeout fails the test but
    // returns only from this helper, not from its caller.
    fWindow->controller().AddImagePages(files);
    QVERIFY(QTest::qWaitFor([this] { return !fWindow->controller().isBusy(); }, 60000));
}

void TestPageList::Select(const std::vector<int> &rows)
{
    // Each row is added as a one-cell range. ClearAndSelect replaces any earlier selection, so an
    // empty vector leaves nothing selected.
    QItemSelection selection;
    for (int row : rows)
        selection.select(Pages().index(row), Pages().index(row));
    List()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// In the order column, position i holds the old row that ends up at row i. With 7 rows, "2 5" and
// First give "2 0 1 5 3 4 6": both selected rows move up by 2, the distance from row 2 to the top,
// so their spacing is kept. Up and Down move each selected row by one, a selected row that cannot
// move blocks its neighbour, and the order in which rows are listed does not matter.
void TestPageList::movedPageOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<TPageMove>("move");
    QTest::addColumn<QString>("order"); // old rows in their new order
    QTest::newRow("2 and 5 first") << 7 << "2 5" << TPageMove::First << "2 0 1 5 3 4 6";
    QTest::newRow("2 and 5 last") << 7 << "5 2" << TPageMove::Last << "0 1 3 2 4 6 5";
    QTest::newRow("up, neighbours") << 5 << "2 3" << TPageMove::Up << "0 2 3 1 4";
    QTest::newRow("up, the first stays and holds") << 5 << "0 1 3" << TPageMove::Up << "0 1 3 2 4";
    QTest::newRow("down, lowest taken first") << 4 << "0 2" << TPageMove::Down << "1 0 3 2";
    QTest::newRow("down, the last stays") << 5 << "3 4" << TPageMove::Down << "0 1 2 3 4";
    QTest::newRow("first, neighbours") << 6 << "4 3" << TPageMove::First << "3 4 0 1 2 5";
    QTest::newRow("last, spread") << 6 << "0 2" << TPageMove::Last << "1 3 4 0 5 2";
    QTest::newRow("nothing selected") << 3 << "" << TPageMove::Last << "0 1 2";
}

// Calls the free function MovedPageOrder directly, with no window, and compares its result written
// as text.
void TestPageList::movedPageOrder()
{
    QFETCH(int, count);
    QFETCH(QString, selected);
    QFETCH(TPageMove, move);
    QFETCH(QString, order);
    QCOMPARE(RowsText(MovedPageOrder(count, Rows(selected), move)), order);
}

// Five names are chosen in an order that is not alphabetical. The pictures must arrive in that
// order, the broken JPEG must bring one warning, and the text file must add nothing.
void TestPageList::addImageFiles()
{
    const QString folder = fHome.filePath(QStringLiteral("chosen"));
    writePicture(folder + QStringLiteral("/cover.jpg"), 40, 60, Qt::red);
    writePicture(folder + QStringLiteral("/inside.png"), 40, 60, Qt::green);
    writePicture(folder + QStringLiteral("/scan.tif"), 40, 60, Qt::blue); // typed by name: any picture kind
    WriteTestFile(folder + QStringLiteral("/broken.jpg"), "a picture by its name only");
    WriteTestFile(folder + QStringLiteral("/notes.txt"), "no picture");
    TfrmMain &window = ShowWindow();
    ChooseInFileDialog(folder, {"inside.png", "scan.tif", "broken.jpg", "cover.jpg", "notes.txt"});
    QString warned;
    // This second handler answers the warning that follows the file dialog. Both are set up before
    // the action fires.
    WhenModal<QMessageBox>([&warned](QMessageBox *box) {
        warned = box->text();
        box->accept();
    });
    Action("actAddImageFiles")->trigger();
    // QTRY_COMPARE keeps the event loop running and retries until the pages appear or its timeout
    // passes.
    QTRY_COMPARE(Captions(Pages()), (QStringList{"inside", "scan", "cover"}));
    // A file that only looks like a picture is refused with a word, not made a blank page.
    QTRY_COMPARE(warned, FormatMessage(332, folder + QStringLiteral("/broken.jpg")));
    // A picture page points at its own file twice, with resource type 0 and index 0. These are the
    // values the PDF test expects when pages are stored as images.
    for (int row = 0; row < Pages().rowCount(); ++row) {
        QCOMPARE(Page(row).resourceImage(), Pages().imageFile(row));
        QCOMPARE(Page(row).resourceFile(), Pages().imageFile(row));
        QCOMPARE(Page(row).resourceType(), 0);
        QCOMPARE(Page(row).resourceIndex(), 0);
    }
    // cover.jpg was chosen fourth but lands in row 2, because the refused broken.jpg leaves no
    // row.
    QCOMPARE(Pages().imageFile(2), folder + QStringLiteral("/cover.jpg"));
    // The last file chosen is remembered, accepted or not.
    QCOMPARE(fUser->loadImagePath(), folder + QStringLiteral("/notes.txt"));
    QVERIFY(Action("actSaveProject")->isEnabled());
    QVERIFY(Action("actExportProject")->isEnabled());
    // Message 102 is filled with the page count when nothing is selected.
    QCOMPARE(window.sbPanel0->text(), FormatMessage(102, 3));

    // The next dialog opens in the folder of the file chosen last.
    QString opened;
    // This dialog is only inspected and then rejected, so nothing more is added.
    WhenModal<QFileDialog>([&opened](QFileDialog *dialog) {
        opened = dialog->directory().absolutePath();
        dialog->reject();
    });
    Action("actAddImageFiles")->trigger();
    QCOMPARE(opened, folder);
}

void TestPageList::addImageFilesCancelled()
{
    // Two pages are marked as saved, so a cancelled dialog must leave save disabled and add
    // nothing to the history.
    ShowWindow(2);
    MarkSaved();
    WhenModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    Action("actAddImageFiles")->trigger();
    QCOMPARE(Pages().rowCount(), 2);
    QVERIFY(!Action("actSaveProject")->isEnabled());
    QVERIFY(!fWindow->document().history().canRedo());
}

// The folder mixes names that differ in case and number, an animated GIF, a bmp, a text file named
// as a tif, a text file, a hidden file, a subfolder and a folder whose name ends in .jpg. Only
// Page1, page2, page3 and page10 are expected, in that order, so 10 sorts after 3 and the capital
// P does not come last.
void TestPageList::addImageFolder()
{
    const QString folder = fHome.filePath(QStringLiteral("scans"));
    writePicture(folder + QStringLiteral("/page10.jpeg"), 30, 40, Qt::blue);
    WriteTestFile(folder + QStringLiteral("/page2.gif"), animatedGif({Qt::yellow, Qt::red}));
    writePicture(folder + QStringLiteral("/Page1.jpg"), 30, 40, Qt::red);
    writePicture(folder + QStringLiteral("/page3.png"), 30, 40, Qt::green);
    writePicture(folder + QStringLiteral("/page4.bmp"), 30, 40, Qt::gray);
    WriteTestFile(folder + QStringLiteral("/page5.tif"), "not in a folder");
    WriteTestFile(folder + QStringLiteral("/notes.txt"), "text");
    writePicture(folder + QStringLiteral("/.hidden.jpg"), 30, 40, Qt::black);
    writePicture(folder + QStringLiteral("/inner/page6.jpg"), 30, 40, Qt::black);
    QDir().mkpath(folder + QStringLiteral("/folder.jpg"));

    ShowWindow();
    WhenModal<QFileDialog>([folder](QFileDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add images from folder"));
        // A folder path typed into the name field and accepted chooses that folder.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(folder);
        static_cast<QDialog *>(dialog)->accept();
    });
    Action("actAddImageFolder")->trigger();
    QTRY_COMPARE(Captions(Pages()), (QStringList{"Page1", "page2", "page3", "page10"}));
    QCOMPARE(Pages().imageFile(3), folder + QStringLiteral("/page10.jpeg"));
    QCOMPARE(fUser->loadImageFolder(), folder);
    QVERIFY(Action("actSaveProject")->isEnabled());
}

void TestPageList::addPdf_data()
{
    // storage 0 clicks rbSavePDF and is expected to give resource type 1. storage 1 clicks
    // rbSaveImage and is expected to give type 0.
    QTest::addColumn<int>("storage");
    QTest::addColumn<int>("resourceType");
    QTest::newRow("the PDF stored whole") << 0 << 1;
    QTest::newRow("pages stored as images") << 1 << 0;
}

void TestPageList::addPdf()
{
    QFETCH(int, storage);
    QFETCH(int, resourceType);
    const QString pdf = fHome.filePath(QStringLiteral("pdf/annual report.pdf"));
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    QVERIFY(WriteTestPdf(pdf, 12));
    // Emptying the conversion folder first makes the first add render every page, so the later
    // timestamp check means something.
    DeleteFolder(GetWorkingFolder() + QStringLiteral("Pdf2Image/"));
    // One picture page comes first, so the PDF pages start at row 1.
    ShowWindow(1);
    // Returns the wait result so each call site can QVERIFY it.
    auto idle = [this] { return QTest::qWaitFor([this] { return !fWindow->controller().isBusy(); }, 60000); };

    // Each handler answers one dialog, so the same choices are set up again before every trigger.
    auto choosePdf = [pdf, storage] {
        WhenModal<TfrmSelectPDF>([pdf, storage](TfrmSelectPDF *selection) {
            selection->findChild<QLineEdit *>(QStringLiteral("edtPDFFile"))->setText(pdf);
            selection->findChild<QRadioButton *>(QStringLiteral("rbLowQuality"))->click();
            selection
                ->findChild<QRadioButton *>(storage == 0 ? QStringLiteral("rbSavePDF")
                                                         : QStringLiteral("rbSaveImage"))
                ->click();
            selection->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
    };
    choosePdf();
    Action("actAddPDF")->trigger();
    QVERIFY(idle());

    TPageList &pages = Pages();
    // 1 picture page plus 12 PDF pages gives 13 rows.
    QCOMPARE(pages.rowCount(), 13);
    const QString cache = PdfCacheFolder(pdf, 48);
    // Row i+1 holds PDF page i+1. Its picture name uses the one-based page number, while
    // resourceIndex is zero-based.
    for (int i = 0; i < 12; ++i) {
        const TImageInfo &record = Page(i + 1);
        QCOMPARE(record.resourceImage(), PdfPageImage(cache, pdf, i + 1));
        QCOMPARE(pages.imageFile(i + 1), record.resourceImage());
        QCOMPARE(record.resourceType(), resourceType);
        QCOMPARE(record.resourceFile(), pdf);
        QCOMPARE(record.resourceIndex(), i);
    }
    // The caption joins the PDF's base name, space included, with the page number.
    QCOMPARE(pages.index(12).data().toString(), QStringLiteral("annual report12"));
    QVERIFY(Action("actSaveProject")->isEnabled());

    // The same PDF again comes from the cache: nothing is rendered anew.
    const QDateTime rendered = QFileInfo(PdfPageImage(cache, pdf, 1)).lastModified();
    choosePdf();
    Action("actAddPDF")->trigger();
    QVERIFY(idle());
    // 13 + 12 = 25 rows. The last, row 24, is the twelfth PDF page, whose index is 11.
    QCOMPARE(pages.rowCount(), 25);
    QCOMPARE(Page(24).resourceIndex(), 11);
    QCOMPARE(QFileInfo(PdfPageImage(cache, pdf, 1)).lastModified(), rendered);

    // A selection given up adds nothing.
    WhenModal<TfrmSelectPDF>([](TfrmSelectPDF *selection) { selection->reject(); });
    Action("actAddPDF")->trigger();
    QCOMPARE(pages.rowCount(), 25);
}

void TestPageList::addPdfWithoutGhostscript()
{
    // PATH is set to an empty folder, so the PATH search finds no Ghostscript. cleanup restores
    // the real PATH.
    QTemporaryDir nothing;
    qputenv("PATH", nothing.path().toUtf8());
    // SearchGhostscriptPath also looks outside PATH, and if it finds a copy the case cannot be
    // tested.
    if (!SearchGhostscriptPath().isEmpty())
        QSKIP("a Ghostscript under /opt or /usr/local is found without PATH");
    ShowWindow();
    // The question must offer Ok as well as Cancel. Answering Cancel must add nothing and leave
    // nothing to save.
    WhenModal<QMessageBox>([](QMessageBox *box) {
        QCOMPARE(box->text(), Messages.at(88));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QVERIFY(box->button(QMessageBox::Ok));
        box->button(QMessageBox::Cancel)->click();
    });
    Action("actAddPDF")->trigger();
    QCOMPARE(Pages().rowCount(), 0);
    QVERIFY(!Action("actSaveProject")->isEnabled());
}

void TestPageList::droppedFiles()
{
    const QString folder = fHome.filePath(QStringLiteral("dropped"));
    writePicture(folder + QStringLiteral("/b.png"), 30, 40, Qt::green);
    writePicture(folder + QStringLiteral("/a.jpeg"), 30, 40, Qt::red);
    WriteTestFile(folder + QStringLiteral("/readme.txt"), "text");
    WriteTestFile(folder + QStringLiteral("/scan.tif"), "not dropped");
    writePicture(folder + QStringLiteral("/c.JPG"), 30, 40, Qt::blue);
    TfrmMain &window = ShowWindow();
    QVERIFY(window.acceptDrops());

    QMimeData data;
    QList<QUrl> urls;
    // The files are dropped in the order b, readme, a, scan, c, followed by a remote URL. Only b,
    // a and c are expected, still in drop order, so the upper-case .JPG counts as a picture while
    // the text files and the remote link add nothing.
    for (const char *name : {"b.png", "readme.txt", "a.jpeg", "scan.tif", "c.JPG"})
        urls << QUrl::fromLocalFile(folder + QLatin1Char('/') + QLatin1String(name));
    urls << QUrl(QStringLiteral("https://example.com/remote.png"));
    data.setUrls(urls);
    const QPoint at = window.rect().center();
    // The window must accept the drag on entering before the drop is sent. Both events go straight
    // to the window at its centre.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QTRY_COMPARE(Captions(Pages()), (QStringList{"b", "a", "c"}));
    QCOMPARE(Page(1).resourceFile(), folder + QStringLiteral("/a.jpeg"));
    QVERIFY(Action("actSaveProject")->isEnabled());
}

// Pages are numbered 1 to 7 in rows 0 to 6, so the selection "2 5" holds pages 3 and 6. The
// selection follows the moved pages. Up and first are expected off when row 0 is selected, and
// down and last when row 6 is. For this selection, down and last end the same way, because page 6
// can only go one row down.
void TestPageList::moves_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("order");       // the pages by number, after the move
    QTest::addColumn<QString>("selectedNow"); // rows
    QTest::addColumn<QString>("enabledNow");  // of up, down, first, last
    QTest::newRow("2 and 5 first") << "2 5"
                                   << "actMovefirst"
                                   << "3 1 2 6 4 5 7"
                                   << "0 3"
                                   << "0 1 0 1";
    QTest::newRow("2 and 5 last") << "2 5"
                                  << "actMovelast"
                                  << "1 2 4 3 5 7 6"
                                  << "3 6"
                                  << "1 0 1 0";
    QTest::newRow("2 and 5 up") << "2 5"
                                << "actMoveup"
                                << "1 3 2 4 6 5 7"
                                << "1 4"
                                << "1 1 1 1";
    QTest::newRow("2 and 5 down") << "2 5"
                                  << "actMovedown"
                                  << "1 2 4 3 5 7 6"
                                  << "3 6"
                                  << "1 0 1 0";
    QTest::newRow("second up") << "1"
                               << "actMoveup"
                               << "2 1 3 4 5 6 7"
                               << "0"
                               << "0 1 0 1";
    QTest::newRow("block down") << "3 4"
                                << "actMovedown"
                                << "1 2 3 6 4 5 7"
                                << "4 5"
                                << "1 1 1 1";
}

void TestPageList::moves()
{
    QFETCH(QString, selected);
    QFETCH(QString, action);
    QFETCH(QString, order);
    QFETCH(QString, selectedNow);
    QFETCH(QString, enabledNow);
    ShowWindow(7);
    TPageList &pages = Pages();
    // All thumbnails must arrive before the move, so the pictures can be checked for travelling
    // with their rows.
    QTRY_VERIFY_WITH_TIMEOUT(AllThumbnailsArrived(pages), 30000);
    // Marked as saved just before the move, so save being enabled afterwards comes from the move
    // alone.
    MarkSaved();
    Select(Rows(selected));
    fWindow->action(action)->trigger();

    QStringList numbers;
    // The page number is read from each row's file name, as in "p3.png" -> 3.
    for (int row = 0; row < pages.rowCount(); ++row)
        numbers << QString::number(PageNumber(pages.imageFile(row)));
    QCOMPARE(numbers.join(QLatin1Char(' ')), order);
    std::vector<int> rowsNow;
    for (const QModelIndex &index : List()->selectionModel()->selectedRows())
        rowsNow.push_back(index.row());
    // Sorted because selectedRows gives no fixed order.
    std::sort(rowsNow.begin(), rowsNow.end());
    QCOMPARE(RowsText(rowsNow), selectedNow);
    QStringList enabled;
    for (const char *name : {"actMoveup", "actMovedown", "actMovefirst", "actMovelast"})
        enabled << QString::number(int(Action(name)->isEnabled()));
    QCOMPARE(enabled.join(QLatin1Char(' ')), enabledNow);
    QVERIFY(Action("actSaveProject")->isEnabled());
    // Records and pictures travel with their pages.
    for (int row = 0; row < pages.rowCount(); ++row) {
        QCOMPARE(Page(row).resourceImage(), pages.imageFile(row));
        // The pictures are single-colour PNGs, so the centre of each thumbnail is expected to
        // match the page's colour exactly.
        const QImage picture = pages.index(row).data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(picture.pixelColor(picture.rect().center()).rgb(),
                 Colour(PageNumber(pages.imageFile(row))).rgb());
    }
}

void TestPageList::moveShortcuts()
{
    ShowWindow(4);
    // Row 2 is p3. Ctrl+Up moves it to row 1, and two Ctrl+Down presses take it to row 3. The
    // selection follows it each time, so the same page keeps moving.
    Select({2});
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(Captions(Pages()), (QStringList{"p1", "p3", "p2", "p4"}));
    QTest::keyClick(List(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(List(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(Captions(Pages()), (QStringList{"p1", "p2", "p4", "p3"}));
    QCOMPARE(List()->selectionModel()->selectedRows().value(0).row(), 3);
}

// The status is message 102 with the page count when nothing is selected, 104 with the file path
// for one selected page, and 103 with the count for several. With pages but no selection, only the
// actions that work on the whole magazine are on.
void TestPageList::states_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("selected");
    // save, export, build, clear, select all, remove, up, down, first, last
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("status");
    QTest::newRow("no page") << 0 << ""
                             << "0 0 0 0 0 0 0 0 0 0" << FormatMessage(102, 0);
    QTest::newRow("none selected") << 4 << ""
                                   << "1 1 1 1 1 0 0 0 0 0" << FormatMessage(102, 4);
    QTest::newRow("first selected") << 4 << "0"
                                    << "1 1 1 1 1 1 0 1 0 1" << FormatMessage(104, QString(PagePicture(1)));
    QTest::newRow("last selected") << 4 << "3"
                                   << "1 1 1 1 1 1 1 0 1 0" << FormatMessage(104, QString(PagePicture(4)));
    QTest::newRow("middle selected") << 4 << "2"
                                     << "1 1 1 1 1 1 1 1 1 1" << FormatMessage(104, QString(PagePicture(3)));
    QTest::newRow("first and last") << 4 << "0 3"
                                    << "1 1 1 1 1 1 0 0 0 0" << FormatMessage(103, 2);
    QTest::newRow("two in the middle") << 4 << "1 2"
                                       << "1 1 1 1 1 1 1 1 1 1" << FormatMessage(103, 2);
}

void TestPageList::states()
{
    QFETCH(int, count);
    QFETCH(QString, selected);
    QFETCH(QString, enabled);
    QFETCH(QString, status);
    TfrmMain &window = ShowWindow(count);
    Select(Rows(selected));
    QStringList states;
    for (const char *name : {"actSaveProject", "actExportProject", "actBuild", "actClear", "actSelectAll",
                             "actRemove", "actMoveup", "actMovedown", "actMovefirst", "actMovelast"})
        states << QString::number(int(Action(name)->isEnabled()));
    QCOMPARE(states.join(QLatin1Char(' ')), enabled);
    QCOMPARE(window.sbPanel0->text(), status);
}

void TestPageList::selectAllAndDeleteKeys()
{
    TfrmMain &window = ShowWindow(5);
    List()->setFocus();
    // Ctrl+Shift+A must select nothing, and plain Ctrl+A must select all five.
    QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(List()->selectionModel()->selectedRows().size(), 0);
    QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(List()->selectionModel()->selectedRows().size(), 5);
    QCOMPARE(window.sbPanel0->text(), FormatMessage(103, 5));

    // Delete asks the same question as remove. "No" keeps all five pages and "Yes" removes them
    // all.
    QString asked;
    Answer(QMessageBox::No, &asked);
    QTest::keyClick(List(), Qt::Key_Delete);
    QCOMPARE(asked, Messages.at(123));
    QCOMPARE(Pages().rowCount(), 5);
    Answer(QMessageBox::Yes);
    QTest::keyClick(List(), Qt::Key_Delete);
    QCOMPARE(Pages().rowCount(), 0);
}

void TestPageList::remove_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("modified");
    // Rows 1 and 3 are p2 and p4.
    QTest::newRow("two of five") << "1 3" << true << "p1 p3 p5" << true;
    QTest::newRow("two of five, answered no") << "1 3" << false << "p1 p2 p3 p4 p5" << false;
    // An empty magazine has nothing to save.
    QTest::newRow("every page") << "0 1 2 3 4" << true << "" << false;
}

void TestPageList::remove()
{
    QFETCH(QString, selected);
    QFETCH(bool, yes);
    QFETCH(QString, left);
    QFETCH(bool, modified);
    ShowWindow(5);
    MarkSaved();
    Select(Rows(selected));
    QString asked;
    Answer(yes ? QMessageBox::Yes : QMessageBox::No, &asked);
    Action("actRemove")->trigger();
    QCOMPARE(asked, Messages.at(123));
    QCOMPARE(Captions(Pages()).join(QLatin1Char(' ')), left);
    QCOMPARE(Action("actSaveProject")->isEnabled(), modified);
    // Undo brings the removed pages back where they were.
    QCOMPARE(fWindow->document().history().undoText(), Messages.at(yes ? 272 : 271));
    if (yes) {
        Action("actUndo")->trigger();
        QCOMPARE(Captions(Pages()).join(QLatin1Char(' ')), QStringLiteral("p1 p2 p3 p4 p5"));
        // Undo returns to the state marked by MarkSaved, so save goes back to disabled.
        QVERIFY(!Action("actSaveProject")->isEnabled()); // back where it was saved
    }
}

void TestPageList::removeOneByOne()
{
    TfrmMain &window = ShowWindow(3);
    // Row 0 is removed each time until none are left, and the status then shows the empty count.
    for (int left = 2; left >= 0; --left) {
        Select({0});
        Answer(QMessageBox::Yes);
        Action("actRemove")->trigger();
        QCOMPARE(Pages().rowCount(), left);
    }
    QVERIFY(!Action("actRemove")->isEnabled());
    QCOMPARE(window.sbPanel0->text(), FormatMessage(102, 0));
}

void TestPageList::clear_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestPageList::clear()
{
    QFETCH(bool, yes);
    TfrmMain &window = ShowWindow(4);
    // With row 1 selected, the "No" case must still show p2's path in the status.
    Select({1});
    QString asked;
    Answer(yes ? QMessageBox::Yes : QMessageBox::No, &asked);
    Action("actClear")->trigger();
    QCOMPARE(asked, Messages.at(124));
    QCOMPARE(Pages().rowCount(), yes ? 0 : 4);
    QCOMPARE(window.sbPanel0->text(),
             yes ? FormatMessage(102, 0) : FormatMessage(104, QString(PagePicture(2))));
    // After clearing there is nothing left to clear, and undo must bring back all four pages in
    // order.
    QCOMPARE(Action("actClear")->isEnabled(), !yes);
    if (yes) {
        Action("actUndo")->trigger();
        QCOMPARE(Captions(Pages()), (QStringList{"p1", "p2", "p3", "p4"}));
    }
}

void TestPageList::busyWhileConverting()
{
    const QString pdf = fHome.filePath(QStringLiteral("pdf/long.pdf"));
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    // Thirty pages at 576 DPI, with the cache cleared, keep the conversion busy long enough to
    // inspect the window while it runs.
    QVERIFY(WriteTestPdf(pdf, 30));
    TfrmMain &window = ShowWindow(3);
    // Row 1 of three is a middle row, so the move actions are off only because of the busy state.
    Select({1});
    const char *const off[] = {"actAddImageFiles", "actAddImageFolder", "actAddPDF", "actLoadProject",
                               "actSaveProject",   "actExportProject",  "actBuild",  "actClear",
                               "actSelectAll",     "actRemove",         "actMoveup", "actMovedown",
                               "actMovefirst",     "actMovelast",       "actUndo",   "actImportProject"};
    WhenModal<TfrmSelectPDF>([pdf](TfrmSelectPDF *selection) {
        selection->findChild<QLineEdit *>(QStringLiteral("edtPDFFile"))->setText(pdf);
        selection->findChild<QRadioButton *>(QStringLiteral("rbCustomQuality"))->click();
        selection->findChild<QSpinBox *>(QStringLiteral("udQualityDPI"))->setValue(576);
        selection->findChild<QCheckBox *>(QStringLiteral("chkClearCache"))->setChecked(true);
        selection->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    Action("actAddPDF")->trigger();
    // Polls until the controller reports busy before the actions are checked.
    QTRY_VERIFY(window.controller().isBusy());
    // While the work runs, nothing else may change the magazine.
    for (const char *name : off)
        QVERIFY2(!Action(name)->isEnabled(), name);
    QVERIFY(!window.btnAddImages->isEnabled());
    QVERIFY(!window.btnSelAddWay->isEnabled());
    // While converting, the progress window is the active modal widget.
    auto *progress = qobject_cast<TfrmProgress *>(QApplication::activeModalWidget());
    QVERIFY(progress);
    // The window says which pages a cancelled conversion added.
    QString told;
    // The handler is set up before Escape, because the message about the cancelled conversion
    // appears only after cancelling.
    WhenModal<QMessageBox>([&told](QMessageBox *box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&window] { return !window.controller().isBusy(); }, 60000));
    // The English text of the message is checked by its start, because the rest names the pages
    // that were added.
    QTRY_VERIFY2(told.startsWith(QStringLiteral("The conversion was cancelled")), qPrintable(told));
    for (const char *name : off)
        QVERIFY2(Action(name)->isEnabled(), name);
    QVERIFY(window.btnAddImages->isEnabled());
    QVERIFY(window.btnSelAddWay->isEnabled());
}

void TestPageList::undoAndRedoPageEdits()
{
    // The steps are: move p4 to the front (p4 p1 p2 p3), remove row 1, which is p1 (p4 p2 p3),
    // then add p5.
    TfrmMain &window = ShowWindow(4);
    MarkSaved();
    Select({3});
    Action("actMovefirst")->trigger();
    Select({1});
    Answer(QMessageBox::Yes);
    Action("actRemove")->trigger();
    AddPages({PagePicture(5)});
    QCOMPARE(Captions(Pages()), (QStringList{"p4", "p2", "p3", "p5"}));
    QVERIFY(Action("actSaveProject")->isEnabled());

    // The Edit menu, shortcuts included, walks back through every step and forward again.
    QList<QAction *> edit = window.mnuEdit->actions();
    // The Edit menu is expected to hold undo, redo, a separator and the settings action.
    QCOMPARE(edit.size(), 4);
    QCOMPARE(edit.mid(0, 2), (QList<QAction *>{Action("actUndo"), Action("actRedo")}));
    QVERIFY(edit.at(2)->isSeparator());
    QCOMPARE(edit.at(3), Action("actConfig"));
    QCOMPARE(Action("actUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(Action("actRedo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QCOMPARE(Action("actUndo")->statusTip(), Messages.at(271));
    // Three undos, mixing the action and Ctrl+Z, walk back through the add, the removal and the
    // move, in reverse order.
    Action("actUndo")->trigger();
    QCOMPARE(Captions(Pages()), (QStringList{"p4", "p2", "p3"}));
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(Captions(Pages()), (QStringList{"p4", "p1", "p2", "p3"}));
    Action("actUndo")->trigger();
    QCOMPARE(Captions(Pages()), (QStringList{"p1", "p2", "p3", "p4"}));
    // Back at the saved state. What is left to undo is the addition made by ShowWindow.
    QVERIFY(!Action("actSaveProject")->isEnabled()); // as it was saved
    QCOMPARE(window.document().history().undoText(), Messages.at(271)); // the first pages added
    // Three redos, mixing actions and Ctrl+Shift+Z, replay all three steps, after which redo has
    // nothing left.
    Action("actRedo")->trigger();
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    Action("actRedo")->trigger();
    QCOMPARE(Captions(Pages()), (QStringList{"p4", "p2", "p3", "p5"}));
    QVERIFY(!Action("actRedo")->isEnabled());
    // The document holds the same pages the list shows.
    QStringList inDocument;
    // Compares the document's pages by file base name with the list's captions, row by row.
    for (const TImageInfo &page : window.document().pages())
        inDocument << FileNameWithoutExt(page.resourceImage());
    QCOMPARE(inDocument, Captions(Pages()));
}

void TestPageList::closeProjectFollowsProjectPath()
{
    TfrmMain &window = ShowWindow(1);
    // Close is expected to be enabled exactly while the document has a non-empty path, and to
    // follow setPath directly.
    QVERIFY(!Action("actCloseProject")->isEnabled());
    window.document().setPath(fHome.filePath(QStringLiteral("magazine.xml")));
    QVERIFY(Action("actCloseProject")->isEnabled());
    window.document().setPath(QString());
    QVERIFY(!Action("actCloseProject")->isEnabled());
}

void TestPageList::menusAndToolBar()
{
    TfrmMain &window = ShowWindow(2);
    // Writes a menu as object names, with "-" for each separator, so the whole layout is compared
    // in one string.
    auto names = [](QMenu *menu) {
        QStringList entries;
        for (QAction *action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return entries.join(QLatin1Char(' '));
    };
    QCOMPARE(names(window.pmImageList),
             QStringLiteral("actAddImageFiles actAddImageFolder actAddPDF - actSelectAll "
                            "- actMoveup actMovedown actMovefirst actMovelast - "
                            "actRemove actClear"));
    QCOMPARE(names(window.mnuImage),
             QStringLiteral("actSelectAll - actMoveup actMovedown actMovefirst actMovelast "
                            "- actRemove actClear"));
    QCOMPARE(names(window.pmAddImages), QStringLiteral("actAddImageFiles actAddImageFolder"));
    // The buttons keep their captions while their actions change.
    QCOMPARE(window.btnAddImages->text(), QStringLiteral("Add images"));
    QCOMPARE(window.btnAddPDF->text(), QStringLiteral("Add &PDF file"));
    // The PDF button follows the enabled state of actAddPDF and keeps its caption through the
    // change.
    Action("actAddPDF")->setEnabled(false);
    QVERIFY(!window.btnAddPDF->isEnabled());
    Action("actAddPDF")->setEnabled(true);
    QVERIFY(window.btnAddPDF->isEnabled());
    QCOMPARE(window.btnAddPDF->text(), QStringLiteral("Add &PDF file"));
    bool asked = false;
    // Clicking the main add button must open a file dialog, which is then rejected.
    WhenModal<QFileDialog>([&asked](QFileDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    QTest::mouseClick(window.btnAddImages, Qt::LeftButton);
    QVERIFY(asked);

    // The arrow button opens the add menu at the bottom-left corner of the main add button, in
    // global coordinates.
    QTest::mouseClick(window.btnSelAddWay, Qt::LeftButton);
    QTRY_VERIFY(window.pmAddImages->isVisible());
    QCOMPARE(window.pmAddImages->pos(),
             window.btnAddImages->mapToGlobal(window.btnAddImages->rect().bottomLeft()));
    window.pmAddImages->close();

    // Emitting the list's context-menu signal at list coordinates (20, 20) must pop up the
    // page-list menu.
    emit List()->customContextMenuRequested(QPoint(20, 20));
    QTRY_VERIFY(window.pmImageList->isVisible());
    window.pmImageList->close();
}

void TestPageList::manyPagesArriveInOrder()
{
    // Ten scanned-size pictures, busy at the edges, each copied to every tenth page.
    const int count = 500;
    const int kinds = 10;
    QDir().mkpath(fHome.filePath(QStringLiteral("many")));
    for (int kind = 0; kind < kinds; ++kind) {
        QImage scan(1600, 2200, QImage::Format_RGB32);
        scan.fill(Colour(kind));
        QPainter painter(&scan);
        // The first 200 lines start at y = 0, 2, ..., 398 and the next 200 at y = 2200, 2198, ...,
        // 1802, all ending at random heights. The block filled after them keeps the centre in the
        // kind's colour.
        for (int line = 0; line < 400; ++line) {
            painter.setPen(QColor::fromRgb(QRandomGenerator::global()->generate()));
            const int y = line < 200 ? line * 2 : 2200 - (line - 200) * 2;
            painter.drawLine(0, y, 1600, QRandomGenerator::global()->bounded(2200));
        }
        painter.fillRect(500, 800, 600, 600, Colour(kind));
        painter.end();
        // JPEG at quality 80 is lossy, so the colour check further down compares hues with a
        // tolerance rather than exact values.
        QVERIFY(scan.save(fHome.filePath(QStringLiteral("many/scan%1.jpg").arg(kind)), "JPEG", 80));
    }
    QStringList files;
    for (int n = 1; n <= count; ++n) {
        files << fHome.filePath(QStringLiteral("many/page%1.jpg").arg(n));
        // Page n is a copy of scan n % 10, so page 10 uses kind 0. Row r holds page r + 1, whose
        // kind is (r + 1) % 10.
        QVERIFY(QFile::copy(fHome.filePath(QStringLiteral("many/scan%1.jpg").arg(n % kinds)), files.last()));
    }
    ShowWindow();
    TPageList &pages = Pages();

    QElapsedTimer adding;
    adding.start();
    AddPages(files);
    // The list is whole at once; the pictures come afterwards.
    QVERIFY2(adding.elapsed() < 3000, qPrintable(QString::number(adding.elapsed())));
    QCOMPARE(pages.rowCount(), count);
    // Straight after adding, some thumbnails must still be missing, which shows they arrive in the
    // background.
    QVERIFY(!AllThumbnailsArrived(pages));

    // The window answers while the pictures are made: a timer is never held up for long.
    QElapsedTimer sinceAdded;
    sinceAdded.start();
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    QTimer ticker;
    // Each tick records the time since the previous one and keeps the longest gap seen.
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestWait = qMax(longestWait, sinceTick.restart()); });
    sinceTick.start();
    ticker.start(10);
    // QTRY keeps the event loop running, so the 10 ms timer ticks while the thumbnails are made.
    QTRY_VERIFY_WITH_TIMEOUT(AllThumbnailsArrived(pages), 120000);
    ticker.stop();
    qInfo("pictures: %lld ms, longest wait of a 10 ms timer: %lld ms", sinceAdded.elapsed(), longestWait);
    QVERIFY2(longestWait < 1000, qPrintable(QString::number(longestWait))); // loading on this thread: seconds

    for (int row = 0; row < count; ++row) {
        QCOMPARE(pages.imageFile(row), files.at(row));
        QCOMPARE(Page(row).resourceImage(), files.at(row));
        const QImage picture = pages.index(row).data(Qt::DecorationRole).value<QImage>();
        // 1600 by 2200 scales by min(142/1600, 156/2200) = 0.0709, giving about 113.5 by 156,
        // stored as 113 by 156. The centre maps into the filled block at 500..1100 by 800..1400.
        QCOMPARE(picture.size(), QSize(113, 156)); // 1600 by 2200 fitted into 142 by 156
        const int hueDistance =
            qAbs(picture.pixelColor(picture.rect().center()).hue() - Colour((row + 1) % kinds).hue()) % 360;
        // The distance wraps around 360. Any two kinds differ by at least 16 degrees of hue, so
        // under 8 can match only the right kind.
        QVERIFY2(qMin(hueDistance, 360 - hueDistance) < 8, qPrintable(QString::number(row)));
    }
}

int main(int argc, char *argv[])
{
    // The window needs a widget application, which is created before the test object.
    QApplication app(argc, argv);
    InstallWidgetPropertyText();
    TestPageList test;
    // qExec runs the slots and returns the number of failures as the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pagelist.moc"
