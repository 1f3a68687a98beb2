// The XML helper every document goes through, and the string map.
#include "model/uGlobal.h"
#include "model/uXmlHelper.h"

#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include "model/uMessages.h"

#include <QtTest>

class TestXmlHelper : public QObject
{
    Q_OBJECT
private slots:
    // Errors speak through the message table.
    void initTestCase()
    {
        // Loaded so that errors thrown by the helper carry text; readFailures checks that this
        // text names the file's path.
        LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                     QStringLiteral("Strings"));
    }
    void writesUtf8CDataWithoutWhiteSpace();
    void cleansCDataMarkers_data();
    void cleansCDataMarkers();
    void valuesWithMarkersSurvive_data();
    void valuesWithMarkersSurvive();
    void changeValueReplacesChildren();
    void readIgnoresWhiteSpaceBetweenElements();
    void childLookups();
    void attributes();
    void emptyDocumentHasDeclarationOnly();
    void readFailures_data();
    void readFailures();
    void failedFillKeepsPreviousFile();
    void saveToUnwritablePlaceThrows();
    void readDocumentSavedAgainKeepsDeclaration();
};

void TestXmlHelper::writesUtf8CDataWithoutWhiteSpace()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    {
        // In xhm_write_file mode the file is written once the helper leaves scope at the end of
        // the block, and the read below relies on that.
        TXmlHelper xml(path, xhm_write_file);
        TXmlNode root = xml.CreateRoot(QStringLiteral("Configs"));
        // AddNodeWithValue under a given node and AddNodeWithValueToRoot under the root produce
        // the same form.
        xml.AddNodeWithValue(root, QStringLiteral("name"), QStringLiteral("Čapek <&> \"Zeitschrift\""));
        xml.AddNodeWithValueToRoot(QStringLiteral("lines"), QStringLiteral("one\ntwo"));
    }
    // Expected bytes: a declaration naming utf-8, no white space between elements, and values in
    // CDATA with <, & and quotes left raw. The first letter appears as its two UTF-8 bytes, and
    // the inner line break is kept.
    QCOMPARE(ReadTestFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><Configs><name><![CDATA[\xC4\x8C"
                                       "apek <&> \"Zeitschrift\"]]></name><lines><![CDATA[one\ntwo]]></lines></Configs>"));
    TXmlHelper read(path, xhm_read_file);
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("name")),
             QStringLiteral("Čapek <&> \"Zeitschrift\""));
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("lines")), QStringLiteral("one\ntwo"));
}

void TestXmlHelper::cleansCDataMarkers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // AddNodeWithValueToRoot drops CDATA markers from a value: "a]]>b" is stored as "ab", the
    // opening marker is found in any case, and a value without markers is stored as given.
    QTest::newRow("end marker inside") << "a]]>b" << "ab";
    QTest::newRow("opening marker in lower case") << "<![cdata[text" << "text";
    QTest::newRow("both") << "<![CDATA[x]]>" << "x";
    QTest::newRow("plain") << "plain" << "plain";
}

void TestXmlHelper::cleansCDataMarkers()
{
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    {
        TXmlHelper xml(path, xhm_write_file);
        xml.CreateRoot(QStringLiteral("r"));
        xml.AddNodeWithValueToRoot(QStringLiteral("v"), value);
    }
    TXmlHelper read(path, xhm_read_file);
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("v")), stored);
}

void TestXmlHelper::valuesWithMarkersSurvive_data()
{
    QTest::addColumn<QString>("value");
    // Values set with AddValue on an empty node keep their markers, so each row, including the
    // empty one, must read back exactly as written.
    QTest::newRow("end marker") << "if a]]>b then";
    QTest::newRow("two markers") << "]]>]]>";
    QTest::newRow("at the end") << "text]]>";
    QTest::newRow("brackets only") << "]]]]";
    QTest::newRow("empty") << "";
}

