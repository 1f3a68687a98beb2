/*
 * Finds a Java runtime new enough for the tool jars and runs jars with it. FindJava walks
 * candidateRuntimes in order, reads each one's version through JavaMajorVersion, and stores the
 * first usable path in the global JavaCommand. RunJar calls FindJava when JavaCommand is still
 * empty, then starts the jar in ToolFolder with a UTF-8 locale and any secrets added to the
 * child's environment.
 */
#include "publish/uFindJre.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

// Written only by FindJava on success. A failed search leaves it empty, so the next RunJar
// searches again.
QString JavaCommand;

namespace {

constexpr int minimumJavaVersion = 9;

QStringList candidateRuntimes()
{
    QStringList candidates;
    // Candidate order sets priority: the bundled runtime comes before JAVA_HOME, which comes
    // before PATH.
    candidates << GetProgramFolder() + QStringLiteral("jre/bin/java");
    const QString javaHome = QProcessEnvironment::systemEnvironment().value(QStringLiteral("JAVA_HOME"));
    if (!javaHome.isEmpty())
        candidates << IncludeBackslash(javaHome) + QStringLiteral("bin/java");
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (!onPath.isEmpty())
        candidates << onPath;
    return candidates;
}

} // namespace

int JavaMajorVersion(const QString &versionOutput)
{
    // 'version "21"' leaves group 2 empty and gives 21. A lone 'version "1"' gives 0 through the
    // empty group 2, which counts as no version.
    static const QRegularExpression version(QStringLiteral("version \"(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = version.match(versionOutput);
    if (!match.hasMatch())
        return 0;
    const int first = match.captured(1).toInt();
    return first == 1 ? match.captured(2).toInt() : first;
}

QString FindJava()
{
    bool foundTooOld = false;
    for (const QString &candidate : candidateRuntimes()) {
        const QFileInfo info(candidate);
        // Missing or non-executable candidates are skipped and do not count as too old.
        if (!info.isFile() || !info.isExecutable())
            continue;
        int major = 0;
        try {
            major = JavaMajorVersion(RunAndCapture(candidate, {QStringLiteral("-version")}).output);
        } catch (const EPagelarkError &) {
            continue; // present but does not start: try the next one
        }
        if (major >= minimumJavaVersion) {
            JavaCommand = info.absoluteFilePath();
            return JavaCommand;
        }
        // Only a runtime that reported a version counts as too old. One whose output names no
        // version is treated as absent.
        if (major > 0)
            foundTooOld = true;
    }
    // These marker strings come back in place of a path, so callers must compare against them
    // before using the result.
    return foundTooOld ? QStringLiteral("NeedJre6Up") : QStringLiteral("JavaNotExists");
}

QString ToolFolder()
{
    return GetProgramFolder() + QStringLiteral("Tools/");
}

QString FindToolProgram(const QString &name)
{
    const QFileInfo local(ToolFolder() + name);
    if (local.isFile() && local.isExecutable())
        return local.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

TCaptureResult RunJar(const QString &jarName, const QStringList &arguments, TJobContext *job,
                      const TJarSecrets &secrets)
{
    if (JavaCommand.isEmpty())
        FindJava();
    // When no usable runtime was found, plain "java" is launched and left for the system to
    // resolve or fail.
    const QString java = JavaCommand.isEmpty() ? QStringLiteral("java") : JavaCommand;
    // Java decodes its arguments and file names by the locale: make it UTF-8, so names, passwords
    // and paths with letters beyond ASCII reach the jar as typed.
    TRunOptions options;
    options.workingFolder = ToolFolder();
    options.environment = QProcessEnvironment::systemEnvironment();
    options.environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Secrets are added only to this copy of the environment, so they reach the child process and
    // nothing else.
    for (const auto &[name, value] : secrets)
        options.environment.insert(name, value);
    options.job = job;
    return RunAndCapture(java, QStringList{QStringLiteral("-jar"), jarName} + arguments, options);
}
