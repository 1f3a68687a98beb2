// Times typing in the cover editor: one key into the author field, the description and an app text's
// value field, each stored as a step, shown on the phone mock-up and drawn, against the same key in
// a bare line edit that is drawn as well. The cover is a large photo, so its drawing counts too.
// Goal: a key at most 16 ms (one frame), whatever the ratio. Not run by CTest: run it by hand.
#include "app/uActions.h"
#include "editor/uAppTextsEditor.h"
#include "editor/uCoverEditor.h"
#include "editor/uCoverSettingTabs.h"
#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <cstdio>

namespace {

constexpr int keys = 200;

// Milliseconds per key typed into field, each key drawn with the whole window.
double timeTyping(QWidget *window, QWidget *field)
{
    field->setFocus();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(field, char('a' + i % 26));
        window->repaint();
    }
    return double(clock.nsecsElapsed()) / 1e6 / keys;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString cover = temp.filePath(QStringLiteral("cover.jpg"));
    QImage photo(3000, 4000, QImage::Format_RGB32);
    QPainter painter(&photo);
    for (int y = 0; y < photo.height(); y += 50)
        painter.fillRect(0, y, photo.width(), 50, QColor::fromHsv(y % 360, 120, 200));
    painter.end();
    photo.save(cover);

    QWidget bare;
    auto *line = new QLineEdit(&bare);
    (new QVBoxLayout(&bare))->addWidget(line);
    bare.resize(1180, 780);
    bare.show();
    const double baseline = timeTyping(&bare, line);

    TMagazine magazine;
    magazine.settings = TMagazineSettings().NewMagazine();
    magazine.settings.set_coverPath(cover);
    magazine.settings.set_description(QStringLiteral("A line of the description<br>").repeated(20));
    for (int i = 0; i < 10; ++i)
        magazine.custom.Add({QStringLiteral("key %1").arg(i), QStringLiteral("value %1").arg(i)});
    TMagazineDocument document;
    document.reset(magazine, QString());
    QWidget window;
    TActionManager actions(&window);
    auto *pages = new QTabWidget(&window);
    pages->addTab(new QWidget, QStringLiteral("Page view"));
    auto *editor = new TCoverEditor(document, actions, pages);
    pages->addTab(editor, QStringLiteral("Cover setting"));
    (new QVBoxLayout(&window))->addWidget(pages);
    window.resize(1180, 780);
    window.show();
    actions.action(TAction::Config)->trigger();
    TCoverSettingTabs &tabs = *editor->pgcSetting;

    std::printf("bare line edit            %7.3f ms a key\n", baseline);
    tabs.setCurrentWidget(tabs.tsBasic);
    TAppTextList *menus = tabs.tsInternational->menus();
    menus->list()->setCurrentIndex(menus->model().index(0, 0));
    const double start = timeTyping(&window, menus->valueField());
    std::printf("start text, cover shown   %7.3f ms a key   ratio %5.1f (goal <= 16 ms)\n", start, start / baseline);
    tabs.setCurrentWidget(tabs.tsAuthor);
    const double author = timeTyping(&window, tabs.edtAuthor);
    std::printf("author, author page shown %7.3f ms a key   ratio %5.1f (goal <= 16 ms)\n", author, author / baseline);
    const double description = timeTyping(&window, tabs.mmoDescription);
    std::printf("description (20 lines)    %7.3f ms a key   ratio %5.1f (goal <= 16 ms)\n", description,
                description / baseline);
    std::printf("history: %d steps for %d keys\n", document.history().count(), 3 * keys);
    return 0;
}
