// The input dialogs and the key filters of edit fields, driven as a user would.
#include "model/uMessages.h"
#include "ui/uCommonEvents.h"
#include "ui/uExtendDialogs.h"
#include "ui/uFrmInputMemo.h"
#include "ui/uFrmInputString.h"

#include "modalwindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QClipboard>
#include <QtTest>

#include <functional>

namespace {

// Closes message boxes the filters show, noting their texts.
// Notes and closes every message box that comes up while it lives.
struct MessageBoxCatcher {
    // Texts of the caught message boxes, in the order they came up; the tests compare its size
    // with the number of refused characters.
    QStringList texts;
    // Polling is used because a modal box runs its own event loop while the code that opened it
    // waits, so only a timer firing inside that loop can reach and close it.
    QTimer timer;
    MessageBoxCatcher()
    {
        // At 5 ms the catcher fires several times within the 20 ms waits in nameFilters, so each
        // box is closed before the next character is typed.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Only a message box is caught; any other modal widget is left open, and accepting the
            // box lets the code that showed it carry on.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        // Started in the constructor, so boxes raised any time after the catcher is declared are
        // caught; the timer stops when the catcher goes out of scope.
        timer.start();
    }
};

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The dialog titles, hints and refusal texts compared below come from Messages, so the English
    // table is loaded once before any test runs.
    void initTestCase() { LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"), QStringLiteral("Strings")); }
    void askStringReturnsTypedText();
    void askStringCancelledOrEmpty_data();
    void askStringCancelledOrEmpty();
    void askStringTexts_data();
    void askStringTexts();
    void askStringFiltersByType();
    void askTextConfirmsWithCtrlEnter();
    void askTextBlanksKeepOkDisabled();
    void askTextTakesPastedText();
    void numberFilters_data();
    void numberFilters();
    void nameFilters_data();
    void nameFilters();
    void nameFilterQuietForProgramText();
    void selectFolderCancelled();
};

// The handler is set up before AskString is called, because AskString does not return until the
// dialog closes, so the handler itself has to finish the dialog.
void TestDialogs::askStringReturnsTypedText()
{
    WhenModal<QWidget>([](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtString"));
        // The value passed to AskString is preloaded; selecting it all first makes the typed text
        // replace it instead of being appended.
        QCOMPARE(edit->text(), QStringLiteral("Old name"));
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Spring issue"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QCOMPARE(AskString(QStringLiteral("Magazine"), QStringLiteral("Old name"), stString, false),
             QStringLiteral("Spring issue"));
}

void TestDialogs::askStringCancelledOrEmpty_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("OK on an empty text") << false;
}

// Both rows expect an empty string, so a caller cannot tell a cancel from OK on a cleared field.
void TestDialogs::askStringCancelledOrEmpty()
{
    QFETCH(bool, cancel);
    WhenModal<QWidget>([cancel](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtString"));
        edit->clear();
        if (cancel)
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    // The default "x" is cleared inside the handler, so the empty result comes from the edit, not
    // from the default.
    QCOMPARE(AskString(QStringLiteral("Magazine"), QStringLiteral("x"), stString, false), QString());
}

void TestDialogs::askStringTexts_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("new") << false << "Please input the magazine";
    QTest::newRow("exists") << true << "Magazine exists,please input another magazine";
}

// The dialog is built directly rather than through AskString, so its labels and buttons can be
// read while it is shown.
void TestDialogs::askStringTexts()
{
    QFETCH(bool, exists);
    QFETCH(QString, prompt);
    TfrmInputString dialog;
    dialog.setShowcaption(QStringLiteral("Magazine"));
    dialog.setValue(QStringLiteral("Spring"));
    dialog.setExists(exists);
    dialog.show();
    // The caption "Magazine" turns into the title and tab text "Input magazine", and the hint
    // becomes "Magazine:"; only the second hint depends on the exists flag.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Input magazine"));
    QCOMPARE(dialog.findChild<QTabWidget *>()->tabText(0), QStringLiteral("Input magazine"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblHint"))->text(), QStringLiteral("Magazine:"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblHint2"))->text(), prompt);
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    QVERIFY(ok->isEnabled()); // enabled at show, before any change
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edtString"));
    // End then X gives "SpringX", which differs from the initial value, so OK stays enabled;
    // Backspace restores "Spring", and OK is disabled again.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_X);
    QVERIFY(ok->isEnabled());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("Spring"));
    QVERIFY(!ok->isEnabled()); // back to the initial value
}

