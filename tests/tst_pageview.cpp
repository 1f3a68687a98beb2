// The page view driven with the mouse and keys: drawing each kind of object, selecting, moving,
// resizing, nudging and deleting, in page pixels at every zoom, each one undoable step; the tools'
// enabled states; zoom; and what the view draws, down to the pixels, also for pictures beyond the
// picture limits.
#include "editorfixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

#include <QStackedWidget>
#include <QtEndian>
#include <QToolButton>

namespace {

QToolButton *button(const TEditorFixture &f, const char *name)
{
    // Looks up a tool button by its object name among all the window's children. findChild returns
    // null for an unknown name, and callers use the result directly.
    return f.window().findChild<QToolButton *>(QLatin1String(name));
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    // PNG stores its lengths and sizes most significant byte first. qToBigEndian fills the four
    // bytes in that order whatever the host's byte order is.
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
}

quint32 crc32(const QByteArray &bytes)
{
    // The bitwise CRC that PNG requires after each chunk: the register starts at all ones and is
    // inverted at the end, so empty input gives ~0xFFFFFFFF = 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header states width x height pixels, with a few bytes of picture data.
QByteArray statedPng(int width, int height)
{
    // The fixed eight-byte signature that every PNG file starts with.
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    // Each chunk is written as the length of its data alone, then the type and data, then a CRC
    // taken over the type and data but not the length.
    const auto chunk = [&png](const char *type, const QByteArray &data) {
        appendBigEndian(png, quint32(data.size()));
        const QByteArray typed = QByteArray(type) + data;
        png.append(typed);
        appendBigEndian(png, crc32(typed));
    };
    QByteArray header;
    // The IHDR data is 13 bytes: 4 for width, 4 for height and the 5 below.
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB
    chunk("IHDR", header);
    // Sixteen zero bytes are far fewer than the stated size would need, so the file stays only a
    // few dozen bytes however large the header claims the picture is.
    chunk("IDAT", qCompress(QByteArray(16, '\0')).mid(4)); // past Qt's length prefix: a zlib stream
    chunk("IEND", QByteArray());
    return png;
}

QString positionTexts(const TEditorFixture &f)
{
    const TObjectPropertyPanel &p = f.properties();
    // The four edits are joined with spaces, which lets callers compare them against one "%1.00
    // %2.00 %3.00 %4.00" string. Each edit shows two decimals.
    return QStringList{p.edtLeft->text(), p.edtTop->text(), p.edtWidth->text(), p.edtHeight->text()}.join(' ');
}

} // namespace

class TestPageView : public QObject
{
    Q_OBJECT
private slots:
    void drawsEachKind_data();
    void drawsEachKind();
    void enabledStatesFollowPageAndSelection();
    void movesAndResizesWithTheMouse_data();
    void movesAndResizesWithTheMouse();
    void arrowKeysNudge();
    void deletes_data();
    void deletes();
    void editsStayOnTheirPage();
    void undoRestoresDeletedObjectInPlace();
    void zoomSteps_data();
    void zoomSteps();
    void fitsAndWheel();
    void drawsObjectsWhereTheAppShowsThem_data();
    void drawsObjectsWhereTheAppShowsThem();
    void pagePictureBeyondTheLimitsShowsBlank();
    void objectPicturesBeyondTheLimitsShowPlaceholders_data();
    void objectPicturesBeyondTheLimitsShowPlaceholders();
};

void TestPageView::drawsEachKind_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("rect");
    const std::pair<const char *, TEmbeddedKind> tools[] = {{"btnAddLink", ek_Link},   {"btnAddMemo", ek_Text},
                                                            {"btnAddImage", ek_Image}, {"btnAddAudio", ek_Audio},
                                                            {"btnAddVideo", ek_Video}, {"btnAddGif", ek_Gif}};
    // The six tools, each at 100 % and at 50 %, make twelve rows. Every row expects the same rect,
    // because the drag points are page points whatever the zoom.
    for (const auto &[tool, kind] : tools)
        for (double zoom : {100.0, 50.0})
            QTest::addRow("%s at %g%%", tool, zoom)
                << tool << int(kind) << zoom << QPoint(40, 60) << QPoint(240, 160) << QRect(40, 60, 200, 100);
    // The drag runs up and to the left at 200 %. The rect is normalised so that its corner is the
    // release point (20, 40) and its size is 100 x 50.
    QTest::newRow("dragged backwards") << "btnAddLink" << int(ek_Link) << 200.0 << QPoint(120, 90) << QPoint(20, 40)
                                       << QRect(20, 40, 100, 50);
    // A click without movement places the default size, 320 x 240, with its corner at the click.
    QTest::newRow("a click puts the default size") << "btnAddImage" << int(ek_Image) << 100.0 << QPoint(30, 30)
                                                   << QPoint(30, 30) << QRect(30, 30, 320, 240);
    // The click at (300, 400) on the 400 x 500 page leaves only 400 - 300 by 500 - 400 pixels of
    // room, so the object is cut to 100 x 100.
    QTest::newRow("kept inside the page") << "btnAddVideo" << int(ek_Video) << 100.0 << QPoint(300, 400)
                                          << QPoint(300, 400) << QRect(300, 400, 100, 100);
}

