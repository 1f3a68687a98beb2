// The app's 28 texts, the "International" tab: the menus and buttons in one list, the messages in
// another, each row with its English text and the author's own ("Your language"), which shows the
// English text greyed while the author's is blank, as the app then shows it. A text is edited in
// its row, or in the list's "Value:" field, which starts from the English text; every change is a
// step of the magazine's history, typing into the field one step until the field is left.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QTreeView;
class TCoverEdits;
struct TAppText;

// The texts of one list as rows: column 0 English, column 1 the author's, editable.
class TAppTextsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // notices: the messages; otherwise the menus and buttons.
    TAppTextsModel(TCoverEdits &edits, bool notices, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    const TAppText &text(int row) const { return *fTexts[size_t(row)]; }
    // The author's text of the row as stored.
    QString own(int row) const;
    // Where editing the row starts: the author's text, or the English one while that is blank.
    QString editText(int row) const;
    // Stores the row's text; typed: the field typed into.
    void setOwn(int row, const QString &value, QObject *typed = nullptr);

private:
    TCoverEdits &fEdits;
    std::vector<const TAppText *> fTexts;
};

// The component names and the title of one list.
struct TAppTextListNames {
    const char *title;      // the title label
    const char *caption;    // its caption
    const char *list;
    const char *valueLabel;
    const char *value;
};

// One list with its title and value field.
class TAppTextList : public QWidget
{
    Q_OBJECT
public:
    TAppTextList(TCoverEdits &edits, bool notices, const TAppTextListNames &names, QWidget *parent);

    TAppTextsModel &model() const { return *fModel; }
    QTreeView *list() const { return fList; }
    QLineEdit *valueField() const { return fValue; }
    // The selected row; -1 for none.
    int SelectedRow() const;

private:
    void SelectItem();
    void ValueKeyUp(const QString &text);
    void ShowSelectedValue();

    TAppTextsModel *fModel;
    QTreeView *fList;
    QLineEdit *fValue;
    // What the value field last showed or stored of the selected row: a change from elsewhere (undo)
    // shows again, the field's own typing does not.
    QString fShownOwn;
};

class TAppTextsEditor : public QWidget
{
    Q_OBJECT
public:
    TAppTextsEditor(TCoverEdits &edits, QWidget *parent);

    TAppTextList *menus() const { return fMenus; }
    TAppTextList *messages() const { return fMessages; }

private:
    TAppTextList *fMenus;
    TAppTextList *fMessages;
};
