// The PDF helper library through its C functions, on PDFs the test writes itself: passwords, page
// counts, link responses, search documents, and input that must give nothing without crashing.
#include "PDFLib.h"

#include "pdffixtures.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <clocale>
#include <string>

namespace
{

// Four pages of 600 x 800 points.
// 1: a /Dest to page 3, an /A /URI, an /A /GoTo to page 2 whose corners come in reverse order,
//    and three links the reader cannot follow (a script, another file, a page that does not exist).
// 2: a crop box [100 100 500 700]; a named destination to page 1, a web link half outside the
//    crop box, a link wholly outside it; text that starts 50 points right of the crop box's edge.
// 3: /Rotate 90; a web link along the unrotated bottom edge; text far from the origin.
// 4: no links; text with XML markup characters.
QByteArray fixturePdf()
{
    // Dictionary start shared by all four pages; each page appends its own crop box, rotation,
    // contents and annotations and closes it with ">>". References count this list's entries from
    // 1, so 2 0 R is the page tree and 7 0 R the Helvetica font.
    const QByteArray page =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources << /Font << /F1 7 0 R >> >> ";
    // Opening of every link annotation; a zero border keeps it invisible, and each link appends
    // its /Rect and either a /Dest or an /A action.
    const QByteArray link = "<< /Type /Annot /Subtype /Link /Border [0 0 0] ";
    // Page 1 lists its annotations as 11, 18, 12, 19, 13, 20. Each followable link therefore sits
    // between unfollowable ones, so the expected order also checks that dropping a link does not
    // shift or reorder the rest.
    return assemblePdf({
        "<< /Type /Catalog /Pages 2 0 R /Dests << /chapter1 [3 0 R /Fit] >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 >>",
        page + "/Contents 8 0 R /Annots [11 0 R 18 0 R 12 0 R 19 0 R 13 0 R 20 0 R] >>",
        page + "/CropBox [100 100 500 700] /Contents 9 0 R /Annots [14 0 R 21 0 R 15 0 R] >>",
        page + "/Rotate 90 /Contents 10 0 R /Annots [16 0 R] >>",
        page + "/Contents 17 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        pdfStream("BT /F1 24 Tf 72 600 Td (Alpha first page) Tj ET"),
        pdfStream("BT /F1 20 Tf 150 500 Td (Zweite Seite \\374ber Br\\374cken) Tj ET"),
        pdfStream("BT /F1 20 Tf 72 100 Td (Gamma rotated) Tj ET BT /F1 20 Tf 300 700 Td (far corner) Tj ET"),
        link + "/Rect [60 640 240 720] /Dest [5 0 R /XYZ 0 800 0] >>",
        link + "/Rect [300 80 540 200] /A << /S /URI /URI (https://example.com/search?q=a&lang=de) >> >>",
        link + "/Rect [150 400 30 300] /A << /S /GoTo /D [4 0 R /Fit] >> >>",
        link + "/Rect [200 400 300 460] /Dest /chapter1 >>",
        link + "/Rect [450 650 550 750] /A << /S /URI /URI (http://partly.example/) >> >>",
        link + "/Rect [0 0 600 100] /A << /S /URI /URI (https://rotated.example/) >> >>",
        pdfStream("BT /F1 18 Tf 72 700 Td (Delta & <markup> ]]> end) Tj ET"),
        link + "/Rect [10 10 90 90] /A << /S /JavaScript /JS (app.alert\\(1\\)) >> >>",
        link + "/Rect [100 10 190 90] /A << /S /GoToR /F (other.pdf) /D [0 /Fit] >> >>",
        link + "/Rect [200 10 290 90] /Dest [99 /Fit] >>",
        link + "/Rect [0 0 50 50] /A << /S /URI /URI (http://outside.example/) >> >>",
    });
}

// One line per link as the response should carry it: position, type, value, rectangle.
QString linkLine(int pageIndex, int type, const QString &value, double left, double top, double width,
                 double height)
{
    // Each number is written with 6 decimals in 'f' form, which QString::number always writes with
    // a "." and never with a locale comma. A NaN comes out as "nan", which readResponse relies on.
    return QStringLiteral("page %1 type %2 %3 [%4 %5 %6 %7]")
        .arg(pageIndex)
        .arg(type)
        .arg(value, QString::number(left, 'f', 6), QString::number(top, 'f', 6),
             QString::number(width, 'f', 6), QString::number(height, 'f', 6));
}

// The links of fixture page pdfPage (1-based) as a request for magazine position pageIndex finds them.
QStringList fixtureLinks(int pageIndex, int pdfPage)
{
    // Rectangles are fractions of the visible page, with top measured down from its top edge. For
    // page 1's first link, [60 640 240 720] on 600 x 800 gives left 60/600 = 0.1, top
    // (800-720)/800 = 0.1, width 180/600 = 0.3 and height 80/800 = 0.1. Type 0 carries the 1-based
    // target page and type 1 the URI.
    switch (pdfPage) {
    case 1:
        // The reversed corners [150 400 30 300] are first ordered to x 30..150 and y 300..400,
        // giving 0.05, 0.5, 0.2 and 0.125.
        return {linkLine(pageIndex, 0, "3", 0.1, 0.1, 0.3, 0.1),
                linkLine(pageIndex, 1, "https://example.com/search?q=a&lang=de", 0.5, 0.75, 0.4, 0.15),
                linkLine(pageIndex, 0, "2", 0.05, 0.5, 0.2, 0.125)};
    case 2:
        // The 400 x 600 crop box is the frame here. The named link gives left (200-100)/400 = 0.25
        // and top (700-460)/600 = 0.4. The half-outside link [450 650 550 750] is clipped to [450
        // 650 500 700], which gives left 0.875, top 0, width 0.125 and height 50/600.
        return {linkLine(pageIndex, 0, "1", 0.25, 0.4, 0.25, 0.1),
                linkLine(pageIndex, 1, "http://partly.example/", 0.875, 0.0, 0.125, 50.0 / 600.0)};
    case 3:
        // After /Rotate 90 the page shows as 800 x 600, and the bottom strip [0 0 600 100] turns
        // into a full-height strip on the left: width 100/800 = 0.125, height 600/600 = 1.
        return {linkLine(pageIndex, 1, "https://rotated.example/", 0.0, 0.0, 0.125, 1.0)};
    }
    return {};
}

// Numbers as the program's reader takes them: digits with an optional "." fraction.
const QRegularExpression kPlainNumber(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));

