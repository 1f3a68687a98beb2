#include "publish/uPublish.h"

#include "import/uPDFLibrary.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"
#include "publish/uAssetDocuments.h"
#include "publish/uFindJre.h"
#include "publish/uKeyTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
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
// Each step's text in the message table, in step order: signing has a step of its own in the
// signing range.
constexpr int stepMessages[TPublish::ps_StepCount] = {300, 301, 302, 303, 304, 305, 306,
                                                      307, 308, 309, 310, 311, 353, 312};

// Adds the files below folder (which ends with '/') under names starting with prefix; a folder
// without entries becomes a folder entry of its own. Returns false with libzip's reason.
bool addTree(zip_t *zip, const QString &folder, const QString &prefix, bool stored, QString *reason)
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
                         reason))
                return false;
            continue;
        }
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

// What a build folder is called: "build-" + the template's folder name + '-' + six random characters.
const QString buildFolderPrefix = QStringLiteral("build-");

// Build folders (and their unsigned and aligned packages) that a build which died left behind. Called while the
// build lock is held, so no build of this user is running.
void removeDeadBuilds()
{
    static const QRegularExpression deadBuild(QStringLiteral("^build-[A-Za-z]+-[A-Za-z0-9]{6}(\\.apk(\\.aligned)?)?$"));
    const QString folder = PublishTempFolder();
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (deadBuild.match(name).hasMatch())
            DeleteFolder(folder + name);
}

// Every PDF page the magazine shows must exist: a PDF that does not open, or a page beyond its end,
// would leave a blank page in the app.
void checkPdfPages(const TImageInfoList &pages, TJobContext *job)
{
    QHash<QString, int> pageCounts;
    for (size_t p = 0; p < pages.size(); ++p) {
        const TImageInfo &page = pages[p];
        if (page.resourceType() != TImageInfo::rt_PdfPage)
            continue;
        CheckCancelled(job);
        auto known = pageCounts.constFind(page.resourceFile());
        // A PDF that does not open without a password counts -1 pages.
        if (known == pageCounts.cend())
            known = pageCounts.insert(page.resourceFile(),
                                      QFileInfo(page.resourceFile()).isFile()
                                          ? PdfGetPageCount(page.resourceFile(), std::nullopt)
                                          : 0);
        if (*known <= 0)
            throw EPagelarkError(FormatMessage(415, page.resourceFile()));
        if (page.resourceIndex() < 0 || page.resourceIndex() >= *known)
            throw EPagelarkError(
                FormatMessage(414, int(p + 1), page.resourceIndex() + 1, page.resourceFile()));
    }
}

} // namespace

void CheckAppPackage(const QString &package, const QString &destination)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error);
    for (const char *entry : {"AndroidManifest.xml", "classes.dex", "resources.arsc"}) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (!zip || zip_stat(zip, entry, 0, &stat) != 0 || stat.size == 0) {
            if (zip)
                zip_discard(zip);
            throw EPagelarkError(FormatMessage(413, destination, QString::fromLatin1(entry)));
        }
    }
    zip_discard(zip);
}

TPublish::TPublish(const TMagazine &magazine, const TBuildRequest &request) : fMagazine(magazine), fRequest(request)
{
}

TPublish::~TPublish() = default;

QString TPublish::StepText(TPublishStep step)
{
    return Messages.at(size_t(stepMessages[step]));
}

