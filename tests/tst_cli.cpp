// The real pagelark-cli: a project exported, imported into a fresh working folder and shown again
// gives the same magazine with every path in the imported magazine's folder; failures exit non-zero.
#include "magazinefixture.h"

#include "clirun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixtures;

namespace {


// Every string of the JSON value that is an absolute path, replaced by map's result.
QJsonValue mapPaths(const QJsonValue &value, const std::function<QString(const QString &)> &map)
{
    // Recurses through strings, arrays and objects. A string counts as a path only when it starts
    // with a slash, so relative names and other text stay as they are. For example, "/a/b.png"
    // becomes map("/a/b.png") while "b.png" comes back unchanged.
    if (value.isString())
        return value.toString().startsWith(QLatin1Char('/')) ? QJsonValue(map(value.toString())) : value;
    if (value.isArray()) {
        // Arrays are rebuilt item by item because each item may itself be an object or array
        // holding paths.
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(mapPaths(item, map));
        return array;
    }
    if (value.isObject()) {
        // The object is copied and each member's value is replaced in place through the iterator.
        // Keys are never passed to map.
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = mapPaths(*it, map);
        return object;
    }
    // Numbers, booleans and null pass through unchanged.
    return value;
}

} // namespace

// The test slots share one project: initTestCase saves the document that the other slots read
// through fProject.
class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exportImportShowRoundTrip();
    void failuresExitNonZero_data();
    void failuresExitNonZero();
    void helpNamesEveryCommand();
    void replacesOnlyWhenAsked();

private:
    // Runs the program under the given home folder, so each scenario gets a working folder of its
    // own.
    TCliRun run(const QStringList &arguments, const QString &home) const;
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // Every path made by path() lies under this scratch folder.
    QTemporaryDir fTemp;
    QString fProject;
};

TCliRun TestCli::run(const QStringList &arguments, const QString &home) const
{
    // Starting from the test's own environment keeps the variables the program needs to start.
    // Only HOME and the temporary folder are changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // With the XDG variables removed, the documents folder follows HOME alone, which is what the
    // expected import folder under the given home relies on.
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    return RunCli(arguments, environment);
}

void TestCli::initTestCase()
{
    QVERIFY(fTemp.isValid());
    // The test process gets the same home and temporary folder, so the in-process save also writes
    // under the scratch folder.
    qputenv("HOME", path(QStringLiteral("home-author")).toUtf8());
    qputenv("TMPDIR", path(QStringLiteral("tmp")).toUtf8());
    QDir().mkpath(path(QStringLiteral("tmp")));
    QDir().mkpath(path(QStringLiteral("home-author")));
    // The program folder and English messages are loaded so that in-process code finds its
    // resources as the program does.
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"), QStringLiteral("Strings"));

    TMagazine magazine;
    fillMagazine(magazine, path(QStringLiteral("author/files")));
    fProject = path(QStringLiteral("author/Harbour.xml"));
    SaveProjectDocument(fProject, magazine);
}

void TestCli::exportImportShowRoundTrip()
{
    const QString authorHome = path(QStringLiteral("home-author"));
    // show prints the magazine as JSON. This first output is the reference the round trip is
    // compared against.
    const TCliRun shown = run({QStringLiteral("show"), fProject}, authorHome);
    QCOMPARE(shown.exitCode, 0);
    const QJsonObject original = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    // These two values tie the JSON to the saved fixture, so an empty or wrong document cannot
    // pass the round trip unnoticed.
    QCOMPARE(original.value(QStringLiteral("pages")).toArray().size(), 2);
    QCOMPARE(original.value(QStringLiteral("config")).toObject().value(QStringLiteral("VersionCode")).toInt(), 7);

    QDir().mkpath(path(QStringLiteral("out")));
    const QString package = path(QStringLiteral("out/Harbour Magazine.amp"));
    // Besides the package, export leaves a copy of the project document with its own name in the
    // package's folder.
    const TCliRun exported = run({QStringLiteral("export"), fProject, package}, authorHome);
    QCOMPARE(exported.exitCode, 0);
    QVERIFY(QFileInfo::exists(package));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("out/Harbour.xml"))));

    const QString readerHome = path(QStringLiteral("home-reader"));
    // A separate home stands for another user, so the import cannot reuse anything from the
    // author's working folder.
    const TCliRun imported = run({QStringLiteral("import"), package}, readerHome);
    QCOMPARE(imported.exitCode, 0);
    // The import folder takes the package's base name, "Harbour Magazine". Import prints the
    // imported document's full path.
    const QString folder = readerHome + QStringLiteral("/Documents/Vendrix/Pagelark/Magazines/Harbour Magazine/");
    QCOMPARE(imported.out.trimmed(), folder + QStringLiteral("Harbour.xml"));

    const TCliRun again = run({QStringLiteral("show"), folder + QStringLiteral("Harbour.xml")}, readerHome);
    QCOMPARE(again.exitCode, 0);
    const QJsonObject copy = QJsonDocument::fromJson(again.out.toUtf8()).object();

    // Collects every absolute path in the re-shown JSON that lies outside the import folder.
    // Joining them makes a failure list all of them.
    QStringList outside;
    // The lambda returns each path unchanged; only its effect on outside matters, and the returned
    // JSON is discarded.
    mapPaths(copy, [&](const QString &file) {
        if (!file.startsWith(folder))
            outside << file;
        return file;
    });
    QCOMPARE(outside.join(QLatin1Char('\n')), QString());
    // Builds the original with each absolute path moved into the import folder under the same file
    // name: ".../author/files/page1.jpg" becomes folder + "page1.jpg". Every other value must
    // survive unchanged.
    const QJsonValue expected =
        mapPaths(original, [&folder](const QString &file) { return folder + QFileInfo(file).fileName(); });
    QCOMPARE(QJsonValue(copy), expected);
}

