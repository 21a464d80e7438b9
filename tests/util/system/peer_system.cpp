// The other process in the tests of the registry notifier, the trust check and the shared memory.

#include "os/registry.h"
#include "util/system/notifiermonitor.h"
#include "util/system/registrypath.h"
#include "util/system/zdrovsharedmemory.h"
#include "util/system/zrtlitetrust.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <iostream>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString command = arguments.value(1);

    if (command == "watch") {
        QSemaphore changed;
        ZIC::NotifierMonitor monitor;
        monitor.add(std::make_shared<ZIC::BroadcastNotifier>(arguments.value(2), [&] {
            changed.release();
            return false;
        }));
        std::cout << "watching" << std::endl;
        changed.acquire();
        std::cout << regQueryValueByPath(arguments.value(3)).value_or("missing").toStdString() << std::endl;
    } else if (command == "may-run") {
        os::Registry::relocateMachineHive(arguments.value(2));
        std::cout << (zrtlite::trust::isSafeExecutableToRun(arguments.value(3)) ? "yes" : "no") << std::endl;
    } else if (command == "join") {
        ZDrovSharedMemory memory(arguments.value(2));
        const bool created = memory.attachOrCreate(4096) == ZDrovSharedMemory::OpenResult::Created;
        memory.appendList({"a", "b"}, "|");
        std::cout << (created ? "created" : "attached") << std::endl;
        std::cin.get();
    }
    return 0;
}
