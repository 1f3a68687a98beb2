// The build wizard with the real key tool, templates, jars, zipalign and apksigner, every keystore
// in the test's own folder: a walk through the pages with a new keystore to a verified, aligned APK,
// keystores made by the program and elsewhere, wrong passwords, the refusals of each page, the
// values that come back next time and Cancel during the build. The walk saves a picture of each page
// in wizard-pages/ of the working folder (run it under Xvfb with QT_QPA_PLATFORM=xcb to see the
// real window).
#include "publish/uFrmPublish.h"
#include "publish/uAssetDocuments.h"
#include "publish/uPublish.h"
#include "model/uUserConfig.h"
#include "modalwindows.h"
#include "publishfixtures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace fixtures;

namespace
{

// The next message box is answered with button; its text lands in the returned string.
std::shared_ptr<QString> AnswerNextBox(QMessageBox::StandardButton button)
{
    // The text is held in a shared pointer because the callback fills it later, when the box shows
    // during some later call, after this function has returned.
    auto text = std::make_shared<QString>();
    WhenModal<QMessageBox>([text, button](QMessageBox *box) {
        *text = box->text();
        // A box without the wanted button is rejected instead, so no test hangs on a box that
        // nobody answers.
        if (QAbstractButton *pressed = box->button(button))
            pressed->click();
        else
            box->reject();
    });
    return text;
}

// The fields of a page as they stand, to put them back between the rows of a table.
class TPageFields
{
public:
    // Records every line edit, checkable button and combo box below page, nested ones included,
    // since findChildren searches recursively.
    explicit TPageFields(QWidget *page)
    {
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            fTexts.append({edit, edit->text()});
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
            if (button->isCheckable())
                fChecks.append({button, button->isChecked()});
        for (QComboBox *list : page->findChildren<QComboBox *>()) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            // The items are kept as well as the index, because a row may clear the list entirely
            // (cbbSelectKey=clear in refusals).
            fLists.append({list, {items, list->currentIndex()}});
        }
    }

    void restore() const
    {
        // Each list is refilled from its saved items before its index is set, since an emptied
        // list would have no item to select.
        for (const auto &[list, state] : fLists) {
            list->clear();
            list->addItems(state.first);
            list->setCurrentIndex(state.second);
        }
        for (const auto &[button, checked] : fChecks)
            button->setChecked(checked);
        // Twice: a field's change may rewrite another (the magazine name names the destination).
        for (int pass = 0; pass < 2; ++pass)
            for (const auto &[edit, text] : fTexts)
                edit->setText(text);
    }

private:
    QList<std::pair<QLineEdit *, QString>> fTexts;
    QList<std::pair<QAbstractButton *, bool>> fChecks;
    QList<std::pair<QComboBox *, std::pair<QStringList, int>>> fLists;
};

} // namespace

// The tests share one temporary folder, one magazine, one user and two keystores made in
// initTestCase; tests that only inspect a page borrow a cached wizard from WizardAt, while the
// others make their own with NewWizard and walk it with Next.
class TestFrmPublish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void walkWithNewKeystore();
    void keystoreMadeByTheProgram();
    void keystoreMadeElsewhere();
    void wrongPasswords_data();
    void wrongPasswords();
    void refusals_data();
    void refusals();
    void magazineNameNamesTheDestination_data();
    void magazineNameNamesTheDestination();
    void overwriteAsksFirst();
    void tipsShowWhileTheMouseRests();
    void passwordKeptOnlyWhenAsked_data();
    void passwordKeptOnlyWhenAsked();
    void cancelDuringBuild_data();
    void cancelDuringBuild();

private:
    QString path(const QString &name) const { return fTemp.filePath(name); }
    // Each wizard opens fMagazine for the shared user and is shown and exposed before it is
    // returned.
    std::unique_ptr<TfrmPublish> NewWizard();
    // Next, then the key tool or the build until they are done.
    void Next(TfrmPublish &wizard);
    // Returns once isBusy is false, and fails the test after five minutes.
    void WaitUntilIdle(TfrmPublish &wizard);
    // From the first page to the package page with the program's own keystore.
    void ToPackagePage(TfrmPublish &wizard);
    // With the keystore from elsewhere, whose key names do not match its file, the wizard stops on
    // the key page instead of going on.
    void ToKeyPage(TfrmPublish &wizard);
    // The wizard on that page, made once and reused: rows restore its fields.
    TfrmPublish &WizardAt(int page);
    void SavePicture(TfrmPublish &wizard, const QString &name);
    // Build leftovers in PublishTempFolder; an empty list means a build cleaned up after itself.
    static QStringList BuildFolders();

    QTemporaryDir fTemp;
    // The document every wizard opens; walkWithNewKeystore swaps in the settings it produced and
    // then puts fresh ones back.
    TMagazine fMagazine;
    std::unique_ptr<TUser> fUser;
    // Made by the program's own key tool, so its only key is named after the file and the wizard
    // skips the key page.
    QString fOwnKeystore;
    // Holds the keys other and second, neither matching its file name, so the wizard asks which
    // key to use.
    QString fForeignKeystore;
    // One wizard per page number, together with that page's fields as first reached; restore puts
    // the fields back before each use.
    std::map<int, std::pair<std::unique_ptr<TfrmPublish>, std::unique_ptr<TPageFields>>> fWizards;
};

