/*
 * Edits the magazine's custom key/value list by building a whole new list for every change and
 * handing it to the cover edits; the tree is never changed on its own. Each change comes back
 * through the document's customChanged signal into FillCustomList. That method resizes and refills
 * the tree, restores a selection, then lets lvCustomKeyValueSelectItem copy the selected row into
 * the key and value fields and set the buttons. fRowToSelect carries the row a button wants
 * selected across that round trip and is set before changeCustom is called. Typing passes the
 * field typed into along with the change.
 */
#include "editor/uCustomPropertyEditor.h"

#include "editor/uCoverEdits.h"
#include "editor/uKeyValueColumns.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "ui/uExtendDialogs.h"
#include "ui/uMessenger.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The ampersand in the caption marks the button's keyboard shortcut letter, as Qt reads it.
QPushButton *button(const char *name, const char *caption)
{
    return Named(new QPushButton(QString::fromUtf8(caption)), name);
}

// Adds each item in order, so the content keeps the list's row order; an empty list gives an empty
// content.
TCustomContent contentOf(const TCustomInfoList &list)
{
    TCustomContent content;
    for (const TCustomInfo &info : list)
        content.Add(info);
    return content;
}

} // namespace

TCustomPropertyEditor::TCustomPropertyEditor(TCoverEdits &edits, QWidget *parent)
    : QWidget(parent), fEdits(edits), lvCustomKeyValue(Named(new QTreeWidget, "lvCustomKeyValue")),
      btnAddProp(button("btnAddProp", "&Add")), btnPropUp(button("btnPropUp", "Move &up")),
      btnPropDown(button("btnPropDown", "Move d&own")), btnDelProp(button("btnDelProp", "De&lete")),
      lblCustomKey(Named(new QLabel(QStringLiteral("Key:")), "lblCustomKey")),
      edtCustomKey(Named(new QLineEdit, "edtCustomKey")),
      lblCustomValue(Named(new QLabel(QStringLiteral("Value:")), "lblCustomValue")),
      edtCustomValue(Named(new QLineEdit, "edtCustomValue"))
{
    setObjectName(QStringLiteral("pnlCustom"));
    lvCustomKeyValue->setHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    lvCustomKeyValue->setRootIsDecorated(false);
    lvCustomKeyValue->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCustomKeyValue->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCustomKeyValue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCustomKeyValue->setAllColumnsShowFocus(true);
    lvCustomKeyValue->setAccessibleName(QStringLiteral("Custom properties"));
    lvCustomKeyValue->header()->setStretchLastSection(false);
    // The filter catches the Delete key on the list, in eventFilter below.
    lvCustomKeyValue->installEventFilter(this);
    // The key and value columns keep sharing the list's width as it is resized.
    KeepKeyValueColumns(lvCustomKeyValue);
    // The prompts show while a field is empty; they are never the field's text.
    edtCustomKey->setPlaceholderText(Messages.at(129));
    edtCustomValue->setPlaceholderText(Messages.at(130));
    lblCustomKey->setBuddy(edtCustomKey);
    lblCustomValue->setBuddy(edtCustomValue);
    edtCustomKey->setAccessibleName(QStringLiteral("Key"));
    edtCustomValue->setAccessibleName(QStringLiteral("Value"));
    edits.watchTyping(edtCustomKey);
    edits.watchTyping(edtCustomValue);

    auto *lblCustom = Named(new QLabel(QStringLiteral("Custom")), "lblCustom");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnAddProp, btnPropUp, btnPropDown, btnDelProp})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *fields = new QGridLayout;
    fields->addWidget(lblCustomKey, 0, 0);
    fields->addWidget(edtCustomKey, 0, 1);
    fields->addWidget(lblCustomValue, 1, 0);
    fields->addWidget(edtCustomValue, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblCustom);
    layout->addLayout(buttons);
    // The stretch factor gives the list all the spare height; the buttons and fields keep their
    // own.
    layout->addWidget(lvCustomKeyValue, 1);
    layout->addLayout(fields);

    connect(btnAddProp, &QPushButton::clicked, this, &TCustomPropertyEditor::btnAddPropClick);
    connect(btnPropUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(btnPropDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(btnDelProp, &QPushButton::clicked, this, &TCustomPropertyEditor::btnDelPropClick);
    connect(lvCustomKeyValue, &QTreeWidget::itemSelectionChanged, this,
            &TCustomPropertyEditor::lvCustomKeyValueSelectItem);
    // textChanged also fires when the code sets a field's text, which is why
    // lvCustomKeyValueSelectItem blocks the fields' signals while it fills them.
    connect(edtCustomKey, &QLineEdit::textChanged, this,
            [this](const QString &text) { ChangeSelected(0, text, edtCustomKey); });
    connect(edtCustomValue, &QLineEdit::textChanged, this,
            [this](const QString &text) { ChangeSelected(1, text, edtCustomValue); });
    TMagazineDocument &document = edits.document();
    connect(&document, &TMagazineDocument::customChanged, this, &TCustomPropertyEditor::FillCustomList);
    // After a reset an old row number means nothing. The pending row is dropped and the selection
    // cleared before the fill, so SelectedRow gives -1 and the fill selects no row.
    connect(&document, &TMagazineDocument::wasReset, this, [this] {
        fRowToSelect = -1;
        lvCustomKeyValue->clearSelection();
        FillCustomList();
    });
    // Shows the document's list as it already is when the editor is built.
    FillCustomList();
}

// Always reads the document's current content; nothing is kept here, so every method sees the list
// as the last change left it.
const TCustomContent &TCustomPropertyEditor::custom() const
{
    return fEdits.document().custom();
}

int TCustomPropertyEditor::SelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = lvCustomKeyValue->selectedItems();
    // The list allows a single selection, so the first selected item is the only one.
    return selected.isEmpty() ? -1 : lvCustomKeyValue->indexOfTopLevelItem(selected.first());
}

