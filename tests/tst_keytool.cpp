// Keystores, signing and alignment with the real jars, zipalign and apksigner.
#include "apkchecks.h"
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"
#include "publish/uMagazineResource.h"
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uJob.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <chrono>
#include <thread>

namespace {

// A package from the prepared template: assets and the resource table stored, the rest deflated,
// as the build makes it.
void zipFolder(const QString &folder, const QString &zipPath)
{
    // Tests key creation, key listing and password checks through TKeyTool, and package signing
    // and alignment through TJarSigner, with the real KeyTool.jar, keytool, zipalign and
    // apksigner; it also tests the helpers that mask signer output and judge zipalign results.
    // makeUnsignedPackage copies a resource set into a folder, adds an asset and zips it here;
    // makeKeystore creates keystores in the shared temporary folder. initTestCase fixes the
    // program folder, whose Tools folder holds the tools. Tests that change the program folder,
    // PATH or JavaCommand put them back before checking their results.
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(archive);
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QDir(folder).relativeFilePath(path).toUtf8();
        // Offset 0 and length -1 take the whole file; once zip_file_add succeeds, the archive owns
        // the source.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        QVERIFY(source);
        // Entry names are relative to the folder, with forward slashes, and are flagged as UTF-8.
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        QVERIFY(index >= 0);
        // Only entries under assets/ and resources.arsc are stored uncompressed; every other file
        // is deflated.
        const bool stored = name.startsWith("assets/") || name == "resources.arsc";
        zip_set_file_compression(archive, zip_uint64_t(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // libzip writes the archive only at zip_close, so a non-zero result means no usable package.
    QCOMPARE(zip_close(archive), 0);
}

TCaptureResult run(const QString &program, const QStringList &arguments)
{
    TRunOptions options;
    // Every tool run through this helper starts in the system temporary folder.
    options.workingFolder = QDir::tempPath();
    return RunAndCapture(program, arguments, options);
}

} // namespace

class TestKeyTool : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void distinguishedName();
    void createListAndValidate();
    void createFailsForExistingKeystore();
    void signAndAlign_data();
    void createMakesMissingFolders();
    void cancelledCreationLeavesNoKeystore_data();
    void cancelledCreationLeavesNoKeystore();
    void signAndAlign();
    void signFailures_data();
    void signFailures();
    void missingTools_data();
    void missingTools();
    void signerFailureText_data();
    void signerFailureText();
    void alignmentResult_data();
    void alignmentResult();
    void passwordsStayOffCommandLines_data();
    void passwordsStayOffCommandLines();

private:
    QString makeKeystore(const QString &fileName, const QString &password);
    QString makeUnsignedPackage(const QString &name);
    // One folder for all tests, so keystores and packages from one test remain for later ones;
    // signFailures reuses failing.key this way.
    QTemporaryDir fTemp;
};

void TestKeyTool::initTestCase()
{
    // Test mode sends QStandardPaths locations to test folders, so KeyRootPath does not touch the
    // user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    LoadProgramMessages();
    // Without KeyTool.jar in the tools folder and a Java to run it, no test here can work.
    QVERIFY(QFile::exists(ToolFolder() + QStringLiteral("KeyTool.jar")));
    QVERIFY(!FindJava().isEmpty());
}

void TestKeyTool::cleanupTestCase()
{
    SetProgramFolder(QString());
}

QString TestKeyTool::makeKeystore(const QString &fileName, const QString &password)
{
    TKeyTool tool;
    tool.KeyPath = fTemp.filePath(fileName);
    tool.KeyPassword = password;
    tool.CreatorName = QStringLiteral("Vendrix");
    tool.Organizational = QStringLiteral("Vendrix, Ltd.");
    tool.CountryCode = QStringLiteral("DE");
    // CreateKey throws EPagelarkError on failure, for example when the keystore already holds this
    // key.
    tool.CreateKey();
    return tool.KeyPath;
}

QString TestKeyTool::makeUnsignedPackage(const QString &name)
{
    const QString folder = fTemp.filePath(name + QStringLiteral("-folder"));
    QDir().mkpath(folder + QStringLiteral("/assets"));
    TDadoDeveziveResource set;
    // Returns an empty path when the resource set cannot be copied or the asset cannot be written;
    // callers check for it.
    if (!set.CopyResources(folder, 1))
        return QString();
    QFile asset(folder + QStringLiteral("/assets/images.xml"));
    if (!asset.open(QIODevice::WriteOnly))
        return QString();
    // A minimal images.xml, so the package holds an entry under assets.
    asset.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><images/>");
    asset.close();
    const QString package = fTemp.filePath(name + QStringLiteral(".apk"));
    zipFolder(folder, package);
    return package;
}

void TestKeyTool::distinguishedName()
{
    TKeyTool tool;
    tool.CreatorName = QStringLiteral("Ann Lee");
    tool.Organizational = QStringLiteral("Vendrix");
    tool.CountryCode = QStringLiteral("US");
    // The fields are written as "KEY = value " in the order CN, OU, O, L, ST, C; an unset field
    // keeps its label, so OU, L and ST leave two blanks.
    QCOMPARE(tool.DistinguishedName(), QStringLiteral("CN = Ann Lee OU =  O = Vendrix L =  ST =  C = US "));
    // A new tool has a Validity of 25.
    QCOMPARE(tool.Validity, 25);
    // KeyRootPath names a folder that already exists and ends in a Keys folder.
    QVERIFY(QFileInfo(tool.KeyRootPath()).isDir());
    QVERIFY(tool.KeyRootPath().endsWith(QStringLiteral("/Vendrix/Pagelark/Keys/")));
}

void TestKeyTool::createListAndValidate()
{
    // A password with blanks, a quote and a letter beyond ASCII must reach the tools unchanged.
    const QString password = QStringLiteral("pa ss\"wörd");
    const QString keystore = makeKeystore(QStringLiteral("MyStore.KEY"), password);
    QVERIFY(QFile::exists(keystore));

    TKeyTool tool;
    QStringList keys;
    tool.GetKeyList(keystore, password, &keys);
    // The single key is named after the keystore file, lower-cased and without extension:
    // MyStore.KEY gives mystore.
    QCOMPARE(keys, QStringList{QStringLiteral("mystore")});
    QVERIFY(tool.ValidateStorePassword(keystore, password));
    QVERIFY(!tool.ValidateStorePassword(keystore, QStringLiteral("wrong")));
    QVERIFY(tool.ValidateKeyPassword(keystore, password, QStringLiteral("mystore"), password));
    QVERIFY(!tool.ValidateKeyPassword(keystore, password, QStringLiteral("mystore"), QStringLiteral("wrong")));
    // Key validation fails for an alias missing from the store, just as it does for a wrong store
    // or key password.
    QVERIFY(!tool.ValidateKeyPassword(keystore, password, QStringLiteral("other"), password));
    QVERIFY(!tool.ValidateKeyPassword(keystore, QStringLiteral("wrong"), QStringLiteral("mystore"), password));

    QStringList none;
    tool.GetKeyList(keystore, QStringLiteral("wrong"), &none);
    QVERIFY(!none.contains(QStringLiteral("mystore")));
    tool.GetKeyList(keystore, password, nullptr); // nothing to fill: nothing happens

    // The name reached the certificate as its parts, the comma inside a part kept.
    const TCaptureResult listing = run(QStringLiteral("keytool"), {QStringLiteral("-list"), QStringLiteral("-v"),
                                                                   QStringLiteral("-keystore"), keystore,
                                                                   QStringLiteral("-storepass"), password});
    QVERIFY2(listing.output.contains(QStringLiteral("CN=Vendrix, O=\"Vendrix, Ltd.\", C=DE")), qPrintable(listing.output));
}

void TestKeyTool::createFailsForExistingKeystore()
{
    makeKeystore(QStringLiteral("twice.key"), QStringLiteral("secret1"));
    try {
        makeKeystore(QStringLiteral("twice.key"), QStringLiteral("secret1"));
        // Reached only if the second CreateKey did not throw.
        QFAIL("a second key in the same keystore must fail");
    } catch (const EPagelarkError &error) {
        // The error carries the Java tool's own output, which names an exception.
        QVERIFY(error.message().contains(QStringLiteral("Exception")));
    }
}

void TestKeyTool::signAndAlign_data()
{
    QTest::addColumn<QString>("name"); // of the keystore, the key and the package
    QTest::addColumn<QString>("storePassword");
    QTest::addColumn<QString>("keyPassword"); // the key's own, set after the keystore was made
    QTest::newRow("digits, one password for both") << "plain" << "907718" << "907718";
    // The second row puts shell metacharacters and non-ASCII letters into two different passwords;
    // both must reach the tools unchanged.
    QTest::newRow("blanks, quotes, $() and letters beyond ASCII, a key password of its own")
        << "tricky" << "pa ss \"wört\" $(id) 'x'" << "clé `date` \\ ; ü";
}

void TestKeyTool::createMakesMissingFolders()
{
    // CreateKey makes the missing parent folders; the key inside is named made, after Made.key.
    const QString keystore = makeKeystore(QStringLiteral("deep/new/folder/Made.key"), QStringLiteral("secret1"));
    QVERIFY(QFileInfo(keystore).isFile());
    QVERIFY(TKeyTool().ValidateKeyPassword(keystore, QStringLiteral("secret1"), QStringLiteral("made"),
                                           QStringLiteral("secret1")));
}

void TestKeyTool::cancelledCreationLeavesNoKeystore_data()
{
    QTest::addColumn<int>("cancelAfterMs");
    QTest::newRow("before the tool starts") << 0;
    QTest::newRow("while the tool runs") << 300;
}

void TestKeyTool::cancelledCreationLeavesNoKeystore()
{
    QFETCH(int, cancelAfterMs);
    TKeyTool tool;
    tool.KeyPath = fTemp.filePath(QStringLiteral("cancelled/store%1.key").arg(cancelAfterMs));
    tool.KeyPassword = QStringLiteral("secret1");
    tool.CreatorName = QStringLiteral("Vendrix");
    TJobContext job;
    // Cancelled from another thread, as a window's Cancel does it; the tool may have ended by then.
    std::thread canceller([&job, cancelAfterMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(cancelAfterMs));
        job.cancel();
    });
    // With no delay the canceller is joined first, so the job is already cancelled when CreateKey
    // starts; this row must therefore throw.
    if (cancelAfterMs == 0)
        canceller.join();
    bool cancelled = false;
    try {
        // With a job given, CreateKey throws ECancelled when that job is cancelled.
        tool.CreateKey(&job);
    } catch (const ECancelled &) {
        cancelled = true;
    }
    // A joinable std::thread must be joined before it is destroyed, or std::terminate is called;
    // the first row has already joined.
    if (canceller.joinable())
        canceller.join();
    // Either outcome holds together: a cancelled run leaves no file, and a run that finished first
    // leaves a keystore that opens.
    if (cancelled)
        QVERIFY(!QFileInfo::exists(tool.KeyPath));
    else
        QVERIFY(TKeyTool().ValidateStorePassword(tool.KeyPath, tool.KeyPassword));
    // Only the row without delay is required to end in a cancel.
    QVERIFY(cancelled || cancelAfterMs > 0);
}

