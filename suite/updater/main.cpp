// The suite's updater: reads the update feed, downloads a signed package and installs it beside the running version.

#include "commandline.h"
#include "os/filemodes.h"
#include "updaterun.h"

#include <QGuiApplication>

#include <csignal>

int main(int argc, char **argv)
{
    os::keepCreatedFilesPrivate();
    // It says what it did on the output that it was given, which the shell that started it may have closed since:
    // a run is not to end for want of a reader.
    std::signal(SIGPIPE, SIG_IGN);
    // It broadcasts its progress to the shells' windows, and has none of its own; without a display it runs all the
    // same.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return updater::UpdateRun(updater::CommandLine(QCoreApplication::arguments().mid(1))).exec();
}