// The response's links as linkLine() writes them; a number in another form shows up as "BAD".
QStringList readResponse(const QString &path, bool *wellFormed)
{
    QFile file(path);
    *wellFormed = file.open(QIODevice::ReadOnly);
    QStringList lines;
    if (!*wellFormed)
        return lines;
    QXmlStreamReader xml(&file);
    // The root's name is not checked, so both the library's response and kStaleResponse read the
    // same way.
    xml.readNextStartElement(); // the root, whatever its name
    // Each iteration reads the next child of the root and stops at the root's end tag. Any child
    // other than "page" is skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("page")) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        QList<double> numbers;
        // The attributes are taken in linkLine's order. A missing attribute gives empty text,
        // fails the pattern and becomes NaN.
        for (const char *name : {"left", "top", "width", "height"}) {
            const QString text = attributes.value(QLatin1String(name)).toString();
            numbers.append(kPlainNumber.match(text).hasMatch() ? text.toDouble() : qQNaN());
        }
        // readElementText consumes the link's value up to its end tag, so the loop continues with
        // the next sibling. A missing pageIndex or linkType reads as 0.
        QString line = linkLine(attributes.value("pageIndex").toInt(), attributes.value("linkType").toInt(),
                                xml.readElementText(), numbers[0], numbers[1], numbers[2], numbers[3]);
        // The NaN printed as "nan" becomes "BAD", so a badly written number makes the comparison
        // fail and shows which field it was.
        lines.append(line.replace(QLatin1String("nan"), QLatin1String("BAD")));
    }
    *wellFormed = !xml.hasError();
    return lines;
}

// Keywords and page text of one page element of the search document; either stays empty when its
// element is absent.
struct SearchEntry {
    QString keywords;
    QString text;
};

// "#index keywords | sorted words of the page text": poppler decides the order of words taken
// from a turned page, the test only that none is lost or invented.
QStringList readSearch(const QString &path, bool *wellFormed)
{
    QFile file(path);
    *wellFormed = file.open(QIODevice::ReadOnly);
    QStringList lines;
    if (!*wellFormed)
        return lines;
    QXmlStreamReader xml(&file);
    *wellFormed = xml.readNextStartElement() && xml.name() == QLatin1String("search") &&
                  xml.attributes().value("version") == QLatin1String("1");
    // Every child of the root is taken as a page, whatever its name.
    while (xml.readNextStartElement()) {
        const QString index = xml.attributes().value("index").toString();
        SearchEntry entry;
        // This inner loop walks the page's own children and returns at the page's end tag.
        // Elements other than keywords and text are skipped.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("keywords"))
                entry.keywords = xml.readElementText();
            else if (xml.name() == QLatin1String("text"))
                entry.text = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
        // The page text is split on blanks and sorted, so only the set of words and their counts
        // are compared. Keywords are compared exactly as written.
        QStringList words = entry.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.sort();
        lines.append(QStringLiteral("#%1 %2 | %3").arg(index, entry.keywords, words.join(QLatin1Char(' '))));
    }
    *wellFormed = *wellFormed && !xml.hasError();
    return lines;
}

