// Shared path, folder, process, number and text helpers used by every part of Pagelark.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <exception>

// The one exception class of the program: its text is what the window or the command line shows.
class EPagelarkError : public std::exception
{
public:
    explicit EPagelarkError(QString message) : fMessage(std::move(message)), fUtf8(fMessage.toUtf8()) {}
    const QString &message() const { return fMessage; }
    const char *what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};

// ---- paths and folders (folder paths end with '/') ----
QString IncludeBackslash(const QString &path);
QString ExcludeBackslash(const QString &path);
QString GetTempFolder();
QString FileNameWithoutExt(const QString &path);
// The file name part of a stored path: both '\' (documents written on Windows) and '/' separate folders.
QString StoredFileName(const QString &path);

QString GetWorkingFolder();
QString GetProgramFolder();
// Only the Documents folder (shell folder 5) is known here; other identifiers give the home folder.
QString GetSpecialFolder(int folderId);
// Tests point the program folder at a tree of their own; empty restores the executable's folder.
void SetProgramFolder(const QString &folder);

QString VideoPlayerImagePath();
QString PlayButtonImagePath();

bool DeleteFolder(const QString &path);
bool CopyFolder(const QString &source, const QString &destination);
bool IsFolderWithoutFiles(const QString &path);
int CountFilesWithExt(const QString &folder, const QString &extension);
QString CleanFileName(const QString &text);
bool IsImageFile(const QString &path);
bool IsWebImageFile(const QString &path);

// ---- processes (argument lists, no shell: blanks and quotes reach the program intact) ----
struct TCaptureResult {
    int exitCode = -1;
    QString output; // standard output and standard error together
};

// The command line as a log line shows it.
QString CommandLineText(const QString &program, const QStringList &arguments);
// Waits while the event loop keeps running; -1 when the program could not be started.
int RunAndWait(const QString &program, const QStringList &arguments);
// Starts detached; returns 259 (still active) when started, -1 when not.
int RunNoWait(const QString &program, const QStringList &arguments);
// Runs hidden in workingFolder (the program folder when empty). Throws EPagelarkError when it cannot start.
// An empty environment means the program's own.
TCaptureResult RunAndCapture(const QString &program, const QStringList &arguments,
                             const QString &workingFolder = QString(),
                             const QProcessEnvironment &environment = QProcessEnvironment());
// Ends the processes this program started whose file name or full path equals name (any letter case).
bool KillProcessByName(const QString &name, bool onlyWithoutWindow);
// Processes started elsewhere in the program (conversions, installs) register themselves here,
// so KillProcessByName can end them and nothing else.
void RegisterStartedProcess(qint64 processId, const QString &program);
void UnregisterStartedProcess(qint64 processId);
// There is no portable way to ask for another process's top-level window: no process has one here.
bool FindProcessWindow(qint64 processId);
void RaiseLastSystemError(bool ok);
void ShellOpen(const QString &file, const QString &parameters = QString());

// ---- numbers and texts ('.' is the decimal separator whatever the locale) ----
bool IsNumberText(const QString &text);
double TextToNumber(const QString &text);
QString FormatDecimal(int minimumLength, int decimals, double value);
QString NewGuidText();
QString MemoTextToBr(const QString &memoText);
QString BrToMemoText(const QString &text);
QString NumberToLetters(qint64 n);
QString UniqueLetters();
QByteArray ToAnsiText(const QString &text);
QStringList SplitText(const QString &text, const QString &delimiter, QChar escape, const QString &quotes);