// Used for both keystores and for the second key; it has six characters, the length the keystore
// page starts to accept.
const QString storePassword = QStringLiteral("secret1");

void TestFrmPublish::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    // Two pages of 300 by 400 pixels in different formats make up the magazine.
    writePicture(path(QStringLiteral("mag/page1.png")), 300, 400, Qt::red);
    writePicture(path(QStringLiteral("mag/page2.jpg")), 300, 400, Qt::green);
    fMagazine.settings = TMagazineSettings().NewMagazine();
    // The application name shows in the wizard's title and names the proposed package file, Wizard
    // Test.apk.
    fMagazine.settings.set_ApplicationName(QStringLiteral("Wizard Test"));
    addPage(fMagazine, path(QStringLiteral("mag/page1.png")));
    addPage(fMagazine, path(QStringLiteral("mag/page2.jpg")));

    TKeyTool own;
    own.KeyPath = path(QStringLiteral("keys/own.key"));
    own.KeyPassword = storePassword;
    own.CreatorName = QStringLiteral("Vendrix");
    // The program names a keystore's key after the file's base name in lower case: own.key gets
    // the alias own, as keystoreMadeByTheProgram expects, and Magazine.key in walkWithNewKeystore
    // gets magazine.
    own.CreateKey();
    fOwnKeystore = own.KeyPath;
    // A keystore whose keys are not named after it, with a second key added by the JDK's key tool.
    TKeyTool other = own;
    // The copy keeps the password and creator name; only the path changes, so other.key gets a key
    // named other.
    other.KeyPath = path(QStringLiteral("keys/other.key"));
    other.CreateKey();
    const TCaptureResult second =
        runTool(QStringLiteral("keytool"),
            {QStringLiteral("-genkeypair"), QStringLiteral("-keystore"), other.KeyPath, QStringLiteral("-storepass"),
             storePassword, QStringLiteral("-alias"), QStringLiteral("second"), QStringLiteral("-keyalg"),
             QStringLiteral("RSA"), QStringLiteral("-keysize"), QStringLiteral("2048"), QStringLiteral("-validity"),
             QStringLiteral("9125"), QStringLiteral("-dname"), QStringLiteral("CN=Second")});
    QVERIFY2(second.exitCode == 0, qPrintable(second.output));
    fForeignKeystore = path(QStringLiteral("keys/foreign.key"));
    // The file is renamed only after both keys are in it, so the aliases other and second stay
    // while the file becomes foreign.key.
    QVERIFY(QFile::rename(other.KeyPath, fForeignKeystore));
    // The pictures go below the working directory, not the temporary folder, so they remain after
    // the run.
    QDir().mkpath(QDir::currentPath() + QStringLiteral("/wizard-pages"));
    // One for the whole run: the wizards kept between the rows of a table hold it.
    fUser = std::make_unique<TUser>(GetWorkingFolder() + QStringLiteral("UserConfig"));
}

std::unique_ptr<TfrmPublish> TestFrmPublish::NewWizard()
{
    auto wizard = std::make_unique<TfrmPublish>(*fUser, fMagazine, path(QStringLiteral("mag/magazine.xml")));
    wizard->show();
    // qFatal instead of QVERIFY, since QVERIFY returns from the function on failure and this
    // function must return a wizard.
    if (!QTest::qWaitForWindowExposed(wizard.get()))
        qFatal("the wizard does not show");
    return wizard;
}

void TestFrmPublish::WaitUntilIdle(TfrmPublish &wizard)
{
    // 300000 ms, five minutes, leave room for the key tool or a whole build.
    QVERIFY(QTest::qWaitFor([&wizard] { return !wizard.isBusy(); }, 300000));
}

void TestFrmPublish::Next(TfrmPublish &wizard)
{
    // On failure the message shows lblInformation, the page's reason for refusing.
    QVERIFY2(wizard.btnNext->isEnabled(), qPrintable(wizard.lblInformation->text()));
    wizard.btnNext->click();
    WaitUntilIdle(wizard);
}

void TestFrmPublish::ToPackagePage(TfrmPublish &wizard)
{
    Next(wizard);
    // The own keystore with its right password leads past the key page straight to the package
    // page.
    wizard.rbUseExistsStore->click();
    wizard.edtLocation->setText(fOwnKeystore);
    wizard.edtPassword->setText(storePassword);
    Next(wizard);
    QCOMPARE(wizard.currentPage(), int(TfrmPublish::pgCreateAndSign));
}

void TestFrmPublish::ToKeyPage(TfrmPublish &wizard)
{
    Next(wizard);
    wizard.rbUseExistsStore->click();
    wizard.edtLocation->setText(fForeignKeystore);
    wizard.edtPassword->setText(storePassword);
    Next(wizard);
    QCOMPARE(wizard.currentPage(), int(TfrmPublish::pgSelectKey));
}

