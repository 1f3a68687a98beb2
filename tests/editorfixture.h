// The main window with a magazine of the test's own pages, for driving the page editor as a user
// does: pages picked in the list, the mouse on the page view in page pixels, the document to check.
#pragma once

#include "app/uMain.h"
#include "app/uPageListPanel.h"
#include "editor/uObjectItem.h"
#include "editor/uObjectPropertyPanel.h"
#include "editor/uPageEditor.h"
#include "editor/uPageFieldsPanel.h"
#include "editor/uPagePictures.h"
#include "editor/uPageScene.h"
#include "editor/uPageView.h"
#include "editor/uPropertyPages.h"
#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"
#include "modalwindows.h"
#include "modelfixtures.h"

#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TEditorFixture
{
public:
    // Pages of the sizes given, white, as image pages in that order.
    explicit TEditorFixture(const QList<QSize> &pageSizes = {QSize(400, 500), QSize(300, 300)})
        : TEditorFixture(whitePages(pageSizes))
    {
    }
    // Pages of these pictures, as image pages in that order.
    explicit TEditorFixture(const QList<QImage> &pictures)
    {
        qputenv("HOME", fHome.path().toUtf8());
        SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
        LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                     QStringLiteral("Strings"));
        fUser = std::make_unique<TUser>(fHome.filePath(QStringLiteral("UserConfig")));
        fWindow = std::make_unique<TfrmMain>(*fUser);
        fWindow->show();
        if (!QTest::qWaitForWindowExposed(fWindow.get()))
            qFatal("the main window does not show");
        TMagazine magazine = fWindow->document().magazine();
        for (int i = 0; i < pictures.size(); ++i) {
            const QString file = path(QStringLiteral("page%1.png").arg(i + 1));
            pictures[i].save(file);
            TImageInfo page;
            page.set_resourceImage(file);
            page.set_resourceFile(file);
            magazine.pages.push_back(page);
        }
        fWindow->document().reset(magazine, QString());
        fAnswers.start();
    }

    QString path(const QString &name) const { return fHome.filePath(name); }
    TfrmMain &window() const { return *fWindow; }
    TUser &user() const { return *fUser; }
    TMagazineDocument &document() const { return fWindow->document(); }
    TPageEditor &editor() const { return fWindow->pageEditor(); }
    TPageView *view() const { return editor().view(); }
    TPageScene *scene() const { return editor().scene(); }
    TObjectPropertyPanel &properties() const { return fWindow->properties(); }
    TPageFieldsPanel &pageFields() const { return fWindow->pageFields(); }
    int pageId(int row) const { return document().page(row).id(); }
    const TEmbeddedInfos &objects(int row) const { return document().page(row).embeddedInfos(); }
    TAnswers &answers() { return fAnswers; }

    // Picks the page in the list and waits until its own picture (not the thumbnail) is shown.
    bool showPage(int row)
    {
        fWindow->pagePanel().SelectRow(row);
        const QString file = document().page(row).resourceImage();
        return QTest::qWaitFor([this, file] {
            return editor().pictures().isReady(file) &&
                   scene()->pagePicture().size() == TPagePictureCache::PictureSize(file);
        });
    }
    // An object of that kind placed on the page of that row; its id.
    int place(int row, TEmbeddedKind kind, const QRect &rect)
    {
        TEmbeddedInfo object = *TEmbeddedInfo::Create(kind);
        object.setRect(rect);
        const QSize pageSize = TPagePictureCache::PictureSize(document().page(row).resourceImage());
        object.set_parent_width(pageSize.width());
        object.set_parent_height(pageSize.height());
        document().addObject(pageId(row), object);
        return object.id();
    }

    // The viewport point over a point of the page.
    QPoint at(const QPointF &pagePoint) const { return view()->mapFromScene(pagePoint); }
    void press(const QPointF &pagePoint) const { QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at(pagePoint)); }
    void drag(const QPointF &from, const QPointF &to) const
    {
        QWidget *viewport = view()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(viewport, at((from + to) / 2));
        QTest::mouseMove(viewport, at(to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
    }
    void click(const QPointF &pagePoint) const
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at(pagePoint));
    }

private:
    static QList<QImage> whitePages(const QList<QSize> &sizes)
    {
        QList<QImage> pages;
        for (const QSize &size : sizes) {
            QImage page(size, QImage::Format_RGB32);
            page.fill(Qt::white);
            pages.append(page);
        }
        return pages;
    }

    QTemporaryDir fHome;
    std::unique_ptr<TUser> fUser;
    std::unique_ptr<TfrmMain> fWindow;
    TAnswers fAnswers;
};
