// The module's entry points. The shell finds the manager as a property of the application.

#include "workareamanager.h"

#include <QCoreApplication>

#include <cstring>

namespace {

constexpr char PropertyName[] = "ZDrovWorkAreaManager";
constexpr int PropertyNameLength = sizeof PropertyName - 1;

QPointer<WorkAreaManager> manager;

} // namespace

extern "C" void CreateManagerImpl()
{
    if (manager)
        return;
    qRegisterMetaType<ZDrovWorkAreaData>("ZDrovWorkAreaData");
    manager = new WorkAreaManager(qApp);
    qApp->setProperty(PropertyName, QVariant::fromValue<QObject *>(manager));
}

/// Without a buffer, gives the name's length; with one, 0 when the name fitted.
extern "C" int GetManagerName(char *buffer, int size)
{
    if (!buffer)
        return PropertyNameLength;
    if (size < PropertyNameLength)
        return -1;
    std::memcpy(buffer, PropertyName, PropertyNameLength);
    return 0;
}

extern "C" void DeleteManagerImpl()
{
    qApp->setProperty(PropertyName, {});
    delete manager;
}