// With stInteger, "0a1x0-" is traced as: '0' refused as a leading zero, 'a' refused, '1' kept, 'x'
// refused, '0' kept, '-' kept, giving "10-".
void TestDialogs::askStringFiltersByType()
{
    TfrmInputString dialog;
    dialog.setShowcaption(QStringLiteral("Count"));
    dialog.setStringType(stInteger);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edtString"));
    QTest::keyClicks(edit, QStringLiteral("0a1x0-"));
    QCOMPARE(edit->text(), QStringLiteral("10-"));
    // value() hands back the edit's text as it stands.
    QCOMPARE(dialog.value(), QStringLiteral("10-"));
}

void TestDialogs::askTextConfirmsWithCtrlEnter()
{
    WhenModal<QWidget>([](QWidget *dialog) {
        // With no caption given, the title is the program name.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pagelark"));
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("mmoMain"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("first"));
        memo->moveCursor(QTextCursor::End);
        // Plain Return only adds a line break in the memo; Ctrl+Return is what confirms it.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("second"));
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    });
    // The two lines come back joined by a single "\n".
    QCOMPARE(AskText(QStringLiteral("first")), QStringLiteral("first\nsecond"));
}

void TestDialogs::askTextBlanksKeepOkDisabled()
{
    // OK starts disabled because the memo still holds its initial value.
    TfrmInputText dialog;
    dialog.setValue(QStringLiteral("text"));
    dialog.show();
    auto *memo = dialog.findChild<QPlainTextEdit *>(QStringLiteral("mmoMain"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    QVERIFY(!ok->isEnabled()); // unchanged
    memo->selectAll();
    // Replacing the text with three blanks changes it, but blank-only text still keeps OK
    // disabled.
    QTest::keyClicks(memo, QStringLiteral("   "));
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(dialog.isVisible()); // Ctrl+Enter does nothing while OK is disabled
    // Adding "x" gives "   x", which is not blank, so OK becomes enabled.
    QTest::keyClicks(memo, QStringLiteral("x"));
    QVERIFY(ok->isEnabled());
    // Escape rejects the dialog, which hides it and sets the result to Rejected.
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDialogs::askTextTakesPastedText()
{
    WhenModal<QWidget>([](QWidget *dialog) {
        // A change without the keyboard (a paste with the mouse) must not be lost.
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("mmoMain"))->setPlainText(QStringLiteral("pasted"));
        // setPlainText sends no key events, so the result must be read from the memo when OK is
        // pressed.
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QCOMPARE(AskText(QStringLiteral("original")), QStringLiteral("pasted"));
}

void TestDialogs::numberFilters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("signed: leading zero refused") << 0 << "0" << "";
    QTest::newRow("signed: ten") << 0 << "10" << "10";
    QTest::newRow("signed: minus and dot") << 0 << "-1.5" << "-1.5";
    QTest::newRow("signed: letters and comma") << 0 << "1a,2" << "12";
    QTest::newRow("unsigned: no minus") << 1 << "-12.5" << "12.5";
    QTest::newRow("decimal: comma") << 2 << "-1,5" << "-1,5";
    QTest::newRow("decimal: second dot passes") << 2 << "1..2" << "1..2";
}

// The filter column indexes the kinds array, so rows 0, 1 and 2 mean signed, unsigned and decimal.
void TestDialogs::numberFilters()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const TFieldKind kinds[] = {TFieldKind::SignedNumber, TFieldKind::UnsignedNumber, TFieldKind::Decimal};
    QLineEdit edit;
    InstallFieldValidator(&edit, kinds[filter]);
    edit.show();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), expected);
    // Backspace always works; a zero in front of existing digits is refused too.
    if (!expected.isEmpty()) {
        // Example: with "10", typing 0 at the front would give "010" and is refused; End and
        // Backspace then leave "1".
        edit.setCursorPosition(0);
        QTest::keyClick(&edit, Qt::Key_0);
        QCOMPARE(edit.text(), expected);
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), expected.left(expected.size() - 1));
    }
    // Pasted text meets the same rules as typed text: a paste with a refused character is refused whole.
    edit.clear();
    // The 'x' makes the whole paste fail, so the field stays empty; "124" passes every kind.
    QGuiApplication::clipboard()->setText(QStringLiteral("12x4"));
    edit.paste();
    QCOMPARE(edit.text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("124"));
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("124"));
}

