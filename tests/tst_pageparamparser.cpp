// The link and search documents exchanged with the PDF helper library.
#include "publish/uPageParamParser.h"
#include "model/uXmlHelper.h"

#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

class TestPageParamParser : public QObject
{
    Q_OBJECT
private slots:
    void linkRequest();
    void emptyLinkRequestHasRootOnly();
    void readResponse();
    void readResponseUnderCommaLocale();
    void damagedResponsesGiveNoLinks_data();
    void damagedResponsesGiveNoLinks();
    void searchRequest();
    void emptySearchRequestRemovesOldFile();
};

// Both pages name the same PDF, whose path holds an ampersand. The expected bytes fix the
// attribute order pageIndex, pdfFile, pdfIndex, the escaping of & as &amp; and the absence of any
// whitespace between elements.
void TestPageParamParser::linkRequest()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("request.xml"));
    WriteLinkRequest({{3, QStringLiteral("/mags/issue & co.pdf"), 6}, {4, QStringLiteral("/mags/issue & co.pdf"), 7}}, path);
    QCOMPARE(ReadTestFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><pages>"
                                       "<page pageIndex=\"3\" pdfFile=\"/mags/issue &amp; co.pdf\" pdfIndex=\"6\"/>"
                                       "<page pageIndex=\"4\" pdfFile=\"/mags/issue &amp; co.pdf\" pdfIndex=\"7\"/>"
                                       "</pages>"));
}

void TestPageParamParser::emptyLinkRequestHasRootOnly()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("request.xml"));
    // The file is filled first so the comparison shows that WriteLinkRequest replaces an existing
    // file rather than appending to it.
    QVERIFY(WriteTestFile(path, "old request"));
    WriteLinkRequest({}, path);
    // With no pages, the root still gets written, as the self-closing <pages/>.
    QCOMPARE(ReadTestFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><pages/>"));
}

void TestPageParamParser::readResponse()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("response.xml"));
    // An unrelated <other/> element sits between the pages and has to be skipped. The second value
    // is wrapped in CDATA, so its & arrives raw and must come back unchanged.
    QVERIFY(WriteTestFile(path, "<links><page pageIndex=\"3\" linkType=\"0\" left=\"0.1\" top=\"0.25\" width=\"0.5\" height=\"0.125\">8</page>"
                   "<other/><page pageIndex=\"4\" linkType=\"1\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">"
                   "<![CDATA[https://example.org/?a=1&b=2]]></page></links>"));
    const TLinkResponseList links = ReadLinkResponse(path);
    QCOMPARE(links.size(), size_t(2));
    QCOMPARE(links[0].pageIndex, 3);
    QCOMPARE(links[0].linkType, 0);
    // QCOMPARE on doubles compares fuzzily, so 0.1 need not survive the text round trip bit for
    // bit.
    QCOMPARE(links[0].left, 0.1);
    QCOMPARE(links[0].top, 0.25);
    QCOMPARE(links[0].width, 0.5);
    QCOMPARE(links[0].height, 0.125);
    QCOMPARE(links[0].linkValue, QStringLiteral("8"));
    QCOMPARE(links[1].linkType, 1);
    QCOMPARE(links[1].linkValue, QStringLiteral("https://example.org/?a=1&b=2"));
    // A file that does not exist yields an empty list, not an error.
    QVERIFY(ReadLinkResponse(temp.filePath(QStringLiteral("missing.xml"))).empty());
}

void TestPageParamParser::readResponseUnderCommaLocale()
{
    // A user whose numbers use a decimal comma still gets the links the library wrote with points.
    const QByteArray saved = std::setlocale(LC_ALL, nullptr);
    // Both the C library locale and Qt's default locale are switched, so a parser that relies on
    // either one would read "0.5" wrongly.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("response.xml"));
    QVERIFY(WriteTestFile(path, "<r><page pageIndex=\"0\" linkType=\"1\" left=\"0.5\" top=\"0.25\" width=\"0.125\" height=\"0.0625\">"
                   "x</page></r>"));
    const TLinkResponseList links = ReadLinkResponse(path);
    // Both locales are restored before any QCOMPARE, because a failing QCOMPARE returns early and
    // would otherwise leave the German locale in place for the later tests.
    std::setlocale(LC_ALL, saved.constData());
    QLocale::setDefault(QLocale::c());
    QCOMPARE(links.size(), size_t(1));
    QCOMPARE(links[0].left, 0.5);
    QCOMPARE(links[0].height, 0.0625);
}

// Each row is a file that ReadLinkResponse must reject as a whole.
void TestPageParamParser::damagedResponsesGiveNoLinks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not xml") << QByteArray("garbage");
    // The first page is complete and only the second one lacks height. Since the expected result
    // is empty, one bad page also discards the good one.
    QTest::newRow("missing attribute")
        << QByteArray("<r><page pageIndex=\"0\" linkType=\"1\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">a</page>"
                      "<page pageIndex=\"1\" linkType=\"1\" left=\"0\" top=\"0\" width=\"1\">b</page></r>");
    // The parser accepts only a decimal point, even though it reads points correctly under a comma
    // locale.
    QTest::newRow("comma number")
        << QByteArray("<r><page pageIndex=\"0\" linkType=\"1\" left=\"0,5\" top=\"0\" width=\"1\" height=\"1\">a</page></r>");
    QTest::newRow("page index not a number")
        << QByteArray("<r><page pageIndex=\"x\" linkType=\"1\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">a</page></r>");
}

void TestPageParamParser::damagedResponsesGiveNoLinks()
{
    QFETCH(QByteArray, content);
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("response.xml"));
    QVERIFY(WriteTestFile(path, content));
    QVERIFY(ReadLinkResponse(path).empty());
}

void TestPageParamParser::searchRequest()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("request.xml"));
    // The first entry has text containing & and < but no file. The second has a file and index but
    // empty text.
    WriteSearchRequest({{QStringLiteral("Tom & Jerry <3"), QString(), 0},
                        {QString(), QStringLiteral("/m/a.pdf"), 2}},
                       path);
    // The text goes into CDATA unescaped, empty text still gets an empty CDATA section, and a
    // missing file becomes pdfFile="".
    QCOMPARE(ReadTestFile(path), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><pages>"
                                       "<page pdfFile=\"\" pdfIndex=\"0\"><![CDATA[Tom & Jerry <3]]></page>"
                                       "<page pdfFile=\"/m/a.pdf\" pdfIndex=\"2\"><![CDATA[]]></page></pages>"));
}

void TestPageParamParser::emptySearchRequestRemovesOldFile()
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("request.xml"));
    QVERIFY(WriteTestFile(path, "old"));
    // Unlike WriteLinkRequest, an empty search request writes nothing and deletes any file already
    // at the path.
    WriteSearchRequest({}, path);
    QVERIFY(!QFile::exists(path));
}

// The tests only read and write files, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPageParamParser)
#include "tst_pageparamparser.moc"