// Any row without an item, -1 included, clears the selection. Making the item current too keeps
// the keyboard's row in step with the selection.
void TCustomPropertyEditor::SelectRow(int row)
{
    QTreeWidgetItem *item = lvCustomKeyValue->topLevelItem(row);
    if (!item) {
        lvCustomKeyValue->clearSelection();
        return;
    }
    lvCustomKeyValue->setCurrentItem(item);
    item->setSelected(true);
    lvCustomKeyValue->scrollToItem(item);
}

void TCustomPropertyEditor::FillCustomList()
{
    // A pending row from a button wins over the list's own selection, and it is reset at once so
    // it applies to this fill only.
    const int selected = fRowToSelect >= 0 ? fRowToSelect : SelectedRow();
    fRowToSelect = -1;
    const TCustomInfoList &list = custom().list();
    {
        // With the list's signals blocked, the rebuild does not run lvCustomKeyValueSelectItem for
        // each passing state; it runs once after the block ends.
        const QSignalBlocker blocker(lvCustomKeyValue);
        // Typing changes one row again and again: the rows stay, only their texts change.
        while (lvCustomKeyValue->topLevelItemCount() > int(list.size()))
            delete lvCustomKeyValue->takeTopLevelItem(lvCustomKeyValue->topLevelItemCount() - 1);
        while (lvCustomKeyValue->topLevelItemCount() < int(list.size()))
            lvCustomKeyValue->addTopLevelItem(new QTreeWidgetItem);
        for (size_t i = 0; i < list.size(); ++i) {
            QTreeWidgetItem *item = lvCustomKeyValue->topLevelItem(int(i));
            item->setText(0, list[i].key);
            item->setText(1, list[i].value);
        }
        // Clamps the row to the new length. For example, row 4 selected and 3 rows left selects
        // row 2; an empty list gives qMin(row, -1) = -1, which clears the selection.
        SelectRow(qMin(selected, int(list.size()) - 1));
    }
    lvCustomKeyValueSelectItem();
}

