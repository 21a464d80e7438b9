#include "crashhandlers.h"

#include "util/unimplemented.h"

void installCrashHandlers()
{
    DROV_UNIMPLEMENTED();
}

void clearRestartAfterCrash()
{
    DROV_UNIMPLEMENTED();
}
