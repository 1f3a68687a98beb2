// Dialog helpers shared by the windows: text input, multi-line input and the folder picker.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QPixmap;
class QPushButton;
class QToolButton;
class QWidget;

enum TStringType { stString = 0, stInteger = 1, stFloat = 2, stFile = 3, stDirectory = 4 };

// Components carry their names as objectName: language files and tests find them by it.
template <class TComponent> TComponent *Named(TComponent *component, const char *name)
{
    component->setObjectName(QString::fromLatin1(name));
    return component;
}

// A tool button with its caption, and its hint as tool tip and accessible name.
QToolButton *NamedToolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint);

// The "OK" (default) and "Cancel" buttons of a dialog, named btnOK and btnCancel. Cancel rejects the
// dialog; OK runs onOk, or accepts the dialog when none is given.
QDialogButtonBox *CreateOkCancelButtons(QDialog *dialog, QPushButton *&btnOK, QPushButton *&btnCancel,
                                        std::function<void()> onOk = {});

// The caption of every message box.
QString ApplicationTitle();

// The typed text when the dialog closed with OK, otherwise empty.
QString AskString(const QString &name, const QString &value, TStringType stringType, bool exists,
                  QWidget *parent = nullptr);
QString AskText(const QString &text, QWidget *parent = nullptr);
// True when a folder was chosen; it is remembered and offered by the next call (of any caller).
bool SelectFolder(const QString &title, const QString &rootFolder, QString &folder, QWidget *parent = nullptr);

// Where a file dialog opens: the folder of a path (typed or remembered), or the fallback without one.
QString StartFolder(const QString &path, const QString &fallback);
// A file to open, starting in the folder of the remembered one; empty when cancelled.
QString ChooseFile(QWidget *parent, const QString &filter, const QString &remembered);
// A file to save, offering name; empty when cancelled. Replacing an existing file is asked by the
// caller, with its own question.
QString AskSaveFile(QWidget *parent, const QString &folder, const QString &filter, const QString &suffix,
                    const QString &name = QString());
// The filters of the file dialogs that choose pictures and sounds. The picture filter is written
// two ways, as the windows have always shown it: with a blank before each pattern list (pages and
// page objects) and without (cover and icons).
QString PictureFilter();
QString UnspacedPictureFilter();
QString AudioFilter();

// The help document or web page a message names: an address as it is, a document in the program folder.
void OpenHelp(int message);

// The 20 by 20 marks of the path dialogs: a green tick (the tool was found there), a red cross (not).
QPixmap DrawPathMark(bool found);
