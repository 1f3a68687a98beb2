// The custom key/value properties of the author page: the list (at most 20 rows), add, move up and
// down, delete with a question, and the key and value fields of the selected row. The list shows the
// magazine's properties; every change is a step of the magazine's history, typing into a field one
// step until the field is left.
#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TCoverEdits;
class TCustomContent;

class TCustomPropertyEditor : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxProperties = 20;

    TCustomPropertyEditor(TCoverEdits &edits, QWidget *parent);

    // The selected row; -1 for none.
    int SelectedRow() const;
    void SelectRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TCustomContent &custom() const;
    void FillCustomList();
    void UpdateCustomButtons();
    void lvCustomKeyValueSelectItem();
    void btnAddPropClick();
    void MoveSelected(int step);
    void btnDelPropClick();
    // field: 0 the key, 1 the value.
    void ChangeSelected(int field, const QString &text, QObject *typed);

    TCoverEdits &fEdits;
    // The row selected by the next showing of the list, or -1 to keep the list's own.
    int fRowToSelect = -1;

public:
    QTreeWidget *lvCustomKeyValue;
    QPushButton *btnAddProp;
    QPushButton *btnPropUp;
    QPushButton *btnPropDown;
    QPushButton *btnDelProp;
    QLabel *lblCustomKey;
    QLineEdit *edtCustomKey;
    QLabel *lblCustomValue;
    QLineEdit *edtCustomValue;
};
