// The page editor on a real X display (run under xvfb-run, once at scale 1 and once at scale 2): one
// object of each kind drawn, selected and shown with its properties, kept as a screenshot in the
// test output folder. The screenshots are checked where it matters: every object sits where its
// page pixels say, and the page is drawn at the screen's own resolution, without blur.
#include "editorfixture.h"

#include "model/uObjectPictures.h"

#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

class TestPageScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachKind_data();
    void eachKind();
    void pageIsSharp();

private:
    // The window as the display shows it, in device pixels, kept under name in the output folder.
    QImage Screenshot(const TEditorFixture &f, const QString &name) const;
    // The device pixel of the screenshot over a page point.
    QPoint DevicePoint(const TEditorFixture &f, const QPointF &pagePoint) const;
    QString fOutput;
};

void TestPageScreens::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    fOutput = qEnvironmentVariable("PAGELARK_SCREENSHOTS", QDir::currentPath());
    QDir().mkpath(fOutput);
}

QImage TestPageScreens::Screenshot(const TEditorFixture &f, const QString &name) const
{
    QTest::qWait(200); // the display catches up
    const QImage shot = f.window().screen()->grabWindow(f.window().winId()).toImage();
    const qreal ratio = f.window().devicePixelRatio();
    const QString suffix = ratio > 1 ? QStringLiteral("@%1x").arg(ratio) : QString();
    shot.save(QStringLiteral("%1/%2%3.png").arg(fOutput, name, suffix));
    return shot;
}

QPoint TestPageScreens::DevicePoint(const TEditorFixture &f, const QPointF &pagePoint) const
{
    const QPoint logical = f.view()->viewport()->mapTo(&f.window(), f.at(pagePoint));
    return (QPointF(logical) * f.window().devicePixelRatio()).toPoint();
}

void TestPageScreens::eachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("inside");
    QTest::newRow("link") << int(ek_Link) << QColor(Qt::yellow);
    QTest::newRow("text") << int(ek_Text) << QColor(0, 0, 255);
    QTest::newRow("image") << int(ek_Image) << QColor(Qt::red);
    QTest::newRow("audio") << int(ek_Audio) << QColor();
    QTest::newRow("video") << int(ek_Video) << QColor(Qt::magenta);
    QTest::newRow("gif") << int(ek_Gif) << QColor();
}

void TestPageScreens::eachKind()
{
    QFETCH(int, kind);
    QFETCH(QColor, inside);
    TEditorFixture f(QList<QSize>{QSize(600, 700)});
    QVERIFY(f.showPage(0));
    f.view()->setZoom(100);
    const QString red = f.path(QStringLiteral("photo.png"));
    fixtures::writePicture(red, 40, 30, Qt::red);
    const QString preview = f.path(QStringLiteral("preview.png"));
    fixtures::writePicture(preview, 160, 90, Qt::magenta);
    const QString gif = f.path(QStringLiteral("spin.gif"));
    WriteTestFile(gif, fixtures::animatedGif({Qt::red, Qt::green, Qt::blue}));

    const QRect rect(60, 80, 300, 160);
    TEmbeddedInfo object = *TEmbeddedInfo::Create(kind);
    object.setRect(rect);
    object.set_parent_width(600);
    object.set_parent_height(700);
    if (auto *text = object.as<TTextEmbeddedInfo>()) {
        text->set_text(QStringLiteral("Harbour news\nBoats leave at dawn"));
        text->set_fontSize(20);
        text->set_fillBackground(true);
        text->set_backgroundColor(0xFF0000);
        text->set_fontColor(0xFFFFFF);
    } else if (auto *image = object.as<TImageEmbeddedInfo>()) {
        image->set_resourceFile(red);
    } else if (auto *video = object.as<TVideoEmbeddedInfo>()) {
        SetVideoPreview(*video, preview);
    } else if (auto *animation = object.as<TGifEmbeddedInfo>()) {
        animation->set_resourceFile(gif);
    }
    f.document().addObject(f.pageId(0), object);
    f.view()->selectObject(object.id());
    QCOMPARE(f.properties().nbProperty->currentIndex(), kind + 1);

    const QImage shot = Screenshot(f, QStringLiteral("object-") + QLatin1String(QTest::currentDataTag()));
    // Inside the corners (clear of the selection's grips) the object's colour, outside the page's.
    if (inside.isValid()) {
        QCOMPARE(shot.pixelColor(DevicePoint(f, QPointF(rect.topLeft()) + QPointF(10, 10))), inside);
        QCOMPARE(shot.pixelColor(DevicePoint(f, QPointF(rect.bottomRight()) - QPointF(10, 10))), inside);
    } else {
        QVERIFY(shot.pixelColor(DevicePoint(f, QPointF(rect.center()))) != QColor(Qt::white));
    }
    QCOMPARE(shot.pixelColor(DevicePoint(f, QPointF(rect.left() - 12, rect.center().y()))), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(DevicePoint(f, QPointF(rect.center().x(), rect.bottom() + 14))), QColor(Qt::white));
    if (kind == ek_Gif)
        QVERIFY(f.scene()->objectItem(object.id())->isAnimating());
}

void TestPageScreens::pageIsSharp()
{
    // A page of one-pixel black lines every 8 pixels, shown at half its size: on a screen of two
    // device pixels per point each line is one device pixel, black, between white ones.
    QImage lines(800, 800, QImage::Format_RGB32);
    lines.fill(Qt::white);
    for (int x = 0; x < 800; x += 8)
        for (int y = 0; y < 800; ++y)
            lines.setPixel(x, y, qRgb(0, 0, 0));
    TEditorFixture f(QList<QImage>{lines});
    QVERIFY(f.showPage(0));
    const qreal ratio = f.window().devicePixelRatio();
    f.view()->setZoom(100 / ratio);
    f.view()->centerOn(400, 400);
    QTest::qWait(500); // the copy at the screen's resolution
    const QImage shot = Screenshot(f, QStringLiteral("page-lines"));
    const QPoint line = DevicePoint(f, QPointF(400, 400));
    int black = 0, white = 0, between = 0;
    for (int x = line.x() - 16; x < line.x() + 16; ++x) {
        const int grey = qGray(shot.pixel(x, line.y()));
        (grey < 40 ? black : grey > 215 ? white : between) += 1;
    }
    QVERIFY2(between == 0, qPrintable(QStringLiteral("%1 blurred pixels").arg(between)));
    QCOMPARE(black, 4);
    QCOMPARE(white, 28);
}

QTEST_MAIN(TestPageScreens)
#include "tst_pagescreens.moc"
