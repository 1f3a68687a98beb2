/*
 * Finds a Ghostscript root folder, the folder holding bin/. It tries the console program found on
 * PATH first, then scans the version folders under fixed parents. The program name and its path
 * are built from a root, and CurrentGhostscriptRoot chooses between the user's own path and a new
 * search.
 */
#include "import/uGhostscript.h"

#include "model/uGlobal.h"
#include "model/uUserConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace
{

// Built once. The PATH lookup uses only the first name; GhostscriptConsoleName tries the names in
// order.
const QStringList &consoleNames()
{
#ifdef Q_OS_WIN
    static const QStringList names{QStringLiteral("gswin32c.exe"), QStringLiteral("gswin64c.exe")};
#else
    static const QStringList names{QStringLiteral("gs")};
#endif
    return names;
}

// The folder above the bin/ folder that holds the "gs" found on PATH; empty otherwise.
QString rootOfGhostscriptOnPath()
{
    const QString found = QStandardPaths::findExecutable(consoleNames().constFirst());
    if (found.isEmpty())
        return QString();
    QDir bin = QFileInfo(found).absoluteDir();
    // The program must sit in a folder named bin; cdUp fails at the top of the file system.
    if (bin.dirName() != QLatin1String("bin") || !bin.cdUp())
        return QString();
    return ExcludeBackslash(bin.absolutePath());
}

} // namespace

QString SearchGhostscriptPath()
{
    QString root = rootOfGhostscriptOnPath();
    // Stops at the first root found. For example, gs found at /usr/bin/gs gives /usr, and neither
    // /opt nor /usr/local is scanned.
    for (const char *parent : {"/opt", "/usr/local"}) {
        if (!root.isEmpty())
            break;
        root = SearchGhostscriptFolder(QString::fromLatin1(parent));
    }
    return root;
}

QString SearchGhostscriptFolder(const QString &parent)
{
    const QString gsFolder = IncludeBackslash(parent) + QStringLiteral("gs/");
    if (parent.isEmpty() || !QFileInfo(parent).isDir() || !QFileInfo(gsFolder).isDir())
        return QString();
    double best = 0;
    QString kept;
    const QStringList entries = QDir(gsFolder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        const QString name = entry.toLower();
        if (!name.contains(QLatin1String("gs")))
            continue;
        bool ok = false;
        // The C locale always reads '.' as the decimal point. For example, "gs9.56" gives 9.56 and
        // "gs10.02" gives 10.02, which wins; a name that does not parse counts as 0 and is never
        // kept.
        double version = QLocale::c().toDouble(name.mid(2), &ok);
        if (!ok)
            version = 0;
        if (version > best) {
            best = version;
            kept = name;
        }
    }
    return kept.isEmpty() ? QString() : gsFolder + kept;
}

QString GhostscriptConsoleName(const QString &root)
{
    const QString base = ExcludeBackslash(root);
    if (base.isEmpty())
        return QString();
    for (const QString &name : consoleNames())
        if (QFileInfo::exists(base + QStringLiteral("/bin/") + name))
            return name;
    return QString();
}

QString GhostscriptProgram(const QString &root)
{
    const QString name = GhostscriptConsoleName(root);
    return name.isEmpty() ? QString() : ExcludeBackslash(root) + QStringLiteral("/bin/") + name;
}

QString CurrentGhostscriptRoot(const TUser &user)
{
    // A gsPathType of 1 means the path was set by hand; any other value searches again on each
    // call.
    return user.gsPathType() == 1 ? ExcludeBackslash(user.gsPath()) : SearchGhostscriptPath();
}
