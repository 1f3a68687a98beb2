// Template resource sets: the code-file check, the copy into a build folder, RC4 and MD5.
#include "publish/uMD5.h"
#include "publish/uMagazineResource.h"
#include "publish/uRC4.h"
#include "model/uGlobal.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// The explicit size keeps the bytes after the embedded NUL byte in the array; constructing from
// the literal alone would stop at that NUL.
const QByteArray plainCode("dex\n035\0 the app code of a test template", 42);

// A template set over a folder the test lays out, with the digest the test computed.
class TTestResource : public TAppResource
{
public:
    // The digest handed in is the one the resource expects for its only code file, so a test can
    // make validation pass or fail by the digest it passes.
    TTestResource(const QString &md5) : TAppResource(QStringLiteral("TestTemplate"))
    {
        // Registers a single code-file record numbered 1, which is the number validation() and the
        // copy tests ask for; number 2 has no record.
        fClasses.push_back({1, md5, QStringLiteral("classes_reg.dex")});
    }
};

} // namespace

// Each test gets a fresh temporary folder that init() makes the program folder, so the template
// under Resources/TestTemplate/ is laid out anew per test and removed in cleanup().
class TestMagazineResource : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rc4Vectors_data();
    void rc4Vectors();
    void rc4KeyLength_data();
    void rc4KeyLength();
    void md5Vectors_data();
    void md5Vectors();
    void rootPathAndBookFolder();
    void validation_data();
    void validation();
    void copyResources();
    void copyFailsWithoutPart_data();
    void copyFailsWithoutPart();
    void decryptEdgeCases();

private:
    void layOutTemplate(bool withDescriptor = false);
    // The trailing slash lets callers append relative names such as "res/raw/reader.html"
    // directly.
    QString templateRoot() const { return fTemp->filePath(QStringLiteral("program/Resources/TestTemplate/")); }
    // Hashes the code file exactly as it lies on disk, still encrypted, so a resource built with
    // this digest matches the unaltered layout.
    QString storedDigest() const;
    // Recreated in init() and deleted in cleanup(), so no file survives from one test to the next.
    std::unique_ptr<QTemporaryDir> fTemp;
};

void TestMagazineResource::init()
{
    fTemp = std::make_unique<QTemporaryDir>();
    SetProgramFolder(fTemp->filePath(QStringLiteral("program")));
}

void TestMagazineResource::cleanup()
{
    // The program folder is cleared before the temporary folder is deleted, so the global setting
    // never points at a removed folder between tests.
    SetProgramFolder(QString());
    fTemp.reset();
}

// Writes a minimal template: the required parts, an assets file that the copy must leave out, the
// code file stored encrypted, and optionally the descriptor.
void TestMagazineResource::layOutTemplate(bool withDescriptor)
{
    const QString root = templateRoot();
    QVERIFY(WriteTestFile(root + QStringLiteral("res/drawable/icon.png"), "icon"));
    QVERIFY(WriteTestFile(root + QStringLiteral("res/drawable/load.png"), "load"));
    QVERIFY(WriteTestFile(root + QStringLiteral("res/drawable/thumbnail.png"), "thumb"));
    QVERIFY(WriteTestFile(root + QStringLiteral("res/raw/reader.html"), "<html/>"));
    QVERIFY(WriteTestFile(root + QStringLiteral("res/layout/main.xml"), "layout"));
    // The lib folder is left empty; the copy only needs it to exist, and copyFailsWithoutPart()
    // removes it to show that.
    QDir().mkpath(root + QStringLiteral("lib"));
    QVERIFY(WriteTestFile(root + QStringLiteral("resources.arsc"), "arsc"));
    QVERIFY(WriteTestFile(root + QStringLiteral("AndroidManifest.xml"), "manifest"));
    QVERIFY(WriteTestFile(root + QStringLiteral("assets/old.xml"), "not copied"));
    // The code file is stored RC4-encrypted with TemplateKey; copyResources() expects plainCode
    // back in classes.dex, so the copy must decrypt it with the same key.
    QVERIFY(WriteTestFile(root + QStringLiteral("classes_reg.dex"), TRC4(TemplateKey).Crypt(plainCode)));
    if (withDescriptor)
        QVERIFY(WriteTestFile(root + QStringLiteral("assembly-descriptor.xml"), "descriptor"));
}

QString TestMagazineResource::storedDigest() const
{
    return DigestToHex(FileDigest(templateRoot() + QStringLiteral("classes_reg.dex")));
}

