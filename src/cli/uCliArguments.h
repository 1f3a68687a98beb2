// The arguments of one command: positional ones in order, "--name value" options and "--flag" flags;
// "--" ends the options.
#pragma once

#include "model/uGlobal.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A command line the command cannot take: the front end prints it with the command's usage.
class ECliUsage : public EPagelarkError
{
public:
    using EPagelarkError::EPagelarkError;
};

class TCliArguments
{
public:
    // Throws ECliUsage for an option the command does not know or one whose value is missing.
    TCliArguments(const QStringList &arguments, const QStringList &valueOptions, const QStringList &flags);

    // Throws ECliUsage unless between minimum and maximum positional arguments were given.
    void expectPositional(int minimum, int maximum) const;
    QString positional(int index) const { return fPositional.value(index); }
    int positionalCount() const { return int(fPositional.size()); }
    bool isSet(const QString &name) const { return fFlags.contains(name) || fValues.contains(name); }
    QString value(const QString &name, const QString &fallback = QString()) const
    {
        return fValues.value(name, fallback);
    }
    // The option's value; throws ECliUsage when it is missing or empty.
    QString required(const QString &name) const;
    // The option as a whole number from minimum to maximum, or fallback when it is not given.
    int number(const QString &name, int fallback, int minimum, int maximum) const;
    // A switch given as 0 or 1, or fallback when it is not given.
    int binary(const QString &name, int fallback) const;

private:
    QStringList fPositional;
    QHash<QString, QString> fValues;
    QSet<QString> fFlags;
};
