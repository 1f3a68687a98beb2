/*
 * Edits the selected object of the magazine document through property pages. A TPropertyTarget
 * holds the document, the user's settings and the page and object ids of the selection. A page
 * loads values through fill, which runs its show under quietly. While filling is set, the pages'
 * change handlers do nothing, so loading values never writes back to the document. When the user
 * changes a control, its handler passes a change to TPropertyTarget::edit. That copies the object,
 * applies the change and gives the copy to the document, with a merge id that TTypingSteps derives
 * from the field. setTarget must run whenever the selection moves, because it resets that merging.
 * The GIF page checks a chosen file on a worker thread and takes the result only if the same
 * object is still selected.
 */
#include "editor/uPropertyPages.h"

#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "model/uObjectPictures.h"
#include "model/uPictureLimits.h"
#include "model/uUserConfig.h"
#include "ui/uCommonEvents.h"
#include "ui/uExtendDialogs.h"
#include "ui/uMessenger.h"
#include "ui/uTypingSteps.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

// The sample address shown where a web address is still empty.
const QString sampleAddress = QStringLiteral("https://www.vendrix.com");
// Shown read-only on the video page below the path, and only while the source is the web.
const QString sampleVideoPage = QStringLiteral("https://www.youtube.com/watch?v=aqz-KE-bpKQ");

// Filter for the video page's file chooser; the audio page uses AudioFilter() instead.
const QString videoFilter =
    QStringLiteral("Android video files (*.3gp *.mp4);;3GP files (*.3gp);;MP4 files (*.mp4)");
const QString gifFilter = QStringLiteral("GIF files (*.gif)");

// Entries of the editable font-size box; typing any other whole number also sets the size.
const int fontSizes[] = {5, 6, 7, 8, 10, 9, 11, 12, 14, 16, 18, 22, 20, 24, 26, 28, 36, 48, 72};

// A transparency percentage. What is typed above 100 counts as 100, and like every number field
// it refuses letters and a "0" put in front of a number.
class TPercentBox : public QSpinBox
{
public:
    // The range also sets the clamp that valueFromText applies below.
    explicit TPercentBox(QWidget *parent = nullptr) : QSpinBox(parent) { setRange(0, 100); }

protected:
    // input is the proposed text and lineEdit()->text() is the current one; both go to
    // NumberTextAllowed, which decides whether letters or a leading zero are refused.
    QValidator::State validate(QString &input, int &) const override
    {
        // An empty box is Intermediate, not Invalid, so the user can clear it and then type a new
        // number.
        if (input.isEmpty())
            return QValidator::Intermediate;
        // A decimal point is refused here as well, so only whole percentages get through.
        return NumberTextAllowed(TFieldKind::UnsignedNumber, lineEdit()->text(), input) &&
                       !input.contains(QLatin1Char('.'))
                   ? QValidator::Acceptable
                   : QValidator::Invalid;
    }
    // Clamps the typed value, so "150" becomes 100; validate has already kept out anything that is
    // not a number.
    int valueFromText(const QString &text) const override { return qMin(text.toInt(), maximum()); }
};

// Only what the user typed in a field, never the placeholder, is its value; the cursor stays where
// it is when the value is what the field shows already.
void showText(QLineEdit *edit, const QString &text)
{
    // Calling setText with the same text would move the cursor to the end and send textChanged
    // again, so the field is left alone when the text is unchanged.
    if (edit->text() != text)
        edit->setText(text);
}

// Same rule for multi-line text: setPlainText would reset the cursor and the undo stack of the
// edit.
void showText(QPlainTextEdit *memo, const QString &text)
{
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
}

// The page number a field shows for a stored page index (counted from 0); empty when the stored
// text is no whole number.
QString pageNumberText(const QString &index)
{
    // Example: a stored "4" shows as "5", and a stored "abc" shows as an empty field.
    bool number = false;
    const int value = index.toInt(&number);
    return number ? QString::number(value + 1) : QString();
}

// The stored page index for a typed page number; none when the text is no whole number.
std::optional<QString> pageIndexText(const QString &typed)
{
    // The reverse of pageNumberText: typing "5" stores "4". An empty field or a lone "-" gives
    // nullopt, so the stored destination stays as it was.
    bool number = false;
    const int value = typed.toInt(&number);
    return number ? std::optional<QString>(QString::number(value - 1)) : std::nullopt;
}

