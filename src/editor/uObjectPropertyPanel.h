// The property area right of the page view: the Position fields of the selected object and below
// them the property page of its kind (an empty page while nothing is selected). It shows the
// object as the document holds it, undo included.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QStackedWidget;
class TMagazineDocument;
class TPropertyPage;
class TPropertyTarget;
class TUser;

class TObjectPropertyPanel : public QWidget
{
    Q_OBJECT
public:
    TObjectPropertyPanel(TMagazineDocument &document, TUser &user, QWidget *window);

    // The object whose properties are shown; -1 for none.
    void ShowObjectProperties(int pageId, int objectId);
    // The file chooser of the shown object's page, as its "..." button opens it.
    void ChooseObjectFile();
    TPropertyPage *page(TEmbeddedKind kind) const { return fPages[size_t(kind)]; }

    // Components, named as the language files and tests know them.
    QLineEdit *edtLeft;
    QLineEdit *edtTop;
    QLineEdit *edtWidth;
    QLineEdit *edtHeight;
    QLabel *lblProperties;
    QStackedWidget *nbProperty;

private:
    void Refresh();
    void EnablePositionFields(bool on);
    void PositionEdited(QLineEdit *field);

    TPropertyTarget *fTarget;
    std::array<TPropertyPage *, EmbeddedKindCount> fPages{};
    std::array<QLabel *, 4> fPositionLabels{};
};

// The text of a Position field: two decimals, cut after the second; "0.00" for numbers that would
// need an exponent.
QString PositionText(double value);
