// The property pages of the object kinds: each shows the selected object's values in its controls
// and turns what the user does in them into edits of the object, one history step per change
// (typing in one field is one step until the focus moves on).
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QFutureWatcher>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TMagazineDocument;
class TTypingSteps;
class TUser;

// The object the pages edit, and how they edit it.
class TPropertyTarget : public QObject
{
    Q_OBJECT
public:
    TPropertyTarget(TMagazineDocument &document, TUser &user, QWidget *window);

    TMagazineDocument &document() const { return fDocument; }
    TUser &user() const { return fUser; }
    QWidget *window() const { return fWindow; }
    int pageId() const { return fPageId; }
    int objectId() const { return fObjectId; }
    void setTarget(int pageId, int objectId);
    // The object; none when nothing is selected or it is gone.
    const TEmbeddedInfo *object() const;

    // Changes the object as change says. Changes from the same field merge into one step until
    // another field or control is used.
    void edit(const std::function<void(TEmbeddedInfo &)> &change, QObject *field = nullptr);
    // An open-file dialog in the folder of the remembered file; the chosen file, or empty when the
    // dialog was cancelled.
    QString chooseFile(const QString &filter, const QString &remembered) const;

private:
    TMagazineDocument &fDocument;
    TUser &fUser;
    QWidget *fWindow;
    int fPageId = -1;
    int fObjectId = -1;
    TTypingSteps *fTyping;
};

// Where a tap leads: "Go to page" or "Open a link", with the page number or the web address; a
// link's target and an image's tap action alike.
struct TPageOrWeb {
    QGroupBox *group;
    QButtonGroup *choices;
    QLabel *addressLabel;
    QLineEdit *address;
    QLabel *indexLabel;
    QLineEdit *index;

    // Shows the field of the kind (elk_page, elk_web) and hides the other.
    void showKind(int kind) const;
    // The kind chosen and its destination shown (a page counted from 1).
    void show(int kind, const QString &destination) const;
    void setEnabled(bool on) const;
};

class TPropertyPage : public QWidget
{
    Q_OBJECT
public:
    TPropertyPage(TPropertyTarget &target, const char *name);
    // Shows the object's values; changes nothing.
    void fill(const TEmbeddedInfo &object);
    // Opens the page's file chooser, as its "..." button does; pages without one do nothing.
    virtual void chooseFile() {}

protected:
    virtual void show(const TEmbeddedInfo &object) = 0;
    // Whether the controls are being filled: their change signals are no edits then.
    bool filling() const { return fFilling; }
    // Changes the page's controls without that counting as the user's edit.
    void quietly(const std::function<void()> &change);
    // handler gets every change of the field's text but the page's own filling: typed, pasted, set
    // by a chooser or by assistive tools.
    void onTextChange(QLineEdit *field, const std::function<void(const QString &)> &handler);
    // The same for a check box's state and the choice of a group of radio buttons. Toggled, not
    // clicked: the keyboard and assistive tools change them without a click.
    void onCheck(QCheckBox *box, const std::function<void(bool)> &handler);
    void onChoice(QButtonGroup *choices, const std::function<void(int)> &handler);
    // The object's transparency in percent, each change an edit of it.
    QSpinBox *transparencyBox(QWidget *parent, const char *name);
    // Adds a TPageOrWeb's rows to layout, its components named in turn by names (the group, the
    // address's label and field, the index's label and field); the user's choice and destinations
    // go to the object through setKind and setDestination.
    TPageOrWeb addPageOrWeb(QFormLayout *layout, const std::array<const char *, 5> &names, const char *title,
                            const char *addressCaption, const std::function<void(TEmbeddedInfo &, int)> &setKind,
                            const std::function<void(TEmbeddedInfo &, const QString &)> &setDestination);
    template <class TKind> void editKind(const std::function<void(TKind &)> &change, QObject *field = nullptr)
    {
        fTarget.edit(
            [&change](TEmbeddedInfo &object) {
                if (auto *kind = object.as<TKind>())
                    change(*kind);
            },
            field);
    }
    TPropertyTarget &fTarget;

private:
    bool fFilling = false;
};

class TLinkPage : public TPropertyPage
{
    Q_OBJECT
public:
    explicit TLinkPage(TPropertyTarget &target);

    TPageOrWeb destination;

protected:
    void show(const TEmbeddedInfo &object) override;
};

class TTextPage : public TPropertyPage
{
    Q_OBJECT
public:
    explicit TTextPage(TPropertyTarget &target);

    QPlainTextEdit *mmoText;
    QComboBox *cbbFontName;
    QToolButton *shpFontColor;
    QComboBox *cbbFontSize;
    QCheckBox *chkBold;
    QCheckBox *chkItalic;
    QCheckBox *chkUnderline;
    QCheckBox *chkFillBackground;
    QLabel *lblBackgroundColor;
    QToolButton *shpBkColor;
    QLabel *lblTextTransparency;
    QSpinBox *edtTextTransparency;

protected:
    void show(const TEmbeddedInfo &object) override;

private:
    void EnableBackground(bool fill);
    void ChooseColor(bool background);
};

class TImagePage : public TPropertyPage
{
    Q_OBJECT
public:
    explicit TImagePage(TPropertyTarget &target);
    void chooseFile() override;

    QLineEdit *edtImagePath;
    QToolButton *btnSelImagePath;
    QSpinBox *edtImageTransparency;
    QCheckBox *chkClickEvent;
    TPageOrWeb tapAction;

protected:
    void show(const TEmbeddedInfo &object) override;
};

// Audio and video taken from a file or the web.
class TMediaPage : public TPropertyPage
{
    Q_OBJECT
public:
    TMediaPage(TPropertyTarget &target, TEmbeddedKind kind);
    void chooseFile() override;

    QCheckBox *chkFromNet;
    QLineEdit *edtPath;
    QToolButton *btnSelFile;
    // Video only.
    QLineEdit *edtPreviewImage = nullptr;
    QToolButton *btnPreviewImage = nullptr;
    QLabel *lblVideoExample = nullptr;
    QPlainTextEdit *mmoVideoExample = nullptr;

protected:
    void show(const TEmbeddedInfo &object) override;

private:
    void ShowFromNet(bool fromNet);
    void SetPreview(const QString &preview);

    TEmbeddedKind fKind;
};

class TGifPage : public TPropertyPage
{
    Q_OBJECT
public:
    explicit TGifPage(TPropertyTarget &target);
    void chooseFile() override;

    QLineEdit *edtGifPath;
    QLabel *lblExtracting;
    QToolButton *btnSelGifPath;
    QSpinBox *edtGifTransparency;
    QLabel *lblInterval;
    QSpinBox *udGifInterval;

protected:
    void show(const TEmbeddedInfo &object) override;

private:
    void GifChecked(const QString &file);

    QFutureWatcher<QString> fChecking; // why the chosen file is refused; empty when it is taken
    QString fCheckedFile;
    std::pair<int, int> fCheckedFor; // page and object
};
