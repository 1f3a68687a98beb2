// The cover editor and the app texts editor, driven through their controls: every setting reaches
// the magazine as one step of its history and comes back on undo; dialogs cancelled and questions
// answered No change nothing; the custom list's limits and prompts; the two lists of texts; the
// mock-up following the settings tabs and the information pages; opening and closing the tab in the
// main window; and a magazine set up in the editor, saved and built by pagelark-cli with every value
// in the app's assets/cover.xml. Screenshots of both editors go to the test output folder.
#include "app/uActions.h"
#include "app/uMain.h"
#include "editor/uAppTextsEditor.h"
#include "editor/uCoverEditor.h"
#include "editor/uCoverMockup.h"
#include "editor/uCoverSettingTabs.h"
#include "editor/uCustomPropertyEditor.h"
#include "editor/uPhoneScreen.h"
#include "model/uAppTexts.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "model/uXmlHelper.h"

#include "clirun.h"
#include "magazinefixture.h"
#include "modalwindows.h"
#include "modelfixtures.h"
#include "publishfixtures.h"
#include "screenfixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace fixtures;

namespace {

using S = TMagazineSettings;

// The cover editor as the main window holds it: a page area whose first tab is the page view.
class TEditorWindow : public QWidget
{
public:
    // document is declared before every other member, so it already exists when editor receives
    // it, even though the initializer list names it last.
    explicit TEditorWindow(TMagazine magazine = TMagazine())
        : actions(this), pages(new QTabWidget(this)), editor(new TCoverEditor(document, actions, pages))
    {
        // The editor is built on an empty document and gets the magazine through reset with no
        // file name; tests then count history steps from this point, for example zero in
        // cancelKeepsEverything.
        document.reset(std::move(magazine), QString());
        // An empty first tab, so "Cover setting" is the second tab of the page area.
        pages->addTab(new QWidget, QStringLiteral("Page view"));
        pages->addTab(editor, QStringLiteral("Cover setting"));
        (new QVBoxLayout(this))->addWidget(pages);
        // A fixed size keeps the mock-up's button layout and the screenshots alike from run to
        // run.
        resize(1180, 780);
        show();
        // Opens the editor through the same Config action configOpensAndClosesTheTab triggers on
        // the main window.
        actions.action(TAction::Config)->trigger();
    }

    TCoverSettingTabs &tabs() const { return *editor->pgcSetting; }
    TCustomPropertyEditor &custom() const { return *editor->pgcSetting->pnlCustom; }
    TAppTextList &menus() const { return *editor->pgcSetting->tsInternational->menus(); }
    TAppTextList &messages() const { return *editor->pgcSetting->tsInternational->messages(); }
    TCoverMockup &mockup() const { return *editor->mockup(); }
    const TMagazineSettings &settings() const { return document.settings(); }
    // history() is a QUndoStack, so this counts the commands it holds, undone ones included until
    // a new push drops them.
    int steps() { return document.history().count(); }
    // The texts the phone shows, in order.
    QStringList phoneTexts() const
    {
        // Only boxes whose text flag is set are collected, so pictures such as the cover do not
        // take a place in the list.
        QStringList texts;
        for (const TScreenBox &box : mockup().nbPagePreview->screenLayout().boxes())
            if (box.text)
                texts << box.item.text;
        return texts;
    }

    TMagazineDocument document;
    TActionManager actions;
    QTabWidget *pages;
    TCoverEditor *editor;
};

// A new magazine with every information page on, so every settings tab shows.
TMagazine everyPageShown()
{
    // NewMagazine already has the author page on, as the "no author page" row shows by expecting
    // "false" after one click; blog and contact are switched on here.
    TMagazine magazine;
    magazine.settings = TMagazineSettings().NewMagazine();
    magazine.settings.set_showBlog(true);
    magazine.settings.set_showContact(true);
    return magazine;
}

// Keys typed one character at a time, any script (QTest::keyClicks knows Latin-1 only).
void typeKeys(QWidget *field, const QString &text)
{
    // A character outside the basic plane is two UTF-16 units; the high surrogate is sent together
    // with its partner as one key. For emoji at i = 0 the length is 2, i becomes 1, and the loop's
    // increment moves to 2. A high surrogate at the very end is sent alone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        // Key_unknown carries the text itself, so any script is inserted as it stands, with no key
        // code needed.
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

// A text set as assistive technology (a screen reader, dictation) sets it: all at once.
void setThroughAccessibility(QWidget *field, const QString &text)
{
    // One setText call replaces the whole value with no key events, which is why such an edit must
    // still make exactly one history step.
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, text);
}

void typeInto(QWidget *field, const QString &text)
{
    // Focus goes to the field first, because the editors count typing as one step until focus
    // leaves the field.
    field->setFocus();
    typeKeys(field, text);
}

// Leaving a field as a click elsewhere does.
void leave(QWidget *field)
{
    // The field itself receives a focus-out with MouseFocusReason, the reason a click elsewhere
    // gives, and focus is then really taken from it.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &out);
    field->clearFocus();
}

void replaceText(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    // Backspace on the selection empties the field in one key, so the field passes through the
    // empty text before the new text arrives; coverPathTyped relies on that.
    QTest::keyClick(field, Qt::Key_Backspace);
    typeKeys(field, text);
}

// The next question is answered with button; its text goes to *text.
void answerQuestion(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // WhenModal must be called before the click that opens the box, since the click does not
    // return until the box is answered.
    WhenModal<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

void chooseFile(const QString &file)
{
    WhenModal<QFileDialog>([file](QFileDialog *dialog) {
        dialog->setDirectory(QFileInfo(file).absolutePath());
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(file).fileName());
        // accept is public through QDialog; the call still dispatches to the file dialog's own
        // accept, which takes the directory and name set above.
        static_cast<QDialog *>(dialog)->accept();
    });
}

void selectRow(QTreeView *list, int row)
{
    // Column 0 of the row becomes current, which is what loads the text into the list's value
    // field.
    list->setCurrentIndex(list->model()->index(row, 0));
}

QString valueOf(const S &settings, const char *name)
{
    // valueText gives the setting as text: booleans as "true" or "false", choices as numbers, e.g.
    // "1" for right to left.
    return TMagazineSettings::FindSetting(QLatin1String(name))->valueText(settings);
}

using TEdit = std::function<void(TEditorWindow &)>;

} // namespace

