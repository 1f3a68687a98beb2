// The add-pages command: pages from image files, a folder and a PDF appended to a project
// document, made as the program makes them.
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "import/uGhostscript.h"
#include "import/uPageList.h"
#include "import/uTranslatePdf.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uProjectDocument.h"

#include <QDir>
#include <QFileInfo>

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

// The page images of the PDF, converted as the window converts them.
QStringList convertPdf(const QString &pdf, int dpi, const TCliArguments &arguments, TCliOutput &output)
{
    // Found as a fresh installation finds it: the user's settings play no part here.
    const QString ghostscript = SearchGhostscriptPath();
    if (ghostscript.isEmpty())
        throw EPagelarkError(Messages.at(88).section(QStringLiteral("\r\n"), 0, 0));
    TPdfTranslator translator(pdf, dpi, false, ghostscript);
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
    const QStringList images = translator.TranslatePages(&output.job);
    output.job.checkCancelled();
    // Anything else that yields no page throws with its own text.
    if (images.isEmpty())
        throw EPagelarkError(FormatMessage(hasPassword ? 337 : 338, pdf));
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
        throw ECliUsage(Messages.at(335));
    for (const char *name : {"dpi", "storage", "password"})
        if (!pdf && arguments.isSet(QLatin1String(name)))
            throw ECliUsage(FormatMessage(336, QString::fromLatin1(name)));
    const int dpi = arguments.number(QStringLiteral("dpi"), 96, 10, 1000);
    const int storage = arguments.number(QStringLiteral("storage"), 0, 0, 1);

    // Everything is checked before the document is touched.
    QStringList imageFiles;
    for (int i = 1; i < arguments.positionalCount(); ++i)
        imageFiles.append(existing(arguments.positional(i), false));
    const QString folderPath = folder ? existing(arguments.value(QStringLiteral("folder")), true) : QString();
    const QString pdfPath = pdf ? existing(arguments.value(QStringLiteral("pdf")), false) : QString();

    const QString project = QFileInfo(arguments.positional(0)).absoluteFilePath();
    TMagazine magazine;
    if (QFileInfo::exists(project)) {
        magazine = LoadCliMagazine(project, output);
    } else {
        magazine.settings = magazine.settings.NewMagazine();
        output.out << FormatMessage(333, project) << '\n';
    }
    const int before = int(magazine.pages.size());

    const auto append = [&](const QStringList &files) {
        TNewPages made = NewImagePages(files, &output.job);
        for (const QString &refused : made.refused)
            output.err << FormatMessage(332, refused) << '\n';
        magazine.pages.insert(magazine.pages.end(), made.pages.begin(), made.pages.end());
    };
    append(imageFiles);
    if (folder)
        append(WebImageFilesIn(folderPath));
    if (pdf) {
        const TImageInfoList pdfPages = NewPdfPages(convertPdf(pdfPath, dpi, arguments, output), pdfPath, storage);
        magazine.pages.insert(magazine.pages.end(), pdfPages.begin(), pdfPages.end());
    }

    QDir().mkpath(QFileInfo(project).absolutePath());
    SaveProjectDocument(project, magazine);
    output.out << FormatMessage(334, int(magazine.pages.size()) - before, project, int(magazine.pages.size()))
               << '\n';
}
