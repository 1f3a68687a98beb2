// What today's phones and stores require of a built package, checked with the real tools.
#pragma once

#include "model/uGlobal.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

// The requirements the package misses, one line each; empty when it meets them all: signatures of
// schemes v1, v2 and v3 that apksigner verifies down to Android 5 (API 21), 4-byte alignment with
// native code on page boundaries, resources.arsc stored, target SDK 35 and minimum SDK 21.
inline QStringList apkAcceptanceFailures(const QString &apk)
{
    const auto run = [&apk](const char *program, QStringList arguments) {
        TRunOptions options;
        options.workingFolder = QDir::tempPath();
        return RunAndCapture(QLatin1String(program), arguments << apk, options);
    };
    const auto hasLine = [](const QString &output, const QString &pattern) {
        const QRegularExpression line(QLatin1Char('^') + pattern + QLatin1Char('$'),
                                      QRegularExpression::MultilineOption);
        return line.match(output).hasMatch();
    };
    QStringList failures;
    const TCaptureResult verify = run("apksigner", {"verify", "-v", "--min-sdk-version", "21"});
    for (const QString scheme : {"v1", "v2", "v3"})
        if (verify.exitCode != 0 || !hasLine(verify.output, "Verified using " + scheme + " scheme .*: true"))
            failures << "not verified with scheme " + scheme + " from API 21:\n" + verify.output;
    const TCaptureResult aligned = run("zipalign", {"-c", "-p", "4"});
    if (aligned.exitCode != 0)
        failures << "zipalign -c -p 4 refuses it:\n" + aligned.output;
    const TCaptureResult listing = run("aapt", {"list", "-v"});
    if (!hasLine(listing.output, " +\\d+ +Stored .* resources\\.arsc"))
        failures << "resources.arsc is compressed:\n" + listing.output;
    const TCaptureResult badging = run("aapt", {"dump", "badging"});
    for (const QString line : {"sdkVersion:'21'", "targetSdkVersion:'35'"})
        if (!hasLine(badging.output, QRegularExpression::escape(line)))
            failures << "aapt dump badging lacks " + line + ":\n" + badging.output;
    return failures;
}
