/*
 * Builds the app texts tab: a list of menu texts and a list of notices. Each is a two-column
 * table, the English wording beside the document's own text, with a value field above it.
 * TAppTextsModel reads settings through each TAppText's pointer-to-member field and writes them
 * through TCoverEdits. TAppTextList keeps the value field in step with the selected row; fShownOwn
 * holds the stored text last shown or typed, so changes from elsewhere refresh the field while the
 * field's own writes do not. A blank own text shows AppTextShown's wording in grey italics.
 */
#include "editor/uAppTextsEditor.h"

#include "editor/uCoverEdits.h"
#include "editor/uKeyValueColumns.h"
#include "model/uAppTexts.h"
#include "model/uMagazineDocument.h"
#include "ui/uExtendDialogs.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

// ---------------------------------------------------------------- the model

TAppTextsModel::TAppTextsModel(TCoverEdits &edits, bool notices, QObject *parent)
    : QAbstractTableModel(parent), fEdits(edits)
{
    // Rows follow the order of AppTexts(), keeping only the entries whose notice flag matches this
    // list.
    for (const TAppText &text : AppTexts())
        if (text.notice == notices)
            fTexts.push_back(&text);
    // Any settings change or reset repaints the whole second column, since the model cannot tell
    // which field changed.
    const auto changed = [this] { emit dataChanged(index(0, 1), index(rowCount() - 1, 1)); };
    connect(&edits.document(), &TMagazineDocument::settingsChanged, this, changed);
    connect(&edits.document(), &TMagazineDocument::wasReset, this, changed);
}

int TAppTextsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(fTexts.size());
}

int TAppTextsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QString TAppTextsModel::own(int row) const
{
    // The pointer to member picks this row's field out of the settings.
    return fEdits.document().settings().*text(row).field;
}

QString TAppTextsModel::editText(int row) const
{
    return AppTextShown(fEdits.document().settings(), text(row));
}

QVariant TAppTextsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const bool english = index.column() == 0;
    // Decides grey italics for the second column: blank by IsBlankForApp means untranslated.
    const bool untranslated = IsBlankForApp(own(row));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return english ? QString::fromUtf8(text(row).english) : editText(row);
    // Editing starts from the same text the cell shows.
    case Qt::EditRole:
        return english ? QString::fromUtf8(text(row).english) : editText(row);
    case Qt::ForegroundRole:
        if (!english && untranslated)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return QVariant();
    case Qt::FontRole:
        if (!english && untranslated) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TAppTextsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? QStringLiteral("English") : QStringLiteral("Your language");
}

Qt::ItemFlags TAppTextsModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the own-language column can be edited.
    return index.column() == 1 ? flags | Qt::ItemIsEditable : flags;
}

bool TAppTextsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
        return false;
    // An editor closed as it opened changes nothing, so an untranslated text is not stored as its
    // English wording.
    if (value.toString() != editText(index.row()))
        setOwn(index.row(), value.toString());
    // An unchanged value still counts as accepted, so the view keeps the edit.
    return true;
}

void TAppTextsModel::setOwn(int row, const QString &value, QObject *typed)
{
    const auto field = text(row).field;
    // typed is the widget the change came from: the value field when called from ValueKeyUp, the
    // default from setData.
    fEdits.changeSettings([&](TMagazineSettings &settings) { settings.*field = value; }, typed);
}

// ---------------------------------------------------------------- one list

TAppTextList::TAppTextList(TCoverEdits &edits, bool notices, const TAppTextListNames &names, QWidget *parent)
    : QWidget(parent), fModel(new TAppTextsModel(edits, notices, this)), fList(Named(new QTreeView, names.list)),
      fValue(Named(new QLineEdit, names.value))
{
    auto *title = Named(new QLabel(QString::fromUtf8(names.caption)), names.title);
    auto *valueLabel = Named(new QLabel(QStringLiteral("Value:")), names.valueLabel);
    // The labels' mnemonics move focus to the list and to the value field.
    title->setBuddy(fList);
    valueLabel->setBuddy(fValue);
    fList->setModel(fModel);
    fList->setRootIsDecorated(false);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setSelectionBehavior(QAbstractItemView::SelectRows);
    fList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    fList->setAllColumnsShowFocus(true);
    fList->setUniformRowHeights(true);
    fList->header()->setStretchLastSection(false);
    fList->setColumnWidth(0, 200);
    fList->setColumnWidth(1, 250);
    // Example: the caption "Menus:" gives the accessible name "Menus".
    fList->setAccessibleName(QString::fromUtf8(names.caption).remove(QLatin1Char(':')));
    KeepKeyValueColumns(fList);
    fValue->setAccessibleName(fList->accessibleName() + QStringLiteral(" value"));
    edits.watchTyping(fValue);

    auto *valueRow = new QGridLayout;
    valueRow->addWidget(valueLabel, 0, 0);
    valueRow->addWidget(fValue, 0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addLayout(valueRow);
    layout->addWidget(fList, 1);

    connect(fList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAppTextList::SelectItem);
    // Any change but the field's own showing of the row: typing, pasting, assistive technology.
    connect(fValue, &QLineEdit::textChanged, this, &TAppTextList::ValueKeyUp);
    connect(fModel, &QAbstractItemModel::dataChanged, this, &TAppTextList::ShowSelectedValue);
    // Sets the first state: with nothing selected, the field is empty and disabled.
    SelectItem();
}

int TAppTextList::SelectedRow() const
{
    const QModelIndexList rows = fList->selectionModel()->selectedRows();
    // Selection is single, so the first selected row is the only one; -1 when none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TAppTextList::SelectItem()
{
    const int row = SelectedRow();
    fValue->setEnabled(row >= 0);
    // Without the blocker, showing a row's text would come back through ValueKeyUp and store the
    // shown English wording as the own text.
    const QSignalBlocker blocker(fValue);
    if (row < 0) {
        fValue->clear();
        return;
    }
    // Records the stored text, even when blank, not the wording shown for it.
    fShownOwn = fModel->own(row);
    fValue->setText(fModel->editText(row));
}

void TAppTextList::ShowSelectedValue()
{
    const int row = SelectedRow();
    // Refreshes only when the stored text differs from the one last shown or typed, so the user's
    // own typing does not reset the field and its cursor.
    if (row >= 0 && fModel->own(row) != fShownOwn)
        SelectItem();
}

void TAppTextList::ValueKeyUp(const QString &text)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Set before the write, so the dataChanged that the write causes finds no difference.
    fShownOwn = text;
    fModel->setOwn(row, text, fValue);
}

// ---------------------------------------------------------------- the tab

TAppTextsEditor::TAppTextsEditor(TCoverEdits &edits, QWidget *parent)
    : QWidget(parent),
      fMenus(new TAppTextList(edits, false, {"lblMenus", "Menus:", "lvInMenus", "lblMenuValue", "edtMenuValue"}, this)),
      fMessages(new TAppTextList(edits, true,
                                 {"lblInformations", "Messages:", "lvInInformations", "lblInfoValue", "edtInfoValue"},
                                 this))
{
    setObjectName(QStringLiteral("tsInternational"));
    auto *layout = new QVBoxLayout(this);
    // The menu list gets three parts of the height and the notices two.
    layout->addWidget(fMenus, 3);
    layout->addWidget(fMessages, 2);
}
