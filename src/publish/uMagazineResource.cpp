/*
 * Describes each app template under the program's Resources folder and copies one into a build
 * folder. TAppResource holds the folder name and a table of code-file entries, found by index,
 * each with a file name and the hex MD5 it must match. CopyResources copies the resource folders,
 * the resource table, the manifest and an optional descriptor, and deciphers the chosen code file
 * into classes.dex. The two derived classes only fill in the folder, the entry table and the
 * manifest positions.
 */
#include "publish/uMagazineResource.h"

#include "publish/uMD5.h"
#include "publish/uRC4.h"
#include "model/uGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

const QByteArray TemplateKey = QByteArrayLiteral("qrtbzlenvsd");

namespace {

// QFile::copy will not overwrite an existing file, so the old copy is removed first.
bool copyReplacing(const QString &source, const QString &destination)
{
    if (QFileInfo::exists(destination))
        QFile::remove(destination);
    return QFile::copy(source, destination);
}

} // namespace

TAppResource::TAppResource(const QString &folder)
    : fResourceRoot(GetProgramFolder() + QStringLiteral("Resources/")), fBookFolder(folder)
{
}

QString TAppResource::getRootPath() const
{
    return IncludeBackslash(fResourceRoot + fBookFolder);
}

// Appends ten random digits, each from 1 to 8, so "DadoDevezive" becomes a 22-character name such
// as "DadoDevezive4718263518".
QString TAppResource::BookFolder() const
{
    QString name = fBookFolder;
    QRandomGenerator random(QRandomGenerator::system()->generate());
    for (int i = 0; i < 10; ++i)
        name += QChar('1' + int(random.bounded(8)));
    return name;
}

// An index that is not in the table gives a default entry whose INFO_FILE is empty, and every
// caller treats that as "no such code file".
TClassesInfo TAppResource::findEntry(int index) const
{
    for (const TClassesInfo &entry : fClasses)
        if (entry.INFO_INDEX == index)
            return entry;
    return TClassesInfo();
}

// False for a missing entry or file; a file that exists but cannot be read throws from FileDigest
// instead of returning false.
bool TAppResource::ValidateClasses(int index) const
{
    const TClassesInfo entry = findEntry(index);
    if (entry.INFO_FILE.isEmpty())
        return false;
    const QString path = getRootPath() + entry.INFO_FILE;
    if (!QFileInfo::exists(path))
        return false;
    return DigestToHex(FileDigest(path)) == entry.INFO_MD5;
}

bool TAppResource::CopyResources(const QString &destPath, int index) const
{
    const QString root = getRootPath();
    const QString destination = IncludeBackslash(destPath);
    // Stops at the first failure and returns false, leaving whatever was already copied in
    // destPath. Only the descriptor is optional; every other source must exist.
    if (!QDir().mkpath(destination + QStringLiteral("res")))
        return false;
    for (const QString &folder : {QStringLiteral("res/drawable/"), QStringLiteral("res/raw/"),
                                 QStringLiteral("res/layout/"), QStringLiteral("lib/")}) {
        if (!QFileInfo(root + folder).isDir() || !CopyFolder(root + folder, destination + folder))
            return false;
    }
    const QString arsc = QStringLiteral("resources.arsc");
    if (!QFileInfo::exists(root + arsc) || !copyReplacing(root + arsc, destination + arsc))
        return false;
    const TClassesInfo entry = findEntry(index);
    // The code file is stored enciphered in the template and lands in the build folder as plain
    // classes.dex.
    if (entry.INFO_FILE.isEmpty() || !QFileInfo::exists(root + entry.INFO_FILE) ||
        !DecryptClasses(root + entry.INFO_FILE, destination + QStringLiteral("classes.dex")))
        return false;
    const QString manifest = QStringLiteral("AndroidManifest.xml");
    if (!QFileInfo::exists(root + manifest) || !copyReplacing(root + manifest, destination + manifest))
        return false;
    const QString descriptor = QStringLiteral("assembly-descriptor.xml");
    if (QFileInfo::exists(root + descriptor) && !copyReplacing(root + descriptor, destination + descriptor))
        return false;
    return true;
}

bool TAppResource::DecryptClasses(const QString &sourcePath, const QString &destinationPath)
{
    if (!QFileInfo::exists(sourcePath))
        return false;
    try {
        if (QFileInfo::exists(destinationPath) && !QFile::remove(destinationPath))
            return false;
        QFile source(sourcePath);
        QFile destination(destinationPath);
        if (!source.open(QIODevice::ReadOnly) || !destination.open(QIODevice::WriteOnly))
            return false;
        // The whole file is read into memory and passed through TRC4 keyed with TemplateKey in a
        // single call.
        const QByteArray plain = TRC4(TemplateKey).Crypt(source.readAll());
        // True only when every byte was written and the buffer flushed, so a short write on a full
        // disk counts as a failure.
        return destination.write(plain) == plain.size() && destination.flush();
    } catch (const std::exception &) {
        return false; // out of memory and the like: the copy fails, the caller reports it
    }
}

// The constants below belong to the templates that the build prepares from templates/: the
// string-pool indexes and the version-code offset of their compiled manifests, and the MD5 of their
// enciphered code files. A test checks them against the prepared templates.
TDadoDeveziveResource::TDadoDeveziveResource() : TAppResource(QStringLiteral("DadoDevezive"))
{
    // The hex digest must equal what DigestToHex gives for classes_reg.dex in this folder, or
    // ValidateClasses rejects it.
    fClasses.push_back({1, QStringLiteral("ef5c550ce6ce4f05d4a525b2cea12026"), QStringLiteral("classes_reg.dex")});
    fPackageIndex = 22;
    fVersionNameIndex = 23;
    fAppIndex = 28;
    fShowIndex = 31;
    fVersionCodePosition = 1500;
}

TDadoDeveziveAdMobResource::TDadoDeveziveAdMobResource() : TAppResource(QStringLiteral("DadoDeveziveAdMob"))
{
    fClasses.push_back({1, QStringLiteral("491536e17f2c89f483ae8f19faa6fb10"), QStringLiteral("classes_reg.dex")});
    fPackageIndex = 22;
    fVersionNameIndex = 23;
    fAppIndex = 31;
    fShowIndex = 34;
    fVersionCodePosition = 1688;
}
