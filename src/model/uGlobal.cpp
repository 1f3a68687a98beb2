/*
 * Helpers for folder paths, file lists, external programs, number texts and text splitting. Folder
 * paths end with '/', added by IncludeBackslash, and GetProgramFolder first reads a shared
 * override that SetProgramFolder fills. RunAndCapture starts a program from an argument list,
 * feeds and closes its input, and polls in short waits so a job cancel or time limit can end it.
 * Number texts use '.' as separator whatever the locale.
 */
#include "model/uGlobal.h"

#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTime>
#include <QUrl>
#include <QUuid>

#include <ctime>

namespace {

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

bool extensionInList(const QString &path, const QString &list)
{
    // Only the file name is searched, so a dot in a folder name is never taken for an extension;
    // "Photo.JPG" gives ".jpg".
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    // A substring test, so ".jp" counts as well; callers rely on the old behaviour.
    return list.contains(name.mid(dot).toLower());
}

QString decodeOutput(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    // A byte order mark picks the encoding; the decoded mark is dropped, and any decoding error
    // gives an empty text rather than a partly wrong one.
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        QString text = decoder.decode(bytes);
        if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
            text.remove(0, 1);
        return decoder.hasError() ? QString() : text;
    }
    QStringDecoder decoder(QStringDecoder::System);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

qint64 millisecondsSinceStart()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

// ---------------------------------------------------------------- paths and folders

QString IncludeBackslash(const QString &path)
{
    // An empty path stays empty instead of becoming the root "/"; "/tmp" gives "/tmp/".
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString ExcludeBackslash(const QString &path)
{
    // Removes one trailing '/' only: "a//" gives "a/", and "/" gives an empty text.
    if (path.endsWith(QLatin1Char('/')))
        return path.left(path.size() - 1);
    return path;
}

QString GetTempFolder()
{
    return IncludeBackslash(QDir::tempPath());
}

QString FileNameWithoutExt(const QString &path)
{
    const QString name = StoredFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Cuts at the last dot of the name: "x/b.tar.gz" gives "b.tar"; a name without a dot comes
    // back whole.
    return dot < 0 ? name : name.left(dot);
}

QString StoredFileName(const QString &path)
{
    // With neither separator both searches give -1, so mid(0) returns the whole path; C:\a\b.png
    // gives b.png.
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString GetSpecialFolder(int folderId)
{
    constexpr int personalFolder = 5;
    const auto location =
        folderId == personalFolder ? QStandardPaths::DocumentsLocation : QStandardPaths::HomeLocation;
    return ExcludeBackslash(QStandardPaths::writableLocation(location));
}

QString GetWorkingFolder()
{
    return IncludeBackslash(GetSpecialFolder(5)) + QStringLiteral("Vendrix/Pagelark/");
}

QString GetProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    if (QCoreApplication::instance())
        return IncludeBackslash(QCoreApplication::applicationDirPath());
    // Without an application object, the running executable's /proc link is resolved and its file
    // name cut off.
    return IncludeBackslash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2));
}

void SetProgramFolder(const QString &folder)
{
    // An empty folder stays empty through IncludeBackslash, which clears the override.
    programFolderOverride() = IncludeBackslash(folder);
}

QString VideoPlayerImagePath()
{
    return GetProgramFolder() + QStringLiteral("Resources/videoPlayer.bmp");
}

QString PlayButtonImagePath()
{
    return GetProgramFolder() + QStringLiteral("Resources/playButton.png");
}

TPartialFile::TPartialFile(QString path) : fPath(std::move(path))
{
    // Whatever already lies at the path is removed, so the step starts from nothing.
    QFile::remove(fPath);
}

TPartialFile::~TPartialFile()
{
    // A file renamed away before this runs is no longer at fPath, so only an unfinished file is
    // removed.
    QFile::remove(fPath);
}

bool CopyFolder(const QString &source, const QString &destination)
{
    const QString from = IncludeBackslash(source);
    const QString to = IncludeBackslash(destination);
    // The destination tree is created as a whole; if that fails, nothing is copied.
    if (!QDir(to).exists() && !QDir().mkpath(to))
        return false;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == QLatin1String(".svn"))
            continue;
        const QString target = to + entry.fileName();
        if (entry.isDir()) {
            // An existing subfolder is deleted first, so the copy replaces it instead of merging
            // into it.
            if (QDir(target).exists())
                DeleteFolder(target);
            CopyFolder(entry.absoluteFilePath(), target);
        } else {
            if (QFileInfo::exists(target))
                QFile::remove(target);
            // The first file that fails to copy ends the copy with false; files copied before it
            // stay.
            if (!QFile::copy(entry.absoluteFilePath(), target))
                return false;
        }
    }
    return true;
}

