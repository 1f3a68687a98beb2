// The build driver end to end with the real templates, jars, zipalign, apksigner and libPDFLib.so:
// the built package is checked by aapt, apksigner and zipalign, entry by entry, and failed builds
// must leave the destination as it was and never show a password.
#include "model/uJob.h"
#include "publish/uAssetDocuments.h"
#include "publish/uKeyTool.h"
#include "publish/uPublish.h"
#include "apkchecks.h"
#include "publishfixtures.h"

#include <QtTest>

#include <QRegularExpression>

#include <zip.h>

using namespace fixtures;

namespace
{

// Folders a build leaves in the temporary folder ("build-", the template, six random characters),
// and the packages beside them (unsigned, aligned).
QStringList buildLeftovers()
{
    // The pattern matches folders and files alike, so a build folder counts, and so does a package
    // named after it, such as build-…apk or build-…apk.aligned. An empty list means a build left
    // nothing in the temporary folder.
    return QDir(PublishTempFolder()).entryList({QStringLiteral("build-*")}, QDir::Dirs | QDir::Files);
}

} // namespace

// QtTest runs the private slots in the order they are declared. It feeds each foo() the rows of
// its foo_data(), runs initTestCase once before everything, and runs cleanup after every test
// function.
class TestPublish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void patchVersionCode_data();
    void patchVersionCode();
    void zipFolder();
    void publishBook_data();
    void publishBook();
    void failedBuildKeepsDestination_data();
    void failedBuildKeepsDestination();
    void cancelledBuildLeavesNothing_data();
    void cancelledBuildLeavesNothing();
    void deadBuildsCleanedUp();
    void appPackageHoldsCodeAndManifest_data();
    void appPackageHoldsCodeAndManifest();

private:
    // Every file of the run goes below fTemp, so each name given here is relative to that folder.
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // Pages of every kind: two image pages (the first with objects of every kind), PDF pages 7 and 8
    // of one PDF, the second shown from the PDF itself.
    void fillMagazine(TMagazine &magazine) const;
    // Store and key share one password. failedBuildKeepsDestination replaces storePassword
    // afterwards to make signing fail.
    TBuildRequest request(const QString &destination) const;
    QTemporaryDir fTemp;
    // This is empty until initTestCase has made the key, so request() is only usable after
    // initTestCase.
    QString fKeystore;
};

// All source files and the keystore are made once and shared by every test. fillMagazine and the
// failure rows refer to them by these names.
void TestPublish::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    // The page pictures are 320×400 and the pictures shown for PDF pages are 300×400. The yellow
    // icon is checked again in publishBook, where pixel (3,3) of the packaged icon must still be
    // yellow.
    writePicture(path(QStringLiteral("src/page1.jpg")), 320, 400, Qt::red);
    writePicture(path(QStringLiteral("src/page2.png")), 320, 400, Qt::green);
    writePicture(path(QStringLiteral("src/pdf7.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("src/pdf8.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("src/cover.jpg")), 300, 400, Qt::blue);
    writePicture(path(QStringLiteral("src/icon.bmp")), 96, 96, Qt::yellow);
    // fillMagazine uses zero-based page indexes 6 and 7 of this PDF, so linkedPdf() must give at
    // least eight pages.
    WriteTestFile(path(QStringLiteral("src/issue.pdf")), linkedPdf());
    // The audio and video files are only short byte strings that start with the Ogg and MP4
    // signatures. The build copies them as assets under new names, so they are never decoded.
    WriteTestFile(path(QStringLiteral("src/sound.ogg")), "OggS object audio");
    WriteTestFile(path(QStringLiteral("src/clip.mp4")), "....ftypmp42 video");
    WriteTestFile(path(QStringLiteral("src/anim.gif")), animatedGif({Qt::red, Qt::blue}));

    TKeyTool keyTool;
    keyTool.KeyPath = path(QStringLiteral("keys/publish.key"));
    keyTool.KeyPassword = QStringLiteral("907718");
    keyTool.CreatorName = QStringLiteral("Vendrix");
    // The keys folder is made before CreateKey, which writes the key file into it.
    QDir().mkpath(path(QStringLiteral("keys")));
    keyTool.CreateKey();
    fKeystore = keyTool.KeyPath;
}