void TestPageView::drawsEachKind()
{
    QFETCH(QString, tool);
    QFETCH(int, kind);
    QFETCH(double, zoom);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, rect);
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    f.view()->setZoom(zoom);
    button(f, tool.toLatin1())->click();
    // tool() reports the drawing tool as the kind's number, so the button choice can be checked
    // against the data column.
    QCOMPARE(f.view()->tool(), kind);
    if (from == to)
        f.click(from);
    else
        f.drag(from, to);

    QCOMPARE(f.objects(0).size(), size_t(1));
    const TEmbeddedInfo &object = f.objects(0).front();
    QCOMPARE(int(object.embeddedType()), kind);
    QCOMPARE(object.rect(), QRectF(rect));
    // The object records the 400 x 500 size of the fixture's first page at the moment it is made.
    QCOMPARE(object.parent_width(), 400.0);
    QCOMPARE(object.parent_height(), 500.0);
    // 100 is the fully shown value; the drawing test below uses 0 for an object that lets the page
    // show through.
    QCOMPARE(object.transparency(), 100);
    // Back to selecting, with the new object selected and its properties shown.
    QVERIFY(button(f, "btnDefault")->isChecked());
    QCOMPARE(f.view()->tool(), int(TPageView::SelectTool));
    QCOMPARE(f.view()->selectedObject(), object.id());
    // Property pages are indexed by kind + 1, and index 0 is the page shown when nothing is
    // selected.
    QCOMPARE(f.properties().nbProperty->currentIndex(), kind + 1);
    QCOMPARE(positionTexts(f), QStringLiteral("%1.00 %2.00 %3.00 %4.00")
                                   .arg(rect.left())
                                   .arg(rect.top())
                                   .arg(rect.width())
                                   .arg(rect.height()));
    QVERIFY(f.document().isModified());

    // Undo has to remove the scene item and clear the properties as well as the object. Redo
    // brings back the same id at the same rect.
    f.document().history().undo();
    QVERIFY(f.objects(0).empty());
    QVERIFY(!f.scene()->objectItem(object.id()));
    QCOMPARE(f.properties().nbProperty->currentIndex(), 0);
    f.document().history().redo();
    QCOMPARE(f.objects(0).front().rect(), QRectF(rect));
    QVERIFY(f.scene()->objectItem(object.id()));
}

