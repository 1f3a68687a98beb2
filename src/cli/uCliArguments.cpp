/*
 * Splits a command's argument list in one pass into positional arguments, flags and option values.
 * It then offers checked accessors that throw ECliUsage on bad input. All lookups go by the option
 * name without its leading "--".
 */
#include "cli/uCliArguments.h"

#include "model/uMessages.h"

TCliArguments::TCliArguments(const QStringList &arguments, const QStringList &valueOptions, const QStringList &flags)
{
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // After "--" everything is a file, also a name that starts with "--".
        if (!optionsEnded && argument == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        // Only a "--" prefix marks an option; "-x" and "-" are taken as positional arguments.
        if (optionsEnded || !argument.startsWith(QStringLiteral("--"))) {
            fPositional.append(argument);
            continue;
        }
        const QString name = argument.mid(2);
        // A name listed both as a flag and as a value option is treated as a flag.
        if (flags.contains(name)) {
            fFlags.insert(name);
        } else if (valueOptions.contains(name)) {
            if (i + 1 >= arguments.size())
                throw ECliUsage(FormatMessage(321, argument));
            // The next argument is always taken as the value, even if it starts with "--". If an
            // option is repeated, QHash::insert keeps the last value.
            fValues.insert(name, arguments.at(++i));
        } else {
            throw ECliUsage(FormatMessage(320, argument));
        }
    }
}

void TCliArguments::expectPositional(int minimum, int maximum) const
{
    if (positionalCount() < minimum)
        throw ECliUsage(Messages.at(322));
    if (positionalCount() > maximum)
        throw ECliUsage(Messages.at(323));
}

QString TCliArguments::required(const QString &name) const
{
    const QString text = value(name);
    // An option given with an empty value fails here just as an absent one does.
    if (text.isEmpty())
        throw ECliUsage(FormatMessage(324, name));
    return text;
}

int TCliArguments::number(const QString &name, int fallback, int minimum, int maximum) const
{
    if (!isSet(name))
        return fallback;
    bool ok = false;
    // For example, "--dpi 96x" fails the conversion, and "--dpi 5" against a range of 10 to 1000
    // fails the range check. Both throw.
    const int result = value(name).toInt(&ok);
    if (!ok || result < minimum || result > maximum)
        throw ECliUsage(FormatMessage(326, name, minimum, maximum, value(name)));
    return result;
}

int TCliArguments::binary(const QString &name, int fallback) const
{
    if (!isSet(name))
        return fallback;
    const QString text = value(name);
    // Only the exact texts "0" and "1" are accepted; "01" or "true" throw.
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        throw ECliUsage(FormatMessage(325, name, text));
    return text.toInt();
}
