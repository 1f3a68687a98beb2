// The property area and the page's own fields driven as a user does: the Position fields, each kind's
// property page with its choosers, colour and text dialogs, the page's sound with its player, and
// the search text. Every change lands in the document as one undoable step.
#include "editorfixture.h"
#include "model/uObjectPictures.h"
#include "model/uPictureLimits.h"
#include "model/uSafePaths.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A WAV file of a fifth of a second of silence.
QByteArray silentWav()
{
    // 1600 samples at 8000 Hz last 0.2 s. Mono 16-bit samples take 2 bytes each, so the data is
    // 3200 bytes.
    const quint32 samples = 1600;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV header fields are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", the 24-byte fmt chunk
    // and the 8-byte data header make 36. Adding 3200 data bytes gives 3236.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // Format chunk: 16 bytes long, PCM (1), one channel, 8000 Hz, 16000 bytes per second (8000 ×
    // 2), 2 bytes per frame, 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    // Zero-valued 16-bit samples are silence.
    wav.append(QByteArray(int(samples * 2), '\0'));
    return wav;
}

} // namespace

// Each slot builds a TEditorFixture, places an object on page 0 and drives the widgets as a user
// would. f.answers() queues the replies that dialogs take in order, and "Cancel" cancels a dialog.
// shownTexts collects the message texts that were shown.
class TestObjectProperties : public QObject
{
    Q_OBJECT
private slots:
    void positionFields_data();
    void positionFields();
    void linkPage();
    void typingIsOneStep();
    void textPage();
    void colorDialog_data();
    void colorDialog();
    void imageClickEvent();
    void doubleClickOpensChooser_data();
    void doubleClickOpensChooser();
    void editTextDialog();
    void mediaFromTheWeb_data();
    void mediaFromTheWeb();
    void videoPreviewIsShown();
    void videoPreviewBeyondTheLimits();
    void gifChosen_data();
    void gifChosen();
    void pageSound();
    void pageSoundPlays();
    void searchText_data();
    void searchText();

private:
    // The fixture with its first page shown and one object of the kind selected on it.
    int SelectNew(TEditorFixture &f, TEmbeddedKind kind, const QRect &rect = QRect(40, 40, 120, 60));
    // The last object on page 0, which is the one SelectNew placed most recently.
    const TEmbeddedInfo &Object(TEditorFixture &f) { return f.objects(0).back(); }
    template <class T> T *Page(TEditorFixture &f, TEmbeddedKind kind)
    {
        // qobject_cast gives null if the page shown for this kind is not of type T.
        return qobject_cast<T *>(f.properties().page(kind));
    }
};

int TestObjectProperties::SelectNew(TEditorFixture &f, TEmbeddedKind kind, const QRect &rect)
{
    // qFatal stops the whole run, because no step after this would mean anything without a shown
    // page.
    if (!f.showPage(0))
        qFatal("the page is not shown");
    const int id = f.place(0, kind, rect);
    f.view()->selectObject(id);
    return id;
}

// Each row gives the field to edit, the text typed into it, the value the document stores, the
// rectangle the view draws and the text the field shows afterwards.
void TestObjectProperties::positionFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QRect>("shown");
    QTest::addColumn<QString>("text");
    // -5.5 is drawn at -6 and 12.5 at 12, so halves go to the even neighbour. 99.999 is stored
    // whole, drawn as 100, and shown cut to 99.99. The letter in "7x0" is refused, leaving 70.
    // "1-2" is not a number and stores 0.
    QTest::newRow("negative fraction") << "edtLeft" << "-5.5" << -5.5 << QRect(-6, 40, 120, 60) << "-5.50";
    QTest::newRow("half to even") << "edtTop" << "12.5" << 12.5 << QRect(40, 12, 120, 60) << "12.50";
    QTest::newRow("cut, not rounded") << "edtWidth" << "99.999" << 99.999 << QRect(40, 40, 100, 60) << "99.99";
    QTest::newRow("letters refused") << "edtHeight" << "7x0" << 70.0 << QRect(40, 40, 120, 70) << "70.00";
    QTest::newRow("not a number") << "edtLeft" << "1-2" << 0.0 << QRect(0, 40, 120, 60) << "0.00";
}

