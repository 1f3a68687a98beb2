#include "publish/uPublish.h"

#include "publish/uAssetDocuments.h"
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"
#include "model/uGlobal.h"
#include "model/uUserConfig.h"
#include "model/uMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>

namespace
{

// The code-file entry every build uses.
constexpr int classesIndex = 1;

const char *const stepTexts[TPublish::ps_StepCount] = {
    "Selecting the app template", "Creating the build folder", "Checking the app template",
    "Copying the app template",   "Writing the manifest",      "Creating the assets folder",
    "Writing the pages",          "Placing the icons",         "Writing the search text",
    "Writing the cover",          "Zipping the package",       "Aligning the package",
    "Signing the package with apksigner (v1, v2, v3)",         "Removing the build folder",
};

// Adds the files below folder (which ends with '/') under names starting with prefix; a folder
// without entries becomes a folder entry of its own. Returns false with libzip's reason.
bool addTree(zip_t *zip, const QString &folder, const QString &prefix, bool stored, const QString &skip,
             QString *reason)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (entries.isEmpty() && !prefix.isEmpty() &&
        zip_dir_add(zip, prefix.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0) {
        *reason = QString::fromUtf8(zip_strerror(zip));
        return false;
    }
    for (const QFileInfo &entry : entries) {
        const QString name = prefix + entry.fileName();
        if (entry.isDir()) {
            // Only the top folder "assets" is stored: the app reads its files in place.
            const bool storeTree =
                stored || (prefix.isEmpty() && entry.fileName() == QLatin1String("assets"));
            if (!addTree(zip, entry.absoluteFilePath() + QLatin1Char('/'), name + QLatin1Char('/'), storeTree,
                         skip, reason))
                return false;
            continue;
        }
        if (entry.absoluteFilePath() == skip)
            continue; // the archive itself
        // Android 11 and later map the resource table from the package and refuse it compressed.
        const bool storeFile =
            stored || (prefix.isEmpty() && entry.fileName() == QLatin1String("resources.arsc"));
        zip_source_t *source =
            zip_source_file(zip, QFile::encodeName(entry.absoluteFilePath()).constData(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : zip_int64_t(-1);
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index),
                                                  storeFile ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0) {
            *reason = QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(zip)));
            if (index < 0)
                zip_source_free(source);
            return false;
        }
    }
    return true;
}

// A file that is removed when the scope ends, unless it was renamed away.
class TPartialFile
{
public:
    explicit TPartialFile(QString path) : fPath(std::move(path)) { QFile::remove(fPath); }
    ~TPartialFile() { QFile::remove(fPath); }
    TPartialFile(const TPartialFile &) = delete;
    TPartialFile &operator=(const TPartialFile &) = delete;
    const QString &path() const { return fPath; }

private:
    QString fPath;
};

// A step run on a thread of its own while the build goes on. finish() waits for it and throws what
// it threw; however the build ends, the thread is awaited before what the step uses goes.
class TBackgroundStep
{
public:
    explicit TBackgroundStep(std::function<void()> work)
        : fFailure(QtConcurrent::run(&fThread, [work = std::move(work)]() -> std::exception_ptr {
              try {
                  work();
                  return nullptr;
              } catch (...) {
                  return std::current_exception();
              }
          }))
    {
    }
    ~TBackgroundStep() { fFailure.waitForFinished(); }
    TBackgroundStep(const TBackgroundStep &) = delete;
    TBackgroundStep &operator=(const TBackgroundStep &) = delete;

    void finish()
    {
        if (const std::exception_ptr failure = fFailure.result())
            std::rethrow_exception(failure);
    }

private:
    QThreadPool fThread;
    QFuture<std::exception_ptr> fFailure;
};

} // namespace

TPublish::TPublish(const TImageInfoList &pages, const TCoverConfig &coverConfig, const TUser &user,
                   QObject *parent)
    : QObject(parent), FimagePool(pages), FcoverConfig(coverConfig), Fuser(user)
{
}

TPublish::~TPublish() = default;

QString TPublish::StepText(TPublishStep step)
{
    return QString::fromLatin1(stepTexts[step]);
}

void TPublish::startStep(TPublishStep step)
{
    emit stepStarted(step, ps_StepCount, StepText(step));
}

