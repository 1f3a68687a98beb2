// The rules a build request and a new keystore must meet: the build wizard and pagelark-cli build
// both refuse through them, so each refusal names its field and the message the user reads.
#include "publish/uBuildRequest.h"
#include "publishfixtures.h"

#include <QtTest>

using namespace fixtures;

// Registers TBuildField with Qt's metatype system so that it can serve as a QTest data column and
// be read back with QFETCH in the refusal rows.
Q_DECLARE_METATYPE(TBuildField)

namespace
{

// "name=value" changes of a request, its magazine's settings (by the setting's name) and the two
// flags of a check.
struct TRequestCase {
    // The request under check; goodCase fills it so that every rule passes, and each row then
    // breaks only what it tests.
    TBuildRequest request;
    TMagazine magazine;
    // Passed as the third argument of ValidateBuildRequest and CheckBuildRequest, and set only
    // through the "newKeystore" change.
    bool newKeystore = false;

    // Later changes overwrite earlier ones, so a row that names the same field twice keeps the
    // last value; a name that matches no field or setting is ignored, and the row then fails on
    // the count of problems rather than here.
    void apply(const QString &change)
    {
        // The name is the text before the first '=' and the value is everything after it, so
        // "publishId=a=b" sets "a=b"; a change with no '=' becomes a name with an empty value.
        const QString name = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        // Parallel tables: texts[i] is set when the name equals textNames[i], so both must keep
        // the same order and length.
        QString *const texts[] = {&request.storeFile, &request.storePassword, &request.keyName,
                                  &request.keyPassword, &request.destPath,    &request.publishId};
        const char *const textNames[] = {"storeFile", "storePassword", "keyName", "keyPassword", "destPath", "publishId"};
        for (size_t i = 0; i < std::size(texts); ++i)
            if (name == QLatin1String(textNames[i]))
                *texts[i] = value;
        // bookType uses toInt, which turns a non-number into 0; for the two flags only the exact
        // text "true" gives true, and "1" gives false.
        if (name == QLatin1String("bookType"))
            request.bookType = value.toInt();
        else if (name == QLatin1String("iconsChosen"))
            request.iconsChosen = value == QLatin1String("true");
        else if (name == QLatin1String("newKeystore"))
            newKeystore = value == QLatin1String("true");
        else if (const TMagazineSettings::Setting *setting = TMagazineSettings::FindSetting(name))
            setting->setValueText(magazine.settings, value);
    }
};

} // namespace

// QtTest runs the private slots in declaration order, starting with initTestCase, and each *_data
// slot feeds one call of the slot of the same name per row.
class TestBuildRequest : public QObject
{
    Q_OBJECT
private slots:
    // Builds the files that the rows point at, so every slot after it relies on it having passed.
    void initTestCase();
    void textTests_data();
    void textTests();
    void refusals_data();
    void refusals();
    void accepted_data();
    void accepted();
    void problemsComeInFieldOrder();
    void newKeyRefusals_data();
    void newKeyRefusals();
    void newKeyAccepted();

private:
    // Every path in the rows lies under the temporary folder, so the paths are new on each run and
    // go away with the folder.
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // A request that passes every rule: keystore, icons and pages exist, the destination is new.
    TRequestCase goodCase() const;
    // A new key that passes ValidateNewKey when its own password is given as the confirmation and
    // "25" as the validity.
    TKeyTool goodNewKey() const;
    // Its validity is checked first in initTestCase, since every path depends on it, and by
    // default QTemporaryDir removes the folder when the test object is destroyed.
    QTemporaryDir fTemp;
};

