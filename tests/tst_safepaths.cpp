// Folder names made from file names, deletion that never leaves the program's folders nor follows a
// link, and the private temporary folder.
#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// These tests cover the checks on path components and folder containment, the deletion of folders,
// the per-user private temporary folder, and work folders that vanish unless moved.
class TestSafePaths : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void components_data();
    void components();
    void insideFolder_data();
    void insideFolder();
    void deletionNeverFollowsLinks_data();
    void deletionNeverFollowsLinks();
    void ownFoldersOnly_data();
    void ownFoldersOnly();
    void privateTempFolder();
    void plantedTempFolderRefused_data();
    void plantedTempFolderRefused();
    void workFolderGoesUnlessMoved();
    void replaceKeepsOldUntilNewIsThere();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QTemporaryDir fTemp;
};

// Messages are loaded from the English language file so that EPagelarkError texts can be
// formatted. HOME and TMPDIR point below fTemp, and XDG_DOCUMENTS_DIR is removed before the
// working folder is made.
void TestSafePaths::initTestCase()
{
    QVERIFY(fTemp.isValid());
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                 QStringLiteral("Strings"));
    qputenv("HOME", path(QStringLiteral("home")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QVERIFY(QDir().mkpath(path(QStringLiteral("tmp"))));
    // ownFoldersOnly writes into the working folder, so the folder must exist first.
    QVERIFY(QDir().mkpath(GetWorkingFolder()));
}

void TestSafePaths::components_data()
{
    // A leading dot and dots inside a name are accepted. An empty name, names of dots only,
    // separators, a NUL character and 256 characters are refused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "Harbour" << true;
    QTest::newRow("leading dot") << ".hidden" << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one dot") << "." << false;
    QTest::newRow("two dots") << ".." << false;
    QTest::newRow("three dots") << "..." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("too long") << QString(256, QLatin1Char('x')) << false;
}

void TestSafePaths::components()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    // Both checks must agree. An accepted name comes back unchanged, while a refused one throws
    // instead of returning.
    QCOMPARE(IsSafePathComponent(name), safe);
    if (safe)
        QCOMPARE(SafePathComponent(name, QStringLiteral("source")), name);
    else
        QVERIFY_THROWS_EXCEPTION(EPagelarkError, SafePathComponent(name, QStringLiteral("source")));
}

void TestSafePaths::insideFolder_data()
{
    QTest::addColumn<QString>("target"); // relative to the test's folder
    QTest::addColumn<bool>("inside");    // of root/
    QTest::newRow("child") << "root/a" << true;
    QTest::newRow("grandchild") << "root/a/b" << true;
    QTest::newRow("the folder itself") << "root" << false;
    QTest::newRow("climbing out") << "root/a/../../other" << false;
    QTest::newRow("dot step") << "root/." << false;
    // "rootless" starts with "root", so a plain prefix match on the text would wrongly count it as
    // inside.
    QTest::newRow("sibling with the same start") << "rootless/a" << false;
    QTest::newRow("through a link inside to outside") << "root/link/a" << false;
    // The link lies inside root, so it counts as inside. Reaching other/a through the link does
    // not.
    QTest::newRow("a link inside, itself") << "root/link" << true;
}

void TestSafePaths::insideFolder()
{
    QFETCH(QString, target);
    QFETCH(bool, inside);
    const QString base = path(QStringLiteral("inside/"));
    QVERIFY(QDir().mkpath(base + QStringLiteral("root/a/b")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("rootless/a")));
    QVERIFY(QDir().mkpath(base + QStringLiteral("other/a")));
    // All rows share one base folder. The return value is unchecked, so rows after the first reuse
    // the link the first row made.
    QFile::link(base + QStringLiteral("other"), base + QStringLiteral("root/link"));
    QCOMPARE(IsInsideFolder(base + target, base + QStringLiteral("root")), inside);
}

