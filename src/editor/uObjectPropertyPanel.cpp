/*
 * Shows and edits the position and kind-specific properties of one object, reached through a
 * property target that holds the page and object ids. Refresh reads the object from the target and
 * fills the four position fields and the page of its kind, or clears and disables the fields when
 * there is no object. It runs on a new target, on each document change of that same object, and
 * after each position edit. A finished position field becomes a number written through the
 * target's edit.
 */
#include "editor/uObjectPropertyPanel.h"

#include "editor/uPropertyPages.h"
#include "model/uGlobal.h"
#include "model/uMagazineDocument.h"
#include "ui/uCommonEvents.h"
#include "ui/uExtendDialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

QString PositionText(double value)
{
    return FormatDecimal(0, 2, value);
}

TObjectPropertyPanel::TObjectPropertyPanel(TMagazineDocument &document, TUser &user, QWidget *window)
    : QWidget(window), fTarget(new TPropertyTarget(document, user, window))
{
    setObjectName(QStringLiteral("pnlProperty"));
    auto *position = Named(new QGroupBox(QStringLiteral("Position"), this), "grpPosition");
    auto *form = new QFormLayout(position);
    // Each row gives the member to fill, its object name, its label's object name and the caption.
    const std::tuple<QLineEdit **, const char *, const char *, const char *> fields[] = {
        {&edtLeft, "edtLeft", "lblLeft", "Left:"},
        {&edtTop, "edtTop", "lblTop", "Top:"},
        {&edtWidth, "edtWidth", "lblWidth", "Width:"},
        {&edtHeight, "edtHeight", "lblHeight", "Height:"}};
    size_t index = 0;
    for (const auto &[field, name, labelName, caption] : fields) {
        *field = Named(new QLineEdit(position), name);
        InstallFieldValidator(*field, TFieldKind::SignedNumber);
        QString accessible = QLatin1String(caption);
        (*field)->setAccessibleName(accessible.remove(QLatin1Char(':')));
        auto *label = Named(new QLabel(QLatin1String(caption), position), labelName);
        label->setBuddy(*field);
        // The labels are kept so that EnablePositionFields can switch them together with their
        // fields.
        fPositionLabels[index++] = label;
        form->addRow(label, *field);
        QLineEdit *edit = *field;
        // editingFinished comes on Return or when the field loses focus; the captured field tells
        // PositionEdited which coordinate it holds.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { PositionEdited(edit); });
    }

    lblProperties = Named(new QLabel(QStringLiteral("Properties"), this), "lblProperties");
    nbProperty = Named(new QStackedWidget(this), "nbProperty");
    // Index 0 is the blank page shown while no object is selected; the kind pages follow it.
    nbProperty->addWidget(Named(new QWidget, "Default"));
    // page() indexes this array by the kind's value, so each page must sit at the index of its
    // kind.
    fPages = {new TLinkPage(*fTarget), new TTextPage(*fTarget), new TImagePage(*fTarget),
              new TMediaPage(*fTarget, ek_Audio), new TMediaPage(*fTarget, ek_Video), new TGifPage(*fTarget)};
    for (TPropertyPage *page : fPages)
        nbProperty->addWidget(page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(position);
    layout->addWidget(lblProperties);
    layout->addWidget(nbProperty, 1);

    // Only changes to the object shown refresh the panel; other objects' changes are ignored.
    connect(&document, &TMagazineDocument::objectsChanged, this, [this](int pageId, int objectId) {
        if (pageId == fTarget->pageId() && objectId == fTarget->objectId())
            Refresh();
    });
    Refresh();
}

void TObjectPropertyPanel::ShowObjectProperties(int pageId, int objectId)
{
    fTarget->setTarget(pageId, objectId);
    Refresh();
}

void TObjectPropertyPanel::ChooseObjectFile()
{
    if (const TEmbeddedInfo *object = fTarget->object())
        page(object->embeddedType())->chooseFile();
}

void TObjectPropertyPanel::EnablePositionFields(bool on)
{
    for (QLabel *label : fPositionLabels)
        label->setEnabled(on);
    for (QLineEdit *field : {edtLeft, edtTop, edtWidth, edtHeight}) {
        field->setEnabled(on);
        if (!on)
            field->clear();
    }
    // Without an object the fields are emptied and the blank page is shown.
    if (!on)
        nbProperty->setCurrentIndex(0);
}

void TObjectPropertyPanel::Refresh()
{
    const TEmbeddedInfo *object = fTarget->object();
    EnablePositionFields(object != nullptr);
    if (!object)
        return;
    const std::pair<QLineEdit *, double> values[] = {
        {edtLeft, object->left()}, {edtTop, object->top()}, {edtWidth, object->width()}, {edtHeight, object->height()}};
    for (const auto &[field, value] : values)
        // A field being typed in keeps what the user typed until it is left.
        if (!(field->hasFocus() && field->isModified()))
            field->setText(PositionText(value));
    TPropertyPage *kindPage = page(object->embeddedType());
    kindPage->fill(*object);
    nbProperty->setCurrentWidget(kindPage);
}

void TObjectPropertyPanel::PositionEdited(QLineEdit *field)
{
    // Clearing the modified flag first lets the Refresh below rewrite this field with the stored
    // value, even though it still has the focus.
    field->setModified(false);
    const double value = TextToNumber(field->text());
    // Any field other than Left, Top or Width is taken as Height.
    fTarget->edit([this, field, value](TEmbeddedInfo &object) {
        if (field == edtLeft)
            object.set_left(value);
        else if (field == edtTop)
            object.set_top(value);
        else if (field == edtWidth)
            object.set_width(value);
        else
            object.set_height(value);
    });
    Refresh();
}
