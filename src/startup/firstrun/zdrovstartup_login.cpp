#include "startup/core/zdrovstartup_p.h"

#include "util/unimplemented.h"

bool ZDrovStartup::showLoginDialog(ZDrovSplashScreen *)
{
    DROV_UNIMPLEMENTED();
    return false;
}