void TestSafePaths::deletionNeverFollowsLinks_data()
{
    QTest::addColumn<bool>("folderIsLink"); // the folder to delete is itself a link
    QTest::newRow("a link inside the folder") << false;
    QTest::newRow("the folder is a link") << true;
}

void TestSafePaths::deletionNeverFollowsLinks()
{
    QFETCH(bool, folderIsLink);
    QTemporaryDir temp;
    const QString precious = temp.filePath(QStringLiteral("precious/"));
    QVERIFY(WriteTestFile(precious + QStringLiteral("keystore.jks"), "key"));
    QVERIFY(WriteTestFile(precious + QStringLiteral("sub/project.xml"), "doc"));
    const QString folder = temp.filePath(QStringLiteral("magazine"));
    if (folderIsLink) {
        QVERIFY(QFile::link(precious, folder));
    } else {
        QVERIFY(WriteTestFile(folder + QStringLiteral("/page.png"), "p"));
        QVERIFY(QFile::link(precious, folder + QStringLiteral("/linked")));
        QVERIFY(
            QFile::link(precious + QStringLiteral("keystore.jks"), folder + QStringLiteral("/file-link")));
    }
    // Deleting removes the link or the links found inside the folder, but leaves the folder they
    // point to untouched.
    QVERIFY(DeleteFolder(folder));
    // A dangling link does not "exist", so isSymLink is checked as well to be sure the link itself
    // is gone.
    QVERIFY(!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink());
    QCOMPARE(ReadTestFile(precious + QStringLiteral("keystore.jks")), QByteArray("key"));
    QCOMPARE(ReadTestFile(precious + QStringLiteral("sub/project.xml")), QByteArray("doc"));
    // Deleting a folder that is already gone returns false.
    QVERIFY(!DeleteFolder(folder));
}

void TestSafePaths::ownFoldersOnly_data()
{
    QTest::addColumn<QString>("where"); // "working", "temp" or "outside"
    QTest::addColumn<bool>("deleted");
    QTest::newRow("in the working folder") << "working" << true;
    QTest::newRow("in the private temporary folder") << "temp" << true;
    QTest::newRow("outside") << "outside" << false;
    QTest::newRow("the working folder itself") << "working itself" << false;
    QTest::newRow("climbing out of the working folder") << "climbing" << false;
}

void TestSafePaths::ownFoldersOnly()
{
    QFETCH(QString, where);
    QFETCH(bool, deleted);
    // "working itself" is the working folder without its final separator. "climbing" resolves to a
    // path above the working folder, and "outside" lies below fTemp only.
    const QString folder =
        where == QLatin1String("working")          ? GetWorkingFolder() + QStringLiteral("Magazines/m")
        : where == QLatin1String("temp")           ? PrivateTempFolder() + QStringLiteral("build-x")
        : where == QLatin1String("working itself") ? ExcludeBackslash(GetWorkingFolder())
        : where == QLatin1String("climbing")       ? GetWorkingFolder() + QStringLiteral("Magazines/../..")
                                                   : path(QStringLiteral("outside/m"));
    QVERIFY(WriteTestFile(folder + QStringLiteral("/file"), "x"));
    if (deleted) {
        // Folders inside the working or private temporary folder are deleted. The refused rows
        // must throw and keep the file.
        DeleteOwnFolder(folder);
        QVERIFY(!QFileInfo::exists(folder));
    } else {
        QVERIFY_THROWS_EXCEPTION(EPagelarkError, DeleteOwnFolder(folder));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/file")));
    }
}

