// Locating a Java runtime that can run the tool jars, and apksigner's jar; running a jar.
#include "publish/uFindJre.h"
#include "model/uGlobal.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A stand-in runtime that answers "-version" the way a JDK of that version does.
void writeFakeJava(const QString &path, const QString &version)
{
    // Makes every missing parent folder first, so a nested place such as home/bin/java can be
    // written in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes its version line to stderr, where a real JDK's -version output goes, and
    // prints nothing else, so the finder has only that line to judge.
    file.write(QStringLiteral("#!/bin/sh\necho 'openjdk version \"%1\" 2025-04-15' 1>&2\n").arg(version).toUtf8());
    file.close();
    // Owner execute permission is what lets the finder start the script and read its answer.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// Each test steers the finder only through the environment and the program folder; init and
// cleanup, which QtTest runs around every test function and every data row, keep those settings
// and the cached JavaCommand from leaking from one row into the next.
class TestFindJre : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void majorVersion_data();
    void majorVersion();
    void search_data();
    void search();
    void runJarInToolFolderWithBlanks();
    void findApkSignerJar_data();
    void findApkSignerJar();

private:
    QByteArray fPath;
    // qgetenv gives an empty array both when JAVA_HOME is unset and when it is empty, and cleanup
    // treats either case as unset.
    QByteArray fJavaHome;
};

void TestFindJre::init()
{
    fPath = qgetenv("PATH");
    fJavaHome = qgetenv("JAVA_HOME");
    // JavaCommand keeps the runtime FindJava settled on (search compares it with the return
    // value), so it is emptied to make every row search afresh.
    JavaCommand.clear();
}

void TestFindJre::cleanup()
{
    qputenv("PATH", fPath);
    if (fJavaHome.isEmpty())
        qunsetenv("JAVA_HOME");
    else
        qputenv("JAVA_HOME", fJavaHome);
    // Each test points the program folder into a QTemporaryDir that is removed when the test
    // returns, so the setting is reset to empty here.
    SetProgramFolder(QString());
    JavaCommand.clear();
}

void TestFindJre::majorVersion_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("major");
    QTest::newRow("17") << "openjdk version \"17.0.15\" 2025-04-15" << 17;
    // The old 1.x scheme: the number after "1." is the major version, so 1.8.0_292 gives 8.
    QTest::newRow("1.8") << "java version \"1.8.0_292\"" << 8;
    QTest::newRow("21 without minor") << "openjdk version \"21\" 2023-09-19" << 21;
    // Output with no version in it gives 0 rather than an error.
    QTest::newRow("garbage") << "command not found" << 0;
}

void TestFindJre::majorVersion()
{
    QFETCH(QString, output);
    QFETCH(int, major);
    QCOMPARE(JavaMajorVersion(output), major);
}

void TestFindJre::search_data()
{
    QTest::addColumn<QString>("programJre");  // version in <program>/jre, empty for none
    QTest::addColumn<QString>("javaHome");    // version in $JAVA_HOME, empty for none
    QTest::addColumn<QString>("onPath");      // version on PATH, empty for none
    QTest::addColumn<QString>("expected");    // "program", "home", "path" or the failure text
    // The program folder's runtime wins, even over a newer one on PATH.
    QTest::newRow("program folder first") << "17.0.1" << "11.0.2" << "21" << "program";
    // A runtime too old to use is skipped, and the search goes on to JAVA_HOME.
    QTest::newRow("too old in program folder") << "1.8.0_292" << "11.0.2" << "" << "home";
    QTest::newRow("path last") << "" << "" << "17.0.15" << "path";
    // When every runtime found is too old, FindJava returns this failure text instead of a path.
    QTest::newRow("only old ones") << "1.6.0" << "1.8.0" << "" << "NeedJre6Up";
    QTest::newRow("none") << "" << "" << "" << "JavaNotExists";
}

void TestFindJre::search()
{
    QFETCH(QString, programJre);
    QFETCH(QString, javaHome);
    QFETCH(QString, onPath);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    // The folder name has a blank, and the trailing slash lets places append "jre/bin/java"
    // directly.
    const QString program = temp.filePath(QStringLiteral("program folder/"));
    QDir().mkpath(program);
    SetProgramFolder(program);
    // Maps each name the expected column can hold to the spot where that runtime is written, so
    // one lookup checks a success row.
    const QHash<QString, QString> places = {{QStringLiteral("program"), program + QStringLiteral("jre/bin/java")},
                                            {QStringLiteral("home"), temp.filePath(QStringLiteral("home/bin/java"))},
                                            {QStringLiteral("path"), temp.filePath(QStringLiteral("path/java"))}};
    if (!programJre.isEmpty())
        writeFakeJava(places[QStringLiteral("program")], programJre);
    if (!javaHome.isEmpty())
        writeFakeJava(places[QStringLiteral("home")], javaHome);
    if (!onPath.isEmpty())
        writeFakeJava(places[QStringLiteral("path")], onPath);
    // Both variables point into the temporary folder on every row, even when nothing was written
    // there, so a runtime installed on the host can never be found.
    qputenv("JAVA_HOME", temp.filePath(QStringLiteral("home")).toUtf8());
    qputenv("PATH", temp.filePath(QStringLiteral("path")).toUtf8());

    const QString found = FindJava();
    // A success row must also leave JavaCommand set to the runtime found; a failure row returns
    // the text and leaves JavaCommand empty.
    if (places.contains(expected)) {
        QCOMPARE(found, places[expected]);
        QCOMPARE(JavaCommand, places[expected]);
    } else {
        QCOMPARE(found, expected);
        QVERIFY(JavaCommand.isEmpty());
    }
}

