// The Ghostscript path dialog, the PDF selection dialog and the conversion window, driven as a user would.
#include "import/uFrmGsPath.h"
#include "import/uFrmSelectPDF.h"
#include "import/uGhostscript.h"
#include "import/uPDFTransPath.h"
#include "import/uTranslatePdf.h"
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"
#include "model/uUserConfig.h"
#include "pdffixtures.h"
#include "ui/uFrmProgress.h"

#include "modalwindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QClipboard>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// Drives the Ghostscript path dialog, the PDF selection dialog and the conversion behind the
// progress window through their widgets, which Find locates by object name; it checks what the
// dialogs show and what they write back to the user settings. initTestCase points HOME and the
// config folder into a temporary home and writes a seven-page test PDF there. init then gives each
// test a fresh TUser, and cleanup puts back PATH, which some tests replace. Dialogs are shown
// without exec, so clicks and keys act at once and result() is read afterwards. Modal message
// boxes and input dialogs are answered by WhenModal handlers, which must be registered before the
// action that opens them.
template <class TComponent> TComponent *Find(QWidget *window, const char *name)
{
    auto *component = window->findChild<TComponent *>(QString::fromLatin1(name));
    if (!component)
        qFatal("no component %s", name);
    return component;
}

// The dialog shown and its first show handled, without a modal loop.
template <class TDialog> std::unique_ptr<TDialog> Shown(TUser &user)
{
    // The dialog takes its starting state from the user object given here, so any set_ call a test
    // makes must come before Shown.
    auto dialog = std::make_unique<TDialog>(user);
    dialog->show();
    return dialog;
}

// A click on the box itself: the widget may be wider than its box and text.
void Tick(QCheckBox *box)
{
    // A point 8 pixels in from the left edge and halfway down lands on the indicator, however wide
    // the widget is.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void WriteFile(const QString &path, const QByteArray &content)
{
    // Parent folders are made first, so a nested path such as gs/bin/gs can be written into an
    // empty temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // qFatal aborts the whole run, not just the current test.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

} // namespace

class TestImportDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gsPathShowsSearchResult();
    void gsPathStates_data();
    void gsPathStates();
    void gsPathOkStores_data();
    void gsPathOkStores();
    void gsPathCancelStoresNothing();

    void selectDefaults();
    void selectStoredChoices();
    void selectPresetsAndCustom();
    void selectDpiKeyFilter();
    void selectOkWritesSettings();
    void selectOkWithMissingFile();
    void selectReturnConfirmsWhileBrowseHasFocus();
    void selectOkRefillsEmptiedDpi();
    void selectCancel();

    void conversionBehindTheProgressWindow();
    void conversionAsksForThePassword();
    void conversionTellsWhatWentWrong();
    void escapeCancelsTheConversion();

private:
    // Replaced in init before each test, always over the same config file path in fHome.
    std::unique_ptr<TUser> fUser;
    // The temporary home for the whole run: HOME and XDG_CONFIG_HOME point into it, and the test
    // PDFs live under its pdf folder.
    QTemporaryDir fHome;
    // The seven-page PDF written once in initTestCase; its file name holds a blank.
    QString fPdf;
    // PATH as it was at init, which cleanup puts back after tests that replace it.
    QByteArray fPath;
};