void TestMagazineResource::rc4Vectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipherHex");
    QTest::newRow("Key") << QByteArray("Key") << QByteArray("Plaintext") << QByteArray("bbf316e8d940af0ad3");
    QTest::newRow("Wiki") << QByteArray("Wiki") << QByteArray("pedia") << QByteArray("1021bf0420");
    QTest::newRow("Secret") << QByteArray("Secret") << QByteArray("Attack at dawn")
                            << QByteArray("45a01f645fc35b383552544b9bf5");
    // RFC 6229, 40-bit key 0x0102030405: the first keystream bytes
    QTest::newRow("RFC 6229") << QByteArray::fromHex("0102030405") << QByteArray(16, '\0')
                              << QByteArray("b2396305f03dc027ccc3524a0a1118a8");
}

void TestMagazineResource::rc4Vectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipherHex);
    // A fresh TRC4 is used for each direction because the keystream advances with every Crypt
    // call; encrypting the ciphertext again gives back the plain text.
    QCOMPARE(TRC4(key).Crypt(plain).toHex(), cipherHex);
    QCOMPARE(TRC4(key).Crypt(QByteArray::fromHex(cipherHex)), plain);
    // the keystream runs on across calls
    TRC4 split(key);
    QByteArray pieces = split.Crypt(plain.left(3));
    pieces += split.Crypt(plain.mid(3));
    QCOMPARE(pieces.toHex(), cipherHex);
}

void TestMagazineResource::rc4KeyLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("256") << 256 << true;
    QTest::newRow("257") << 257 << false;
}

// Keys of 1 to 256 bytes must construct, and 0 or 257 bytes must throw std::invalid_argument; a
// throw on a valid length fails the catch branch, and a missing throw fails the try branch.
void TestMagazineResource::rc4KeyLength()
{
    QFETCH(int, length);
    QFETCH(bool, valid);
    try {
        TRC4 rc4(QByteArray(length, 'k'));
        QVERIFY(valid);
    } catch (const std::invalid_argument &) {
        QVERIFY(!valid);
    }
}

// Digests are lowercase hex; the 80-digit row is longer than one 64-byte block, so padding across
// blocks is exercised.
void TestMagazineResource::md5Vectors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << QByteArray("message digest") << "f96b697d7cb7938d525a2f31aaf161d0";
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz") << "c3fcd3d76192e4007dfb496cca67e13b";
    QTest::newRow("80 digits") << QByteArray("1234567890").repeated(8) << "57edf4a22be3c955ac49da2e2107b67a";
}

void TestMagazineResource::md5Vectors()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, digest);
    // The digest is taken from a file, so every row writes its content first; a missing file must
    // throw EPagelarkError instead of yielding a digest.
    const QString path = fTemp->filePath(QStringLiteral("data.bin"));
    QVERIFY(WriteTestFile(path, content));
    QCOMPARE(DigestToHex(FileDigest(path)), digest);
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, FileDigest(fTemp->filePath(QStringLiteral("missing"))));
}

// Root paths end with a slash under the program folder; a book folder name is the resource name
// plus ten digits from 1 to 8, and with 50 calls more than 45 distinct names allows a few repeats
// but rejects a fixed name.
void TestMagazineResource::rootPathAndBookFolder()
{
    TDadoDeveziveResource plain;
    QCOMPARE(plain.getRootPath(), GetProgramFolder() + QStringLiteral("Resources/DadoDevezive/"));
    TDadoDeveziveAdMobResource admob;
    QCOMPARE(admob.getRootPath(), GetProgramFolder() + QStringLiteral("Resources/DadoDeveziveAdMob/"));
    const QRegularExpression pattern(QStringLiteral("^DadoDevezive[1-8]{10}$"));
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        const QString name = plain.BookFolder();
        QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
        names << name;
    }
    QVERIFY(names.size() > 45);
}

void TestMagazineResource::validation_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("valid");
    QTest::newRow("as prepared") << "" << true;
    QTest::newRow("one byte altered") << "byte" << false;
    QTest::newRow("digest in upper case") << "upper" << false;
    QTest::newRow("code file missing") << "missing" << false;
    QTest::newRow("unknown entry") << "entry" << false;
}

void TestMagazineResource::validation()
{
    QFETCH(QString, change);
    QFETCH(bool, valid);
    layOutTemplate();
    // The digest is read before any change, so the later byte flip leaves it stale on purpose.
    QString digest = storedDigest();
    const QString code = templateRoot() + QStringLiteral("classes_reg.dex");
    if (change == QLatin1String("byte")) {
        QByteArray bytes = ReadTestFile(code);
        // Flipping the lowest bit of byte 10 keeps the file length but changes its MD5.
        bytes[10] = char(bytes[10] ^ 1);
        QVERIFY(WriteTestFile(code, bytes));
    } else if (change == QLatin1String("upper")) {
        // Validation compares with the lowercase hex form, so the same digest in upper case must
        // not match.
        digest = digest.toUpper();
    } else if (change == QLatin1String("missing")) {
        QFile::remove(code);
    }
    TTestResource resource(digest);
    // The "entry" row asks for record 2, which TTestResource never registered.
    QCOMPARE(resource.ValidateClasses(change == QLatin1String("entry") ? 2 : 1), valid);
}

