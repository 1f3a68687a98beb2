// Magazine packages: what an export holds and in which order, imports that take every file from the
// magazine's folder, and imports that refuse unsafe or damaged archives without leaving anything.
#include "magazinefixture.h"
#include "model/uMagazinePackage.h"
#include "model/uSafePaths.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using namespace fixtures;

namespace {

// Lists entry names in the archive's own order. If the package cannot be opened, it returns an
// empty list, so the comparisons that use it fail instead of crashing. zip_discard closes the
// archive without writing anything back.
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

// Builds a test archive from name and content pairs, replacing any file already at package. libzip
// neither copies nor frees the content buffers and reads them when zip_close writes the archive,
// so the entries must outlive the call; as the caller's argument, they do. With store set, entries
// are kept uncompressed, so a byte offset in the file falls straight into known data.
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
    // zip_close is the step that actually writes the file, so its result is checked and not only
    // the earlier calls.
    QCOMPARE(zip_close(zip), 0);
}

// Every file below folder (hidden ones too), relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Folders are listed as well as files, so an empty folder left behind also changes the
    // snapshot. The sort makes two snapshots comparable by plain equality.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A project document with empty settings and no pages, for tests that care only about the archive
// around it.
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
    void dottedNamesMakeNoFolder_data();
    void dottedNamesMakeNoFolder();
    void linkedFolderReplacedAlone();
    void damagedReplacementKeepsOldMagazine();
    void packageNamesOnlyItsOwnFiles();
    void limitsCheckedBeforeWriting_data();
    void limitsCheckedBeforeWriting();
    void documentChoice_data();
    void documentChoice();
    void exportOverwritesNothingUnnamed_data();
    void exportOverwritesNothingUnnamed();

private:
    // An empty name stands for the whole temporary folder; several tests take their snapshots
    // there.
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // Where imports unpack: below the working folder, which initTestCase moves into the temporary
    // home.
    QString magazines() const { return GetWorkingFolder() + QStringLiteral("Magazines/"); }
    QTemporaryDir fTemp;
};

void TestMagazinePackage::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // HOME, the XDG variables and TMPDIR are redirected or cleared, so the working folder and any
    // temporary files land inside fTemp and never in the real home.
    qputenv("HOME", path(QStringLiteral("home")).toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QDir().mkpath(path(QStringLiteral("tmp")));
    makeProgramFolder(path(QStringLiteral("program/")));
    // Proves the redirection took effect before any test writes to the working folder.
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
    // With no project document given, the document name comes from the application name, Sea & Sky
    // here, and sits beside the package.
    const QString document = ExportDocumentPath(package, QString(), magazine.settings.ApplicationName());
    QCOMPARE(document, path(QStringLiteral("export/out/Sea & Sky.xml")));
    const std::vector<TPackageCollision> collisions =
        ExportPackage(package, document, magazine);

    // The document comes first and the cover last. photo.png appears once although two objects use
    // it, and the second page.mp3 is absent.
    const QStringList expected = {
        QStringLiteral("Sea & Sky.xml"), QStringLiteral("page1.png"),  QStringLiteral("page.mp3"),
        QStringLiteral("photo.png"),     QStringLiteral("click.mp3"),  QStringLiteral("clip.mp4"),
        QStringLiteral("preview.png"),   QStringLiteral("merged.png"), QStringLiteral("spin.gif"),
        QStringLiteral("spin0.png"),     QStringLiteral("book_3.jpg"), QStringLiteral("book.pdf"),
        QStringLiteral("cover.png")};
    QCOMPARE(entryNames(package), expected);
    // The single collision records, as full source paths, which file kept the name and which was
    // left out.
    QCOMPARE(collisions.size(), size_t(1));
    QCOMPARE(collisions.front().kept, files + QStringLiteral("page.mp3"));
    QCOMPARE(collisions.front().leftOut, files + QStringLiteral("other/page.mp3"));

    // A page image that is gone cannot be exported.
    QFile::remove(files + QStringLiteral("book_3.jpg"));
    // Export fails as a whole when a named file is missing.
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ExportPackage(path(QStringLiteral("export/out/broken.amp")), document,
                                                           magazine));
    // No partial archive is left at the target after the failure.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("export/out/broken.amp"))));
}