void TestXmlHelper::valuesWithMarkersSurvive()
{
    QFETCH(QString, value);
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    {
        TXmlHelper xml(path, xhm_write_file);
        xml.CreateRoot(QStringLiteral("r"));
        xml.AddValue(xml.AddEmptyNodeToRoot(QStringLiteral("v")), value);
        // A sibling after the value shows that the markers did not end the CDATA early and swallow
        // the next element.
        xml.AddNodeWithValueToRoot(QStringLiteral("after"), QStringLiteral("next"));
    }
    TXmlHelper read(path, xhm_read_file);
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("v")), value);
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("after")), QStringLiteral("next"));
}

void TestXmlHelper::changeValueReplacesChildren()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    {
        TXmlHelper xml(path, xhm_write_file);
        xml.CreateRoot(QStringLiteral("r"));
        TXmlNode node = xml.AddNodeWithValueToRoot(QStringLiteral("name"), QStringLiteral("old"));
        // The node now has a child element as well as text.
        xml.AddEmptyNode(node, QStringLiteral("child"));
        // ChangeValue replaces the node's whole content, dropping the child, and like AddValue it
        // keeps the marker in the value.
        xml.ChangeValue(node, QStringLiteral("new]]>name"));
    }
    TXmlHelper read(path, xhm_read_file);
    const TXmlNode name = read.RootNode().child("name");
    QCOMPARE(TXmlHelper::getValue(name), QStringLiteral("new]]>name"));
    QCOMPARE(TXmlHelper::ChildCount(name, QStringLiteral("child")), 0);
}

void TestXmlHelper::readIgnoresWhiteSpaceBetweenElements()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    // Line breaks and indentation between elements, as a hand-edited file might have.
    QVERIFY(WriteTestFile(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n  <a><![CDATA[ one ]]></a>\n  <b>\n  </b>\n"
                   "  <c></c>\n</r>\n"));
    TXmlHelper read(path, xhm_read_file);
    const TXmlNode root = read.RootNode();
    // The first child is a, so the white space before it does not count as a node.
    QCOMPARE(QString::fromUtf8(root.first_child().name()), QStringLiteral("a"));
    // Spaces inside CDATA belong to the value.
    QCOMPARE(TXmlHelper::getValueOfChild(root, QStringLiteral("a")), QStringLiteral(" one "));
    // An element holding only white space, an empty element and an absent one all read as an empty
    // string.
    QCOMPARE(TXmlHelper::getValueOfChild(root, QStringLiteral("b")), QString());
    QCOMPARE(TXmlHelper::getValueOfChild(root, QStringLiteral("c")), QString());
    QCOMPARE(TXmlHelper::getValueOfChild(root, QStringLiteral("missing")), QString());
}

void TestXmlHelper::childLookups()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    // Three image elements with another element placed between them.
    QVERIFY(WriteTestFile(path, "<images><image><![CDATA[0]]></image><other/><image><![CDATA[1]]></image>"
                   "<image><![CDATA[2]]></image></images>"));
    TXmlHelper read(path, xhm_read_file);
    // Names are matched exactly, case included, and the other element is not counted.
    QCOMPARE(read.ChildCountOfRoot(QStringLiteral("image")), 3);
    QCOMPARE(read.ChildCountOfRoot(QStringLiteral("Image")), 0);
    // The index counts only matching children from 0, so 2 is the third image even with other in
    // between.
    QCOMPARE(TXmlHelper::getValue(read.getChildOfRoot(QStringLiteral("image"), 2)), QStringLiteral("2"));
    // An index past the end or below zero gives an empty node rather than throwing.
    QVERIFY(read.getChildOfRoot(QStringLiteral("image"), 3).empty());
    QVERIFY(read.getChildOfRoot(QStringLiteral("image"), -1).empty());
    // getValueOfChild takes the same index, and an index with no matching child gives an empty
    // string.
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("image"), 1), QStringLiteral("1"));
    QCOMPARE(TXmlHelper::getValueOfChild(read.RootNode(), QStringLiteral("image"), 5), QString());
}

