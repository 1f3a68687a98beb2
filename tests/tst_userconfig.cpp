// The settings object and its file.
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "model/uXmlHelper.h"

#include "testfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "model/uMessages.h"

#include <QtTest>

// Each private slot runs as one test, in declaration order after initTestCase, and every test
// makes its own temporary folder, so no file carries over from one test to the next.
class TestUserConfig : public QObject
{
    Q_OBJECT
private slots:
    // Errors speak through the message table.
    void initTestCase()
    {
        // The table is loaded before any test so that problems reported by a failed load carry
        // real text; unreadableFileKeepsDefaults relies on that text naming the file kept aside.
        LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                     QStringLiteral("Strings"));
    }
    void defaults();
    void roundTripKeepsEverySetting();
    void fileHoldsSettingsInOrder();
    void fileIsPrivate();
    void malformedValues_data();
    void malformedValues();
    void unreadableFileKeepsDefaults_data();
    void unreadableFileKeepsDefaults();
    void iniReadOnlyWithoutXml();
    void xmlWinsOverIni();
    void newMagazineDefaults();
};

void TestUserConfig::defaults()
{
    QTemporaryDir temp;
    // TUser gets a base path without an extension; the tests reach its XML file through
    // xmlFilePath() and the older file as the base plus ".ini".
    TUser user(temp.filePath(QStringLiteral("UserConfig")));
    user.LoadConfigs(); // first start: no file at all
    // The table holds 79 settings; the two checks at the end pin its first and last entries, and
    // fileHoldsSettingsInOrder checks every position between them against the file.
    QCOMPARE(TUser::Settings().size(), size_t(79));
    QCOMPARE(user.lastMagazine().VersionCode(), 1);
    QCOMPARE(user.qualityType(), 1);
    QCOMPARE(user.qualityValue(), 96);
    QCOMPARE(user.adPosition(), 1);
    QCOMPARE(user.lastMagazine().showAuthor(), true);
    QCOMPARE(user.lastMagazine().addCover(), true);
    QCOMPARE(user.lastMagazine().lockOrientation(), false);
    QCOMPARE(user.lastMagazine().ApplicationName(), QString());
    QCOMPARE(QLatin1String(TUser::Settings().front().name), QLatin1String("loadProjectFile"));
    QCOMPARE(QLatin1String(TUser::Settings().back().name), QLatin1String("in_Bookmarks"));
}

void TestUserConfig::roundTripKeepsEverySetting()
{
    QTemporaryDir temp;
    const QString base = temp.filePath(QStringLiteral("UserConfig"));
    TUser written(base);
    int n = 0;
    // Each setting gets a distinct value by kind. Text values carry markup characters, a quote, a
    // line break and a non-ASCII letter to show they come back unchanged. Integers get 1000 + n,
    // so the 5th setting gets 1005. Booleans alternate: odd positions are true, even ones false.
    for (const TUser::Setting &setting : TUser::Settings()) {
        ++n;
        if (TUser::KindOf(setting) == TSettingKind::Text)
            written.SetValueText(setting, QStringLiteral("value %1 <&> \"q\"\nline ü").arg(n));
        else if (TUser::KindOf(setting) == TSettingKind::Integer)
            written.SetValueText(setting, QString::number(1000 + n));
        else
            written.SetValueText(setting, QStringLiteral("%1").arg(n % 2 ? "true" : "false"));
    }
    // Only SaveConfigs writes the file; a second TUser on the same base then loads it.
    written.SaveConfigs();

    TUser read(base);
    read.LoadConfigs();
    // Values are compared through ValueText, so every kind is checked as text.
    for (const TUser::Setting &setting : TUser::Settings())
        QCOMPARE(read.ValueText(setting), written.ValueText(setting));
}

void TestUserConfig::fileHoldsSettingsInOrder()
{
    QTemporaryDir temp;
    TUser user(temp.filePath(QStringLiteral("UserConfig")));
    // The password contains a CDATA end marker; the check below expects "secret", so the marker is
    // dropped and cannot close the CDATA section early.
    user.set_keyStorePassword(QStringLiteral("se]]>cret"));
    TMagazineSettings last;
    last.set_needAudio(true);
    // Magazine settings reach the file only through the last magazine stored on the user.
    user.setLastMagazine(last);
    user.SaveConfigs();
    const QByteArray bytes = ReadTestFile(user.xmlFilePath());
    // The file is a single run with no white space between elements, and an unset text setting is
    // still written, as an empty CDATA section.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><Configs><loadProjectFile><![CDATA[]]>"
                             "</loadProjectFile><saveProjectFile>"));
    QVERIFY(bytes.contains("<keyStorePassword><![CDATA[secret]]></keyStorePassword>"));
    QVERIFY(bytes.contains("<VersionCode><![CDATA[1]]></VersionCode>"));
    QVERIFY(bytes.contains("<needAudio><![CDATA[true]]></needAudio>"));
    QVERIFY(bytes.endsWith("<in_Bookmarks><![CDATA[]]></in_Bookmarks></Configs>"));
    // every setting once, in table order
    TXmlHelper xml(user.xmlFilePath(), xhm_read_file);
    int i = 0;
    // Walks the root's children in file order, counting them in i, and compares each name with the
    // table entry at the same position; the final count of 79 shows nothing is left out or added.
    for (TXmlNode node = xml.RootNode().first_child(); node; node = node.next_sibling(), ++i)
        QCOMPARE(QLatin1String(node.name()), QLatin1String(TUser::Settings().at(size_t(i)).name));
    QCOMPARE(i, 79);
}

