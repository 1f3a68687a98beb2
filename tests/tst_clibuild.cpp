// The real pagelark-cli build on a project document: the steps it prints, the package it makes
// (checked by apksigner, zipalign and aapt as phones and stores do), a new keystore, advertising,
// a password full of shell characters, and failures that exit non-zero and leave the destination
// as it was.
#include "publish/uKeyTool.h"
#include "publish/uAssetDocuments.h"
#include "publish/uPublish.h"
#include "model/uProjectDocument.h"
#include "apkchecks.h"
#include "publishfixtures.h"

#include "clirun.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace fixtures;

namespace
{

// The existing keystore's: it must reach the signer as typed, never through a shell.
const QString existingPassword = QStringLiteral("se cret \"1\" $(id) 'ü'");

// What the command prints while it builds: each step of the build driver, numbered.
// Whether standard error shows the build's steps in order, each on a line of its own.
bool showsSteps(const QString &err)
{
    const QStringList lines = err.split(QLatin1Char('\n'));
    qsizetype at = 0;
    for (int step = 0; step < TPublish::ps_StepCount; ++step) {
        // indexOf gives -1 when the text is missing from that point on, which ends the check with
        // false.
        at = lines.indexOf(TPublish::StepText(TPublish::TPublishStep(step)), at);
        if (at < 0)
            return false;
    }
    return true;
}

} // namespace

class TestCliBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buildWithNewKeystore();
    void buildWithAdvertising();
    void failures_data();
    void failures();
    void interruptLeavesNothing_data();
    void interruptLeavesNothing();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
    QString fProject;
    // Path of the keystore that initTestCase creates with the password full of shell characters.
    QString fKeystore;
};