void TestFindJre::runJarInToolFolderWithBlanks()
{
    // A program folder with blanks in its path: the jar runs from its Tools folder all the same.
    QTemporaryDir temp;
    const QString program = temp.filePath(QStringLiteral("my programs/Pagelark/"));
    QDir().mkpath(program + QStringLiteral("Tools"));
    SetProgramFolder(program);
    const QString java = program + QStringLiteral("jre/bin/java");
    QDir().mkpath(QFileInfo(java).absolutePath());
    QFile file(java);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script answers -version with 17 so the finder accepts it; any other call prints its
    // working folder, one environment variable and each argument in brackets, so a split or
    // requoted argument shows up in the output.
    file.write("#!/bin/sh\nif [ \"$1\" = -version ]; then echo 'version \"17\"' 1>&2; exit 0; fi\n"
               "echo \"cwd=$(pwd) secret=$PAGELARK_SECRET\"; for a in \"$@\"; do echo \"[$a]\"; done\n");
    file.close();
    QFile::setPermissions(java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A secret reaches the jar through its environment, as typed, and not as an argument.
    QProcessEnvironment secrets;
    // The value mixes blanks, quotes, a non-ASCII letter and a shell substitution; the expected
    // output has it unchanged, so nothing on the way may evaluate or split it.
    secrets.insert(QStringLiteral("PAGELARK_SECRET"), QStringLiteral("pa ss \"wört\" $(id)"));
    const TCaptureResult result = RunJar(QStringLiteral("KeyTool.jar"),
                                         {QStringLiteral("-storepass"), QStringLiteral("pa ss\"word")}, nullptr,
                                         secrets);
    // Expected: the working folder is the program's Tools folder, RunJar puts -XX:+UseSerialGC and
    // -jar before the jar's name, and each argument arrives whole, including the quote inside the
    // password.
    QCOMPARE(result.output,
             QStringLiteral("cwd=%1 secret=pa ss \"wört\" $(id)\n[-XX:+UseSerialGC]\n[-jar]\n[KeyTool.jar]\n"
                            "[-storepass]\n[pa ss\"word]\n")
                 .arg(ExcludeBackslash(program) + QStringLiteral("/Tools")));
}

void TestFindJre::findApkSignerJar_data()
{
    QTest::addColumn<bool>("inToolFolder"); // Tools/apksigner.jar is there
    QTest::addColumn<QString>("jarBesideProgram"); // where the program on PATH keeps its jar, empty: none
    QTest::addColumn<QString>("expected"); // below the temporary folder, empty: none found
    // The Tools folder is searched before the program on PATH, even when that program has its jar
    // beside it.
    QTest::newRow("tool folder first") << true << "apksigner.jar" << "program/Tools/apksigner.jar";
    QTest::newRow("beside the program, as Debian has it") << false << "apksigner.jar"
                                                          << "build-tools/apksigner.jar";
    QTest::newRow("in lib/, as the SDK has it")
        << false << "lib/apksigner.jar" << "build-tools/lib/apksigner.jar";
    // Neither place has a jar, so FindApkSignerJar returns an empty string.
    QTest::newRow("program without its jar") << false << "" << "";
}

void TestFindJre::findApkSignerJar()
{
    QFETCH(bool, inToolFolder);
    QFETCH(QString, jarBesideProgram);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    const QString program = temp.filePath(QStringLiteral("program/"));
    QDir().mkpath(program + QStringLiteral("Tools"));
    SetProgramFolder(program);
    if (inToolFolder)
        QVERIFY(WriteTestFile(program + QStringLiteral("Tools/apksigner.jar"), "jar"));
    // The program on PATH is a link, as /usr/bin/apksigner is: its jar lies beside the link's target.
    const QString tools = temp.filePath(QStringLiteral("build-tools/"));
    QVERIFY(WriteTestFile(tools + QStringLiteral("apksigner"), "#!/bin/sh\n"));
    QFile::setPermissions(tools + QStringLiteral("apksigner"), QFile::ReadOwner | QFile::ExeOwner);
    if (!jarBesideProgram.isEmpty())
        QVERIFY(WriteTestFile(tools + jarBesideProgram, "jar"));
    QDir().mkpath(temp.filePath(QStringLiteral("path")));
    const QString onPath = temp.filePath(QStringLiteral("path/apksigner"));
    // No jar is ever written into path/, so any jar found must have been reached through the
    // link's target in build-tools/.
    QVERIFY(QFile::link(tools + QStringLiteral("apksigner"), onPath));
    // PATH holds only that folder, so an apksigner installed on the host is not found; encodeName
    // converts the path to the file system's encoding.
    qputenv("PATH", QFile::encodeName(temp.filePath(QStringLiteral("path"))));
    // expected is relative to the temporary folder, and an empty one stands for a null QString.
    QCOMPARE(FindApkSignerJar(), expected.isEmpty() ? QString() : temp.filePath(expected));
}

QTEST_GUILESS_MAIN(TestFindJre)
#include "tst_findjre.moc"
