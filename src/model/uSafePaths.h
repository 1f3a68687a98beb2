// Folders the program makes from file names and data, the private temporary folder, and the one way
// folders are deleted: a name made from outside data is one plain path component, nothing is deleted
// outside the program's own folders, and no deletion follows a symbolic link.
#pragma once

#include <QString>

// Whether name is one component that stays in its folder: not empty, not only dots, no '/', '\\'
// or NUL, at most 255 bytes.
bool IsSafePathComponent(const QString &name);
// name when it is safe; otherwise throws EPagelarkError (message 400 naming source).
QString SafePathComponent(const QString &name, const QString &source);

// Whether path lies strictly inside folder once both are resolved: the folder through its links,
// the path through the links of its parent folder (its own last step is taken as it is).
bool IsInsideFolder(const QString &path, const QString &folder);

// Removes path and everything below it; a symbolic link is removed, never what it points to, also
// when path itself is one. False when path did not exist or something stayed.
bool DeleteFolder(const QString &path);
// DeleteFolder for a folder the program made: throws EPagelarkError (message 401) unless path lies
// inside the working folder or the private temporary folder, and when something stays (message 330).
void DeleteOwnFolder(const QString &path);

// <system temporary folder>/Vendrix-<user id>/Pagelark/: made readable by its owner only; a folder
// of that name that is a link or belongs to another user is refused (EPagelarkError, message 402).
QString PrivateTempFolder();
// Something lies at path (a trailing separator ignored), a link pointing nowhere included.
bool ExistsOrLink(const QString &path);
// A new folder of its own below parent, named prefix + six random characters (mkdtemp), readable by
// its owner only; throws EPagelarkError (message 259) when it cannot be made.
QString MakeUniqueFolder(const QString &parent, const QString &prefix);

// A folder made with MakeUniqueFolder for work in progress: deleted when it goes out of scope unless
// it was moved into its place.
class TWorkFolder
{
public:
    TWorkFolder(const QString &parent, const QString &prefix) : fPath(MakeUniqueFolder(parent, prefix)) {}
    ~TWorkFolder();
    TWorkFolder(const TWorkFolder &) = delete;
    TWorkFolder &operator=(const TWorkFolder &) = delete;
    // Ends with '/'; empty once moved.
    const QString &path() const { return fPath; }

    // Renames the folder to target, which must not exist, and keeps it there; throws EPagelarkError
    // (message 259) when it cannot.
    void moveTo(const QString &target);
    // Puts the folder in the place of target: an existing target is moved aside first, brought back
    // when the new one cannot take its place, and deleted once it has. Throws EPagelarkError.
    void replace(const QString &target);

private:
    QString fPath;
};
