// Times the page editor in the real main window (offscreen): switching to the next page (2480 x 3508
// JPEG pages with 30 objects each), jumping to a page not decoded yet, a zoom step, a frame of an
// object drag, undoing and redoing 1,000 object moves, and opening a magazine of 500 pages.
// Goals: a page switch shows the page in under 50 ms; undo and redo stay instant; the list of 500
// pages shows at once while the thumbnails fill in. Not run by CTest: run it by hand.
#include "app/uMain.h"
#include "app/uPageListPanel.h"
#include "editor/uPageEditor.h"
#include "editor/uPagePictures.h"
#include "editor/uPageScene.h"
#include "editor/uPageView.h"
#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "model/uUserConfig.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr QSize pageSize(2480, 3508);
constexpr int bigPages = 9;
constexpr int objectsPerPage = 30;
constexpr int moves = 1000;
constexpr int manyPages = 500;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// A scanned-looking page: grey noise, columns of text lines and a photo block, so it decodes like
// a real one.
void writePage(const QString &path, int n)
{
    QImage page(pageSize, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < page.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const int grey = 235 + int(random->bounded(20));
            line[x] = qRgb(grey, grey, grey - 5);
        }
    }
    QPainter painter(&page);
    QFont font = painter.font();
    font.setPixelSize(38);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 40));
    for (int row = 0; row < 70; ++row)
        painter.drawText(160, 300 + row * 44, QStringLiteral("Page %1, line %2: the quick brown fox jumps over the lazy dog").arg(n).arg(row));
    QLinearGradient photo(0, 1800, 2480, 2600);
    photo.setColorAt(0, QColor(20, 90, 160));
    photo.setColorAt(1, QColor(220, 140, 40));
    painter.fillRect(QRect(160, 3400 - 900, 2160, 800), photo);
    painter.end();
    page.save(path, "JPG", 90);
}

