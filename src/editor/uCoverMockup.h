// The left half of the cover editor: the phone showing the app's cover or one of its information
// pages as the app will show them, with the magazine's texts (English where the author gave none);
// under it the app's way to those pages, the entries of its menu, as buttons; and "Add cover to
// magazine". It follows every change of the magazine as it happens.
#pragma once

#include "model/uAppScreens.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QToolButton;
class TCoverEdits;
class TPhoneScreen;

class TCoverMockup : public QWidget
{
    Q_OBJECT
public:
    TCoverMockup(TCoverEdits &edits, QWidget *parent);

    TAppScreen page() const { return fPage; }
    void ShowPage(TAppScreen page);
    // The navigation button of a page.
    QToolButton *pageButton(TAppScreen page) const { return fButtons[size_t(page)]; }

signals:
    // A navigation button was clicked.
    void pageChosen(TAppScreen page);

private:
    void ShowMagazine();
    void UpdateInfoPageButtons();

    TCoverEdits &fEdits;
    TAppScreen fPage = TAppScreen::Cover;
    std::array<QToolButton *, 4> fButtons{};

public:
    TPhoneScreen *nbPagePreview;
    QWidget *pnlBtnPreview;
    QCheckBox *chkAddCover;
};