void TestImportDialogs::initTestCase()
{
    // These are set before any settings object exists, so the config and user files land in the
    // temporary home.
    qputenv("HOME", fHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", fHome.filePath(QStringLiteral(".config")).toUtf8());
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    // Fills Messages, which the dialog texts are compared against; a failed load fails
    // initTestCase and so stops every test.
    QVERIFY(LoadMessages(Messages, MessageCount - 1, QStringLiteral("Language/English.lng"), QStringLiteral("Strings")));
    fPdf = fHome.filePath(QStringLiteral("pdf/guide book.pdf"));
    QDir().mkpath(QFileInfo(fPdf).absolutePath());
    QVERIFY(WriteTestPdf(fPdf, 7));
}

void TestImportDialogs::init()
{
    fUser = std::make_unique<TUser>(fHome.filePath(QStringLiteral("UserConfig")));
    fPath = qgetenv("PATH");
    // Deletes the Pdf2Image folder in the working folder before each test, so nothing an earlier
    // test wrote there is left.
    DeleteFolder(GetWorkingFolder() + QStringLiteral("Pdf2Image/"));
}

void TestImportDialogs::cleanup()
{
    qputenv("PATH", fPath);
}

void TestImportDialogs::gsPathShowsSearchResult()
{
    auto found = Shown<TfrmGsPath>(*fUser);
    // With the normal PATH the label shows exactly what the search finds; the next check makes
    // this test require an installed Ghostscript.
    QCOMPARE(Find<QLabel>(found.get(), "lblPathValue")->text(), SearchGhostscriptPath());
    QVERIFY(!SearchGhostscriptPath().isEmpty());

    QTemporaryDir nothing;
    // An empty folder as PATH hides any gs found through PATH. If the search still finds one
    // somewhere else, the missing case cannot be produced, so the test is skipped.
    qputenv("PATH", nothing.path().toUtf8());
    if (!SearchGhostscriptPath().isEmpty())
        QSKIP("a Ghostscript under /opt or /usr/local is found without PATH");
    auto missing = Shown<TfrmGsPath>(*fUser);
    auto *value = Find<QLabel>(missing.get(), "lblPathValue");
    // When nothing is found, the label shows a message text instead of a path and is styled red.
    QCOMPARE(value->text(), Messages.at(133));
    QVERIFY(value->styleSheet().contains(QStringLiteral("red")));
}

void TestImportDialogs::gsPathStates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path"); // "gs": a root with bin/gs, "empty": a folder without, "missing", ""
    QTest::addColumn<int>("mark");
    QTest::addColumn<bool>("okEnabled");
    // Type 0 is the automatic search and 1 is by hand. The mark is 0 for a root holding bin/gs and
    // 1 otherwise, and it is checked only by hand. By hand, OK is disabled only for a folder that
    // does not exist or an empty edit. The automatic row stores a missing path to show it is
    // ignored.
    QTest::newRow("automatic") << 0 << "missing" << 1 << true;
    QTest::newRow("by hand, console program there") << 1 << "gs" << 0 << true;
    QTest::newRow("by hand, folder without it") << 1 << "empty" << 1 << true;
    QTest::newRow("by hand, no such folder") << 1 << "missing" << 1 << false;
    QTest::newRow("by hand, nothing typed") << 1 << "" << 1 << false;
}

void TestImportDialogs::gsPathStates()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(int, mark);
    QFETCH(bool, okEnabled);
    QTemporaryDir roots;
    // Builds the roots the rows name: gs with a bin/gs file, and empty as a bare folder; missing
    // is never created.
    WriteFile(roots.filePath(QStringLiteral("gs/bin/gs")), "#!/bin/sh\n");
    QDir().mkpath(roots.filePath(QStringLiteral("empty")));
    // An empty row stores an empty path rather than roots.filePath of an empty name, which would
    // name the roots folder itself.
    fUser->set_gsPath(path.isEmpty() ? QString() : roots.filePath(path) + QLatin1Char('/'));
    fUser->set_gsPathType(type);
    auto dialog = Shown<TfrmGsPath>(*fUser);
    const bool byHand = type == 1;
    QCOMPARE(Find<QRadioButton>(dialog.get(), "rbSetByHand")->isChecked(), byHand);
    QCOMPARE(Find<QRadioButton>(dialog.get(), "rbUseDefault")->isChecked(), !byHand);
    // The edit shows the stored path unchanged in both modes; only its enabled state differs.
    QCOMPARE(Find<QLineEdit>(dialog.get(), "edtGsPath")->text(), fUser->gsPath());
    QCOMPARE(Find<QLineEdit>(dialog.get(), "edtGsPath")->isEnabled(), byHand);
    QCOMPARE(Find<QPushButton>(dialog.get(), "btnBroswer")->isEnabled(), byHand);
    QCOMPARE(Find<QLabel>(dialog.get(), "lblPathValue")->isEnabled(), !byHand);
    // The mark image shows only in by-hand mode, which is why pathMark is compared only there.
    QCOMPARE(Find<QLabel>(dialog.get(), "imgPathOK")->isVisible(), byHand);
    if (byHand)
        QCOMPARE(dialog->pathMark(), mark);
    QCOMPARE(Find<QPushButton>(dialog.get(), "btnOK")->isEnabled(), okEnabled);

    // Switching to the automatic search always allows OK and hides the mark.
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbUseDefault"), Qt::LeftButton);
    QVERIFY(Find<QPushButton>(dialog.get(), "btnOK")->isEnabled());
    QVERIFY(!Find<QLabel>(dialog.get(), "imgPathOK")->isVisible());
    QVERIFY(!Find<QLineEdit>(dialog.get(), "edtGsPath")->isEnabled());
}