bool IsFolderWithoutFiles(const QString &path)
{
    QDir dir(path);
    // A missing folder counts as without files; subfolders never count, only files, hidden and
    // system ones included.
    if (!dir.exists())
        return true;
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

int CountFilesWithExt(const QString &folder, const QString &extension)
{
    QDir dir(folder);
    if (!dir.exists())
        return 0;
    QString ext = extension;
    // "png" and ".png" both give the pattern "*.png".
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return dir.entryList({QStringLiteral("*.") + ext}, QDir::Files | QDir::Hidden | QDir::System).size();
}

QString CleanFileName(const QString &text)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString result;
    result.reserve(text.size());
    // Refused characters are dropped, not replaced: "a:b?.txt" gives "ab.txt".
    for (QChar c : text)
        if (!refused.contains(c))
            result.append(c);
    return result;
}

bool IsImageFile(const QString &path)
{
    return extensionInList(path, QStringLiteral(".jpg|.jpeg|.jpe|.jif|.gif|.png|.tif|.tiff|.fax|.g3n|.bmp|.ico|"
                                                ".pcx|.dib|.rle"));
}

bool IsWebImageFile(const QString &path)
{
    return extensionInList(path, QStringLiteral(".jpg|.gif|.png|.jpeg"));
}

// ---------------------------------------------------------------- processes

QString CommandLineText(const QString &program, const QStringList &arguments)
{
    QStringList parts;
    // Quotes only empty texts and those holding a blank or a double quote: program "my app" with
    // arguments -x and an empty one gives "my app" -x "".
    auto quoted = [](const QString &s) {
        return s.isEmpty() || s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char('"'))
                   ? QLatin1Char('"') + s + QLatin1Char('"')
                   : s;
    };
    parts << quoted(program);
    for (const QString &argument : arguments)
        parts << quoted(argument);
    return parts.join(QLatin1Char(' '));
}

int RunNoWait(const QString &program, const QStringList &arguments)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QDir::currentPath(), &pid))
        return -1;
    constexpr int stillActive = 259;
    return stillActive;
}

TCaptureResult RunAndCapture(const QString &program, const QStringList &arguments, const TRunOptions &options)
{
    QProcess process;
    if (!options.environment.isEmpty())
        process.setProcessEnvironment(options.environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(options.workingFolder.isEmpty() ? GetProgramFolder() : options.workingFolder);
    process.start(program, arguments);
    // Waits without limit for the start; a failure becomes EPagelarkError with the command line
    // and Qt's error text.
    if (!process.waitForStarted(-1))
        throw EPagelarkError(FormatMessage(270, CommandLineText(program, arguments), process.errorString()));
    if (!options.input.isEmpty())
        process.write(options.input);
    // Closing input even when nothing was written lets a program reading standard input see its
    // end instead of waiting forever.
    process.closeWriteChannel();
    TCaptureResult result;
    QElapsedTimer running;
    running.start();
    // Short waits, so a cancel or the time limit ends the program within a tenth of a second.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        const bool late = options.timeoutMs >= 0 && running.elapsed() > options.timeoutMs;
        if (IsCancelled(options.job) || late) {
            process.kill();
            process.waitForFinished(-1);
            // The program is killed and reaped before CheckCancelled, so it is already gone when a
            // cancel ends this call.
            CheckCancelled(options.job);
            result.timedOut = true;
            break;
        }
    }
    result.output = decodeOutput(process.readAll());
    // A crash or a kill gives -1 rather than whatever exit code the system reports.
    result.exitCode = process.exitStatus() == QProcess::NormalExit && !result.timedOut ? process.exitCode() : -1;
    return result;
}

