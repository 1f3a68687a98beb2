#include "ui/uCommonEvents.h"

#include "ui/uExtendDialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace {

constexpr QChar backspace(0x08);

bool atStart(const QLineEdit *edit)
{
    return edit->cursorPosition() == 0 && !edit->hasSelectedText();
}

void numberFilter(QLineEdit *edit, QChar &key, const QString &accepted)
{
    if (key == backspace)
        return;
    if (!key.isDigit() && !accepted.contains(key)) {
        key = QChar();
        return;
    }
    if (key == QLatin1Char('0') && atStart(edit))
        key = QChar();
}

void nameFilter(QLineEdit *edit, QChar &key, const QString &refused, const QString &message)
{
    if (!refused.contains(key))
        return;
    key = QChar();
    QMessageBox::critical(edit ? edit->window() : nullptr, ApplicationTitle(), message);
}

class KeyFilterObject : public QObject
{
public:
    KeyFilterObject(QLineEdit *edit, TKeyFilter filter) : QObject(edit), fEdit(edit), fFilter(filter) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != fEdit || event->type() != QEvent::KeyPress)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const QString text = keyEvent->text();
        if (text.size() != 1 || (text.at(0).unicode() < 0x20 && text.at(0) != backspace))
            return false; // navigation and shortcuts are not typed characters
        QChar key = text.at(0);
        fFilter(fEdit, key);
        return key.isNull();
    }

private:
    QLineEdit *fEdit;
    TKeyFilter fFilter;
};

} // namespace

void SignedNumberKeyFilter(QLineEdit *edit, QChar &key)
{
    numberFilter(edit, key, QStringLiteral("-."));
}

void UnsignedNumberKeyFilter(QLineEdit *edit, QChar &key)
{
    numberFilter(edit, key, QStringLiteral("."));
}

void DecimalKeyFilter(QLineEdit *edit, QChar &key)
{
    numberFilter(edit, key, QStringLiteral(",-."));
}

void FileNameKeyFilter(QLineEdit *edit, QChar &key)
{
    nameFilter(edit, key, QStringLiteral("\"*/:<>?\\|"),
               QStringLiteral("A file name cannot contain any of the following characters \\,/,:,*,?,\",<,>,|!"));
}

void PathCharKeyFilter(QLineEdit *edit, QChar &key)
{
    nameFilter(edit, key, QStringLiteral("\"*:<>?|"),
               QStringLiteral("A Directory cannot contain any of the following characters :,*,?,\",<,>,|!"));
}

void InstallKeyFilter(QLineEdit *edit, TKeyFilter filter)
{
    edit->installEventFilter(new KeyFilterObject(edit, filter));
}
