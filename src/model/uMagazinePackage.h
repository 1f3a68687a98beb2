// Magazine packages (".amp"): a standard zip archive holding a project document and every file it
// names, side by side without folders, so a magazine moves to another computer as one file.
#pragma once

#include "model/uMagazine.h"

#include <QString>
#include <QStringList>

#include <vector>

class TJobContext;

// Two files of one name from different folders cannot lie side by side: the first stays.
struct TPackageCollision {
    QString kept;
    QString leftOut;
};

struct TPackageContent {
    QStringList files; // in entry order, the document first, each file once
    std::vector<TPackageCollision> collisions;
};

// The project document written beside the package: the package's folder + the current document's
// file name, or the application name without the characters a file name cannot hold + ".xml".
QString ExportDocumentPath(const QString &packagePath, const QString &projectPath, const QString &applicationName);

// The files a package of the magazine holds: the document; per page its image, its PDF (for PDF
// pages), its audio; the files of its objects; the cover picture. A missing page image throws.
TPackageContent PackageFiles(const QString &documentPath, const TMagazine &magazine);

// Writes the project document to documentPath (it becomes the magazine's document) and the package
// to packagePath, replacing an existing one only when complete. Returns the collisions; throws
// EPagelarkError on failure and ECancelled when cancelled (the old package then stays).
std::vector<TPackageCollision> ExportPackage(const QString &packagePath, const QString &documentPath,
                                             const TMagazine &magazine, TJobContext *job = nullptr);

// Working folder + "Magazines/" + the package's file name without extension.
QString MagazineFolderOf(const QString &packagePath);

// Extracts every entry into folder, which must not exist yet, and returns the project document's
// path. An entry naming an absolute path or climbing out of the folder, a damaged archive or one
// without a project document throws EPagelarkError, and then folder is not created.
QString ExtractPackage(const QString &packagePath, const QString &folder, TJobContext *job = nullptr);

struct TImportResult {
    QString folder;
    QString documentPath;
    TMagazine magazine;
};

// Extracts the package into its magazine folder (which must not exist yet: the caller asks before
// deleting an old one) and loads it over base (whose cover values stay where the document has
// none), taking every file the package holds from that folder.
TImportResult ImportPackage(const QString &packagePath, const TMagazine &base, TJobContext *job = nullptr);