void TestSafePaths::privateTempFolder()
{
    const QString folder = PrivateTempFolder();
    // The private folder sits below TMPDIR, in a per-user folder named with the effective user id.
    const QString user = path(QStringLiteral("tmp/Vendrix-%1/").arg(::geteuid()));
    QCOMPARE(folder, user + QStringLiteral("Pagelark/"));
    for (const QString &made : {user, folder}) {
        struct stat info {
        };
        // lstat does not follow links. Both the per-user folder and the program's folder must have
        // mode 0700.
        QCOMPARE(::lstat(QFile::encodeName(made).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
    }
    // A folder of ours that others could read is made private again.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    QCOMPARE(PrivateTempFolder(), folder);
    struct stat info {
    };
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0700);
    // Build folders are new each time.
    const QString first = MakeUniqueFolder(folder, QStringLiteral("build-x-"));
    const QString second = MakeUniqueFolder(folder, QStringLiteral("build-x-"));
    QVERIFY(first != second && QFileInfo(first).isDir() && QFileInfo(second).isDir());
}

void TestSafePaths::plantedTempFolderRefused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("a link to another folder") << "link";
    QTest::newRow("a file") << "file";
    QTest::newRow("another user's folder") << "foreign";
}

void TestSafePaths::plantedTempFolderRefused()
{
    QFETCH(QString, planted);
    QTemporaryDir tmp;
    // TMPDIR is restored before the skip and at the end, so later tests again use the folder below
    // fTemp.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toUtf8());
    const QString user = tmp.filePath(QStringLiteral("Vendrix-%1").arg(::geteuid()));
    const QString victim = tmp.filePath(QStringLiteral("victim"));
    QVERIFY(QDir().mkpath(victim));
    if (planted == QLatin1String("link")) {
        QVERIFY(QFile::link(victim, user));
    } else if (planted == QLatin1String("file")) {
        QVERIFY(WriteTestFile(user, "x"));
    } else {
        // Only root can hand a folder to another user, so the test skips otherwise.
        if (::geteuid() != 0) {
            qputenv("TMPDIR", oldTmp);
            QSKIP("giving a folder to another user needs root");
        }
        QVERIFY(QDir().mkpath(user));
        QCOMPARE(::chown(QFile::encodeName(user).constData(), 65534, 65534), 0);
    }
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, PrivateTempFolder());
    // The victim folder must stay empty, so nothing was made through the planted link.
    QVERIFY(QDir(victim).isEmpty());
    qputenv("TMPDIR", oldTmp);
}

void TestSafePaths::workFolderGoesUnlessMoved()
{
    QVERIFY(QDir().mkpath(path(QStringLiteral("work"))));
    QString left;
    {
        // When the work folder goes out of scope it is deleted, together with the partly written
        // file inside it.
        const TWorkFolder work(path(QStringLiteral("work")), QStringLiteral(".w-"));
        left = work.path();
        QVERIFY(WriteTestFile(left + QStringLiteral("half"), "x"));
    }
    QVERIFY(!QFileInfo::exists(left));
    TWorkFolder work(path(QStringLiteral("work")), QStringLiteral(".w-"));
    QVERIFY(WriteTestFile(work.path() + QStringLiteral("whole"), "x"));
    // After moveTo the contents live at the new place and path() is empty, so the destructor
    // removes nothing.
    work.moveTo(path(QStringLiteral("work/done")));
    QVERIFY(work.path().isEmpty());
    QCOMPARE(ReadTestFile(path(QStringLiteral("work/done/whole"))), QByteArray("x"));
}

void TestSafePaths::replaceKeepsOldUntilNewIsThere()
{
    const QString target = path(QStringLiteral("replace/magazine"));
    QVERIFY(WriteTestFile(target + QStringLiteral("/old.txt"), "old"));
    {
        TWorkFolder work(path(QStringLiteral("replace")), QStringLiteral(".w-"));
        QVERIFY(WriteTestFile(work.path() + QStringLiteral("new.txt"), "new"));
        // The old folder stays in place until the new contents are ready. After the replace, only
        // the new file remains.
        work.replace(target);
    }
    QCOMPARE(ReadTestFile(target + QStringLiteral("/new.txt")), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/old.txt")));
    // Nothing of the old folder or the work stays beside it.
    QCOMPARE(QDir(path(QStringLiteral("replace")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("magazine")});
}

QTEST_GUILESS_MAIN(TestSafePaths)
#include "tst_safepaths.moc"