void TestBuildRequest::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    // The page and the icon are separate pictures, so an icon row leaves the page untouched.
    writePicture(path(QStringLiteral("src/page.png")), 40, 50, Qt::red);
    writePicture(path(QStringLiteral("src/icon.png")), 96, 96, Qt::blue);
    // An existing keystore: it passes for a normal build and is refused both as a new keystore for
    // a build and as a new key's location.
    QVERIFY(WriteTestFile(path(QStringLiteral("keys/store.key")), "a keystore"));
    // The project document: it is the request's documentPath and the target of the row where the
    // destination is the document itself.
    QVERIFY(WriteTestFile(path(QStringLiteral("mag/magazine.xml")), "<project/>"));
    // A folder whose name ends in .apk, for the row where the destination is a folder; by its name
    // alone it would look like a valid output file.
    QDir().mkpath(path(QStringLiteral("out/folder.apk")));
}

// The baseline every refusal and acceptance starts from: the keystore exists, the destination
// out/magazine.apk does not, the prefix has three dot parts, and the package name ends in a digit,
// which is allowed.
TRequestCase TestBuildRequest::goodCase() const
{
    TRequestCase good;
    good.request.storeFile = path(QStringLiteral("keys/store.key"));
    good.request.storePassword = QStringLiteral("secret1");
    good.request.keyName = QStringLiteral("store");
    good.request.keyPassword = QStringLiteral("secret1");
    good.request.destPath = path(QStringLiteral("out/magazine.apk"));
    good.request.documentPath = path(QStringLiteral("mag/magazine.xml"));
    good.request.iconsChosen = true;
    TMagazineSettings &settings = good.magazine.settings;
    settings.set_ApplicationName(QStringLiteral("Rules"));
    settings.set_PackagePrefix(QStringLiteral("com.vendrix.magazine"));
    settings.set_packageName(QStringLiteral("mag2"));
    settings.set_VersionCode(3);
    settings.set_VersionName(QStringLiteral("1.0"));
    // Points the loading, application and thumbnail icon settings at the same existing picture
    // through member-function pointers, so each icon row breaks exactly one of them.
    for (auto set : {&TMagazineSettings::set_applicationIcon, &TMagazineSettings::set_loadingIcon,
                     &TMagazineSettings::set_thumbnailIcon})
        (settings.*set)(path(QStringLiteral("src/icon.png")));
    addPage(good.magazine, path(QStringLiteral("src/page.png")));
    return good;
}

// Each row gives a text and what four predicates must return. A prefix needs exactly three
// non-empty parts, so two or four parts and empty parts are refused, yet a digit inside a part
// still counts as a valid prefix. Path text rejects empty text and the listed characters, while
// spaces and letters beyond ASCII pass.
void TestBuildRequest::textTests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("packagePrefix");
    QTest::addColumn<bool>("digit");
    QTest::addColumn<bool>("startsWithDigit");
    QTest::addColumn<bool>("pathText");
    QTest::newRow("three parts") << "com.vendrix.magazine" << true << false << false << true;
    QTest::newRow("two parts") << "com.vendrix" << false << false << false << true;
    QTest::newRow("four parts") << "com.vendrix.my.magazine" << false << false << false << true;
    QTest::newRow("two dots together") << "com..vendrix.app" << false << false << false << true;
    QTest::newRow("leading dot") << ".vendrix.app" << false << false << false << true;
    QTest::newRow("trailing dot") << "com.vendrix." << false << false << false << true;
    QTest::newRow("digit inside") << "com.vendrix2.app" << true << true << false << true;
    QTest::newRow("digit first") << "2mag" << false << true << true << true;
    QTest::newRow("empty") << "" << false << false << false << false;
    QTest::newRow("path") << "/home/ann/Applications/My mag.apk" << false << false << false << true;
    QTest::newRow("letters beyond ASCII") << "/home/ann/Документы/журнал.apk" << false << false << false << true;
    // Adds one refused row per character, placed between "a" and "b" of a file name; the line
    // break and the tab are named in words, since they would not read in a row name.
    for (const char *refused : {"\"", "*", "<", ">", "?", "|", "\n", "\t"})
        QTest::addRow("path with %s", refused == QByteArray("\n") ? "a line break" : refused == QByteArray("\t") ? "a tab" : refused)
            << QStringLiteral("/tmp/a%1b.apk").arg(QLatin1String(refused)) << false << false << false << false;
}

