/*
 * Implements the path rules of the header with POSIX calls. Names taken from data are checked as
 * single components, and containment is checked on resolved folders. Deletion walks a tree through
 * folder descriptors opened with O_NOFOLLOW, so links are unlinked and never entered.
 * PrivateTempFolder and MakeUniqueFolder make owner-only folders. TWorkFolder owns one such folder
 * and deletes it in its destructor unless moveTo or replace renamed it into place, which clears
 * its path.
 */
#include "model/uSafePaths.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Longest name, in bytes, that IsSafePathComponent accepts; it is compared with the UTF-8 length,
// so a name of 100 three-byte characters (300 bytes) is refused.
constexpr int longestComponent = 255;

// Removes the entry name of the open folder parentFd; folders are opened without following links,
// so a link swapped in while deleting cannot lead outside.
bool removeTreeAt(int parentFd, const char *name)
{
    struct stat info {
    };
    // Because links are not followed at this step, a link is unlinked like a file below; an entry
    // that is already gone counts as removed.
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    // Names are collected before anything is removed, because POSIX leaves it unspecified whether
    // readdir reports entries removed while the stream is open.
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
    bool removed = true;
    for (const std::string &entry : names)
        removed = removeTreeAt(::dirfd(dir), entry.c_str()) && removed;
    ::closedir(dir);
    // The folder itself can be removed only once its entries are gone, so this comes last.
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && removed;
}

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(ExcludeBackslash(folder)).canonicalFilePath();
    // Empty when the folder does not exist or cannot be resolved; otherwise the result ends with a
    // separator, so prefix tests compare whole components: root /a/b/ does not match /a/bc/x.
    return canonical.isEmpty() ? QString() : IncludeBackslash(canonical);
}

// A folder made readable by its owner only, or refused when it is not a plain folder of ours.
void makePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(ExcludeBackslash(path));
    // An existing entry is accepted here and checked below, because it may be a link or another
    // user's folder.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(path)));
    struct stat info {
    };
    // lstat, not stat, so a link of that name fails the folder test instead of being followed.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw EPagelarkError(FormatMessage(402, QDir::toNativeSeparators(path)));
    // Group or other permission bits left on an existing folder are removed.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        throw EPagelarkError(FormatMessage(402, QDir::toNativeSeparators(path)));
}

} // namespace

bool IsSafePathComponent(const QString &name)
{
    if (name.isEmpty() || name.toUtf8().size() > longestComponent)
        return false;
    // A name of only dots, such as "." , ".." or "...", is refused.
    if (name.count(QLatin1Char('.')) == name.size())
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString SafePathComponent(const QString &name, const QString &source)
{
    if (!IsSafePathComponent(name))
        throw EPagelarkError(FormatMessage(400, QDir::toNativeSeparators(source)));
    return name;
}

bool IsInsideFolder(const QString &path, const QString &folder)
{
    const QString root = canonicalFolder(folder);
    // The last component is kept unresolved; only its parent folder is canonicalised.
    const QFileInfo target(ExcludeBackslash(QFileInfo(path).absoluteFilePath()));
    const QString parent = canonicalFolder(target.absolutePath());
    if (root.isEmpty() || parent.isEmpty() || !IsSafePathComponent(target.fileName()))
        return false;
    // Both tests need the separator-terminated root as a prefix; a path equal to folder fails,
    // since its parent lies above the root.
    return (parent + target.fileName()).startsWith(root) && parent.startsWith(root);
}

bool ExistsOrLink(const QString &path)
{
    const QFileInfo info(ExcludeBackslash(path));
    return info.exists() || info.isSymLink();
}

bool DeleteFolder(const QString &path)
{
    const QFileInfo target(ExcludeBackslash(QFileInfo(path).absoluteFilePath()));
    if (!target.exists() && !target.isSymLink())
        return false;
    // The parent path is opened normally, but removeTreeAt gets only the last name and examines it
    // without following links, so a target that is a link is itself removed.
    const int parentFd =
        ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return false;
    const bool removed = removeTreeAt(parentFd, QFile::encodeName(target.fileName()).constData());
    ::close(parentFd);
    return removed;
}

void DeleteOwnFolder(const QString &path)
{
    const bool own = IsInsideFolder(path, GetWorkingFolder()) || IsInsideFolder(path, PrivateTempFolder());
    if (!own)
        throw EPagelarkError(FormatMessage(401, QDir::toNativeSeparators(path)));
    // DeleteFolder also answers false for a path that was already gone; only something still
    // present is an error.
    if (!DeleteFolder(path) && (QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
        throw EPagelarkError(FormatMessage(330, QDir::toNativeSeparators(path)));
}

QString PrivateTempFolder()
{
    // The user id in the name gives each user a separate folder; both levels go through
    // makePrivateFolder.
    const QString user = IncludeBackslash(QDir::tempPath()) + QStringLiteral("Vendrix-") +
                         QString::number(::geteuid()) + QLatin1Char('/');
    makePrivateFolder(user);
    const QString folder = user + QStringLiteral("Pagelark/");
    makePrivateFolder(folder);
    return folder;
}

QString MakeUniqueFolder(const QString &parent, const QString &prefix)
{
    QByteArray pattern = QFile::encodeName(IncludeBackslash(parent) + prefix + QStringLiteral("XXXXXX"));
    // mkdtemp rewrites the six X characters inside pattern in place and makes the folder with mode
    // 0700, so the decoded pattern is the new folder's name.
    if (!::mkdtemp(pattern.data()))
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(IncludeBackslash(parent) + prefix)));
    return IncludeBackslash(QFile::decodeName(pattern));
}

TWorkFolder::~TWorkFolder()
{
    // The path is empty after a successful move, so a folder that was put in place is left alone.
    if (!fPath.isEmpty())
        DeleteFolder(fPath);
}

void TWorkFolder::moveTo(const QString &target)
{
    if (std::rename(QFile::encodeName(ExcludeBackslash(fPath)).constData(),
                    QFile::encodeName(ExcludeBackslash(target)).constData()) != 0)
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(target)));
    // Cleared only after the rename succeeded, so after a failed move the destructor still deletes
    // the work folder.
    fPath.clear();
}

void TWorkFolder::replace(const QString &target)
{
    if (!ExistsOrLink(target)) {
        moveTo(target);
        return;
    }
    // Made in target's own folder so that both renames stay on one file system; aside is deleted
    // on scope exit, taking the old target with it once the new folder is in place.
    TWorkFolder aside(QFileInfo(ExcludeBackslash(target)).absolutePath(), QStringLiteral(".replaced-"));
    const QByteArray old = QFile::encodeName(aside.path() + QStringLiteral("old"));
    const QByteArray place = QFile::encodeName(ExcludeBackslash(target));
    if (std::rename(place.constData(), old.constData()) != 0)
        throw EPagelarkError(FormatMessage(330, QDir::toNativeSeparators(target)) + QLatin1Char('\n') +
                             QString::fromLocal8Bit(std::strerror(errno)));
    try {
        moveTo(target);
    } catch (const EPagelarkError &) {
        // Puts the old target back before the error propagates; the then empty aside folder is
        // deleted on scope exit.
        std::rename(old.constData(), place.constData());
        throw;
    }
}
