// The commands on project documents and packages: show, export, import.
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "cli/uCliJson.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMagazinePackage.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"
#include "model/uSafePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

// When MissingFilesText returns an empty text, nothing is written to err, not even a line end.
void WarnMissingFiles(const TLoadReport &report, TCliOutput &output)
{
    const QString text = MissingFilesText(report);
    if (!text.isEmpty())
        output.err << text << '\n';
}

TMagazine LoadCliMagazine(const QString &project, TCliOutput &output)
{
    TMagazine magazine;
    TLoadOptions options;
    // The load gets the command's own job, the one that carries progress to err and is cancelled
    // by an interrupt.
    options.job = &output.job;
    // The path is resolved against the current working folder before the load sees it.
    WarnMissingFiles(LoadProjectDocument(QFileInfo(project).absoluteFilePath(), magazine, options), output);
    return magazine;
}

namespace
{

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void CliShow(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    const TMagazine magazine = LoadCliMagazine(arguments.positional(0), output);
    // Only the JSON goes to out; notes about missing files went to err during the load, so out
    // stays valid JSON.
    output.out << QJsonDocument(MagazineToJson(magazine)).toJson(QJsonDocument::Indented);
}

void CliExport(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(2, 2);
    const QString project = absolute(arguments.positional(0));
    const QString package = absolute(arguments.positional(1));
    const TMagazine magazine = LoadCliMagazine(project, output);
    const bool replace = arguments.isSet(QStringLiteral("replace"));
    // The existence check comes after the load, so a project that cannot be loaded is reported
    // before a package that is already there.
    if (QFileInfo::exists(package) && !replace)
        throw EPagelarkError(FormatMessage(327, package));
    const QString document = ExportDocumentPath(package, project, magazine.settings.ApplicationName());
    const std::vector<TPackageCollision> collisions =
        ExportPackage(package, document, magazine, &output.job, project, replace);
    // Collisions do not fail the export: each is a note on err with native separators, and the
    // success line still goes to out.
    for (const TPackageCollision &collision : collisions)
        output.err << FormatMessage(331, QDir::toNativeSeparators(collision.leftOut),
                                    QDir::toNativeSeparators(collision.kept))
                   << '\n';
    output.out << FormatMessage(98, package) << '\n';
}

void CliImport(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    const QString package = absolute(arguments.positional(0));
    const QString folder = MagazineFolderOf(package);
    const bool replace = arguments.isSet(QStringLiteral("replace"));
    // The check is on the folder MagazineFolderOf derives from the package, and it runs before
    // ImportPackage, so without replace that call is never made when the folder exists.
    if (ExistsOrLink(folder) && !replace)
        throw EPagelarkError(FormatMessage(329, folder));
    const TImportResult result = ImportPackage(package, TMagazine(), &output.job, replace);
    // The import's missing files are wrapped in a TLoadReport so they get the same note as a load.
    WarnMissingFiles(TLoadReport{result.missing}, output);
    // Only the document path goes to out, so a script can take it as the command's result.
    output.out << result.documentPath << '\n';
}
