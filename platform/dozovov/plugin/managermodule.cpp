#include "managermodule.h"

#include "dozovov/plugin/zlibraries.h"

#include <QCoreApplication>
#include <QVariant>

namespace dozovov {

QObject *createModuleManager(const QString &module)
{
    const auto create = ZLibraries::getInstance()->resolve<void()>(module, "CreateManagerImpl");
    const auto getName = ZLibraries::getInstance()->resolve<int(char *, int)>(module, "GetManagerName");
    if (!create || !getName)
        return nullptr;

    create();
    // Asked without a buffer, the module answers the length of the name.
    QByteArray name(qMax(0, getName(nullptr, 0)), '\0');
    if (name.isEmpty() || getName(name.data(), name.size()) != 0)
        return nullptr;
    return qApp->property(name.constData()).value<QObject *>();
}

void deleteModuleManager(const QString &module)
{
    if (const auto deleteManager = ZLibraries::getInstance()->resolve<void()>(module, "DeleteManagerImpl"))
        deleteManager();
}

} // namespace dozovov
