// Running the real pagelark-cli from a test.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct TCliRun {
    int exitCode = -1; // -1 when it crashed or did not end in time
    QString out;
    QString err;
};

// environment: the program's (the test's own, where it set HOME and the like) unless given.
inline TCliRun RunCli(const QStringList &arguments,
                      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program chooses offscreen itself
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark-cli"), arguments);
    TCliRun result;
    if (!process.waitForFinished(300000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
