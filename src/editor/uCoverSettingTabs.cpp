/*
 * Builds the five settings tabs of the cover editor and binds each control to its setting through
 * TCoverEdits. Every control therefore shows the stored value and stores its changes as history
 * steps. The International tab is a TAppTextsEditor, and the Author tab places the custom property
 * editor under its form. tabOf and pageOf translate between tabs and mock-up pages in both
 * directions; every tab without a page of its own maps to the cover. On each settings change, the
 * information page tabs follow the Show check boxes, the orientation group follows Lock
 * orientation, and the cover warning is checked again.
 */
#include "editor/uCoverSettingTabs.h"

#include "editor/uAppTextsEditor.h"
#include "editor/uCoverEdits.h"
#include "editor/uCustomPropertyEditor.h"
#include "model/uMagazineDocument.h"
#include "model/uMessages.h"
#include "ui/uExtendDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using S = TMagazineSettings;


// The label is the control's buddy, so its shortcut moves focus to the control. The control is
// returned so the caller can assign it in the same statement.
template <class TControl> TControl *labelled(QFormLayout *form, const char *labelName, const char *caption,
                                             TControl *control)
{
    auto *label = Named(new QLabel(QString::fromUtf8(caption)), labelName);
    label->setBuddy(control);
    form->addRow(label, control);
    return control;
}

QRadioButton *radio(const char *name, const char *caption, QLayout *layout)
{
    auto *button = Named(new QRadioButton(QString::fromUtf8(caption)), name);
    layout->addWidget(button);
    return button;
}

// The cover path is stored while typing only once it names a file, or when it is cleared: a path
// typed half way is no cover.
bool isCoverPath(const QString &text)
{
    // For example, a half-typed "pics/cov" names no file and is not stored; once the text names an
    // existing file, it is stored. An empty text stands for the program's own cover.
    return text.isEmpty() || QFileInfo(text).isFile();
}

} // namespace

TCoverSettingTabs::TCoverSettingTabs(TCoverEdits &edits, QWidget *parent)
    : QTabWidget(parent), fEdits(edits), tsBasic(CreateBasicTab()), tsInternational(new TAppTextsEditor(edits, this)),
      tsAuthor(CreateAuthorTab()),
      tsBlog(CreateAddressTab("tsBlog", "lblBlogUrl", "Url:", "edtBlogUrl", edtBlogUrl)),
      tsContact(CreateAddressTab("tsContact", "lblContactEmail", "Email:", "edtContactEmail", edtContactEmail))
{
    setObjectName(QStringLiteral("pgcSetting"));
    addTab(tsBasic, QStringLiteral("Basic"));
    addTab(tsInternational, QStringLiteral("International"));
    addTab(tsAuthor, QStringLiteral("Author"));
    addTab(tsBlog, QStringLiteral("Blog"));
    addTab(tsContact, QStringLiteral("Contact"));
    // The two address fields are bound here, after CreateAddressTab has filled them through its
    // reference argument.
    edits.bindText(edtBlogUrl, &S::blog_url, &S::set_blog_url);
    edits.bindText(edtContactEmail, &S::contact_email, &S::set_contact_email);
    // Information page tabs are hidden at once, and again after every change of the settings.
    edits.onSettings([this](const S &) { UpdateInfoPageTabs(); });
}

QWidget *TCoverSettingTabs::CreateBasicTab()
{
    auto *tab = Named(new QWidget, "tsBasic");
    edtCoverImage = Named(new QLineEdit, "edtCoverImage");
    // An empty path stands for the program's own cover.
    edtCoverImage->setPlaceholderText(DefaultCoverPath());
    btnSelCoverImage = Named(new QPushButton(QStringLiteral("Browse")), "btnSelCoverImage");
    lblCoverWarning = Named(new QLabel, "lblCoverWarning");
    lblCoverWarning->setWordWrap(true);
    lblCoverWarning->setVisible(false);
    auto *coverRow = new QHBoxLayout;
    coverRow->addWidget(edtCoverImage, 1);
    coverRow->addWidget(btnSelCoverImage);
    auto *coverLabel = Named(new QLabel(QStringLiteral("Cover:")), "lblCoverImage");
    coverLabel->setBuddy(edtCoverImage);

    rgDirection = Named(new QGroupBox(QStringLiteral("Text direction")), "rgDirection");
    auto *directions = new QVBoxLayout(rgDirection);
    rbLeftToRight = radio("rbLeftToRight", "Left to right", directions);
    rbRightToLeft = radio("rbRightToLeft", "Right to left", directions);

    chkLockOrientation = Named(new QCheckBox(QStringLiteral("Lock orientation")), "chkLockOrientation");
    grpLockOrientation = Named(new QGroupBox, "grpLockOrientation");
    auto *orientations = new QHBoxLayout(grpLockOrientation);
    rbKeepVertical = radio("rbKeepVertical", "Keep vertical", orientations);
    rbKeepHorizontal = radio("rbKeepHorizontal", "Keep horizontal", orientations);
    chkNeedFlipAudio = Named(new QCheckBox(QStringLiteral("Need flip audio")), "chkNeedFlipAudio");

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(coverLabel);
    layout->addLayout(coverRow);
    layout->addWidget(lblCoverWarning);
    layout->addWidget(rgDirection);
    layout->addWidget(chkLockOrientation);
    layout->addWidget(grpLockOrientation);
    layout->addWidget(chkNeedFlipAudio);
    layout->addStretch(1);

    // isCoverPath keeps a half-typed path in the field only, without storing it.
    fEdits.bindText(edtCoverImage, &S::coverPath, &S::set_coverPath, isCoverPath);
    fEdits.bindChoice({rbLeftToRight, rbRightToLeft}, &S::textDirection, &S::set_textDirection);
    fEdits.bindCheck(chkLockOrientation, &S::lockOrientation, &S::set_lockOrientation);
    fEdits.bindChoice({rbKeepVertical, rbKeepHorizontal}, &S::orientationType, &S::set_orientationType);
    fEdits.bindCheck(chkNeedFlipAudio, &S::needAudio, &S::set_needAudio);
    fEdits.onSettings([this](const S &settings) {
        // Without a lock, the orientation choice is greyed out, but its stored value stays.
        grpLockOrientation->setEnabled(settings.lockOrientation());
        ShowCoverWarning();
    });
    connect(btnSelCoverImage, &QPushButton::clicked, this, &TCoverSettingTabs::btnSelCoverImageClick);
    return tab;
}