TImageInfo bigPage(const QString &file, const QString &picture)
{
    TImageInfo page;
    page.set_resourceImage(file);
    page.set_resourceFile(file);
    for (int i = 0; i < objectsPerPage; ++i) {
        TEmbeddedInfo object = *TEmbeddedInfo::Create(i % 6);
        object.setRect(QRectF(100 + (i % 5) * 460, 150 + (i / 5) * 520, 400, 300));
        object.set_parent_width(pageSize.width());
        object.set_parent_height(pageSize.height());
        if (auto *image = object.as<TImageEmbeddedInfo>())
            image->set_resourceFile(picture);
        if (auto *text = object.as<TTextEmbeddedInfo>())
            text->set_text(QStringLiteral("A text box with a few words that wrap over several lines, number %1").arg(i));
        page.embeddedInfos().push_back(object);
    }
    return page;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

void report(const char *what, double ms, double goalMs)
{
    if (goalMs > 0)
        std::printf("%-46s %9.2f ms   goal %6.0f ms   ratio %.2f\n", what, ms, goalMs, ms / goalMs);
    else
        std::printf("%-46s %9.2f ms\n", what, ms);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                 QStringLiteral("Strings"));

    std::printf("Making %d pages of %dx%d with %d objects each...\n", bigPages, pageSize.width(), pageSize.height(),
                objectsPerPage);
    const QString picture = home.filePath(QStringLiteral("photo.jpg"));
    {
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 60));
        photo.save(picture);
    }
    TMagazine magazine;
    magazine.settings = TMagazineSettings().NewMagazine();
    for (int n = 0; n < bigPages; ++n) {
        const QString file = home.filePath(QStringLiteral("page%1.jpg").arg(n));
        writePage(file, n);
        magazine.pages.push_back(bigPage(file, picture));
    }

    TUser user(home.filePath(QStringLiteral("UserConfig")));
    TfrmMain window(user);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    TMagazineDocument &document = window.document();
    document.reset(magazine, QString());
    TPageEditor &editor = window.pageEditor();
    TPageView *view = editor.view();
    TPagePictureCache &pictures = editor.pictures();
    TPageListPanel &list = window.pagePanel();
    const auto file = [&document](int row) { return document.page(row).resourceImage(); };
    const auto fullPictureShown = [&](int row) {
        return editor.scene()->pagePicture().size() == pageSize && pictures.isReady(file(row));
    };
    window.action(TAction::FitWidth)->trigger();

    // Reading forward: each next page was decoded ahead while the page before was looked at.
    std::vector<double> forward;
    list.SelectRow(0);
    waitFor([&] { return fullPictureShown(0); });
    for (int row = 1; row < 6; ++row) {
        waitFor([&] { return pictures.isReady(file(row)); });
        QTest::qWait(300); // the scaled copy of the page looked at, and the reader's pause
        forward.push_back(msOf([&] {
            list.SelectRow(row);
            view->viewport()->repaint();
        }));
        if (!fullPictureShown(row))
            std::printf("  page %d was not shown whole at once\n", row + 1);
    }
    report("next page shown (median of 5)", median(forward), 50);

    // A jump to a page nobody decoded: its thumbnail stands in at once, the page follows.
    waitFor([&] { return list.pageList().hasThumbnail(bigPages - 1); });
    double standIn = 0;
    const double whole = msOf([&] {
        standIn = msOf([&] {
            list.SelectRow(bigPages - 1);
            view->viewport()->repaint();
        });
        waitFor([&] { return fullPictureShown(bigPages - 1); });
        view->viewport()->repaint();
    });
    report("jump to an undecoded page: thumbnail shown", standIn, 50);
    report("jump to an undecoded page: page decoded and shown", whole, 0);

    // Zoom steps: the view repaints at once from the page; the sharp copy follows on a worker.
    std::vector<double> zooms;
    for (int step = 0; step < 6; ++step) {
        zooms.push_back(msOf([&] {
            window.action(step < 3 ? TAction::Zoomin : TAction::Zoomout)->trigger();
            view->viewport()->repaint();
        }));
        QTest::qWait(200);
    }
    report("zoom step shown (median of 6)", median(zooms), 0);

    // A drag: each mouse move is a step of the history merged into one, and a repaint.
    window.action(TAction::FitWidth)->trigger();
    QTest::qWait(300);
    const TEmbeddedInfo &dragged = document.page(bigPages - 1).embeddedInfos().at(2);
    const int draggedId = dragged.id();
    view->selectObject(draggedId);
    QWidget *viewport = view->viewport();
    const QPoint grab = view->mapFromScene(dragged.rect().center());
    QTest::mousePress(viewport, Qt::LeftButton, {}, grab);
    std::vector<double> frames;
    for (int i = 1; i <= 120; ++i) {
        const QPoint to = grab + QPoint(i * 2, i);
        frames.push_back(msOf([&] {
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            viewport->repaint();
        }));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, grab + QPoint(240, 120));
    report("drag frame (median of 120)", median(frames), 16.7);
    report("drag frame (slowest)", *std::max_element(frames.begin(), frames.end()), 0);

    // 1,000 moves of objects, each a step, undone and redone with the window following.
    const int pageId = document.page(bigPages - 1).id();
    const TEmbeddedInfos before = document.page(bigPages - 1).embeddedInfos();
    for (int i = 0; i < moves; ++i) {
        TEmbeddedInfo moved = document.page(bigPages - 1).embeddedInfos().at(size_t(i % objectsPerPage));
        moved.set_left(moved.left() + 1);
        document.changeObject(pageId, moved);
    }
    const double undone = msOf([&] {
        for (int i = 0; i < moves; ++i)
            document.history().undo();
    });
    const TEmbeddedInfos &after = document.page(bigPages - 1).embeddedInfos();
    if (!std::equal(before.begin(), before.end(), after.begin(), after.end(),
                    [](const TEmbeddedInfo &a, const TEmbeddedInfo &b) { return a.sameValues(b); }))
        std::printf("  undo did not bring the objects back\n");
    const double redone = msOf([&] {
        for (int i = 0; i < moves; ++i)
            document.history().redo();
    });
    report("undo of 1,000 moves, all", undone, 100);
    report("redo of 1,000 moves, all", redone, 100);

    // 500 pages: the list is there at once, the thumbnails fill in behind it.
    TMagazine many;
    many.settings = magazine.settings;
    {
        QImage small(1240, 1754, QImage::Format_RGB32);
        small.fill(QColor(250, 250, 245));
        QPainter painter(&small);
        painter.fillRect(QRect(100, 200, 1000, 400), QColor(200, 60, 60));
        painter.end();
        for (int n = 0; n < manyPages; ++n) {
            const QString path = home.filePath(QStringLiteral("many/p%1.jpg").arg(n, 3, 10, QLatin1Char('0')));
            QDir().mkpath(QFileInfo(path).absolutePath());
            small.save(path, "JPG", 85);
            TImageInfo page;
            page.set_resourceImage(path);
            page.set_resourceFile(path);
            many.pages.push_back(page);
        }
    }
    QElapsedTimer opened;
    opened.start();
    document.reset(many, QString());
    list.view()->repaint();
    const double listShown = opened.nsecsElapsed() / 1e6;
    waitFor([&] { return list.pageList().hasThumbnail(manyPages - 1) && list.pageList().hasThumbnail(0); }, 300000);
    int made = 0;
    waitFor([&] {
        made = 0;
        for (int row = 0; row < manyPages; ++row)
            made += list.pageList().hasThumbnail(row) ? 1 : 0;
        return made == manyPages;
    }, 300000);
    report("500 pages: list shown", listShown, 100);
    report("500 pages: every thumbnail made", opened.nsecsElapsed() / 1e6, 0);
    return 0;
}