// The colour is stored as a Windows colour int and turned into a QColor by ColorFromWindows.
void showColor(QToolButton *square, int color)
{
    // Shown again with every change of the object, a drag's steps included.
    if (square->property("swatchColor") == QVariant(color))
        return;
    // The colour is kept on the button so the next call can tell that nothing changed and skip
    // building the pixmap.
    square->setProperty("swatchColor", color);
    QPixmap swatch(40, 16);
    swatch.fill(ColorFromWindows(color));
    {
        // The painter lives in its own scope so it is destroyed, and stops painting, before the
        // pixmap is copied into the icon.
        QPainter painter(&swatch);
        painter.setPen(Qt::black);
        // The rectangle is shrunk by one pixel so its right and bottom edges land on pixels 39 and
        // 15, inside the 40 by 16 swatch.
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    square->setIcon(QIcon(swatch));
    square->setIconSize(swatch.size());
}

// Makes a named caption label. With a buddy, the caption also becomes the buddy's accessible name.
QLabel *label(QWidget *parent, const char *name, const char *caption, QWidget *buddy = nullptr)
{
    auto *result = Named(new QLabel(QLatin1String(caption), parent), name);
    if (buddy) {
        result->setBuddy(buddy);
        QString accessible = QLatin1String(caption);
        // The colon is dropped from the accessible name: "Page index:" becomes "Page index".
        buddy->setAccessibleName(accessible.remove(QLatin1Char(':')));
    }
    return result;
}

QToolButton *fileButton(QWidget *parent, const char *name, const char *hint)
{
    // Every file button shows "..." and has hint as its tooltip text.
    return NamedToolButton(parent, name, QStringLiteral("..."), QLatin1String(hint));
}

// A field and its "..." button in one row.
QWidget *fileRow(QLineEdit *edit, QToolButton *button)
{
    // The row has no parent here; the form layout takes ownership when the row is added.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // Zero margins line the row up with the other fields of the form; stretch 1 lets the field
    // take the width while the button keeps its size.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

// ---------------------------------------------------------------- the target

TPropertyTarget::TPropertyTarget(TMagazineDocument &document, TUser &user, QWidget *window)
    : QObject(window), fDocument(document), fUser(user), fWindow(window), fTyping(new TTypingSteps(this))
{
}

// Called when the selection changes. The typing merge resets so edits to the new object never
// merge into a step of the old one.
void TPropertyTarget::setTarget(int pageId, int objectId)
{
    fPageId = pageId;
    fObjectId = objectId;
    fTyping->reset();
}

const TEmbeddedInfo *TPropertyTarget::object() const
{
    // Looked up again on each call, so the result is null once the object or its page has been
    // removed.
    return fDocument.object(fPageId, fObjectId);
}

// The document gets a whole changed copy, never a change made in place. With no object selected,
// change is never called.
void TPropertyTarget::edit(const std::function<void(TEmbeddedInfo &)> &change, QObject *field)
{
    const TEmbeddedInfo *current = object();
    if (!current)
        return;
    TEmbeddedInfo changed = *current;
    change(changed);
    // fTyping->mergeIdFor(field) decides whether this edit joins the previous history step.
    // Handlers that pass no field pass nullptr here.
    fDocument.changeObject(fPageId, changed, fTyping->mergeIdFor(field));
}

QString TPropertyTarget::chooseFile(const QString &filter, const QString &remembered) const
{
    return ChooseFile(fWindow, filter, remembered);
}

// ---------------------------------------------------------------- the page base

TPropertyPage::TPropertyPage(TPropertyTarget &target, const char *name) : fTarget(target)
{
    // The object name lets the page be found by name, like the controls made with Named.
    setObjectName(QLatin1String(name));
}

void TPropertyPage::fill(const TEmbeddedInfo &object)
{
    // Filling sets checked states and texts, which send the same signals as the user's own
    // changes; quietly makes the handlers ignore them.
    quietly([this, &object] { show(object); });
}

void TPropertyPage::quietly(const std::function<void()> &change)
{
    // The earlier flag is restored rather than cleared, so a quietly call nested inside fill does
    // not end the outer filling early.
    const bool before = fFilling;
    fFilling = true;
    change();
    fFilling = before;
}

void TPropertyPage::onCheck(QCheckBox *box, const std::function<void(bool)> &handler)
{
    // toggled also fires when fill sets the box, which is why the filling check is needed here.
    connect(box, &QCheckBox::toggled, this, [this, handler](bool checked) {
        if (!fFilling)
            handler(checked);
    });
}

namespace
{

// Audio and video objects share their source's fields.
template <class TChange> void changeMedia(TEmbeddedInfo &object, const TChange &change)
{
    // Works with either type because both media classes have the setters the change uses. Objects
    // of other kinds are left unchanged.
    if (auto *audio = object.as<TAudioEmbeddedInfo>())
        change(*audio);
    else if (auto *video = object.as<TVideoEmbeddedInfo>())
        change(*video);
}

} // namespace

QSpinBox *TPropertyPage::transparencyBox(QWidget *parent, const char *name)
{
    // Starts at 100 before any object is shown. setValue runs before the connection below, so this
    // default is never written to an object.
    auto *box = Named(new TPercentBox(parent), name);
    box->setValue(100);
    // Passing the box as the field merges arrow steps and typing in it into one history step.
    connect(box, &QSpinBox::valueChanged, this, [this, box](int value) {
        if (!fFilling)
            fTarget.edit([value](TEmbeddedInfo &object) { object.set_transparency(value); }, box);
    });
    return box;
}

void TPropertyPage::onChoice(QButtonGroup *choices, const std::function<void(int)> &handler)
{
    // idToggled fires twice per switch, once for the button turned off and once for the button
    // turned on; only the one turned on counts.
    connect(choices, &QButtonGroup::idToggled, this, [this, handler](int id, bool checked) {
        if (checked && !fFilling)
            handler(id);
    });
}

// Every text change, including each keystroke, becomes an edit. The handlers pass the field to
// edit, so the keystrokes merge into one step.
void TPropertyPage::onTextChange(QLineEdit *field, const std::function<void(const QString &)> &handler)
{
    connect(field, &QLineEdit::textChanged, this, [this, handler](const QString &text) {
        if (!fFilling)
            handler(text);
    });
}

TPageOrWeb TPropertyPage::addPageOrWeb(QFormLayout *layout, const std::array<const char *, 5> &names,
                                       const char *title, const char *addressCaption,
                                       const std::function<void(TEmbeddedInfo &, int)> &setKind,
                                       const std::function<void(TEmbeddedInfo &, const QString &)> &setDestination)
{
    // All five widgets are parented to the page, so the pointers copied into the handlers below
    // stay valid as long as the page exists.
    TPageOrWeb fields;
    fields.group = Named(new QGroupBox(QLatin1String(title), this), names[0]);
    auto *choices = new QVBoxLayout(fields.group);
    fields.choices = new QButtonGroup(fields.group);
    // The captions are indexed by kind, so elk_page and elk_web must be 0 and 1 in that order.
    const char *captions[] = {"Go to page", "Open a link"};
    for (int kind : {elk_page, elk_web}) {
        auto *button = new QRadioButton(QLatin1String(captions[kind]), fields.group);
        fields.choices->addButton(button, kind);
        choices->addWidget(button);
    }
    // The placeholder only shows an example; an empty field stays an empty destination.
    fields.address = Named(new QLineEdit(this), names[2]);
    fields.address->setPlaceholderText(sampleAddress);
    fields.addressLabel = label(this, names[1], addressCaption, fields.address);
    fields.index = Named(new QLineEdit(this), names[4]);
    // The index field's validator allows a sign.
    InstallFieldValidator(fields.index, TFieldKind::SignedNumber);
    fields.indexLabel = label(this, names[3], "Page index:", fields.index);
    layout->addRow(fields.group);
    layout->addRow(fields.addressLabel, fields.address);
    layout->addRow(fields.indexLabel, fields.index);
    // The default choice is set before onChoice connects, so it does not write to any object.
    fields.choices->button(elk_web)->setChecked(true);
    fields.showKind(elk_web);

    // A change of kind is an edit with no field, so it is a history step of its own; the
    // destination is not touched.
    onChoice(fields.choices, [this, fields, setKind](int kind) {
        fields.showKind(kind);
        fTarget.edit([&setKind, kind](TEmbeddedInfo &object) { setKind(object, kind); });
    });
    onTextChange(fields.address, [this, fields, setDestination](const QString &text) {
        // The address and the index write the same destination through setDestination; only the
        // visible field is edited.
        fTarget.edit([&setDestination, &text](TEmbeddedInfo &object) { setDestination(object, text); }, fields.address);
    });
    onTextChange(fields.index, [this, fields, setDestination](const QString &text) {
        // Unparsable text, such as an empty field or a lone "-", does not change the object.
        if (const auto index = pageIndexText(text))
            fTarget.edit([&setDestination, &index](TEmbeddedInfo &object) { setDestination(object, *index); },
                         fields.index);
    });
    return fields;
}

void TPageOrWeb::showKind(int kind) const
{
    // Any kind other than elk_web shows the index field.
    const bool web = kind == elk_web;
    addressLabel->setVisible(web);
    address->setVisible(web);
    indexLabel->setVisible(!web);
    index->setVisible(!web);
}

void TPageOrWeb::show(int kind, const QString &destination) const
{
    // Checking the button fires idToggled. That is an edit only when the call is not made during
    // filling.
    choices->button(kind)->setChecked(true);
    showKind(kind);
    // The destination is written only to the field of the shown kind, so the hidden field keeps
    // its old text.
    if (kind == elk_page)
        showText(index, pageNumberText(destination));
    else
        showText(address, destination);
}

void TPageOrWeb::setEnabled(bool on) const
{
    // Disables the group, both labels and both fields together.
    for (QWidget *control : std::initializer_list<QWidget *>{group, addressLabel, address, indexLabel, index})
        control->setEnabled(on);
}

// ---------------------------------------------------------------- link

TLinkPage::TLinkPage(TPropertyTarget &target) : TPropertyPage(target, "LinkProperty")
{
    auto *layout = new QFormLayout(this);
    // The title is "Link type" and the address caption is "Web address:". Both setters ignore
    // objects that are not links.
    destination = addPageOrWeb(
        layout, {"rgLinkType", "lblPageAddress", "edtUrl", "lblPageIndex", "edtPageIndex"}, "Link type", "Web address:",
        [](TEmbeddedInfo &object, int kind) {
            if (auto *link = object.as<TLinkEmbeddedInfo>())
                link->set_linkType(TEmbeddedLinkType(kind));
        },
        [](TEmbeddedInfo &object, const QString &text) {
            if (auto *link = object.as<TLinkEmbeddedInfo>())
                link->set_linkDest(text);
        });
}

void TLinkPage::show(const TEmbeddedInfo &object)
{
    // link is not checked for null, so the page must only be filled with a link object.
    const TLinkEmbeddedInfo *link = object.as<TLinkEmbeddedInfo>();
    // A link type other than elk_page is shown as a web link.
    destination.show(link->linkType() == elk_page ? elk_page : elk_web, link->linkDest());
}

// ---------------------------------------------------------------- text

TTextPage::TTextPage(TPropertyTarget &target) : TPropertyPage(target, "TextProperty")
{
    mmoText = Named(new QPlainTextEdit(this), "mmoText");
    mmoText->setAccessibleName(QStringLiteral("Text"));
    // Keeping the scroll bar always on stops the page's width from jumping as the text grows past
    // one screen.
    mmoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cbbFontName = Named(new QComboBox(this), "cbbFontName");
    // The font-name index in this list is what set_fontType stores.
    cbbFontName->addItems({QStringLiteral("SERIF"), QStringLiteral("SANS_SERIF"), QStringLiteral("MONOSPACE")});
    shpFontColor = Named(new QToolButton(this), "shpFontColor");
    shpFontColor->setToolTip(QStringLiteral("Font color"));
    cbbFontSize = Named(new QComboBox(this), "cbbFontSize");
    // The box is editable, so sizes not in the list can be typed; "12" is shown until an object is
    // filled in.
    cbbFontSize->setEditable(true);
    for (int size : fontSizes)
        cbbFontSize->addItem(QString::number(size));
    cbbFontSize->setEditText(QStringLiteral("12"));
    chkBold = Named(new QCheckBox(QStringLiteral("Bold"), this), "chkBold");
    chkItalic = Named(new QCheckBox(QStringLiteral("Italic"), this), "chkItalic");
    chkUnderline = Named(new QCheckBox(QStringLiteral("Underline"), this), "chkUnderline");
    chkFillBackground = Named(new QCheckBox(QStringLiteral("Fill background"), this), "chkFillBackground");
    auto *background = Named(new QGroupBox(this), "pnlBackground");
    shpBkColor = Named(new QToolButton(background), "shpBkColor");
    shpBkColor->setToolTip(QStringLiteral("Background color"));
    lblBackgroundColor = label(background, "lblBackgroundColor", "Background color:", shpBkColor);
    // The transparency box sits in the background group, since it is enabled only while the
    // background is filled.
    edtTextTransparency = transparencyBox(background, "edtTextTransparency");
    lblTextTransparency = label(background, "lblTextTransparency", "Transparency:", edtTextTransparency);
    auto *backgroundLayout = new QFormLayout(background);
    backgroundLayout->addRow(lblBackgroundColor, shpBkColor);
    backgroundLayout->addRow(lblTextTransparency, edtTextTransparency);

    auto *layout = new QFormLayout(this);
    layout->addRow(mmoText);
    layout->addRow(label(this, "lblFontNameTitle", "Font name:", cbbFontName), cbbFontName);
    layout->addRow(label(this, "lblFontColorTitle", "Font color:", shpFontColor), shpFontColor);
    layout->addRow(label(this, "lblFontSizeTitle", "Font size:", cbbFontSize), cbbFontSize);
    for (QCheckBox *box : {chkBold, chkItalic, chkUnderline, chkFillBackground})
        layout->addRow(box);
    layout->addRow(background);
    // Starts disabled to match the unchecked fill box.
    EnableBackground(false);

    // QPlainTextEdit has no onTextChange helper, so the filling check is written out here.
    connect(mmoText, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling())
            editKind<TTextEmbeddedInfo>([this](auto &text) { text.set_text(mmoText->toPlainText()); }, mmoText);
    });
    // activated is sent only by user interaction, never by setCurrentIndex during filling, so no
    // filling check is needed.
    connect(cbbFontName, &QComboBox::activated, this, [this](int index) {
        editKind<TTextEmbeddedInfo>([index](auto &text) { text.set_fontType(index); });
    });
    // Typing "1" and then "14" sets 1 and then 14. Text that is not a number, such as an empty
    // box, leaves the size as it was.
    connect(cbbFontSize, &QComboBox::editTextChanged, this, [this](const QString &typed) {
        bool number = false;
        const int size = typed.toInt(&number);
        if (!filling() && number)
            editKind<TTextEmbeddedInfo>([size](auto &text) { text.set_fontSize(size); }, cbbFontSize);
    });
    // Each box is paired with its setter so one loop connects all four.
    const std::pair<QCheckBox *, void (TTextEmbeddedInfo::*)(bool)> flags[] = {
        {chkBold, &TTextEmbeddedInfo::set_Bold},
        {chkItalic, &TTextEmbeddedInfo::set_Italic},
        {chkUnderline, &TTextEmbeddedInfo::set_Underline},
        {chkFillBackground, &TTextEmbeddedInfo::set_fillBackground}};
    for (const auto &[box, setter] : flags)
        onCheck(box, [this, setter = setter](bool on) {
            editKind<TTextEmbeddedInfo>([setter, on](auto &text) { (text.*setter)(on); });
        });
    // Connected directly, not through onCheck, so the background controls also follow the box
    // while the page is filling.
    connect(chkFillBackground, &QCheckBox::toggled, this, &TTextPage::EnableBackground);
    connect(shpFontColor, &QToolButton::clicked, this, [this] { ChooseColor(false); });
    connect(shpBkColor, &QToolButton::clicked, this, [this] { ChooseColor(true); });
}