void TestPageView::enabledStatesFollowPageAndSelection()
{
    TEditorFixture f;
    // This is true only if every placing tool and the select tool are enabled. btnDeleteLines is
    // left out because it follows the selection, not the page.
    const auto toolsEnabled = [&f] {
        for (const char *name : {"btnDefault", "btnAddLink", "btnAddMemo", "btnAddImage", "btnAddAudio",
                                 "btnAddVideo", "btnAddGif"})
            if (!button(f, name)->isEnabled())
                return false;
        return true;
    };
    // The reset magazine shows its first page; a selection of two pages shows none.
    f.window().pagePanel().view()->selectAll();
    QCOMPARE(f.editor().pageId(), -1);
    QVERIFY(!button(f, "btnAddLink")->isEnabled());
    QVERIFY(!button(f, "btnDeleteLines")->isEnabled());
    // Putting an object without a page records nothing.
    f.view()->setTool(ek_Link);
    // With no page shown, a drag with the link tool adds nothing to either page.
    f.drag(QPointF(10, 10), QPointF(100, 100));
    QVERIFY(f.objects(0).empty() && f.objects(1).empty());
    f.view()->setTool(TPageView::SelectTool);

    QVERIFY(f.showPage(0));
    QVERIFY(toolsEnabled());
    QVERIFY(!button(f, "btnDeleteLines")->isEnabled());
    QVERIFY(!f.properties().edtLeft->isEnabled());
    QCOMPARE(f.properties().nbProperty->currentIndex(), 0);

    // place() puts the object in directly without the mouse, so the following click tests
    // selection alone.
    const int id = f.place(0, ek_Text, QRect(50, 50, 100, 40));
    f.click(QPointF(60, 60));
    QCOMPARE(f.view()->selectedObject(), id);
    QVERIFY(button(f, "btnDeleteLines")->isEnabled());
    QVERIFY(f.properties().edtLeft->isEnabled());
    QVERIFY(f.window().action(TAction::EditText)->isEnabled());
    QCOMPARE(f.properties().nbProperty->currentIndex(), int(ek_Text) + 1);

    // A click on the bare page selects nothing.
    f.click(QPointF(300, 400));
    QCOMPARE(f.view()->selectedObject(), -1);
    QVERIFY(!button(f, "btnDeleteLines")->isEnabled());
    QVERIFY(!f.window().action(TAction::EditText)->isEnabled());
    QCOMPARE(f.properties().nbProperty->currentIndex(), 0);

    // While work on the magazine runs, nothing is edited.
    f.editor().SetBusy(true);
    QVERIFY(!button(f, "btnAddLink")->isEnabled());
    f.editor().SetBusy(false);
    QVERIFY(toolsEnabled());
}

void TestPageView::movesAndResizesWithTheMouse_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("grab");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<QRect>("rect");
    // The start rect spans x 100 to 180 and y 100 to 160; every grab point below is given relative
    // to it.
    const QRect start(100, 100, 80, 60);
    QTest::newRow("move at 100%") << 100.0 << QPointF(120, 120) << QPointF(150, 100) << start.translated(30, -20);
    QTest::newRow("move at 200%") << 200.0 << QPointF(120, 120) << QPointF(150, 100) << start.translated(30, -20);
    // At 50 % the drag from (120, 120) to (160, 140) still moves the object by (40, 20) in page
    // pixels.
    QTest::newRow("move at 50%") << 50.0 << QPointF(120, 120) << QPointF(160, 140) << start.translated(40, 20);
    // The grab point (180, 160) is the bottom right corner. Releasing at (200, 190) makes the rect
    // 100 x 90 from an unchanged top left corner.
    QTest::newRow("bottom right grip") << 100.0 << QPointF(180, 160) << QPointF(200, 190) << QRect(100, 100, 100, 90);
    // Dragging the top left corner to (90, 80) keeps the bottom right at (180, 160), giving 90 x
    // 80.
    QTest::newRow("top left grip at 200%") << 200.0 << QPointF(100, 100) << QPointF(90, 80) << QRect(90, 80, 90, 80);
    // The grab point is the middle of the left edge. Dragging it far past the right edge, which
    // stays at 180, stops with the width at 1, so the left edge ends at 179.
    QTest::newRow("left grip past the right edge") << 100.0 << QPointF(100, 130) << QPointF(300, 130)
                                                   << QRect(179, 100, 1, 60);
}