void TestCliBuild::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    // The page pictures' pixel sizes do not decide the object positions. The expected fractions
    // show objects are placed on a 1600 by 2000 grid.
    writePicture(path(QStringLiteral("mag/page1.jpg")), 320, 400, Qt::red);
    writePicture(path(QStringLiteral("mag/page2.png")), 320, 400, Qt::green);
    writePicture(path(QStringLiteral("mag/pdf7.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("mag/pdf8.jpg")), 300, 400, Qt::white);
    writePicture(path(QStringLiteral("mag/load.bmp")), 32, 32, Qt::blue);
    // The set-up adds no links to the PDF pages. The three links expected on the page with PDF
    // index 6 therefore come from this file.
    WriteTestFile(path(QStringLiteral("mag/issue.pdf")), linkedPdf());
    WriteTestFile(path(QStringLiteral("mag/song.mp3")), "ID3 page audio");
    WriteTestFile(path(QStringLiteral("mag/sound.ogg")), "OggS object audio");
    WriteTestFile(path(QStringLiteral("mag/clip.mp4")), "....ftypmp42 video");
    WriteTestFile(path(QStringLiteral("mag/anim.gif")), animatedGif({Qt::red, Qt::blue}));

    TMagazine magazine;
    TMagazineSettings &user = magazine.settings;
    user.set_ApplicationName(QStringLiteral("CLI Magazine"));
    user.set_PackagePrefix(QStringLiteral("com.vendrix.cli"));
    user.set_packageName(QStringLiteral("climag"));
    user.set_VersionCode(7);
    user.set_VersionName(QStringLiteral("1.2.3"));
    user.set_loadingIcon(path(QStringLiteral("mag/load.bmp")));
    // This icon file is never written. The build warns about it and keeps the template's icon,
    // which buildWithNewKeystore checks.
    user.set_applicationIcon(path(QStringLiteral("mag/gone-icon.png")));
    user.set_coverPath(QStringLiteral(PAGELARK_PROGRAM_DIR "default_cover.png"));
    user.set_addCover(true);
    user.set_author(QStringLiteral("Ann Lee"));
    user.set_blog_url(QStringLiteral("https://blog.example.com"));
    // Every setting whose name starts with "in_" gets its own name plus " text", so each can be
    // found in cover.xml, such as "in_Start text".
    for (const TMagazineSettings::Setting &setting : TMagazineSettings::Settings())
        if (QLatin1String(setting.name).startsWith(QLatin1String("in_")))
            setting.setValueText(user, QLatin1String(setting.name) + QStringLiteral(" text"));
    magazine.custom.Add({QStringLiteral("edition"), QStringLiteral("spring")});

    // The first page carries page audio and one object of each kind. These become embeddedType 0
    // to 5 in images.xml.
    TImageInfo &first = addPage(magazine, path(QStringLiteral("mag/page1.jpg")));
    first.set_audioFile(path(QStringLiteral("mag/song.mp3")));
    // On the 1600 by 2000 grid, (160, 200, 320, 100) gives left 0.1, top 0.1, width 0.2 and height
    // 0.05.
    addObject<TLinkEmbeddedInfo>(first, 160, 200, 320, 100)
        ->set_linkDest(QStringLiteral("https://example.com/"));
    auto text = addObject<TTextEmbeddedInfo>(first, 0, 0, 800, 1000);
    text->set_text(QStringLiteral("Grüße & <Küsse>"));
    text->set_fontSize(14);
    // 0x00FF00 is written with a full alpha byte, as 0xFF00FF00. Read as a signed 32-bit number
    // that is 4278255360 - 4294967296 = -16711936.
    text->set_fontColor(0x00FF00);
    text->set_Bold(true);
    auto picture = addObject<TImageEmbeddedInfo>(first, 400, 500, 800, 100);
    picture->set_resourceFile(path(QStringLiteral("mag/page2.png")));
    picture->set_clickType(0);
    picture->set_clickDesc(QStringLiteral("2"));
    addObject<TAudioEmbeddedInfo>(first, 0, 0, 16, 20)
        ->set_resourceFile(path(QStringLiteral("mag/sound.ogg")));
    auto video = addObject<TVideoEmbeddedInfo>(first, 0, 0, 16, 20);
    video->set_resourceFile(path(QStringLiteral("mag/clip.mp4")));
    video->set_previewImage(path(QStringLiteral("mag/page2.png")));
    addObject<TGifEmbeddedInfo>(first, 0, 0, 16, 20)->set_resourceFile(path(QStringLiteral("mag/anim.gif")));
    addPage(magazine, path(QStringLiteral("mag/page2.png")));
    // The last argument becomes the record's imageType. Index 6 is stored as picture image3.jpg
    // (type 0), and index 7 as the PDF itself, pdffile1.pdf (type 1).
    addPdfPage(magazine, path(QStringLiteral("mag/issue.pdf")), 6, path(QStringLiteral("mag/pdf7.jpg")), 0);
    addPdfPage(magazine, path(QStringLiteral("mag/issue.pdf")), 7, path(QStringLiteral("mag/pdf8.jpg")), 1);
    fProject = path(QStringLiteral("mag/magazine.xml"));
    SaveProjectDocument(fProject, magazine);

    TKeyTool keyTool;
    keyTool.KeyPath = path(QStringLiteral("keys/Existing.key"));
    keyTool.KeyPassword = existingPassword;
    keyTool.CreatorName = QStringLiteral("Vendrix");
    QDir().mkpath(path(QStringLiteral("keys")));
    // Creates the keystore in process, so the command must later open it with the same password as
    // typed.
    keyTool.CreateKey();
    fKeystore = keyTool.KeyPath;
}

void TestCliBuild::buildWithNewKeystore()
{
    const QString keystore = path(QStringLiteral("keys/CliKeys.key"));
    const QString apk = path(QStringLiteral("out/CLI Magazine.apk"));
    // A new keystore at a path that does not exist yet. Standard output must show two lines: the
    // keystore message, then the package message.
    const TCliRun result = RunCli({QStringLiteral("build"), fProject, QStringLiteral("--out"), apk,
                                QStringLiteral("--keystore"), keystore, QStringLiteral("--storepass"),
                                QStringLiteral("907718"), QStringLiteral("--new-keystore")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out, FormatMessage(341, keystore) + QLatin1Char('\n') + FormatMessage(66, apk) + QLatin1Char('\n'));
    QVERIFY2(showsSteps(result.err), qPrintable(result.err));
    QVERIFY2(result.err.contains(FormatMessage(339, path(QStringLiteral("mag/gone-icon.png")))), qPrintable(result.err));

    const QStringList failures = apkAcceptanceFailures(apk);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // aapt's badging joins the prefix and package name as "com.vendrix.cli.climag" and reports the
    // version code, version name and label.
    const TCaptureResult badging =
        runTool(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), apk});
    for (const QString &line :
         {QStringLiteral("package: name='com.vendrix.cli.climag' versionCode='7' versionName='1.2.3'"),
          QStringLiteral("application-label:'CLI Magazine'")})
        QVERIFY2(badging.output.contains(line), qPrintable(badging.output));
    // The key follows the keystore's name, and the missing icon left the template's own in place.
    const TCaptureResult keys =
        runTool(QStringLiteral("keytool"), {QStringLiteral("-list"), QStringLiteral("-keystore"), keystore,
                                        QStringLiteral("-storepass"), QStringLiteral("907718")});
    // The key's alias follows the keystore's file name in lower case: CliKeys.key gives "clikeys".
    QVERIFY2(keys.output.contains(QStringLiteral("clikeys,")), qPrintable(keys.output));
    // The icon must match the template's icon.png byte for byte, because the missing icon file
    // changed nothing.
    QCOMPARE(zipEntryBytes(apk, QStringLiteral("res/drawable/icon.png")),
             ReadTestFile(QStringLiteral(PAGELARK_PROGRAM_DIR "Resources/DadoDevezive/res/drawable/icon.png")));
    QImage loading;
    // load.bmp arrives converted to PNG; its blue pixel shows the loading icon was used.
    QVERIFY(loading.loadFromData(zipEntryBytes(apk, QStringLiteral("res/drawable/load.png")), "PNG"));
    QCOMPARE(loading.pixelColor(1, 1), QColor(Qt::blue));

    // The documents through the project document and the command, to the attribute.
    const QString small = QStringLiteral("left=\"0.000000\" top=\"0.000000\" width=\"0.010000\" "
                                         "height=\"0.010000\" transparency=\"100\"");
    // Copied files are renamed by page and object number. For example, the picture, object 3 on
    // page 1, becomes embedded_image1_3.png.
    const QStringList images = {
        "images publishId=\"\" ApplicationName=\"CLI Magazine\" adPosition=\"1\" showThumbnail=\"true\" "
        "textDirection=\"0\"",
        "  image imageType=\"0\" imageIndex=\"0\" imageSource=\"image1.jpg\" "
        "thumbnailSource=\"thumbnail1.png\" "
        "imageAudio=\"audio1.mp3\"",
        "    embeddeds",
        "      embedded embeddedType=\"0\" left=\"0.100000\" top=\"0.100000\" width=\"0.200000\" "
        "height=\"0.050000\" transparency=\"100\" linkType=\"1\" [https://example.com/]",
        "      embedded embeddedType=\"1\" left=\"0.000000\" top=\"0.000000\" width=\"0.500000\" "
        "height=\"0.500000\" transparency=\"100\" fontType=\"0\" fontSize=\"14.00\" fontColor=\"-16711936\" "
        "bold=\"True\" italic=\"False\" underline=\"False\" fillBackground=\"False\" backgroundColor=\"-1\" "
        "[Grüße & <Küsse>]",
        "      embedded embeddedType=\"2\" left=\"0.250000\" top=\"0.250000\" width=\"0.500000\" "
        "height=\"0.050000\" transparency=\"100\" imageSource=\"embedded_image1_3.png\" clickType=\"0\" [2]",
        "      embedded embeddedType=\"3\" " + small + " resourceType=\"0\" [embedded_audio1_4.ogg]",
        "      embedded embeddedType=\"4\" " + small +
            " resourceType=\"0\" previewImage=\"embedded_preview1_5.png\" [embedded_video1_5.mp4]",
        "      embedded embeddedType=\"5\" " + small + " [embedded_gif1_6.gif]",
        "  image imageType=\"0\" imageIndex=\"0\" imageSource=\"image2.png\" "
        "thumbnailSource=\"thumbnail2.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        "  image imageType=\"0\" imageIndex=\"6\" imageSource=\"image3.jpg\" "
        "thumbnailSource=\"thumbnail3.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
        "      embedded embeddedType=\"0\" left=\"0.100000\" top=\"0.100000\" width=\"0.300000\" "
        "height=\"0.100000\" transparency=\"100\" linkType=\"0\" [3]",
        "      embedded embeddedType=\"0\" left=\"0.500000\" top=\"0.750000\" width=\"0.400000\" "
        "height=\"0.150000\" transparency=\"100\" linkType=\"0\" [-1]",
        "      embedded embeddedType=\"0\" left=\"0.000000\" top=\"0.875000\" width=\"1.000000\" "
        "height=\"0.125000\" transparency=\"100\" linkType=\"1\" [https://example.com/more]",
        "  image imageType=\"1\" imageIndex=\"7\" imageSource=\"pdffile1.pdf\" "
        "thumbnailSource=\"thumbnail4.png\" "
        "imageAudio=\"\"",
        "    embeddeds",
    };
    // The project document keeps all 28 texts, so a build from the command line carries them.
    QStringList cover = {"configs",
                         "  addCover [true]",
                         "  showAuthor [true]",
                         "  showBlog [false]",
                         "  showContact [false]",
                         "  coverImage [cover.png]",
                         "  lockOrientation [false]",
                         "  orientationType [0]",
                         "  needAudio [false]",
                         "  international"};
    // Each entry splits at the first space: the first word is the element's name, and the rest is
    // the setting whose text it holds. "start in_Start" becomes "    start [in_Start text]".
    for (const char *text : {"start in_Start",
                             "ok in_Ok",
                             "cancel in_Cancel",
                             "return in_Return",
                             "cover in_Cover",
                             "author in_Author",
                             "blog in_Blog",
                             "contact in_Contact",
                             "website in_Website",
                             "description in_Description",
                             "bookmark in_Bookmark",
                             "addbookmark in_AddBookmark",
                             "firstpage in_FirstPage",
                             "lastpage in_LastPage",
                             "bitmapoom in_BitmapOOM",
                             "nextnotready in_NextNotReady",
                             "error in_Error",
                             "inputnumber in_InputNumber",
                             "nosdcard in_NoSDCard",
                             "nonumber in_NoNumber",
                             "delbookmark in_DelBookMark",
                             "needtitle in_NeedTitle"})
        cover << QStringLiteral("    %1 [%2 text]")
                     .arg(QString::fromLatin1(text).section(' ', 0, 0),
                          QString::fromLatin1(text).section(' ', 1));
    cover << QStringList{"    flipSound [in_FlipSound text]",
                         "    pageMusic [in_PageMusic text]",
                         "    leftWallpaper [in_LeftWallpaper text]",
                         "    rightWallpaper [in_RightWallpaper text]",
                         "    setWallpaper [in_SetWallpaper text]",
                         "    bookmarks [in_Bookmarks text]",
                         "  author [Ann Lee]",
                         "  website []",
                         "  description []",
                         "  custom",
                         "    property key=\"edition\" value=\"spring\"",
                         "  blogurl [https://blog.example.com]",
                         "  contactemail []"};
    // Each asset document is extracted to a scratch file and described line by line.
    for (const auto &[entry, expected] : {std::pair{QStringLiteral("assets/images.xml"), images},
                                          std::pair{QStringLiteral("assets/cover.xml"), cover}}) {
        WriteTestFile(path(QStringLiteral("document.xml")), zipEntryBytes(apk, entry));
        const QStringList actual = describeXml(path(QStringLiteral("document.xml")));
        // Lines are compared up to the longer list. value(i) gives an empty string past the end,
        // so a missing or extra line fails at its own position.
        for (int i = 0; i < qMax(actual.size(), expected.size()); ++i)
            QCOMPARE(actual.value(i), expected.value(i));
    }
    // Besides being named in cover.xml, the cover picture must be packed into the assets.
    QVERIFY(!zipEntryBytes(apk, QStringLiteral("assets/cover.png")).isEmpty());
}

void TestCliBuild::buildWithAdvertising()
{
    const QString apk = path(QStringLiteral("out/ads.apk"));
    // Uses the existing keystore and its password full of shell characters, with advertising
    // turned on through book type 1, a publisher id and ad position 0.
    const TCliRun result =
        RunCli({QStringLiteral("build"), fProject, QStringLiteral("--out"), apk, QStringLiteral("--keystore"),
                fKeystore, QStringLiteral("--storepass"), existingPassword,
                QStringLiteral("--book-type"), QStringLiteral("1"), QStringLiteral("--publish-id"),
                QStringLiteral("pub-9"), QStringLiteral("--ad-position"), QStringLiteral("0")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // No keystore is created here, so only the package message appears on standard output.
    QCOMPARE(result.out, FormatMessage(66, apk) + QLatin1Char('\n'));
    QVERIFY2(showsSteps(result.err), qPrintable(result.err));
    const TCaptureResult badging =
        runTool(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), apk});
    // With advertising on, the manifest must ask for internet access.
    QVERIFY2(badging.output.contains(QStringLiteral("uses-permission: name='android.permission.INTERNET'")),
             qPrintable(badging.output));
    WriteTestFile(path(QStringLiteral("images.xml")), zipEntryBytes(apk, QStringLiteral("assets/images.xml")));
    // The publisher id and ad position reach the root of images.xml.
    QCOMPARE(describeXml(path(QStringLiteral("images.xml"))).value(0),
             QStringLiteral("images publishId=\"pub-9\" ApplicationName=\"CLI Magazine\" adPosition=\"0\" "
                            "showThumbnail=\"true\" textDirection=\"0\""));
    const QStringList failures = apkAcceptanceFailures(apk);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestCliBuild::failures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // a part of what standard error shows
    const QString store = QStringLiteral("--keystore");
    const QString pass = QStringLiteral("--storepass");
    const QString keystore = path(QStringLiteral("keys/Existing.key"));
    const QString notSigned = FormatMessage(350, QString());
    // Each row gets "--out" to the old package added by failures. The expected error is only a
    // part of standard error.
    QTest::newRow("wrong store password")
        << QStringList{store, keystore, pass, "wrong-1"} << 1 << notSigned;
    QTest::newRow("wrong key password")
        << QStringList{store, keystore, pass, existingPassword, "--keypass", "wrong-1"} << 1 << notSigned;
    QTest::newRow("advertising without publisher")
        << QStringList{store, keystore, pass, existingPassword, "--book-type", "1"} << 1 << FormatMessage(78);
    QTest::newRow("keystore already there")
        << QStringList{store, keystore, pass, existingPassword, "--new-keystore"} << 1 << FormatMessage(38);
    // A missing --keystore is a command-line mistake, so the exit code is 2 and not 1.
    QTest::newRow("no keystore") << QStringList{pass, existingPassword} << 2 << "--keystore";
    // The app file must never replace what the build reads: the signing key would be lost.
    QTest::newRow("app file onto the keystore")
        << QStringList{store, keystore, pass, existingPassword, "--out", keystore} << 1
        << FormatMessage(284, keystore, keystore);
    QTest::newRow("app file onto the project document")
        << QStringList{store, keystore, pass, existingPassword, "--out", fProject} << 1
        << FormatMessage(284, fProject, fProject);
    QTest::newRow("book type 2")
        << QStringList{store, keystore, pass, existingPassword, "--book-type", "2"} << 2
        << "--book-type takes 0 or 1";
    // The key tool cannot make a keystore with a shorter password; nothing is started.
    QTest::newRow("new keystore's password too short")
        << QStringList{store, path(QStringLiteral("keys/new.key")), pass, "12345", "--new-keystore"} << 1
        << FormatMessage(40);
    // --alias together with --new-keystore is rejected as a command-line mistake.
    QTest::newRow("alias with a new keystore") << QStringList{store,
                                                              path(QStringLiteral("keys/new.key")),
                                                              pass,
                                                              existingPassword,
                                                              "--new-keystore",
                                                              "--alias",
                                                              "x"}
                                               << 2 << "--alias";
}

void TestCliBuild::failures()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const QString apk = path(QStringLiteral("out/failing.apk"));
    // An older package with known bytes must survive every failure unchanged.
    WriteTestFile(apk, "an older package");
    const QString keystore = path(QStringLiteral("keys/Existing.key"));
    const QByteArray key = ReadTestFile(keystore);
    const QByteArray project = ReadTestFile(fProject);
    const TCliRun result =
        RunCli(QStringList{QStringLiteral("build"), fProject, QStringLiteral("--out"), apk} + options);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(QStringLiteral("pagelark-cli build: ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    // Neither password given on the command line may appear on standard error.
    for (const QString &option : {QStringLiteral("--storepass"), QStringLiteral("--keypass")})
        if (options.contains(option))
            QVERIFY2(!result.err.contains(options.at(options.indexOf(option) + 1)), qPrintable(result.err));
    // The package, keystore and project document all keep their bytes, and no new keystore is left
    // behind.
    QCOMPARE(ReadTestFile(apk), QByteArray("an older package"));
    QCOMPARE(ReadTestFile(keystore), key);
    QCOMPARE(ReadTestFile(fProject), project);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("keys/new.key"))));
}

