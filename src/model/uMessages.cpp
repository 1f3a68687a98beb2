#include "model/uMessages.h"

#include "model/uGlobal.h"
#include "model/uIniFile.h"

#include <QDir>

TMessageTable Messages;

namespace {

// A translation may ask for a padded value; a width beyond any sensible line is a damaged file,
// not a request for gigabytes of blanks.
constexpr int widestPlaceholder = 256;

} // namespace

bool LoadMessages(TMessageTable &table, int highIndex, const QString &fileName, const QString &section)
{
    if (fileName.isEmpty())
        return false;
    // The program's own folder, whatever the current folder holds: a file of the same name there
    // must not change what the program says.
    const QString path = QDir::isAbsolutePath(fileName) ? fileName : GetProgramFolder() + fileName;
    const TIniFile ini(path);
    const int last = qMin(highIndex, int(table.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const QString value = ini.ReadString(section, QString::number(i), QString());
        if (!value.isEmpty())
            table[size_t(i)] = QString(value).replace(QStringLiteral("||"), QStringLiteral("\r\n"));
    }
    return true;
}

void LoadProgramMessages()
{
    LoadMessages(Messages, MessageCount - 1, QStringLiteral("Language/English.lng"), QStringLiteral("Strings"));
}

QString FormatText(const QString &format, const QVariantList &arguments)
{
    QString result;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            result += c;
            continue;
        }
        int j = i + 1;
        if (format.at(j) == QLatin1Char('%')) {
            result += c;
            i = j;
            continue;
        }
        const bool left = format.at(j) == QLatin1Char('-');
        if (left)
            ++j;
        int width = 0;
        while (j < format.size() && format.at(j).isDigit())
            width = qMin(width * 10 + format.at(j++).digitValue(), widestPlaceholder);
        if (j >= format.size() || !QStringLiteral("sdu").contains(format.at(j).toLower())) {
            result += c; // not a specifier: kept as written
            continue;
        }
        const QVariant argument = next < arguments.size() ? arguments.at(next++) : QVariant();
        const QString text = format.at(j).toLower() == QLatin1Char('s')
                                 ? argument.toString()
                                 : QString::number(argument.toLongLong());
        result += left ? text.leftJustified(width) : text.rightJustified(width);
        i = j;
    }
    return result;
}