void TestObjectProperties::positionFields()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QRect, shown);
    QFETCH(QString, text);
    TEditorFixture f;
    const int id = SelectNew(f, ek_Image);
    auto *edit = f.properties().findChild<QLineEdit *>(field);
    edit->setFocus();
    // Selecting all first makes the typed text replace the old value; Return then commits it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    const TEmbeddedInfo &object = Object(f);
    const double values[] = {object.left(), object.top(), object.width(), object.height()};
    // Turns the field name into its position among left, top, width and height.
    const int index = QStringList{"edtLeft", "edtTop", "edtWidth", "edtHeight"}.indexOf(field);
    QCOMPARE(values[index], stored);
    QCOMPARE(f.scene()->objectItem(id)->viewRect(), shown);
    QCOMPARE(edit->text(), text);
    // One undo restores the whole original rectangle, so the edit was a single history step.
    f.document().history().undo();
    QCOMPARE(Object(f).rect(), QRectF(40, 40, 120, 60));
    // Only in the edtLeft rows is the text checked after undo, against the original 40 shown with
    // two decimals.
    QCOMPARE(edit->text(), f.properties().edtLeft == edit ? QStringLiteral("40.00") : edit->text());
}

void TestObjectProperties::linkPage()
{
    TEditorFixture f;
    SelectNew(f, ek_Link);
    auto *page = Page<TLinkPage>(f, ek_Link);
    QCOMPARE(f.properties().nbProperty->currentWidget(), page);
    // A new link opens a web address, still empty: the sample address shows in grey.
    QVERIFY(page->destination.choices->button(elk_web)->isChecked());
    QVERIFY(page->destination.address->text().isEmpty());
    QVERIFY(!page->destination.address->placeholderText().isEmpty());
    QTest::keyClicks(page->destination.address, QStringLiteral("https://example.org"));
    // The address reaches linkDest as it is typed, with no Return needed.
    QCOMPARE(Object(f).as<TLinkEmbeddedInfo>()->linkDest(), QStringLiteral("https://example.org"));
    page->destination.address->selectAll();
    QTest::keyClick(page->destination.address, Qt::Key_Delete);
    QVERIFY(Object(f).as<TLinkEmbeddedInfo>()->linkDest().isEmpty());

    // Pages are counted from 1 on the screen and from 0 in the document.
    page->destination.choices->button(elk_page)->click();
    QCOMPARE(Object(f).as<TLinkEmbeddedInfo>()->linkType(), elk_page);
    QVERIFY(page->destination.index->isVisible() && !page->destination.address->isVisible());
    QTest::keyClicks(page->destination.index, QStringLiteral("3"));
    // "3" typed on screen is stored as "2".
    QCOMPARE(Object(f).as<TLinkEmbeddedInfo>()->linkDest(), QStringLiteral("2"));
    // Deselecting, clearing the field and selecting again proves the field is refilled from the
    // document: stored 2 shows as 3.
    f.view()->selectObject(-1);
    page->destination.index->clear();
    f.view()->selectObject(Object(f).id());
    QCOMPARE(page->destination.index->text(), QStringLiteral("3"));

    // A destination that is no page number shows an empty field.
    TEmbeddedInfo odd = Object(f);
    // The change is made on a copy and written back through the document, so the page has to
    // follow a change it did not make itself.
    odd.as<TLinkEmbeddedInfo>()->set_linkDest(QStringLiteral("chapter"));
    f.document().changeObject(f.pageId(0), odd);
    QVERIFY(page->destination.index->text().isEmpty());
}

