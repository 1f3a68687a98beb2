// The message table and the interface language files applied to real widgets.
#include "model/uGlobal.h"
#include "ui/uLanguage.h"
#include "ui/uWidgetProperties.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes text the way the language files are stored: an optional FF FE mark, then two bytes per
// UTF-16 code unit, copied as held in memory. "Hi" with the mark gives six bytes. A failed QVERIFY
// returns only from this helper, and the calling test is still marked failed.
void writeUtf16(const QString &path, const QString &text, bool byteOrderMark = true)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes;
    if (byteOrderMark)
        bytes.append("\xFF\xFE", 2);
    // The byte count is twice size() because size() counts 16-bit code units.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    file.write(bytes);
}

} // namespace

// A window as the language files know it: its class and components carry their names.
class TfrmSample : public QWidget
{
    Q_OBJECT
public:
    // Builds one component of each kind the language tests address. Each child has the window as
    // its parent, so destroying the window frees it.
    TfrmSample()
    {
        setObjectName(QStringLiteral("frmSample"));
        lblTips = new QLabel(this);
        lblTips->setObjectName(QStringLiteral("lblTips"));
        btnOK = new QPushButton(QStringLiteral("OK"), this);
        btnOK->setObjectName(QStringLiteral("btnOK"));
        cbbFontName = new QComboBox(this);
        cbbFontName->setObjectName(QStringLiteral("cbbFontName"));
        udCount = new QSpinBox(this);
        udCount->setObjectName(QStringLiteral("udCount"));
        // pgcPages gets no object name; its tab caption is reached through its page tsPreview
        // instead.
        pgcPages = new QTabWidget(this);
        // Created without a parent. addTab reparents it inside pgcPages, which puts it among the
        // window's descendants, so findChild can reach it by name.
        tsPreview = new QWidget;
        tsPreview->setObjectName(QStringLiteral("tsPreview"));
        pgcPages->addTab(tsPreview, QStringLiteral("Preview"));
    }
    QLabel *lblTips;
    QPushButton *btnOK;
    QComboBox *cbbFontName;
    QSpinBox *udCount;
    QTabWidget *pgcPages;
    QWidget *tsPreview;
};

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadMessages();
    void loadMessagesRelativeToProgramFolder();
    void formatText_data();
    void formatText();
    void applyLanguage_data();
    void applyLanguage();
    void listItemsAndTabCaption();
    void nonIntegerStopsTheFile();
    void missingFileChangesNothing();
    void shippedMessageFile();

private:
    // Holds every file the tests write. QTemporaryDir removes it and its contents when the test
    // object is destroyed.
    QTemporaryDir fTemp;
};

void TestLanguage::initTestCase()
{
    // Runs once before the first test slot, so it comes ahead of every ApplyLanguage call below.
    InstallWidgetPropertyText();
}