// Builds the expected line exactly as readSearch builds the actual one. The two-argument arg()
// fills %2 and %3 in one pass, so a "%" inside keywords is not taken as a marker.
QString searchLine(int index, const QString &keywords, const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return QStringLiteral("#%1 %2 | %3").arg(index).arg(keywords, words.join(QLatin1Char(' ')));
}

// Restores LC_NUMERIC however the test leaves.
class NumericLocaleGuard
{
public:
    // The name returned by setlocale is copied at once because a later setlocale call may
    // overwrite the buffer it points to.
    NumericLocaleGuard() : fSaved(std::setlocale(LC_NUMERIC, nullptr)) {}
    // Runs on any exit from the test function, including the early returns of QVERIFY failures and
    // QSKIP.
    ~NumericLocaleGuard() { std::setlocale(LC_NUMERIC, fSaved.c_str()); }

private:
    std::string fSaved;
};

// Written over the output before each link call. A response the library failed to replace would
// still hold this link and fail the comparison against the expected list.
const char *kStaleResponse =
    "<?xml version=\"1.0\"?><links><page pageIndex=\"0\" linkType=\"1\" left=\"0\" top=\"0\" "
    "width=\"1\" height=\"1\">http://stale.example/</page></links>";

} // namespace

// QtTest runs each private slot in declaration order after initTestCase. A slot with a _data twin
// runs once per row the twin adds and reads that row's columns with QFETCH.
class TestPdfLib : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void libraryLoadsFromProgramFolder();
    void passwordAndPageCount_data();
    void passwordAndPageCount();
    void links_data();
    void links();
    void linkNumbersIgnoreCommaLocale();
    void malformedLinkRequest_data();
    void malformedLinkRequest();
    void searchText_data();
    void searchText();
    void badSearchRequest_data();
    void badSearchRequest();
    void unwritableOutput();

private:
    // Maps a fixture key to its file. A key that was never registered falls back to a file of that
    // name in the temporary folder.
    QString path(const QString &key) const { return fFiles.value(key, fDir.filePath(key)); }
    QString writeLinkRequest(const QStringList &entries);
    QString writeSearchRequest(const QStringList &pages, const QStringList &authorTexts);

    // Holds every fixture, request and response; everything is removed when the test object is
    // destroyed.
    QTemporaryDir fDir;
    // Filled once by initTestCase and only read afterwards.
    QHash<QString, QString> fFiles;
};

