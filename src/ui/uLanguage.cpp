/*
 * Loads interface language files and applies each line to a window or one of its named children. A
 * file is read as UTF-16LE and split into lines. Each "name=value" line is split into an optional
 * component name and a property. SetPropertyText first offers the assignment to the installed
 * handler; otherwise it looks up a Qt property, mapping the descriptions' names onto Qt's, and
 * writes integers, strings and string lists. Integer text that is not a number throws, which stops
 * the rest of the file.
 */
#include "ui/uLanguage.h"

#include "model/uGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QStringDecoder>

namespace {

TPropertyTextHandler &propertyTextHandler()
{
    // One handler for the whole process; while it is empty, only Qt properties are set.
    static TPropertyTextHandler handler;
    return handler;
}

const QString lineBreak = QStringLiteral("\r\n");

QString withLineBreaks(const QString &value)
{
    QString text = value;
    // Example: "First||Second" becomes "First\r\nSecond".
    return text.replace(QStringLiteral("||"), lineBreak);
}

int findProperty(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    // Inherited properties are included, and the search is case-insensitive. The first match in
    // index order is returned, or -1 when there is none.
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The names the window descriptions use for what Qt calls otherwise.
QStringList qtNamesOf(const QString &propertyName)
{
    const QString lower = propertyName.toLower();
    // The Qt names are tried in order and the first one the object has is used: a button or label
    // takes caption as text, a group box as title, and a plain window as windowTitle.
    if (lower == QLatin1String("caption"))
        return {QStringLiteral("text"), QStringLiteral("title"), QStringLiteral("windowTitle")};
    if (lower == QLatin1String("hint"))
        return {QStringLiteral("toolTip")};
    if (lower == QLatin1String("lines"))
        return {QStringLiteral("plainText")};
    return {propertyName};
}

void assign(QObject *component, QMetaProperty property, const QString &value)
{
    switch (property.userType()) {
    case QMetaType::Int: {
        bool ok = false;
        // The text is trimmed first: " 12 " sets 12, while "12px" throws.
        const int number = value.trimmed().toInt(&ok);
        if (!ok)
            throw EPagelarkError(FormatMessage(298, value));
        property.write(component, number);
        break;
    }
    case QMetaType::QString:
        property.write(component, withLineBreaks(value));
        break;
    case QMetaType::QStringList:
        // A list splits at "||", whereas a string turns "||" into a line break.
        property.write(component, SplitText(value, QStringLiteral("||"), QLatin1Char('\\'), QStringLiteral("\"")));
        break;
    default:
        break; // enumerations, Booleans, numbers with a fraction: not translated
    }
}

QString unitNameOf(const QObject *window)
{
    const QString className = QString::fromLatin1(window->metaObject()->className());
    // Example: TfrmInputString gives uFrmInputString and TfrmMain gives uMain; a class name not
    // starting with Tfrm is used as it is.
    if (!className.startsWith(QLatin1String("Tfrm")))
        return className;
    const QString rest = className.mid(4);
    return rest == QLatin1String("Main") ? QStringLiteral("uMain") : QStringLiteral("uFrm") + rest;
}

QString readUtf16File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A file that cannot be opened gives empty text, so no line is applied. A leading byte order
    // mark is dropped so the first line's name still matches.
    QString text = QStringDecoder(QStringConverter::Utf16LE).decode(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

bool ParseLanguageLine(const QString &line, TLanguageLine &parsed)
{
    // Only the first "=" separates; the remaining pieces are joined back, so "lblHint.Caption=a=b"
    // gives the value "a=b".
    const QStringList pieces = SplitText(line, QStringLiteral("="), QLatin1Char('\\'), QString());
    if (pieces.size() < 2)
        return false;
    // The name is trimmed, but the value is kept as written, leading blanks included.
    parsed.name = pieces.first().trimmed();
    parsed.value = pieces.mid(1).join(QLatin1Char('='));
    return true;
}

QString LanguageFileOf(const QObject *window)
{
    return GetProgramFolder() + QStringLiteral("Language/") + unitNameOf(window) + QStringLiteral(".lng");
}

void SetPropertyTextHandler(TPropertyTextHandler handler)
{
    propertyTextHandler() = std::move(handler);
}

void SetPropertyText(QObject *component, const QString &propertyName, const QString &value)
{
    // The handler goes first; the Qt property lookup runs only when the handler returns false.
    if (propertyTextHandler() && propertyTextHandler()(component, propertyName, value))
        return;
    // A name with no matching Qt property changes nothing.
    for (const QString &name : qtNamesOf(propertyName)) {
        const int index = findProperty(component, name);
        if (index >= 0) {
            assign(component, component->metaObject()->property(index), value);
            return;
        }
    }
}

void ApplyLanguage(QObject *window, const QString &fileName)
{
    const QString path = fileName.isEmpty() ? LanguageFileOf(window) : fileName;
    if (!QFileInfo::exists(path))
        return;
    // Splitting at "\n" and then chopping a trailing "\r" accepts both CRLF and LF lines.
    const QStringList lines = readUtf16File(path).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        TLanguageLine parsed;
        if (!ParseLanguageLine(line, parsed))
            continue;
        const QStringList nameParts = SplitText(parsed.name, QStringLiteral("."), QLatin1Char('\\'),
                                                QStringLiteral("\""));
        QObject *target = window;
        QString property = parsed.name;
        // A one-part name sets a property of the window itself. With two parts, an empty component
        // or the window's own name also means the window; any other name means the first child
        // with that object name, searched recursively. Lines naming an unknown child are skipped.
        if (nameParts.size() == 2) {
            const QString component = nameParts.at(0).trimmed();
            property = nameParts.at(1).trimmed();
            if (!component.isEmpty() && component.compare(window->objectName(), Qt::CaseInsensitive) != 0) {
                target = window->findChild<QObject *>(component);
                if (!target)
                    continue;
            }
            if (property.isEmpty())
                continue;
        } else if (nameParts.size() > 2) {
            continue; // nested properties such as a font's size are not translated
        }
        SetPropertyText(target, property, parsed.value);
    }
}