void TestLanguage::loadMessages()
{
    const QString path = fTemp.filePath(QStringLiteral("English.lng"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file mixes cases that LoadMessages must tell apart: a comment; an index 0 in a section
    // other than Strings, which must be skipped; "||", which becomes CRLF; 300, above the highest
    // index 255 passed below; and 255 itself, the last index still read.
    file.write("; comment\r\n[Other]\r\n0=wrong section\r\n[Strings]\r\n0=First||second line\r\n"
               "5=Page %d of %d\r\n300=never read\r\n255=last\r\n");
    file.close();
    TMessageTable table;
    // Set beforehand to show that loading keeps entries the file does not mention, instead of
    // clearing the table.
    table[7] = QStringLiteral("kept");
    QVERIFY(LoadMessages(table, 255, path, QStringLiteral("Strings")));
    QCOMPARE(table[0], QStringLiteral("First\r\nsecond line"));
    QCOMPARE(table[5], QStringLiteral("Page %d of %d"));
    QCOMPARE(table[7], QStringLiteral("kept"));
    // Index 1 is not in the file and was never set, so it stays a null string.
    QCOMPARE(table[1], QString());
    QCOMPARE(table[255], QStringLiteral("last"));
    // An empty path yields false.
    QVERIFY(!LoadMessages(table, 255, QString(), QStringLiteral("Strings")));
}

void TestLanguage::loadMessagesRelativeToProgramFolder()
{
    QDir(fTemp.path()).mkpath(QStringLiteral("program/Language"));
    QFile file(fTemp.filePath(QStringLiteral("program/Language/Test.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A UTF-8 mark and bare LF line ends, unlike the CRLF file above; both forms are accepted.
    file.write("\xEF\xBB\xBF[Strings]\n3=from the program folder\n");
    file.close();
    // A file of the same relative name in the current folder must not speak for the program.
    QDir(fTemp.path()).mkpath(QStringLiteral("current/Language"));
    QFile stray(fTemp.filePath(QStringLiteral("current/Language/Test.lng")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("[Strings]\n3=from the current folder\n");
    stray.close();
    const QString before = QDir::currentPath();
    // The current folder and the program folder now differ, so the relative name can resolve to
    // only one of the two files.
    QDir::setCurrent(fTemp.filePath(QStringLiteral("current")));
    SetProgramFolder(fTemp.filePath(QStringLiteral("program")));
    TMessageTable table;
    QVERIFY(LoadMessages(table, 255, QStringLiteral("Language/Test.lng"), QStringLiteral("Strings")));
    // Both folders are restored before the comparison. A failing QCOMPARE returns at once and
    // would otherwise leave them changed for later tests.
    QDir::setCurrent(before);
    SetProgramFolder(QString());
    QCOMPARE(table[3], QStringLiteral("from the program folder"));
}

void TestLanguage::formatText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");
    // Arguments are consumed in order: %d takes the integers and %s the string.
    QTest::newRow("text and numbers") << "Page %d of %d in %s" << QVariantList{3, 10, "mag"} << "Page 3 of 10 in mag";
    // %% yields one percent sign and consumes no argument.
    QTest::newRow("percent sign") << "100%% done: %s" << QVariantList{"ok"} << "100% done: ok";
    // %3d right-aligns 7 in three places, and %-3s left-aligns "a".
    QTest::newRow("width") << "[%3d][%-3s]" << QVariantList{7, "a"} << "[  7][a  ]";
    // A specifier with no argument left formats as nothing rather than failing.
    QTest::newRow("missing argument") << "%s and %s" << QVariantList{"one"} << "one and ";
    // A percent sign at the very end has no specifier after it and is kept as written.
    QTest::newRow("lone percent at end") << "50%" << QVariantList{} << "50%";
    // %x passes through unchanged and does not use up "a", which goes to the following %s.
    QTest::newRow("unknown specifier kept") << "%x %s" << QVariantList{"a"} << "%x a";
    // A damaged translation cannot make one message take gigabytes.
    QTest::newRow("huge width capped") << "%2000000000d|" << QVariantList{5}
                                       << QString(255, QLatin1Char(' ')) + QStringLiteral("5|");
}

void TestLanguage::formatText()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(FormatText(format, arguments), expected);
}

void TestLanguage::applyLanguage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // Only the first equals sign splits the name from the value; the rest of the line is the
    // value.
    QTest::newRow("value with equals sign") << "lblTips.Caption=a=b" << "lblTips" << "text" << QVariant("a=b");
    // A bare property with no component name applies to the window itself, as do the next two
    // rows.
    QTest::newRow("window caption") << "Caption=Title" << "" << "windowTitle" << QVariant("Title");
    QTest::newRow("window by its name") << "frmSample.Caption=Named" << "" << "windowTitle" << QVariant("Named");
    QTest::newRow("window by empty name") << ".Caption=Dotted" << "" << "windowTitle" << QVariant("Dotted");
    // "||" in a value becomes CRLF, the same rule as in the message table.
    QTest::newRow("two lines") << "lblTips.Caption=one||two" << "lblTips" << "text" << QVariant("one\r\ntwo");
    QTest::newRow("escaped character") << "lblTips.Caption=a\\=b\\\\c" << "lblTips" << "text" << QVariant("a=b\\c");
    QTest::newRow("leading blanks kept") << "lblTips.Caption=  indented" << "lblTips" << "text"
                                         << QVariant("  indented");
    // Blanks around the component and property names are dropped, while the leading blanks of a
    // value, as in the row above, are kept.
    QTest::newRow("blanks around the name") << "  lblTips . Caption =x" << "lblTips" << "text" << QVariant("x");
    QTest::newRow("hint") << "btnOK.Hint=Confirm" << "btnOK" << "toolTip" << QVariant("Confirm");
    // Property names match regardless of case.
    QTest::newRow("case of the property") << "btnOK.CAPTION=Fine" << "btnOK" << "text" << QVariant("Fine");
    // A dotted property path, an unknown component and a line without = are all skipped, so the
    // button keeps its constructor caption OK.
    QTest::newRow("nested property ignored") << "btnOK.Font.Size=12" << "btnOK" << "text" << QVariant("OK");
    QTest::newRow("unknown component") << "btnNone.Caption=x" << "btnOK" << "text" << QVariant("OK");
    QTest::newRow("line without equals") << "[uMain]" << "btnOK" << "text" << QVariant("OK");
    // Integer properties take the text converted to a number; Width lands on the widget's width.
    QTest::newRow("integer property") << "udCount.Maximum=250" << "udCount" << "maximum" << QVariant(250);
    QTest::newRow("width") << "btnOK.Width=123" << "btnOK" << "width" << QVariant(123);
    // Enabled is not applied, so the button stays enabled.
    QTest::newRow("boolean left alone") << "btnOK.Enabled=False" << "btnOK" << "enabled" << QVariant(true);
}

void TestLanguage::applyLanguage()
{
    QFETCH(QString, line);
    QFETCH(QString, component);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    TfrmSample window;
    const QString path = fTemp.filePath(QStringLiteral("uFrmSample.lng"));
    // Each row gets a fresh window and a file of one comment line plus the row's line, written as
    // UTF-16 with the mark.
    writeUtf16(path, QStringLiteral("; translated\r\n") + line + QStringLiteral("\r\n"));
    ApplyLanguage(&window, path);
    // An empty component name means the window itself.
    QObject *target = component.isEmpty() ? static_cast<QObject *>(&window) : window.findChild<QObject *>(component);
    QVERIFY(target);
    QCOMPARE(target->property(property.toLatin1()), expected);
}

void TestLanguage::listItemsAndTabCaption()
{
    TfrmSample window;
    const QString path = fTemp.filePath(QStringLiteral("lists.lng"));
    // Written without a byte order mark and without a final CRLF. Items splits on "||" except
    // inside double quotes, and \| keeps a single bar, giving three entries: SERIF, SANS||SERIF
    // and MONO|SPACE.
    writeUtf16(path, QStringLiteral("cbbFontName.Items=SERIF||\"SANS||SERIF\"||MONO\\|SPACE\r\ntsPreview.Caption=Seite"),
               false);
    ApplyLanguage(&window, path);
    QCOMPARE(window.cbbFontName->count(), 3);
    QCOMPARE(window.cbbFontName->itemText(1), QStringLiteral("SANS||SERIF"));
    QCOMPARE(window.cbbFontName->itemText(2), QStringLiteral("MONO|SPACE"));
    // The tab text comes from the page's Caption line, because the page sits inside pgcPages.
    QCOMPARE(window.pgcPages->tabText(0), QStringLiteral("Seite"));
}

void TestLanguage::nonIntegerStopsTheFile()
{
    TfrmSample window;
    const QString path = fTemp.filePath(QStringLiteral("bad.lng"));
    // The middle line gives a non-integer value to an integer property.
    writeUtf16(path, QStringLiteral("lblTips.Caption=before\r\nudCount.Maximum=many\r\nbtnOK.Caption=after\r\n"));
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ApplyLanguage(&window, path));
    // The line before the bad one stays applied; the line after it is never reached.
    QCOMPARE(window.lblTips->text(), QStringLiteral("before"));
    QCOMPARE(window.btnOK->text(), QStringLiteral("OK"));
}

void TestLanguage::missingFileChangesNothing()
{
    TfrmSample window;
    SetProgramFolder(fTemp.filePath(QStringLiteral("nowhere")));
    // The file name is derived from the window: Language/uFrmSample.lng under the program folder,
    // for the object named frmSample.
    QCOMPARE(LanguageFileOf(&window), fTemp.filePath(QStringLiteral("nowhere/Language/uFrmSample.lng")));
    // With no such file present, ApplyLanguage throws nothing and leaves the window as built.
    ApplyLanguage(&window);
    QCOMPARE(window.btnOK->text(), QStringLiteral("OK"));
    // Reset so that later tests resolve paths without this folder.
    SetProgramFolder(QString());
}

void TestLanguage::shippedMessageFile()
{
    // The message file installed beside the program fills every entry.
    const QString path = QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng");
    // The file comes from the build tree, so the test is skipped rather than failed when the file
    // is absent.
    if (!QFile::exists(path))
        QSKIP("the build has not laid out Language/ yet");
    TMessageTable table;
    // MessageCount - 1 is the highest index, so every slot of the table can be filled.
    QVERIFY(LoadMessages(table, MessageCount - 1, path, QStringLiteral("Strings")));
    // A slot the file leaves out stays empty and is reported with its index.
    for (size_t i = 0; i < table.size(); ++i)
        QVERIFY2(!table[i].isEmpty(), qPrintable(QStringLiteral("message %1 is empty").arg(i)));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