// Keystrokes made during one stay in a field merge into one history step. Moving focus away and
// back starts a new step, so each undo removes one stay's typing: first "d", then "abc".
void TestObjectProperties::typingIsOneStep()
{
    TEditorFixture f;
    SelectNew(f, ek_Link);
    auto *page = Page<TLinkPage>(f, ek_Link);
    const int steps = f.document().history().count();
    page->destination.address->setFocus();
    QTest::keyClicks(page->destination.address, QStringLiteral("abc"));
    QCOMPARE(f.document().history().count(), steps + 1);
    // Typing elsewhere and coming back is a step of its own.
    f.properties().edtLeft->setFocus();
    page->destination.address->setFocus();
    QTest::keyClicks(page->destination.address, QStringLiteral("d"));
    QCOMPARE(f.document().history().count(), steps + 2);
    f.document().history().undo();
    QCOMPARE(Object(f).as<TLinkEmbeddedInfo>()->linkDest(), QStringLiteral("abc"));
    QCOMPARE(page->destination.address->text(), QStringLiteral("abc"));
    f.document().history().undo();
    QVERIFY(page->destination.address->text().isEmpty());
}

void TestObjectProperties::textPage()
{
    TEditorFixture f;
    const int id = SelectNew(f, ek_Text);
    auto *page = Page<TTextPage>(f, ek_Text);
    // A new text object starts with text Messages[134] and size 12. Transparency stays off until
    // the background is filled.
    QCOMPARE(page->mmoText->toPlainText(), Messages[134]);
    QCOMPARE(page->cbbFontSize->currentText(), QStringLiteral("12"));
    QVERIFY(!page->edtTextTransparency->isEnabled());

    page->cbbFontName->setFocus();
    page->cbbFontName->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, because that signal is for user choices, so it is
    // emitted here to act as the user's pick.
    emit page->cbbFontName->activated(2);
    page->cbbFontSize->setFocus();
    page->cbbFontSize->lineEdit()->selectAll();
    QTest::keyClicks(page->cbbFontSize->lineEdit(), QStringLiteral("36"));
    page->chkBold->click();
    page->chkUnderline->click();
    page->mmoText->setFocus();
    page->mmoText->selectAll();
    QTest::keyClicks(page->mmoText, QStringLiteral("Hello"));
    const TTextEmbeddedInfo *text = Object(f).as<TTextEmbeddedInfo>();
    // The font is stored as its index in the combo box (2 here).
    QCOMPARE(text->fontType(), 2);
    QCOMPARE(text->fontSize(), 36);
    QVERIFY(text->Bold() && text->Underline() && !text->Italic());
    QCOMPARE(text->text(), QStringLiteral("Hello"));

    // The background's controls are only on while the background is filled.
    page->chkFillBackground->click();
    QVERIFY(Object(f).as<TTextEmbeddedInfo>()->fillBackground());
    QVERIFY(page->edtTextTransparency->isEnabled());
    // Typed above 100 counts as 100, fully opaque; 0 makes the object invisible.
    page->edtTextTransparency->setFocus();
    page->edtTextTransparency->selectAll();
    QTest::keyClicks(page->edtTextTransparency, QStringLiteral("50"));
    QCOMPARE(Object(f).transparency(), 50);
    // 50 percent of 255 is 127.5, which the item shows as alpha 128.
    QCOMPARE(f.scene()->objectItem(id)->opacity(), 128 / 255.0);
    // The cursor is still after "50", so this makes 500, which is clamped to 100.
    QTest::keyClicks(page->edtTextTransparency, QStringLiteral("0"));
    QCOMPARE(Object(f).transparency(), 100);
    QCOMPARE(page->edtTextTransparency->value(), 100);
    page->edtTextTransparency->selectAll();
    QTest::keyClicks(page->edtTextTransparency, QStringLiteral("0"));
    QCOMPARE(Object(f).transparency(), 0);
    QCOMPARE(f.scene()->objectItem(id)->opacity(), 0.0);
    // A 0 typed in front of a number is refused.
    page->edtTextTransparency->selectAll();
    QTest::keyClicks(page->edtTextTransparency, QStringLiteral("7"));
    QTest::keyClick(page->edtTextTransparency, Qt::Key_Home);
    QTest::keyClicks(page->edtTextTransparency, QStringLiteral("0"));
    QCOMPARE(Object(f).transparency(), 7);

    // The same size again is no change.
    const int steps = f.document().history().count();
    // Setting the same size again adds no history step.
    page->cbbFontSize->setEditText(QStringLiteral("36"));
    QCOMPARE(f.document().history().count(), steps);
}

