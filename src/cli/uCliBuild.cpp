// The build command: a project document into a signed, aligned APK through the program's own
// build driver.
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"
#include "publish/uKeyTool.h"
#include "publish/uPublish.h"

#include <QFileInfo>

namespace
{

// An icon the document names but that is gone is left blank, so the template's own picture stays,
// as the wizard offers the template's icon for it.
void dropMissingIcons(TMagazineSettings &settings, QTextStream &err)
{
    static const struct {
        const QString &(TMagazineSettings::*get)() const;
        void (TMagazineSettings::*set)(const QString &);
    } icons[] = {
        {&TMagazineSettings::loadingIcon, &TMagazineSettings::set_loadingIcon},
        {&TMagazineSettings::applicationIcon, &TMagazineSettings::set_applicationIcon},
        {&TMagazineSettings::thumbnailIcon, &TMagazineSettings::set_thumbnailIcon},
    };
    for (const auto &icon : icons) {
        const QString path = (settings.*icon.get)();
        if (path.trimmed().isEmpty() || QFileInfo::exists(path))
            continue;
        err << FormatMessage(339, path) << '\n';
        (settings.*icon.set)(QString());
    }
}

void createKeystore(const TBuildRequest &request, TCliOutput &output)
{
    output.out << FormatMessage(341, request.storeFile) << '\n';
    output.out.flush();
    TKeyTool keyTool;
    keyTool.KeyPath = request.storeFile;
    keyTool.KeyPassword = request.storePassword;
    keyTool.CreatorName = QStringLiteral("Vendrix");
    keyTool.CreateKey(&output.job);
}

} // namespace

void CliBuild(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    TBuildRequest request;
    request.destPath = QFileInfo(arguments.required(QStringLiteral("out"))).absoluteFilePath();
    request.storeFile = QFileInfo(arguments.required(QStringLiteral("keystore"))).absoluteFilePath();
    request.storePassword = arguments.required(QStringLiteral("storepass"));
    const bool newKeystore = arguments.isSet(QStringLiteral("new-keystore"));
    if (newKeystore &&
        (arguments.isSet(QStringLiteral("alias")) || arguments.isSet(QStringLiteral("keypass"))))
        throw ECliUsage(Messages.at(340));
    // A new keystore's key is named after its file and uses its password.
    request.keyName = arguments.value(QStringLiteral("alias"), FileNameWithoutExt(request.storeFile).toLower());
    request.keyPassword = arguments.value(QStringLiteral("keypass"), request.storePassword);
    request.documentPath = QFileInfo(arguments.positional(0)).absoluteFilePath();

    TMagazine magazine = LoadCliMagazine(request.documentPath, output);
    TMagazineSettings &settings = magazine.settings;
    request.bookType = arguments.binary(QStringLiteral("book-type"), settings.magazineType());
    // Without advertising there is no publisher id, whatever the document holds.
    request.publishId =
        request.bookType == 1 ? arguments.value(QStringLiteral("publish-id"), settings.admobPublishId()) : QString();
    request.adPosition = arguments.binary(QStringLiteral("ad-position"), 1);
    if (settings.PackagePrefix().isEmpty())
        settings.set_PackagePrefix(DefaultPackagePrefix());
    dropMissingIcons(settings, output.err);

    // Every rule is checked before anything is created.
    CheckBuildRequest(request, magazine, newKeystore);
    if (newKeystore)
        createKeystore(request, output);
    TPublish(magazine, request).PublishBook(&output.job);
    output.out << FormatMessage(66, request.destPath) << '\n';
}