void TestKeyTool::signAndAlign()
{
    QFETCH(QString, name);
    QFETCH(QString, storePassword);
    QFETCH(QString, keyPassword);
    const QString keystore = makeKeystore(name + QStringLiteral(".key"), storePassword);
    // makeKeystore gives the key the store password; a different key password is then set with
    // -keypasswd through KeyTool.jar.
    if (keyPassword != storePassword) {
        const TCaptureResult changed = RunJar(
            QStringLiteral("KeyTool.jar"),
            {QStringLiteral("-keypasswd"), QStringLiteral("-alias"), name, QStringLiteral("-keypass"),
             storePassword, QStringLiteral("-new"), keyPassword, QStringLiteral("-storepass"), storePassword,
             QStringLiteral("-keystore"), keystore});
        QVERIFY2(!changed.output.contains(QStringLiteral("Exception")), qPrintable(changed.output));
    }
    const QString unsignedPackage = makeUnsignedPackage(name);
    QVERIFY(!unsignedPackage.isEmpty());
    const QString destination = fTemp.filePath(QStringLiteral("out/%1.apk").arg(name));
    QDir().mkpath(fTemp.filePath(QStringLiteral("out")));
    // A stale file at the destination must be replaced by the signed package.
    QFile stale(destination);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an older package");
    stale.close();

    int signingStarts = 0;
    TJarSigner signer;
    // The callback counts the starts of signing and must fire exactly once.
    signer.signApkFile(keystore, storePassword, name, keyPassword, unsignedPackage, destination, nullptr,
                       [&] { ++signingStarts; });
    QCOMPARE(signingStarts, 1);
    // On success both the unsigned input and the intermediate .aligned file are removed.
    QVERIFY(!QFile::exists(unsignedPackage));
    QVERIFY(!QFile::exists(unsignedPackage + QStringLiteral(".aligned")));
    // apkAcceptanceFailures lists the checks the package fails; an empty list means it passed.
    const QStringList failures = apkAcceptanceFailures(destination);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // Signed with the key chosen, nothing more: no v4 file beside the package.
    QCOMPARE(QDir(fTemp.filePath(QStringLiteral("out"))).entryList({name + QStringLiteral("*")}, QDir::Files),
             QStringList{name + QStringLiteral(".apk")});
}