void TestObjectProperties::colorDialog_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("stored");
    // The answer is the colour dialog's reply. The stored int puts blue in the high byte: #102030
    // becomes 0x302010. A cancel leaves the defaults: 0 for the font colour, 0xFFFFFF for the
    // background.
    QTest::newRow("font colour chosen") << false << "#102030" << 0x302010;
    QTest::newRow("font colour cancelled") << false << "Cancel" << 0;
    QTest::newRow("background chosen") << true << "#00ff00" << 0x00FF00;
    QTest::newRow("background cancelled") << true << "Cancel" << 0xFFFFFF;
}

void TestObjectProperties::colorDialog()
{
    QFETCH(bool, background);
    QFETCH(QString, answer);
    QFETCH(int, stored);
    TEditorFixture f;
    SelectNew(f, ek_Text);
    auto *page = Page<TTextPage>(f, ek_Text);
    const int steps = f.document().history().count();
    f.answers().answers << answer;
    (background ? page->shpBkColor : page->shpFontColor)->click();
    const TTextEmbeddedInfo *text = Object(f).as<TTextEmbeddedInfo>();
    QCOMPARE(background ? text->backgroundColor() : text->fontColor(), stored);
    // A cancelled dialog changes nothing, so it is no step either.
    QCOMPARE(f.document().history().count(), steps + (answer == QLatin1String("Cancel") ? 0 : 1));
    // An empty queue shows the dialog took exactly one answer.
    QVERIFY(f.answers().answers.isEmpty());
}

void TestObjectProperties::imageClickEvent()
{
    TEditorFixture f;
    SelectNew(f, ek_Image);
    auto *page = Page<TImagePage>(f, ek_Image);
    QVERIFY(!page->chkClickEvent->isChecked());
    QVERIFY(!page->tapAction.group->isEnabled());
    page->chkClickEvent->click();
    // Turning the click event on sets the click type to web and enables an empty address field.
    QCOMPARE(Object(f).as<TImageEmbeddedInfo>()->clickType(), int(elk_web));
    QVERIFY(page->tapAction.address->isEnabled() && page->tapAction.address->text().isEmpty());
    QTest::keyClicks(page->tapAction.address, QStringLiteral("https://example.org/more"));
    QCOMPARE(Object(f).as<TImageEmbeddedInfo>()->clickDesc(), QStringLiteral("https://example.org/more"));
    page->tapAction.choices->button(elk_page)->click();
    QTest::keyClicks(page->tapAction.index, QStringLiteral("12"));
    QCOMPARE(Object(f).as<TImageEmbeddedInfo>()->clickType(), int(elk_page));
    // Page 12 on screen is stored as "11".
    QCOMPARE(Object(f).as<TImageEmbeddedInfo>()->clickDesc(), QStringLiteral("11"));
    page->chkClickEvent->click();
    // Turning the click event off stores 255 and disables the whole group.
    QCOMPARE(Object(f).as<TImageEmbeddedInfo>()->clickType(), 255);
    QVERIFY(!page->tapAction.group->isEnabled());
}

void TestObjectProperties::doubleClickOpensChooser_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("image") << int(ek_Image) << "photo.png";
    QTest::newRow("audio") << int(ek_Audio) << "sound.mp3";
    QTest::newRow("video") << int(ek_Video) << "clip.mp4";
}