void TPublish::PublishBook(TJobContext *job)
{
    CheckBuildRequest(fRequest, fMagazine);
    checkPdfPages(fMagazine.pages, job);
    const auto startStep = [job](TPublishStep step) {
        CheckCancelled(job);
        ReportProgress(job, step, ps_StepCount, StepText(step));
    };
    // Every build shares the temporary folder's manifest and exchange documents: one at a time, also
    // between the program and pagelark-cli. A lock left by a process that died is taken over.
    QLockFile lock(PublishTempFolder() + QStringLiteral("build.lock"));
    lock.setStaleLockTime(0);
    while (!lock.tryLock(100)) {
        CheckCancelled(job);
        if (lock.error() != QLockFile::LockFailedError)
            throw EPagelarkError(FormatMessage(286, lock.fileName()));
    }
    removeDeadBuilds();

    startStep(ps_SelectTemplate);
    SelectTemplate(fRequest.bookType);
    if (!fBookResource)
        throw EPagelarkError(FormatMessage(282, fRequest.bookType));

    startStep(ps_CreateBuildFolder);
    // The folder and the package zipped from it are removed however the build ends: a failed or
    // cancelled build leaves nothing behind.
    const TWorkFolder buildFolder(PublishTempFolder(),
                                  buildFolderPrefix + fBookResource->templateFolder() + QLatin1Char('-'));
    const TPartialFile zippedPackage(ExcludeBackslash(buildFolder.path()) + QStringLiteral(".apk"));

    startStep(ps_ValidateTemplate);
    if (!fBookResource->ValidateClasses(classesIndex))
        throw EPagelarkError(FormatMessage(55));

    startStep(ps_CopyTemplate);
    if (!fBookResource->CopyResources(buildFolder.path(), classesIndex))
        throw EPagelarkError(FormatMessage(71));

    // Manifest.jar spends most of its time starting Java: it runs while the pages are written, and
    // its failure is reported as soon as they are.
    startStep(ps_UpdateManifest);
    TBackgroundStep manifest([this, root = fBookResource->getRootPath(), folder = buildFolder.path(), job] {
        UpdateManifest(root, folder, job);
    });

    startStep(ps_CreateAssetsFolder);
    const QString assets = buildFolder.path() + QStringLiteral("assets/");
    if (!QDir().mkpath(assets))
        throw EPagelarkError(FormatMessage(259, assets));

    startStep(ps_WritePages);
    const TAppOptions options{fRequest.bookType == 1 ? fRequest.publishId : QString(), fRequest.adPosition};
    WritePages(fMagazine.pages, fMagazine.settings, assets, options, job);
    manifest.finish();

    startStep(ps_CopyIcons);
    CopyIcons(fMagazine.settings, buildFolder.path());

    startStep(ps_WriteSearch);
    WriteSearchXml(fMagazine.pages, assets + QStringLiteral("search.xml"));

    startStep(ps_WriteCover);
    WriteCoverXml(fMagazine.settings, fMagazine.custom, assets + QStringLiteral("cover.xml"));

    startStep(ps_ZipFolder);
    QString zipFailure;
    const QString unsignedPackage = ZipFolder(buildFolder.path(), &zipFailure);
    if (unsignedPackage.isEmpty())
        throw EPagelarkError(zipFailure.isEmpty() ? FormatMessage(65)
                                                  : FormatMessage(65) + QLatin1Char('\n') + zipFailure);

    startStep(ps_AlignPackage);
    SignPackage(unsignedPackage, job, [&startStep] { startStep(ps_SignPackage); });

    startStep(ps_DeleteBuildFolder);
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
    qToLittleEndian<qint32>(fMagazine.settings.VersionCode(), manifest.data() + position);
    const QString folder = PublishTempFolder();
    QSaveFile patched(folder + QStringLiteral("AndroidManifest.xml"));
    if (!patched.open(QIODevice::WriteOnly) || patched.write(manifest) != manifest.size() ||
        !patched.commit())
        return QString();
    return folder;
}

void TPublish::UpdateManifest(const QString &templateRoot, const QString &buildFolder, TJobContext *job) const
{
    const QString patchedFolder = PatchVersionCode(templateRoot);
    if (patchedFolder.isEmpty())
        throw EPagelarkError(FormatMessage(81));
    const TMagazineSettings &settings = fMagazine.settings;
    const TCaptureResult result =
        RunJar(QStringLiteral("Manifest.jar"),
               {patchedFolder, IncludeBackslash(buildFolder), settings.FullPackageName(),
                QString::number(fBookResource->PackageIndex()), settings.ApplicationName(),
                QString::number(fBookResource->AppIndex()), settings.ApplicationName(),
                QString::number(fBookResource->ShowIndex()), settings.VersionName(),
                QString::number(fBookResource->VersionNameIndex())},
               job);
    if (result.output.contains(QStringLiteral("Exception")))
        throw EPagelarkError(FormatMessage(287, result.output.trimmed()));
}

QString TPublish::ZipFolder(const QString &buildFolder, QString *reason) const
{
    const QString folder = IncludeBackslash(QFileInfo(buildFolder).absoluteFilePath());
    if (!QFileInfo(folder).isDir())
        return QString();
    // Beside the folder, not in it: no name of the app file can then replace a file of the build.
    const QString package = ExcludeBackslash(folder) + QStringLiteral(".apk");
    QFile::remove(package);
    QString failure;
    int error = 0;
    if (zip_t *zip = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error)) {
        if (!addTree(zip, folder, QString(), false, &failure) || zip_close(zip) < 0) {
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
    return QFileInfo::exists(package) ? package : QString();
}

void TPublish::SignPackage(const QString &unsignedPackage, TJobContext *job,
                           const std::function<void()> &signingStarts) const
{
    // The signed package is written beside the destination under another name and renamed over it
    // only when aligning and signing succeeded: a failed or interrupted build never leaves a
    // half-written package at the destination that looks finished, and an older package there
    // stays whole.
    const QFileInfo destination(fRequest.destPath);
    if (!QDir().mkpath(destination.absolutePath()))
        throw EPagelarkError(FormatMessage(259, destination.absolutePath()));
    const TPartialFile partial(destination.absolutePath() + QStringLiteral("/.") + destination.fileName() +
                               QStringLiteral(".part"));
    TJarSigner().signApkFile(fRequest.storeFile, fRequest.storePassword, fRequest.keyName,
                             fRequest.keyPassword, unsignedPackage, partial.path(), job, signingStarts);
    CheckCancelled(job);
    CheckAppPackage(partial.path(), fRequest.destPath);
    if (std::rename(QFile::encodeName(partial.path()).constData(),
                    QFile::encodeName(destination.absoluteFilePath()).constData()) != 0)
        throw EPagelarkError(FormatMessage(127, partial.path(), fRequest.destPath, errno));
}
