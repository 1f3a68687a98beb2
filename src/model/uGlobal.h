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

// A file that is removed when the scope ends, unless it was renamed away: a failed or cancelled
// step leaves no half-written file behind.
class TPartialFile
{
public:
    explicit TPartialFile(QString path); // removes what lies at path already
    ~TPartialFile();
    TPartialFile(const TPartialFile &) = delete;
    TPartialFile &operator=(const TPartialFile &) = delete;
    const QString &path() const { return fPath; }

private:
    QString fPath;
};

bool CopyFolder(const QString &source, const QString &destination);
bool IsFolderWithoutFiles(const QString &path);
int CountFilesWithExt(const QString &folder, const QString &extension);
QString CleanFileName(const QString &text);
bool IsImageFile(const QString &path);
bool IsWebImageFile(const QString &path);

// ---- processes (argument lists, no shell: blanks and quotes reach the program intact) ----
class TJobContext;

struct TCaptureResult {
    int exitCode = -1;
    QString output; // standard output and standard error together
    bool timedOut = false;
};

struct TRunOptions {
    QString workingFolder;            // the program folder when empty
    QProcessEnvironment environment;  // the program's own when empty
    QByteArray input;                 // written to the program's standard input, which is then closed
    TJobContext *job = nullptr;       // cancelling it ends the program and throws ECancelled
    int timeoutMs = -1;               // the program is ended after that long (timedOut); -1 waits
};

// The command line as a log line shows it.
QString CommandLineText(const QString &program, const QStringList &arguments);
// Starts detached; returns 259 (still active) when started, -1 when not.
int RunNoWait(const QString &program, const QStringList &arguments);
// Runs hidden and waits on the calling thread (a window runs it in a job). Throws EPagelarkError
// when it cannot start.
TCaptureResult RunAndCapture(const QString &program, const QStringList &arguments,
                             const TRunOptions &options = {});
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
QStringList SplitText(const QString &text, const QString &delimiter, QChar escape, const QString &quotes);
