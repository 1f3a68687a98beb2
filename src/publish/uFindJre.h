// Locating the Java runtime that runs the three tool jars, and running a jar.
#pragma once

#include "model/uGlobal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The runtime that FindJava settled on (empty until it found a usable one).
extern QString JavaCommand;

// Looks in the program folder's "jre/bin/java", then $JAVA_HOME/bin/java, then "java" on PATH,
// and keeps the first that runs and is version 9 or later (the jars need it). Returns its path, or
// "JavaNotExists" when none runs, or "NeedJre6Up" when the only runtimes found are too old.
QString FindJava();

// The major version a "java -version" text names ("1.8.0_292" is 8, "17.0.15" is 17); 0 when none.
int JavaMajorVersion(const QString &versionOutput);

// The folder the jars live in and run from: the program folder + "Tools/".
QString ToolFolder();

// An outside tool such as zipalign or adb: the tool folder's copy first, then the one on PATH;
// empty when there is none.
QString FindToolProgram(const QString &name);

// Secrets for a jar, passed in its environment by name (the key tool and jar signer read a password
// option written "-storepass:env NAME" from there), never on its command line, which any local user
// can read while it runs.
using TJarSecrets = QList<QPair<QString, QString>>;

// Runs a jar of the tool folder with JavaCommand, in the tool folder, and returns what it printed.
// Cancelling job ends it.
TCaptureResult RunJar(const QString &jarName, const QStringList &arguments, TJobContext *job = nullptr,
                      const TJarSecrets &secrets = {});