void TestImportDialogs::gsPathOkStores_data()
{
    QTest::addColumn<bool>("byHand");
    QTest::newRow("by hand") << true;
    QTest::newRow("automatic") << false;
}

void TestImportDialogs::gsPathOkStores()
{
    QFETCH(bool, byHand);
    QTemporaryDir root;
    auto dialog = Shown<TfrmGsPath>(*fUser);
    // Starts from the automatic default of a fresh user, switches to by hand and types an existing
    // folder with a trailing slash.
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbSetByHand"), Qt::LeftButton);
    auto *edit = Find<QLineEdit>(dialog.get(), "edtGsPath");
    QTest::keyClicks(edit, root.path() + QLatin1Char('/'));
    // An existing folder without bin/gs gets mark 1, yet OK stays enabled, as in the
    // folder-without row of gsPathStates.
    QCOMPARE(dialog->pathMark(), 1);
    if (!byHand)
        QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbUseDefault"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // OK stores the typed path without its trailing slash, and does so in both rows, even when the
    // automatic search is chosen; only the stored type differs.
    QCOMPARE(fUser->gsPath(), root.path());
    QCOMPARE(fUser->gsPathType(), byHand ? 1 : 0);
}

void TestImportDialogs::gsPathCancelStoresNothing()
{
    auto dialog = Shown<TfrmGsPath>(*fUser);
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbSetByHand"), Qt::LeftButton);
    QTest::keyClicks(Find<QLineEdit>(dialog.get(), "edtGsPath"), QStringLiteral("/tmp"));
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnCancel"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Cancel leaves the values of a fresh TUser, an empty path and type 0, although a path was
    // typed.
    QCOMPARE(fUser->gsPath(), QString());
    QCOMPARE(fUser->gsPathType(), 0);
}

void TestImportDialogs::selectDefaults()
{
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    QVERIFY(Find<QRadioButton>(dialog.get(), "rbNormalQuality")->isChecked());
    // Normal quality means 96 DPI, shown by both the spin box and its line edit; both stay
    // disabled while a preset is chosen.
    QCOMPARE(Find<QSpinBox>(dialog.get(), "udQualityDPI")->value(), 96);
    QCOMPARE(Find<QLineEdit>(dialog.get(), "edtQualityDPI")->text(), QStringLiteral("96"));
    QVERIFY(!Find<QSpinBox>(dialog.get(), "udQualityDPI")->isEnabled());
    QVERIFY(!Find<QLineEdit>(dialog.get(), "edtQualityDPI")->isEnabled());
    QVERIFY(!Find<QLabel>(dialog.get(), "lblDPIHint")->isEnabled());
    QVERIFY(!Find<QCheckBox>(dialog.get(), "chkClearCache")->isChecked());
    QVERIFY(Find<QRadioButton>(dialog.get(), "rbSavePDF")->isChecked());
    QVERIFY(!Find<QRadioButton>(dialog.get(), "rbSaveImage")->isChecked());
    // Before OK nothing is reported: PDFFile is empty and DPI gives 0, not the 96 shown.
    QCOMPARE(dialog->PDFFile(), QString());
    QCOMPARE(dialog->DPI(), 0);
}

void TestImportDialogs::selectStoredChoices()
{
    fUser->set_loadPDFPath(fPdf);
    // Type 3 selects custom quality, so the stored 250 is shown and can be edited.
    fUser->set_qualityType(3);
    fUser->set_qualityValue(250);
    fUser->set_clearCache(1);
    fUser->set_pdfStorage(7); // neither storage button
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    QCOMPARE(Find<QLineEdit>(dialog.get(), "edtPDFFile")->text(), fPdf);
    QVERIFY(Find<QRadioButton>(dialog.get(), "rbCustomQuality")->isChecked());
    QCOMPARE(Find<QSpinBox>(dialog.get(), "udQualityDPI")->value(), 250);
    QVERIFY(Find<QSpinBox>(dialog.get(), "udQualityDPI")->isEnabled());
    QVERIFY(Find<QCheckBox>(dialog.get(), "chkClearCache")->isChecked());
    QVERIFY(!Find<QRadioButton>(dialog.get(), "rbSavePDF")->isChecked());
    QVERIFY(!Find<QRadioButton>(dialog.get(), "rbSaveImage")->isChecked());
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton);
    // An unknown stored storage value checks neither button. OK then reports storage 0, and the
    // stored 7 is left as it was.
    QCOMPARE(dialog->Storage(), 0);
    QCOMPARE(fUser->pdfStorage(), 7);
    QCOMPARE(dialog->DPI(), 250);
    QVERIFY(dialog->ClearCache());

    // The same user object, now changed, feeds a second dialog; a type outside the known values
    // checks no quality button.
    fUser->set_qualityType(9); // no quality button
    auto none = Shown<TfrmSelectPDF>(*fUser);
    for (const char *name : {"rbLowQuality", "rbNormalQuality", "rbHighQuality", "rbCustomQuality"})
        QVERIFY(!Find<QRadioButton>(none.get(), name)->isChecked());
}