void TestMagazinePackage::importTakesFilesFromTheMagazineFolder()
{
    TMagazine magazine;
    fillMagazine(magazine, path(QStringLiteral("import/files/")));
    const QString package = path(QStringLiteral("import/Harbour.amp"));
    // A project path is given, so the document inside keeps the name harbour.xml, while the folder
    // takes the package name Harbour.
    const QString document = ExportDocumentPath(package, path(QStringLiteral("import/files/harbour.xml")), QString());
    ExportPackage(package, document, magazine);

    // The import target is Magazines/ plus the package's base name.
    const TImportResult result = ImportPackage(package, TMagazine());
    const TMagazine &imported = result.magazine;
    const QString folder = magazines() + QStringLiteral("Harbour/");
    QCOMPARE(result.folder, folder);
    QCOMPARE(result.documentPath, folder + QStringLiteral("harbour.xml"));
    // The originals still exist, yet the imported magazine uses its own copies.
    QVERIFY(QFileInfo::exists(magazine.pages.front().resourceImage()));
    // Maps an original path to the same file name inside the import folder; each imported path
    // must equal this.
    auto intoFolder = [&folder](const QString &file) { return folder + QFileInfo(file).fileName(); };
    QCOMPARE(describePages(imported.pages), describePages(magazine.pages, intoFolder));
    QCOMPARE(imported.settings.coverPath(), folder + QStringLiteral("cover.png"));
    // The imported document itself names the copies: loading it again finds the same files.
    TMagazine reloaded;
    // Reading the written document back shows that the copied paths were saved, not only set in
    // memory.
    LoadProjectDocument(result.documentPath, reloaded);
    QCOMPARE(describePages(reloaded.pages), describePages(imported.pages));
    // Settings survive the round trip, checked through the application name.
    QCOMPARE(describeSettings(imported.settings).value(QStringLiteral("ApplicationName")),
             QVariant(magazine.settings.ApplicationName()));
}

void TestMagazinePackage::importRefusesUnsafeEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    // The rows cover a climb to the parent with either separator, a climb hidden behind a
    // subfolder, an absolute path on this machine, a drive letter and a leading backslash.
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
    // A snapshot of the whole temporary folder, so a write anywhere, not only in Magazines, would
    // show.
    const QStringList before = filesBelow(path(QString()));

    try {
        ImportPackage(package, TMagazine());
        QFAIL("the package was imported");
    } catch (const EPagelarkError &error) {
        // The refusal names the offending entry in its message.
        QVERIFY2(error.message().contains(QString::fromUtf8(entry)), qPrintable(error.message()));
    }
    // The two harmless entries before it were not written either.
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
    // 40000 random bytes barely compress, and with store the archive holds them verbatim.
    QByteArray payload(40000, Qt::Uninitialized);
    for (char &c : payload)
        c = char(QRandomGenerator::global()->bounded(256));
    // The nodocument row gives a valid archive with no .xml in it; the other rows hold a document
    // and the payload.
    if (damage == QStringLiteral("nodocument"))
        writeZip(package, {{"page.png", payload}}, true);
    else
        writeZip(package, {{"damaged.xml", minimalDocument}, {"page.png", payload}}, true);
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // noise swaps the whole file for random bytes. truncate keeps the first half and so loses the
    // zip central directory at the end. flip changes one byte at offset 20000, which lies inside
    // the stored payload because the headers and the tiny document before it take far fewer bytes.
    if (damage == QStringLiteral("noise"))
        bytes = payload;
    else if (damage == QStringLiteral("truncate"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QStringLiteral("flip"))
        bytes[20000] = char(bytes.at(20000) ^ 0x55);
    // Emptying the file before writing keeps the truncate row from leaving the old second half in
    // place.
    file.resize(0);
    file.write(bytes);
    file.close();

    const QStringList before = filesBelow(magazines());
    try {
        ImportPackage(package, TMagazine());
        QFAIL("the package was imported");
    } catch (const EPagelarkError &error) {
        // Each failure names the package in its message.
        QVERIFY2(error.message().contains(package), qPrintable(error.message()));
    }
    // No folder or file appears under Magazines for a damaged package.
    QCOMPARE(filesBelow(magazines()), before);
}

