#include "devices/uAdbOutput.h"

#include "model/uMessages.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{

// adb's lines, whichever line ends it used.
QStringList outputLines(const QString &output)
{
    QStringList lines = output.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.remove(QLatin1Char('\r'));
    return lines;
}

// A "key:value" word of the long listing (usb:1-1, product:, model:, device:, transport_id:).
bool isListingField(const QString &word)
{
    static const QRegularExpression field(QStringLiteral("^[a-z_]+:\\S*$"));
    return field.match(word).hasMatch();
}

} // namespace

std::vector<TListedDevice> ParseDeviceListing(const QString &output)
{
    std::vector<TListedDevice> devices;
    for (const QString &line : outputLines(output)) {
        const QString trimmed = line.trimmed();
        // The heading and the server's own notes are not devices.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('*')) ||
            trimmed.startsWith(QLatin1String("List of devices")) ||
            trimmed.startsWith(QLatin1String("adb ")) || trimmed.startsWith(QLatin1String("cannot ")))
            continue;
        // The short listing separates with a tab, the long one pads with blanks.
        const QStringList words = trimmed.split(QRegularExpression(QStringLiteral("\\s+")));
        // "error: ..." and the like: a serial number never ends with a colon.
        if (words.size() < 2 || words.at(0).endsWith(QLatin1Char(':')))
            continue;
        TListedDevice device;
        device.serial = words.at(0);
        QStringList state;
        int i = 1;
        for (; i < words.size() && !isListingField(words.at(i)); ++i)
            state << words.at(i);
        device.state = state.join(QLatin1Char(' '));
        for (; i < words.size(); ++i)
            if (words.at(i).startsWith(QLatin1String("model:")))
                device.model = words.at(i).mid(6).replace(QLatin1Char('_'), QLatin1Char(' '));
        if (!device.state.isEmpty())
            devices.push_back(device);
    }
    return devices;
}

TDeviceProperties ParseDeviceProperties(const QString &output)
{
    // A value may itself hold ": " and brackets; the key never does.
    static const QRegularExpression property(QStringLiteral("^\\[([^\\]]+)\\]: \\[(.*)\\]\\s*$"));
    TDeviceProperties properties;
    for (const QString &line : outputLines(output)) {
        const QRegularExpressionMatch match = property.match(line);
        if (match.hasMatch() && !match.captured(2).isEmpty())
            properties.insert(match.captured(1), match.captured(2));
    }
    return properties;
}

TInstallOutcome ReadInstallOutput(int exitCode, const QString &output)
{
    TInstallOutcome outcome;
    const QStringList lines = outputLines(output);
    QString lastLine;
    for (const QString &line : lines) {
        if (line.trimmed() == QLatin1String("Success"))
            outcome.succeeded = exitCode == 0;
        if (!line.trimmed().isEmpty())
            lastLine = line.trimmed();
    }
    if (outcome.succeeded)
        return outcome;
    static const QRegularExpression failure(QStringLiteral("Failure \\[(.*)\\]"));
    static const QRegularExpression code(QStringLiteral("\\b(INSTALL_[A-Z_]+)\\b"));
    const QRegularExpressionMatch failed = failure.match(output);
    outcome.reason = failed.hasMatch() ? failed.captured(1) : lastLine;
    if (outcome.reason.isEmpty())
        outcome.reason = FormatMessage(487, exitCode);
    outcome.failureCode = code.match(outcome.reason).captured(1);
    return outcome;
}

bool AdbStartedServer(const QString &output)
{
    return output.contains(QLatin1String("daemon started successfully"));
}