void TestCli::failuresExitNonZero_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Mistakes on the command line expect exit code 2; missing input files expect 1.
    QTest::newRow("no command") << QStringList() << 2;
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("show"), QStringLiteral("--fast"), QStringLiteral("x.xml")} << 2;
    QTest::newRow("too many arguments") << QStringList{QStringLiteral("import"), QStringLiteral("a.amp"), QStringLiteral("b.amp")} << 2;
    QTest::newRow("missing document") << QStringList{QStringLiteral("show"), QStringLiteral("/nowhere/none.xml")} << 1;
    QTest::newRow("missing package") << QStringList{QStringLiteral("import"), QStringLiteral("/nowhere/none.amp")} << 1;
}

void TestCli::failuresExitNonZero()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const TCliRun result = run(arguments, path(QStringLiteral("home-failures")));
    QCOMPARE(result.exitCode, exitCode);
    // A failure prints nothing on standard output and names the program on standard error.
    QCOMPARE(result.out, QString());
    QVERIFY(result.err.contains(QStringLiteral("pagelark-cli")));
}

void TestCli::helpNamesEveryCommand()
{
    const TCliRun help = run({QStringLiteral("--help")}, path(QStringLiteral("home-help")));
    QCOMPARE(help.exitCode, 0);
    // The usage text that is missing becomes the failure message.
    for (const char *usage : {"show PROJECT.xml", "export PROJECT.xml PACKAGE.amp", "import PACKAGE.amp"})
        QVERIFY2(help.out.contains(usage), usage);
}

void TestCli::replacesOnlyWhenAsked()
{
    QDir().mkpath(path(QStringLiteral("twice")));
    const QString package = path(QStringLiteral("twice/Twice.amp"));
    const QString exportHome = path(QStringLiteral("home-help"));
    // The first export creates the package. The same export again must refuse to overwrite it, and
    // --replace allows it.
    QCOMPARE(run({QStringLiteral("export"), fProject, package}, exportHome).exitCode, 0);
    QCOMPARE(run({QStringLiteral("export"), fProject, package}, exportHome).exitCode, 1);
    QCOMPARE(
        run({QStringLiteral("export"), fProject, package, QStringLiteral("--replace")}, exportHome).exitCode,
        0);
    // Another package into that folder would write a document of the name that lies there already.
    const QString other = path(QStringLiteral("twice/Other.amp"));
    // This package is new, but the document copy it would write is already in the folder. The run
    // must fail, name that document and leave no package behind.
    const TCliRun refused = run({QStringLiteral("export"), fProject, other}, exportHome);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(path(QStringLiteral("twice/Harbour.xml"))), qPrintable(refused.err));
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(
        run({QStringLiteral("export"), fProject, other, QStringLiteral("--replace")}, exportHome).exitCode,
        0);
    const QString home = path(QStringLiteral("home-twice"));
    // Import follows the same rule: the second import finds the magazine folder already present.
    QCOMPARE(run({QStringLiteral("import"), package}, home).exitCode, 0);
    QCOMPARE(run({QStringLiteral("import"), package}, home).exitCode, 1);
    QCOMPARE(run({QStringLiteral("import"), package, QStringLiteral("--replace")}, home).exitCode, 0);
}

QTEST_MAIN(TestCli)
#include "tst_cli.moc"
