#include "publish/uBuildRequest.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The files a build reads: the app file must replace none of them.
QStringList buildInputs(const TBuildRequest &request, const TMagazine &magazine)
{
    QStringList inputs{request.storeFile, request.documentPath};
    const TMagazineSettings &settings = magazine.settings;
    inputs << settings.coverPath() << settings.applicationIcon() << settings.loadingIcon()
           << settings.thumbnailIcon();
    for (const TImageInfo &page : magazine.pages) {
        inputs << page.resourceImage() << page.resourceFile() << page.audioFile();
        for (const TEmbeddedInfo &object : page.embeddedInfos())
            for (const TObjectFile &file : ObjectFiles(object))
                inputs << file.path;
    }
    return inputs;
}

QString sameFileAs(const QString &destination, const QStringList &inputs)
{
    const QFileInfo target(destination);
    for (const QString &input : inputs) {
        if (input.isEmpty())
            continue;
        const QFileInfo file(input);
        if (file.absoluteFilePath() == target.absoluteFilePath() ||
            (file.exists() && target.exists() && file.canonicalFilePath() == target.canonicalFilePath()))
            return input;
    }
    return QString();
}

} // namespace

bool IsValidPackageName(const QString &packageName)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$"));
    return valid.match(packageName).hasMatch();
}

std::vector<TBuildProblem> ValidateBuildRequest(const TBuildRequest &request, const TMagazine &magazine,
                                                bool newKeystore)
{
    std::vector<TBuildProblem> problems;
    const auto refuse = [&problems](TBuildField field, const QString &message) {
        problems.push_back({field, message});
    };
    const TMagazineSettings &settings = magazine.settings;
    if (settings.ApplicationName().trimmed().isEmpty())
        refuse(TBuildField::ApplicationName, Messages.at(114));
    const QString prefix = QString(settings.PackagePrefix()).remove(QLatin1Char(' '));
    if (prefix.isEmpty())
        refuse(TBuildField::PackagePrefix, Messages.at(92));
    if (settings.packageName().trimmed().isEmpty())
        refuse(TBuildField::PackageName, Messages.at(115));
    else if (!prefix.isEmpty() && !IsValidPackageName(settings.FullPackageName()))
        refuse(TBuildField::PackageName, FormatMessage(280, settings.FullPackageName()));
    if (settings.VersionCode() < 1 || settings.VersionCode() > LargestVersionCode)
        refuse(TBuildField::VersionCode, FormatMessage(281, settings.VersionCode()));
    if (settings.VersionName().trimmed().isEmpty())
        refuse(TBuildField::VersionName, Messages.at(82));
    if (request.bookType != 0 && request.bookType != 1)
        refuse(TBuildField::BookType, FormatMessage(282, request.bookType));
    else if (request.bookType == 1 && request.publishId.trimmed().isEmpty())
        refuse(TBuildField::PublishId, Messages.at(78));
    if (request.storeFile.isEmpty())
        refuse(TBuildField::Keystore, Messages.at(36));
    else if (!newKeystore && !QFileInfo(request.storeFile).isFile())
        refuse(TBuildField::Keystore, Messages.at(37));
    else if (newKeystore && QFileInfo::exists(request.storeFile))
        refuse(TBuildField::Keystore, Messages.at(38));
    if (request.storePassword.isEmpty())
        refuse(TBuildField::StorePassword, Messages.at(39));
    if (request.keyName.isEmpty())
        refuse(TBuildField::KeyName, Messages.at(49));
    if (request.keyPassword.isEmpty())
        refuse(TBuildField::KeyPassword, Messages.at(42));
    if (request.destPath.isEmpty()) {
        refuse(TBuildField::Destination, Messages.at(44));
    } else {
        const QFileInfo destination(request.destPath);
        QFileInfo folder(destination.absolutePath());
        // The folder is created when missing: what counts is the nearest one that exists.
        while (!folder.exists() && folder.absoluteFilePath() != folder.absolutePath())
            folder = QFileInfo(folder.absolutePath());
        const QString input = sameFileAs(request.destPath, buildInputs(request, magazine));
        if (destination.isDir())
            refuse(TBuildField::Destination, FormatMessage(283, request.destPath));
        else if (!input.isEmpty())
            refuse(TBuildField::Destination, FormatMessage(284, request.destPath, input));
        else if (!folder.isDir() || !folder.isWritable())
            refuse(TBuildField::Destination, FormatMessage(285, folder.absoluteFilePath()));
    }
    return problems;
}

void CheckBuildRequest(const TBuildRequest &request, const TMagazine &magazine, bool newKeystore)
{
    const std::vector<TBuildProblem> problems = ValidateBuildRequest(request, magazine, newKeystore);
    if (!problems.empty())
        throw EPagelarkError(problems.front().message);
}
