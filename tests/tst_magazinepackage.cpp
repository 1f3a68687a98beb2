// Magazine packages: what an export holds and in which order, imports that take every file from the
// magazine's folder, and imports that refuse unsafe or damaged archives without leaving anything.
#include "magazinefixture.h"
#include "model/uMagazinePackage.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using namespace fixtures;

namespace {

QStringList entryNames(const QString &package)
{
    QStringList names;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
        names << QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
    zip_discard(zip);
    return names;
}

void writeZip(const QString &package, const QList<QPair<QByteArray, QByteArray>> &entries, bool store = false)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(zip);
    for (const auto &entry : entries) {
        zip_source_t *source = zip_source_buffer(zip, entry.second.constData(), zip_uint64_t(entry.second.size()), 0);
        const zip_int64_t index = zip_file_add(zip, entry.first.constData(), source, ZIP_FL_ENC_UTF_8);
        QVERIFY(index >= 0);
        if (store)
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    QCOMPARE(zip_close(zip), 0);
}

// Every file below folder (hidden ones too), relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

const QByteArray minimalDocument = "<project><config/><images/></project>";

} // namespace

class TestMagazinePackage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exportHoldsEveryFileOnceInOrder();
    void importTakesFilesFromTheMagazineFolder();
    void importRefusesUnsafeEntries_data();
    void importRefusesUnsafeEntries();
    void damagedPackageLeavesNothing_data();
    void damagedPackageLeavesNothing();
    void existingFolderIsNotOverwritten();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QString magazines() const { return GetWorkingFolder() + QStringLiteral("Magazines/"); }
    QTemporaryDir fTemp;
};

void TestMagazinePackage::initTestCase()
{
    QVERIFY(fTemp.isValid());
    qputenv("HOME", path(QStringLiteral("home")).toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QDir().mkpath(path(QStringLiteral("tmp")));
    makeProgramFolder(path(QStringLiteral("program/")));
    QVERIFY(GetWorkingFolder().startsWith(path(QStringLiteral("home/"))));
}

void TestMagazinePackage::exportHoldsEveryFileOnceInOrder()
{
    TMagazine magazine;
    const QString files = path(QStringLiteral("export/files/"));
    fillMagazine(magazine, files);
    // A second file named like the page audio, from another folder, on the PDF page.
    WriteTestFile(files + QStringLiteral("other/page.mp3"), "another song");
    // The video's composed picture and an older document's GIF frame go along.
    writePicture(files + QStringLiteral("merged.png"), 9, 6, Qt::darkBlue);
    writePicture(files + QStringLiteral("spin0.png"), 2, 2, Qt::red);
    auto &objects = magazine.pages.at(0).embeddedInfos();
    objects.at(5).as<TVideoEmbeddedInfo>()->set_mergedImage(files + QStringLiteral("merged.png"));
    objects.at(6).as<TGifEmbeddedInfo>()->set_frames({files + QStringLiteral("spin0.png")});
    auto twin = addObject<TAudioEmbeddedInfo>(magazine.pages.at(1), 5);
    twin->set_resourceFile(files + QStringLiteral("other/page.mp3"));
    // The same picture twice is one entry.
    addObject<TImageEmbeddedInfo>(magazine.pages.at(1), 6)->set_resourceFile(files + QStringLiteral("photo.png"));

    const QString package = path(QStringLiteral("export/out/sea.amp"));
    QDir().mkpath(path(QStringLiteral("export/out")));
    const QString document = ExportDocumentPath(package, QString(), magazine.settings.ApplicationName());
    QCOMPARE(document, path(QStringLiteral("export/out/Sea & Sky.xml")));
    const std::vector<TPackageCollision> collisions =
        ExportPackage(package, document, magazine);

    const QStringList expected = {
        QStringLiteral("Sea & Sky.xml"), QStringLiteral("page1.png"),  QStringLiteral("page.mp3"),
        QStringLiteral("photo.png"),     QStringLiteral("click.mp3"),  QStringLiteral("clip.mp4"),
        QStringLiteral("preview.png"),   QStringLiteral("merged.png"), QStringLiteral("spin.gif"),
        QStringLiteral("spin0.png"),     QStringLiteral("book_3.jpg"), QStringLiteral("book.pdf"),
        QStringLiteral("cover.png")};
    QCOMPARE(entryNames(package), expected);
    QCOMPARE(collisions.size(), size_t(1));
    QCOMPARE(collisions.front().kept, files + QStringLiteral("page.mp3"));
    QCOMPARE(collisions.front().leftOut, files + QStringLiteral("other/page.mp3"));

    // A page image that is gone cannot be exported.
    QFile::remove(files + QStringLiteral("book_3.jpg"));
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ExportPackage(path(QStringLiteral("export/out/broken.amp")), document,
                                                           magazine));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("export/out/broken.amp"))));
}