// The stale manifest must be overwritten, the optional descriptor copied, assets left out, and the
// code file written decrypted as classes.dex rather than under its stored name.
void TestMagazineResource::copyResources()
{
    layOutTemplate(true);
    TTestResource resource(storedDigest());
    const QString build = fTemp->filePath(QStringLiteral("build/")) + resource.BookFolder() + QLatin1Char('/');
    QDir().mkpath(build);
    QVERIFY(WriteTestFile(build + QStringLiteral("AndroidManifest.xml"), "stale"));
    QVERIFY(resource.CopyResources(build, 1));
    QCOMPARE(ReadTestFile(build + QStringLiteral("classes.dex")), plainCode);
    QCOMPARE(ReadTestFile(build + QStringLiteral("AndroidManifest.xml")), QByteArray("manifest"));
    QCOMPARE(ReadTestFile(build + QStringLiteral("res/raw/reader.html")), QByteArray("<html/>"));
    QVERIFY(QFileInfo::exists(build + QStringLiteral("res/drawable/thumbnail.png")));
    QVERIFY(QFileInfo(build + QStringLiteral("lib")).isDir());
    QVERIFY(QFileInfo::exists(build + QStringLiteral("resources.arsc")));
    QVERIFY(QFileInfo::exists(build + QStringLiteral("assembly-descriptor.xml")));
    QVERIFY(!QFileInfo::exists(build + QStringLiteral("assets")));
    QVERIFY(!QFileInfo::exists(build + QStringLiteral("classes_reg.dex")));
}

// Each row removes one required part of the template, and the copy must then report failure.
void TestMagazineResource::copyFailsWithoutPart_data()
{
    QTest::addColumn<QString>("removed");
    QTest::newRow("res/raw") << "res/raw";
    QTest::newRow("lib") << "lib";
    QTest::newRow("resources.arsc") << "resources.arsc";
    QTest::newRow("manifest") << "AndroidManifest.xml";
    QTest::newRow("code file") << "classes_reg.dex";
}

void TestMagazineResource::copyFailsWithoutPart()
{
    QFETCH(QString, removed);
    layOutTemplate();
    TTestResource resource(storedDigest());
    const QString path = templateRoot() + removed;
    // Folders such as res/raw and lib need removeRecursively, since QFile::remove only deletes
    // files.
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    const QString build = fTemp->filePath(QStringLiteral("build/"));
    QDir().mkpath(build);
    QVERIFY(!resource.CopyResources(build, 1));
}

// An empty input must truncate an existing output to zero bytes; since RC4 is symmetric,
// decrypting twice restores the input; a missing source or an unwritable destination folder makes
// the call return false.
void TestMagazineResource::decryptEdgeCases()
{
    const QString empty = fTemp->filePath(QStringLiteral("empty.dex"));
    QVERIFY(WriteTestFile(empty, QByteArray()));
    const QString out = fTemp->filePath(QStringLiteral("out.dex"));
    // The output is filled first so that a size of zero afterwards proves it was truncated rather
    // than left alone.
    QVERIFY(WriteTestFile(out, "previous content"));
    QVERIFY(TAppResource::DecryptClasses(empty, out));
    QCOMPARE(QFileInfo(out).size(), qint64(0));

    const QString plain = fTemp->filePath(QStringLiteral("plain.dex"));
    QVERIFY(WriteTestFile(plain, plainCode));
    const QString once = fTemp->filePath(QStringLiteral("once.dex"));
    const QString twice = fTemp->filePath(QStringLiteral("twice.dex"));
    QVERIFY(TAppResource::DecryptClasses(plain, once));
    QVERIFY(ReadTestFile(once) != plainCode);
    QVERIFY(TAppResource::DecryptClasses(once, twice));
    QCOMPARE(ReadTestFile(twice), plainCode);

    QVERIFY(!TAppResource::DecryptClasses(fTemp->filePath(QStringLiteral("missing.dex")), out));
    QVERIFY(!TAppResource::DecryptClasses(plain, fTemp->filePath(QStringLiteral("no/such/folder/out.dex"))));
}

QTEST_GUILESS_MAIN(TestMagazineResource)
#include "tst_magazineresource.moc"