// The first call for a page makes a wizard, walks it there and records that page's fields; every
// call, the first included, restores them, so each row starts from the page as first reached,
// whatever the row before it changed. The icons page needs no walk, being where a new wizard
// starts.
TfrmPublish &TestFrmPublish::WizardAt(int page)
{
    auto &[wizard, fields] = fWizards[page];
    if (!wizard) {
        wizard = NewWizard();
        if (page == TfrmPublish::pgSelectKeystore) {
            Next(*wizard);
        } else if (page == TfrmPublish::pgNewKey) {
            Next(*wizard);
            wizard->rbCreateNewStore->click();
            Next(*wizard);
        } else if (page == TfrmPublish::pgSelectKey) {
            ToKeyPage(*wizard);
        } else if (page == TfrmPublish::pgCreateAndSign) {
            ToPackagePage(*wizard);
        }
        // Only the current page's widgets are recorded, so fields on other pages are not put back.
        fields = std::make_unique<TPageFields>(wizard->nbPublish->currentWidget());
    }
    fields->restore();
    return *wizard;
}

void TestFrmPublish::SavePicture(TfrmPublish &wizard, const QString &name)
{
    QVERIFY(wizard.grab().save(QDir::currentPath() + QStringLiteral("/wizard-pages/") + name + QStringLiteral(".png")));
}

QStringList TestFrmPublish::BuildFolders()
{
    // "build-", the template, six random characters; the unsigned and aligned packages beside.
    return QDir(PublishTempFolder()).entryList({QStringLiteral("build-*")}, QDir::Dirs | QDir::Files);
}