void TestPdfLib::initTestCase()
{
    QVERIFY(fDir.isValid());
    const QByteArray pdf = fixturePdf();
    fFiles["plain"] = fDir.filePath("plain.pdf");
    QVERIFY(WriteTestFile(fFiles["plain"], pdf));

    QVERIFY(QDir(fDir.path()).mkpath(QStringLiteral("Zeitschrift Ä ü")));
    // A blank, "&" and non-ASCII letters in both folder and file name check that paths reach the
    // library as UTF-8 and survive XML escaping in the requests.
    fFiles["unicode"] = fDir.filePath(QStringLiteral("Zeitschrift Ä ü/Heft & Nr. ß.pdf"));
    QVERIFY(WriteTestFile(fFiles["unicode"], pdf));

    fFiles["truncated"] = fDir.filePath("truncated.pdf");
    // Only the first half of the bytes is kept, so the cross-reference table and trailer are lost.
    QVERIFY(WriteTestFile(fFiles["truncated"], pdf.left(pdf.size() / 2)));
    // Every object overwritten, the cross-reference table and trailer intact.
    fFiles["objectsLost"] = fDir.filePath("lost.pdf");
    // The whole object area up to the last "xref" is overwritten with the same number of 'x'
    // bytes. The table's offsets stay valid, but nothing parsable remains where they point.
    const qsizetype firstObject = pdf.indexOf("1 0 obj");
    const qsizetype xref = pdf.lastIndexOf("xref\n");
    QVERIFY(WriteTestFile(fFiles["objectsLost"], QByteArray(pdf).replace(firstObject, xref - firstObject,
                                                                     QByteArray(xref - firstObject, 'x'))));
    fFiles["notPdf"] = fDir.filePath("text.pdf");
    QVERIFY(WriteTestFile(fFiles["notPdf"], "This is a letter, not a PDF.\n"));
    fFiles["empty"] = fDir.filePath("empty.pdf");
    QVERIFY(WriteTestFile(fFiles["empty"], QByteArray()));
    fFiles["folder"] = fDir.filePath("folder.pdf");
    // A folder with a PDF name, which exists but cannot be read as a file.
    QVERIFY(QDir(fDir.path()).mkdir("folder.pdf"));
    // Registered but never created.
    fFiles["missing"] = fDir.filePath("absent.pdf");

    // Ghostscript encrypts: one file needs the user password (it has a blank), one only limits
    // rights with an owner password and opens without any.
    const QList<std::pair<QString, QStringList>> protectedFiles = {
        {"locked", {"-sOwnerPassword=Besitzer-42", "-sUserPassword=open sesame"}},
        {"ownerOnly", {"-sOwnerPassword=Besitzer-42"}},
    };
    for (const auto &[key, passwords] : protectedFiles) {
        fFiles[key] = fDir.filePath(key + ".pdf");
        // Ghostscript rewrites plain.pdf through pdfwrite, with the password options inserted
        // before the output name.
        QProcess gs;
        // Merged channels let the failure message below show both Ghostscript's output and its
        // errors.
        gs.setProcessChannelMode(QProcess::MergedChannels);
        gs.start("gs", QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite"} + passwords +
                           QStringList{"-sOutputFile=" + fFiles[key], fFiles["plain"]});
        // Fails when gs cannot be started, runs longer than 60 seconds or exits with an error.
        QVERIFY2(gs.waitForFinished(60000) && gs.exitCode() == 0, gs.readAll().constData());
        // Confirms the rewritten file really carries an encryption dictionary, so the password
        // rows test encryption rather than a plain copy.
        QVERIFY(ReadTestFile(fFiles[key]).contains("/Encrypt"));
    }
}

// The program resolves the four names from the library in its own folder, as this does.
void TestPdfLib::libraryLoadsFromProgramFolder()
{
    // The macro is glued directly to the file name, so it must end with a path separator.
    QLibrary library(QStringLiteral(PAGELARK_PROGRAM_DIR "libPDFLib.so"));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    QVERIFY(library.resolve("PDF_CheckPassword"));
    QVERIFY(library.resolve("PDF_ParsePageLinks"));
    QVERIFY(library.resolve("PDF_ParseSearchText"));
    // A pointer cast to the header's function type proves the exported symbol can be called as
    // declared, not just found.
    const auto pageCount = reinterpret_cast<PDF_GetPageCountFunc>(library.resolve("PDF_GetPageCount"));
    QVERIFY(pageCount);
    QCOMPARE(pageCount(fFiles["plain"].toUtf8().constData(), nullptr), 4);
}

void TestPdfLib::passwordAndPageCount_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("password"); // a null QByteArray is passed as a null pointer
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("pageCount");

    // Page count is -1 in every row that does not open, and 4 in every row that does.
    QTest::newRow("unprotected, no password") << "plain" << QByteArray() << true << 4;
    QTest::newRow("unprotected, some password") << "plain" << QByteArray("anything") << true << 4;
    QTest::newRow("path with blanks, & and non-ASCII letters") << "unicode" << QByteArray() << true << 4;
    QTest::newRow("protected, no password") << "locked" << QByteArray() << false << -1;
    // A non-null empty password is passed as "" rather than as a null pointer, and must not open
    // the user-protected file.
    QTest::newRow("protected, empty password") << "locked" << QByteArray("") << false << -1;
    QTest::newRow("protected, user password with a blank")
        << "locked" << QByteArray("open sesame") << true << 4;
    // The owner password opens the file as well as the user password does.
    QTest::newRow("protected, owner password") << "locked" << QByteArray("Besitzer-42") << true << 4;
    QTest::newRow("protected, wrong password") << "locked" << QByteArray("open sesam") << false << -1;
    // The user password only up to its blank must fail, so the library has to pass the whole
    // string unsplit.
    QTest::newRow("protected, user password cut short by a blank")
        << "locked" << QByteArray("open") << false << -1;
    QTest::newRow("owner password only, no password") << "ownerOnly" << QByteArray() << true << 4;
    QTest::newRow("missing file") << "missing" << QByteArray() << false << -1;
    QTest::newRow("a folder") << "folder" << QByteArray() << false << -1;
    QTest::newRow("truncated") << "truncated" << QByteArray() << false << -1;
    QTest::newRow("objects overwritten") << "objectsLost" << QByteArray() << false << -1;
    QTest::newRow("text file") << "notPdf" << QByteArray() << false << -1;
    QTest::newRow("empty file") << "empty" << QByteArray() << false << -1;
    // A null QString turns into a null path pointer; the password is given so only the path is
    // null.
    QTest::newRow("null path") << QString() << QByteArray("anything") << false << -1;
}

