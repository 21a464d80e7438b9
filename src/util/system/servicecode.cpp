#include "servicecode.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/programs.h"

QFunctionPointer resolveServiceCode(const QString &library, const char *entryPoint)
{
    if (const QFunctionPointer entry = os::resolveInLoadedLibrary(library, entryPoint))
        return entry;

    ZLibraries *libraries = ZLibraries::getInstance();
    const auto entry = libraries->load(library) ? libraries->resolve<void()>(library, entryPoint) : nullptr;
    if (!entry) {
        ZxLoggerLite::writeError(QStringLiteral("ServiceCode"),
                                 QStringLiteral("the code of the service in %1 cannot be loaded, or lacks %2")
                                     .arg(os::libraryFileName(library), QLatin1String(entryPoint)));
    }
    return entry;
}
