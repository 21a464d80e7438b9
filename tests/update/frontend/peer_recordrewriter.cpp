// The updater's record as checks of a feed that goes back and forth write it: the version named in the first argument
// is named and taken back again as fast as it can be written. It says "rewriting" once it has begun, and ends when a
// line comes on its input, with the version taken back.

#include "os/registry.h"

#include <QString>

#include <poll.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QString version = QString::fromLocal8Bit(argv[1]);
    os::Registry record(os::Hive::User, "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo");
    std::printf("rewriting\n");
    std::fflush(stdout);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (::poll(&input, 1, 0) == 0) {
        record.setValue("ardoNewVersion", version);
        record.remove("ardoNewVersion");
    }
    return 0;
}
