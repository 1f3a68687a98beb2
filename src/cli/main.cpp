// pagelark-cli: project documents and magazine packages without a window.
#include "cli/uCliCommands.h"
#include "model/uMessages.h"

#include <QGuiApplication>

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> interrupted{false};

// Ctrl+C cancels the running command as Cancel in the window does: it stops at its next step and
// leaves nothing half-written behind.
extern "C" void interrupt(int)
{
    interrupted = true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text pictures need the GUI library's fonts, but no display: the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    LoadProgramMessages();
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    return RunCli(application.arguments().mid(1), &interrupted);
}