void TestObjectProperties::doubleClickOpensChooser()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    TEditorFixture f;
    const int id = SelectNew(f, TEmbeddedKind(kind), QRect(100, 100, 100, 100));
    const QString chosen = f.path(QStringLiteral("chosen/") + file);
    // The image needs real pixels for the render check below. Audio and video only need a file at
    // that path.
    if (kind == ek_Image)
        fixtures::writePicture(chosen, 16, 16, Qt::blue);
    else
        QVERIFY(WriteTestFile(chosen, "not really a medium"));
    f.answers().answers << chosen;
    // f.at maps the scene point to the viewport. (150,150) is the middle of the object placed at
    // 100,100 with size 100.
    QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, f.at(QPointF(150, 150)));
    // The QTRY_ macros keep processing events until the condition holds, so the chooser and the
    // stored path may arrive after the click returns.
    QTRY_VERIFY(f.answers().answers.isEmpty());
    QTRY_COMPARE(ObjectFiles(Object(f)).front().path, chosen);
    // The user settings remember the last file chosen for each kind.
    const QString remembered = kind == ek_Image   ? f.user().embeddedImagePath()
                               : kind == ek_Audio ? f.user().embeddedAudioPath()
                                                  : f.user().embeddedVideoPath();
    QCOMPARE(remembered, chosen);
    if (kind == ek_Image) {
        // The view shows the picture chosen: blue where the placeholder was.
        QImage drawn(400, 500, QImage::Format_RGB32);
        QPainter painter(&drawn);
        // The scene area 0,0 to 400×500 is rendered into an image of the same size, so pixel
        // coordinates equal scene coordinates.
        f.scene()->render(&painter, QRectF(drawn.rect()), QRectF(0, 0, 400, 500));
        painter.end();
        QCOMPARE(drawn.pixelColor(150, 150), QColor(Qt::blue));
    }
    // The next chooser opens in that file's folder; cancelling it changes nothing.
    f.answers().answers << QStringLiteral("Cancel");
    // Opened directly this time. Cancelling it must leave the object's file as it was.
    f.properties().ChooseObjectFile();
    // The object is looked up by id in the document after the cancelled chooser.
    QCOMPARE(ObjectFiles(*f.document().object(f.pageId(0), id)).front().path, chosen);
}

void TestObjectProperties::editTextDialog()
{
    TEditorFixture f;
    SelectNew(f, ek_Text, QRect(100, 100, 100, 100));
    f.answers().answers << QStringLiteral("two\nlines");
    // Double-clicking a text object opens the text dialog; the queued answer, newline included,
    // becomes the text and fills the memo.
    QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, f.at(QPointF(150, 150)));
    QCOMPARE(Object(f).as<TTextEmbeddedInfo>()->text(), QStringLiteral("two\nlines"));
    QCOMPARE(Page<TTextPage>(f, ek_Text)->mmoText->toPlainText(), QStringLiteral("two\nlines"));
    const int steps = f.document().history().count();
    f.answers().answers << QStringLiteral("Cancel");
    // The EditText action opens the same dialog. Cancelling it changes nothing and adds no history
    // step.
    f.window().action(TAction::EditText)->trigger();
    QCOMPARE(Object(f).as<TTextEmbeddedInfo>()->text(), QStringLiteral("two\nlines"));
    QCOMPARE(f.document().history().count(), steps);
}

void TestObjectProperties::mediaFromTheWeb_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("audio") << int(ek_Audio);
    QTest::newRow("video") << int(ek_Video);
}

