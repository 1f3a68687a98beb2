// A full disk: documents and settings keep their old content and the failure is reported, a package
// that does not fit is refused before anything is written with the space it needs, and a keystore
// that could not be written whole is not left behind. The disk is a small tmpfs, which needs root
// (CI runs as root); elsewhere each case is skipped.
#include "model/uGlobal.h"
#include "model/uMagazinePackage.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"
#include "testfiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <unistd.h>

namespace
{

// A tmpfs of a few hundred kilobytes mounted for one test and filled to the last byte on request.
class TTinyDisk
{
public:
    explicit TTinyDisk(const QString &mountPoint) : fMountPoint(mountPoint)
    {
        QDir().mkpath(mountPoint);
        if (::geteuid() != 0)
            return;
        fMounted = QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      QStringLiteral("size=512k"), QStringLiteral("tmpfs"), mountPoint}) == 0;
    }
    ~TTinyDisk()
    {
        if (fMounted)
            QProcess::execute(QStringLiteral("umount"), {fMountPoint});
    }
    TTinyDisk(const TTinyDisk &) = delete;
    TTinyDisk &operator=(const TTinyDisk &) = delete;

    bool mounted() const { return fMounted; }
    QString path(const QString &name) const { return fMountPoint + QLatin1Char('/') + name; }

    // Writes a filler file until no byte more fits.
    void fill() const
    {
        QFile filler(path(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("f", 1) == 1) {
        }
    }

private:
    QString fMountPoint;
    bool fMounted = false;
};

#define REQUIRE_TINY_DISK(disk)                                                                              \
    if (!(disk).mounted())                                                                                   \
        QSKIP("mounting a small tmpfs needs root (as CI runs); a full disk cannot be made here");

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void documentKeptWhole();
    void settingsKeptWhole();
    void packageThatDoesNotFitIsRefused();
    void halfWrittenKeystoreRemoved();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
};

void TestFullDisk::initTestCase()
{
    QVERIFY(fTemp.isValid());
    QStandardPaths::setTestModeEnabled(true);
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    LoadProgramMessages();
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QVERIFY(QDir().mkpath(path(QStringLiteral("tmp"))));
}

void TestFullDisk::documentKeptWhole()
{
    const TTinyDisk disk(path(QStringLiteral("document")));
    REQUIRE_TINY_DISK(disk);
    TMagazine magazine;
    magazine.settings.set_ApplicationName(QStringLiteral("Small"));
    const QString document = disk.path(QStringLiteral("magazine.xml"));
    SaveProjectDocument(document, magazine);
    const QByteArray before = ReadTestFile(document);
    QVERIFY(!before.isEmpty());
    disk.fill();
    magazine.settings.set_ApplicationName(QStringLiteral("Grown ") + QString(20000, QLatin1Char('x')));
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, SaveProjectDocument(document, magazine));
    QCOMPARE(ReadTestFile(document), before);
    // Nothing half written stays beside it.
    QCOMPARE(QDir(disk.path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("magazine.xml")});
}

void TestFullDisk::settingsKeptWhole()
{
    const TTinyDisk disk(path(QStringLiteral("settings")));
    REQUIRE_TINY_DISK(disk);
    TUser user(disk.path(QStringLiteral("UserConfig")));
    user.set_gsPath(QStringLiteral("/opt/gs"));
    user.SaveConfigs();
    const QByteArray before = ReadTestFile(user.xmlFilePath());
    disk.fill();
    user.set_gsPath(QString(20000, QLatin1Char('g')));
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, user.SaveConfigs());
    QCOMPARE(ReadTestFile(user.xmlFilePath()), before);
    TUser read(disk.path(QStringLiteral("UserConfig")));
    QCOMPARE(read.LoadConfigs(), QString());
    QCOMPARE(read.gsPath(), QStringLiteral("/opt/gs"));
}

void TestFullDisk::packageThatDoesNotFitIsRefused()
{
    const TTinyDisk disk(path(QStringLiteral("import")));
    REQUIRE_TINY_DISK(disk);
    // A package that unpacks to 2 MB, more than the disk holds.
    const QString package = path(QStringLiteral("Big.amp"));
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(zip);
    const QByteArray document = "<project><config/><images/></project>";
    const QByteArray picture(2 << 20, 'p');
    zip_file_add(zip, "Big.xml",
                 zip_source_buffer(zip, document.constData(), zip_uint64_t(document.size()), 0), 0);
    zip_file_add(zip, "page.png",
                 zip_source_buffer(zip, picture.constData(), zip_uint64_t(picture.size()), 0), 0);
    QCOMPARE(zip_close(zip), 0);

    const QString folder = disk.path(QStringLiteral("Magazines/Big"));
    try {
        ExtractPackage(package, folder);
        QFAIL("extracted onto a full disk");
    } catch (const EPagelarkError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("free")), qPrintable(error.message()));
        QVERIFY2(!error.message().contains(QStringLiteral("Unknown error")), qPrintable(error.message()));
    }
    QVERIFY(QDir(disk.path(QStringLiteral("Magazines")))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty());
}

void TestFullDisk::halfWrittenKeystoreRemoved()
{
    const TTinyDisk disk(path(QStringLiteral("keys")));
    REQUIRE_TINY_DISK(disk);
    QVERIFY(!FindJava().isEmpty());
    disk.fill();
    TKeyTool tool;
    tool.KeyPath = disk.path(QStringLiteral("Store.key"));
    tool.KeyPassword = QStringLiteral("secret1");
    tool.CreatorName = QStringLiteral("Vendrix");
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, tool.CreateKey());
    // No empty keystore blocks the next try ("exists already").
    QVERIFY(!QFileInfo::exists(tool.KeyPath));
}

QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