void TestFrmPublish::walkWithNewKeystore()
{
    std::unique_ptr<TfrmPublish> wizard = NewWizard();
    // The title is message 53 filled with the application name.
    QCOMPARE(wizard->windowTitle(), FormatMessage(53, QStringLiteral("Wizard Test")));
    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgSetIcon));
    // The template's own icons are proposed.
    QCOMPARE(wizard->findChild<QLineEdit *>(QStringLiteral("edtLoadingIcon"))->text(),
             GetProgramFolder() + QStringLiteral("Resources/DadoDevezive/res/drawable/load.png"));
    // On the first page neither Back nor OK is available.
    QVERIFY(!wizard->btnBack->isEnabled());
    QVERIFY(!wizard->btnOK->isEnabled());
    // This choice is stored as createThumbnail 2 and comes back checked in the next wizard.
    wizard->rbDoNotShowThumb->click();
    SavePicture(*wizard, QStringLiteral("0-icons"));
    Next(*wizard);

    // No keystore yet: a new one is offered.
    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgSelectKeystore));
    QVERIFY(wizard->rbCreateNewStore->isChecked());
    // The location field stays disabled while a new keystore is to be made.
    QVERIFY(!wizard->edtLocation->isEnabled());
    SavePicture(*wizard, QStringLiteral("1-keystore"));
    Next(*wizard);

    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgNewKey));
    QCOMPARE(wizard->edtNewLocation->text(), GetWorkingFolder() + QStringLiteral("Keys/default.key"));
    QCOMPARE(wizard->edtNewPassword->text(), QStringLiteral("907718"));
    // The proposed password is shown as typed, not masked.
    QCOMPARE(wizard->edtNewPassword->echoMode(), QLineEdit::Normal);
    QCOMPARE(wizard->edtCN->text(), QStringLiteral("Vendrix"));
    QCOMPARE(wizard->edtVaidity->text(), QStringLiteral("25"));
    // In a folder that does not exist yet.
    const QString keystore = path(QStringLiteral("walk/keys/Magazine.key"));
    wizard->edtNewLocation->setText(keystore);
    wizard->edtO->setText(QStringLiteral("Vendrix, Ltd."));
    SavePicture(*wizard, QStringLiteral("3-new-key"));
    // Next runs the key tool and waits for it, so the keystore exists by the next line.
    Next(*wizard);

    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgCreateAndSign));
    // The new key is named magazine after the file and has the keystore's password.
    QVERIFY(TKeyTool().ValidateKeyPassword(keystore, QStringLiteral("907718"), QStringLiteral("magazine"),
                                           QStringLiteral("907718")));
    QCOMPARE(wizard->settings().keyStorePath(), keystore);
    // Both the existing and the new keystore path now point at the file just made.
    QCOMPARE(wizard->settings().newKeyStorePath(), keystore);
    // Back from the package page: the new keystore is the existing one now, and being the program's
    // own it leads straight on.
    wizard->btnBack->click();
    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgSelectKeystore));
    QVERIFY(wizard->rbUseExistsStore->isChecked());
    QCOMPARE(wizard->edtLocation->text(), keystore);
    Next(*wizard);
    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgCreateAndSign));

    QCOMPARE(wizard->edtPackagePrefix->text(), QStringLiteral("com.vendrix.magazine"));
    // The proposed destination is Applications/ below the working folder, named after the
    // application.
    QCOMPARE(wizard->edtDestPath->text(), GetWorkingFolder() + QStringLiteral("Applications/Wizard Test.apk"));
    const QString apk = path(QStringLiteral("walk/out/Wizard Test.apk"));
    wizard->edtDestPath->setText(apk);
    wizard->edtPackagePrefix->setText(QStringLiteral("com.example.books"));
    wizard->edtPackageName->setText(QStringLiteral("walk"));
    wizard->udVersionCode->setValue(1001);
    wizard->edtVersionName->setText(QStringLiteral("2.0"));
    SavePicture(*wizard, QStringLiteral("4-package"));

    // The build's steps show on the wizard while it runs; the window answers meanwhile.
    wizard->btnNext->click();
    QVERIFY(wizard->isBusy());
    QVERIFY(!wizard->btnNext->isEnabled());
    QVERIFY(wizard->btnCancel->isEnabled());
    // The bar's maximum reaching the step count shows that the build has begun reporting its
    // steps.
    QVERIFY(QTest::qWaitFor([&] { return wizard->pbPublish->maximum() == TPublish::ps_StepCount; }, 60000));
    SavePicture(*wizard, QStringLiteral("4-building"));
    WaitUntilIdle(*wizard);

    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgSignResult));
    QCOMPARE(wizard->lblSuccess->text(), FormatMessage(66, QStringLiteral("Wizard Test.apk")));
    QCOMPARE(wizard->lblOpenFolder->text(), FormatMessage(67, path(QStringLiteral("walk/out"))));
    QCOMPARE(wizard->lblApkPath->text(), apk);
    QVERIFY(wizard->btnOK->isEnabled());
    QVERIFY(!wizard->btnCancel->isEnabled());
    QVERIFY(!wizard->btnBack->isEnabled());
    SavePicture(*wizard, QStringLiteral("5-result"));
    // The real tools check the result: apksigner verifies the signature, zipalign -c 4 checks
    // 4-byte alignment, and aapt shows the package id, the prefix and name joined by a dot, with
    // the version code and name.
    const TCaptureResult verify = runTool(QStringLiteral("apksigner"), {QStringLiteral("verify"), apk});
    QVERIFY2(verify.exitCode == 0, qPrintable(verify.output));
    const TCaptureResult aligned = runTool(QStringLiteral("zipalign"), {QStringLiteral("-c"), QStringLiteral("4"), apk});
    QVERIFY2(aligned.exitCode == 0, qPrintable(aligned.output));
    const TCaptureResult badging = runTool(QStringLiteral("aapt"), {QStringLiteral("dump"), QStringLiteral("badging"), apk});
    QVERIFY2(badging.output.contains(QStringLiteral("package: name='com.example.books.walk' versionCode='1001' "
                                                    "versionName='2.0'")),
             qPrintable(badging.output));

    // The install link works once somebody installs.
    QVERIFY(!wizard->lblInstall->isEnabled());
    QString installed;
    connect(wizard.get(), &TfrmPublish::installRequested, this, [&installed](const QString &file) { installed = file; });
    QVERIFY(wizard->lblInstall->isEnabled());
    wizard->lblInstall->click();
    QCOMPARE(installed, apk);

    // What the pages stored, for the document; the password was not asked to be kept.
    const TMagazineSettings &settings = wizard->settings();
    QCOMPARE(settings.createThumbnail(), 2);
    QCOMPARE(settings.apkPath(), apk);
    QCOMPARE(settings.PackagePrefix(), QStringLiteral("com.example.books"));
    QCOMPARE(settings.packageName(), QStringLiteral("walk"));
    QCOMPARE(settings.VersionCode(), 1001);
    QCOMPARE(settings.VersionName(), QStringLiteral("2.0"));
    QCOMPARE(settings.magazineType(), 0);
    QCOMPARE(wizard->keyAlias(), QStringLiteral("magazine"));
    QCOMPARE(fUser->keyStorePassword(), QString());
    // The build folder and the packages beside it are gone once the build succeeds.
    QCOMPARE(BuildFolders(), QStringList());

    // Next time the values come back: the destination's folder, the prefix, the keystore.
    fMagazine.settings = settings;
    std::unique_ptr<TfrmPublish> again = NewWizard();
    QCOMPARE(again->edtDestPath->text(), path(QStringLiteral("walk/out/Wizard Test.apk")));
    QCOMPARE(again->edtPackagePrefix->text(), QStringLiteral("com.example.books"));
    QCOMPARE(again->edtLocation->text(), keystore);
    // The password field comes back empty because the password was not kept.
    QCOMPARE(again->edtPassword->text(), QString());
    QVERIFY(again->rbUseExistsStore->isChecked());
    QVERIFY(again->rbDoNotShowThumb->isChecked());
    QCOMPARE(again->udVersionCode->value(), 1001);
    fMagazine.settings = TMagazineSettings().NewMagazine();
    fMagazine.settings.set_ApplicationName(QStringLiteral("Wizard Test"));
}

void TestFrmPublish::keystoreMadeByTheProgram()
{
    std::unique_ptr<TfrmPublish> wizard = NewWizard();
    ToPackagePage(*wizard);
    // No key page: the own keystore's key is picked by its name.
    QCOMPARE(wizard->keyAlias(), QStringLiteral("own"));
    QCOMPARE(wizard->settings().keyStorePath(), fOwnKeystore);
}