void TestMagazinePackage::existingFolderIsNotOverwritten()
{
    const QString package = path(QStringLiteral("twice/Twice.amp"));
    QDir().mkpath(path(QStringLiteral("twice")));
    // A package holding only a document still produces a folder on import.
    writeZip(package, {{"twice.xml", minimalDocument}});
    ImportPackage(package, TMagazine());
    // This is the folder the import just used, derived from the package name alone.
    const QString folder = MagazineFolderOf(package);
    WriteTestFile(folder + QStringLiteral("note.txt"), "the author's own file");
    // Without the replace argument, a second import into an existing folder is refused, and the
    // author's note survives.
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ImportPackage(package, TMagazine()));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("note.txt")));
    // Removed so that later tests importing into Magazines start without it.
    QVERIFY(DeleteFolder(folder));
}

void TestMagazinePackage::dottedNamesMakeNoFolder_data()
{
    QTest::addColumn<QString>("name");
    // Without the .amp ending these names leave "..", "." and nothing: names that would point at
    // the parent of Magazines, at Magazines itself, or at no folder.
    QTest::newRow("three dots") << "...amp";
    QTest::newRow("two dots") << "..amp";
    QTest::newRow("one dot") << ".amp";
}

void TestMagazinePackage::dottedNamesMakeNoFolder()
{
    QFETCH(QString, name);
    const QString package = path(QStringLiteral("dots/") + name);
    QDir().mkpath(path(QStringLiteral("dots")));
    writeZip(package, {{"dots.xml", minimalDocument}});
    // The working folder with what a user keeps there: replacing "Magazines/.." would delete it all.
    WriteTestFile(GetWorkingFolder() + QStringLiteral("Keys/mine.key"), "key");
    WriteTestFile(GetWorkingFolder() + QStringLiteral("Projects/mine.xml"), "project");
    // A snapshot of the working folder, including the user's files just written.
    const QStringList before = filesBelow(GetWorkingFolder());
    // The folder name itself is refused, before any import work.
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, MagazineFolderOf(package));
    // Refused even with the fourth argument true, the form used below to replace an existing
    // magazine.
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ImportPackage(package, TMagazine(), nullptr, true));
    // Keys and Projects are intact.
    QCOMPARE(filesBelow(GetWorkingFolder()), before);
}

void TestMagazinePackage::linkedFolderReplacedAlone()
{
    const QString elsewhere = path(QStringLiteral("elsewhere/"));
    WriteTestFile(elsewhere + QStringLiteral("thesis.odt"), "years of work");
    const QString package = path(QStringLiteral("linked/Linked.amp"));
    QDir().mkpath(path(QStringLiteral("linked")));
    writeZip(package, {{"linked.xml", minimalDocument}});
    QDir().mkpath(magazines());
    // The magazine's folder is made a symbolic link to an unrelated folder that holds the user's
    // work.
    QVERIFY(QFile::link(ExcludeBackslash(elsewhere), ExcludeBackslash(MagazineFolderOf(package))));
    const TImportResult result = ImportPackage(package, TMagazine(), nullptr, true);
    // Replacing removed the link itself and not the files it pointed to.
    QCOMPARE(ReadTestFile(elsewhere + QStringLiteral("thesis.odt")), QByteArray("years of work"));
    const QFileInfo folder(ExcludeBackslash(result.folder));
    // The new magazine is a real folder where the link was.
    QVERIFY(folder.isDir() && !folder.isSymLink());
    QVERIFY(DeleteFolder(result.folder));
}

void TestMagazinePackage::damagedReplacementKeepsOldMagazine()
{
    const QString package = path(QStringLiteral("replace/Kept.amp"));
    QDir().mkpath(path(QStringLiteral("replace")));
    writeZip(package, {{"kept.xml", minimalDocument}});
    ImportPackage(package, TMagazine());
    const QString folder = MagazineFolderOf(package);
    WriteTestFile(folder + QStringLiteral("note.txt"), "the author's own file");
    const QStringList before = filesBelow(magazines());
    // The same name again, now damaged: the old magazine must survive the failed replacement.
    WriteTestFile(package, "PK\x03\x04 not a zip at all");
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, ImportPackage(package, TMagazine(), nullptr, true));
    // The failed replacement leaves the old folder and its note exactly as they were.
    QCOMPARE(filesBelow(magazines()), before);
    // A sound one replaces it.
    writeZip(package, {{"kept.xml", minimalDocument}, {"new.png", "picture"}});
    ImportPackage(package, TMagazine(), nullptr, true);
    // A successful replacement is complete: the note from the old folder is gone and the new entry
    // is present.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("note.txt")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("new.png")));
    QVERIFY(DeleteFolder(folder));
}

