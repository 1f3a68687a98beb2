// The commands on project documents and packages: show, export, import.
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "cli/uCliJson.h"
#include "cli/uCliMagazine.h"
#include "model/uCoverConfig.h"
#include "model/uGlobal.h"
#include "model/uMagazinePackage.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "model/uMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void CliShow(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    TCliMagazine magazine;
    magazine.pages = LoadProjectDocument(absolute(arguments.positional(0)), magazine.user, magazine.custom,
                                         magazine.pool);
    output.out << QJsonDocument(MagazineToJson(magazine.user, magazine.custom, magazine.pages))
                      .toJson(QJsonDocument::Indented);
}

void CliExport(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(2, 2);
    const QString project = absolute(arguments.positional(0));
    const QString package = absolute(arguments.positional(1));
    TCliMagazine magazine;
    magazine.pages = LoadProjectDocument(project, magazine.user, magazine.custom, magazine.pool);
    if (QFileInfo::exists(package)) {
        if (!arguments.isSet(QStringLiteral("replace")))
            throw EPagelarkError(
                QStringLiteral("The package %1 already exists; --replace replaces it.").arg(package));
        if (!QFile::remove(package))
            throw EPagelarkError(QStringLiteral("The package %1 cannot be replaced.").arg(package));
    }
    const QString document = ExportDocumentPath(package, project, magazine.user.ApplicationName());
    const std::vector<TPackageCollision> collisions =
        ExportPackage(package, document, magazine.user, magazine.custom, magazine.pages);
    for (const TPackageCollision &collision : collisions)
        output.err << "Left out " << QDir::toNativeSeparators(collision.leftOut) << ": the package holds "
                   << QDir::toNativeSeparators(collision.kept) << " under the same name.\n";
    output.out << FormatMessage(98, package) << '\n';
}

void CliImport(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    const QString package = absolute(arguments.positional(0));
    const QString folder = MagazineFolderOf(package);
    if (QFileInfo::exists(folder)) {
        if (!arguments.isSet(QStringLiteral("replace")))
            throw EPagelarkError(QStringLiteral("The folder %1 already exists; --replace replaces it.").arg(folder));
        if (!DeleteFolder(folder))
            throw EPagelarkError(QStringLiteral("The folder %1 cannot be replaced.").arg(folder));
    }
    TCliMagazine magazine;
    const TImportResult result = ImportPackage(package, magazine.user, magazine.custom, magazine.pool);
    output.out << result.documentPath << '\n';
}