// All four predicates run on every text, so each row also pins the results of the predicates it is
// not about, such as a path never being a package prefix.
void TestBuildRequest::textTests()
{
    QFETCH(QString, text);
    QFETCH(bool, packagePrefix);
    QFETCH(bool, digit);
    QFETCH(bool, startsWithDigit);
    QFETCH(bool, pathText);
    QCOMPARE(IsValidPackagePrefix(text), packagePrefix);
    QCOMPARE(ContainsDigit(text), digit);
    QCOMPARE(StartsWithDigit(text), startsWithDigit);
    QCOMPARE(IsValidPathText(text), pathText);
}

// Each row lists changes to the good case, the single field expected to be refused and the exact
// message; the formatted messages carry the refused value, so a change to the message table or to
// its arguments shows up here.
void TestBuildRequest::refusals_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<TBuildField>("field");
    QTest::addColumn<QString>("message");
    using F = TBuildField;
    // A picture path that initTestCase never writes.
    const QString missing = path(QStringLiteral("src/none.png"));
    QTest::newRow("loading icon blank") << QStringList{"loadingIcon="} << F::LoadingIcon << Messages[108];
    // A single space counts as blank, just as an empty value does.
    QTest::newRow("application icon blank") << QStringList{"applicationIcon= "} << F::ApplicationIcon << Messages[109];
    // A thumbnail icon is only checked when createThumbnail is 1; with 0 or 2 even a missing one
    // passes (see accepted_data).
    QTest::newRow("thumbnail icon blank, shown")
        << QStringList{"createThumbnail=1", "thumbnailIcon="} << F::ThumbnailIcon << Messages[110];
    QTest::newRow("loading icon missing") << QStringList{"loadingIcon=" + missing} << F::LoadingIcon << Messages[111];
    // Setting iconsChosen to false lets blank icons fall back to the template's, but a non-blank
    // path to a missing file is still refused.
    QTest::newRow("loading icon missing, template's not wanted")
        << QStringList{"iconsChosen=false", "loadingIcon=" + missing} << F::LoadingIcon << Messages[111];
    // A folder in place of an icon gets its own message, distinct from a missing file.
    QTest::newRow("application icon is a folder")
        << QStringList{"applicationIcon=" + path(QStringLiteral("src"))} << F::ApplicationIcon << Messages[112];
    QTest::newRow("thumbnail icon missing, shown")
        << QStringList{"createThumbnail=1", "thumbnailIcon=" + missing} << F::ThumbnailIcon << Messages[113];
    QTest::newRow("magazine name blank") << QStringList{"ApplicationName=  "} << F::ApplicationName << Messages[114];
    QTest::newRow("prefix empty") << QStringList{"PackagePrefix="} << F::PackagePrefix << Messages[92];
    // A space is refused with its own message even when there are three parts; the package name
    // with a space shares that message.
    QTest::newRow("prefix with a space") << QStringList{"PackagePrefix=com.vendrix .app"} << F::PackagePrefix
                                         << Messages[90];
    QTest::newRow("prefix with spaces after the dots")
        << QStringList{"PackagePrefix=com. vendrix. books"} << F::PackagePrefix << Messages[90];
    QTest::newRow("prefix of two parts") << QStringList{"PackagePrefix=com.vendrix"} << F::PackagePrefix << Messages[91];
    QTest::newRow("prefix with two dots together")
        << QStringList{"PackagePrefix=com..vendrix.app"} << F::PackagePrefix << Messages[91];
    QTest::newRow("prefix ending in a dot") << QStringList{"PackagePrefix=com.vendrix."} << F::PackagePrefix
                                            << Messages[91];
    // IsValidPackagePrefix accepts this text (see textTests), so the digit is refused by a
    // separate rule with its own message.
    QTest::newRow("prefix with a digit") << QStringList{"PackagePrefix=com.vendrix2.app"} << F::PackagePrefix
                                         << Messages[107];
    QTest::newRow("package name empty") << QStringList{"packageName="} << F::PackageName << Messages[115];
    QTest::newRow("package name with a space") << QStringList{"packageName=my mag"} << F::PackageName << Messages[90];
    QTest::newRow("package name starting with a digit")
        << QStringList{"packageName=2mag"} << F::PackageName << Messages[118];
    // The name passes its own checks, but the full package (the prefix, a dot and the name) is
    // refused, and the message carries that full package.
    QTest::newRow("package name Android refuses")
        << QStringList{"packageName=mag-1"} << F::PackageName
        << FormatMessage(280, QStringLiteral("com.vendrix.magazine.mag-1"));
    // The accepted range is 1 to 2100000000 (the upper end is accepted in accepted_data), and the
    // message carries the refused number.
    QTest::newRow("version code 0") << QStringList{"VersionCode=0"} << F::VersionCode << FormatMessage(281, 0);
    QTest::newRow("version code below 0") << QStringList{"VersionCode=-5"} << F::VersionCode << FormatMessage(281, -5);
    QTest::newRow("version code too large")
        << QStringList{"VersionCode=2100000001"} << F::VersionCode << FormatMessage(281, 2100000001);
    QTest::newRow("version name blank") << QStringList{"VersionName= "} << F::VersionName << Messages[82];
    // bookType 1 needs a non-blank publishId, while 2 is refused with the number in the message.
    QTest::newRow("book type 2") << QStringList{"bookType=2"} << F::BookType << FormatMessage(282, 2);
    QTest::newRow("ads without publisher") << QStringList{"bookType=1", "publishId= "} << F::PublishId << Messages[78];
    QTest::newRow("no keystore") << QStringList{"storeFile="} << F::Keystore << Messages[36];
    QTest::newRow("keystore missing") << QStringList{"storeFile=" + path(QStringLiteral("keys/none.key"))}
                                      << F::Keystore << Messages[37];
    QTest::newRow("new keystore exists") << QStringList{"newKeystore=true"} << F::Keystore << Messages[38];
    QTest::newRow("no store password") << QStringList{"storePassword="} << F::StorePassword << Messages[39];
    // Five characters are refused and six pass in accepted_data; the store file is moved to a new
    // path so that the existence rule does not add a second problem.
    QTest::newRow("new keystore's password too short")
        << QStringList{"newKeystore=true", "storeFile=" + path(QStringLiteral("keys/new.key")), "storePassword=12345"}
        << F::StorePassword << Messages[40];
    QTest::newRow("no key") << QStringList{"keyName="} << F::KeyName << Messages[49];
    QTest::newRow("no key password") << QStringList{"keyPassword="} << F::KeyPassword << Messages[42];
    QTest::newRow("no destination") << QStringList{"destPath="} << F::Destination << Messages[44];
    QTest::newRow("destination with a question mark")
        << QStringList{"destPath=" + path(QStringLiteral("out/what?.apk"))} << F::Destination << Messages[138];
    QTest::newRow("destination with a bar") << QStringList{"destPath=" + path(QStringLiteral("out/a|b.apk"))}
                                            << F::Destination << Messages[138];
    QTest::newRow("destination is a folder")
        << QStringList{"destPath=" + path(QStringLiteral("out/folder.apk"))} << F::Destination
        << FormatMessage(283, path(QStringLiteral("out/folder.apk")));
    // The message receives the path twice, once as the destination and once as the document.
    QTest::newRow("destination is the project document")
        << QStringList{"destPath=" + path(QStringLiteral("mag/magazine.xml"))} << F::Destination
        << FormatMessage(284, path(QStringLiteral("mag/magazine.xml")), path(QStringLiteral("mag/magazine.xml")));
}