void TestUserConfig::fileIsPrivate()
{
    QTemporaryDir temp;
    TUser user(temp.filePath(QStringLiteral("UserConfig")));
    // An existing file is needed here so that saving has to change permissions it did not set
    // itself.
    QVERIFY(WriteTestFile(user.xmlFilePath(), "<Configs/>"));
    // Group and others may read the file before the save.
    QFile::setPermissions(user.xmlFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    user.SaveConfigs();
    // ReadUser and WriteUser are masked out because Qt reports them for whoever runs the test, and
    // here they equal the owner bits; what remains must be exactly owner read and write, so saving
    // narrows the permissions of a file that is already there.
    QCOMPARE(QFile::permissions(user.xmlFilePath()) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
}

void TestUserConfig::malformedValues_data()
{
    // Each row writes "elements" as the only children of Configs, then reads back "setting" as
    // text and expects "expected".
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    // Letters do not parse as an integer, so VersionCode keeps its default of 1.
    QTest::newRow("letters in version code") << QByteArray("<VersionCode><![CDATA[abc]]></VersionCode>")
                                             << "VersionCode" << "1";
    QTest::newRow("empty integer") << QByteArray("<qualityValue><![CDATA[]]></qualityValue>") << "qualityValue" << "96";
    // Boolean words are matched without regard to case.
    QTest::newRow("TRUE in capitals") << QByteArray("<addCover><![CDATA[TRUE]]></addCover>") << "addCover" << "true";
    QTest::newRow("False mixed case") << QByteArray("<showAuthor><![CDATA[False]]></showAuthor>") << "showAuthor"
                                      << "false";
    // A word other than true or false is ignored, so showAuthor keeps its default of true.
    QTest::newRow("yes is no boolean") << QByteArray("<showAuthor><![CDATA[yes]]></showAuthor>") << "showAuthor"
                                       << "true";
    // Only VersionCode is in the file. gsPath was set before loading but must come back empty, so
    // loading does not keep values set on the object beforehand.
    QTest::newRow("missing text setting is empty") << QByteArray("<VersionCode><![CDATA[7]]></VersionCode>")
                                                    << "gsPath" << "";
    // A value written as plain text, without CDATA, is read the same way.
    QTest::newRow("plain text value") << QByteArray("<gsPath>/opt/gs</gsPath>") << "gsPath" << "/opt/gs";
    QTest::newRow("negative integer") << QByteArray("<VersionCode><![CDATA[-3]]></VersionCode>") << "VersionCode"
                                      << "-3";
}

void TestUserConfig::malformedValues()
{
    QFETCH(QByteArray, elements);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QTemporaryDir temp;
    TUser user(temp.filePath(QStringLiteral("UserConfig")));
    user.set_gsPath(QStringLiteral("set before loading"));
    QVERIFY(WriteTestFile(user.xmlFilePath(), "<?xml version=\"1.0\" encoding=\"utf-8\"?><Configs>" + elements + "</Configs>"));
    user.LoadConfigs();
    // Every row must name a setting that FindSetting finds, because its result is dereferenced
    // directly.
    QCOMPARE(user.ValueText(*TUser::FindSetting(setting)), expected);
}

void TestUserConfig::unreadableFileKeepsDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // The explicit length of 9 keeps the leading zero byte and the rest, where a plain C string
    // would stop at the first byte.
    QTest::newRow("garbage") << QByteArray("\x00\x01garbage", 9);
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><Configs><VersionCode><![CDATA[5");
    QTest::newRow("empty") << QByteArray();
}

void TestUserConfig::unreadableFileKeepsDefaults()
{
    QFETCH(QByteArray, content);
    QTemporaryDir temp;
    TUser user(temp.filePath(QStringLiteral("UserConfig")));
    QVERIFY(WriteTestFile(user.xmlFilePath(), content));
    // LoadConfigs reports the problem as returned text rather than throwing, and the defaults must
    // still hold afterwards.
    const QString problem = user.LoadConfigs();
    QCOMPARE(user.lastMagazine().VersionCode(), 1);
    QCOMPARE(user.qualityValue(), 96);
    QCOMPARE(user.lastMagazine().showAuthor(), true);
    // The user's file is kept aside, whole, under a dated name the next save cannot replace, and
    // the message names that file.
    const QStringList aside = QDir(temp.path()).entryList({QStringLiteral("UserConfig.unreadable-*.xml")});
    // Exactly one kept-aside file matches the pattern, its bytes equal what was written, and the
    // normal name is left free.
    QCOMPARE(aside.size(), 1);
    QCOMPARE(ReadTestFile(temp.filePath(aside.first())), content);
    QVERIFY(!QFileInfo::exists(user.xmlFilePath()));
    QVERIFY2(problem.contains(aside.first()), qPrintable(problem));
    // Saving now writes a new file under the normal name; the kept copy must stay byte for byte as
    // it was.
    user.SaveConfigs();
    QCOMPARE(ReadTestFile(temp.filePath(aside.first())), content);
}

void TestUserConfig::iniReadOnlyWithoutXml()
{
    QTemporaryDir temp;
    const QString base = temp.filePath(QStringLiteral("UserConfig"));
    // CR LF line ends. The [Configs] section holds a text value, a valid integer, a non-number and
    // two booleans, and a setting follows under another section.
    QVERIFY(WriteTestFile(base + QStringLiteral(".ini"), "[Configs]\r\nApplicationName=Old magazine\r\nVersionCode=12\r\n"
                                            "qualityValue=abc\r\nshowAuthor=0\r\naddCover=false\r\n[Other]\r\ngsPath=x\r\n"));
    TUser user(base);
    user.LoadConfigs();
    QCOMPARE(user.lastMagazine().ApplicationName(), QStringLiteral("Old magazine"));
    QCOMPARE(user.lastMagazine().VersionCode(), 12);
    QCOMPARE(user.qualityValue(), 96);   // not a number: the value stays
    QCOMPARE(user.lastMagazine().showAuthor(), true);   // Booleans are not read from the old file
    QCOMPARE(user.lastMagazine().addCover(), true);
    QCOMPARE(user.gsPath(), QString()); // other sections do not count
    // Reading the INI file does not create the XML file.
    QVERIFY(!QFile::exists(user.xmlFilePath()));
}

void TestUserConfig::xmlWinsOverIni()
{
    QTemporaryDir temp;
    const QString base = temp.filePath(QStringLiteral("UserConfig"));
    QVERIFY(WriteTestFile(base + QStringLiteral(".ini"), "[Configs]\nApplicationName=From ini\nVersionCode=12\n"));
    // Both files exist, and the XML holds only ApplicationName.
    QVERIFY(WriteTestFile(base + QStringLiteral(".xml"), "<Configs><ApplicationName><![CDATA[From xml]]></ApplicationName></Configs>"));
    TUser user(base);
    user.LoadConfigs();
    QCOMPARE(user.lastMagazine().ApplicationName(), QStringLiteral("From xml"));
    // The INI's VersionCode=12 is not read once an XML file exists, so the default of 1 stays.
    QCOMPARE(user.lastMagazine().VersionCode(), 1);
}

void TestUserConfig::newMagazineDefaults()
{
    QTemporaryDir temp;
    // The program folder points into the temporary folder so the cover path can be checked; it is
    // cleared at the end so later code does not inherit it.
    SetProgramFolder(temp.filePath(QStringLiteral("program")));
    TMagazineSettings last;
    last.set_VersionCode(9);
    last.set_author(QStringLiteral("kept"));
    last.set_in_FlipSound(QStringLiteral("kept too"));
    // NewMagazine is called on the last magazine's settings. The checks show it resets name,
    // package prefix, version code, version name and cover path, and keeps author and
    // in_FlipSound.
    const TMagazineSettings first = last.NewMagazine();
    QCOMPARE(first.ApplicationName(), QStringLiteral("New magazine"));
    QCOMPARE(first.PackagePrefix(), QStringLiteral("com.vendrix.magazine"));
    QCOMPARE(first.VersionCode(), 1);
    QCOMPARE(first.VersionName(), QStringLiteral("1.0"));
    QCOMPARE(first.coverPath(), temp.filePath(QStringLiteral("program/default_cover.png")));
    QCOMPARE(first.author(), QStringLiteral("kept"));
    QCOMPARE(first.in_FlipSound(), QStringLiteral("kept too"));
    // A short wait comes before a second call, and the two package names are expected to differ.
    QTest::qWait(3);
    QVERIFY(last.NewMagazine().packageName() != first.packageName());
    // Making a new magazine writes no file: the window decides when the settings are saved.
    QVERIFY(QDir(temp.path()).isEmpty());
    SetProgramFolder(QString());
}

QTEST_GUILESS_MAIN(TestUserConfig)
#include "tst_userconfig.moc"
