/*
 * Holds the command table and runs one command of the command-line front end. RunCli takes the
 * first argument as the command name and finds it in CliCommands. It parses the rest against that
 * command's value options and flags, then calls its run function. The job context prints progress
 * to standard error and sees the interrupt flag. Errors become exit codes: 2 for usage problems
 * and unknown commands, 130 for cancellation, 1 for other program errors, 0 for success. The same
 * table also produces the help text.
 */
#include "cli/uCliCommands.h"

#include "cli/uCliArguments.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

const QString programName = QStringLiteral("pagelark-cli");

void printHelp(QTextStream &out)
{
    out << "Usage: " << programName << " COMMAND [ARGUMENTS]\n"
        << "The headless front end of Pagelark: it works on project documents and magazine packages\n"
        << "exactly as the program does. Errors go to standard error with a non-zero exit code.\n\n"
        << "Commands:\n";
    // The help text comes entirely from the table, in table order. Each help string is split on
    // newlines and indented six spaces under its usage line.
    for (const TCliCommand &command : CliCommands()) {
        out << "  " << programName << ' ' << command.name << ' ' << command.usage << '\n';
        for (const QString &line : QString::fromUtf8(command.help).split(QLatin1Char('\n')))
            out << "      " << line << '\n';
        out << '\n';
    }
    out << "  " << programName << " --help\n      Shows this text.\n";
}