void TestImportDialogs::selectPresetsAndCustom()
{
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    auto *dpi = Find<QSpinBox>(dialog.get(), "udQualityDPI");
    // The presets step the shown DPI: low gives 48 and high gives 144, next to the 96 of normal.
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbLowQuality"), Qt::LeftButton);
    QCOMPARE(dpi->value(), 48);
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbHighQuality"), Qt::LeftButton);
    QCOMPARE(dpi->value(), 144);
    QVERIFY(!dpi->isEnabled());
    // Choosing custom keeps the last preset's value, 144, as its start and enables the spin box,
    // its edit and the hint.
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbCustomQuality"), Qt::LeftButton);
    QCOMPARE(dpi->value(), 144);
    QCOMPARE(Find<QLineEdit>(dialog.get(), "edtQualityDPI")->text(), QStringLiteral("144"));
    QVERIFY(dpi->isEnabled());
    QVERIFY(Find<QLabel>(dialog.get(), "lblDPIHint")->isEnabled());
}

void TestImportDialogs::selectDpiKeyFilter()
{
    fUser->set_qualityType(3);
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    auto *edit = Find<QLineEdit>(dialog.get(), "edtQualityDPI");
    auto *box = Find<QSpinBox>(dialog.get(), "udQualityDPI");
    // Keys sent to the spin box land in edtQualityDPI, the edit it shows, so selecting all there
    // and typing at the box replaces the text.
    box->setFocus();
    edit->selectAll();
    // Letters are dropped and digits kept: typing x2a0 over the selection leaves 20.
    QTest::keyClicks(box, QStringLiteral("x2a0"));
    QCOMPARE(edit->text(), QStringLiteral("20"));
    edit->setCursorPosition(0);
    // With the cursor moved to the start, a 0 typed there still leaves the value 20.
    QTest::keyClick(box, Qt::Key_0);
    QCOMPARE(box->value(), 20);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 21); // the arrows still step
    // Pasted text meets the same rules as typed text.
    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("9x9"));
    // The pasted 9x9 is refused as a whole, so 21 stays; filtering out the letter would have given
    // 99.
    edit->paste();
    QCOMPARE(box->value(), 21);
}

void TestImportDialogs::selectOkWritesSettings()
{
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    auto *file = Find<QLineEdit>(dialog.get(), "edtPDFFile");
    // Cleared first, because the edit may already hold a path taken from the settings.
    file->clear();
    QTest::keyClicks(file, fPdf);
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbCustomQuality"), Qt::LeftButton);
    Find<QSpinBox>(dialog.get(), "udQualityDPI")->setValue(200);
    Tick(Find<QCheckBox>(dialog.get(), "chkClearCache"));
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbSaveImage"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->PDFFile(), fPdf);
    QCOMPARE(dialog->DPI(), 200);
    QVERIFY(dialog->ClearCache());
    // The image button reports storage 1. OK also writes every choice to the user settings: type 3
    // for custom, value 200, clear cache as 1 and storage 1.
    QCOMPARE(dialog->Storage(), 1);
    QCOMPARE(fUser->loadPDFPath(), fPdf);
    QCOMPARE(fUser->qualityType(), 3);
    QCOMPARE(fUser->qualityValue(), 200);
    QCOMPARE(fUser->clearCache(), 1);
    QCOMPARE(fUser->pdfStorage(), 1);
}

