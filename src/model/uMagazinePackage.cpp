#include "model/uMagazinePackage.h"

#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"
#include "model/uSafePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <unistd.h>

namespace {

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Collects the package's files in entry order: each path once, each file name once.
class TPackageList
{
public:
    explicit TPackageList(TPackageContent &content) : fContent(content) {}

    void add(const QString &path)
    {
        if (path.isEmpty() || fPaths.contains(path) || !QFileInfo(path).isFile())
            return;
        fPaths.insert(path);
        const QString name = QFileInfo(path).fileName();
        const auto kept = fNames.constFind(name);
        if (kept != fNames.constEnd()) {
            fContent.collisions.push_back({kept.value(), path});
            return;
        }
        fNames.insert(name, path);
        fContent.files.append(path);
    }

    void addRequired(const QString &path)
    {
        if (!QFileInfo(path).isFile())
            throw EPagelarkError(FormatMessage(93, path));
        add(path);
    }

    void addObject(const TEmbeddedInfo &info)
    {
        for (const TObjectFile &file : ObjectFiles(info))
            add(file.path);
    }

private:
    TPackageContent &fContent;
    QSet<QString> fPaths;
    QHash<QString, QString> fNames;
};

// An entry name that would land outside the folder: absolute, a drive, or a ".." step (both '/'
// and '\' separate folders, as archives made on Windows use either).
bool isUnsafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return true;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return true;
    const QStringList steps = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return steps.contains(QStringLiteral(".."));
}

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes);
}