void TestObjectProperties::mediaFromTheWeb()
{
    QFETCH(int, kind);
    TEditorFixture f;
    SelectNew(f, TEmbeddedKind(kind), QRect(100, 100, 100, 100));
    auto *page = Page<TMediaPage>(f, TEmbeddedKind(kind));
    QVERIFY(page->btnSelFile->isVisible());
    // Switching to the web stores the resource type ert_FromWeb and hides the file button.
    page->chkFromNet->click();
    QTest::keyClicks(page->edtPath, QStringLiteral("https://example.org/stream"));
    const TEmbeddedInfo &object = Object(f);
    const auto type = kind == ek_Audio ? object.as<TAudioEmbeddedInfo>()->resourceType()
                                       : object.as<TVideoEmbeddedInfo>()->resourceType();
    QCOMPARE(type, ert_FromWeb);
    QCOMPARE(ObjectFiles(object).size(), size_t(0)); // an address names no file
    QVERIFY(!page->btnSelFile->isVisible());
    // The video example memo exists for only some kinds, so it is checked only where the page has
    // one.
    if (page->mmoVideoExample)
        QVERIFY(page->mmoVideoExample->isVisible());
    // A double click on a medium from the web opens nothing.
    QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, f.at(QPointF(150, 150)));
    // A short wait gives any dialog time to appear before checking that none is open.
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestObjectProperties::videoPreviewIsShown()
{
    TEditorFixture f;
    const int id = SelectNew(f, ek_Video, QRect(0, 0, 300, 300));
    auto *page = Page<TMediaPage>(f, ek_Video);
    const QString preview = f.path(QStringLiteral("preview.png"));
    fixtures::writePicture(preview, 90, 90, Qt::magenta);
    QTest::keyClicks(page->edtPreviewImage, preview);
    const TVideoEmbeddedInfo *video = Object(f).as<TVideoEmbeddedInfo>();
    QCOMPARE(video->previewImage(), preview);
    // The typed preview is stored, and a merged picture is composed from it.
    QVERIFY(QFileInfo::exists(video->mergedImage()));
    // Composed in the user's own temporary folder, where nobody else can put a file in its place.
    QCOMPARE(QFileInfo(video->mergedImage()).absolutePath() + QLatin1Char('/'), PrivateTempFolder());
    QImage drawn(400, 500, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        f.scene()->render(&painter, QRectF(drawn.rect()), QRectF(0, 0, 400, 500));
    }
    // The preview with the play button in its middle.
    QCOMPARE(drawn.pixelColor(20, 20), QColor(Qt::magenta));
    QVERIFY(drawn.pixelColor(150, 150) != QColor(Qt::magenta));
    // Undone, the video shows the player picture again.
    f.document().history().undo();
    // Undo clears the merged picture.
    QVERIFY(f.document().object(f.pageId(0), id)->as<TVideoEmbeddedInfo>()->mergedImage().isEmpty());
}

void TestObjectProperties::videoPreviewBeyondTheLimits()
{
    TEditorFixture f;
    SelectNew(f, ek_Video, QRect(0, 0, 300, 300));
    auto *page = Page<TMediaPage>(f, ek_Video);
    // A few bytes that state a picture of 20000 x 20000 pixels: never decoded.
    const QString preview = f.path(QStringLiteral("preview.gif"));
    // The header states 20000 × 20000 pixels in one frame, but the file is only a few bytes.
    QVERIFY(WriteTestFile(preview, fixtures::tinyGif(20000, 20000, 1)));
    QTest::keyClicks(page->edtPreviewImage, preview);
    const TVideoEmbeddedInfo *video = Object(f).as<TVideoEmbeddedInfo>();
    QCOMPARE(video->previewImage(), preview);
    QVERIFY(video->mergedImage().isEmpty());
    // The preview path is kept, but no merged picture is made, so the video falls back to the
    // player picture.
    QCOMPARE(VideoPicture(*video), VideoPlayerImagePath());
}

void TestObjectProperties::gifChosen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusal");         // the message refusing the file; 0: taken
    QTest::addColumn<QList<int>>("animation"); // the frames, width and height a refusal names
    QTest::newRow("an animated GIF") << fixtures::animatedGif({Qt::red, Qt::green}) << 0 << QList<int>();
    // 361 refuses a file that is no picture at all. 417 refuses an animation that is too large and
    // names its frame count, width and height.
    QTest::newRow("no picture at all") << QByteArray("GIF89a broken") << 361 << QList<int>();
    // A few bytes that state frames of 4000 x 4000, or more frames than an app plays.
    QTest::newRow("frames too large") << fixtures::tinyGif(4000, 4000, 2) << 417 << QList<int>{2, 4000, 4000};
    // One frame more than MostAnimationFrames allows.
    QTest::newRow("too many frames") << fixtures::tinyGif(10, 10, MostAnimationFrames + 1) << 417
                                     << QList<int>{MostAnimationFrames + 1, 10, 10};
}