void TestPageView::movesAndResizesWithTheMouse()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, grab);
    QFETCH(QPointF, release);
    QFETCH(QRect, rect);
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    f.view()->setZoom(zoom);
    const int id = f.place(0, ek_Image, QRect(100, 100, 80, 60));
    f.view()->selectObject(id);
    // The history count is taken after placing and selecting, so the comparison below counts only
    // the drag.
    const int steps = f.document().history().count();

    f.drag(grab, release);
    QCOMPARE(f.objects(0).front().rect(), QRectF(rect));
    // The scene item's viewRect is in page pixels, so it matches the stored rect at any zoom.
    QCOMPARE(f.scene()->objectItem(id)->viewRect(), rect);
    // The parent size stays what it was when the object was made.
    QCOMPARE(f.objects(0).front().parent_width(), 400.0);
    QCOMPARE(positionTexts(f), QStringLiteral("%1.00 %2.00 %3.00 %4.00")
                                   .arg(rect.left())
                                   .arg(rect.top())
                                   .arg(rect.width())
                                   .arg(rect.height()));
    // The whole drag is one step.
    QCOMPARE(f.document().history().count(), steps + 1);
    f.document().history().undo();
    QCOMPARE(f.objects(0).front().rect(), QRectF(100, 100, 80, 60));
    // The property edits follow undo as well as the drag.
    QCOMPARE(f.properties().edtLeft->text(), QStringLiteral("100.00"));
}

void TestPageView::arrowKeysNudge()
{
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    const int id = f.place(0, ek_Link, QRect(10, 20, 30, 40));
    f.view()->selectObject(id);
    f.view()->setFocus();
    const int steps = f.document().history().count();
    // Right moves the object by 1 and Shift+Down by 10, taking (10, 20) to (11, 30). Each key
    // click is its own step.
    QTest::keyClick(f.view(), Qt::Key_Right);
    QTest::keyClick(f.view(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f.objects(0).front().rect(), QRectF(11, 30, 30, 40));
    QCOMPARE(f.document().history().count(), steps + 2);
    // A key held down is one step however often it repeats.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks presses after the first as auto-repeat. The three presses move
        // the object from 11 to 8 but add a single step, and one undo goes back to 11.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(f.view(), &held);
    }
    QCOMPARE(f.objects(0).front().left(), 8.0);
    QCOMPARE(f.document().history().count(), steps + 3);
    f.document().history().undo();
    QCOMPARE(f.objects(0).front().left(), 11.0);
}

void TestPageView::deletes_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::newRow("Delete key") << true;
    QTest::newRow("Delete button") << false;
}

void TestPageView::deletes()
{
    QFETCH(bool, withKey);
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    // The object is the page's only one, so deleting it leaves the list empty.
    const int only = f.place(0, ek_Audio, QRect(10, 10, 50, 50));
    f.click(QPointF(20, 20));
    QCOMPARE(f.view()->selectedObject(), only);
    if (withKey)
        QTest::keyClick(f.view(), Qt::Key_Delete);
    else
        button(f, "btnDeleteLines")->click();
    // The only object gone leaves an empty list, and no properties of anything.
    QVERIFY(f.objects(0).empty());
    QCOMPARE(f.view()->selectedObject(), -1);
    QVERIFY(!button(f, "btnDeleteLines")->isEnabled());
    QVERIFY(!f.properties().edtLeft->isEnabled());
    QCOMPARE(f.properties().nbProperty->currentIndex(), 0);
    QVERIFY(f.document().isModified());
    // With nothing selected, the key deletes nothing.
    f.place(0, ek_Audio, QRect(10, 10, 50, 50));
    QTest::keyClick(f.view(), Qt::Key_Delete);
    QCOMPARE(f.objects(0).size(), size_t(1));
}