void TestDialogs::nameFilters_data()
{
    QTest::addColumn<bool>("fileName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("messages");
    // Each refused character brings up one box: "a/b" refuses one, "a\*b" refuses the backslash
    // and the star, and a folder path refuses the colon and the quote.
    QTest::newRow("file name: slash") << true << "a/b" << "ab" << 1;
    QTest::newRow("file name: backslash and star") << true << "a\\*b" << "ab" << 2;
    QTest::newRow("file name: fine") << true << "cover 1.png" << "cover 1.png" << 0;
    QTest::newRow("folder: separators pass") << false << "a/b\\c" << "a/b\\c" << 0;
    QTest::newRow("folder: colon and quote") << false << "a:\"b" << "ab" << 2;
}

// The messages column is the number of message boxes expected while typing.
void TestDialogs::nameFilters()
{
    QFETCH(bool, fileName);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, messages);
    QLineEdit edit;
    InstallFieldValidator(&edit, fileName ? TFieldKind::FileName : TFieldKind::FolderPath);
    edit.show();
    MessageBoxCatcher catcher;
    // Characters are typed one at a time with a wait, so the box raised by one key is caught and
    // closed before the next key.
    for (QChar c : typed) {
        QTest::keyClicks(&edit, QString(c));
        QTest::qWait(20);
    }
    // The refused characters are dropped and the rest are kept in order.
    QCOMPARE(edit.text(), expected);
    // Every caught text must be the message for the field's kind, chosen by fileName.
    QCOMPARE(catcher.texts.size(), messages);
    for (const QString &shown : catcher.texts)
        QCOMPARE(shown, Messages.at(fileName ? 296 : 297));
    // A pasted name with a refused character changes nothing and says why.
    QGuiApplication::clipboard()->setText(QStringLiteral("x|y"));
    // '|' is refused for both kinds, so the paste adds exactly one more message; QTRY_COMPARE
    // keeps polling until the catcher has closed that box.
    edit.paste();
    QTRY_COMPARE(catcher.texts.size(), messages + 1);
    QCOMPARE(edit.text(), expected);
}

void TestDialogs::nameFilterQuietForProgramText()
{
    QLineEdit edit;
    InstallFieldValidator(&edit, TFieldKind::FolderPath);
    edit.show();
    MessageBoxCatcher catcher;
    // A stored path is shown as it is, without a word about typing.
    edit.setText(QStringLiteral("/home/ann/a:b/old?.apk"));
    // Waiting 50 ms gives the catcher about ten ticks, so a count of zero shows that no box came
    // up.
    QTest::qWait(50);
    // Text set by the program keeps its ':' and '?', which typing would refuse.
    QCOMPARE(edit.text(), QStringLiteral("/home/ann/a:b/old?.apk"));
    QCOMPARE(catcher.texts.size(), 0);
    edit.clear();
    // After clearing, typed text is filtered again: 'a' is kept and '|' is refused with one
    // message.
    QTest::keyClicks(&edit, QStringLiteral("a|"));
    QTRY_COMPARE(catcher.texts.size(), 1);
    QCOMPARE(edit.text(), QStringLiteral("a"));
}

void TestDialogs::selectFolderCancelled()
{
    // The handler rejects whatever modal dialog SelectFolder opens.
    WhenModal<QWidget>([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    QString folder = QStringLiteral("stale");
    // A cancel returns false and empties the folder argument, even though it held "stale" before.
    QVERIFY(!SelectFolder(QStringLiteral("Choose"), QString(), folder));
    QVERIFY(folder.isEmpty());
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots in order.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
