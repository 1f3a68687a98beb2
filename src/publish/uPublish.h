// The build driver: turns a magazine into a signed, aligned Android package from a prepared app
// template in one call, PublishBook.
#pragma once

#include "model/uMagazine.h"
#include "publish/uBuildRequest.h"
#include "publish/uMagazineResource.h"

#include <QString>

#include <functional>
#include <memory>

class TJobContext;

// The entries without which no app starts (manifest, code, resources): a package missing one, or
// holding it empty, is no app whatever signed it. Throws EPagelarkError (message 413 naming
// destination) for such a package or one that cannot be read.
void CheckAppPackage(const QString &package, const QString &destination);

class TPublish
{
public:
    // The steps of PublishBook in the order they run; each is reported with its text.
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

    // Keeps the references; the build reads them and never changes them.
    TPublish(const TMagazine &magazine, const TBuildRequest &request);
    ~TPublish();

    // The whole build: request.destPath receives the package signed with the request's key. Throws
    // EPagelarkError with the text to show, ECancelled when job was cancelled. Only one build runs at
    // a time on this computer; a second one waits. The destination is replaced only by a complete
    // package, and however the build ends its build folder is removed. Runs on the calling thread
    // (a window runs it as a job); the manifest jar and the thumbnails run on threads of their own.
    void PublishBook(TJobContext *job = nullptr);

    // Selects the template set of the book type (0 or 1); another value selects none.
    void SelectTemplate(int bookType);
    const TAppResource *bookResource() const { return fBookResource.get(); }
    // Copies the template's manifest into the temporary folder with the version code written into
    // it; returns that folder, or empty when the manifest could not be copied or patched.
    QString PatchVersionCode(const QString &templateRoot) const;
    // The patched manifest with package name, application name and version name set by
    // Manifest.jar, written into buildFolder. Throws message 81 or the jar's output.
    void UpdateManifest(const QString &templateRoot, const QString &buildFolder, TJobContext *job = nullptr) const;
    // The build folder as an unsigned package beside it (the folder's path + ".apk"): entries below
    // "assets/" and the top "resources.arsc" stored, all others deflated, empty folders kept.
    // Returns the package's path, or empty when it was not produced (reason: libzip's why).
    QString ZipFolder(const QString &buildFolder, QString *reason = nullptr) const;
    // Aligns the unsigned package, signs it (APK signature schemes v1, v2 and v3) into the
    // destination and deletes the unsigned package; signingStarts is called when the alignment is
    // done.
    void SignPackage(const QString &unsignedPackage, TJobContext *job = nullptr,
                     const std::function<void()> &signingStarts = nullptr) const;

    static QString StepText(TPublishStep step);

private:
    std::unique_ptr<TAppResource> fBookResource;
    const TMagazine &fMagazine;
    const TBuildRequest &fRequest;
};
