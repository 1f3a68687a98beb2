#include "model/uMagazinePackage.h"

#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <zip.h>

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

    void extract(int index, const QString &target) const
    {
        zip_file_t *entry = zip_fopen_index(fZip, zip_uint64_t(index), 0);
        if (!entry)
            fail(QString::fromUtf8(zip_strerror(fZip)));
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            zip_fclose(entry);
            throw EPagelarkError(FormatMessage(260, QDir::toNativeSeparators(target), file.errorString()));
        }
        char buffer[65536];
        zip_int64_t read;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0)
            if (file.write(buffer, read) != read) {
                zip_fclose(entry);
                throw EPagelarkError(FormatMessage(260, QDir::toNativeSeparators(target), file.errorString()));
            }
        const QString reason = read < 0 ? QString::fromUtf8(zip_file_strerror(entry)) : QString();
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

std::vector<TPackageCollision> ExportPackage(const QString &packagePath, const QString &documentPath,
                                             const TMagazine &magazine, TJobContext *job)
{
    SaveProjectDocument(documentPath, magazine);
    const TPackageContent content = PackageFiles(documentPath, magazine);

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
    return content.collisions;
}

QString MagazineFolderOf(const QString &packagePath)
{
    return GetWorkingFolder() + QStringLiteral("Magazines/") + FileNameWithoutExt(packagePath) + QLatin1Char('/');
}

QString ExtractPackage(const QString &packagePath, const QString &folder, TJobContext *job)
{
    const TZipReader reader(packagePath);
    const QStringList names = reader.entryNames();
    // Every name is checked before anything is written.
    bool hasDocument = false;
    for (const QString &name : names) {
        if (isUnsafeEntryName(name))
            throw EPagelarkError(FormatMessage(263, QDir::toNativeSeparators(packagePath), name));
        hasDocument = hasDocument || (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                                      name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive));
    }
    if (!hasDocument)
        throw EPagelarkError(FormatMessage(262, QDir::toNativeSeparators(packagePath)));

    const QString target = ExcludeBackslash(folder);
    if (QFileInfo::exists(target))
        throw EPagelarkError(FormatMessage(258, QDir::toNativeSeparators(target)));
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(parent)));
    // Extracted beside the final folder and renamed when complete, so a damaged or cancelled archive
    // leaves nothing.
    QTemporaryDir staging(parent + QStringLiteral("/.import-XXXXXX"));
    if (!staging.isValid())
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(parent)));
    const QString text = FormatMessage(265, QFileInfo(packagePath).fileName());
    for (int i = 0; i < names.size(); ++i) {
        CheckCancelled(job);
        ReportProgress(job, i, int(names.size()), text);
        const QString relative = QString(names.at(i)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = staging.path() + QLatin1Char('/') + relative;
        if (relative.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            continue;
        }
        // An archive holding one name twice: the first entry stays, as for files of one name on export.
        if (QFileInfo::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        reader.extract(i, path);
    }
    if (!QDir().rename(staging.path(), target))
        throw EPagelarkError(FormatMessage(259, QDir::toNativeSeparators(target)));
    staging.setAutoRemove(false);
    return FindProjectDocument(target);
}

TImportResult ImportPackage(const QString &packagePath, const TMagazine &base, TJobContext *job)
{
    TImportResult result;
    result.folder = MagazineFolderOf(packagePath);
    result.documentPath = ExtractPackage(packagePath, result.folder, job);
    TLoadOptions fromPackage;
    fromPackage.preferDocumentFolder = true;
    fromPackage.job = job;
    result.magazine = base;
    try {
        LoadProjectDocument(result.documentPath, result.magazine, fromPackage);
        // The document names the files where they were on the exporting computer; written again it
        // names the copies in its own folder, so loading it later finds them even where the
        // originals exist too.
        SaveProjectDocument(result.documentPath, result.magazine);
    } catch (const EPagelarkError &) {
        // A document that cannot be loaded makes the whole import fail: nothing stays behind.
        DeleteFolder(result.folder);
        throw;
    }
    return result;
}