void TTextPage::EnableBackground(bool fill)
{
    for (QWidget *control : std::initializer_list<QWidget *>{lblBackgroundColor, lblTextTransparency, edtTextTransparency})
        control->setEnabled(fill);
}

void TTextPage::ChooseColor(bool background)
{
    // Nothing happens if the selection is gone or is not a text object.
    const TEmbeddedInfo *object = fTarget.object();
    const TTextEmbeddedInfo *text = object ? object->as<TTextEmbeddedInfo>() : nullptr;
    if (!text)
        return;
    // The dialog opens on the object's current colour for the side being chosen.
    const int before = background ? text->backgroundColor() : text->fontColor();
    const QColor chosen = QColorDialog::getColor(ColorFromWindows(before), fTarget.window());
    // A cancelled dialog keeps the colour.
    if (!chosen.isValid())
        return;
    // Converted back to the Windows colour int the object stores. The edit has no field, so each
    // chosen colour is its own history step.
    const int color = WindowsColor(chosen);
    editKind<TTextEmbeddedInfo>([background, color](auto &edited) {
        if (background)
            edited.set_backgroundColor(color);
        else
            edited.set_fontColor(color);
    });
}

void TTextPage::show(const TEmbeddedInfo &object)
{
    // text is not checked for null, so the page must only be filled with a text object.
    const TTextEmbeddedInfo *text = object.as<TTextEmbeddedInfo>();
    cbbFontName->setCurrentIndex(text->fontType());
    showColor(shpFontColor, text->fontColor());
    // Compared as text so the box is not reset while the user is typing the same size.
    if (cbbFontSize->currentText() != QString::number(text->fontSize()))
        cbbFontSize->setEditText(QString::number(text->fontSize()));
    chkBold->setChecked(text->Bold());
    chkItalic->setChecked(text->Italic());
    chkUnderline->setChecked(text->Underline());
    chkFillBackground->setChecked(text->fillBackground());
    showColor(shpBkColor, text->backgroundColor());
    edtTextTransparency->setValue(object.transparency());
    showText(mmoText, text->text());
    // Needed at the end because setChecked sends no toggled signal, and so does not re-enable the
    // controls, when the box was already in that state.
    EnableBackground(text->fillBackground());
}