void TestFrmPublish::keystoreMadeElsewhere()
{
    std::unique_ptr<TfrmPublish> wizard = NewWizard();
    // Set before the keystore page, standing for the key used last, so the key list can put it
    // first.
    wizard->setKeyAlias(QStringLiteral("second"));
    ToKeyPage(*wizard);
    // The two keys are other, made by the program, and second, added by the JDK's key tool.
    QCOMPARE(wizard->cbbSelectKey->count(), 2);
    QVERIFY(wizard->cbbSelectKey->findText(QStringLiteral("other")) >= 0);
    // The key used last is offered first.
    QCOMPARE(wizard->cbbSelectKey->currentText(), QStringLiteral("second"));
    SavePicture(*wizard, QStringLiteral("2-key"));
    // The list chooses, typing does not.
    QTest::keyClicks(wizard->cbbSelectKey, QStringLiteral("o"));
    QCOMPARE(wizard->cbbSelectKey->currentText(), QStringLiteral("second"));
    wizard->edtKeyPassword->setText(storePassword);
    Next(*wizard);
    QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgCreateAndSign));
    QCOMPARE(wizard->keyAlias(), QStringLiteral("second"));
}

void TestFrmPublish::wrongPasswords_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("keystore password") << int(TfrmPublish::pgSelectKeystore);
    QTest::newRow("key password") << int(TfrmPublish::pgSelectKey);
}

void TestFrmPublish::wrongPasswords()
{
    QFETCH(int, page);
    std::unique_ptr<TfrmPublish> wizard = NewWizard();
    // The key-page row reaches that page with the right keystore password and then gives a wrong
    // key password; the keystore row gives a wrong password for the own keystore.
    if (page == TfrmPublish::pgSelectKey) {
        ToKeyPage(*wizard);
        wizard->edtKeyPassword->setText(QStringLiteral("wrong-1"));
    } else {
        Next(*wizard);
        wizard->rbUseExistsStore->click();
        wizard->edtLocation->setText(fOwnKeystore);
        wizard->edtPassword->setText(QStringLiteral("wrong-1"));
    }
    // Set up before Next, because the box appears while Next's click is still being handled.
    const std::shared_ptr<QString> shown = AnswerNextBox(QMessageBox::Ok);
    Next(*wizard);
    // Both wrong passwords give the same message, and the wizard stays on the page with Next
    // available for another try.
    QCOMPARE(*shown, Messages[62]);
    QCOMPARE(wizard->currentPage(), page);
    QVERIFY(wizard->btnNext->isEnabled());
    // The keystore path is stored only after its password is accepted: the key-page row has stored
    // the foreign one, the keystore row nothing.
    QCOMPARE(wizard->settings().keyStorePath(), page == TfrmPublish::pgSelectKey ? fForeignKeystore : QString());
}