void TestPageView::editsStayOnTheirPage()
{
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    const int first = f.place(0, ek_Link, QRect(10, 10, 50, 50));
    f.view()->selectObject(first);
    // Showing page 1 clears the selection and drops page 0's items. The Delete key and the drag
    // that follow there must not reach the object on page 0.
    QVERIFY(f.showPage(1));
    QCOMPARE(f.view()->selectedObject(), -1);
    QVERIFY(!f.scene()->objectItem(first));
    QTest::keyClick(f.view(), Qt::Key_Delete);
    f.drag(QPointF(20, 20), QPointF(60, 60));
    QCOMPARE(f.objects(0).size(), size_t(1));
    QCOMPARE(f.objects(0).front().rect(), QRectF(10, 10, 50, 50));

    // A page whose picture is missing shows nothing and takes no objects.
    TImageInfo lost = f.document().page(1);
    lost.set_resourceImage(f.path(QStringLiteral("missing.png")));
    TMagazine magazine = f.document().magazine();
    magazine.pages[1].set_resourceImage(lost.resourceImage());
    f.document().reset(magazine, QString());
    f.window().pagePanel().SelectRow(1);
    QCOMPARE(f.editor().pageId(), -1);
    QVERIFY(!button(f, "btnAddLink")->isEnabled());
}

void TestPageView::undoRestoresDeletedObjectInPlace()
{
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    // Three links sit in a row. The click at (110, 10) falls on b, the middle one, which is then
    // deleted before a text box is drawn.
    const int a = f.place(0, ek_Link, QRect(0, 0, 40, 40));
    const int b = f.place(0, ek_Link, QRect(100, 0, 40, 40));
    const int c = f.place(0, ek_Link, QRect(200, 0, 40, 40));
    f.click(QPointF(110, 10));
    QTest::keyClick(f.view(), Qt::Key_Delete);
    button(f, "btnAddMemo")->click();
    f.drag(QPointF(0, 200), QPointF(100, 260));
    const int d = f.objects(0).back().id();
    QCOMPARE(f.objects(0).size(), size_t(3));
    // Another page and back: every object is where it was and answers to its own id.
    QVERIFY(f.showPage(1));
    QVERIFY(f.showPage(0));
    for (int id : {a, c, d})
        QVERIFY(f.scene()->objectItem(id));
    QVERIFY(!f.scene()->objectItem(b));
    f.click(QPointF(210, 10));
    QCOMPARE(f.view()->selectedObject(), c);
    // Undoing the new text and the deletion puts b back between a and c, drawn in that order.
    f.document().history().undo();
    f.document().history().undo();
    QCOMPARE(f.objects(0).size(), size_t(3));
    QCOMPARE(f.objects(0)[1].id(), b);
    QVERIFY(f.scene()->objectItem(a)->zValue() < f.scene()->objectItem(b)->zValue());
    QVERIFY(f.scene()->objectItem(b)->zValue() < f.scene()->objectItem(c)->zValue());
}

void TestPageView::zoomSteps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("label");
    // In this table zoom in and zoom out move by 20 points. At 20 % the step would reach 0 and the
    // zoom stays, while 25 % goes down to 5 %.
    QTest::newRow("in") << 100.0 << "actZoomin" << 120.0 << "120%";
    QTest::newRow("out") << 100.0 << "actZoomout" << 80.0 << "80%";
    QTest::newRow("out at 20% stays") << 20.0 << "actZoomout" << 20.0 << "20%";
    QTest::newRow("out at 25%") << 25.0 << "actZoomout" << 5.0 << "5%";
    // 46.67 + 20 gives 66.67, and the label drops the fraction instead of rounding it to 67.
    QTest::newRow("fraction cut") << 46.67 << "actZoomin" << 66.67 << "66%";
    // The reduction action returns to 100 % from any zoom.
    QTest::newRow("original size") << 333.0 << "actReduction" << 100.0 << "100%";
}

void TestPageView::zoomSteps()
{
    QFETCH(double, start);
    QFETCH(QString, action);
    QFETCH(double, zoom);
    QFETCH(QString, label);
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    f.view()->setZoom(start);
    f.window().action(action)->trigger();
    // The comparison uses a tolerance because sums such as 46.67 + 20 are not exact in binary.
    QVERIFY(qAbs(f.view()->zoom() - zoom) < 1e-9);
    QCOMPARE(f.editor().lblZoom->text(), label);
    // The view's transform scales by zoom / 100.
    QVERIFY(qAbs(f.view()->transform().m11() - zoom / 100) < 1e-9);
}