// Each row must break exactly one rule, since exactly one problem is expected; CheckBuildRequest
// must then throw for the same request, which ties the throwing check to the list of problems.
void TestBuildRequest::refusals()
{
    QFETCH(QStringList, changes);
    QFETCH(TBuildField, field);
    QFETCH(QString, message);
    TRequestCase refused = goodCase();
    for (const QString &change : changes)
        refused.apply(change);
    const std::vector<TBuildProblem> problems =
        ValidateBuildRequest(refused.request, refused.magazine, refused.newKeystore);
    QCOMPARE(problems.size(), size_t(1));
    QCOMPARE(problems.front().field, field);
    QCOMPARE(problems.front().message, message);
    QVERIFY_THROWS_EXCEPTION(EPagelarkError, CheckBuildRequest(refused.request, refused.magazine, refused.newKeystore));
}

// Edge cases that must pass: blank icons falling back to the template's, a thumbnail icon ignored
// for createThumbnail 0 and 2, the largest version code, and folders not yet made.
void TestBuildRequest::accepted_data()
{
    QTest::addColumn<QStringList>("changes");
    const QString missing = path(QStringLiteral("src/none.png"));
    QTest::newRow("as it is") << QStringList{};
    QTest::newRow("blank icons leave the template's") << QStringList{"iconsChosen=false", "loadingIcon=",
                                                                     "applicationIcon=", "thumbnailIcon="};
    QTest::newRow("thumbnail icon missing while thumbnails are made")
        << QStringList{"createThumbnail=0", "thumbnailIcon=" + missing};
    QTest::newRow("thumbnail icon missing while none are shown")
        << QStringList{"createThumbnail=2", "thumbnailIcon=" + missing};
    QTest::newRow("package name ending in a digit") << QStringList{"packageName=mag2"};
    QTest::newRow("package name of two parts") << QStringList{"packageName=spring.issue"};
    QTest::newRow("largest version code") << QStringList{"VersionCode=2100000000"};
    QTest::newRow("ads with publisher") << QStringList{"bookType=1", "publishId=pub-123"};
    // keys/new does not exist yet, and six characters is the shortest password accepted for a new
    // keystore.
    QTest::newRow("new keystore in a new folder")
        << QStringList{"newKeystore=true", "storeFile=" + path(QStringLiteral("keys/new/first.key")),
                       "storePassword=123456"};
    QTest::newRow("destination with letters beyond ASCII")
        << QStringList{"destPath=" + path(QStringLiteral("Документы/Zeitschrift für alle.apk"))};
    QTest::newRow("destination in a folder still to make")
        << QStringList{"destPath=" + path(QStringLiteral("out/new/deeper/magazine.apk"))};
}