void TestMagazinePackage::importTakesFilesFromTheMagazineFolder()
{
    TMagazine magazine;
    fillMagazine(magazine, path(QStringLiteral("import/files/")));
    const QString package = path(QStringLiteral("import/Harbour.amp"));
    const QString document = ExportDocumentPath(package, path(QStringLiteral("import/files/harbour.xml")), QString());
    ExportPackage(package, document, magazine);

    const TImportResult result = ImportPackage(package, TMagazine());
    const TMagazine &imported = result.magazine;
    const QString folder = magazines() + QStringLiteral("Harbour/");
    QCOMPARE(result.folder, folder);
    QCOMPARE(result.documentPath, folder + QStringLiteral("harbour.xml"));
    // The originals still exist, yet the imported magazine uses its own copies.
    QVERIFY(QFileInfo::exists(magazine.pages.front().resourceImage()));
    auto intoFolder = [&folder](const QString &file) { return folder + QFileInfo(file).fileName(); };
    QCOMPARE(describePages(imported.pages), describePages(magazine.pages, intoFolder));
    QCOMPARE(imported.settings.coverPath(), folder + QStringLiteral("cover.png"));
    // The imported document itself names the copies: loading it again finds the same files.
    TMagazine reloaded;
    LoadProjectDocument(result.documentPath, reloaded);
    QCOMPARE(describePages(reloaded.pages), describePages(imported.pages));
    QCOMPARE(describeSettings(imported.settings).value(QStringLiteral("ApplicationName")),
             QVariant(magazine.settings.ApplicationName()));
}

void TestMagazinePackage::importRefusesUnsafeEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("parent folder") << QByteArray("../escaped.txt");
    QTest::newRow("parent folder, Windows") << QByteArray("..\\escaped.txt");
    QTest::newRow("deeper climb") << QByteArray("sub/../../escaped.txt");
    QTest::newRow("absolute") << path(QStringLiteral("escaped.txt")).toUtf8();
    QTest::newRow("drive") << QByteArray("C:\\escaped.txt");
    QTest::newRow("root, Windows") << QByteArray("\\escaped.txt");
}

void TestMagazinePackage::importRefusesUnsafeEntries()
{
    QFETCH(QByteArray, entry);
    const QString package = path(QStringLiteral("unsafe/Unsafe.amp"));
    QDir().mkpath(path(QStringLiteral("unsafe")));
    // The unsafe entry comes last: nothing before it may have been written either.
    writeZip(package, {{"unsafe.xml", minimalDocument}, {"page.png", "picture"}, {entry, "escaped"}});
    const QStringList before = filesBelow(path(QString()));

    try {
        ImportPackage(package, TMagazine());
        QFAIL("the package was imported");
    } catch (const EPagelarkError &error) {
        QVERIFY2(error.message().contains(QString::fromUtf8(entry)), qPrintable(error.message()));
    }
    QCOMPARE(filesBelow(path(QString())), before);
}

void TestMagazinePackage::damagedPackageLeavesNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a zip") << "noise";
    QTest::newRow("cut in half") << "truncate";
    QTest::newRow("changed data") << "flip";
    QTest::newRow("no project document") << "nodocument";
}

void TestMagazinePackage::damagedPackageLeavesNothing()
{
    QFETCH(QString, damage);
    const QString package = path(QStringLiteral("damaged/Damaged.amp"));
    QDir().mkpath(path(QStringLiteral("damaged")));
    QByteArray payload(40000, Qt::Uninitialized);
    for (char &c : payload)
        c = char(QRandomGenerator::global()->bounded(256));
    if (damage == QStringLiteral("nodocument"))
        writeZip(package, {{"page.png", payload}}, true);
    else
        writeZip(package, {{"damaged.xml", minimalDocument}, {"page.png", payload}}, true);
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == QStringLiteral("noise"))
        bytes = payload;
    else if (damage == QStringLiteral("truncate"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QStringLiteral("flip"))
        bytes[20000] = char(bytes.at(20000) ^ 0x55);
    file.resize(0);
    file.write(bytes);
    file.close();

    const QStringList before = filesBelow(magazines());
    try {
        ImportPackage(package, TMagazine());
        QFAIL("the package was imported");
    } catch (const EPagelarkError &error) {
        QVERIFY2(error.message().contains(package), qPrintable(error.message()));
    }
    QCOMPARE(filesBelow(magazines()), before);
}

void TestMagazinePackage::existingFolderIsNotOverwritten()
{
    const QString package = path(QStringLiteral("twice/Twice.amp"));
    QDir().mkpath(path(QStringLiteral("twice")));
    writeZip(package, {{"twice.xml", minimalDocument}});
    ImportPackage(package, TMagazine());
    const QString folder = MagazineFolderOf(package);
    WriteTestFile(folder + QStringLiteral("note.txt"), "the author's own file");
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ImportPackage(package, TMagazine()));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("note.txt")));
    QVERIFY(DeleteFolder(folder));
}

QTEST_MAIN(TestMagazinePackage)
#include "tst_magazinepackage.moc"