void TestPageView::fitsAndWheel()
{
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    const QSize room = f.view()->viewport()->size();
    f.window().action(TAction::FitHeight)->trigger();
    // Fit height makes the 500-pixel page, once scaled, as high as the viewport after rounding.
    QCOMPARE(qRound(500 * f.view()->zoom() / 100), room.height());
    QCOMPARE(f.editor().lblZoom->text(), QString::number(int(f.view()->zoom())) + QLatin1Char('%'));
    f.window().action(TAction::FitWidth)->trigger();
    // Fit width keeps the scaled 400-pixel width within the viewport, and this check allows it to
    // fall up to 30 pixels short.
    QVERIFY(400 * f.view()->zoom() / 100 <= room.width());
    QVERIFY(400 * f.view()->zoom() / 100 >= room.width() - 30);

    // Ctrl and the wheel zoom; the label follows once the wheel rests.
    f.view()->setZoom(100);
    // The label is set by hand so the test can see that the wheel does not update it at once.
    f.editor().lblZoom->setText(QStringLiteral("100%"));
    // An angle delta of 120 is one wheel notch away from the user. With Ctrl held it zooms in
    // rather than scrolling.
    QWheelEvent wheel(QPointF(50, 50), f.view()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view()->viewport(), &wheel);
    QVERIFY(f.view()->zoom() > 100);
    QCOMPARE(f.editor().lblZoom->text(), QStringLiteral("100%"));
    // QTRY_COMPARE polls until the label catches up, and it shows the zoom with the fraction cut
    // off.
    QTRY_COMPARE(f.editor().lblZoom->text(), QString::number(int(f.view()->zoom())) + QLatin1Char('%'));
}

void TestPageView::drawsObjectsWhereTheAppShowsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<QColor>("inside");
    // A red picture of the object's own; a link tints the white page yellow; a text box fills
    // its background; an object at 0 % lets the page show.
    QTest::newRow("image") << int(ek_Image) << 100 << QColor(Qt::red);
    QTest::newRow("link") << int(ek_Link) << 100 << QColor(Qt::yellow);
    QTest::newRow("text background") << int(ek_Text) << 100 << QColor(0, 0, 255);
    QTest::newRow("invisible image") << int(ek_Image) << 0 << QColor(Qt::white);
}

void TestPageView::drawsObjectsWhereTheAppShowsThem()
{
    QFETCH(int, kind);
    QFETCH(int, transparency);
    QFETCH(QColor, inside);
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    const QString red = f.path(QStringLiteral("red.png"));
    fixtures::writePicture(red, 10, 10, Qt::red);
    TEmbeddedInfo object = *TEmbeddedInfo::Create(kind);
    object.setRect(QRectF(100, 150, 200, 100)); // a quarter in, 3/10 down, half wide, a fifth high
    object.set_transparency(transparency);
    if (auto *image = object.as<TImageEmbeddedInfo>())
        image->set_resourceFile(red);
    if (auto *text = object.as<TTextEmbeddedInfo>()) {
        text->set_text(QString());
        text->set_fillBackground(true);
        text->set_backgroundColor(0xFF0000); // blue as stored: red in the lowest byte
    }
    f.document().addObject(f.pageId(0), object);

    // Drawn at 60 % of the page's size, the object keeps its fractions of the page.
    QImage drawn(240, 300, QImage::Format_RGB32);
    // The black fill means any pixel left unpainted could never pass as the white page.
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        f.scene()->render(&painter, QRectF(drawn.rect()), QRectF(0, 0, 400, 500));
    }
    const QRect expected(60, 90, 120, 60);
    QCOMPARE(drawn.pixelColor(expected.center()), inside);
    // The checks stay 2 pixels inside and 3 pixels outside the expected rect, which keeps them off
    // the scaled edges.
    QCOMPARE(drawn.pixelColor(expected.topLeft() + QPoint(2, 2)), inside);
    QCOMPARE(drawn.pixelColor(expected.bottomRight() - QPoint(2, 2)), inside);
    for (const QPoint &outside : {expected.topLeft() - QPoint(3, 3), expected.bottomRight() + QPoint(3, 3),
                                  QPoint(expected.left() - 3, expected.center().y())})
        QCOMPARE(drawn.pixelColor(outside), QColor(Qt::white));
}

