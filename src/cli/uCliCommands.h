// The commands of pagelark-cli. A new command is one entry of the table in uCliCommands.cpp and a
// handler: the dispatch and the help text come from the table.
#pragma once

#include "model/uMagazine.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <atomic>
#include <vector>

class TCliArguments;
class TJobContext;
struct TLoadReport;

// Output of a command: results go to out, notes (warnings) and progress to err. job carries the
// progress to err and is cancelled by an interrupt (Ctrl+C).
struct TCliOutput {
    QTextStream &out;
    QTextStream &err;
    TJobContext &job;
};

struct TCliCommand {
    const char *name;
    const char *usage; // the arguments after the command's name
    const char *help;  // what it does, one paragraph
    QStringList valueOptions;
    QStringList flags;
    // Throws EPagelarkError on failure (ECliUsage for a command line it cannot take).
    void (*run)(const TCliArguments &arguments, TCliOutput &output);
};

const std::vector<TCliCommand> &CliCommands();

// Runs the command named by the first argument; returns the exit code (0 success, 1 failure,
// 2 a command line that cannot be taken, 130 interrupted). Errors go to standard error. While
// interrupted is set the command's work counts as cancelled.
int RunCli(const QStringList &arguments, const std::atomic<bool> *interrupted = nullptr);

// The files a loaded document names but are missing, as a note on err.
void WarnMissingFiles(const TLoadReport &report, TCliOutput &output);
// The magazine of a document, with the note on missing files; settings the document lacks keep the
// program's defaults, so what a command does depends on the document only.
TMagazine LoadCliMagazine(const QString &project, TCliOutput &output);

// The handlers.
void CliShow(const TCliArguments &arguments, TCliOutput &output);
void CliExport(const TCliArguments &arguments, TCliOutput &output);
void CliImport(const TCliArguments &arguments, TCliOutput &output);
void CliBuild(const TCliArguments &arguments, TCliOutput &output);
void CliAddPages(const TCliArguments &arguments, TCliOutput &output);
void CliDevices(const TCliArguments &arguments, TCliOutput &output);
void CliInstall(const TCliArguments &arguments, TCliOutput &output);
