// Locating the Java runtime that runs the tool jars and apksigner, and running a jar.
#pragma once

#include "model/uGlobal.h"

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

// apksigner's jar, run like the jars above: the tool folder's "apksigner.jar" first, then the one
// of the apksigner program on PATH (beside it as Debian installs it, or in its lib/ as the SDK's
// build tools have it); empty when there is none.
QString FindApkSignerJar();

// Runs a jar of the tool folder (or one given by its full path) with JavaCommand, in the tool
// folder, and returns what it printed. Cancelling job ends it. secrets: variables added to its
// environment, for values such as passwords that must not show in the process list as arguments
// would.
TCaptureResult RunJar(const QString &jarName, const QStringList &arguments, TJobContext *job = nullptr,
                      const QProcessEnvironment &secrets = QProcessEnvironment());