// The ternary keeps front() away from an empty vector, so the failure text is the first problem's
// message only when there is one.
void TestBuildRequest::accepted()
{
    QFETCH(QStringList, changes);
    TRequestCase good = goodCase();
    for (const QString &change : changes)
        good.apply(change);
    const std::vector<TBuildProblem> problems = ValidateBuildRequest(good.request, good.magazine, good.newKeystore);
    QVERIFY2(problems.empty(), problems.empty() ? "" : qPrintable(problems.front().message));
}

// The changes are applied in an order unlike the expected one, so the result shows that problems
// come in a fixed field order and not in the order the fields were broken.
void TestBuildRequest::problemsComeInFieldOrder()
{
    TRequestCase refused = goodCase();
    for (const char *change : {"destPath=", "packageName=2mag", "loadingIcon=", "keyPassword="})
        refused.apply(QLatin1String(change));
    std::vector<TBuildField> fields;
    for (const TBuildProblem &problem : ValidateBuildRequest(refused.request, refused.magazine))
        fields.push_back(problem.field);
    QCOMPARE(fields, (std::vector<TBuildField>{TBuildField::LoadingIcon, TBuildField::PackageName,
                                                TBuildField::KeyPassword, TBuildField::Destination}));
    // CheckBuildRequest reports only one message, and it must be that of the first problem, the
    // loading icon's.
    try {
        CheckBuildRequest(refused.request, refused.magazine);
        QFAIL("the request was not refused");
    } catch (const EPagelarkError &error) {
        QCOMPARE(error.message(), Messages[108]);
    }
}

