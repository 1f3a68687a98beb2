// A stand-in adb in a test's own folder (never on PATH), answering with the recordings of real
// devices in tests/data/adb/. It sits where an Android SDK keeps adb, so the program finds it through
// the SDK path setting as well.
#pragma once

#include "devices/uADB.h"
#include "model/uMessages.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// A message as the program shows it, filled with plain texts and numbers of the test's own.
template <class... Args> QString ShownMessage(int index, const Args &...arguments)
{
    return FormatText(Messages.at(size_t(index)), QVariantList{QVariant(arguments)...});
}

// Limits short enough that a hanging stand-in is given up at once.
inline TAdbTimeouts ShortAdbTimeouts()
{
    TAdbTimeouts timeouts;
    timeouts.listMs = 400;
    timeouts.propertiesMs = 400;
    timeouts.installMs = 400;
    timeouts.serverMs = 2000;
    return timeouts;
}

// The port of an adb server of this test's own, for the tests that run the real adb (through
// ANDROID_ADB_SERVER_PORT): a server another program uses is never touched.
inline QByteArray OwnAdbServerPort()
{
    return QByteArray::number(20000 + QCoreApplication::applicationPid() % 20000);
}

class TAdbStandIn
{
public:
    // sdkFolder: the stand-in becomes sdkFolder/platform-tools/adb.
    explicit TAdbStandIn(const QString &sdkFolder) : fSdk(QDir(sdkFolder).absolutePath() + QLatin1Char('/'))
    {
        QDir().mkpath(folder());
        QFile::remove(program());
        QFile::copy(recording(QStringLiteral("adb-standin.sh")), program());
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString recording(const QString &name) { return QStringLiteral(PAGELARK_TEST_DATA "adb/") + name; }

    const QString &sdk() const { return fSdk; }
    QString folder() const { return fSdk + QStringLiteral("platform-tools/"); }
    QString program() const { return folder() + QStringLiteral("adb"); }

    // question: devices, getprop-SERIAL, install-SERIAL; the answer is a recording of tests/data/adb/.
    void answer(const QString &question, const QString &recordingName, int exitCode = 0) const
    {
        answerText(question, ReadTestFile(recording(recordingName)), exitCode);
    }
    void answerText(const QString &question, const QByteArray &text, int exitCode = 0) const
    {
        QFile::remove(folder() + question + QStringLiteral(".hang"));
        WriteTestFile(folder() + question + QStringLiteral(".txt"), text);
        WriteTestFile(folder() + question + QStringLiteral(".rc"), QByteArray::number(exitCode));
    }
    // Each entry "SERIAL=recording": what that device answers to getprop.
    void answerProperties(const QStringList &entries) const
    {
        for (const QString &entry : entries)
            answer(QStringLiteral("getprop-") + entry.section(QLatin1Char('='), 0, 0),
                   entry.section(QLatin1Char('='), 1));
    }
    void hang(const QString &question) const
    {
        WriteTestFile(folder() + question + QStringLiteral(".hang"), {});
    }

    // Forgets every answer and call.
    void reset() const
    {
        for (const QString &name : QDir(folder()).entryList(QDir::Files))
            if (name != QLatin1String("adb"))
                QFile::remove(folder() + name);
    }

    // One line per call: its arguments, each in brackets.
    QStringList calls() const
    {
        return QString::fromUtf8(ReadTestFile(folder() + QStringLiteral("calls.log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString fSdk;
};