// Needed so a std::function can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TEdit)

class TestCoverEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void editsThroughTheControls_data();
    void editsThroughTheControls();
    void typingIsOneStepUntilTheFieldIsLeft();
    void undoShowsTheValuesAgain();
    void coverPathTyped();
    void cancelKeepsEverything();
    void customPropertiesPrompts();
    void customPropertiesLimitAndOrder();
    void appTextLists();
    void appTextsEditedInTheirRows();
    void mockupFollowsTheSettingTabs();
    void informationPagesOnAndOff();
    void mockupFollowsTyping();
    void configOpensAndClosesTheTab();
    void aNewMagazineSetUpAndBuilt();
    void screenshots();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
};

void TestCoverEditor::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // The test's settings and folders go under env, so the user's own are never touched.
    isolateEnvironment(path(QStringLiteral("env")));
    writePicture(path(QStringLiteral("files/cover.png")), 200, 320, Qt::darkMagenta);
    writePicture(path(QStringLiteral("files/page.png")), 300, 400, Qt::darkCyan);
    // A file with a picture's extension but no picture in it; coverPathTyped expects the warning
    // for it.
    QVERIFY(WriteTestFile(path(QStringLiteral("files/notes.png")), "not a picture"));
}

void TestCoverEditor::editsThroughTheControls_data()
{
    QTest::addColumn<TEdit>("edit");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    // steps is the history count expected after the edit; every row is 1 except "kept horizontal",
    // which needs two clicks.
    QTest::addColumn<int>("steps");
    const QString cover = path(QStringLiteral("files/cover.png"));
    // Typed key by key, surrogate pairs included, the whole text is still one step.
    QTest::newRow("author") << TEdit([](TEditorWindow &w) { typeInto(w.tabs().edtAuthor, hebrew + emoji); })
                            << "author" << hebrew + emoji << 1;
    QTest::newRow("author set by assistive technology")
        << TEdit([](TEditorWindow &w) { setThroughAccessibility(w.tabs().edtAuthor, arabic); }) << "author"
        << arabic << 1;
    QTest::newRow("website") << TEdit([](TEditorWindow &w) { typeInto(w.tabs().edtWebsite, "www.example.com"); })
                             << "website" << "www.example.com" << 1;
    // Each Return is stored as "<br>", and "]]>" is kept exactly as typed.
    QTest::newRow("description over three lines") << TEdit([](TEditorWindow &w) {
        QPlainTextEdit *memo = w.tabs().mmoDescription;
        typeInto(memo, QStringLiteral("one"));
        QTest::keyClick(memo, Qt::Key_Return);
        typeKeys(memo, QStringLiteral("two"));
        QTest::keyClick(memo, Qt::Key_Return);
        typeKeys(memo, QStringLiteral("three ]]>"));
    }) << "description" << "one<br>two<br>three ]]>" << 1;
    QTest::newRow("blog address") << TEdit([](TEditorWindow &w) { typeInto(w.tabs().edtBlogUrl, "blog.example.com"); })
                                  << "blog_url" << "blog.example.com" << 1;
    QTest::newRow("mail address") << TEdit([](TEditorWindow &w) { typeInto(w.tabs().edtContactEmail, "a@b.c"); })
                                  << "contact_email" << "a@b.c" << 1;
    // chooseFile must come before the click, since the dialog is already waiting to be answered.
    QTest::newRow("cover picture chosen") << TEdit([cover](TEditorWindow &w) {
        chooseFile(cover);
        w.tabs().btnSelCoverImage->click();
    }) << "coverPath" << cover << 1;
    // The cover checkbox sits on the mock-up, not on the setting tabs.
    QTest::newRow("no cover") << TEdit([](TEditorWindow &w) { w.mockup().chkAddCover->click(); }) << "addCover"
                              << "false" << 1;
    QTest::newRow("no author page") << TEdit([](TEditorWindow &w) { w.editor->chkShowAuthor->click(); })
                                    << "showAuthor" << "false" << 1;
    QTest::newRow("no blog page") << TEdit([](TEditorWindow &w) { w.editor->chkShowBlog->click(); }) << "showBlog"
                                  << "false" << 1;
    QTest::newRow("no contact page") << TEdit([](TEditorWindow &w) { w.editor->chkShowContact->click(); })
                                     << "showContact" << "false" << 1;
    QTest::newRow("right to left") << TEdit([](TEditorWindow &w) { w.tabs().rbRightToLeft->click(); })
                                   << "textDirection" << "1" << 1;
    QTest::newRow("orientation locked") << TEdit([](TEditorWindow &w) { w.tabs().chkLockOrientation->click(); })
                                        << "lockOrientation" << "true" << 1;
    // Horizontal can only be chosen once orientation is locked, so the row takes two steps and the
    // expected settings also lock orientation.
    QTest::newRow("kept horizontal") << TEdit([](TEditorWindow &w) {
        w.tabs().chkLockOrientation->click();
        w.tabs().rbKeepHorizontal->click();
    }) << "orientationType" << "1" << 2;
    QTest::newRow("flip sound") << TEdit([](TEditorWindow &w) { w.tabs().chkNeedFlipAudio->click(); })
                                << "needAudio" << "true" << 1;
    // Row 4 of the menus is "Home", whose setting is in_Cover.
    QTest::newRow("menu text in its value field") << TEdit([](TEditorWindow &w) {
        selectRow(w.menus().list(), 4);
        replaceText(w.menus().valueField(), arabic);
    }) << "in_Cover" << arabic << 1;
    QTest::newRow("menu text set by assistive technology") << TEdit([](TEditorWindow &w) {
        selectRow(w.menus().list(), 0);
        setThroughAccessibility(w.menus().valueField(), hebrew);
    }) << "in_Start" << hebrew << 1;
    // Row 10 of the messages is the wallpaper question, stored in in_SetWallpaper.
    QTest::newRow("message in its value field") << TEdit([](TEditorWindow &w) {
        selectRow(w.messages().list(), 10);
        replaceText(w.messages().valueField(), QStringLiteral("Fond d'\u00E9cran ?"));
    }) << "in_SetWallpaper" << "Fond d'\u00E9cran ?" << 1;
}

