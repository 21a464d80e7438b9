// The updater's self-updater: "-r" after the shell's end. The updater comes with each version that it installs.

#include "os/filemodes.h"
#include "updaterlog.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    os::keepCreatedFilesPrivate();
    QCoreApplication application(argc, argv);
    updater::log::info("updateself " + QCoreApplication::arguments().mid(1).join(' ')
                       + ": the updater is part of each installed version; nothing to replace.");
    return 0;
}
