#include "servicecode.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/programs.h"

QFunctionPointer resolveServiceCode(const QString &library, const char *entryPoint)
{
    return resolveOnDemandCode(library, entryPoint, QStringLiteral("the code of the service"));
}

QFunctionPointer resolveOnDemandCode(const QString &library, const char *entryPoint, const QString &what)
{
    if (const QFunctionPointer entry = os::resolveInLoadedLibrary(library, entryPoint))
        return entry;

    ZLibraries *libraries = ZLibraries::getInstance();
    const auto entry = libraries->load(library) ? libraries->resolve<void()>(library, entryPoint) : nullptr;
    if (!entry) {
        ZxLoggerLite::writeError(QStringLiteral("ServiceCode"),
                                 QStringLiteral("%1 in %2 cannot be loaded, or lacks %3")
                                     .arg(what, os::libraryFileName(library), QLatin1String(entryPoint)));
    }
    return entry;
}