void TestFrmPublish::refusals_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("changes"); // objectName=text, or =on/=off for buttons, =clear for lists
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field"); // the field framed for it
    QTest::addColumn<bool>("nextEnabled");
    const int icons = TfrmPublish::pgSetIcon, store = TfrmPublish::pgSelectKeystore, key = TfrmPublish::pgSelectKey,
              newKey = TfrmPublish::pgNewKey, package = TfrmPublish::pgCreateAndSign;
    // A path below the temporary folder where no file is ever written.
    const QString missing = QStringLiteral("=") + path(QStringLiteral("none.png"));
    // An empty message or field means the row expects no refusal and no framed field.
    const QString ok;

    QTest::newRow("icons as proposed") << icons << QStringList{} << ok << ok << true;
    QTest::newRow("loading icon empty") << icons << QStringList{"edtLoadingIcon="} << Messages[108]
                                        << "edtLoadingIcon" << false;
    QTest::newRow("loading icon missing") << icons << QStringList{"edtLoadingIcon" + missing} << Messages[111]
                                          << "edtLoadingIcon" << false;
    QTest::newRow("application icon empty") << icons << QStringList{"edtApplicationIcon="} << Messages[109]
                                            << "edtApplicationIcon" << false;
    QTest::newRow("application icon missing") << icons << QStringList{"edtApplicationIcon" + missing}
                                              << Messages[112] << "edtApplicationIcon" << false;
    // The thumbnail icon is checked only with rbDoNotCreateThumb on, the one state in which its
    // field is enabled, as refusals checks at its end.
    QTest::newRow("thumbnail icon empty, used") << icons << QStringList{"rbDoNotCreateThumb=on", "edtThumbnailIcon="}
                                                << Messages[110] << "edtThumbnailIcon" << false;
    QTest::newRow("thumbnail icon missing, used")
        << icons << QStringList{"rbDoNotCreateThumb=on", "edtThumbnailIcon" + missing} << Messages[113]
        << "edtThumbnailIcon" << false;
    QTest::newRow("thumbnail icon missing, unused") << icons << QStringList{"edtThumbnailIcon" + missing} << ok << ok
                                                    << true;

    const QString own = QStringLiteral("edtLocation=") + fOwnKeystore;
    QTest::newRow("keystore location empty") << store << QStringList{"rbUseExistsStore=on", "edtLocation="}
                                             << Messages[36] << "edtLocation" << false;
    QTest::newRow("keystore missing")
        << store << QStringList{"rbUseExistsStore=on", "edtLocation=" + path(QStringLiteral("none.key")),
                                "edtPassword=secret1"}
        << Messages[37] << "edtLocation" << false;
    QTest::newRow("keystore password empty") << store << QStringList{"rbUseExistsStore=on", own, "edtPassword="}
                                             << Messages[39] << "edtPassword" << false;
    // Five characters give no message but keep Next disabled; six enable it.
    QTest::newRow("keystore password of 5") << store << QStringList{"rbUseExistsStore=on", own, "edtPassword=12345"}
                                            << ok << ok << false;
    QTest::newRow("keystore password of 6") << store << QStringList{"rbUseExistsStore=on", own, "edtPassword=123456"}
                                            << ok << ok << true;
    // Making a new keystore ignores the empty location of an existing one.
    QTest::newRow("new keystore") << store << QStringList{"rbCreateNewStore=on", "edtLocation="} << ok << ok << true;

    QTest::newRow("key password empty") << key << QStringList{"edtKeyPassword="} << Messages[42] << "edtKeyPassword"
                                        << false;
    QTest::newRow("no key") << key << QStringList{"cbbSelectKey=clear", "edtKeyPassword=x"} << Messages[49]
                            << "cbbSelectKey" << false;
    // With both missing, the password is reported, not the key.
    QTest::newRow("no key, no password") << key << QStringList{"cbbSelectKey=clear", "edtKeyPassword="}
                                         << Messages[42] << "edtKeyPassword" << false;
    QTest::newRow("key and password") << key << QStringList{"edtKeyPassword=x"} << ok << ok << true;

    QTest::newRow("new key as proposed") << newKey << QStringList{} << ok << ok << true;
    QTest::newRow("new location empty") << newKey << QStringList{"edtNewLocation="} << Messages[36]
                                        << "edtNewLocation" << false;
    // The own keystore's file exists, so a new keystore cannot take its place.
    QTest::newRow("new location taken") << newKey << QStringList{"edtNewLocation=" + fOwnKeystore} << Messages[38]
                                        << "edtNewLocation" << false;
    QTest::newRow("new password empty") << newKey << QStringList{"edtNewPassword="} << Messages[39]
                                        << "edtNewPassword" << false;
    // The confirmation matches, so only the length is refused.
    QTest::newRow("new password of 5") << newKey << QStringList{"edtNewPassword=12345", "edtNewConfirm=12345"}
                                       << Messages[40] << "edtNewPassword" << false;
    QTest::newRow("confirmation differs") << newKey << QStringList{"edtNewConfirm=907719"} << Messages[41]
                                          << "edtNewConfirm" << false;
    QTest::newRow("validity empty") << newKey << QStringList{"edtVaidity="} << Messages[46] << "edtVaidity" << false;
    // 25, the proposal, passes and 24 is refused; 1001 gets message 430 filled with 1000.
    QTest::newRow("validity 24") << newKey << QStringList{"edtVaidity=24"} << Messages[47] << "edtVaidity" << false;
    QTest::newRow("validity 0") << newKey << QStringList{"edtVaidity=0"} << Messages[47] << "edtVaidity" << false;
    QTest::newRow("validity 1001") << newKey << QStringList{"edtVaidity=1001"} << FormatMessage(430, 1000)
                                   << "edtVaidity" << false;
    QTest::newRow("nobody named") << newKey << QStringList{"edtCN="} << Messages[48] << "edtCN" << false;
    // An empty CN passes when the country is filled.
    QTest::newRow("only a country") << newKey << QStringList{"edtCN=", "edtC=DE"} << ok << ok << true;

    QTest::newRow("package as proposed") << package << QStringList{} << ok << ok << true;
    QTest::newRow("destination empty") << package << QStringList{"edtDestPath="} << Messages[44] << "edtDestPath"
                                       << false;
    // A bar in the path is refused, while letters beyond ASCII in the next row pass.
    QTest::newRow("destination with a bar") << package << QStringList{"edtDestPath=" + path(QStringLiteral("a|b.apk"))}
                                            << Messages[138] << "edtDestPath" << false;
    QTest::newRow("destination beyond ASCII")
        << package << QStringList{"edtDestPath=" + path(QStringLiteral("Документы/журнал.apk"))} << ok << ok << true;
    QTest::newRow("magazine name empty") << package << QStringList{"edtMagazineName="} << Messages[114]
                                         << "edtMagazineName" << false;
    QTest::newRow("prefix empty") << package << QStringList{"edtPackagePrefix="} << Messages[92] << "edtPackagePrefix"
                                  << false;
    QTest::newRow("prefix with a space") << package << QStringList{"edtPackagePrefix=com.vendrix .app"} << Messages[90]
                                         << "edtPackagePrefix" << false;
    // A prefix of two parts is refused with the same message as doubled or trailing dots, while
    // the proposed three-part prefix passes.
    QTest::newRow("prefix with one dot") << package << QStringList{"edtPackagePrefix=com.vendrix"} << Messages[91]
                                         << "edtPackagePrefix" << false;
    QTest::newRow("prefix with two dots together") << package << QStringList{"edtPackagePrefix=com..vendrix.app"}
                                                   << Messages[91] << "edtPackagePrefix" << false;
    QTest::newRow("prefix ending in a dot") << package << QStringList{"edtPackagePrefix=com.vendrix.app."}
                                            << Messages[91] << "edtPackagePrefix" << false;
    // A digit is refused in the prefix, though the package name takes one at its end (mag2) and
    // not at its start (2mag).
    QTest::newRow("prefix with a digit") << package << QStringList{"edtPackagePrefix=com.vendrix2.app"}
                                         << Messages[107] << "edtPackagePrefix" << false;
    QTest::newRow("package name empty") << package << QStringList{"edtPackageName="} << Messages[115]
                                        << "edtPackageName" << false;
    QTest::newRow("package name with a space") << package << QStringList{"edtPackageName=my mag"} << Messages[90]
                                               << "edtPackageName" << false;
    QTest::newRow("package name 2mag") << package << QStringList{"edtPackageName=2mag"} << Messages[118]
                                       << "edtPackageName" << false;
    QTest::newRow("package name mag2") << package << QStringList{"edtPackageName=mag2"} << ok << ok << true;
    // mag-1 passes the wizard's own rules and is then refused in the package id's full form, the
    // prefix and name joined by a dot.
    QTest::newRow("package name Android refuses")
        << package << QStringList{"edtPackageName=mag-1"}
        << FormatMessage(280, QStringLiteral("com.vendrix.magazine.mag-1")) << "edtPackageName" << false;
    // The change types into the line edit edtVersionCode, while the field framed is its spin box
    // udVersionCode.
    QTest::newRow("version code empty") << package << QStringList{"edtVersionCode="} << Messages[431]
                                        << "udVersionCode" << false;
    QTest::newRow("version code 0") << package << QStringList{"edtVersionCode=0"} << FormatMessage(281, 0)
                                    << "udVersionCode" << false;
    QTest::newRow("version name empty") << package << QStringList{"edtVersionName="} << Messages[82]
                                        << "edtVersionName" << false;
    // The publisher is required only with chkEmbedAd on.
    QTest::newRow("ads without publisher") << package << QStringList{"chkEmbedAd=on", "edtAdmobPublish="}
                                           << Messages[78] << "edtAdmobPublish" << false;
    QTest::newRow("ads with publisher") << package << QStringList{"chkEmbedAd=on", "edtAdmobPublish=pub-1"} << ok
                                        << ok << true;
    QTest::newRow("no ads, no publisher") << package << QStringList{"chkEmbedAd=off", "edtAdmobPublish="} << ok << ok
                                          << true;
}

