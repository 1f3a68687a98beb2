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

// Writes the package to packagePath, replacing an existing one only when complete, and the project
// document to documentPath (it becomes the magazine's document) unless that is sourceDocument, the
// magazine's own document, which is then left as it is. Refuses (EPagelarkError), before anything
// is written: a package that would replace sourceDocument, the document or a file it packs; an
// existing package or another existing file at documentPath unless replace is set (the user agreed);
// a page image that is missing. Returns the collisions; throws ECancelled when cancelled (the old
// package then stays).
std::vector<TPackageCollision> ExportPackage(const QString &packagePath, const QString &documentPath,
                                             const TMagazine &magazine, TJobContext *job = nullptr,
                                             const QString &sourceDocument = QString(), bool replace = false);

// Working folder + "Magazines/" + the package's file name without extension. A name that is empty
// or only dots throws EPagelarkError (message 400): it would name the Magazines folder or its parent.
QString MagazineFolderOf(const QString &packagePath);

// What a package may unpack to, checked before anything is written.
struct TPackageLimits {
    int maxEntries = 20000;
    qint64 maxTotalBytes = qint64(16) << 30;
    // Pictures, sound and PDFs hardly compress: a package unpacks to at most maxExpansion times its
    // size, or ratioFloorBytes where that is more.
    qint64 maxExpansion = 50;
    qint64 ratioFloorBytes = qint64(256) << 20;
    // Left free on the disk after unpacking.
    qint64 spareBytes = qint64(64) << 20;
};

// Extracts every entry into folder, which must not exist yet, and returns the project document's
// path: the top-level ".xml" entry named after the package, else the only one. An entry naming an
// absolute path or climbing out of the folder, a damaged archive, one without a project document or
// with several none of which is named after it, one beyond the limits or the free space throws
// EPagelarkError, and then folder is not created.
QString ExtractPackage(const QString &packagePath, const QString &folder, TJobContext *job = nullptr,
                       const TPackageLimits &limits = {});

struct TImportResult {
    QString folder;
    QString documentPath;
    TMagazine magazine;
    QStringList missing; // files the document names that the package does not hold
};

// Extracts the package into a staging folder, loads it over base (whose cover values stay where the
// document has none) with every path it names moved into its magazine folder, writes it again and
// only then puts it in the place of the magazine folder: an existing one is replaced when replace
// is set (the caller asked), else EPagelarkError (message 258). A failure leaves the old folder as it
// was and nothing new behind.
TImportResult ImportPackage(const QString &packagePath, const TMagazine &base, TJobContext *job = nullptr,
                            bool replace = false, const TPackageLimits &limits = {});