void TestKeyTool::signFailures_data()
{
    QTest::addColumn<QString>("storePassword");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("keyPassword");
    // Each row breaks one thing against failing.key, whose store and key passwords are both 907718
    // and whose only key is failing.
    QTest::newRow("wrong store password") << "wrong-1" << "failing" << "907718";
    QTest::newRow("wrong key password") << "907718" << "failing" << "wrong-1";
    QTest::newRow("unknown alias") << "907718" << "nobody" << "907718";
    // apksigner names the alias it did not find: a key password spelled the same must not show.
    QTest::newRow("unknown alias spelled like the key password") << "907718" << "Geheim 7" << "Geheim 7";
}

void TestKeyTool::signFailures()
{
    QFETCH(QString, storePassword);
    QFETCH(QString, keyName);
    QFETCH(QString, keyPassword);
    const QString keystore = fTemp.filePath(QStringLiteral("failing.key"));
    // The keystore is made by the first row and reused by the rows after it.
    if (!QFile::exists(keystore))
        makeKeystore(QStringLiteral("failing.key"), QStringLiteral("907718"));
    const QString unsignedPackage = makeUnsignedPackage(QStringLiteral("failing"));
    const QString destination = fTemp.filePath(QStringLiteral("failing-signed.apk"));
    try {
        TJarSigner().signApkFile(keystore, storePassword, keyName, keyPassword, unsignedPackage, destination);
        QFAIL("signing must fail");
    } catch (const EPagelarkError &error) {
        const QString message = error.message();
        // The message starts with message 350 and adds apksigner's own text, and neither password
        // may appear in it.
        QVERIFY2(message.startsWith(FormatMessage(350, QString())), qPrintable(message));
        QVERIFY2(message.size() > FormatMessage(350, QString()).size(), "apksigner's own text is missing");
        QVERIFY2(!message.contains(storePassword) && !message.contains(keyPassword), qPrintable(message));
    }
    QVERIFY(QFile::exists(unsignedPackage)); // kept for a look
    QVERIFY(!QFile::exists(destination));

    try {
        TJarSigner().signApkFile(keystore, storePassword, keyName, keyPassword, fTemp.filePath(QStringLiteral("none.apk")),
                                 destination);
        QFAIL("a missing package must fail");
    } catch (const EPagelarkError &error) {
        // A missing input package fails with message 93 naming it.
        QCOMPARE(error.message(), FormatMessage(93, fTemp.filePath(QStringLiteral("none.apk"))));
    }
}