TKeyTool TestBuildRequest::goodNewKey() const
{
    TKeyTool key;
    key.KeyPath = path(QStringLiteral("keys/new/default.key"));
    key.KeyPassword = QStringLiteral("907718");
    key.CreatorName = QStringLiteral("Vendrix");
    return key;
}

// Validity must be a whole number from 25 to 1000: "24", "0" and "2.5" share one message, an empty
// validity has another, and above 1000 the message carries the limit.
void TestBuildRequest::newKeyRefusals_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("validity");
    QTest::addColumn<QString>("owner"); // "-" for all six parts empty
    QTest::addColumn<TBuildField>("field");
    QTest::addColumn<QString>("message");
    using F = TBuildField;
    const QString fresh = path(QStringLiteral("keys/new/default.key"));
    const QString taken = path(QStringLiteral("keys/store.key"));
    QTest::newRow("no location") << "" << "907718" << "907718" << "25" << "Vendrix" << F::Keystore << Messages[36];
    QTest::newRow("file exists") << taken << "907718" << "907718" << "25" << "Vendrix" << F::Keystore << Messages[38];
    QTest::newRow("no password") << fresh << "" << "" << "25" << "Vendrix" << F::StorePassword << Messages[39];
    QTest::newRow("password of 5") << fresh << "12345" << "12345" << "25" << "Vendrix" << F::StorePassword
                                   << Messages[40];
    // A confirmation that differs and one that is a shorter prefix of the password both fall on
    // the confirmation field with the same message.
    QTest::newRow("confirmation differs") << fresh << "907718" << "907719" << "25" << "Vendrix"
                                          << F::PasswordConfirmation << Messages[41];
    QTest::newRow("confirmation short") << fresh << "907718" << "9077" << "25" << "Vendrix"
                                        << F::PasswordConfirmation << Messages[41];
    QTest::newRow("no validity") << fresh << "907718" << "907718" << "" << "Vendrix" << F::Validity << Messages[46];
    QTest::newRow("validity 24") << fresh << "907718" << "907718" << "24" << "Vendrix" << F::Validity << Messages[47];
    QTest::newRow("validity 0") << fresh << "907718" << "907718" << "0" << "Vendrix" << F::Validity << Messages[47];
    QTest::newRow("validity no number") << fresh << "907718" << "907718" << "2.5" << "Vendrix" << F::Validity
                                        << Messages[47];
    QTest::newRow("validity too long") << fresh << "907718" << "907718" << "1001" << "Vendrix" << F::Validity
                                       << FormatMessage(430, 1000);
    QTest::newRow("nobody named") << fresh << "907718" << "907718" << "25" << "-" << F::KeyOwner << Messages[48];
}

// Each row replaces the path, the password and the creator name of the good key, and "-" becomes
// an empty name; goodNewKey sets no other owner part, so that row names nobody.
void TestBuildRequest::newKeyRefusals()
{
    QFETCH(QString, keyPath);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, validity);
    QFETCH(QString, owner);
    QFETCH(TBuildField, field);
    QFETCH(QString, message);
    TKeyTool key = goodNewKey();
    key.KeyPath = keyPath;
    key.KeyPassword = password;
    key.CreatorName = owner == QLatin1String("-") ? QString() : owner;
    const std::vector<TBuildProblem> problems = ValidateNewKey(key, confirmation, validity);
    QCOMPARE(problems.size(), size_t(1));
    QCOMPARE(problems.front().field, field);
    QCOMPARE(problems.front().message, message);
}

// Checks both ends of the validity range, "25" and "1000".
void TestBuildRequest::newKeyAccepted()
{
    TKeyTool key = goodNewKey();
    QVERIFY(ValidateNewKey(key, key.KeyPassword, QStringLiteral("25")).empty());
    // Any one part names the owner.
    key.CreatorName.clear();
    key.CountryCode = QStringLiteral("DE");
    QVERIFY(ValidateNewKey(key, key.KeyPassword, QStringLiteral("1000")).empty());
}

QTEST_GUILESS_MAIN(TestBuildRequest)
#include "tst_buildrequest.moc"
