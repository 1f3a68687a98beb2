#include "ui/uCommonEvents.h"

#include "model/uMessages.h"
#include "ui/uMessenger.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace {

struct TKindRule {
    bool number;
    const char *characters; // number: accepted besides digits; name: refused
    int message;            // name: why a character was refused
};

TKindRule ruleOf(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::SignedNumber:
        return {true, "-.", 0};
    case TFieldKind::UnsignedNumber:
        return {true, ".", 0};
    case TFieldKind::Decimal:
        return {true, ",-.", 0};
    case TFieldKind::FileName:
        return {false, "\"*/:<>?\\|", 296};
    case TFieldKind::FolderPath:
        return {false, "\"*:<>?|", 297};
    }
    return {false, "", 0};
}

bool textAllowed(const TKindRule &rule, const QString &before, const QString &input)
{
    const QString special = QLatin1String(rule.characters);
    for (QChar c : input)
        if (rule.number ? !c.isDigit() && !special.contains(c) : special.contains(c))
            return false;
    // A zero may not be put in front of a number; removing what stood before one is fine.
    return !(rule.number && input.startsWith(QLatin1Char('0')) && !before.startsWith(QLatin1Char('0')) &&
             input.size() > before.size());
}

// Looks at the whole new text, so pasted text is held to the same rules as typed characters.
class TFieldValidator : public QValidator
{
public:
    TFieldValidator(QLineEdit *edit, TFieldKind kind) : QValidator(edit), fEdit(edit), fRule(ruleOf(kind))
    {
        // Text set by the program counts as what stood before the next change.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { fBefore = text; });
    }

    State validate(QString &input, int &) const override
    {
        if (fRule.number)
            return textAllowed(fRule, fBefore, input) ? Acceptable : Invalid;
        if (!textAllowed(fRule, fBefore, input)) {
            // A text the program set (a stored path) is kept as it is and not explained: nobody
            // typed it. Setting a text clears the modified mark; typing and pasting set it.
            if (fEdit->isModified())
                explain();
            return Invalid;
        }
        return Acceptable;
    }

private:
    // Shown after the edit has refused the change: a message box inside validation would let
    // the edit change while it is checked.
    void explain() const
    {
        if (fRule.message == 0)
            return;
        QPointer<QLineEdit> edit = fEdit;
        const int message = fRule.message;
        QTimer::singleShot(0, fEdit, [edit, message] {
            if (edit)
                ShowError(edit->window(), Messages.at(size_t(message)));
        });
    }

    QLineEdit *fEdit;
    TKindRule fRule;
    QString fBefore;
};

} // namespace

bool NumberTextAllowed(TFieldKind kind, const QString &before, const QString &text)
{
    return textAllowed(ruleOf(kind), before, text);
}

void InstallFieldValidator(QLineEdit *edit, TFieldKind kind)
{
    edit->setValidator(new TFieldValidator(edit, kind));
}