void TestKeyTool::missingTools_data()
{
    QTest::addColumn<QString>("present"); // the one tool the program folder holds
    QTest::addColumn<QString>("message");
    // apksigner does not align: without zipalign the package would not install on Android 11.
    QTest::newRow("no zipalign") << "apksigner.jar" << FormatMessage(352);
    QTest::newRow("no apksigner") << "zipalign" << FormatMessage(351);
}

void TestKeyTool::missingTools()
{
    QFETCH(QString, present);
    QFETCH(QString, message);
    // A program folder of its own and nothing on PATH: only what its Tools folder holds is found.
    QTemporaryDir program;
    QDir().mkpath(program.filePath(QStringLiteral("Tools")));
    // Only the tool named by the row is copied into the new Tools folder.
    QVERIFY(QFile::copy(ToolFolder() + present, program.filePath(QStringLiteral("Tools/")) + present));
    const QString name = QStringLiteral("without-") + QString(present).remove(QStringLiteral(".jar"));
    // Keystore and package are made before the program folder changes, while KeyTool.jar can still
    // be found.
    const QString keystore = makeKeystore(name + QStringLiteral(".key"), QStringLiteral("907718"));
    const QString unsignedPackage = makeUnsignedPackage(name);
    SetProgramFolder(program.path());
    // PATH points nowhere, so no installed tool can stand in. PATH and the program folder are
    // restored before QCOMPARE, because a failed QCOMPARE returns from the test.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    const QString destination = fTemp.filePath(name + QStringLiteral("-signed.apk"));
    QString failure;
    try {
        TJarSigner().signApkFile(keystore, QStringLiteral("907718"), name, QStringLiteral("907718"),
                                 unsignedPackage, destination);
    } catch (const EPagelarkError &error) {
        failure = error.message();
    }
    qputenv("PATH", path);
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    QCOMPARE(failure, message);
    // Both tools are looked for before either runs.
    QVERIFY(QFile::exists(unsignedPackage));
    QVERIFY(!QFile::exists(unsignedPackage + QStringLiteral(".aligned")));
    QVERIFY(!QFile::exists(destination));
}