// ---------------------------------------------------------------- image

TImagePage::TImagePage(TPropertyTarget &target) : TPropertyPage(target, "ImageProperty")
{
    // A typed path and a chosen path both reach the object through the field's text-change
    // handler.
    edtImagePath = Named(new QLineEdit(this), "edtImagePath");
    btnSelImagePath = fileButton(this, "btnSelImagePath", "Choose the image file");
    edtImageTransparency = transparencyBox(this, "edtImageTransparency");
    chkClickEvent = Named(new QCheckBox(QStringLiteral("Add click event"), this), "chkClickEvent");

    auto *layout = new QFormLayout(this);
    layout->addRow(label(this, "lblImagePathTitle", "Image file:", edtImagePath), fileRow(edtImagePath, btnSelImagePath));
    layout->addRow(label(this, "lblImageTransparency", "Transparency:", edtImageTransparency), edtImageTransparency);
    layout->addRow(chkClickEvent);
    // The group has an empty title. Both setters ignore objects that are not images.
    tapAction = addPageOrWeb(
        layout, {"rgClickEvent", "lblImagePageAddress", "edtImagePageAddress", "lblImagePageIndex", "edtImagePageIndex"},
        "", "Page address:",
        [](TEmbeddedInfo &object, int kind) {
            if (auto *image = object.as<TImageEmbeddedInfo>())
                image->set_clickType(kind);
        },
        [](TEmbeddedInfo &object, const QString &text) {
            if (auto *image = object.as<TImageEmbeddedInfo>())
                image->set_clickDesc(text);
        });
    // Disabled until the click box is checked, which matches the box's initial unchecked state.
    tapAction.setEnabled(false);

    onTextChange(edtImagePath, [this](const QString &path) {
        editKind<TImageEmbeddedInfo>([&path](auto &image) { image.set_resourceFile(path); }, edtImagePath);
    });
    connect(btnSelImagePath, &QToolButton::clicked, this, &TImagePage::chooseFile);
    onCheck(chkClickEvent, [this](bool on) {
        // The kind written next depends on the radio group, so its state must be enabled before it
        // is read.
        tapAction.setEnabled(on);
        // The address field empties, the address stays for when the box is checked again.
        if (!on)
            quietly([this] { tapAction.address->clear(); });
        // 255 is what this page writes for no tap action, and show reads it back as an unchecked
        // box.
        const int type = on ? tapAction.choices->checkedId() : 255;
        editKind<TImageEmbeddedInfo>([type](auto &image) { image.set_clickType(type); });
    });
}

