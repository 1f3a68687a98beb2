// The main window's Build command: on while the magazine has pages and no work runs; after the build
// wizard closes the document takes what the wizard stored as one step of its history, a magazine with
// a project document is saved, one without stays marked as modified, and the settings file remembers
// the values for the next magazine.
#include "app/uMagazineController.h"
#include "app/uMain.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "publish/uFrmPublish.h"
#include "modalwindows.h"
#include "publishfixtures.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace fixtures;

class TestMainBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void buildFollowsPages();
    void afterTheWizard_data();
    void afterTheWizard();

private:
    TfrmMain &ShowWindow();
    void WaitUntilIdle() { QVERIFY(QTest::qWaitFor([this] { return !fWindow->controller().isBusy(); }, 60000)); }
    QString path(const QString &name) const { return fTemp.filePath(name); }
    QAction *Build() const { return fWindow->action(TAction::Build); }

    QTemporaryDir fTemp;
    std::unique_ptr<TUser> fUser;
    std::unique_ptr<TfrmMain> fWindow;
};

void TestMainBuild::initTestCase()
{
    QVERIFY(fTemp.isValid());
    isolateEnvironment(path(QStringLiteral("env")));
    for (int n = 1; n <= 2; ++n)
        writePicture(path(QStringLiteral("pictures/p%1.png").arg(n)), 60, 80, Qt::darkCyan);
}

void TestMainBuild::cleanup()
{
    fWindow.reset();
    fUser.reset();
}

TfrmMain &TestMainBuild::ShowWindow()
{
    fUser = std::make_unique<TUser>(GetWorkingFolder() + QStringLiteral("UserConfig"));
    fWindow = std::make_unique<TfrmMain>(*fUser);
    if (!fWindow->FormCreate())
        qFatal("no Java runtime");
    fWindow->show();
    if (!QTest::qWaitForWindowExposed(fWindow.get()))
        qFatal("the main window does not show");
    return *fWindow;
}

void TestMainBuild::buildFollowsPages()
{
    TfrmMain &window = ShowWindow();
    QVERIFY(!Build()->isEnabled());
    window.controller().AddImagePages({path(QStringLiteral("pictures/p1.png"))});
    // While the pages are added, the magazine is busy.
    QVERIFY(!Build()->isEnabled());
    WaitUntilIdle();
    QVERIFY(Build()->isEnabled());
    window.document().clearPages();
    QVERIFY(!Build()->isEnabled());
}

void TestMainBuild::afterTheWizard_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::newRow("saved magazine") << true;
    QTest::newRow("magazine never saved") << false;
}

void TestMainBuild::afterTheWizard()
{
    QFETCH(bool, withDocument);
    TfrmMain &window = ShowWindow();
    TMagazineDocument &document = window.document();
    window.controller().AddImagePages({path(QStringLiteral("pictures/p1.png")), path(QStringLiteral("pictures/p2.png"))});
    WaitUntilIdle();
    const QString project = path(QStringLiteral("projects/build.xml"));
    if (withDocument) {
        QDir().mkpath(path(QStringLiteral("projects")));
        SaveProjectDocument(project, document.magazine());
        window.controller().OpenFile(project);
        WaitUntilIdle();
        QVERIFY(!document.isModified());
    }
    QCOMPARE(document.settings().createThumbnail(), 0);

    // The first page stores the thumbnail mode; the wizard is then cancelled.
    bool shown = false;
    WhenModal<TfrmPublish>([&shown](TfrmPublish *wizard) {
        shown = true;
        wizard->rbDoNotShowThumb->click();
        wizard->btnNext->click();
        wizard->btnCancel->click();
    });
    Build()->trigger();
    QVERIFY(shown);

    QCOMPARE(document.settings().createThumbnail(), 2);
    QCOMPARE(document.isModified(), !withDocument);
    QCOMPARE(window.windowTitle(), QStringLiteral("Pagelark-") + document.settings().ApplicationName());
    if (withDocument) {
        TMagazine saved;
        LoadProjectDocument(project, saved);
        QCOMPARE(saved.settings.createThumbnail(), 2);
    }
    TUser reread(GetWorkingFolder() + QStringLiteral("UserConfig"));
    reread.LoadConfigs();
    QCOMPARE(reread.lastMagazine().createThumbnail(), 2);
    // One step of the history takes it back.
    document.history().undo();
    QCOMPARE(document.settings().createThumbnail(), 0);
}

QTEST_MAIN(TestMainBuild)
#include "tst_mainbuild.moc"
