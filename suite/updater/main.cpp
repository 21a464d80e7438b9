// The suite's updater: reads the update feed, downloads a signed package and installs it beside the running version.

#include "commandline.h"
#include "os/filemodes.h"
#include "os/paths.h"
#include "updaterun.h"

#include <QGuiApplication>

#include <csignal>

int main(int argc, char **argv)
{
    os::keepCreatedFilesPrivate();
    // Its session, which the shells look for, lies where theirs do, also when it is run from a terminal of a login
    // that names no runtime folder.
    os::provideRuntimeDir();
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