void TestFrmPublish::refusals()
{
    QFETCH(int, page);
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(bool, nextEnabled);
    TfrmPublish &wizard = WizardAt(page);
    QCOMPARE(wizard.currentPage(), page);
    // Each change is split at its first '=', the value being all that follows: line edits take the
    // value, lists are cleared whatever it says, radio buttons are clicked, and check boxes are
    // checked only by "on".
    for (const QString &change : changes) {
        const QString name = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        // findChild searches the whole wizard, so a name from another page would also be found.
        QObject *control = wizard.findChild<QObject *>(name);
        QVERIFY2(control, qPrintable(name));
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(value);
        else if (auto *list = qobject_cast<QComboBox *>(control))
            list->clear();
        else if (auto *radio = qobject_cast<QRadioButton *>(control))
            radio->click();
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(value == QLatin1String("on"));
    }
    QCOMPARE(wizard.lblInformation->text(), message);
    // The error image shows exactly when there is a message.
    QCOMPARE(wizard.imgError->isVisibleTo(&wizard), !message.isEmpty());
    QCOMPARE(wizard.btnNext->isEnabled(), nextEnabled);
    if (!field.isEmpty())
        QCOMPARE(wizard.findChild<QWidget *>(field)->accessibleDescription(), message);
    // The ads' fields take input only with ads.
    QCOMPARE(wizard.edtAdmobPublish->isEnabled(), wizard.chkEmbedAd->isChecked());
    // In the same way, the thumbnail icon's field takes input only while rbDoNotCreateThumb is
    // checked.
    QCOMPARE(wizard.findChild<QLineEdit *>(QStringLiteral("edtThumbnailIcon"))->isEnabled(),
             wizard.rbDoNotCreateThumb->isChecked());
}

void TestFrmPublish::magazineNameNamesTheDestination_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Spring issue" << "Spring issue.apk";
    // Colon and slash are dropped and the blank kept, so Issue: 3/4 becomes Issue 34.
    QTest::newRow("colon and slash left out") << "Issue: 3/4" << "Issue 34.apk";
    QTest::newRow("letters beyond ASCII") << "Frühling" << "Frühling.apk";
    // A question mark, unlike a colon, makes the whole name be ignored, and the file keeps its old
    // name.
    QTest::newRow("question mark keeps the old name") << "Why?" << "Wizard Test.apk";
    QTest::newRow("blank keeps the old name") << "  " << "Wizard Test.apk";
}

void TestFrmPublish::magazineNameNamesTheDestination()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    TfrmPublish &wizard = WizardAt(TfrmPublish::pgCreateAndSign);
    // The folder is taken from the field as it stands, since only the file name follows the
    // magazine name.
    const QString folder = QFileInfo(wizard.edtDestPath->text()).path() + QLatin1Char('/');
    wizard.edtMagazineName->setText(name);
    QCOMPARE(wizard.edtDestPath->text(), folder + fileName);
}