void TestPublish::cleanup()
{
    // failedBuildKeepsDestination can point the program folder at a damaged copy. Restoring it
    // after every test keeps later tests building from the real templates.
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
}

TBuildRequest TestPublish::request(const QString &destination) const
{
    TBuildRequest request;
    request.storeFile = fKeystore;
    request.storePassword = QStringLiteral("907718");
    request.keyName = QStringLiteral("publish");
    request.keyPassword = QStringLiteral("907718");
    request.destPath = destination;
    return request;
}

// Four pages result: two pictures and two PDF pages. Their numbers show up in the asset names that
// publishBook expects.
void TestPublish::fillMagazine(TMagazine &magazine) const
{
    TMagazineSettings &user = magazine.settings;
    user.set_ApplicationName(QStringLiteral("Zeitschrift für Tests"));
    // Prefix and name are joined with a dot into the package name that publishBook expects aapt to
    // report.
    user.set_PackagePrefix(QStringLiteral("com.vendrix.books"));
    user.set_packageName(QStringLiteral("mag"));
    // The manifest holds 1000 as four bytes with the low byte first: 0x03E8 gives E8 03 00 00.
    user.set_VersionCode(1000);
    user.set_VersionName(QStringLiteral("2.5"));
    // The BMP icon reaches the package as res/drawable/icon.png, and publishBook decodes it as
    // PNG.
    user.set_applicationIcon(path(QStringLiteral("src/icon.bmp")));
    user.set_coverPath(path(QStringLiteral("src/cover.jpg")));
    user.set_addCover(true);
    magazine.custom.Add({QStringLiteral("issue"), QStringLiteral("7")});

    TImageInfo &first = addPage(magazine, path(QStringLiteral("src/page1.jpg")));
    // The order of the objects sets their numbers: the link is 1 and the text is 2. The image,
    // audio, video and GIF become embedded_image1_3, embedded_audio1_4, embedded_video1_5 and
    // embedded_gif1_6 on page 1.
    auto link = addObject<TLinkEmbeddedInfo>(first, 10, 10, 100, 50);
    link->set_linkDest(QStringLiteral("https://example.com/"));
    addObject<TTextEmbeddedInfo>(first, 10, 100, 300, 50)->set_text(QStringLiteral("Grüße"));
    addObject<TImageEmbeddedInfo>(first, 10, 200, 100, 100)
        ->set_resourceFile(path(QStringLiteral("src/page2.png")));
    addObject<TAudioEmbeddedInfo>(first, 10, 300, 50, 50)
        ->set_resourceFile(path(QStringLiteral("src/sound.ogg")));
    addObject<TVideoEmbeddedInfo>(first, 10, 400, 160, 90)
        ->set_resourceFile(path(QStringLiteral("src/clip.mp4")));
    addObject<TGifEmbeddedInfo>(first, 10, 500, 20, 20)
        ->set_resourceFile(path(QStringLiteral("src/anim.gif")));
    // The search text of this page is what assets/search.xml is expected to carry.
    addPage(magazine, path(QStringLiteral("src/page2.png"))).set_searchText(QStringLiteral("green page"));
    // Both PDF pages come from one file, so the package holds a single assets/pdffile1.pdf. Only
    // the first PDF page yields a page picture (image3.jpg), but all four pages get a thumbnail.
    addPdfPage(magazine, path(QStringLiteral("src/issue.pdf")), 6, path(QStringLiteral("src/pdf7.jpg")), 0);
    addPdfPage(magazine, path(QStringLiteral("src/issue.pdf")), 7, path(QStringLiteral("src/pdf8.jpg")), 1);
}