void TPublish::PublishBook(const QString &storeFile, const QString &storePassword, const QString &keyName,
                           const QString &keyPassword, const QString &destPath, int bookType,
                           const QString &publishId)
{
    // Every build shares the temporary folder's manifest and exchange documents: one at a time, also
    // between the program and pagelark-cli. A lock left by a process that died is taken over.
    QLockFile lock(PublishTempFolder() + QStringLiteral("build.lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw EPagelarkError(QStringLiteral("The build lock %1 cannot be taken.").arg(lock.fileName()));

    startStep(ps_SelectTemplate);
    SelectTemplate(bookType);
    if (!fBookResource)
        throw EPagelarkError(QStringLiteral("There is no app template for the book type %1.").arg(bookType));

    startStep(ps_CreateBuildFolder);
    const QString buildFolder = PublishTempFolder() + fBookResource->BookFolder() + QLatin1Char('/');
    if (!QDir().mkpath(buildFolder))
        throw EPagelarkError(QStringLiteral("The build folder %1 cannot be created.").arg(buildFolder));

    startStep(ps_ValidateTemplate);
    if (!fBookResource->ValidateClasses(classesIndex))
        throw EPagelarkError(FormatMessage(55));

    startStep(ps_CopyTemplate);
    if (!fBookResource->CopyResources(buildFolder, classesIndex))
        throw EPagelarkError(FormatMessage(71));

    // Manifest.jar spends most of its time starting Java: it runs while the pages are written, and
    // its failure is reported as soon as they are.
    startStep(ps_UpdateManifest);
    TBackgroundStep manifest(
        [this, root = fBookResource->getRootPath(), buildFolder] { UpdateManifest(root, buildFolder); });

    startStep(ps_CreateAssetsFolder);
    const QString assets = buildFolder + QStringLiteral("assets/");
    if (!QDir().mkpath(assets))
        throw EPagelarkError(QStringLiteral("The folder %1 cannot be created.").arg(assets));

    startStep(ps_WritePages);
    WritePages(FimagePool, Fuser, assets, publishId,
               [this](int page, int count) { emit pageWritten(page, count); });
    manifest.finish();

    startStep(ps_CopyIcons);
    CopyIcons(Fuser, buildFolder);

    startStep(ps_WriteSearch);
    WriteSearchXml(FimagePool, assets + QStringLiteral("search.xml"));

    startStep(ps_WriteCover);
    WriteCoverXml(FcoverConfig, assets + QStringLiteral("cover.xml"));

    startStep(ps_ZipFolder);
    QString zipFailure;
    const QString unsignedPackage = ZipFolder(buildFolder, destPath, &zipFailure);
    if (unsignedPackage.isEmpty())
        throw EPagelarkError(zipFailure.isEmpty() ? FormatMessage(65)
                                                  : FormatMessage(65) + QLatin1Char('\n') + zipFailure);

    startStep(ps_AlignPackage);
    SignPackage(storeFile, storePassword, keyName, keyPassword, unsignedPackage, destPath,
                [this] { startStep(ps_SignPackage); });

    // A failed build keeps its folder for a look; a successful one leaves nothing behind.
    startStep(ps_DeleteBuildFolder);
    if (QFileInfo(buildFolder).isDir())
        DeleteFolder(buildFolder);
}

void TPublish::SelectTemplate(int bookType)
{
    fBookResource.reset();
    if (bookType == 0)
        fBookResource = std::make_unique<TDadoDeveziveResource>();
    else if (bookType == 1)
        fBookResource = std::make_unique<TDadoDeveziveAdMobResource>();
}

QString TPublish::PatchVersionCode(const QString &templateRoot) const
{
    if (!fBookResource)
        return QString();
    QFile source(IncludeBackslash(templateRoot) + QStringLiteral("AndroidManifest.xml"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QByteArray manifest = source.readAll();
    const qsizetype position = fBookResource->VersionCodePosition();
    if (position < 0 || position + 4 > manifest.size())
        return QString();
    qToLittleEndian<qint32>(Fuser.VersionCode(), manifest.data() + position);
    const QString folder = PublishTempFolder();
    QSaveFile patched(folder + QStringLiteral("AndroidManifest.xml"));
    if (!patched.open(QIODevice::WriteOnly) || patched.write(manifest) != manifest.size() ||
        !patched.commit())
        return QString();
    return folder;
}

void TPublish::UpdateManifest(const QString &templateRoot, const QString &buildFolder) const
{
    const QString patchedFolder = PatchVersionCode(templateRoot);
    if (patchedFolder.isEmpty())
        throw EPagelarkError(FormatMessage(81));
    QString prefix = Fuser.PackagePrefix();
    prefix.remove(QLatin1Char(' '));
    const QString packageName = prefix + QLatin1Char('.') + Fuser.packageName();
    const TCaptureResult result =
        RunJar(QStringLiteral("Manifest.jar"),
               {patchedFolder, IncludeBackslash(buildFolder), packageName,
                QString::number(fBookResource->PackageIndex()), Fuser.ApplicationName(),
                QString::number(fBookResource->AppIndex()), Fuser.ApplicationName(),
                QString::number(fBookResource->ShowIndex()), Fuser.VersionName(),
                QString::number(fBookResource->VersionNameIndex())});
    if (result.output.contains(QStringLiteral("Exception")))
        throw EPagelarkError(result.output);
}

QString TPublish::ZipFolder(const QString &buildFolder, const QString &destPath, QString *reason) const
{
    const QString folder = IncludeBackslash(QFileInfo(buildFolder).absoluteFilePath());
    if (!QFileInfo(folder).isDir())
        return QString();
    const QString package = folder + QFileInfo(destPath).fileName();
    QFile::remove(package);
    QString failure;
    int error = 0;
    if (zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error)) {
        if (!addTree(zip, folder, QString(), false, package, &failure) || zip_close(zip) < 0) {
            if (failure.isEmpty())
                failure = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
        }
    } else {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        failure = QString::fromUtf8(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
    }
    if (reason)
        *reason = failure;
    QDir().mkpath(QFileInfo(destPath).absolutePath());
    return QFileInfo::exists(package) ? package : QString();
}

void TPublish::SignPackage(const QString &storeFile, const QString &storePassword, const QString &keyName,
                           const QString &keyPassword, const QString &unsignedPackage,
                           const QString &destPath, const std::function<void()> &signingStarts) const
{
    // The signed package is written beside the destination under another name and renamed over it
    // only when aligning and signing succeeded: a failed or interrupted build never leaves a
    // half-written package at destPath that looks finished, and an older package there stays whole.
    const QFileInfo destination(destPath);
    const TPartialFile partial(destination.absolutePath() + QStringLiteral("/.") + destination.fileName() +
                               QStringLiteral(".part"));
    TJarSigner().signApkFile(storeFile, storePassword, keyName, keyPassword, unsignedPackage, partial.path(),
                             signingStarts);
    if (std::rename(QFile::encodeName(partial.path()).constData(),
                    QFile::encodeName(destination.absoluteFilePath()).constData()) != 0)
        throw EPagelarkError(FormatMessage(127, partial.path(), destPath, errno));
}