void ShellOpen(const QString &file, const QString &parameters)
{
    if (!parameters.trimmed().isEmpty()) {
        // With parameters the file is started as a program, the parameters split like a command
        // line.
        RunNoWait(file, QProcess::splitCommand(parameters));
        return;
    }
    // Without parameters the desktop's default handler opens the file; a relative name is resolved
    // against the program folder.
    const QUrl url = QUrl::fromUserInput(file, GetProgramFolder(), QUrl::AssumeLocalFile);
    QDesktopServices::openUrl(url);
}

// ---------------------------------------------------------------- numbers and texts

bool IsNumberText(const QString &text)
{
    const QString t = text.trimmed();
    int dots = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c == QLatin1Char('-')) {
            // A '-' is refused only when the first one is not at the start: "-5" passes, "5-"
            // fails.
            if (t.indexOf(QLatin1Char('-')) == i && i != 0)
                return false;
        } else if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return dots <= 1;
}

double TextToNumber(const QString &text)
{
    if (!IsNumberText(text))
        return 0;
    const QString t = text.trimmed();
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return t.toLongLong();
    // "-12.5" gives whole "12" and fraction "5", 12 + 5/10 = 12.5, and the '-' makes it -12.5.
    QString whole = t.left(dot);
    whole.remove(QLatin1Char('-'));
    // At most nine fraction digits are read: "0.1234567891" gives 0.123456789.
    const QString fraction = t.mid(dot + 1).left(9).remove(QLatin1Char('-'));
    double value = double(whole.toLongLong());
    if (!fraction.isEmpty()) {
        double scale = 1;
        for (int i = 0; i < fraction.size(); ++i)
            scale *= 10;
        value += double(fraction.toLongLong()) / scale;
    }
    return t.contains(QLatin1Char('-')) ? -value : value;
}

QString FormatDecimal(int minimumLength, int decimals, double value)
{
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        text = QStringLiteral("0.00");
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0 && decimals < 1)
        text.truncate(dot);
    if (!text.contains(QLatin1Char('.')) && decimals > 0)
        text += QLatin1Char('.');
    if (decimals > 0) {
        text += QStringLiteral("0000000000");
        // Padding with zeros and cutting keeps exactly decimals digits without rounding:
        // minimumLength 6, decimals 2 and 3.14159 give "3.14", then "003.14".
        text.truncate(text.indexOf(QLatin1Char('.')) + 1 + decimals);
    }
    while (text.size() < minimumLength)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString MemoTextToBr(const QString &memoText)
{
    QString text = memoText;
    // Windows line ends go first, so "\r\n" becomes one <br> with no stray carriage return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    // Line breaks typed on this platform are bare line feeds; they are line breaks all the same.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    text.remove(QStringLiteral("&#xA;"));
    return text;
}

QString BrToMemoText(const QString &text)
{
    QString memo = text;
    memo.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return memo;
}

QString NumberToLetters(qint64 n)
{
    QString letters;
    while (n > 0) {
        // Counts from 1 like spreadsheet columns: 26 gives Z, and 28 gives AB (27 yields 'B', then
        // 1 yields 'A'); 0 and below give an empty text.
        --n;
        letters.prepend(QChar('A' + int(n % 26)));
        n /= 26;
    }
    return letters;
}

QString UniqueLetters()
{
    const qint64 days = QDate(1, 1, 1).daysTo(QDate::currentDate()) + 1;
    const qint64 msOfDay = QTime(0, 0).msecsTo(QTime::currentTime());
    const qint64 ticks = millisecondsSinceStart() & 0xFFFFFFFF;
    return NumberToLetters(days) + NumberToLetters(msOfDay) + NumberToLetters(ticks);
}

QStringList SplitText(const QString &text, const QString &delimiter, QChar escape, const QString &quotes)
{
    QStringList list;
    QString item;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The escape copies the next character literally, delimiter or quote alike; a trailing
        // escape adds nothing.
        if (!escape.isNull() && c == escape) {
            if (i + 1 < text.size())
                item += text.at(i + 1);
            ++i;
        } else if (c.unicode() <= 255 && quotes.contains(c)) {
            quoted = !quoted;
        } else if (quoted) {
            item += c;
        } else if (!delimiter.isEmpty() && c == delimiter.at(0) &&
                   QStringView(text).mid(i).startsWith(delimiter)) {
            list << item;
            item.clear();
            i += delimiter.size() - 1;
        } else {
            item += c;
        }
    }
    // The last item is always added, so an empty text gives one empty item.
    list << item;
    return list;
}