void TestKeyTool::signerFailureText_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<QString>("text");
    // Every occurrence of each password becomes six asterisks, whatever the password's length, and
    // the trailing newline is dropped.
    QTest::newRow("every password, every time")
        << "Failed: \"s3cret\" and k3y, s3cret again\n" << QStringList{"s3cret", "k3y"}
        << "Failed: \"******\" and ******, ****** again";
    // An empty password is skipped, so the text stays as it was apart from the trailing newline.
    QTest::newRow("an empty password masks nothing") << "Failed to load signer\n" << QStringList{"", "x y"}
                                                     << "Failed to load signer";
    // Tab-indented lines, the stack frames and "... 8 more", are removed, while the exception line
    // and its Caused by line are kept.
    QTest::newRow("Java's stack frames left out, its causes kept")
        << "Failed to load signer \"signer #1\"\njava.io.IOException: Keystore was tampered with\n"
           "\tat java.base/sun.security.provider.JavaKeyStore.engineLoad(JavaKeyStore.java:813)\n"
           "Caused by: java.security.UnrecoverableKeyException: Password verification failed\n"
           "\tat java.base/java.security.KeyStore.load(KeyStore.java:1473)\n\t... 8 more\n"
        << QStringList{"907718"}
        << "Failed to load signer \"signer #1\"\njava.io.IOException: Keystore was tampered with\n"
           "Caused by: java.security.UnrecoverableKeyException: Password verification failed";
}

void TestKeyTool::signerFailureText()
{
    QFETCH(QString, output);
    QFETCH(QStringList, passwords);
    QFETCH(QString, text);
    QCOMPARE(TJarSigner::SignerFailureText(output, passwords), text);
}

void TestKeyTool::alignmentResult_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("success");
    // Success needs exit code 0 and "successful" in either spelling; a failing exit or empty
    // output counts as failure.
    QTest::newRow("this zipalign") << 0 << "Verifying alignment of x.apk (4)...\nVerification successful\n" << true;
    QTest::newRow("older spelling") << 0 << "Verification succesful\n" << true;
    QTest::newRow("failed verification") << 1 << "Verification FAILED\n" << false;
    QTest::newRow("word but failing exit") << 1 << "Verification successful\n" << false;
    QTest::newRow("silent") << 0 << "" << false;
}

void TestKeyTool::alignmentResult()
{
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(bool, success);
    QCOMPARE(TJarSigner::AlignmentSucceeded(exitCode, output), success);
}

void TestKeyTool::passwordsStayOffCommandLines_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("listing a keystore") << "list";
    QTest::newRow("checking a key password") << "keypasswd";
    QTest::newRow("creating a keystore") << "genkey";
    QTest::newRow("signing") << "sign";
}

void TestKeyTool::passwordsStayOffCommandLines()
{
    QFETCH(QString, operation);
    // A Java that cannot start: the failure names the whole command line, as a log or a process
    // listing would show it. The passwords travel in the environment, so they are not part of it.
    const QString password = QStringLiteral("s3cr$(et)'\"");
    // JavaCommand is global. Pointing it at a missing program makes each Java call fail with its
    // command line in the message, and it is restored before the checks.
    const QString saved = JavaCommand;
    JavaCommand = fTemp.filePath(QStringLiteral("no-such-java"));
    // A package zipalign takes, so that signing is reached.
    const QString apk = makeUnsignedPackage(QStringLiteral("commandline"));
    QVERIFY(!apk.isEmpty());
    QString message;
    try {
        TKeyTool tool;
        if (operation == QLatin1String("list")) {
            tool.ValidateStorePassword(fTemp.filePath(QStringLiteral("any.key")), password);
        } else if (operation == QLatin1String("keypasswd")) {
            tool.ValidateKeyPassword(fTemp.filePath(QStringLiteral("any.key")), password, QStringLiteral("k"),
                                     password + QStringLiteral("2"));
        } else if (operation == QLatin1String("genkey")) {
            tool.KeyPath = fTemp.filePath(QStringLiteral("never.key"));
            tool.KeyPassword = password;
            tool.CreateKey();
        } else {
            // Signing gets different store and key passwords, and both share the prefix checked
            // below.
            TJarSigner().signApkFile(fTemp.filePath(QStringLiteral("any.key")), password, QStringLiteral("k"),
                                     password + QStringLiteral("2"), apk, apk + QStringLiteral(".out"));
        }
    } catch (const EPagelarkError &error) {
        message = error.message();
    }
    JavaCommand = saved;
    QVERIFY2(message.contains(QStringLiteral("no-such-java")), qPrintable(message));
    // Both passwords begin with s3cr, so the absence of that prefix shows that neither one reached
    // the command line.
    QVERIFY2(!message.contains(QStringLiteral("s3cr")), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestKeyTool)
#include "tst_keytool.moc"