void TestPageView::pagePictureBeyondTheLimitsShowsBlank()
{
    TEditorFixture f;
    // A few bytes that state a page of 20000 x 20000 pixels.
    const QString huge = f.path(QStringLiteral("huge.png"));
    // The header claims 20000 x 20000 pixels while the file holds only a few dozen bytes.
    QVERIFY(WriteTestFile(huge, statedPng(20000, 20000)));
    TImageInfo page;
    page.set_resourceImage(huge);
    page.set_resourceFile(huge);
    f.document().insertPages(2, {page});
    f.window().pagePanel().SelectRow(2);
    // isReady may turn true only some time after the page is selected, so the test waits for it
    // before checking the page.
    QTRY_VERIFY(f.editor().pictures().isReady(huge));
    QCOMPARE(f.editor().pageId(), f.pageId(2));
    // Never decoded: the page shows blank at the size it states, and objects can still be placed.
    QVERIFY(f.editor().pictures().picture(huge).isNull());
    QVERIFY(f.scene()->pagePicture().isNull());
    // With no picture decoded, the page size comes from the size the header states.
    QCOMPARE(f.scene()->pageSize(), QSize(20000, 20000));
    QImage drawn(100, 100, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        f.scene()->render(&painter, QRectF(drawn.rect()), QRectF(0, 0, 100, 100));
    }
    QCOMPARE(drawn.pixelColor(50, 50), QColor(Qt::white));
    f.place(2, ek_Link, QRect(10, 10, 50, 50));
    QCOMPARE(f.objects(2).size(), size_t(1));
}

void TestPageView::objectPicturesBeyondTheLimitsShowPlaceholders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    // A picture stating 20000 x 20000 pixels; an animation of frames of 4000 x 4000.
    QTest::newRow("image") << int(ek_Image) << fixtures::tinyGif(20000, 20000, 1);
    QTest::newRow("GIF") << int(ek_Gif) << fixtures::tinyGif(4000, 4000, 2);
}

void TestPageView::objectPicturesBeyondTheLimitsShowPlaceholders()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    const QString huge = f.path(QStringLiteral("huge.gif"));
    QVERIFY(WriteTestFile(huge, bytes));
    // Side by side: the object naming the file and one naming none, which shows the placeholder.
    const QRect named(20, 20, 150, 120);
    const QRect none(220, 20, 150, 120);
    const int namedId = f.place(0, TEmbeddedKind(kind), named);
    f.place(0, TEmbeddedKind(kind), none);
    // The object is copied, given the file and stored back through changeObject, the same path an
    // edit takes.
    TEmbeddedInfo object = *f.document().object(f.pageId(0), namedId);
    if (auto *image = object.as<TImageEmbeddedInfo>())
        image->set_resourceFile(huge);
    if (auto *gif = object.as<TGifEmbeddedInfo>())
        gif->set_resourceFile(huge);
    f.document().changeObject(f.pageId(0), object);
    QVERIFY(!f.scene()->objectItem(namedId)->isAnimating());

    QImage drawn(400, 500, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        f.scene()->render(&painter, QRectF(drawn.rect()), QRectF(0, 0, 400, 500));
    }
    QImage blank(named.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    // The object that names no file must draw something other than plain white, and the one naming
    // the oversized file must match it pixel for pixel.
    QVERIFY(drawn.copy(none) != blank);
    QCOMPARE(drawn.copy(named), drawn.copy(none));
}

QTEST_MAIN(TestPageView)
#include "tst_pageview.moc"
