// The right half of the cover editor, the settings tabs: "Basic" (cover picture, page order,
// orientation lock, flip sound), "International" (the app's texts), "Author" (name, website,
// description, custom properties), "Blog" and "Contact". The tabs of the information pages show
// while their pages are on.
#pragma once

#include "model/uAppScreens.h"

#include <QTabWidget>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TAppTextsEditor;
class TCoverEdits;
class TCustomPropertyEditor;

class TCoverSettingTabs : public QTabWidget
{
    Q_OBJECT
public:
    TCoverSettingTabs(TCoverEdits &edits, QWidget *parent);

    // The tab of a page of the mock-up: "Basic" for the cover.
    QWidget *tabOf(TAppScreen page) const;
    // The mock-up page of a tab: the cover for "Basic" and "International".
    TAppScreen pageOf(int tab) const;
    // The information pages' tabs show while their pages are on; a hidden tab gives way to "Basic".
    void UpdateInfoPageTabs();

private:
    QWidget *CreateBasicTab();
    QWidget *CreateAuthorTab();
    QWidget *CreateAddressTab(const char *tabName, const char *labelName, const char *caption, const char *editName,
                              QLineEdit *&edit);
    void btnSelCoverImageClick();
    void ShowCoverWarning();

    TCoverEdits &fEdits;
    QString fWarnedPath; // the cover path last looked at

public:
    QWidget *tsBasic;
    QLineEdit *edtCoverImage;
    QPushButton *btnSelCoverImage;
    QLabel *lblCoverWarning;
    QGroupBox *rgDirection;
    QRadioButton *rbLeftToRight;
    QRadioButton *rbRightToLeft;
    QCheckBox *chkLockOrientation;
    QGroupBox *grpLockOrientation;
    QRadioButton *rbKeepVertical;
    QRadioButton *rbKeepHorizontal;
    QCheckBox *chkNeedFlipAudio;
    TAppTextsEditor *tsInternational;
    QWidget *tsAuthor;
    QLineEdit *edtAuthor;
    QLineEdit *edtWebsite;
    QPlainTextEdit *mmoDescription;
    TCustomPropertyEditor *pnlCustom;
    QWidget *tsBlog;
    QLineEdit *edtBlogUrl;
    QWidget *tsContact;
    QLineEdit *edtContactEmail;
};
