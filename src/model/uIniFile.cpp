/*
 * Reads the whole file once into a hash from a lower-case "section\nkey" to the raw value, so
 * every later read is a single lookup and nothing is ever written back. Lines are trimmed; blank
 * lines and lines starting with ';' are skipped, and "[...]" switches the current section.
 */
#include "model/uIniFile.h"

#include <QFile>
#include <QStringDecoder>

TIniFile::TIniFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    fExists = true;
    const QByteArray bytes = file.readAll();
    QString text;
    if (auto bom = QStringConverter::encodingForData(bytes))
        text = QStringDecoder(*bom, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless)
                   .decode(bytes);
    else
        text = QString::fromUtf8(bytes);
    // ConvertInitialBom keeps the mark in the text as U+FEFF rather than dropping it, so it is
    // removed here before parsing.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QString section;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView line : lines) {
        // Splitting on '\n' leaves the '\r' of Windows line ends, and trimming removes it.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ Main ]" gives the section "Main"; keys before any header fall under the empty
            // section.
            section = line.mid(1, line.size() - 2).trimmed().toString();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // -1 means the line has no '=', and 0 means an empty key such as "=x": both lines are
        // dropped.
        if (equals <= 0)
            continue;
        // Only the line's ends were trimmed, so "a = 5" stores " 5" with its leading space.
        const QString key = sectionKey(section, line.left(equals).trimmed().toString());
        // The first occurrence of a key wins, as with the system's INI reader.
        if (!fValues.contains(key))
            fValues.insert(key, line.mid(equals + 1).toString());
    }
}

QString TIniFile::sectionKey(const QString &section, const QString &key)
{
    // A '\n' cannot occur inside a section or a key because the lines were split on it, so two
    // different pairs never build the same hash key.
    return section.toLower() + QLatin1Char('\n') + key.toLower();
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return fValues.value(sectionKey(section, key), defaultValue);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key yields an empty string, which fails toInt and returns the default, as do
    // "12abc" and numbers outside int.
    const int value = ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}
