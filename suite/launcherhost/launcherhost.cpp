/*
 * Hands each caller the same host, built on the first call.
 */
#include "launcherhost.h"

#include "os/programs.h"

void GetHostInterface(IZHostInterface **host)
{
    static LauncherHost instance(os::programPath(os::Program::Document));
    *host = &instance;
}