void TImagePage::chooseFile()
{
    // The chooser opens in the folder of the image chosen last.
    const QString file = fTarget.chooseFile(PictureFilter(), fTarget.user().embeddedImagePath());
    if (file.isEmpty())
        return;
    // The file is remembered for the next chooser before it is set in the field.
    fTarget.user().set_embeddedImagePath(file);
    // setText triggers the field's handler, which edits the object; a chosen file is therefore one
    // edit.
    edtImagePath->setText(file);
}

void TImagePage::show(const TEmbeddedInfo &object)
{
    const TImageEmbeddedInfo *image = object.as<TImageEmbeddedInfo>();
    // image is not checked for null, so the page must only be filled with an image object.
    showText(edtImagePath, image->resourceFile());
    edtImageTransparency->setValue(object.transparency());
    const int type = image->clickType();
    chkClickEvent->setChecked(type != 255);
    // Other click types show no destination, and the address field is cleared.
    if (type == elk_page || type == elk_web)
        tapAction.show(type, image->clickDesc());
    else
        tapAction.address->clear();
    tapAction.setEnabled(type != 255);
}

// ---------------------------------------------------------------- audio and video

TMediaPage::TMediaPage(TPropertyTarget &target, TEmbeddedKind kind)
    : TPropertyPage(target, kind == ek_Audio ? "AudioProperty" : "VideoProperty"), fKind(kind)
{
    // The object names and captions below depend on the kind, so the audio and video pages differ
    // only by name.
    const bool audio = kind == ek_Audio;
    chkFromNet = Named(new QCheckBox(QStringLiteral("From the website"), this),
                       audio ? "chkAudioFromNet" : "chkVideoFromNet");
    edtPath = Named(new QLineEdit(this), audio ? "edtAudioPath" : "edtVideoPath");
    btnSelFile = fileButton(this, audio ? "btnSelAudioFile" : "btnSelVideoFile",
                            audio ? "Choose the audio file" : "Choose the video file");
    auto *layout = new QFormLayout(this);
    // The preview row is added before the path rows, so it is first on a video page.
    if (!audio) {
        edtPreviewImage = Named(new QLineEdit(this), "edtPreviewImage");
        btnPreviewImage = fileButton(this, "btnPreviewImage", "Choose the preview image");
        layout->addRow(label(this, "lblPreviewImage", "Preview image:", edtPreviewImage),
                       fileRow(edtPreviewImage, btnPreviewImage));
    }
    layout->addRow(label(this, audio ? "lblAudioPath" : "lblVideoPath", audio ? "Audio file:" : "Video file:", edtPath),
                   chkFromNet);
    layout->addRow(fileRow(edtPath, btnSelFile));
    if (!audio) {
        // The example is read-only and greyed, and the label is grey to match.
        mmoVideoExample = Named(new QPlainTextEdit(sampleVideoPage, this), "mmoVideoExample");
        mmoVideoExample->setReadOnly(true);
        mmoVideoExample->setMaximumHeight(48);
        QPalette grey = mmoVideoExample->palette();
        grey.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
        mmoVideoExample->setPalette(grey);
        lblVideoExample = label(this, "lblVideoExample", "For example:", mmoVideoExample);
        lblVideoExample->setStyleSheet(QStringLiteral("color: #808080"));
        layout->addRow(lblVideoExample);
        layout->addRow(mmoVideoExample);
        // Every change of the preview field goes through SetPreview.
        onTextChange(edtPreviewImage, [this](const QString &preview) { SetPreview(preview); });
        connect(btnPreviewImage, &QToolButton::clicked, this, [this] {
            // Uses the remembered preview-image path, separate from the video path.
            const QString file = fTarget.chooseFile(PictureFilter(), fTarget.user().embeddedPreviewImage());
            if (file.isEmpty())
                return;
            fTarget.user().set_embeddedPreviewImage(file);
            // setText triggers onTextChange, and through it SetPreview.
            edtPreviewImage->setText(file);
        });
    }
    // Starts as a file source: the choose button is shown and the example hidden.
    ShowFromNet(false);

    onCheck(chkFromNet, [this](bool fromNet) {
        ShowFromNet(fromNet);
        const auto type = fromNet ? ert_FromWeb : ert_FromFile;
        // A change of source has no field, so it is its own step; the path is kept.
        fTarget.edit([type](TEmbeddedInfo &object) {
            changeMedia(object, [type](auto &media) { media.set_resourceType(type); });
        });
    });
    onTextChange(edtPath, [this](const QString &path) {
        fTarget.edit(
            [&path](TEmbeddedInfo &object) {
                // The same path field holds a file path or a web address, depending on the source
                // type.
                changeMedia(object, [&path](auto &media) { media.set_resourceFile(path); });
            },
            edtPath);
    });
    connect(btnSelFile, &QToolButton::clicked, this, &TMediaPage::chooseFile);
}