// Copies the selected row's key and value into the two fields, then sets the buttons for that
// selection.
void TCustomPropertyEditor::lvCustomKeyValueSelectItem()
{
    const int row = SelectedRow();
    TCustomInfo info;
    custom().Item(row, info);
    // A field being typed into already shows what it stores; setting it again would move its cursor.
    for (const auto &[field, text] : {std::pair{edtCustomKey, info.key}, std::pair{edtCustomValue, info.value}}) {
        // Blocking the field's signals keeps this setText from coming back through ChangeSelected
        // as an edit of the row.
        if (field->text() != text) {
            const QSignalBlocker blocker(field);
            field->setText(text);
        }
    }
    UpdateCustomButtons();
}

// For example, with 3 rows and row 2 selected, Move up is on and Move down is off, because 2 < 2
// fails. Add goes off at 20 rows. The fields go off without a selection, so no typing can reach a
// missing row.
void TCustomPropertyEditor::UpdateCustomButtons()
{
    const int row = SelectedRow();
    const int count = custom().Count();
    const bool selected = row >= 0;
    btnAddProp->setEnabled(count < MaxProperties);
    for (QWidget *control : std::initializer_list<QWidget *>{btnDelProp, lblCustomKey, edtCustomKey, lblCustomValue,
                                                             edtCustomValue})
        control->setEnabled(selected);
    btnPropUp->setEnabled(selected && row > 0);
    btnPropDown->setEnabled(selected && row < count - 1);
}

// The new empty entry is added at the end and becomes the selected row: 5 rows give row 5. The key
// field takes the focus so the key can be typed at once.
void TCustomPropertyEditor::btnAddPropClick()
{
    if (custom().Count() >= MaxProperties)
        return;
    TCustomContent changed = custom();
    changed.Add({});
    fRowToSelect = changed.Count() - 1;
    fEdits.changeCustom(changed);
    edtCustomKey->setFocus();
}

// A step of -1 moves the row up and +1 moves it down. A move past either end does nothing: the top
// row moved up gives target -1. The selection follows the moved row.
void TCustomPropertyEditor::MoveSelected(int step)
{
    const int row = SelectedRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= custom().Count())
        return;
    TCustomInfoList list = custom().list();
    std::swap(list[size_t(row)], list[size_t(target)]);
    fRowToSelect = target;
    fEdits.changeCustom(contentOf(list));
}

// Item fails when nothing is selected, so no question is asked and nothing is deleted.
void TCustomPropertyEditor::btnDelPropClick()
{
    const int row = SelectedRow();
    TCustomInfo info;
    if (!custom().Item(row, info) || !AskYesNo(this, FormatMessage(131, info.key)))
        return;
    TCustomInfoList list = custom().list();
    list.erase(list.begin() + row);
    // The row now at the removed one's place is selected, or the last when the last went.
    fRowToSelect = qMin(row, int(list.size()) - 1);
    // With no row left, the selection goes straight away rather than waiting for the fill.
    if (list.empty())
        lvCustomKeyValue->clearSelection();
    fEdits.changeCustom(contentOf(list));
}

// Replaces the key (field 0) or otherwise the value of the selected row in a copy of the list.
// With no selection nothing changes.
void TCustomPropertyEditor::ChangeSelected(int field, const QString &text, QObject *typed)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    TCustomInfoList list = custom().list();
    (field == 0 ? list[size_t(row)].key : list[size_t(row)].value) = text;
    fEdits.changeCustom(contentOf(list), typed);
}

// A plain Delete key on the list acts as the Delete button, question included, and is consumed.
// Delete with a modifier, and every other event, goes on as usual.
bool TCustomPropertyEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvCustomKeyValue && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            btnDelPropClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