void TestCoverEditor::editsThroughTheControls()
{
    QFETCH(TEdit, edit);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(int, steps);
    TEditorWindow window(everyPageShown());
    const S before = window.settings();
    edit(window);
    // The setting's value as text, so booleans and choices compare against the strings given in
    // the row.
    QCOMPARE(valueOf(window.settings(), setting.toLatin1().constData()), value);
    QVERIFY(window.document.isModified());
    QCOMPARE(window.steps(), steps);
    // Nothing else changed.
    S expected = before;
    // The expected settings are the old ones with just the edited setting changed; any other
    // change made by the control fails the comparison.
    TMagazineSettings::FindSetting(setting)->setValueText(expected, value);
    if (setting == QLatin1String("orientationType"))
        expected.set_lockOrientation(true);
    QVERIFY(window.settings() == expected);
    // Going back to index 0 undoes every step of the edit, leaving the document unmodified again.
    window.document.history().setIndex(0);
    QVERIFY(window.settings() == before);
    QVERIFY(!window.document.isModified());
}

void TestCoverEditor::typingIsOneStepUntilTheFieldIsLeft()
{
    TEditorWindow window(everyPageShown());
    QLineEdit *author = window.tabs().edtAuthor;
    typeInto(author, QStringLiteral("Ann"));
    QCOMPARE(window.steps(), 1);
    // Still inside the same field, so " Lee" joins the first step.
    typeKeys(author, QStringLiteral(" Lee"));
    QCOMPARE(window.steps(), 1);
    leave(author);
    // A new field begins a new step: 2.
    typeInto(window.tabs().edtWebsite, QStringLiteral("www"));
    QCOMPARE(window.steps(), 2);
    leave(window.tabs().edtWebsite);
    // Leaving the author field closed its step, so typing in it again is a third one.
    typeInto(author, QStringLiteral("!"));
    QCOMPARE(window.steps(), 3);
    QCOMPARE(window.settings().author(), QStringLiteral("Ann Lee!"));
    window.document.history().undo();
    QCOMPARE(window.settings().author(), QStringLiteral("Ann Lee"));
    QCOMPARE(author->text(), QStringLiteral("Ann Lee"));
    // After an undo, typing is a new step, not a part of an older one.
    typeInto(author, QStringLiteral("?"));
    QCOMPARE(window.steps(), 3);
    // Undoing "?" brings back "Ann Lee", not "Ann Lee!", so "?" was a step of its own and not
    // merged with the dropped one.
    window.document.history().undo();
    QCOMPARE(author->text(), QStringLiteral("Ann Lee"));
}

void TestCoverEditor::undoShowsTheValuesAgain()
{
    TEditorWindow window(everyPageShown());
    TCoverSettingTabs &tabs = window.tabs();
    typeInto(tabs.mmoDescription, QStringLiteral("one"));
    QTest::keyClick(tabs.mmoDescription, Qt::Key_Return);
    typeKeys(tabs.mmoDescription, QStringLiteral("two"));
    leave(tabs.mmoDescription);
    tabs.chkLockOrientation->click();
    // The orientation choices are enabled only while orientation is locked.
    QVERIFY(tabs.grpLockOrientation->isEnabled());
    tabs.rbKeepHorizontal->click();
    tabs.rbRightToLeft->click();
    window.editor->chkShowBlog->click();
    // Description, lock, horizontal, right to left and blog off: five steps, undone below in
    // reverse order.
    QCOMPARE(window.steps(), 5);
    QVERIFY(!tabs.isTabVisible(tabs.indexOf(tabs.tsBlog)));

    QUndoStack &history = window.document.history();
    history.undo();
    QVERIFY(window.editor->chkShowBlog->isChecked());
    QVERIFY(tabs.isTabVisible(tabs.indexOf(tabs.tsBlog)));
    history.undo();
    QVERIFY(tabs.rbLeftToRight->isChecked());
    history.undo();
    QVERIFY(tabs.rbKeepVertical->isChecked());
    history.undo();
    QVERIFY(!tabs.chkLockOrientation->isChecked());
    QVERIFY(!tabs.grpLockOrientation->isEnabled());
    history.undo();
    QCOMPARE(tabs.mmoDescription->toPlainText(), QString());
    history.redo();
    // Stored with "<br>", shown again over its lines.
    QCOMPARE(window.settings().description(), QStringLiteral("one<br>two"));
    QCOMPARE(tabs.mmoDescription->toPlainText(), QStringLiteral("one\ntwo"));

    // Another magazine shows its own values.
    TMagazine other = everyPageShown();
    other.settings.set_author(QStringLiteral("Bo"));
    other.settings.set_description(QStringLiteral("a<br>b<br>c"));
    // A reset to another magazine refreshes every control from that magazine; its orientation is
    // not locked.
    window.document.reset(other, QString());
    QCOMPARE(tabs.edtAuthor->text(), QStringLiteral("Bo"));
    QCOMPARE(tabs.mmoDescription->toPlainText(), QStringLiteral("a\nb\nc"));
    QVERIFY(!tabs.chkLockOrientation->isChecked());
}