void TMediaPage::chooseFile()
{
    TUser &user = fTarget.user();
    const bool audio = fKind == ek_Audio;
    // Audio uses AudioFilter() and video uses videoFilter, each with its own remembered folder.
    const QString file = fTarget.chooseFile(audio ? AudioFilter() : videoFilter,
                                            audio ? user.embeddedAudioPath() : user.embeddedVideoPath());
    if (file.isEmpty())
        return;
    if (audio)
        user.set_embeddedAudioPath(file);
    else
        user.set_embeddedVideoPath(file);
    // setText triggers the path field's handler, which makes the edit.
    edtPath->setText(file);
}

void TMediaPage::ShowFromNet(bool fromNet)
{
    // The field then holds a web address: there is no file to choose.
    btnSelFile->setVisible(!fromNet);
    // Only a video page has the example widgets; on an audio page they stay null.
    if (lblVideoExample) {
        lblVideoExample->setVisible(fromNet);
        mmoVideoExample->setVisible(fromNet);
    }
}

void TMediaPage::SetPreview(const QString &preview)
{
    // SetVideoPreview sets the preview on the video object. The field merges typed keystrokes into
    // one step.
    editKind<TVideoEmbeddedInfo>([&preview](auto &video) { SetVideoPreview(video, preview); }, edtPreviewImage);
}