void TestPdfLib::passwordAndPageCount()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, password);
    QFETCH(bool, opens);
    QFETCH(int, pageCount);

    const QByteArray filePath = path(file).toUtf8();
    // Null and empty are kept apart: only a null key or a null QByteArray becomes nullptr, while
    // QByteArray("") stays a pointer to an empty string.
    const char *pathArgument = file.isNull() ? nullptr : filePath.constData();
    const char *passwordArgument = password.isNull() ? nullptr : password.constData();
    // Both functions receive identical arguments, so the page count must fail exactly where the
    // password check fails.
    QCOMPARE(PDF_CheckPassword(pathArgument, passwordArgument), opens);
    QCOMPARE(PDF_GetPageCount(pathArgument, passwordArgument), pageCount);
}

// Entries "pageIndex|file|pdfIndex"; the file is a fixture key.
QString TestPdfLib::writeLinkRequest(const QStringList &entries)
{
    // Every call overwrites the same request.xml, since WriteOnly truncates it.
    const QString requestPath = fDir.filePath("request.xml");
    QFile file(requestPath);
    // An empty path signals failure; callers check for it.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement("pages");
    for (const QString &entry : entries) {
        // Each entry needs exactly three parts; pdfIndex is passed as text, so negative or
        // too-large values reach the library unchanged.
        const QStringList parts = entry.split(QLatin1Char('|'));
        xml.writeStartElement("page");
        xml.writeAttribute("pageIndex", parts[0]);
        // The writer escapes the "&" of the unicode fixture's path inside the attribute.
        xml.writeAttribute("pdfFile", path(parts[1]));
        xml.writeAttribute("pdfIndex", parts[2]);
        xml.writeEndElement();
    }
    // Closes the root element. The QFile closes when it leaves scope at the return, so the file is
    // complete before the caller passes its path on.
    xml.writeEndDocument();
    return requestPath;
}

void TestPdfLib::links_data()
{
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<QStringList>("expected");

    // pageIndex is the magazine position copied into the response; pdfIndex is the 0-based PDF
    // page, so index 0 is fixture page 1.
    QTest::newRow("page, web and reversed-corner links; unfollowable ones left out")
        << QStringList{"3|plain|0"} << fixtureLinks(3, 1);
    QTest::newRow("crop box: named destination, link clipped at the edge, link outside dropped")
        << QStringList{"0|plain|1"} << fixtureLinks(0, 2);
    QTest::newRow("page turned by /Rotate 90") << QStringList{"1|plain|2"} << fixtureLinks(1, 3);
    QTest::newRow("page without links") << QStringList{"0|plain|3"} << QStringList();
    // Response lines must follow the request's order, not the PDF's page order.
    QTest::newRow("pages of one PDF, in request order")
        << QStringList{"4|plain|1", "5|plain|0"} << fixtureLinks(4, 2) + fixtureLinks(5, 1);
    QTest::newRow("owner password only") << QStringList{"0|ownerOnly|0"} << fixtureLinks(0, 1);
    QTest::newRow("path with blanks, & and non-ASCII letters")
        << QStringList{"2|unicode|2"} << fixtureLinks(2, 3);
    QTest::newRow("magazine without PDF pages") << QStringList() << QStringList();
    QTest::newRow("missing file") << QStringList{"0|missing|0"} << QStringList();
    // Each damaged file gives no links, and none of them stops the call from succeeding.
    QTest::newRow("damaged files") << QStringList{"0|truncated|0", "1|objectsLost|0", "2|notPdf|0",
                                                  "3|empty|0", "4|folder|0"}
                                   << QStringList();
    // The link request has no password field, so the user-protected file yields nothing.
    QTest::newRow("protected: the request carries no password") << QStringList{"0|locked|0"} << QStringList();
    QTest::newRow("page index past the end") << QStringList{"0|plain|4"} << QStringList();
    QTest::newRow("negative page index") << QStringList{"0|plain|-1"} << QStringList();
    // Only the second entry is readable; page 9 is past the end, and the locked file opens without
    // a password nowhere.
    QTest::newRow("unreadable entries do not cost the others their links")
        << QStringList{"0|missing|0", "1|plain|2", "2|plain|9", "3|locked|1"} << fixtureLinks(1, 3);
}