class TZipReader
{
public:
    explicit TZipReader(const QString &packagePath) : fPath(packagePath)
    {
        int code = 0;
        fZip = zip_open(nativePath(packagePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!fZip)
            fail(zipErrorText(code));
    }
    ~TZipReader()
    {
        if (fZip)
            zip_discard(fZip);
    }
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;

    [[noreturn]] void fail(const QString &reason) const
    {
        throw EPagelarkError(FormatMessage(257, QDir::toNativeSeparators(fPath), reason));
    }

    const QString &path() const { return fPath; }

    QStringList entryNames() const
    {
        QStringList names;
        const zip_int64_t count = zip_get_num_entries(fZip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char *name = zip_get_name(fZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (!name)
                fail(QString::fromUtf8(zip_strerror(fZip)));
            names.append(QString::fromUtf8(name));
        }
        return names;
    }

    // The size an entry declares once unpacked.
    qint64 entrySize(int index) const
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(fZip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            fail(QString::fromUtf8(zip_strerror(fZip)));
        return stat.size > zip_uint64_t(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : qint64(stat.size);
    }

    // Writes the entry to target, never more than it declared; every write, the flush and the close
    // are checked, so a full disk is reported with its reason and not as a complete file.
    void extract(int index, const QString &target) const
    {
        const qint64 declared = entrySize(index);
        zip_file_t *entry = zip_fopen_index(fZip, zip_uint64_t(index), 0);
        if (!entry)
            fail(QString::fromUtf8(zip_strerror(fZip)));
        QFile file(target);
        const auto writeFailed = [&] {
            const QString reason = file.error() == QFileDevice::NoError || errno != 0
                                       ? QString::fromLocal8Bit(std::strerror(errno))
                                       : file.errorString();
            zip_fclose(entry);
            throw EPagelarkError(FormatMessage(260, QDir::toNativeSeparators(target), reason));
        };
        errno = 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            writeFailed();
        char buffer[65536];
        zip_int64_t read;
        qint64 written = 0;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0) {
            written += read;
            if (written > declared) {
                zip_fclose(entry);
                fail(FormatMessage(404, QDir::toNativeSeparators(fPath), sizeText(written),
                                   sizeText(declared)));
            }
            errno = 0;
            if (file.write(buffer, read) != read)
                writeFailed();
        }
        const QString reason = read < 0 ? QString::fromUtf8(zip_file_strerror(entry)) : QString();
        if (read >= 0 && (!file.flush() || ::fsync(file.handle()) != 0))
            writeFailed();
        file.close();
        zip_fclose(entry);
        if (read < 0)
            fail(reason);
    }

private:
    QString fPath;
    zip_t *fZip = nullptr;
};

} // namespace

QString ExportDocumentPath(const QString &packagePath, const QString &projectPath, const QString &applicationName)
{
    const QString name = projectPath.isEmpty() ? CleanFileName(applicationName) + QStringLiteral(".xml")
                                               : QFileInfo(projectPath).fileName();
    return IncludeBackslash(QFileInfo(packagePath).absolutePath()) + name;
}

TPackageContent PackageFiles(const QString &documentPath, const TMagazine &magazine)
{
    TPackageContent content;
    TPackageList list(content);
    list.addRequired(documentPath);
    for (const TImageInfo &page : magazine.pages) {
        list.addRequired(page.resourceImage());
        if (page.resourceType() == TImageInfo::rt_PdfPage)
            list.addRequired(page.resourceFile());
        list.add(page.audioFile());
        for (const TEmbeddedInfo &info : page.embeddedInfos())
            list.addObject(info);
    }
    list.add(magazine.settings.coverPath());
    return content;
}

namespace
{

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.absoluteFilePath() == second.absoluteFilePath() ||
           (first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath());
}

// The package must replace neither the magazine's document nor a file it packs; the document
// beside the package replaces another file only when the user agreed to replace.
void checkExportTargets(const QString &packagePath, const QString &documentPath,
                        const QString &sourceDocument, const TPackageContent &content, bool replace)
{
    QStringList inputs = content.files;
    inputs << documentPath << sourceDocument;
    for (const QString &input : std::as_const(inputs))
        if (sameFile(packagePath, input))
            throw EPagelarkError(
                FormatMessage(408, QDir::toNativeSeparators(packagePath), QDir::toNativeSeparators(input)));
    if (QFileInfo::exists(packagePath) && !replace)
        throw EPagelarkError(FormatMessage(418, QDir::toNativeSeparators(packagePath)));
    if (QFileInfo::exists(documentPath) && !sameFile(documentPath, sourceDocument) && !replace)
        throw EPagelarkError(FormatMessage(409, QDir::toNativeSeparators(documentPath),
                                           QDir::toNativeSeparators(packagePath)));
}

void writePackage(const QString &packagePath, const TPackageContent &content, TJobContext *job)
{
    int code = 0;
    // libzip writes a temporary file and renames it when closing: a failed or cancelled export
    // leaves no half package and the old one whole.
    zip_t *zip = zip_open(nativePath(packagePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        throw EPagelarkError(FormatMessage(260, QDir::toNativeSeparators(packagePath), zipErrorText(code)));
    const auto fail = [zip](const QString &file) {
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw EPagelarkError(FormatMessage(260, QDir::toNativeSeparators(file), reason));
    };
    for (const QString &file : content.files) {
        zip_source_t *source = zip_source_file(zip, nativePath(file).constData(), 0, -1);
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        if (!source || zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            fail(file);
        }
    }
    // The files are read and compressed while the archive is closed: that is the long part.
    const QString text = FormatMessage(264, QFileInfo(packagePath).fileName());
    std::pair<TJobContext *, const QString *> state(job, &text);
    zip_register_progress_callback_with_state(
        zip, 0.01,
        [](zip_t *, double done, void *context) {
            auto *pair = static_cast<std::pair<TJobContext *, const QString *> *>(context);
            ReportProgress(pair->first, int(done * 1000), 1000, *pair->second);
        },
        nullptr, &state);
    zip_register_cancel_callback_with_state(
        zip, [](zip_t *, void *context) { return IsCancelled(static_cast<TJobContext *>(context)) ? 1 : 0; },
        nullptr, job);
    if (zip_close(zip) < 0) {
        CheckCancelled(job);
        fail(packagePath);
    }
}

} // namespace

std::vector<TPackageCollision> ExportPackage(const QString &packagePath, const QString &documentPath,
                                             const TMagazine &magazine, TJobContext *job,
                                             const QString &sourceDocument, bool replace)
{
    // The package's document is written privately first: every file is checked before anything
    // beside the package changes, and the user's own documents are never rewritten behind their back.
    const TWorkFolder folder(PrivateTempFolder(), QStringLiteral("export-"));
    const QString packedDocument = folder.path() + QFileInfo(documentPath).fileName();
    SaveProjectDocument(packedDocument, magazine);
    const TPackageContent content = PackageFiles(packedDocument, magazine);
    checkExportTargets(packagePath, documentPath, sourceDocument, content, replace);
    writePackage(packagePath, content, job);
    if (!sameFile(documentPath, sourceDocument))
        SaveProjectDocument(documentPath, magazine);
    return content.collisions;
}

QString MagazineFolderOf(const QString &packagePath)
{
    return GetWorkingFolder() + QStringLiteral("Magazines/") +
           SafePathComponent(FileNameWithoutExt(packagePath), packagePath) + QLatin1Char('/');
}

namespace
{

bool isTopLevelDocument(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

// The project document among the entries: the one named after the package, else the only one.
QString chooseDocument(const QStringList &names, const QString &packagePath)
{
    QStringList documents;
    for (const QString &name : names)
        if (isTopLevelDocument(name) && !documents.contains(name))
            documents.append(name);
    if (documents.isEmpty())
        throw EPagelarkError(FormatMessage(262, QDir::toNativeSeparators(packagePath)));
    const QString named = FileNameWithoutExt(packagePath) + QStringLiteral(".xml");
    for (const QString &document : documents)
        if (document.compare(named, Qt::CaseInsensitive) == 0)
            return document;
    if (documents.size() > 1)
        throw EPagelarkError(
            FormatMessage(406, QDir::toNativeSeparators(packagePath), documents.join(QStringLiteral(", "))));
    return documents.first();
}

// Refuses an archive whose entries are too many or unpack to too much for its size or for the free
// space of the folder it goes to, before anything is written.
void checkLimits(const TZipReader &reader, int entryCount, const QString &folder,
                 const TPackageLimits &limits)
{
    const QString package = QDir::toNativeSeparators(reader.path());
    if (entryCount > limits.maxEntries)
        throw EPagelarkError(FormatMessage(403, package, entryCount, limits.maxEntries));
    qint64 total = 0;
    for (int i = 0; i < entryCount; ++i)
        total = qMin(total + reader.entrySize(i), std::numeric_limits<qint64>::max() / 2);
    const qint64 packed = QFileInfo(reader.path()).size();
    const qint64 allowed =
        qMin(limits.maxTotalBytes, qMax(limits.ratioFloorBytes, packed * limits.maxExpansion));
    if (total > allowed)
        throw EPagelarkError(FormatMessage(404, package, sizeText(total), sizeText(allowed)));
    const QStorageInfo storage(folder);
    if (storage.isValid() && total + limits.spareBytes > storage.bytesAvailable())
        throw EPagelarkError(FormatMessage(405, package, sizeText(total + limits.spareBytes),
                                           QDir::toNativeSeparators(folder),
                                           sizeText(storage.bytesAvailable())));
}

// Extracts every entry into folder (which exists and is empty) and returns the project document's
// entry name. Names, the document and the limits are checked before anything is written.
QString extractInto(const QString &packagePath, const QString &folder, TJobContext *job,
                    const TPackageLimits &limits)
{
    const TZipReader reader(packagePath);
    const QStringList names = reader.entryNames();
    for (const QString &name : names)
        if (isUnsafeEntryName(name))
            throw EPagelarkError(FormatMessage(263, QDir::toNativeSeparators(packagePath), name));
    const QString document = chooseDocument(names, packagePath);
    checkLimits(reader, int(names.size()), folder, limits);

    const QString text = FormatMessage(265, QFileInfo(packagePath).fileName());
    for (int i = 0; i < names.size(); ++i) {
        CheckCancelled(job);
        ReportProgress(job, i, int(names.size()), text);
        const QString relative = QString(names.at(i)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = IncludeBackslash(folder) + relative;
        if (relative.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            continue;
        }
        // An archive holding one name twice: the first entry stays, as for files of one name on export.
        if (ExistsOrLink(path))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        reader.extract(i, path);
    }
    return document;
}

QString magazinesFolder(const QString &folder)
{
    const QString parent = QFileInfo(ExcludeBackslash(folder)).absolutePath();
    if (!QDir().mkpath(parent))
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(parent)));
    return parent;
}

} // namespace

QString ExtractPackage(const QString &packagePath, const QString &folder, TJobContext *job,
                       const TPackageLimits &limits)
{
    const QString target = ExcludeBackslash(folder);
    if (ExistsOrLink(target))
        throw EPagelarkError(FormatMessage(258, QDir::toNativeSeparators(target)));
    // Extracted beside the final folder and renamed when complete, so a damaged or cancelled archive
    // leaves nothing.
    TWorkFolder staging(magazinesFolder(target), QStringLiteral(".import-"));
    const QString document = extractInto(packagePath, staging.path(), job, limits);
    staging.moveTo(target);
    return IncludeBackslash(target) + document;
}

TImportResult ImportPackage(const QString &packagePath, const TMagazine &base, TJobContext *job, bool replace,
                            const TPackageLimits &limits)
{
    TImportResult result;
    result.folder = MagazineFolderOf(packagePath);
    if (ExistsOrLink(result.folder) && !replace)
        throw EPagelarkError(FormatMessage(258, QDir::toNativeSeparators(ExcludeBackslash(result.folder))));
    // Everything happens in a staging folder: the old magazine stays whole until the new one was
    // extracted, loaded and written completely.
    TWorkFolder staging(magazinesFolder(result.folder), QStringLiteral(".import-"));
    const QString document = extractInto(packagePath, staging.path(), job, limits);
    TLoadOptions fromPackage;
    fromPackage.packageFolder = result.folder;
    fromPackage.job = job;
    result.magazine = base;
    const TLoadReport report = LoadProjectDocument(staging.path() + document, result.magazine, fromPackage);
    result.missing = report.missingFiles;
    // Written again, the document names the files in the magazine's own folder.
    SaveProjectDocument(staging.path() + document, result.magazine);
    CheckCancelled(job);
    staging.replace(result.folder);
    result.documentPath = result.folder + document;
    return result;
}
