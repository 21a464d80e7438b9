#include "eula.h"

#include "util/unimplemented.h"

bool ensureEulaAccepted(const std::function<void()> &)
{
    DROV_UNIMPLEMENTED();
    return true;
}
