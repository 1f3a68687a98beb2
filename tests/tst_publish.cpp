// The build driver end to end with the real templates, jars, zipalign, apksigner and libPDFLib.so:
// the built package is checked by aapt, apksigner and zipalign, entry by entry, and failed builds
// must leave the destination as it was and never show a password.
#include "publish/uAssetDocuments.h"
#include "publish/uKeyTool.h"
#include "publish/uPublish.h"
#include "apkchecks.h"
#include "publishfixtures.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fixtures;

namespace
{

TCaptureResult run(const QString &program, const QStringList &arguments)
{
    return RunAndCapture(program, arguments, QDir::tempPath());
}

// Folders a build leaves in the temporary folder ("DadoDevezive" and ten digits).
QStringList buildFolders()
{
    return QDir(PublishTempFolder()).entryList({QStringLiteral("DadoDevezive*")}, QDir::Dirs);
}

} // namespace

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

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // Pages of every kind: two image pages (the first with objects of every kind), PDF pages 7 and 8
    // of one PDF, the second shown from the PDF itself.
    void fillMagazine(TTestMagazine &magazine) const;
    QTemporaryDir fTemp;
    QString fKeystore;
};

void TestPublish::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    writePicture(path(QStringLiteral("src/page1.jpg")), 320, 400, Qt::red);
    writePicture(path(QStringLiteral("src/page2.png")), 320, 400, Qt::green);
    writePicture(path(QStringLiteral("src/pdf7.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("src/pdf8.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("src/cover.jpg")), 300, 400, Qt::blue);
    writePicture(path(QStringLiteral("src/icon.bmp")), 96, 96, Qt::yellow);
    WriteTestFile(path(QStringLiteral("src/issue.pdf")), linkedPdf());
    WriteTestFile(path(QStringLiteral("src/sound.ogg")), "OggS object audio");
    WriteTestFile(path(QStringLiteral("src/clip.mp4")), "....ftypmp42 video");
    WriteTestFile(path(QStringLiteral("src/anim.gif")), animatedGif({Qt::red, Qt::blue}));

    TKeyTool keyTool;
    keyTool.KeyPath = path(QStringLiteral("keys/publish.key"));
    keyTool.KeyPassword = QStringLiteral("907718");
    keyTool.CreatorName = QStringLiteral("Vendrix");
    QDir().mkpath(path(QStringLiteral("keys")));
    keyTool.CreateKey();
    fKeystore = keyTool.KeyPath;
}

void TestPublish::cleanup()
{
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
}

void TestPublish::fillMagazine(TTestMagazine &magazine) const
{
    TUser &user = magazine.user;
    user.set_ApplicationName(QStringLiteral("Zeitschrift für Tests"));
    user.set_PackagePrefix(QStringLiteral("com. vendrix. books")); // the spaces go
    user.set_packageName(QStringLiteral("mag"));
    user.set_VersionCode(1000);
    user.set_VersionName(QStringLiteral("2.5"));
    user.set_applicationIcon(path(QStringLiteral("src/icon.bmp")));
    user.set_coverPath(path(QStringLiteral("src/cover.jpg")));
    user.set_addCover(true);
    magazine.custom.Add({QStringLiteral("issue"), QStringLiteral("7")});

    TImageInfo *first = magazine.addPage(path(QStringLiteral("src/page1.jpg")));
    auto *link = addObject<TLinkEmbeddedInfo>(first, 10, 10, 100, 50);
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
    magazine.addPage(path(QStringLiteral("src/page2.png")))
        ->set_searchText(QStringLiteral("green page"));
    magazine.addPdfPage(path(QStringLiteral("src/issue.pdf")), 6, path(QStringLiteral("src/pdf7.jpg")), 0);
    magazine.addPdfPage(path(QStringLiteral("src/issue.pdf")), 7, path(QStringLiteral("src/pdf8.jpg")), 1);
}