void TestImportDialogs::selectReturnConfirmsWhileBrowseHasFocus()
{
    fUser->set_loadPDFPath(fPdf);
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    auto *browse = Find<QPushButton>(dialog.get(), "btnBrowse");
    browse->setFocus();
    bool browsed = false;
    QTimer guard; // a file browser opened by mistake is closed, so the test fails instead of waiting
    connect(&guard, &QTimer::timeout, [&browsed] {
        // Every 20 ms this looks for a file dialog as the active modal widget. If Return pressed
        // Browse, such a dialog would open inside keyClick, and this handler notes it and closes
        // it so the test fails instead of waiting.
        if (auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            browsed = true;
            files->reject();
        }
    });
    guard.start(20);
    // Return on the focused Browse button must act as OK: the dialog is accepted with the stored
    // file.
    QTest::keyClick(browse, Qt::Key_Return);
    QVERIFY(!browsed);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->PDFFile(), fPdf);
}

void TestImportDialogs::selectOkWithMissingFile()
{
    const QString missing = fHome.filePath(QStringLiteral("no such.pdf"));
    fUser->set_loadPDFPath(missing);
    fUser->set_qualityType(2);
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    Tick(Find<QCheckBox>(dialog.get(), "chkClearCache"));
    QString shown;
    // Registered before OK is clicked, because the message box opens modally inside that click and
    // would otherwise block it.
    WhenModal<QMessageBox>([&shown](QMessageBox *box) {
        shown = box->text();
        box->accept();
    });
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton);
    // The box shows message 93 filled in with the missing path.
    QCOMPARE(shown, FormatMessage(93, missing));
    // The dialog is still accepted with the path, but DPI 0, ClearCache false and the unchanged
    // settings show that the other choices were not taken over, although the box stays ticked.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->PDFFile(), missing);
    QCOMPARE(dialog->DPI(), 0);
    QVERIFY(!dialog->ClearCache());
    QVERIFY(Find<QCheckBox>(dialog.get(), "chkClearCache")->isChecked());
    QCOMPARE(fUser->clearCache(), 0); // settings not written
    QCOMPARE(fUser->qualityValue(), 96);
}

void TestImportDialogs::selectOkRefillsEmptiedDpi()
{
    fUser->set_loadPDFPath(fPdf);
    fUser->set_qualityType(3);
    fUser->set_qualityValue(120);
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    auto *edit = Find<QLineEdit>(dialog.get(), "edtQualityDPI");
    edit->clear();
    // OK with an emptied DPI edit puts the stored custom value 120 back, and DPI reports it.
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnOK"), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("120"));
    QCOMPARE(dialog->DPI(), 120);
}

void TestImportDialogs::selectCancel()
{
    fUser->set_loadPDFPath(fPdf);
    auto dialog = Shown<TfrmSelectPDF>(*fUser);
    QTest::mouseClick(Find<QRadioButton>(dialog.get(), "rbHighQuality"), Qt::LeftButton);
    // Escape rejects the dialog; the High click before it is not stored, so qualityType stays 1,
    // as for a fresh user.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(dialog->PDFFile(), QString());
    QCOMPARE(fUser->qualityType(), 1);
}

namespace {

// Runs the conversion of pdf behind the progress window, as adding a PDF does, and waits for its end.
struct TConversionRun {
    // The page image paths that TranslatePages returns, in page order, as the cancel test relies
    // on.
    QStringList images;
    // Set by the end callback from the job's outcome, together with errorText.
    bool succeeded = false;
    QString errorText;
    // Set last in the end callback; waitForEnd polls it.
    bool finished = false;
    // The window that TfrmProgress::Run returns; tests find its label and Cancel button in it.
    TfrmProgress *window = nullptr;

    TConversionRun(const QString &pdf, int dpi, QWidget *owner = nullptr)
    {
        // Held by a shared_ptr that is copied into the job lambda, so the translator lives as long
        // as the job does.
        auto translator = std::make_shared<TPdfTranslator>(pdf, dpi, false, SearchGhostscriptPath());
        // For a locked PDF the translator calls this asker, which opens the password prompt over
        // owner.
        translator->setPasswordAsker(
            [owner, pdf](QString &password) { return AskPdfPassword(owner, pdf, password); });
        // The job lambda passes its job context to TranslatePages, so cancelling in the window
        // reaches the translation. The lambdas capture this, so the object must stay where it was
        // built until the end has come.
        window = TfrmProgress::Run(
            owner, [this, translator](TJobContext &job) { images = translator->TranslatePages(&job); },
            [this](const TJob &job) {
                succeeded = job.succeeded();
                errorText = job.errorText();
                finished = true;
            });
    }
    // Spins the event loop for up to two minutes; false means the conversion never reached its
    // end.
    bool waitForEnd() { return QTest::qWaitFor([this] { return finished; }, 120000); }
};

} // namespace