void TestObjectProperties::gifChosen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusal);
    QFETCH(QList<int>, animation);
    TEditorFixture f;
    const int id = SelectNew(f, ek_Gif);
    auto *page = Page<TGifPage>(f, ek_Gif);
    const QString gif = f.path(QStringLiteral("spin.gif"));
    WriteTestFile(gif, bytes);
    f.answers().answers << gif;
    // A refusal shows a message, which takes the "OK" answer after the file path.
    if (refusal != 0)
        f.answers().answers << QStringLiteral("OK");
    page->btnSelGifPath->click();
    // Shown while the file is read aside.
    QVERIFY(page->lblExtracting->isVisible());
    QTRY_VERIFY(!page->lblExtracting->isVisible() && f.answers().answers.isEmpty());
    // The chosen path is remembered even when the file is refused.
    QCOMPARE(f.user().embeddedGifPath(), gif);
    if (refusal == 0) {
        QCOMPARE(Object(f).as<TGifEmbeddedInfo>()->resourceFile(), gif);
        QVERIFY(f.scene()->objectItem(id)->isAnimating());
        return;
    }
    QVERIFY(Object(f).as<TGifEmbeddedInfo>()->resourceFile().isEmpty());
    const QString expected =
        refusal == 361 ? FormatMessage(361, gif)
                       : FormatMessage(417, gif, animation.at(0), animation.at(1), animation.at(2),
                                       MostAnimationFrames, int(LargestAnimationPixels / 1'000'000));
    QCOMPARE(f.answers().shownTexts, QStringList{expected});
}

void TestObjectProperties::pageSound()
{
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    TPageFieldsPanel &fields = f.pageFields();
    QVERIFY(!fields.edtAudio->isReadOnly());
    // With the sound field empty, RunAudio starts disabled.
    QVERIFY(!f.window().action(TAction::RunAudio)->isEnabled());
    // A colon is refused with the message that says so.
    f.answers().answers << QStringLiteral("OK");
    fields.edtAudio->setFocus();
    QTest::keyClicks(fields.edtAudio, QStringLiteral("a:b"));
    // The colon is dropped as typed, so "a:b" becomes "ab", and message 297 is shown once.
    QCOMPARE(fields.edtAudio->text(), QStringLiteral("ab"));
    QTRY_COMPARE(f.answers().shownTexts, QStringList{Messages[297]});
    QCOMPARE(f.document().page(0).audioFile(), QStringLiteral("ab"));
    // The typed path is stored both in the page and in the user settings.
    QCOMPARE(f.user().imageAudioFile(), QStringLiteral("ab"));

    const QString sound = f.path(QStringLiteral("sounds/page.wav"));
    WriteTestFile(sound, silentWav());
    f.answers().answers << sound;
    // The chooser takes the queued path, which fills the field, the page and the user settings,
    // and enables RunAudio.
    f.window().action(TAction::SelectAudio)->trigger();
    QCOMPARE(f.document().page(0).audioFile(), sound);
    QCOMPARE(fields.edtAudio->text(), sound);
    QCOMPARE(f.user().imageAudioFile(), sound);
    QVERIFY(f.window().action(TAction::RunAudio)->isEnabled());

    // The other page has its own sound field; coming back shows this one's.
    QVERIFY(f.showPage(1));
    QVERIFY(fields.edtAudio->text().isEmpty());
    QVERIFY(f.showPage(0));
    QCOMPARE(fields.edtAudio->text(), sound);
    // Clearing is one history step, and undo brings back both the stored path and the field's
    // text.
    f.window().action(TAction::ClearAudio)->trigger();
    QVERIFY(f.document().page(0).audioFile().isEmpty());
    f.document().history().undo();
    QCOMPARE(f.document().page(0).audioFile(), sound);
    QCOMPARE(fields.edtAudio->text(), sound);

    // Without a page nothing can be chosen.
    f.window().pagePanel().view()->selectAll();
    QVERIFY(fields.edtAudio->isReadOnly());
    QVERIFY(!f.window().action(TAction::SelectAudio)->isEnabled());
}