// A linear search that compares names exactly, so case matters. It returns the first match, or
// nullptr for an unknown name.
const TCliCommand *findCommand(const QString &name)
{
    for (const TCliCommand &command : CliCommands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

} // namespace

const std::vector<TCliCommand> &CliCommands()
{
    // The table is a function-local static, built once on first call. The pointers findCommand
    // returns into it therefore stay valid for the program's lifetime.
    static const std::vector<TCliCommand> commands = {
        {"show", "PROJECT.xml",
         "Prints the magazine of a project document as JSON: \"config\" (every setting the document\n"
         "stores, by the setting's name), \"custom\" (the custom properties as {key, value}) and \"pages\"\n"
         "in page order, each with its fields and \"embeddedInfos\", its objects in list order.",
         {}, {}, CliShow},
        {"export", "PROJECT.xml PACKAGE.amp [--replace]",
         "Writes the magazine as a package: the project document is saved beside the package under\n"
         "the document's name, then zipped with every file it names. --replace replaces an existing\n"
         "package and another document of that name beside it. Files of one name from different\n"
         "folders: the first is kept, the others reported.",
         {}, {QStringLiteral("replace")}, CliExport},
        {"import", "PACKAGE.amp [--replace]",
         "Extracts a package into the working folder's Magazines/<package name>/, loads it and prints\n"
         "the path of its project document. --replace replaces an existing folder of that name.",
         {}, {QStringLiteral("replace")}, CliImport},
        {"build",
         "PROJECT.xml --out FILE.apk --keystore K --storepass P [--alias A --keypass KP]\n"
         "        [--book-type 0|1 --publish-id ID --ad-position 0|1] [--new-keystore]",
         "Builds the magazine into a signed, aligned APK with the document's package prefix and name,\n"
         "version, icons, thumbnail mode, cover, texts and custom properties, printing each step.\n"
         "The key is the alias A (default: the keystore's file name without extension, in lower case)\n"
         "with the password KP (default: P). --new-keystore first creates K with one such key (name\n"
         "Vendrix, 25 years). --book-type 1 builds the app with an advertising banner at\n"
         "--ad-position 0 (top) or 1 (bottom, the default) for the publisher --publish-id; book type\n"
         "and publisher default to the document's. Icons the document names but that are missing\n"
         "are replaced by the template's own. FILE.apk is replaced only by a complete package.",
         {QStringLiteral("out"), QStringLiteral("keystore"), QStringLiteral("storepass"), QStringLiteral("alias"),
          QStringLiteral("keypass"), QStringLiteral("book-type"), QStringLiteral("publish-id"),
          QStringLiteral("ad-position")},
         {QStringLiteral("new-keystore")}, CliBuild},
        {"add-pages", "PROJECT.xml [--images FILE...] [--folder DIR] [--pdf FILE --dpi N --storage 0|1 --password P]",
         "Appends pages to a project document, made as the program's page list makes them, and saves\n"
         "it; a document that does not exist is created with a new magazine's settings. The pages come\n"
         "in this order: the image files after --images, the images directly in DIR (.jpg, .jpeg, .gif,\n"
         ".png, by name), the pages of the PDF converted at N dpi (default 96) into the working folder's\n"
         "Pdf2Image/ cache, printing the page reached. --storage 0 (the default) puts the PDF into the\n"
         "package whole, 1 stores its pages as images. --password P opens a protected PDF.",
         {QStringLiteral("folder"), QStringLiteral("pdf"), QStringLiteral("dpi"), QStringLiteral("storage"),
          QStringLiteral("password")},
         {QStringLiteral("images")}, CliAddPages},
        {"devices", "",
         "Lists the connected Android devices and emulators, one line each: serial number, name (brand,\n"
         "model and Android version) and state, separated by tabs. The state is adb's word: \"device\"\n"
         "when it can take an app, else for example unauthorized or offline. The adb used is the one of\n"
         "the Android SDK set in the program, else the program's Tools/adb, else adb on PATH.",
         {}, {}, CliDevices},
        {"install", "APP.apk [--serial S]",
         "Installs an app on a device or emulator, replacing an older install of it, and prints the\n"
         "result. Without --serial the only ready device is taken; when several are ready, --serial S\n"
         "chooses one by the serial number that \"devices\" lists.",
         {QStringLiteral("serial")}, {}, CliInstall},
    };
    return commands;
}

namespace {

// Progress lines on standard error: every new step, and of a count that moves on (texts that differ
// only in their numbers) a few lines a second and its end.
TJobContext::TReport progressPrinter(QTextStream &err)
{
    // Held through shared_ptr so every copy of the returned function shares the last printed text
    // and the timer across calls.
    auto shown = std::make_shared<QString>();
    auto since = std::make_shared<QElapsedTimer>();
    // err is captured by reference. In RunCli the stream is declared before the job, so it
    // outlives the job.
    return [&err, shown, since](int value, int maximum, const QString &text) {
        static const QRegularExpression digits(QStringLiteral("[0-9]+"));
        // The same text twice in a row is never printed again.
        if (text == *shown)
            return;
        // Digits are removed before comparing. For example, "Page 3 of 10" and "Page 4 of 10" both
        // become "Page  of ", so they count as the same count moving on. A differently worded text
        // counts as a new step and is printed at once.
        const bool sameCount = QString(text).remove(digits) == QString(*shown).remove(digits);
        // The maximum > 0 check means a report without a maximum is never taken as the last one.
        const bool last = maximum > 0 && value >= maximum;
        // A moving count is shown at most once per 200 ms, except for its final value. Before the
        // first printed line the timer is invalid, so nothing is held back.
        if (sameCount && !last && since->isValid() && since->elapsed() < 200)
            return;
        // The timer restarts only when a line is printed, so the 200 ms run from the last shown
        // line.
        since->start();
        *shown = text;
        err << text << '\n';
        err.flush();
    };
}

} // namespace

int RunCli(const QStringList &arguments, const std::atomic<bool> *interrupted)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString name = arguments.value(0);
    if (name.isEmpty() || name == QStringLiteral("--help") || name == QStringLiteral("-h") ||
        name == QStringLiteral("help")) {
        // With no arguments, the help goes to standard error with exit code 2, as a usage error.
        // An explicit help request prints it to standard output with exit code 0.
        printHelp(name.isEmpty() ? err : out);
        return name.isEmpty() ? 2 : 0;
    }
    const TCliCommand *command = findCommand(name);
    if (!command) {
        err << programName << ": " << FormatMessage(342, name, programName) << '\n';
        return 2;
    }
    TJobContext job(progressPrinter(err));
    // The command sees Ctrl+C through the job's cancel checks; this function does not poll the
    // flag itself.
    job.setCancelFlag(interrupted);
    try {
        // Parsing happens inside the try, so an unknown option or a missing value is reported with
        // the command's usage and exit code 2.
        const TCliArguments parsed(arguments.mid(1), command->valueOptions, command->flags);
        TCliOutput output{out, err, job};
        command->run(parsed, output);
        return 0;
    } catch (const ECliUsage &error) {
        // Standard output is flushed before the error is written. When both streams go to one
        // terminal, earlier output then appears ahead of the message.
        out.flush();
        err << programName << ' ' << command->name << ": " << error.message() << '\n'
            << FormatMessage(343, programName + QLatin1Char(' ') + QLatin1String(command->name),
                             QString::fromUtf8(command->usage))
            << '\n';
        return 2;
    } catch (const ECancelled &error) {
        out.flush();
        err << programName << ' ' << command->name << ": " << error.message() << '\n';
        // 130 follows the shell convention for a process ended by SIGINT, which is 128 plus signal
        // 2.
        return 130;
    } catch (const EPagelarkError &error) {
        out.flush();
        err << programName << ' ' << command->name << ": " << error.message() << '\n';
        return 1;
    }
}