void TestPublish::patchVersionCode_data()
{
    QTest::addColumn<int>("bookType");
    QTest::addColumn<int>("versionCode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("1000, no advertising") << 0 << 1000 << QByteArray("\xE8\x03\x00\x00", 4);
    QTest::newRow("1000, advertising") << 1 << 1000 << QByteArray("\xE8\x03\x00\x00", 4);
    // Each byte of 0x01020304 differs, so the expected 04 03 02 01 proves both the byte order and
    // that all four bytes are written.
    QTest::newRow("every byte") << 0 << 0x01020304 << QByteArray("\x04\x03\x02\x01", 4);
}

void TestPublish::patchVersionCode()
{
    QFETCH(int, bookType);
    QFETCH(int, versionCode);
    QFETCH(QByteArray, bytes);
    TMagazine magazine;
    magazine.settings.set_VersionCode(versionCode);
    // A default build request is enough here, because patching the version code needs no signing
    // data.
    const TBuildRequest build;
    TPublish publish(magazine, build);
    // The template must be chosen first, since bookResource() gives the root and the version code
    // position of the chosen template.
    publish.SelectTemplate(bookType);
    const QString root = publish.bookResource()->getRootPath();
    // The patched manifest goes to a copy in the publish temporary folder. The template's own
    // manifest under root stays as it was and serves as the original below.
    const QString folder = publish.PatchVersionCode(root);
    QCOMPARE(folder, PublishTempFolder());

    const QByteArray original = ReadTestFile(root + QStringLiteral("AndroidManifest.xml"));
    const QByteArray patched = ReadTestFile(folder + QStringLiteral("AndroidManifest.xml"));
    const int at = publish.bookResource()->VersionCodePosition();
    // The size is unchanged and only the four bytes at VersionCodePosition differ. Everything
    // before and after them must match the template byte for byte.
    QCOMPARE(patched.size(), original.size());
    QCOMPARE(patched.mid(at, 4), bytes);
    QCOMPARE(patched.left(at) + patched.mid(at + 4), original.left(at) + original.mid(at + 4));

    // A folder without a template manifest yields an empty path rather than an exception.
    QVERIFY(publish.PatchVersionCode(path(QStringLiteral("no-template/"))).isEmpty());
}

// Only entries under the top assets/ folder and the top resources.arsc are stored uncompressed.
// Every other file is deflated, and folders, even empty ones, become stored entries ending in "/".
void TestPublish::zipFolder()
{
    const QString build = path(QStringLiteral("zip/build/"));
    WriteTestFile(build + QStringLiteral("AndroidManifest.xml"), "manifest");
    WriteTestFile(build + QStringLiteral("classes.dex"), "dex");
    WriteTestFile(build + QStringLiteral("resources.arsc"), "table");
    // A resources.arsc below res/raw has the top file's name but must still be deflated, like
    // sub/assets/deep.txt below.
    WriteTestFile(build + QStringLiteral("res/raw/resources.arsc"), "only the top resource table is stored");
    WriteTestFile(build + QStringLiteral("res/drawable/icon.png"), "icon");
    WriteTestFile(build + QStringLiteral("assets/images.xml"), "<images/>");
    WriteTestFile(build + QStringLiteral("assets/media/clip.mp4"), "clip");
    WriteTestFile(build + QStringLiteral("sub/assets/deep.txt"), "only the top assets folder is stored");
    // Empty folders are made so that they must appear as their own entries, "lib/" and
    // "assets/empty/".
    QDir().mkpath(build + QStringLiteral("lib"));
    QDir().mkpath(build + QStringLiteral("assets/empty"));
    // A file of the build named like the app file, for example an app file named classes.dex.
    const QString unsignedPackage = path(QStringLiteral("zip/build.apk"));
    // A stale file sits at the package path. The entry list below shows it is replaced, not added
    // to.
    WriteTestFile(unsignedPackage, "left over from an earlier run");

    const TMagazine magazine;
    const TBuildRequest noRequest;
    const TPublish publish(magazine, noRequest);
    QString reason;
    // The package path is the build folder's path without its final separator plus ".apk", so
    // zip/build/ gives zip/build.apk.
    QCOMPARE(publish.ZipFolder(build, &reason), unsignedPackage);
    QVERIFY2(reason.isEmpty(), qPrintable(reason));

    QStringList entries;
    for (const TZipEntry &entry : zipEntries(unsignedPackage))
        entries << entry.name + (entry.stored ? QStringLiteral(" stored") : QStringLiteral(" deflated"));
    QCOMPARE(entries,
             (QStringList{"AndroidManifest.xml deflated", "assets/empty/ stored", "assets/images.xml stored",
                          "assets/media/clip.mp4 stored", "classes.dex deflated", "lib/ stored",
                          "res/drawable/icon.png deflated", "res/raw/resources.arsc deflated",
                          "resources.arsc stored", "sub/assets/deep.txt deflated"}));
    QCOMPARE(zipEntryBytes(unsignedPackage, QStringLiteral("assets/media/clip.mp4")), QByteArray("clip"));
    QCOMPARE(zipEntryBytes(unsignedPackage, QStringLiteral("classes.dex")), QByteArray("dex"));

    // A folder that does not exist yields an empty path. The reason argument can be left out.
    QVERIFY(publish.ZipFolder(path(QStringLiteral("zip/none/"))).isEmpty());
}

void TestPublish::publishBook_data()
{
    QTest::addColumn<int>("bookType");
    QTest::addColumn<QString>("publishId");
    QTest::newRow("without advertising") << 0 << "";
    // Both rows use the same destination, so the second build writes over the package the first
    // one left.
    QTest::newRow("with a banner, over the first package") << 1 << "pub-1234";
}

void TestPublish::publishBook()
{
    QFETCH(int, bookType);
    QFETCH(QString, publishId);
    TMagazine magazine;
    fillMagazine(magazine);
    // The destination folder does not exist yet and its name holds a space, so the build must make
    // it.
    const QString destination = path(QStringLiteral("out/new folder/mag.apk"));
    TBuildRequest build = request(destination);
    build.bookType = bookType;
    build.publishId = publishId;
    TPublish publish(magazine, build);
    QStringList reported;
    // Every progress report is recorded as "value/maximum text" and compared in full below.
    TJobContext job([&reported](int value, int maximum, const QString &text) {
        reported << QStringLiteral("%1/%2 %3").arg(value).arg(maximum).arg(text);
    });
    publish.PublishBook(&job);

    // Each step with its text, and the pages while they are written.
    QStringList steps;
    // Each step is reported as its index out of ps_StepCount. Inside ps_WritePages, every page
    // also reports as page/4 with message 313, for example "1/4 …" through "4/4 …".
    for (int step = 0; step < TPublish::ps_StepCount; ++step) {
        steps << QStringLiteral("%1/%2 %3")
                        .arg(step)
                        .arg(int(TPublish::ps_StepCount))
                        .arg(TPublish::StepText(TPublish::TPublishStep(step)));
        if (step == TPublish::ps_WritePages)
            for (int page = 1; page <= 4; ++page)
                steps << QStringLiteral("%1/4 %2").arg(page).arg(FormatMessage(313, page, 4));
    }
    QCOMPARE(reported, steps);

    const TCaptureResult badging =
        runTool(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), destination});
    QVERIFY2(badging.exitCode == 0, qPrintable(badging.output));
    for (const QString &line :
         {QStringLiteral("package: name='com.vendrix.books.mag' versionCode='1000' versionName='2.5'"),
          QStringLiteral("application-label:'Zeitschrift für Tests'")})
        QVERIFY2(badging.output.contains(line), qPrintable(badging.output));
    // The INTERNET permission is present only in the advertising template, book type 1.
    QCOMPARE(badging.output.contains(QStringLiteral("android.permission.INTERNET")), bookType == 1);
    const QStringList failures = apkAcceptanceFailures(destination);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    QStringList names;
    // Folder entries are skipped. Each file must be stored exactly when it lies under assets/ or
    // is the top resources.arsc, the same rule zipFolder checks before signing.
    for (const TZipEntry &entry : zipEntries(destination)) {
        names << entry.name;
        if (!entry.name.endsWith(QLatin1Char('/')))
            QVERIFY2(entry.stored == (entry.name.startsWith(QStringLiteral("assets/")) ||
                                      entry.name == QLatin1String("resources.arsc")),
                     qPrintable(entry.name));
    }
    names.sort();
    // The zip's empty lib/ folder entry is gone: apksigner keeps files only, which is all Android reads.
    QStringList expected{"AndroidManifest.xml",
                         "META-INF/MANIFEST.MF",
                         "META-INF/PUBLISH.RSA",
                         "META-INF/PUBLISH.SF",
                         "assets/cover.png",
                         "assets/cover.xml",
                         "assets/embedded_audio1_4.ogg",
                         "assets/embedded_gif1_6.gif",
                         "assets/embedded_image1_3.png",
                         "assets/embedded_video1_5.mp4",
                         "assets/image1.jpg",
                         "assets/image2.png",
                         "assets/image3.jpg",
                         "assets/images.xml",
                         "assets/pdffile1.pdf",
                         "assets/search.xml",
                         "assets/thumbnail1.png",
                         "assets/thumbnail2.png",
                         "assets/thumbnail3.png",
                         "assets/thumbnail4.png",
                         "classes.dex",
                         "res/drawable/icon.png",
                         "res/drawable/load.png",
                         "res/drawable/thumbnail.png",
                         "res/layout/reader.xml",
                         "resources.arsc"};
    // The template's res/raw (the reader page, its scripts and pdf.js) goes in whole.
    const QStringList raw =
        QDir(publish.bookResource()->getRootPath() + QStringLiteral("res/raw")).entryList(QDir::Files);
    // This guards against an empty res/raw, which would make the comparison pass without checking
    // any raw file.
    QVERIFY(raw.contains(QStringLiteral("reader.html")));
    for (const QString &file : raw)
        expected << QStringLiteral("res/raw/") + file;
    expected.sort();
    QCOMPARE(names, expected);

    const int at = publish.bookResource()->VersionCodePosition();
    // These are the same bytes patchVersionCode checks, here read from the signed package.
    QCOMPARE(zipEntryBytes(destination, QStringLiteral("AndroidManifest.xml")).mid(at, 4),
             QByteArray("\xE8\x03\x00\x00", 4));
    // The entry is written out to a file because describeXml takes a path. Its first item is the
    // root element with its attributes, and publishId is empty in the first row.
    WriteTestFile(path(QStringLiteral("images.xml")),
                  zipEntryBytes(destination, QStringLiteral("assets/images.xml")));
    const QString root = describeXml(path(QStringLiteral("images.xml"))).value(0);
    QCOMPARE(root, QStringLiteral(
                       "images publishId=\"%1\" ApplicationName=\"Zeitschrift für Tests\" adPosition=\"1\" "
                       "showThumbnail=\"true\" textDirection=\"0\"")
                       .arg(publishId));
    QImage icon;
    QVERIFY(icon.loadFromData(zipEntryBytes(destination, QStringLiteral("res/drawable/icon.png")), "PNG"));
    QCOMPARE(icon.pixelColor(3, 3), QColor(Qt::yellow));

    // Nothing is left behind: no build folder, no partly written package beside the destination.
    QCOMPARE(buildLeftovers(), QStringList());
    // Hidden files are listed too, so a partly written package with a hidden name would also fail
    // the check.
    QCOMPARE(QDir(path(QStringLiteral("out/new folder"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"mag.apk"});
}

void TestPublish::failedBuildKeepsDestination_data()
{
    QTest::addColumn<QString>("damagedFile"); // below the template, in a program folder of the test's own
    QTest::addColumn<QByteArray>("damage");   // its new content; empty: one byte changed
    QTest::addColumn<bool>("removePage");
    QTest::addColumn<QString>("storePassword");
    // The whole message, or its start when it ends with a line break and a tool's text follows;
    // empty: a jar's own text, with "Exception".
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("pdf"); // a PDF page added: "beyond" its end, "damaged", "protected"
    // With an empty damage value, the lowest bit of byte 100 in the template's code file is
    // flipped.
    QTest::newRow("damaged template code file")
        << "classes_reg.dex" << QByteArray() << false << "907718" << FormatMessage(55) << "";
    const QString problemPdf = path(QStringLiteral("src/problem.pdf"));
    // The problem PDF has three pages, and this row asks for zero-based index 4.
    QTest::newRow("PDF page beyond the PDF")
        << "" << QByteArray() << false << "907718" << FormatMessage(414, 5, 5, problemPdf) << "beyond";
    QTest::newRow("damaged PDF") << "" << QByteArray() << false << "907718" << FormatMessage(415, problemPdf)
                                 << "damaged";
    QTest::newRow("protected PDF") << "" << QByteArray() << false << "907718"
                                   << FormatMessage(415, problemPdf) << "protected";
    // The template manifest is replaced by just four bytes.
    QTest::newRow("template manifest cut short") << "AndroidManifest.xml" << QByteArray("\x03\x00\x08\x00", 4)
                                                 << false << "907718" << FormatMessage(81) << "";
    // The row has no message, so only "Exception" is looked for in the jar's text.
    QTest::newRow("template manifest the jar cannot read")
        << "AndroidManifest.xml" << QByteArray(4096, 'x') << false << "907718"
        << ""
        << "";
    // src/gone.jpg is never written, so adding it as a page points at a missing file.
    QTest::newRow("missing page file") << "" << QByteArray() << true << "907718"
                                       << FormatMessage(93, path(QStringLiteral("src/gone.jpg"))) << "";
    // The password holds quotes, a "$(…)" sequence and a non-ASCII letter. The error must not
    // repeat it, and message 350 gets an empty argument.
    QTest::newRow("wrong keystore password")
        << "" << QByteArray() << false << "wrong-1 \"$(id)\" ü" << FormatMessage(350, QString()) << "";
}

void TestPublish::failedBuildKeepsDestination()
{
    QFETCH(QString, damagedFile);
    QFETCH(QByteArray, damage);
    QFETCH(bool, removePage);
    QFETCH(QString, storePassword);
    QFETCH(QString, message);
    QFETCH(QString, pdf);
    // Damage is only ever done to a copy of Resources and Tools, which SetProgramFolder then makes
    // current. cleanup switches back after the test.
    if (!damagedFile.isEmpty()) {
        // A program folder of the test's own: the build tree's templates must stay whole.
        const QString program = path(QStringLiteral("program/"));
        QDir(program).removeRecursively();
        QVERIFY(CopyFolder(QStringLiteral(PAGELARK_PROGRAM_DIR "Resources"),
                           program + QStringLiteral("Resources")));
        QVERIFY(CopyFolder(QStringLiteral(PAGELARK_PROGRAM_DIR "Tools"), program + QStringLiteral("Tools")));
        QFile file(program + QStringLiteral("Resources/DadoDevezive/") + damagedFile);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Flipping byte 100 needs a file longer than 100 bytes.
        if (damage.isEmpty())
            bytes[100] = char(bytes[100] ^ 0x01);
        else
            bytes = damage;
        // The file is truncated before the rewrite so that a shorter replacement leaves no old
        // bytes behind.
        QVERIFY(file.resize(0));
        file.write(bytes);
        file.close();
        SetProgramFolder(program);
    }
    TMagazine magazine;
    fillMagazine(magazine);
    if (removePage)
        addPage(magazine, path(QStringLiteral("src/gone.jpg")));
    if (!pdf.isEmpty()) {
        const QString problem = path(QStringLiteral("src/problem.pdf"));
        // The damaged PDF is cut off inside its first object. The other rows get a three-page PDF,
        // which is password-protected only in the "protected" row.
        if (pdf == QLatin1String("damaged"))
            QVERIFY(WriteTestFile(problem, "%PDF-1.4\n1 0 obj << /Type /Cat"));
        else
            QVERIFY(WriteTestPdf(problem, 3,
                                 pdf == QLatin1String("protected") ? QStringLiteral("secret") : QString()));
        // Only the "beyond" row asks for index 4, which lies past the last of the three pages. The
        // other rows ask for index 0.
        addPdfPage(magazine, problem, pdf == QLatin1String("beyond") ? 4 : 0,
                   path(QStringLiteral("src/pdf7.jpg")), TImageInfo::rt_PdfPage);
    }
    const QString destination = path(QStringLiteral("failing/mag.apk"));
    // The destination already holds an older package, so the test can show that a failed build
    // never touches it.
    WriteTestFile(destination, "an older package");
    TBuildRequest build = request(destination);
    build.storePassword = storePassword;
    TPublish publish(magazine, build);
    try {
        publish.PublishBook();
        QFAIL("the build must fail");
    } catch (const EPagelarkError &error) {
        // An empty message means a jar failed, so only "Exception" is required. A message ending
        // in a line break is a prefix followed by the tool's text, and any other message must
        // match in full.
        if (message.isEmpty())
            QVERIFY2(error.message().contains(QStringLiteral("Exception")), qPrintable(error.message()));
        else if (message.endsWith(QLatin1Char('\n')))
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        else
            QCOMPARE(error.message(), message);
        // Whichever row runs, the store password given to the build must not appear in the error
        // text.
        QVERIFY2(!error.message().contains(storePassword), qPrintable(error.message()));
    }
    QCOMPARE(ReadTestFile(destination), QByteArray("an older package"));
    QCOMPARE(QDir(path(QStringLiteral("failing"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"mag.apk"});
    // A failed build leaves no build folder behind: they grow to hundreds of megabytes.
    QCOMPARE(buildLeftovers(), QStringList());
}

void TestPublish::cancelledBuildLeavesNothing_data()
{
    QTest::addColumn<int>("cancelAtStep");
    QTest::newRow("while the pages are written") << int(TPublish::ps_WritePages);
    QTest::newRow("while the package is aligned") << int(TPublish::ps_AlignPackage);
    QTest::newRow("while the package is signed") << int(TPublish::ps_SignPackage);
}

void TestPublish::cancelledBuildLeavesNothing()
{
    QFETCH(int, cancelAtStep);
    TMagazine magazine;
    fillMagazine(magazine);
    const QString destination = path(QStringLiteral("cancelled/mag.apk"));
    WriteTestFile(destination, "an older package");
    const TBuildRequest build = request(destination);
    TPublish publish(magazine, build);
    // The pointer is declared before the job so that the lambda can capture it by reference. It is
    // set only once the job exists, because the lambda cannot name the job inside its own
    // initializer.
    TJobContext *running = nullptr;
    TJobContext job([&running, cancelAtStep](int value, int maximum, const QString &) {
        // Cancelled as a window's Cancel does it: from the outside, while the step runs.
        if (maximum == TPublish::ps_StepCount && value == cancelAtStep)
            running->cancel();
    });
    running = &job;
    // Cancelling must surface as ECancelled. The older package must stay byte for byte, and no
    // build folder or package may be left.
    QVERIFY_THROWS_EXCEPTION(ECancelled, publish.PublishBook(&job));
    QCOMPARE(ReadTestFile(destination), QByteArray("an older package"));
    QCOMPARE(QDir(path(QStringLiteral("cancelled"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"mag.apk"});
    QCOMPARE(buildLeftovers(), QStringList());
}

void TestPublish::deadBuildsCleanedUp()
{
    // What a build killed on its way left: its folder, its unsigned and its aligned package.
    const QString dead = PublishTempFolder() + QStringLiteral("build-DadoDevezive-Ab3xYz");
    QVERIFY(WriteTestFile(dead + QStringLiteral("/assets/images.xml"), "<images/>"));
    QVERIFY(WriteTestFile(dead + QStringLiteral(".apk"), "PK"));
    QVERIFY(WriteTestFile(dead + QStringLiteral(".apk.aligned"), "PK"));
    // This file does not match build-*, so the clean-up must leave it in place.
    const QString other = PublishTempFolder() + QStringLiteral("notes.txt");
    QVERIFY(WriteTestFile(other, "not a build's"));
    TMagazine magazine;
    fillMagazine(magazine);
    // The build's own folder must have the name the clean-up looks for, or a killed build's stays.
    QStringList ownFolders;
    TJobContext job([&ownFolders](int value, int maximum, const QString &) {
        // When ps_CopyTemplate is reported, exactly one entry may match build-*: the build's own
        // folder. That also shows the dead folder and its two packages were already gone by then.
        if (maximum == TPublish::ps_StepCount && value == TPublish::ps_CopyTemplate)
            ownFolders = buildLeftovers();
    });
    // The build object is a temporary that is made and used in a single expression.
    TPublish(magazine, request(path(QStringLiteral("dead/mag.apk")))).PublishBook(&job);
    QCOMPARE(buildLeftovers(), QStringList());
    QVERIFY(QFileInfo::exists(other));
    QCOMPARE(ownFolders.size(), 1);
    // The build's own folder must be named build-, the template folder's name, a dash, and six
    // letters or digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^build-DadoDevezive-[A-Za-z0-9]{6}$"))
                 .match(ownFolders[0])
                 .hasMatch(),
             qPrintable(ownFolders[0]));
}

void TestPublish::appPackageHoldsCodeAndManifest_data()
{
    QTest::addColumn<QStringList>("entries"); // each with a byte of content; "name=" empty
    QTest::addColumn<QString>("missing");     // empty: accepted
    QTest::newRow("complete") << QStringList{"AndroidManifest.xml", "classes.dex", "resources.arsc",
                                             "assets/a"}
                              << "";
    QTest::newRow("no code") << QStringList{"AndroidManifest.xml", "resources.arsc"} << "classes.dex";
    // A classes.dex of zero bytes counts as missing, just as if there were no entry.
    QTest::newRow("empty code") << QStringList{"AndroidManifest.xml", "classes.dex=", "resources.arsc"}
                                << "classes.dex";
    QTest::newRow("no manifest") << QStringList{"classes.dex", "resources.arsc"} << "AndroidManifest.xml";
    QTest::newRow("no resources") << QStringList{"AndroidManifest.xml", "classes.dex"} << "resources.arsc";
}

void TestPublish::appPackageHoldsCodeAndManifest()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, missing);
    const QString package = path(QStringLiteral("check/app.apk"));
    QDir().mkpath(path(QStringLiteral("check")));
    // The old package is removed and the archive opened with ZIP_TRUNCATE, so each row starts from
    // an empty zip.
    QFile::remove(package);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(zip);
    // zip_source_buffer reads this buffer until zip_close, so the buffer is static to outlive the
    // loop.
    static const char content[] = "x";
    for (const QString &entry : entries) {
        const bool empty = entry.endsWith(QLatin1Char('='));
        const QByteArray name = QString(entry).remove(QLatin1Char('=')).toUtf8();
        // Names ending in "=" get zero bytes of content, and all other entries get the one byte
        // "x".
        zip_file_add(zip, name.constData(), zip_source_buffer(zip, content, empty ? 0 : 1, 0), 0);
    }
    // zip_close is what writes the archive, and it returns 0 on success.
    QCOMPARE(zip_close(zip), 0);
    // The second argument is the name shown in messages. The checked path never appears in them.
    if (missing.isEmpty())
        CheckAppPackage(package, QStringLiteral("shown.apk"));
    else
        try {
            CheckAppPackage(package, QStringLiteral("shown.apk"));
            QFAIL("accepted");
        } catch (const EPagelarkError &error) {
            // Message 413 names the shown package and the first required entry that is missing or
            // empty.
            QCOMPARE(error.message(), FormatMessage(413, QStringLiteral("shown.apk"), missing));
        }
}

QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