void TestXmlHelper::attributes()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    {
        TXmlHelper xml(path, xhm_write_file);
        xml.CreateRoot(QStringLiteral("r"));
        xml.AddAttributeToRoot(QStringLiteral("version"), QStringLiteral("2"));
        TXmlNode node = xml.AddEmptyNodeToRoot(QStringLiteral("page"));
        // The integer overload writes the number as attribute text.
        xml.AddAttribute(node, QStringLiteral("index"), 42);
        xml.AddAttribute(node, QStringLiteral("title"), QStringLiteral("a \"b\" & <c>"));
    }
    // Unlike element values, attribute values are escaped in the file, and reading undoes the
    // escaping.
    QVERIFY(ReadTestFile(path).contains("<r version=\"2\"><page index=\"42\" title=\"a &quot;b&quot; &amp; &lt;c"));
    TXmlHelper read(path, xhm_read_file);
    const TXmlNode page = read.getChildOfRoot(QStringLiteral("page"), 0);
    // The third argument of getAttribute is returned only when the attribute is absent.
    QCOMPARE(TXmlHelper::getAttribute(page, QStringLiteral("index"), QStringLiteral("-")), QStringLiteral("42"));
    QCOMPARE(TXmlHelper::getAttribute(page, QStringLiteral("title"), QString()), QStringLiteral("a \"b\" & <c>"));
    QCOMPARE(TXmlHelper::getAttribute(page, QStringLiteral("missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    QCOMPARE(TXmlHelper::getAttribute(read.RootNode(), QStringLiteral("version"), QString()), QStringLiteral("2"));
}

void TestXmlHelper::emptyDocumentHasDeclarationOnly()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    { TXmlHelper xml(path, xhm_write_file); }
    QCOMPARE(ReadTestFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

void TestXmlHelper::readFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    // With create false no file exists at all; the other rows write their content first, the last
    // one an empty file.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("not xml") << QByteArray("just text") << true;
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><r><a><![CDATA[x") << true;
    QTest::newRow("empty file") << QByteArray() << true;
}

void TestXmlHelper::readFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    if (create)
        QVERIFY(WriteTestFile(path, content));
    // Opening in read mode must throw EPagelarkError, and its message must contain the path; QFAIL
    // is reached only if no exception is thrown.
    try {
        TXmlHelper read(path, xhm_read_file);
        QFAIL("reading should fail");
    } catch (const EPagelarkError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
}

void TestXmlHelper::failedFillKeepsPreviousFile()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    QVERIFY(WriteTestFile(path, "<r><kept><![CDATA[yes]]></kept></r>"));
    try {
        // The exception leaves this block while the write-mode helper is still alive.
        TXmlHelper xml(path, xhm_write_file);
        xml.CreateRoot(QStringLiteral("r"));
        xml.AddNodeWithValueToRoot(QStringLiteral("half"), QStringLiteral("written"));
        throw EPagelarkError(QStringLiteral("failed half way"));
    } catch (const EPagelarkError &) {
    }
    // The earlier file is untouched by the half-filled document.
    QCOMPARE(ReadTestFile(path), QByteArray("<r><kept><![CDATA[yes]]></kept></r>"));
    // doc.xml is the only file in the folder, so nothing partly written is left beside it.
    QCOMPARE(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.xml")});
}

void TestXmlHelper::saveToUnwritablePlaceThrows()
{
    // Constructing with an empty path in write mode does not throw; the document is saved
    // explicitly below.
    TXmlHelper xml(QString(), xhm_write_file);
    xml.CreateRoot(QStringLiteral("r"));
    // SaveToFile to a place where no file can be made throws EPagelarkError.
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, xml.SaveToFile(QStringLiteral("/proc/no-such-folder/doc.xml")));
}

void TestXmlHelper::readDocumentSavedAgainKeepsDeclaration()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("doc.xml"));
    QVERIFY(WriteTestFile(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?><r><a><![CDATA[old]]></a></r>"));
    {
        // A helper opened for reading can also be changed and then saved with SaveToFile.
        TXmlHelper xml(path, xhm_read_file);
        xml.ChangeValue(xml.RootNode().child("a"), QStringLiteral("new"));
        xml.SaveToFile(path);
    }
    // The declaration appears once, so saving a document that was read does not add a second one.
    QCOMPARE(ReadTestFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><r><a><![CDATA[new]]></a></r>"));
}

QTEST_GUILESS_MAIN(TestXmlHelper)
#include "tst_xmlhelper.moc"
