// The prepared app templates in the build's program folder match the constants of their sets.
#include "publish/uMagazineResource.h"
#include "model/uGlobal.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// The strings of a compiled manifest's string pool (the first chunk after the file header).
QStringList stringPool(const QByteArray &manifest)
{
    // Both readers take little-endian values at byte offsets into the manifest. The chunk layout
    // that follows is the Android binary XML format.
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(manifest.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(manifest.constData() + at); };
    // The string pool chunk begins right after the 8-byte file header.
    const int pool = 8;
    // The manifest must hold at least the 28-byte pool header, and the chunk type at that offset
    // must be 1, the string pool type.
    if (manifest.size() < pool + 28 || u16(pool) != 0x0001)
        return {};
    const quint32 count = u32(pool + 8);
    // Flag 0x100 in the pool header marks UTF-8 strings; without it the strings are UTF-16.
    const bool utf8 = u32(pool + 16) & 0x100;
    const int stringsStart = pool + int(u32(pool + 20));
    QStringList strings;
    for (quint32 i = 0; i < count; ++i) {
        // The offset table follows the chunk header, whose size is read from pool + 2. Each entry
        // is relative to the start of the string data.
        int at = stringsStart + int(u32(pool + int(u16(pool + 2)) + int(i) * 4));
        if (utf8) {
            at += (quint8(manifest[at]) & 0x80) ? 2 : 1; // length in characters
            // The byte length takes one byte, or two when the high bit is set. For example, 0x81
            // 0x05 gives (0x01 << 8) | 0x05 = 261 bytes.
            int bytes = quint8(manifest[at]);
            if (bytes & 0x80) {
                bytes = ((bytes & 0x7F) << 8) | quint8(manifest[at + 1]);
                at += 2;
            } else {
                at += 1;
            }
            strings << QString::fromUtf8(manifest.constData() + at, bytes);
        } else {
            // A UTF-16 length counts 16-bit units. When its high bit is set, the next unit extends
            // it to 31 bits.
            int length = u16(at);
            at += 2;
            if (length & 0x8000) {
                length = ((length & 0x7FFF) << 16) | u16(at);
                at += 2;
            }
            strings << QString::fromUtf16(reinterpret_cast<const char16_t *>(manifest.constData() + at), length);
        }
    }
    return strings;
}

} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void constantsMatchPreparedTemplates_data();
    void constantsMatchPreparedTemplates();
};

void TestTemplates::initTestCase()
{
    // Resource paths resolve against the build's program folder. cleanupTestCase clears this
    // global again for any later test.
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
}

void TestTemplates::cleanupTestCase()
{
    SetProgramFolder(QString());
}

void TestTemplates::constantsMatchPreparedTemplates_data()
{
    QTest::addColumn<int>("bookType");
    QTest::addColumn<QString>("activityLabel");
    QTest::newRow("without advertising") << 0 << "Pagelark Reader";
    // Both sets are expected to carry the same activity label.
    QTest::newRow("with advertising") << 1 << "Pagelark Reader";
}

void TestTemplates::constantsMatchPreparedTemplates()
{
    QFETCH(int, bookType);
    QFETCH(QString, activityLabel);
    std::unique_ptr<TAppResource> set;
    if (bookType == 0)
        set = std::make_unique<TDadoDeveziveResource>();
    else
        set = std::make_unique<TDadoDeveziveAdMobResource>();
    // With this check done first, the manifest and file checks below run against a set whose code
    // file matches its recorded digest.
    QVERIFY2(set->ValidateClasses(1), "the prepared code file does not match the recorded digest");

    const QByteArray manifest = ReadTestFile(set->getRootPath() + QStringLiteral("AndroidManifest.xml"));
    const QStringList strings = stringPool(manifest);
    // This guards the read at ShowIndex.
    QVERIFY(strings.size() > set->ShowIndex());
    QCOMPARE(strings.at(set->PackageIndex()), QStringLiteral("com.vendrix.pagelark.magazine"));
    QCOMPARE(strings.at(set->AppIndex()), QStringLiteral("Pagelark Magazine"));
    QCOMPARE(strings.at(set->ShowIndex()), activityLabel);
    QCOMPARE(strings.at(set->VersionNameIndex()), QStringLiteral("1.0.0"));
    // The version code is not in the string pool. It is a raw 32-bit little-endian value at the
    // byte offset the set records.
    QCOMPARE(qFromLittleEndian<qint32>(manifest.constData() + set->VersionCodePosition()), 1);

    QTemporaryDir build;
    QVERIFY(set->CopyResources(build.path(), 1));
    // A copied code file must start with the dex magic.
    QCOMPARE(ReadTestFile(build.filePath(QStringLiteral("classes.dex"))).left(4), QByteArray("dex\n"));
}

QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