QWidget *TCoverSettingTabs::CreateAuthorTab()
{
    auto *tab = Named(new QWidget, "tsAuthor");
    auto *form = new QFormLayout;
    edtAuthor = labelled(form, "lblAuthor", "Author:", Named(new QLineEdit, "edtAuthor"));
    edtWebsite = labelled(form, "lblWebsite", "Website:", Named(new QLineEdit, "edtWebsite"));
    mmoDescription = labelled(form, "lblDescription", "Description:", Named(new QPlainTextEdit, "mmoDescription"));
    // Tab moves the focus on instead of typing a tab character into the description.
    mmoDescription->setTabChangesFocus(true);
    pnlCustom = new TCustomPropertyEditor(fEdits, tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(form, 1);
    layout->addWidget(pnlCustom, 2);
    fEdits.bindText(edtAuthor, &S::author, &S::set_author);
    fEdits.bindText(edtWebsite, &S::website, &S::set_website);
    fEdits.bindMemo(mmoDescription, &S::description, &S::set_description);
    return tab;
}

QWidget *TCoverSettingTabs::CreateAddressTab(const char *tabName, const char *labelName, const char *caption,
                                             const char *editName, QLineEdit *&edit)
{
    auto *tab = Named(new QWidget, tabName);
    auto *form = new QFormLayout(tab);
    edit = labelled(form, labelName, caption, Named(new QLineEdit, editName));
    return tab;
}

QWidget *TCoverSettingTabs::tabOf(TAppScreen page) const
{
    // The cover, and any other page without a tab of its own, maps to Basic.
    switch (page) {
    case TAppScreen::Author:
        return tsAuthor;
    case TAppScreen::Blog:
        return tsBlog;
    case TAppScreen::Contact:
        return tsContact;
    default:
        return tsBasic;
    }
}

TAppScreen TCoverSettingTabs::pageOf(int tab) const
{
    // Basic, International, and index -1 (for which widget() gives null) all map to the cover.
    const QWidget *page = widget(tab);
    if (page == tsAuthor)
        return TAppScreen::Author;
    if (page == tsBlog)
        return TAppScreen::Blog;
    if (page == tsContact)
        return TAppScreen::Contact;
    return TAppScreen::Cover;
}

void TCoverSettingTabs::UpdateInfoPageTabs()
{
    const S &settings = fEdits.document().settings();
    const std::pair<QWidget *, bool> tabs[] = {
        {tsAuthor, settings.showAuthor()}, {tsBlog, settings.showBlog()}, {tsContact, settings.showContact()}};
    for (const auto &[tab, shown] : tabs) {
        // Basic is made current before its current tab is hidden, so the page being hidden never
        // stays selected.
        if (!shown && currentWidget() == tab)
            setCurrentWidget(tsBasic);
        setTabVisible(indexOf(tab), shown);
    }
}

void TCoverSettingTabs::btnSelCoverImageClick()
{
    // The dialog opens in the folder of the current cover picture.
    const QString current = fEdits.document().settings().CoverPicture();
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), QFileInfo(current).absolutePath(), UnspacedPictureFilter());
    if (!file.isEmpty())
        fEdits.changeSettings([&file](S &settings) { settings.set_coverPath(file); });
}

void TCoverSettingTabs::ShowCoverWarning()
{
    // A file that is no picture would reach the phone as a cover it cannot show. Looked at when the
    // path changes, not at every change of another setting.
    const QString path = fEdits.document().settings().coverPath();
    // This runs on every settings change; the file is read only when the path itself has changed.
    if (path == fWarnedPath)
        return;
    fWarnedPath = path;
    // An empty path, or a path to a file that does not exist, gets no warning; only an existing
    // file that QImageReader cannot read gets one.
    const bool noPicture = !path.isEmpty() && QFileInfo(path).isFile() && !QImageReader(path).canRead();
    // The message is formatted with the path, and a blank text clears the label when there is no
    // warning.
    lblCoverWarning->setText(noPicture ? FormatMessage(380, path) : QString());
    lblCoverWarning->setVisible(noPicture);
}