void TestFrmPublish::overwriteAsksFirst()
{
    TfrmPublish &wizard = WizardAt(TfrmPublish::pgCreateAndSign);
    const QString apk = path(QStringLiteral("taken/older.apk"));
    // A file already at the destination, which the No below must leave untouched.
    QVERIFY(WriteTestFile(apk, "an older package"));
    wizard.edtDestPath->setText(apk);
    const std::shared_ptr<QString> shown = AnswerNextBox(QMessageBox::No);
    Next(wizard);
    // Message 45 names the file; answering No keeps the wizard on the package page and leaves the
    // document's apkPath as it was.
    QCOMPARE(*shown, FormatMessage(45, apk));
    QCOMPARE(wizard.currentPage(), int(TfrmPublish::pgCreateAndSign));
    QCOMPARE(ReadTestFile(apk), QByteArray("an older package"));
    QCOMPARE(wizard.settings().apkPath(), fMagazine.settings.apkPath());
}

void TestFrmPublish::tipsShowWhileTheMouseRests()
{
    TfrmPublish &wizard = WizardAt(TfrmPublish::pgCreateAndSign);
    QEvent enter(QEvent::Enter);
    // Enter and Leave events are sent directly, in place of the mouse resting on the tips icon and
    // leaving it.
    QApplication::sendEvent(wizard.imgPackageTips, &enter);
    QVERIFY(wizard.pnlTips->isVisible());
    QCOMPARE(wizard.mmoTips->text(), QStringLiteral("Package prefix and \npackage name is the \nunique id of android\n"
                                                    "application."));
    SavePicture(wizard, QStringLiteral("4-tip"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(wizard.imgPackageTips, &leave);
    QVERIFY(!wizard.pnlTips->isVisible());
}

void TestFrmPublish::passwordKeptOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept") << true;
    QTest::newRow("not kept") << false;
}

void TestFrmPublish::passwordKeptOnlyWhenAsked()
{
    QFETCH(bool, keep);
    // A password kept before makes the keystore page start with the box checked.
    fUser->set_keyStorePassword(QStringLiteral("an older one"));
    std::unique_ptr<TfrmPublish> wizard = NewWizard();
    Next(*wizard);
    // A password kept before keeps the box checked.
    QVERIFY(wizard->chkSavePassword->isChecked());
    wizard->chkSavePassword->setChecked(keep);
    wizard->rbUseExistsStore->click();
    wizard->edtLocation->setText(fOwnKeystore);
    wizard->edtPassword->setText(storePassword);
    Next(*wizard);
    // The choice takes effect when Next leaves the keystore page: the new password is kept, or the
    // older one is removed.
    QCOMPARE(fUser->keyStorePassword(), keep ? storePassword : QString());
    // Saved and read back through a second TUser, to show that the choice reaches the config file
    // and not only memory.
    fUser->SaveConfigs();
    TUser reread(GetWorkingFolder() + QStringLiteral("UserConfig"));
    reread.LoadConfigs();
    QCOMPARE(reread.keyStorePassword(), keep ? storePassword : QString());
}

void TestFrmPublish::cancelDuringBuild_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("Cancel stops the build") << false;
    QTest::newRow("closing the window stops the build") << true;
}

void TestFrmPublish::cancelDuringBuild()
{
    QFETCH(bool, closeWindow);
    std::unique_ptr<TfrmPublish> wizard = NewWizard();
    ToPackagePage(*wizard);
    const QString apk = path(QStringLiteral("cancelled/magazine.apk"));
    wizard->edtDestPath->setText(apk);
    wizard->btnNext->click();
    // Waits until the build reports a step, so it is really running when it is stopped.
    QVERIFY(QTest::qWaitFor([&] { return !wizard->lblProgress->text().isEmpty(); }, 60000));
    if (closeWindow)
        wizard->close();
    else
        wizard->btnCancel->click();
    WaitUntilIdle(*wizard);
    // Closing hides the wizard and rejects it, while Cancel keeps it open.
    QCOMPARE(wizard->isVisible(), !closeWindow);
    if (closeWindow) {
        QCOMPARE(wizard->result(), int(QDialog::Rejected));
    } else {
        // After Cancel the wizard stays on the package page with message 256, ready to build
        // again.
        QCOMPARE(wizard->currentPage(), int(TfrmPublish::pgCreateAndSign));
        QCOMPARE(wizard->lblProgress->text(), Messages[256]);
        QVERIFY(wizard->btnNext->isEnabled());
        QVERIFY(wizard->btnCancel->isEnabled());
    }
    // Nothing is left behind: no package, no partial file, no build folder.
    QVERIFY(!QFileInfo::exists(apk));
    // Hidden files count too, so no partial package may remain in the destination folder.
    QCOMPARE(QDir(path(QStringLiteral("cancelled"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(BuildFolders(), QStringList());
}

QTEST_MAIN(TestFrmPublish)
#include "tst_frmpublish.moc"