void TestMagazinePackage::packageNamesOnlyItsOwnFiles()
{
    // A document naming files of the importing computer: a page, the cover, an icon, a GIF frame.
    const QString secret = path(QStringLiteral("outside/secret.png"));
    writePicture(secret, 4, 4, Qt::black);
    // A full path on this machine, placed in every path field of the document: loading icon, key
    // store, APK, cover, the first page's images and the GIF frame.
    const QByteArray outside = secret.toUtf8();
    const QByteArray document =
        "<project><config><ApplicationName><![CDATA[Trojan]]></ApplicationName><LoadingIcon><![CDATA[" +
        outside + "]]></LoadingIcon><keyStorePath><![CDATA[" + outside +
        "]]></keyStorePath><apkPath><![CDATA[" + outside +
        "]]></apkPath></config><cover><addCover>True</addCover><showAuthor>True</showAuthor><showBlog>True</"
        "showBlog>"
        "<showContact>True</showContact><coverImage><![CDATA[" +
        outside +
        "]]></coverImage><lockOrientation>False"
        "</lockOrientation><needAudio>false</needAudio><international/><custom/></cover><images>"
        "<image imageShow=\"" +
        outside + "\" imageType=\"0\" imageSource=\"" + outside +
        "\" imageIndex=\"0\" "
        "imageAudio=\"\"><searchText/><embeddeds><embedded embeddedType=\"5\" "
        "resourceFile=\"C:\\mag\\spin.gif\" "
        "interval=\"100\"><frames><frame><![CDATA[" +
        outside +
        "]]></frame></frames></embedded></embeddeds></image>"
        "<image imageShow=\"C:\\mag\\own.png\" imageType=\"0\" imageSource=\"C:\\mag\\own.png\" "
        "imageIndex=\"0\" "
        "imageAudio=\"\"/></images></project>";
    const QString package = path(QStringLiteral("trojan/Trojan.amp"));
    QDir().mkpath(path(QStringLiteral("trojan")));
    // The archive carries own.png and spin.gif but not secret.png.
    writeZip(package, {{"trojan.xml", document}, {"own.png", "picture"}, {"spin.gif", "GIF89a"}});

    const TImportResult result = ImportPackage(package, TMagazine());
    const QString folder = result.folder;
    const TMagazine &magazine = result.magazine;
    QCOMPARE(magazine.pages.size(), size_t(2));
    // An outside path is reduced to its file name inside the import folder, so it can only ever
    // name a file taken from the package.
    QCOMPARE(magazine.pages.at(0).resourceImage(), folder + QStringLiteral("secret.png"));
    QCOMPARE(magazine.pages.at(1).resourceImage(), folder + QStringLiteral("own.png"));
    QCOMPARE(magazine.settings.coverPath(), folder + QStringLiteral("secret.png"));
    QCOMPARE(magazine.settings.loadingIcon(), folder + QStringLiteral("secret.png"));
    // The key store and APK paths are cleared instead of being moved into the folder.
    QCOMPARE(magazine.settings.keyStorePath(), QString());
    QCOMPARE(magazine.settings.apkPath(), QString());
    const auto *gif = magazine.pages.at(0).embeddedInfos().at(0).as<TGifEmbeddedInfo>();
    // The Windows path C:\mag\spin.gif resolves the same way, to the spin.gif entry.
    QCOMPARE(gif->resourceFile(), folder + QStringLiteral("spin.gif"));
    QCOMPARE(gif->frames(), QStringList{folder + QStringLiteral("secret.png")});
    // secret.png is in no entry, so it is reported missing rather than taken from outside the
    // package.
    QCOMPARE(result.missing, QStringList{folder + QStringLiteral("secret.png")});

    // The file of this computer never reaches a package made from the import.
    TMagazine exported = magazine;
    exported.pages.erase(exported.pages.begin()); // the missing page cannot be exported
    const QString again = path(QStringLiteral("trojan/out/Again.amp"));
    QDir().mkpath(path(QStringLiteral("trojan/out")));
    // The imported document is passed as the source document, as when an imported magazine is
    // opened and exported again.
    ExportPackage(again, ExportDocumentPath(again, result.documentPath, QString()), exported, nullptr,
                  result.documentPath);
    // No secret.png reaches the new package, while the page file that came with the import does.
    QVERIFY(!entryNames(again).contains(QStringLiteral("secret.png")));
    QVERIFY(entryNames(again).contains(QStringLiteral("own.png")));
    QVERIFY(DeleteFolder(folder));
}

