#include "model/uMagazinePackage.h"

#include "model/uCoverConfig.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "model/uMessages.h"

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

private:
    TPackageContent &fContent;
    QSet<QString> fPaths;
    QHash<QString, QString> fNames;
};

void addObjectFiles(TPackageList &list, TEmbeddedInfo &info)
{
    if (auto image = dynamic_cast<TImageEmbeddedInfo *>(&info)) {
        list.add(image->resourceFile());
    } else if (auto audio = dynamic_cast<TAudioEmbeddedInfo *>(&info)) {
        if (audio->resourceType() == ert_FromFile)
            list.add(audio->resourceFile());
    } else if (auto video = dynamic_cast<TVideoEmbeddedInfo *>(&info)) {
        if (video->resourceType() == ert_FromFile)
            list.add(video->resourceFile());
        // The pictures are local files for a video from the web too, and the document names them.
        list.add(video->previewImage());
        list.add(video->mergedImage());
    } else if (auto gif = dynamic_cast<TGifEmbeddedInfo *>(&info)) {
        if (QFileInfo::exists(gif->resourceFile())) {
            list.add(gif->resourceFile());
            for (const QString &frame : gif->frames())
                list.add(frame);
        }
    }
}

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
        throw EPagelarkError(QStringLiteral("The file %1 is not a readable magazine package: %2.")
                                 .arg(QDir::toNativeSeparators(fPath), reason));
    }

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
            throw EPagelarkError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
        }
        char buffer[65536];
        zip_int64_t read;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0)
            if (file.write(buffer, read) != read) {
                zip_fclose(entry);
                throw EPagelarkError(
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), file.errorString()));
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

TPackageContent PackageFiles(const QString &documentPath, const TUser &user, const TImageInfoList &pages)
{
    TPackageContent content;
    TPackageList list(content);
    list.addRequired(documentPath);
    for (TImageInfo *page : pages) {
        list.addRequired(page->resourceImage());
        if (page->resourceType() == TImageInfo::rt_PdfPage)
            list.addRequired(page->resourceFile());
        list.add(page->audioFile());
        const TEmbeddedInfos &infos = page->embeddedInfos();
        for (int i = 0; i < infos.Count(); ++i)
            if (infos.Exists(i))
                addObjectFiles(list, *infos.getEmbeddedInfo(i));
    }
    list.add(user.coverPath());
    return content;
}

std::vector<TPackageCollision> ExportPackage(const QString &packagePath, const QString &documentPath,
                                             const TUser &user, const TCustomContent &custom,
                                             const TImageInfoList &pages)
{
    SaveProjectDocument(documentPath, user, custom, pages);
    const TPackageContent content = PackageFiles(documentPath, user, pages);

    int code = 0;
    // libzip writes a temporary file and renames it when closing: a failed export leaves no half package.
    zip_t *zip = zip_open(nativePath(packagePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        throw EPagelarkError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(packagePath), zipErrorText(code)));
    for (const QString &file : content.files) {
        zip_source_t *source = zip_source_file(zip, nativePath(file).constData(), 0, -1);
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        if (!source || zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            const QString reason = QString::fromUtf8(zip_strerror(zip));
            zip_source_free(source);
            zip_discard(zip);
            throw EPagelarkError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), reason));
        }
    }
    if (zip_close(zip) < 0) {
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw EPagelarkError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(packagePath), reason));
    }
    return content.collisions;
}

QString MagazineFolderOf(const QString &packagePath)
{
    return GetWorkingFolder() + QStringLiteral("Magazines/") + FileNameWithoutExt(packagePath) + QLatin1Char('/');
}

QString ExtractPackage(const QString &packagePath, const QString &folder)
{
    const TZipReader reader(packagePath);
    const QStringList names = reader.entryNames();
    // Every name is checked before anything is written.
    bool hasDocument = false;
    for (const QString &name : names) {
        if (isUnsafeEntryName(name))
            reader.fail(QStringLiteral("the entry \"%1\" would be written outside the magazine's folder").arg(name));
        hasDocument = hasDocument || (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                                      name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive));
    }
    if (!hasDocument)
        reader.fail(QStringLiteral("it holds no project document"));

    const QString target = ExcludeBackslash(folder);
    if (QFileInfo::exists(target))
        throw EPagelarkError(QStringLiteral("The folder %1 already exists.").arg(QDir::toNativeSeparators(target)));
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        throw EPagelarkError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(parent)));
    // Extracted beside the final folder and renamed when complete, so a damaged archive leaves nothing.
    QTemporaryDir staging(parent + QStringLiteral("/.import-XXXXXX"));
    if (!staging.isValid())
        throw EPagelarkError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(parent), staging.errorString()));
    for (int i = 0; i < names.size(); ++i) {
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
        throw EPagelarkError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(target)));
    staging.setAutoRemove(false);
    return FindProjectDocument(target);
}

TImportResult ImportPackage(const QString &packagePath, TUser &user, TCustomContent &custom, TImageInfoPool &pool,
                            const TLoadOptions &options)
{
    TImportResult result;
    result.folder = MagazineFolderOf(packagePath);
    result.documentPath = ExtractPackage(packagePath, result.folder);
    TLoadOptions fromPackage = options;
    fromPackage.preferDocumentFolder = true;
    TUser readUser = user;
    TCustomContent readCustom = custom;
    TImageInfoPool readPool;
    try {
        result.pages = LoadProjectDocument(result.documentPath, readUser, readCustom, readPool, fromPackage);
        // The document names the files where they were on the exporting computer; written again it
        // names the copies in its own folder, so loading it later finds them even where the
        // originals exist too.
        SaveProjectDocument(result.documentPath, readUser, readCustom, result.pages);
    } catch (const EPagelarkError &) {
        // A document that cannot be loaded makes the whole import fail: nothing stays behind.
        DeleteFolder(result.folder);
        throw;
    }
    user = readUser;
    custom = readCustom;
    pool = std::move(readPool);
    return result;
}