void TestPdfLib::links()
{
    QFETCH(QStringList, request);
    QFETCH(QStringList, expected);

    const QString requestPath = writeLinkRequest(request);
    QVERIFY(!requestPath.isEmpty());
    const QString responsePath = fDir.filePath("response.xml");
    // The old response is put in place first so the comparison proves the library replaced it.
    QVERIFY(WriteTestFile(responsePath, kStaleResponse));

    // The call succeeds whenever it can write a response, even when no entry yields links.
    QVERIFY(PDF_ParsePageLinks(requestPath.toUtf8().constData(), responsePath.toUtf8().constData()));
    bool wellFormed = false;
    QCOMPARE(readResponse(responsePath, &wellFormed), expected);
    QVERIFY(wellFormed);
}

// The program reads the numbers with "." whatever the locale; printf-style formatting would
// write "0,875" under a German LC_NUMERIC.
void TestPdfLib::linkNumbersIgnoreCommaLocale()
{
    // Declared first so the locale is restored even when this test skips or fails midway.
    NumericLocaleGuard guard;
    // setlocale returns null when the locale is not installed.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // Not installed: compile it into a folder of our own; glibc looks there through LOCPATH.
        const QString localeDir = fDir.filePath("locales");
        QVERIFY(QDir().mkpath(localeDir));
        QProcess localedef;
        // The exit code is not checked; whether the compiled locale is usable is judged by the
        // setlocale call below.
        localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", localeDir + "/de_DE.UTF-8"});
        localedef.waitForFinished(120000);
        qputenv("LOCPATH", QFile::encodeName(localeDir));
        const bool found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        // LOCPATH is cleared right after the locale is loaded, so no later code sees it.
        qunsetenv("LOCPATH");
        if (!found)
            QSKIP("no de_DE.UTF-8 locale, and localedef could not make one (is the locales package "
                  "installed?)");
    }
    // The test only means something if this locale really writes a comma.
    if (std::localeconv()->decimal_point != std::string(","))
        QSKIP("de_DE.UTF-8 does not use a decimal comma here");

    // Both pages have fractional numbers such as 0.875 and 50/600, which a locale-bound formatter
    // would write with commas.
    const QString requestPath = writeLinkRequest({"0|plain|1", "1|plain|0"});
    const QString responsePath = fDir.filePath("response.xml");
    QVERIFY(PDF_ParsePageLinks(requestPath.toUtf8().constData(), responsePath.toUtf8().constData()));
    // No comma may appear anywhere in the raw response; the fixture's URIs contain none. On
    // failure the response text is shown.
    QVERIFY2(!ReadTestFile(responsePath).contains(','), ReadTestFile(responsePath).constData());
    bool wellFormed = false;
    QCOMPARE(readResponse(responsePath, &wellFormed), fixtureLinks(0, 2) + fixtureLinks(1, 1));
    QVERIFY(wellFormed);
}

void TestPdfLib::malformedLinkRequest_data()
{
    QTest::addColumn<QByteArray>("request"); // "PLAIN" stands for the fixture's path; null: no file
    QTest::addColumn<bool>("nullPath");

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // A null QByteArray means no request file is written at all; together with the next row, the
    // null path is handled apart from a missing file.
    QTest::newRow("no request file") << QByteArray() << false;
    QTest::newRow("null request path") << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("not XML") << QByteArray("pageIndex=0 pdfFile=PLAIN") << false;
    QTest::newRow("unclosed element")
        << head + "<pages><page pageIndex=\"0\" pdfFile=\"PLAIN\" pdfIndex=\"0\">" << false;
    QTest::newRow("other root")
        << head + "<links><page pageIndex=\"0\" pdfFile=\"PLAIN\" pdfIndex=\"0\"/></links>" << false;
    QTest::newRow("pageIndex not a number")
        << head + "<pages><page pageIndex=\"x\" pdfFile=\"PLAIN\" pdfIndex=\"0\"/></pages>" << false;
    // A single bad attribute makes the whole request give no links.
    QTest::newRow("negative pageIndex")
        << head + "<pages><page pageIndex=\"-2\" pdfFile=\"PLAIN\" pdfIndex=\"0\"/></pages>" << false;
    QTest::newRow("pdfIndex with a fraction")
        << head + "<pages><page pageIndex=\"0\" pdfFile=\"PLAIN\" pdfIndex=\"0.5\"/></pages>" << false;
    // 4294967296 is 2^32, one past the range of an unsigned 32-bit integer, so a parser that wraps
    // would read it as page 0.
    QTest::newRow("pdfIndex beyond int")
        << head + "<pages><page pageIndex=\"0\" pdfFile=\"PLAIN\" pdfIndex=\"4294967296\"/></pages>" << false;
    // The first page lacks pageIndex and pdfIndex, the second lacks pdfFile.
    QTest::newRow("attributes missing")
        << head + "<pages><page pdfFile=\"PLAIN\"/><page pageIndex=\"1\" pdfIndex=\"0\"/></pages>" << false;
}