void TMediaPage::show(const TEmbeddedInfo &object)
{
    // An object that is neither audio nor video is shown as a file source, with the fields
    // unchanged.
    TEmbeddedResourceType type = ert_FromFile;
    if (auto *audio = object.as<TAudioEmbeddedInfo>()) {
        type = audio->resourceType();
        showText(edtPath, audio->resourceFile());
    } else if (auto *video = object.as<TVideoEmbeddedInfo>()) {
        type = video->resourceType();
        showText(edtPath, video->resourceFile());
        // Only the video branch touches edtPreviewImage, which is null on an audio page.
        showText(edtPreviewImage, video->previewImage());
    }
    chkFromNet->setChecked(type == ert_FromWeb);
    // setChecked sends no toggled when the state is unchanged, so the visibility is set
    // explicitly.
    ShowFromNet(type == ert_FromWeb);
}

// ---------------------------------------------------------------- GIF

TGifPage::TGifPage(TPropertyTarget &target) : TPropertyPage(target, "GifProperty")
{
    edtGifPath = Named(new QLineEdit(this), "edtGifPath");
    btnSelGifPath = fileButton(this, "btnSelGifPath", "Choose the GIF file");
    lblExtracting = Named(new QLabel(QStringLiteral("Extracting, please wait..."), this), "lblExtracting");
    lblExtracting->setStyleSheet(QStringLiteral("color: red"));
    // Hidden until a chosen file is being checked.
    lblExtracting->setVisible(false);
    edtGifTransparency = transparencyBox(this, "edtGifTransparency");
    udGifInterval = Named(new QSpinBox(this), "udGifInterval");
    // Interval range 10 to 1000 in steps of 10, starting at 100.
    udGifInterval->setRange(10, 1000);
    udGifInterval->setSingleStep(10);
    udGifInterval->setValue(100);
    lblInterval = label(this, "lblInterval", "Interval:", udGifInterval);
    // The app plays a GIF at its own pace; the interval is kept for documents that name one.
    lblInterval->setVisible(false);
    udGifInterval->setVisible(false);

    auto *layout = new QFormLayout(this);
    layout->addRow(label(this, "lblGifPath", "Image path:", edtGifPath), lblExtracting);
    layout->addRow(fileRow(edtGifPath, btnSelGifPath));
    layout->addRow(label(this, "lblGifTransparency", "Transparency:", edtGifTransparency), edtGifTransparency);
    layout->addRow(lblInterval, udGifInterval);

    // The path field takes typed paths, and paths set by GifChecked once a check has passed.
    onTextChange(edtGifPath, [this](const QString &path) {
        editKind<TGifEmbeddedInfo>([&path](auto &gif) { gif.set_resourceFile(path); }, edtGifPath);
    });
    connect(btnSelGifPath, &QToolButton::clicked, this, &TGifPage::chooseFile);
    // spin boxes have no onCheck-style helper, so the filling check is written out here.
    connect(udGifInterval, &QSpinBox::valueChanged, this, [this](int value) {
        if (!filling())
            editKind<TGifEmbeddedInfo>([value](auto &gif) { gif.set_interval(value); }, udGifInterval);
    });
    // The watcher finishes on the GUI thread. fCheckedFile is read there because the future
    // returns only the refusal text, not the file.
    connect(&fChecking, &QFutureWatcher<QString>::finished, this, [this] { GifChecked(fCheckedFile); });
}