void TestImportDialogs::conversionBehindTheProgressWindow()
{
    TConversionRun run(fPdf, 36);
    QCOMPARE(run.window->objectName(), QStringLiteral("frmProgress"));
    QVERIFY(run.waitForEnd());
    QVERIFY(run.succeeded);
    QCOMPARE(run.images.size(), 7);
    // The first image lies at the path PdfPageImage gives for page 1, inside the cache folder for
    // this file at 36 DPI.
    QCOMPARE(run.images.first(), PdfPageImage(PdfCacheFolder(fPdf, 36), fPdf, 1));
}

void TestImportDialogs::conversionAsksForThePassword()
{
    const QString locked = fHome.filePath(QStringLiteral("pdf/locked.pdf"));
    // A four-page PDF that opens only with the password given here.
    QVERIFY(WriteTestPdf(locked, 4, QStringLiteral("open sesame")));
    QStringList prompts;
    QStringList startTexts;
    auto answer = [&](QInputDialog *box, const QString &typed) {
        // The asker is called during the job, yet its dialog must run on the GUI thread.
        QVERIFY(QThread::currentThread() == qApp->thread());
        prompts << box->labelText();
        startTexts << box->textValue();
        QCOMPARE(box->windowTitle(), Messages.at(85));
        box->setTextValue(typed);
        box->accept();
    };
    // The first prompt gets a wrong password and registers the handler for the second prompt that
    // follows; that one gets the right password.
    WhenModal<QInputDialog>([&](QInputDialog *box) {
        answer(box, QStringLiteral("wrong"));
        WhenModal<QInputDialog>([&](QInputDialog *again) { answer(again, QStringLiteral("open sesame")); });
    });
    QWidget owner;
    TConversionRun run(locked, 36, &owner);
    QVERIFY(run.waitForEnd());
    QCOMPARE(run.images.size(), 4);
    // Both prompts show message 86 with a line break before the path, and the second starts with
    // the rejected answer already filled in.
    QCOMPARE(prompts, QStringList(2, FormatMessage(86, QStringLiteral("\n") + locked)));
    QCOMPARE(startTexts, (QStringList{QString(), QStringLiteral("wrong")}));
}

void TestImportDialogs::conversionTellsWhatWentWrong()
{
    const QString notPdf = fHome.filePath(QStringLiteral("pdf/letter.pdf"));
    // Plain text under a .pdf name, so the conversion must fail.
    WriteFile(notPdf, "Dear reader,\n");
    TConversionRun run(notPdf, 36);
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.succeeded);
    QVERIFY(run.images.isEmpty());
    // The job fails, returns no images and reports message 290 naming the file.
    QCOMPARE(run.errorText, FormatMessage(290, notPdf));
}

void TestImportDialogs::escapeCancelsTheConversion()
{
    const QString pdf = fHome.filePath(QStringLiteral("pdf/long.pdf"));
    QVERIFY(WriteTestPdf(pdf, 30));
    // Thirty pages at 576 DPI take long enough for Escape to arrive while pages are still being
    // made.
    TConversionRun run(pdf, 576);
    auto *label = Find<QLabel>(run.window, "lblProgress");
    auto *cancel = Find<QPushButton>(run.window, "btnCancel");
    // Waits until the label's "[ n / 30 ]" counter reaches at least 3, so some pages are complete
    // before the cancel.
    QVERIFY(QTest::qWaitFor(
        [label] {
            const QRegularExpressionMatch reached =
                QRegularExpression(QStringLiteral("\\[ (\\d+) / 30 \\]")).match(label->text());
            return reached.hasMatch() && reached.captured(1).toInt() >= 3;
        },
        120000));
    QTest::keyClick(run.window, Qt::Key_Escape);
    // Escape disables Cancel at once, while the job is still winding down.
    QVERIFY(!cancel->isEnabled());
    QVERIFY(run.waitForEnd());
    // The complete pages from the first on are kept, each under its own page number.
    QVERIFY2(run.images.size() < 30, qPrintable(QString::number(run.images.size())));
    for (int i = 0; i < run.images.size(); ++i)
        QCOMPARE(run.images.at(i), PdfPageImage(PdfCacheFolder(pdf, 576), pdf, i + 1));
    // A cancelled run reports no error text.
    QCOMPARE(run.errorText, QString());
}

QTEST_MAIN(TestImportDialogs)
#include "tst_importdialogs.moc"