// Always a response, and never the links of an earlier one.
void TestPdfLib::malformedLinkRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, nullPath);

    const QString requestPath = fDir.filePath("request.xml");
    // Removed first so rows without a request really find no file left by an earlier row.
    QFile::remove(requestPath);
    if (!request.isNull())
        QVERIFY(WriteTestFile(requestPath, QByteArray(request).replace("PLAIN", fFiles["plain"].toUtf8())));
    const QString responsePath = fDir.filePath("response.xml");
    QVERIFY(WriteTestFile(responsePath, kStaleResponse));

    const QByteArray requestArgument = requestPath.toUtf8();
    // Even a bad or absent request must report success here, because a response is still written.
    QVERIFY(PDF_ParsePageLinks(nullPath ? nullptr : requestArgument.constData(),
                               responsePath.toUtf8().constData()));
    bool wellFormed = false;
    // An empty list, rather than the old response's one line, shows the old response was replaced
    // by one without links.
    QCOMPARE(readResponse(responsePath, &wellFormed), QStringList());
    QVERIFY(wellFormed);
}

// Pages "file:pdfIndex", or "" for an image page; each with its author's text.
QString TestPdfLib::writeSearchRequest(const QStringList &pages, const QStringList &authorTexts)
{
    const QString requestPath = fDir.filePath("request.xml");
    QFile file(requestPath);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement("pages");
    // authorTexts.value(i) gives an empty text when the list is shorter than pages.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QStringList parts = pages[i].split(QLatin1Char(':'));
        xml.writeStartElement("page");
        // Image pages get an empty pdfFile and pdfIndex "0".
        xml.writeAttribute("pdfFile", pages[i].isEmpty() ? QString() : path(parts[0]));
        xml.writeAttribute("pdfIndex", pages[i].isEmpty() ? QStringLiteral("0") : parts[1]);
        xml.writeCDATA(authorTexts.value(i)); // splits a "]]>" into two sections, as the program does
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return requestPath;
}

void TestPdfLib::searchText_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("authorTexts");
    QTest::addColumn<QStringList>("expected");

    // Author text stays raw inside CDATA. The expected keywords keep "&", "<" and "]]>" but have
    // tabs, line breaks and runs of blanks turned into single blanks and trimmed away at both
    // ends.
    QTest::newRow("image pages: the author's text, markup and all, one blank between words")
        << QStringList{"", ""} << QStringList{"Sunset & <beach>\n]]> photos", "  two\tlines\r\nof   words "}
        << QStringList{searchLine(0, "Sunset & <beach> ]]> photos", ""),
                       searchLine(1, "two lines of words", "")};
    // PDF pages take their text from the PDF and no keywords. Page 2's text starts inside the crop
    // box and page 4's holds XML markup characters that the search document must carry back
    // unchanged.
    QTest::newRow("PDF pages: their own text, also beside a crop box edge and on a turned page")
        << QStringList{"plain:0", "plain:1", "plain:2", "plain:3"} << QStringList{"", "", "", ""}
        << QStringList{searchLine(0, "", "Alpha first page"), searchLine(1, "", "Zweite Seite über Brücken"),
                       searchLine(2, "", "Gamma rotated far corner"),
                       searchLine(3, "", "Delta & <markup> ]]> end")};
    // The index is each page's position in the request. Unreadable PDF pages (missing, locked
    // without a password, past the end, truncated, negative) still get a line with the author's
    // text and no PDF text.
    QTest::newRow("unreadable PDF pages keep their place and the author's text")
        << QStringList{"",        "plain:0",     "missing:0", "locked:0",
                       "plain:7", "truncated:0", "plain:-1",  "unicode:1"}
        << QStringList{"cover", "", "lost file", "", "past the end", "", "negative", ""}
        << QStringList{searchLine(0, "cover", ""),        searchLine(1, "", "Alpha first page"),
                       searchLine(2, "lost file", ""),    searchLine(3, "", ""),
                       searchLine(4, "past the end", ""), searchLine(5, "", ""),
                       searchLine(6, "negative", ""),     searchLine(7, "", "Zweite Seite über Brücken")};
    // An empty request still gives a well-formed document with a version-1 search root and no
    // pages.
    QTest::newRow("no pages") << QStringList() << QStringList() << QStringList();
}