void TestCoverEditor::coverPathTyped()
{
    TEditorWindow window(everyPageShown());
    QLineEdit *field = window.tabs().edtCoverImage;
    const QString before = window.settings().coverPath();
    QCOMPARE(field->text(), before);
    // Letter by letter nothing is stored until the text names a file.
    const QString cover = path(QStringLiteral("files/cover.png"));
    // All but the last character: the Backspace first stores the empty path, and the partial text
    // names no file, so the path stays empty.
    replaceText(field, cover.left(cover.size() - 1));
    QCOMPARE(window.settings().coverPath(), QString()); // cleared on the way
    // The last character completes the path of an existing file, and only now is it stored.
    typeKeys(field, cover.right(1));
    QCOMPARE(window.settings().coverPath(), cover);
    // Another setting changing leaves text typed into the field alone.
    QTest::keyClick(field, Qt::Key_Backspace);
    // The show-author change refreshes the editor, yet the field keeps the text being typed rather
    // than being reset to the stored path.
    window.editor->chkShowAuthor->click();
    QCOMPARE(field->text(), cover.left(cover.size() - 1));
    QCOMPARE(window.settings().coverPath(), cover);
    // A cleared field stores an empty path, for which the app shows the program's cover.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(window.settings().coverPath(), QString());
    // The empty field shows the program's default cover path as its placeholder, and the Cover
    // page of the mock-up shows that same path in its first box.
    QCOMPARE(field->placeholderText(), DefaultCoverPath());
    window.mockup().ShowPage(TAppScreen::Cover);
    QCOMPARE(window.mockup().nbPagePreview->screenLayout().boxes().front().item.text, DefaultCoverPath());
    // A file that is no picture is stored, and said to be none.
    QVERIFY(window.tabs().lblCoverWarning->isHidden());
    // notes.png exists but holds no picture: the path is stored, and the warning, message 380 with
    // the path, appears.
    typeInto(field, path(QStringLiteral("files/notes.png")));
    QVERIFY(!window.tabs().lblCoverWarning->isHidden());
    QCOMPARE(window.tabs().lblCoverWarning->text(), FormatMessage(380, path(QStringLiteral("files/notes.png"))));
}