void TestCliBuild::interruptLeavesNothing_data()
{
    QTest::addColumn<QString>("step"); // the build is interrupted once this step shows
    // Each row interrupts the build at a different step.
    QTest::newRow("while the manifest is written") << TPublish::StepText(TPublish::ps_UpdateManifest);
    QTest::newRow("while the package is aligned") << TPublish::StepText(TPublish::ps_AlignPackage);
    QTest::newRow("while the package is signed") << TPublish::StepText(TPublish::ps_SignPackage);
}

void TestCliBuild::interruptLeavesNothing()
{
    QFETCH(QString, step);
    const QString apk = path(QStringLiteral("out/interrupted.apk"));
    WriteTestFile(apk, "an older package");
    // QProcess is used directly so standard error can be read while the build runs and a signal
    // sent to it.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark-cli"),
                  {QStringLiteral("build"), fProject, QStringLiteral("--out"), apk, QStringLiteral("--keystore"),
                   fKeystore, QStringLiteral("--storepass"), existingPassword});
    QString err;
    // Polls for up to 60 s. Each round waits up to 50 ms for output, adds it to err, and stops
    // once the step's text appears or the process has ended.
    QVERIFY(QTest::qWaitFor(
        [&] {
            process.waitForReadyRead(50);
            err += QString::fromUtf8(process.readAllStandardError());
            return err.contains(step) || process.state() == QProcess::NotRunning;
        },
        60000));
    // Ctrl+C, as a publisher's script or terminal sends it.
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(30000));
    err += QString::fromUtf8(process.readAllStandardError());
    // 130 is the shell convention for a process ended by SIGINT: 128 plus signal 2.
    QCOMPARE(process.exitCode(), 130);
    QVERIFY2(err.contains(Messages.at(256)), qPrintable(err));
    QCOMPARE(ReadTestFile(apk), QByteArray("an older package"));
    // Only the old package may remain. There must be no partly written or hidden temporary file
    // whose name contains "interrupted".
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList({QStringLiteral("*interrupted*")}, QDir::Files | QDir::Hidden),
             QStringList{"interrupted.apk"});
    // The publishing temporary folder must hold nothing whose name starts with the template's
    // name.
    QCOMPARE(QDir(PublishTempFolder()).entryList({QStringLiteral("DadoDevezive*")}, QDir::Dirs | QDir::Files),
             QStringList());
}

QTEST_GUILESS_MAIN(TestCliBuild)
#include "tst_clibuild.moc"
