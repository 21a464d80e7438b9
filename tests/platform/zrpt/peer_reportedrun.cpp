#include "os/paths.h"
#include "zrpt/zrpt.h"

#include <QDir>
#include <QLockFile>
#include <QUuid>

#include <cstring>
#include <iostream>

// Runs until it reads a line. With "qlockfile" it marks its run with a Qt lock file instead, as earlier versions did,
// so that a later start meets what they leave behind.
int main(int argc, char **argv)
{
    std::unique_ptr<QLockFile> earlierMark;
    if (argc > 1 && std::strcmp(argv[1], "qlockfile") == 0) {
        const QDir folder(os::cacheDir() + "/runs");
        folder.mkpath(".");
        earlierMark = std::make_unique<QLockFile>(folder.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".run"));
        earlierMark->setStaleLockTime(0);
        if (!earlierMark->tryLock())
            return 1;
    } else {
        _zrpt_RegisterWERHandler();
    }
    std::cout << "running" << std::endl;
    std::cin.get();
    onElfTerm(true);
}
