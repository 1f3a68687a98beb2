#include "cli/uCliArguments.h"

TCliArguments::TCliArguments(const QStringList &arguments, const QStringList &valueOptions, const QStringList &flags)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QStringLiteral("--")) || argument == QStringLiteral("--")) {
            fPositional.append(argument);
            continue;
        }
        const QString name = argument.mid(2);
        if (flags.contains(name)) {
            fFlags.insert(name);
        } else if (valueOptions.contains(name)) {
            if (i + 1 >= arguments.size())
                throw ECliUsage(QStringLiteral("The option %1 needs a value.").arg(argument));
            fValues.insert(name, arguments.at(++i));
        } else {
            throw ECliUsage(QStringLiteral("Unknown option %1.").arg(argument));
        }
    }
}

void TCliArguments::expectPositional(int minimum, int maximum) const
{
    if (positionalCount() < minimum)
        throw ECliUsage(QStringLiteral("Too few arguments."));
    if (positionalCount() > maximum)
        throw ECliUsage(QStringLiteral("Too many arguments."));
}
