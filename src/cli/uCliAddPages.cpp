// The add-pages command: pages from image files, a folder and a PDF appended to a project
// document, through the page list the main window uses.
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "import/uGhostscript.h"
#include "import/uPageList.h"
#include "import/uTranslatePdf.h"
#include "model/uCoverConfig.h"
#include "model/uProjectDocument.h"
#include "model/uUserConfig.h"
#include "model/uMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>

namespace
{

QString existing(const QString &path, bool folder)
{
    const QFileInfo info(path);
    if (folder ? !info.isDir() : !info.isFile())
        throw EPagelarkError(FormatMessage(93, path));
    return info.absoluteFilePath();
}

int numberOption(const TCliArguments &arguments, const QString &name, int fallback, int minimum, int maximum)
{
    if (!arguments.isSet(name))
        return fallback;
    bool ok = false;
    const int value = arguments.value(name).toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        throw ECliUsage(QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\".")
                            .arg(name)
                            .arg(minimum)
                            .arg(maximum)
                            .arg(arguments.value(name)));
    return value;
}

// The page images of the PDF, converted as the conversion window does, with its progress text.
QStringList convertPdf(const QString &pdf, int dpi, const TCliArguments &arguments, const TUser &user,
                       TCliOutput &output)
{
    if (SearchGhostscriptPath().isEmpty() && user.gsPath().isEmpty())
        throw EPagelarkError(Messages.at(88).section(QStringLiteral("\r\n"), 0, 0));
    TPdfTranslator translator(pdf, dpi, false, CurrentGhostscriptRoot(user));
    const bool hasPassword = arguments.isSet(QStringLiteral("password"));
    bool passwordTried = false;
    translator.setPasswordAsker([&](QString &password) {
        // One try with the password given: a prompt would stop a script.
        if (passwordTried || !hasPassword)
            return false;
        passwordTried = true;
        password = arguments.value(QStringLiteral("password"));
        return true;
    });
    int shown = -1;
    translator.setProgressReport([&](int current, int count) {
        const int page = qMin(current + 1, count);
        if (page == shown)
            return;
        shown = page;
        output.out << FormatMessage(87, page, count) << '\n';
        output.out.flush();
    });
    const QStringList images = translator.TranslatePages();
    // Anything else that yields no page throws with its own text.
    if (images.isEmpty())
        throw EPagelarkError(
            hasPassword ? QStringLiteral("The password does not open %1.").arg(pdf)
                        : QStringLiteral("%1 is protected by a password; give it with --password.").arg(pdf));
    return images;
}

} // namespace

void CliAddPages(const TCliArguments &arguments, TCliOutput &output)
{
    const bool images = arguments.isSet(QStringLiteral("images"));
    if (images)
        arguments.expectPositional(2, INT_MAX);
    else
        arguments.expectPositional(1, 1);
    const bool folder = arguments.isSet(QStringLiteral("folder"));
    const bool pdf = arguments.isSet(QStringLiteral("pdf"));
    if (!images && !folder && !pdf)
        throw ECliUsage(QStringLiteral("Give --images, --folder or --pdf."));
    for (const char *name : {"dpi", "storage", "password"})
        if (!pdf && arguments.isSet(QLatin1String(name)))
            throw ECliUsage(QStringLiteral("--%1 goes with --pdf.").arg(QLatin1String(name)));
    const int dpi = numberOption(arguments, QStringLiteral("dpi"), 96, 10, 1000);
    const int storage = numberOption(arguments, QStringLiteral("storage"), 0, 0, 1);

    // Everything is checked before the document is touched.
    QStringList imageFiles;
    for (int i = 1; i < arguments.positionalCount(); ++i) {
        const QString file = existing(arguments.positional(i), false);
        if (IsImageFile(file))
            imageFiles.append(file);
        else
            output.err << "Left out " << file << ": not an image file.\n";
    }
    const QString folderPath = folder ? existing(arguments.value(QStringLiteral("folder")), true) : QString();
    const QString pdfPath = pdf ? existing(arguments.value(QStringLiteral("pdf")), false) : QString();

    const QString project = QFileInfo(arguments.positional(0)).absoluteFilePath();
    // The settings start from the program's defaults and are never written where the user keeps
    // them: the new-magazine defaults save their settings file, here a scratch one.
    QTemporaryDir scratch;
    TUser user(scratch.filePath(QStringLiteral("UserConfig")));
    TCustomContent custom;
    TImageInfoPool pool;
    TPageList pageList(pool);
    if (QFileInfo::exists(project)) {
        pageList.AppendPages(LoadProjectDocument(project, user, custom, pool));
    } else {
        ApplyNewMagazineDefaults(user);
        output.out << "Creating the project document " << project << '\n';
    }
    const int before = pageList.rowCount();

    if (!imageFiles.isEmpty())
        pageList.AddPages(imageFiles, TImageInfo::rt_Image, QString());
    if (folder)
        pageList.AddPages(WebImageFilesIn(folderPath), TImageInfo::rt_Image, QString());
    if (pdf)
        pageList.AddPages(convertPdf(pdfPath, dpi, arguments, user, output), PdfResourceType(storage),
                          pdfPath);

    QDir().mkpath(QFileInfo(project).absolutePath());
    SaveProjectDocument(project, user, custom, pageList.pages());
    output.out << "Added " << pageList.rowCount() - before << " pages; " << project << " has "
               << pageList.rowCount() << " pages.\n";
}