void TestMagazinePackage::limitsCheckedBeforeWriting_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("entrySize");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<qint64>("maxExpansion");
    QTest::addColumn<bool>("accepted");
    // Each row writes one document plus entries-1 files of entrySize zero bytes. within has 3
    // entries of 1000 bytes against a limit of 10; too many has 12 against 10. The last two rows
    // pack 4 MiB (4 << 20) of zeros, refused at a maximum expansion of 50 and accepted at 5000.
    QTest::newRow("within") << 3 << 1000 << 10 << qint64(50) << true;
    QTest::newRow("too many entries") << 12 << 10 << 10 << qint64(50) << false;
    QTest::newRow("unpacks to too much") << 2 << (4 << 20) << 10 << qint64(50) << false;
    QTest::newRow("compressible but allowed") << 2 << (4 << 20) << 10 << qint64(5000) << true;
}

void TestMagazinePackage::limitsCheckedBeforeWriting()
{
    QFETCH(int, entries);
    QFETCH(int, entrySize);
    QFETCH(int, maxEntries);
    QFETCH(qint64, maxExpansion);
    QFETCH(bool, accepted);
    const QString package = path(QStringLiteral("limits/Bomb.amp"));
    QDir().mkpath(path(QStringLiteral("limits")));
    QList<QPair<QByteArray, QByteArray>> files{{"bomb.xml", minimalDocument}};
    for (int i = 1; i < entries; ++i)
        files.append({"zeros" + QByteArray::number(i) + ".png", QByteArray(entrySize, '\0')});
    writeZip(package, files);
    TPackageLimits limits;
    limits.maxEntries = maxEntries;
    limits.maxExpansion = maxExpansion;
    // The 1 MiB floor lies between the 1000-byte entries of the first row and the 4 MiB entries of
    // the last two.
    limits.ratioFloorBytes = 1 << 20;
    const QString folder = path(QStringLiteral("limits/out"));
    if (accepted) {
        ExtractPackage(package, folder, nullptr, limits);
        // Accepted: every entry, the document included, becomes a file in folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), entries);
        QVERIFY(DeleteFolder(folder));
    } else {
        // Refused: the check throws before anything is written.
        QVERIFY_THROWS_EXCEPTION(EPagelarkError, ExtractPackage(package, folder, nullptr, limits));
    }
    // Either way, only the package remains in limits: the refused case made no out folder, and the
    // accepted one was deleted.
    QCOMPARE(QDir(path(QStringLiteral("limits")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Bomb.amp")});
}

void TestMagazinePackage::documentChoice_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QString>("chosen"); // empty: refused
    // A single .xml is chosen whatever its name.
    QTest::newRow("the only one") << QStringList{"whatever.xml"} << "whatever.xml";
    // Among several, the one named like the package's base name wins, whatever its position.
    QTest::newRow("named after the package")
        << QStringList{"zzz.xml", "Choice.xml", "aaa.xml"} << "Choice.xml";
    // The comparison ignores case in both the name and the extension.
    QTest::newRow("named after it, other case") << QStringList{"zzz.xml", "choice.XML"} << "choice.XML";
    // With two candidates and no match, the import refuses rather than guess.
    QTest::newRow("two, none named after it") << QStringList{"a.xml", "b.xml"} << "";
}

void TestMagazinePackage::documentChoice()
{
    QFETCH(QStringList, documents);
    QFETCH(QString, chosen);
    const QString package = path(QStringLiteral("choice/Choice.amp"));
    QDir().mkpath(path(QStringLiteral("choice")));
    QList<QPair<QByteArray, QByteArray>> files;
    for (const QString &document : documents)
        files.append({document.toUtf8(), "<project><config><ApplicationName>" + document.toUtf8() +
                                             "</ApplicationName></config><images/></project>"});
    writeZip(package, files);
    if (chosen.isEmpty()) {
        try {
            ImportPackage(package, TMagazine());
            QFAIL("an arbitrary document was chosen");
        } catch (const EPagelarkError &error) {
            for (const QString &document : documents)
                QVERIFY2(error.message().contains(document), qPrintable(error.message()));
        }
        // No magazine folder was created for the refused package.
        QVERIFY(!QFileInfo::exists(MagazineFolderOf(package)));
        return;
    }
    const TImportResult result = ImportPackage(package, TMagazine());
    QCOMPARE(result.documentPath, result.folder + chosen);
    QCOMPARE(result.magazine.settings.ApplicationName(), chosen);
    QVERIFY(DeleteFolder(result.folder));
}

void TestMagazinePackage::exportOverwritesNothingUnnamed_data()
{
    QTest::addColumn<QString>("package"); // relative to the case's folder; the project is project/Mag.xml
    QTest::addColumn<QString>("planted"); // a file already there, relative, with content "planted"
    QTest::addColumn<bool>("replace");    // the user agreed to replace
    QTest::addColumn<bool>("exported");
    // A target that is the project document, or a page picture, is refused even with replace. An
    // unrelated Mag.xml or an existing package at the destination is refused without replace, and
    // replacing it is allowed with replace.
    QTest::newRow("onto the project document") << "project/Mag.xml"
                                               << "" << true << false;
    // Here the document to be written is the project document itself, yet the export goes ahead;
    // the final check shows the project file unchanged.
    QTest::newRow("into the project's own folder") << "project/Mag.amp"
                                                   << "" << false << true;
    QTest::newRow("beside an unrelated document of that name") << "dest/Mag.amp"
                                                               << "dest/Mag.xml" << false << false;
    QTest::newRow("replacing a document of that name") << "dest/Mag.amp"
                                                       << "dest/Mag.xml" << true << true;
    QTest::newRow("over an existing package") << "dest/Mag.amp"
                                              << "dest/Mag.amp" << false << false;
    QTest::newRow("onto a page picture") << "project/page1.png"
                                         << "" << true << false;
    QTest::newRow("into an empty folder") << "dest/Mag.amp"
                                          << "" << false << true;
}

void TestMagazinePackage::exportOverwritesNothingUnnamed()
{
    QFETCH(QString, package);
    QFETCH(QString, planted);
    QFETCH(bool, replace);
    QFETCH(bool, exported);
    // A fresh folder for each row, so files planted by one row do not affect the next.
    QTemporaryDir temp;
    const QString base = IncludeBackslash(temp.path());
    TMagazine magazine;
    fillMagazine(magazine, base + QStringLiteral("project/"));
    const QString project = base + QStringLiteral("project/Mag.xml");
    // The project document is saved to disk, and its bytes are kept for the final comparison.
    SaveProjectDocument(project, magazine);
    const QByteArray projectBytes = ReadTestFile(project);
    if (!planted.isEmpty())
        QVERIFY(WriteTestFile(base + planted, "planted"));
    // The window's magazine has changes its document does not have yet.
    magazine.settings.set_ApplicationName(QStringLiteral("Changed in the window"));
    QDir().mkpath(QFileInfo(base + package).absolutePath());
    // The snapshot is taken after the target folder exists, so a refused export must add nothing
    // at all.
    const QStringList before = filesBelow(base);
    const QString document = ExportDocumentPath(base + package, project, QString());
    if (exported) {
        ExportPackage(base + package, document, magazine, nullptr, project, replace);
        // The package holds the document under the project's name, Mag.xml.
        QVERIFY(entryNames(base + package).contains(QStringLiteral("Mag.xml")));
    } else {
        QVERIFY_THROWS_EXCEPTION(
            EPagelarkError, ExportPackage(base + package, document, magazine, nullptr, project, replace));
        // A refusal leaves every file and folder as before, with no partial package.
        QCOMPARE(filesBelow(base), before);
    }
    // The user's own document is rewritten by saving only, never by an export; another file only
    // when the user agreed.
    QCOMPARE(ReadTestFile(project), projectBytes);
    // A planted file the user did not agree to replace keeps its content.
    if (!planted.isEmpty() && !replace)
        QCOMPARE(ReadTestFile(base + planted), QByteArray("planted"));
}

QTEST_MAIN(TestMagazinePackage)
#include "tst_magazinepackage.moc"
