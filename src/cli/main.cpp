// pagelark-cli: project documents and magazine packages without a window.
#include "cli/uCliCommands.h"
#include "model/uMessages.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Text pictures need the GUI library's fonts, but no display: the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    LoadProgramMessages();
    return RunCli(application.arguments().mid(1));
}