void TestPublish::patchVersionCode_data()
{
    QTest::addColumn<int>("bookType");
    QTest::addColumn<int>("versionCode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("1000, no advertising") << 0 << 1000 << QByteArray("\xE8\x03\x00\x00", 4);
    QTest::newRow("1000, advertising") << 1 << 1000 << QByteArray("\xE8\x03\x00\x00", 4);
    QTest::newRow("every byte") << 0 << 0x01020304 << QByteArray("\x04\x03\x02\x01", 4);
}

void TestPublish::patchVersionCode()
{
    QFETCH(int, bookType);
    QFETCH(int, versionCode);
    QFETCH(QByteArray, bytes);
    TTestMagazine magazine(fTemp.path());
    magazine.user.set_VersionCode(versionCode);
    const std::unique_ptr<TCoverConfig> cover = magazine.cover();
    TPublish publish(magazine.pages, *cover, magazine.user);
    publish.SelectTemplate(bookType);
    const QString root = publish.bookResource()->getRootPath();
    const QString folder = publish.PatchVersionCode(root);
    QCOMPARE(folder, PublishTempFolder());

    const QByteArray original = ReadTestFile(root + QStringLiteral("AndroidManifest.xml"));
    const QByteArray patched = ReadTestFile(folder + QStringLiteral("AndroidManifest.xml"));
    const int at = publish.bookResource()->VersionCodePosition();
    QCOMPARE(patched.size(), original.size());
    QCOMPARE(patched.mid(at, 4), bytes);
    QCOMPARE(patched.left(at) + patched.mid(at + 4), original.left(at) + original.mid(at + 4));

    QVERIFY(publish.PatchVersionCode(path(QStringLiteral("no-template/"))).isEmpty());
}

void TestPublish::zipFolder()
{
    const QString build = path(QStringLiteral("zip/build/"));
    WriteTestFile(build + QStringLiteral("AndroidManifest.xml"), "manifest");
    WriteTestFile(build + QStringLiteral("classes.dex"), "dex");
    WriteTestFile(build + QStringLiteral("resources.arsc"), "table");
    WriteTestFile(build + QStringLiteral("res/raw/resources.arsc"), "only the top resource table is stored");
    WriteTestFile(build + QStringLiteral("res/drawable/icon.png"), "icon");
    WriteTestFile(build + QStringLiteral("assets/images.xml"), "<images/>");
    WriteTestFile(build + QStringLiteral("assets/media/clip.mp4"), "clip");
    WriteTestFile(build + QStringLiteral("sub/assets/deep.txt"), "only the top assets folder is stored");
    QDir().mkpath(build + QStringLiteral("lib"));
    QDir().mkpath(build + QStringLiteral("assets/empty"));
    WriteTestFile(build + QStringLiteral("app.apk"), "left over from an earlier run");

    TTestMagazine magazine(fTemp.path());
    const std::unique_ptr<TCoverConfig> cover = magazine.cover();
    const TPublish publish(magazine.pages, *cover, magazine.user);
    const QString destination = path(QStringLiteral("zip/out/new/app.apk"));
    QString reason;
    QCOMPARE(publish.ZipFolder(build, destination, &reason), build + QStringLiteral("app.apk"));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    QVERIFY(QFileInfo(path(QStringLiteral("zip/out/new"))).isDir());

    QStringList entries;
    for (const TZipEntry &entry : zipEntries(build + QStringLiteral("app.apk")))
        entries << entry.name + (entry.stored ? QStringLiteral(" stored") : QStringLiteral(" deflated"));
    QCOMPARE(entries,
             (QStringList{"AndroidManifest.xml deflated", "assets/empty/ stored", "assets/images.xml stored",
                          "assets/media/clip.mp4 stored", "classes.dex deflated", "lib/ stored",
                          "res/drawable/icon.png deflated", "res/raw/resources.arsc deflated",
                          "resources.arsc stored", "sub/assets/deep.txt deflated"}));
    QCOMPARE(zipEntryBytes(build + QStringLiteral("app.apk"), QStringLiteral("assets/media/clip.mp4")),
             QByteArray("clip"));

    QVERIFY(publish.ZipFolder(path(QStringLiteral("zip/none/")), destination).isEmpty());
}

void TestPublish::publishBook_data()
{
    QTest::addColumn<int>("bookType");
    QTest::addColumn<QString>("publishId");
    QTest::newRow("without advertising") << 0 << "";
    QTest::newRow("with a banner, over the first package") << 1 << "pub-1234";
}

void TestPublish::publishBook()
{
    QFETCH(int, bookType);
    QFETCH(QString, publishId);
    TTestMagazine magazine(fTemp.path());
    fillMagazine(magazine);
    const std::unique_ptr<TCoverConfig> cover = magazine.cover();
    TPublish publish(magazine.pages, *cover, magazine.user);
    QSignalSpy steps(&publish, &TPublish::stepStarted);
    QSignalSpy pages(&publish, &TPublish::pageWritten);
    const QString destination = path(QStringLiteral("out/new folder/mag.apk"));
    publish.PublishBook(fKeystore, QStringLiteral("907718"), QStringLiteral("publish"),
                        QStringLiteral("907718"), destination, bookType, publishId);

    QStringList stepTexts, expectedSteps;
    for (const QList<QVariant> &step : steps)
        stepTexts
            << QStringLiteral("%1/%2 %3").arg(step[0].toInt()).arg(step[1].toInt()).arg(step[2].toString());
    for (int step = 0; step < TPublish::ps_StepCount; ++step)
        expectedSteps << QStringLiteral("%1/%2 %3")
                             .arg(step)
                             .arg(int(TPublish::ps_StepCount))
                             .arg(TPublish::StepText(TPublish::TPublishStep(step)));
    QCOMPARE(stepTexts, expectedSteps);
    QCOMPARE(pages.last(), (QList<QVariant>{4, 4}));

    const TCaptureResult badging =
        run(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), destination});
    QVERIFY2(badging.exitCode == 0, qPrintable(badging.output));
    for (const QString &line :
         {QStringLiteral("package: name='com.vendrix.books.mag' versionCode='1000' versionName='2.5'"),
          QStringLiteral("application-label:'Zeitschrift für Tests'")})
        QVERIFY2(badging.output.contains(line), qPrintable(badging.output));
    QCOMPARE(badging.output.contains(QStringLiteral("android.permission.INTERNET")), bookType == 1);
    const QStringList failures = apkAcceptanceFailures(destination);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    QStringList names;
    for (const TZipEntry &entry : zipEntries(destination)) {
        names << entry.name;
        if (!entry.name.endsWith(QLatin1Char('/')))
            QVERIFY2(entry.stored == (entry.name.startsWith(QStringLiteral("assets/")) ||
                                      entry.name == QLatin1String("resources.arsc")),
                     qPrintable(entry.name));
    }
    names.sort();
    // The zip's empty lib/ folder entry is gone: apksigner keeps files only, which is all Android reads.
    QCOMPARE(names, (QStringList{"AndroidManifest.xml",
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
                                 "res/raw/reader.html",
                                 "resources.arsc"}));

    const int at = publish.bookResource()->VersionCodePosition();
    QCOMPARE(zipEntryBytes(destination, QStringLiteral("AndroidManifest.xml")).mid(at, 4),
             QByteArray("\xE8\x03\x00\x00", 4));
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
    QCOMPARE(buildFolders(), QStringList());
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
    QTest::newRow("damaged template code file")
        << "classes_reg.dex" << QByteArray() << false << "907718" << FormatMessage(55);
    QTest::newRow("template manifest cut short") << "AndroidManifest.xml" << QByteArray("\x03\x00\x08\x00", 4)
                                                 << false << "907718" << FormatMessage(81);
    QTest::newRow("template manifest the jar cannot read")
        << "AndroidManifest.xml" << QByteArray(4096, 'x') << false << "907718"
        << "";
    QTest::newRow("missing page file")
        << "" << QByteArray() << true << "907718" << FormatMessage(93, path(QStringLiteral("src/gone.jpg")));
    QTest::newRow("wrong keystore password")
        << "" << QByteArray() << false << "wrong-1 \"$(id)\" ü" << FormatMessage(350, QString());
}