void TestPdfLib::searchText()
{
    QFETCH(QStringList, pages);
    QFETCH(QStringList, authorTexts);
    QFETCH(QStringList, expected);

    const QString requestPath = writeSearchRequest(pages, authorTexts);
    QVERIFY(!requestPath.isEmpty());
    const QString searchPath = fDir.filePath("search.xml");
    // Success is required for every row, readable pages or not.
    QVERIFY(PDF_ParseSearchText(requestPath.toUtf8().constData(), searchPath.toUtf8().constData()));
    bool wellFormed = false;
    QCOMPARE(readSearch(searchPath, &wellFormed), expected);
    QVERIFY(wellFormed);
}

void TestPdfLib::badSearchRequest_data()
{
    QTest::addColumn<QByteArray>("request"); // "PLAIN" stands for the fixture's path; null: no file
    QTest::addColumn<bool>("nullPath");

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    QTest::newRow("no request file (an empty magazine writes none)") << QByteArray() << false;
    QTest::newRow("null request path") << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("not XML") << QByteArray("search me") << false;
    // A "search" root is the output's form, not the request's, so it is rejected.
    QTest::newRow("other root")
        << head + "<search><page pdfFile=\"\" pdfIndex=\"0\"><![CDATA[x]]></page></search>" << false;
    // One bad pdfIndex fails the whole request, even with a valid page before it.
    QTest::newRow("PDF page index not a number")
        << head + "<pages><page pdfFile=\"\" pdfIndex=\"0\"><![CDATA[a]]></page><page pdfFile=\"PLAIN\" "
                  "pdfIndex=\"two\"/></pages>"
        << false;
}

// false and no search document left behind, not even one from an earlier build.
void TestPdfLib::badSearchRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, nullPath);

    const QString requestPath = fDir.filePath("request.xml");
    QFile::remove(requestPath);
    if (!request.isNull())
        QVERIFY(WriteTestFile(requestPath, QByteArray(request).replace("PLAIN", fFiles["plain"].toUtf8())));
    const QString searchPath = fDir.filePath("search.xml");
    // A search document is put in place first so the test can show a failed call removes it.
    QVERIFY(WriteTestFile(searchPath,
                      "<search version=\"1\"><page index=\"0\"><keywords>stale</keywords></page></search>"));

    const QByteArray requestArgument = requestPath.toUtf8();
    QVERIFY(!PDF_ParseSearchText(nullPath ? nullptr : requestArgument.constData(),
                                 searchPath.toUtf8().constData()));
    // On failure the output path must not exist at all.
    QVERIFY(!QFile::exists(searchPath));
}

// A result that cannot be written is reported, and nothing half-written is left.
void TestPdfLib::unwritableOutput()
{
    const QString linkRequest = writeLinkRequest({"0|plain|0"});
    // The parent folder does not exist, so the response cannot be created.
    const QString responsePath = fDir.filePath("no such folder/response.xml");
    QVERIFY(!PDF_ParsePageLinks(linkRequest.toUtf8().constData(), responsePath.toUtf8().constData()));
    QVERIFY(!QFile::exists(responsePath));
    // A null output path is reported as failure too, while the link calls above succeed for any
    // request whose response can be written.
    QVERIFY(!PDF_ParsePageLinks(linkRequest.toUtf8().constData(), nullptr));

    // The same holds for the search document, here with a readable page and author text.
    const QString searchRequest = writeSearchRequest({"plain:0"}, {"x"});
    const QString searchPath = fDir.filePath("no such folder/search.xml");
    QVERIFY(!PDF_ParseSearchText(searchRequest.toUtf8().constData(), searchPath.toUtf8().constData()));
    QVERIFY(!QFile::exists(searchPath));
    QVERIFY(!PDF_ParseSearchText(searchRequest.toUtf8().constData(), nullptr));
}

// Runs the tests with a QCoreApplication, which needs no display.
QTEST_GUILESS_MAIN(TestPdfLib)
#include "tst_pdflib.moc"
