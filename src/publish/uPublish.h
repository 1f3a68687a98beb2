// The build driver: turns a magazine into a signed, aligned Android package from a prepared app
// template in one call, PublishBook.
#pragma once

#include "publish/uMagazineResource.h"
#include "model/uImageInfoPool.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TCoverConfig;
class TUser;

class TPublish : public QObject
{
    Q_OBJECT
public:
    // The steps of PublishBook in the order they run; stepStarted names them.
    enum TPublishStep {
        ps_SelectTemplate,
        ps_CreateBuildFolder,
        ps_ValidateTemplate,
        ps_CopyTemplate,
        ps_UpdateManifest,
        ps_CreateAssetsFolder,
        ps_WritePages,
        ps_CopyIcons,
        ps_WriteSearch,
        ps_WriteCover,
        ps_ZipFolder,
        ps_AlignPackage,
        ps_SignPackage,
        ps_DeleteBuildFolder,
        ps_StepCount
    };
    Q_ENUM(TPublishStep)

    // Keeps the references; the build reads them and never changes them. pages: the magazine's pages
    // in page order; coverConfig: made for this build (MakeCoverConfig), with the custom
    // properties; user: the settings (package prefix and name, names, version, icons, thumbnail
    // mode, advertising position, text direction).
    TPublish(const TImageInfoList &pages, const TCoverConfig &coverConfig, const TUser &user,
             QObject *parent = nullptr);
    ~TPublish() override;

    // The whole build: destPath receives the package signed with the key keyName of the keystore
    // storeFile. bookType 0 builds the template without advertising, 1 the one with a banner
    // (publishId: the advertising publisher id, empty without advertising). Throws EPagelarkError
    // with the text to show. Only one build runs at a time on this computer; a second one waits.
    // The destination is replaced only by a complete package: a failed build leaves it as it was.
    // Runs on the calling thread (a window calls it from a worker thread to keep painting); the
    // manifest jar and the thumbnails run on threads of its own. The signals come from the calling
    // thread.
    void PublishBook(const QString &storeFile, const QString &storePassword, const QString &keyName,
                     const QString &keyPassword, const QString &destPath, int bookType,
                     const QString &publishId);

    // Selects the template set of the book type (0 or 1); another value selects none.
    void SelectTemplate(int bookType);
    const TAppResource *bookResource() const { return fBookResource.get(); }
    // Copies the template's manifest into the temporary folder with the version code written into
    // it; returns that folder, or empty when the manifest could not be copied or patched.
    QString PatchVersionCode(const QString &templateRoot) const;
    // The patched manifest with package name, application name and version name set by
    // Manifest.jar, written into buildFolder. Throws message 81 or the jar's output.
    void UpdateManifest(const QString &templateRoot, const QString &buildFolder) const;
    // The build folder as an unsigned package (build folder + the destination's file name): entries
    // below "assets/" and the top "resources.arsc" stored, all others deflated, empty folders kept.
    // Creates the destination's folder. Returns the package's path, or empty when it was not
    // produced (reason: libzip's why).
    QString ZipFolder(const QString &buildFolder, const QString &destPath, QString *reason = nullptr) const;
    // Aligns the unsigned package, signs it (APK signature schemes v1, v2 and v3) into destPath and
    // deletes the unsigned package; signingStarts is called when the alignment is done.
    void SignPackage(const QString &storeFile, const QString &storePassword, const QString &keyName,
                     const QString &keyPassword, const QString &unsignedPackage, const QString &destPath,
                     const std::function<void()> &signingStarts = nullptr) const;

    static QString StepText(TPublishStep step);

signals:
    // Before each step: step is a TPublishStep, text its StepText.
    void stepStarted(int step, int stepCount, const QString &text);
    // During ps_WritePages, after each page's files are in place (page from 1).
    void pageWritten(int page, int pageCount);

private:
    void startStep(TPublishStep step);

    std::unique_ptr<TAppResource> fBookResource;
    const TImageInfoList FimagePool;
    const TCoverConfig &FcoverConfig;
    const TUser &Fuser;
};