void TGifPage::chooseFile()
{
    // Only one check runs at a time; a click during a check does nothing.
    if (fChecking.isRunning())
        return;
    const QString file = fTarget.chooseFile(gifFilter, fTarget.user().embeddedGifPath());
    if (file.isEmpty())
        return;
    // The folder is remembered even if the check then refuses the file.
    fTarget.user().set_embeddedGifPath(file);
    // The frames are read aside: a large animation does not hold up the window.
    lblExtracting->setVisible(true);
    fCheckedFile = file;
    // Records which object the file was chosen for, so a result arriving after the selection moved
    // can be ignored.
    fCheckedFor = {fTarget.pageId(), fTarget.objectId()};
    // The lambda copies file and touches no widgets, so it can run on the thread pool.
    fChecking.setFuture(QtConcurrent::run([file] {
        try {
            // Frames are counted before any is decoded: a few kilobytes can state gigabytes. A file
            // without a frame holds no picture, whatever size its header states.
            if (QImageReader(file).imageCount() < 1)
                return FormatMessage(361, file);
            // CheckAnimation can throw an EPagelarkError, which the catch below turns into the
            // refusal text.
            CheckAnimation(file);
            // An empty string means the file is accepted; a picture that fails to read is refused.
            return ReadBoundedPicture(file).isNull() ? FormatMessage(361, file) : QString();
        } catch (const EPagelarkError &error) {
            return error.message();
        }
    }));
}

void TGifPage::GifChecked(const QString &file)
{
    // Hidden in every case, including when the result is ignored.
    lblExtracting->setVisible(false);
    // The file was chosen for an object that is no longer the one shown.
    if (fCheckedFor != std::pair(fTarget.pageId(), fTarget.objectId()))
        return;
    if (const QString refusal = fChecking.result(); !refusal.isEmpty()) {
        ShowError(window(), refusal);
        return;
    }
    // setText triggers the path field's handler, which writes the path to the object as one edit.
    edtGifPath->setText(file);
}

void TGifPage::show(const TEmbeddedInfo &object)
{
    // gif is not checked for null, so the page must only be filled with a GIF object.
    const TGifEmbeddedInfo *gif = object.as<TGifEmbeddedInfo>();
    showText(edtGifPath, gif->resourceFile());
    // The hidden interval box is still filled, so a stored interval is kept when the object is
    // edited.
    udGifInterval->setValue(gif->interval());
    edtGifTransparency->setValue(object.transparency());
}