void TestPublish::failedBuildKeepsDestination()
{
    QFETCH(QString, damagedFile);
    QFETCH(QByteArray, damage);
    QFETCH(bool, removePage);
    QFETCH(QString, storePassword);
    QFETCH(QString, message);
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
        if (damage.isEmpty())
            bytes[100] = char(bytes[100] ^ 0x01);
        else
            bytes = damage;
        QVERIFY(file.resize(0));
        file.write(bytes);
        file.close();
        SetProgramFolder(program);
    }
    TTestMagazine magazine(fTemp.path());
    fillMagazine(magazine);
    if (removePage)
        magazine.addPage(path(QStringLiteral("src/gone.jpg")));
    const QString destination = path(QStringLiteral("failing/mag.apk"));
    WriteTestFile(destination, "an older package");
    const std::unique_ptr<TCoverConfig> cover = magazine.cover();
    TPublish publish(magazine.pages, *cover, magazine.user);
    try {
        publish.PublishBook(fKeystore, storePassword, QStringLiteral("publish"), QStringLiteral("907718"),
                            destination, 0, QString());
        QFAIL("the build must fail");
    } catch (const EPagelarkError &error) {
        if (message.isEmpty())
            QVERIFY2(error.message().contains(QStringLiteral("Exception")), qPrintable(error.message()));
        else if (message.endsWith(QLatin1Char('\n')))
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        else
            QCOMPARE(error.message(), message);
        QVERIFY2(!error.message().contains(storePassword), qPrintable(error.message()));
    }
    QCOMPARE(ReadTestFile(destination), QByteArray("an older package"));
    QCOMPARE(QDir(path(QStringLiteral("failing"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{"mag.apk"});
    // The failed build's folder stays for a look; a damaged template stops before anything is in it.
    const QStringList left = buildFolders();
    QCOMPARE(left.size(), 1);
    if (damagedFile == QLatin1String("classes_reg.dex"))
        QCOMPARE(QDir(PublishTempFolder() + left.first()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    QVERIFY(DeleteFolder(PublishTempFolder() + left.first()));
}

QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
