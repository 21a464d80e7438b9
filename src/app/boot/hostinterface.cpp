#include "hostinterface.h"

#include "os/programs.h"

IZHostInterface *hostInterface()
{
    IZHostInterface *host = nullptr;
    if (const QFunctionPointer entry = os::resolveInProgram("GetHostInterface"))
        reinterpret_cast<decltype(&GetHostInterface)>(entry)(&host);
    return host;
}

IZHostStartupInfoProvider *hostStartupInfoProvider()
{
    IZHostInterface *host = hostInterface();
    return host ? host->startupInfoProvider() : nullptr;
}