void TestObjectProperties::pageSoundPlays()
{
    TEditorFixture f;
    QVERIFY(f.showPage(0));
    TPageFieldsPanel &fields = f.pageFields();
    const QString sound = f.path(QStringLiteral("page.wav"));
    WriteTestFile(sound, silentWav());
    // Blanks around the path are played around, and kept.
    QTest::keyClicks(fields.edtAudio, QStringLiteral(" ") + sound + QStringLiteral(" "));
    QCOMPARE(f.document().page(0).audioFile(), QStringLiteral(" ") + sound + QStringLiteral(" "));
    QAction *run = f.window().action(TAction::RunAudio);
    QAction *stop = f.window().action(TAction::StopAudio);
    QVERIFY(run->isEnabled());
    run->trigger();
    QVERIFY(fields.isPlaying());
    // While playing, Run and Stop swap places, and the sound can be neither typed nor chosen.
    QVERIFY(!run->isVisible() && stop->isVisible());
    QVERIFY(fields.edtAudio->isReadOnly());
    QVERIFY(!f.window().action(TAction::SelectAudio)->isEnabled());
    stop->trigger();
    QVERIFY(!fields.isPlaying());
    QVERIFY(run->isVisible() && !stop->isVisible());
    QVERIFY(!fields.edtAudio->isReadOnly());
    // Another page shown stops the sound.
    run->trigger();
    // Showing another page stops playback and brings Run back. No message is shown along the way.
    QVERIFY(f.showPage(1));
    QVERIFY(!fields.isPlaying());
    QVERIFY(run->isVisible());
    QVERIFY(f.answers().shownTexts.isEmpty());
}

void TestObjectProperties::searchText_data()
{
    QTest::addColumn<int>("resourceType");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("tab");
    // Rows set page 1's resource type and file, and whether its search tab stays visible. A PDF
    // source hides the tab, whether the page is kept as a PDF page or stored as an image, and in
    // either case of the extension.
    QTest::newRow("image page") << int(TImageInfo::rt_Image) << "page1.png" << true;
    QTest::newRow("page of a PDF kept whole") << int(TImageInfo::rt_PdfPage) << "book.pdf" << false;
    QTest::newRow("page of a PDF stored as image") << int(TImageInfo::rt_Image) << "Book.PDF" << false;
}

void TestObjectProperties::searchText()
{
    QFETCH(int, resourceType);
    QFETCH(QString, source);
    QFETCH(bool, tab);
    TEditorFixture f;
    // The magazine is edited as a copy and loaded back with an empty path, so it stays unsaved.
    TMagazine magazine = f.document().magazine();
    magazine.pages[1].set_resourceType(resourceType);
    magazine.pages[1].set_resourceFile(f.path(source));
    magazine.pages[0].set_searchText(QStringLiteral("harbour"));
    f.document().reset(magazine, QString());
    QTabWidget *tabs = f.window().pgcPages;
    TPageFieldsPanel &fields = f.pageFields();

    QVERIFY(f.showPage(0));
    QVERIFY(tabs->isTabVisible(tabs->indexOf(fields.searchTab())));
    tabs->setCurrentWidget(fields.searchTab());
    QCOMPARE(fields.mmoSearchText->toPlainText(), QStringLiteral("harbour"));
    fields.mmoSearchText->setFocus();
    QTest::keyClick(fields.mmoSearchText, Qt::Key_End);
    // End, then Return, puts the new line after the existing text, giving "harbour\nboats".
    QTest::keyClick(fields.mmoSearchText, Qt::Key_Return);
    QTest::keyClicks(fields.mmoSearchText, QStringLiteral("boats"));
    QCOMPARE(f.document().page(0).searchText(), QStringLiteral("harbour\nboats"));

    // Going to the other page with the tab open shows its text, or leaves the tab for the view.
    QVERIFY(f.showPage(1));
    QCOMPARE(tabs->isTabVisible(tabs->indexOf(fields.searchTab())), tab);
    // When page 1 hides the tab, the editor's widget becomes the current tab.
    QCOMPARE(tabs->currentWidget(), tab ? fields.searchTab() : f.editor().widget());
    if (tab)
        QVERIFY(fields.mmoSearchText->toPlainText().isEmpty());
}

QTEST_MAIN(TestObjectProperties)
#include "tst_objectproperties.moc"