void TestCoverEditor::cancelKeepsEverything()
{
    TMagazine magazine = everyPageShown();
    magazine.custom.Add({QStringLiteral("edition"), QStringLiteral("spring")});
    TEditorWindow window(magazine);
    const S before = window.settings();

    // A cancelled file dialog must leave the cover path as it was.
    WhenModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    window.tabs().btnSelCoverImage->click();

    window.custom().SelectRow(0);
    QString question;
    // Both ways of deleting ask first: the button asks message 131 with the property's key, and
    // the Delete key asks too; No leaves the property.
    answerQuestion(QMessageBox::No, &question);
    window.custom().btnDelProp->click();
    QCOMPARE(question, FormatMessage(131, QStringLiteral("edition")));
    answerQuestion(QMessageBox::No);
    window.custom().lvCustomKeyValue->setFocus();
    QTest::keyClick(window.custom().lvCustomKeyValue, Qt::Key_Delete);

    // Choosing a text to edit shows its English wording without storing it; an edit in its row
    // left with Escape stores nothing.
    window.tabs().setCurrentWidget(window.tabs().tsInternational);
    selectRow(window.menus().list(), 0);
    // Selecting a row fills the value field with the English "Start" without storing anything.
    QCOMPARE(window.menus().valueField()->text(), QStringLiteral("Start"));
    const QModelIndex start = window.menus().model().index(0, 1);
    window.menus().list()->edit(start);
    auto *editor = window.menus().list()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    typeKeys(editor, QStringLiteral("Los"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // The row's editor goes away from the event loop rather than at once, so the check waits for
    // it.
    QTRY_VERIFY(!window.menus().list()->viewport()->findChild<QLineEdit *>());

    // None of the cancelled actions above left a step, a changed setting or a lost property.
    QCOMPARE(window.steps(), 0);
    QVERIFY(window.settings() == before);
    QCOMPARE(window.document.custom().Count(), 1);
    QVERIFY(!window.document.isModified());
}

void TestCoverEditor::customPropertiesPrompts()
{
    TEditorWindow window(everyPageShown());
    TCustomPropertyEditor &custom = window.custom();
    // With no row selected, the key field stays disabled.
    QVERIFY(!custom.edtCustomKey->isEnabled());
    // Adding creates and selects the row; this is step 1.
    custom.btnAddProp->click();
    QCOMPARE(custom.lvCustomKeyValue->topLevelItemCount(), 1);
    QCOMPARE(custom.SelectedRow(), 0);
    // The prompts show in the empty fields; they are no text of the property.
    QCOMPARE(custom.edtCustomKey->text(), QString());
    QCOMPARE(custom.edtCustomKey->placeholderText(), Messages.at(129));
    QCOMPARE(custom.edtCustomValue->placeholderText(), Messages.at(130));
    QVERIFY(custom.edtCustomKey->isEnabled());
    QCOMPARE(window.steps(), 1);
    // Every key typed changes the row; the typing is one step.
    for (const QString &letter : {QStringLiteral("k"), QStringLiteral("e"), QStringLiteral("y")}) {
        typeKeys(custom.edtCustomKey, letter);
        QCOMPARE(custom.lvCustomKeyValue->topLevelItem(0)->text(0), custom.edtCustomKey->text());
        QCOMPARE(window.document.custom().list().at(0).key, custom.edtCustomKey->text());
    }
    QCOMPARE(window.steps(), 2);
    setThroughAccessibility(custom.edtCustomValue, arabic);
    QCOMPARE(window.document.custom().list().at(0).value, arabic);
    // Emptied, the key field shows its prompt again and the key stays empty.
    custom.edtCustomKey->selectAll();
    QTest::keyClick(custom.edtCustomKey, Qt::Key_Backspace);
    QCOMPARE(window.document.custom().list().at(0).key, QString());
    QCOMPARE(custom.edtCustomKey->text(), QString());
    QCOMPARE(custom.lvCustomKeyValue->topLevelItem(0)->text(1), arabic);
    // Undone, the property goes away with its values.
    window.document.history().setIndex(0);
    QCOMPARE(custom.lvCustomKeyValue->topLevelItemCount(), 0);
    QCOMPARE(custom.SelectedRow(), -1);
    QCOMPARE(custom.edtCustomValue->text(), QString());
}

void TestCoverEditor::customPropertiesLimitAndOrder()
{
    TEditorWindow window(everyPageShown());
    TCustomPropertyEditor &custom = window.custom();
    // leave after each key ends that step, so each property gets its own add and typing steps.
    for (int i = 0; i < TCustomPropertyEditor::MaxProperties; ++i) {
        QVERIFY(custom.btnAddProp->isEnabled());
        custom.btnAddProp->click();
        typeInto(custom.edtCustomKey, QString::number(i));
        leave(custom.edtCustomKey);
    }
    // MaxProperties is 20 here; once reached, the add button is disabled.
    QCOMPARE(window.document.custom().Count(), 20);
    QVERIFY(!custom.btnAddProp->isEnabled());
    // The last row: down is off, up is on.
    QCOMPARE(custom.SelectedRow(), 19);
    QVERIFY(!custom.btnPropDown->isEnabled());
    QVERIFY(custom.btnPropUp->isEnabled());
    // Up swaps rows 19 and 18, and the selection follows the moved property.
    custom.btnPropUp->click();
    QCOMPARE(custom.SelectedRow(), 18);
    QCOMPARE(window.document.custom().list().at(18).key, QStringLiteral("19"));
    QCOMPARE(window.document.custom().list().at(19).key, QStringLiteral("18"));
    // Down swaps them back, returning key "19" to row 19.
    custom.btnPropDown->click();
    QCOMPARE(custom.SelectedRow(), 19);
    QCOMPARE(window.document.custom().list().at(19).key, QStringLiteral("19"));
    custom.SelectRow(0);
    QVERIFY(!custom.btnPropUp->isEnabled());

    // Deleting one makes room again; the row now at its place is selected.
    answerQuestion(QMessageBox::Yes);
    custom.btnDelProp->click();
    QVERIFY(custom.btnAddProp->isEnabled());
    QCOMPARE(custom.SelectedRow(), 0);
    QCOMPARE(custom.edtCustomKey->text(), QStringLiteral("1"));

    // Deleting the last of three selects the new last; deleting the only row leaves none.
    TMagazine three = everyPageShown();
    for (const char *key : {"a", "b", "c"})
        three.custom.Add({QLatin1String(key), QString()});
    // A reset leaves no row selected.
    window.document.reset(three, QString());
    QCOMPARE(custom.SelectedRow(), -1);
    custom.SelectRow(2);
    answerQuestion(QMessageBox::Yes);
    // Of three rows, deleting the last (2) selects the new last, row 1, key "b".
    custom.btnDelProp->click();
    QCOMPARE(custom.SelectedRow(), 1);
    QCOMPARE(custom.edtCustomKey->text(), QStringLiteral("b"));
    TMagazine one = everyPageShown();
    one.custom.Add({QStringLiteral("only"), QString()});
    window.document.reset(one, QString());
    custom.SelectRow(0);
    answerQuestion(QMessageBox::Yes);
    custom.lvCustomKeyValue->setFocus();
    // Deleting the only row leaves nothing selected, with delete and the key field disabled.
    QTest::keyClick(custom.lvCustomKeyValue, Qt::Key_Delete);
    QCOMPARE(window.document.custom().Count(), 0);
    QCOMPARE(custom.SelectedRow(), -1);
    QVERIFY(!custom.btnDelProp->isEnabled());
    QVERIFY(!custom.edtCustomKey->isEnabled());
}

void TestCoverEditor::appTextLists()
{
    TEditorWindow window(everyPageShown());
    const TAppTextsModel &menus = window.menus().model();
    const TAppTextsModel &messages = window.messages().model();
    // 17 menu texts and 11 messages make the 28 texts of aNewMagazineSetUpAndBuilt.
    QCOMPARE(menus.rowCount(), 17);
    QCOMPARE(messages.rowCount(), 11);
    const QStringList menuTexts = {"Start",      "Ok",          "Cancel",       "Return",
                                   "Home",       "Author",      "Blog",         "Contact",
                                   "Website",    "Description", "Bookmark",     "Add bookmark",
                                   "Flip sound", "Page music",  "Set left page as wallpaper",
                                   "Set right page as wallpaper", "Bookmarks"};
    for (int row = 0; row < menus.rowCount(); ++row) {
        QCOMPARE(menus.index(row, 0).data().toString(), menuTexts.at(row));
        // Untranslated, "Your language" shows the English text the app shows, greyed.
        QCOMPARE(menus.index(row, 1).data().toString(), menuTexts.at(row));
        // A foreground colour is set only while the text is untranslated; once translated the role
        // is empty, as row 4 shows below.
        QVERIFY(menus.index(row, 1).data(Qt::ForegroundRole).isValid());
    }
    QCOMPARE(messages.index(0, 0).data().toString(), QStringLiteral("This is the first page."));
    QCOMPARE(messages.index(10, 0).data().toString(), QStringLiteral("Do you want to set this page as wallpaper?"));

    // "Home": the value field starts from the English text; the replacement shows in the row and on
    // the mock-up's button.
    TAppTextList &list = window.menus();
    // Row 4, "Home", is stored as in_Cover and labels the mock-up's Cover button.
    selectRow(list.list(), 4);
    QCOMPARE(list.valueField()->text(), QStringLiteral("Home"));
    replaceText(list.valueField(), hebrew);
    QCOMPARE(window.settings().in_Cover(), hebrew);
    QCOMPARE(menus.index(4, 1).data().toString(), hebrew);
    QVERIFY(!menus.index(4, 1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(window.mockup().pageButton(TAppScreen::Cover)->text(), hebrew);
    // Cleared, "Contact" is stored empty and the button shows the English text again.
    selectRow(list.list(), 7);
    replaceText(list.valueField(), QStringLiteral("Kontakt"));
    QCOMPARE(window.mockup().pageButton(TAppScreen::Contact)->text(), QStringLiteral("Kontakt"));
    list.valueField()->selectAll();
    QTest::keyClick(list.valueField(), Qt::Key_Backspace);
    QCOMPARE(window.settings().in_Contact(), QString());
    QCOMPARE(list.valueField()->text(), QString());
    QCOMPARE(window.mockup().pageButton(TAppScreen::Contact)->text(), QStringLiteral("Contact"));
    // "Bookmark" has no place on the mock-up.
    const QStringList phoneBefore = window.phoneTexts();
    // Row 10, "Bookmark", is stored like any other text but leaves every text on the phone as it
    // was.
    selectRow(list.list(), 10);
    replaceText(list.valueField(), QStringLiteral("Lesezeichen"));
    QCOMPARE(window.settings().in_Bookmark(), QStringLiteral("Lesezeichen"));
    QCOMPARE(window.phoneTexts(), phoneBefore);
    // A message ending with a period comes with its period.
    selectRow(window.messages().list(), 1);
    QCOMPARE(window.messages().valueField()->text(), QStringLiteral("This is the last page."));
    // Undone from elsewhere, the field shows the text again.
    window.document.history().undo();
    QCOMPARE(list.valueField()->text(), QStringLiteral("Bookmark"));
}

void TestCoverEditor::appTextsEditedInTheirRows()
{
    TEditorWindow window(everyPageShown());
    window.tabs().setCurrentWidget(window.tabs().tsInternational);
    QTreeView *list = window.messages().list();
    const QModelIndex first = window.messages().model().index(0, 1);
    list->setCurrentIndex(first);
    // Edited in its row, column 1 of row 0 of the messages.
    list->edit(first);
    auto *editor = list->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The row's editor starts from what the app shows.
    QCOMPARE(editor->text(), QStringLiteral("This is the first page."));
    editor->selectAll();
    typeKeys(editor, arabic + emoji);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits the row editor; the check waits for the value to reach the settings as one
    // step, which the value field then shows too.
    QTRY_COMPARE(window.settings().in_FirstPage(), arabic + emoji);
    QCOMPARE(window.steps(), 1);
    QCOMPARE(window.messages().valueField()->text(), arabic + emoji);
    // The English column cannot be edited.
    QVERIFY(!(window.messages().model().flags(window.messages().model().index(0, 0)) & Qt::ItemIsEditable));
}

void TestCoverEditor::mockupFollowsTheSettingTabs()
{
    TEditorWindow window(everyPageShown());
    TCoverSettingTabs &tabs = window.tabs();
    // Each setting tab shows its page on the mock-up; the texts tab and the basic tab both show
    // the cover.
    const std::pair<QWidget *, TAppScreen> pages[] = {{tabs.tsAuthor, TAppScreen::Author},
                                                      {tabs.tsBlog, TAppScreen::Blog},
                                                      {tabs.tsContact, TAppScreen::Contact},
                                                      {tabs.tsInternational, TAppScreen::Cover},
                                                      {tabs.tsBasic, TAppScreen::Cover}};
    for (const auto &[tab, page] : pages) {
        tabs.setCurrentWidget(tab);
        QCOMPARE(window.mockup().page(), page);
        QCOMPARE(window.mockup().nbPagePreview->screenLayout().screen(), page);
    }
    // The mock-up's buttons choose the tab.
    const std::pair<TAppScreen, QWidget *> buttons[] = {{TAppScreen::Contact, tabs.tsContact},
                                                        {TAppScreen::Author, tabs.tsAuthor},
                                                        {TAppScreen::Blog, tabs.tsBlog},
                                                        {TAppScreen::Cover, tabs.tsBasic}};
    for (const auto &[page, tab] : buttons) {
        window.mockup().pageButton(page)->click();
        QCOMPARE(tabs.currentWidget(), tab);
        QCOMPARE(window.mockup().page(), page);
        QVERIFY(window.mockup().pageButton(page)->isChecked());
    }
}

void TestCoverEditor::informationPagesOnAndOff()
{
    TEditorWindow window(everyPageShown());
    TCoverSettingTabs &tabs = window.tabs();
    // With the author page off, its button and its tab are hidden.
    window.editor->chkShowAuthor->click();
    QApplication::processEvents();
    // Home, Blog and Contact side by side, each as wide as Home.
    TCoverMockup &mockup = window.mockup();
    QVERIFY(mockup.pageButton(TAppScreen::Author)->isHidden());
    QVERIFY(!tabs.isTabVisible(tabs.indexOf(tabs.tsAuthor)));
    const int width = mockup.pageButton(TAppScreen::Cover)->width();
    QCOMPARE(mockup.pageButton(TAppScreen::Cover)->x(), 0);
    // The three remaining buttons sit at 0, one and two button widths, allowing a pixel of
    // rounding per button.
    QVERIFY(qAbs(mockup.pageButton(TAppScreen::Blog)->x() - width) <= 1);
    QVERIFY(qAbs(mockup.pageButton(TAppScreen::Contact)->x() - 2 * width) <= 2);
    // Switched off while its tab is open, the blog's tab gives way to "Basic".
    tabs.setCurrentWidget(tabs.tsBlog);
    // Switching off the page whose tab is current moves to the basic tab and the Cover page, while
    // Contact's button stays.
    window.editor->chkShowBlog->click();
    QCOMPARE(tabs.currentWidget(), tabs.tsBasic);
    QCOMPARE(mockup.page(), TAppScreen::Cover);
    QVERIFY(!tabs.isTabVisible(tabs.indexOf(tabs.tsBlog)));
    QVERIFY(mockup.pageButton(TAppScreen::Blog)->isHidden());
    QVERIFY(!mockup.pageButton(TAppScreen::Contact)->isHidden());
}

void TestCoverEditor::mockupFollowsTyping()
{
    TEditorWindow window(everyPageShown());
    window.tabs().setCurrentWidget(window.tabs().tsAuthor);
    QLineEdit *author = window.tabs().edtAuthor;
    author->setFocus();
    QString typed;
    for (const QString &letter : {QStringLiteral("A"), arabic, emoji}) {
        typeKeys(author, letter);
        typed += letter;
        // The author's name is the second text on the Author page, after its heading, and follows
        // every key, surrogate pairs included.
        QCOMPARE(window.phoneTexts().value(1), typed);
    }
    // The description's lines, the website, the custom properties and the texts, as typed.
    typeInto(window.tabs().edtWebsite, QStringLiteral(" www.example.com "));
    typeInto(window.tabs().mmoDescription, QStringLiteral("x"));
    QTest::keyClick(window.tabs().mmoDescription, Qt::Key_Return);
    typeKeys(window.tabs().mmoDescription, hebrew);
    window.custom().btnAddProp->click();
    typeInto(window.custom().edtCustomKey, QStringLiteral("k"));
    typeInto(window.custom().edtCustomValue, QStringLiteral("v"));
    // The website's surrounding spaces do not show on the phone, each description line is a text
    // of its own, and the custom key and value come before "Return".
    QCOMPARE(window.phoneTexts(), (QStringList{"Author", typed, "Website", "www.example.com", "Description", "x",
                                               hebrew, "k", "v", "Return"}));
    // The mock-up's accessible description is the same texts joined by newlines.
    QCOMPARE(window.mockup().nbPagePreview->accessibleDescription(), window.phoneTexts().join(QLatin1Char('\n')));
}

void TestCoverEditor::configOpensAndClosesTheTab()
{
    QDir().mkpath(path(QStringLiteral("window")));
    TUser user(path(QStringLiteral("window/UserConfig")));
    TfrmMain window(user);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction *config = window.action(TAction::Config);
    QAction *close = window.action(TAction::CloseConfig);
    QVERIFY(config->isEnabled());
    QVERIFY(!close->isEnabled());
    // The Config action is in the Edit menu, enabled while the editor is closed; CloseConfig is
    // enabled only while it is open.
    QVERIFY(window.mnuEdit->actions().contains(config));
    QSignalSpy opened(&window.coverEditor(), &TCoverEditor::openChanged);
    config->trigger();
    QCOMPARE(window.pgcPages->currentWidget(), window.tsCover);
    QVERIFY(window.coverEditor().isOpen());
    for (QWidget *other : {window.tsPreview, window.tsSearch})
        QVERIFY(!window.pgcPages->isTabVisible(window.pgcPages->indexOf(other)));
    QVERIFY(close->isEnabled());
    // A second trigger while open emits no openChanged, so the count stays 1.
    config->trigger(); // open already: nothing happens
    QCOMPARE(opened.count(), 1);
    // Closing returns to the preview, hides the cover tab and emits openChanged(false), the second
    // signal.
    close->trigger();
    QCOMPARE(window.pgcPages->currentWidget(), window.tsPreview);
    QVERIFY(!window.pgcPages->isTabVisible(window.pgcPages->indexOf(window.tsCover)));
    QVERIFY(!window.coverEditor().isOpen());
    QVERIFY(!close->isEnabled());
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.at(1).at(0).toBool(), false);
    // The editor works on the window's magazine.
    config->trigger();
    typeInto(window.findChild<QLineEdit *>(QStringLiteral("edtAuthor")), QStringLiteral("Ann"));
    QCOMPARE(window.document().settings().author(), QStringLiteral("Ann"));
    // The edit reaches the window's own document and makes Undo available.
    QVERIFY(window.action(TAction::Undo)->isEnabled());
}

void TestCoverEditor::aNewMagazineSetUpAndBuilt()
{
    // A new user sets the cover, the information pages, custom properties and all 28 texts in the
    // window, saves, builds, and finds every value in the app's assets/cover.xml.
    TMagazine magazine;
    magazine.settings = TMagazineSettings().NewMagazine();
    magazine.settings.set_ApplicationName(QStringLiteral("Cover test"));
    // One page, so the built app has a page as well as a cover.
    addPage(magazine, path(QStringLiteral("files/page.png")));
    auto window = std::make_unique<TEditorWindow>(magazine);
    TCoverSettingTabs &tabs = window->tabs();
    const QString cover = path(QStringLiteral("files/cover.png"));
    chooseFile(cover);
    tabs.btnSelCoverImage->click();
    // NewMagazine has blog and contact off, so these clicks turn them on, as the true values in
    // cover.xml show.
    window->editor->chkShowBlog->click();
    window->editor->chkShowContact->click();
    tabs.chkLockOrientation->click();
    tabs.rbKeepHorizontal->click();
    tabs.chkNeedFlipAudio->click();
    tabs.rbRightToLeft->click();
    // "]]>" is the sequence that ends an XML CDATA section, so the author's name checks that the
    // text survives into cover.xml unchanged, whatever form it is stored in.
    const QString author = arabic + QStringLiteral(" ]]> ") + emoji;
    typeInto(tabs.edtAuthor, author);
    typeInto(tabs.edtWebsite, QStringLiteral("https://example.com/\u05E9"));
    typeInto(tabs.mmoDescription, hebrew);
    QTest::keyClick(tabs.mmoDescription, Qt::Key_Return);
    // Markup and "&" typed into the description must come back as text, not as elements.
    typeKeys(tabs.mmoDescription, QStringLiteral("<b>bold</b> & more"));
    typeInto(tabs.edtBlogUrl, QStringLiteral("blog.example.com"));
    typeInto(tabs.edtContactEmail, QStringLiteral("ann@example.com"));
    const std::pair<QString, QString> properties[] = {{hebrew, arabic}, {QStringLiteral("pages"), emoji}};
    for (const auto &[key, value] : properties) {
        window->custom().btnAddProp->click();
        typeInto(window->custom().edtCustomKey, key);
        typeInto(window->custom().edtCustomValue, value);
        leave(window->custom().edtCustomValue);
    }
    QStringList texts;
    for (TAppTextList *list : {&window->menus(), &window->messages()}) {
        for (int row = 0; row < list->model().rowCount(); ++row) {
            // Every text gets a value of its own, "row, Hebrew, cover element", e.g. row 3 as "3 "
            // + hebrew + " " + its element, so each one can be found again in cover.xml.
            const QString text = QStringLiteral("%1 %2 %3").arg(row).arg(hebrew, list->model().text(row).coverElement);
            selectRow(list->list(), row);
            replaceText(list->valueField(), text);
            leave(list->valueField());
        }
    }
    QVERIFY(window->document.isModified());

    const QString project = path(QStringLiteral("built/magazine.xml"));
    QDir().mkpath(path(QStringLiteral("built")));
    SaveProjectDocument(project, window->document.magazine());
    // markSaved is called after the save, and edited keeps a copy of the magazine for comparing
    // the reopened one and the built values.
    window->document.markSaved(project);
    const TMagazine edited = window->document.magazine();

    // Opened again, the editor shows the magazine as it was set up.
    window = std::make_unique<TEditorWindow>();
    TMagazine reopened;
    LoadProjectDocument(project, reopened);
    window->document.reset(reopened, project);
    QVERIFY(window->settings() == edited.settings);
    QCOMPARE(window->document.custom(), edited.custom);
    QCOMPARE(window->tabs().edtAuthor->text(), author);
    QCOMPARE(window->tabs().mmoDescription->toPlainText(), hebrew + QStringLiteral("\n<b>bold</b> & more"));
    QCOMPARE(window->custom().lvCustomKeyValue->topLevelItem(1)->text(1), emoji);

    const QString apk = path(QStringLiteral("built/cover.apk"));
    const TCliRun run = RunCli({QStringLiteral("build"), project, QStringLiteral("--out"), apk,
                                QStringLiteral("--keystore"), path(QStringLiteral("built/cover.keystore")),
                                QStringLiteral("--storepass"), QStringLiteral("secret1"),
                                QStringLiteral("--new-keystore")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString document = path(QStringLiteral("built/cover.xml"));
    QVERIFY(WriteTestFile(document, zipEntryBytes(apk, QStringLiteral("assets/cover.xml"))));
    // The chosen cover goes into the app's assets next to cover.xml.
    QVERIFY(!zipEntryBytes(apk, QStringLiteral("assets/cover.png")).isEmpty());
    TXmlHelper xml(document, xhm_read_file);
    const TXmlNode root = xml.RootNode();
    // Reads a child element of cover.xml's root as text.
    const auto value = [&root](const char *name) { return TXmlHelper::getValueOfChild(root, QLatin1String(name)); };
    const S &settings = edited.settings;
    QCOMPARE(value("addCover"), QStringLiteral("true"));
    QCOMPARE(value("showAuthor"), QStringLiteral("true"));
    QCOMPARE(value("showBlog"), QStringLiteral("true"));
    QCOMPARE(value("showContact"), QStringLiteral("true"));
    // cover.xml names the cover by its file name in assets, not by the path chosen on disk.
    QCOMPARE(value("coverImage"), QStringLiteral("cover.png"));
    QCOMPARE(value("lockOrientation"), QStringLiteral("true"));
    QCOMPARE(value("orientationType"), QStringLiteral("1"));
    QCOMPARE(value("needAudio"), QStringLiteral("true"));
    QCOMPARE(value("author"), author);
    QCOMPARE(value("website"), QStringLiteral("https://example.com/\u05E9"));
    QCOMPARE(value("description"), hebrew + QStringLiteral("<br><b>bold</b> & more"));
    // The elements in cover.xml are blogurl and contactemail, not the settings' names blog_url and
    // contact_email.
    QCOMPARE(value("blogurl"), QStringLiteral("blog.example.com"));
    QCOMPARE(value("contactemail"), QStringLiteral("ann@example.com"));
    const TXmlNode international = root.child("international");
    int found = 0;
    for (const TAppText &text : AppTexts()) {
        const QString written = TXmlHelper::getValueOfChild(international, QLatin1String(text.coverElement));
        // text.field is a pointer to the member of the settings that holds this text, so the
        // written value is compared with what was stored.
        QCOMPARE(written, settings.*text.field);
        QVERIFY(written.contains(hebrew + QLatin1Char(' ') + QLatin1String(text.coverElement)));
        ++found;
    }
    // Each of the AppTextCount texts must have been checked.
    QCOMPARE(found, AppTextCount);
    QStringList custom;
    // Each property is a property element with key and value attributes, read here in the order
    // they were added.
    for (TXmlNode property : root.child("custom").children("property"))
        custom << TXmlHelper::getAttribute(property, QStringLiteral("key"), QString())
               << TXmlHelper::getAttribute(property, QStringLiteral("value"), QString());
    QCOMPARE(custom, (QStringList{hebrew, arabic, QStringLiteral("pages"), emoji}));
    // The page order the author chose reaches the pages' document.
    QVERIFY(zipEntryBytes(apk, QStringLiteral("assets/images.xml")).contains("textDirection=\"1\""));
}

void TestCoverEditor::screenshots()
{
    // For looking at: the cover editor on each page of the mock-up, and the app's texts.
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/covereditor-output/");
    QDir().mkpath(folder);
    TMagazine magazine = everyPageShown();
    TMagazineSettings &settings = magazine.settings;
    settings.set_coverPath(QStringLiteral(PAGELARK_PROGRAM_DIR "default_cover.png"));
    settings.set_author(QStringLiteral("Ann Lee ") + emoji);
    settings.set_website(QStringLiteral("www.example.com/ann"));
    settings.set_description(QStringLiteral("A magazine of harbours and lights.<br>") + hebrew + QStringLiteral(" ") + arabic);
    settings.set_blog_url(QStringLiteral("https://blog.example.com/"));
    settings.set_contact_email(QStringLiteral("ann@example.com"));
    settings.set_in_Start(QStringLiteral("Los geht's"));
    settings.set_in_Author(QStringLiteral("Autorin"));
    magazine.custom.Add({QStringLiteral("edition"), QStringLiteral("spring")});
    magazine.custom.Add({hebrew, arabic});
    TEditorWindow window(magazine);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString platform = QGuiApplication::platformName();
    const std::pair<QWidget *, const char *> tabs[] = {{window.tabs().tsBasic, "cover"},
                                                       {window.tabs().tsAuthor, "author"},
                                                       {window.tabs().tsBlog, "blog"},
                                                       {window.tabs().tsContact, "contact"},
                                                       {window.tabs().tsInternational, "texts"}};
    for (const auto &[tab, name] : tabs) {
        window.tabs().setCurrentWidget(tab);
        // On the texts tab, selecting a menu row fills the value field in the screenshot.
        if (tab == window.tabs().tsInternational)
            selectRow(window.menus().list(), 1);
        QApplication::processEvents();
        // The platform's name in the file name keeps shots from different platforms apart, e.g.
        // "cover-xcb.png".
        const QString file = folder + QStringLiteral("%1-%2.png").arg(QLatin1String(name), platform);
        QVERIFY(window.grab().save(file));
        // Reading the file back proves a picture was written, not just a file.
        QVERIFY(!QImage(file).isNull());
    }
}

int main(int argc, char *argv[])
{
    // The editors are widgets, so the test runs under a QApplication.
    QApplication app(argc, argv);
    TestCoverEditor test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_covereditor.moc"
