#include "browsermodule.h"

#include "util/unimplemented.h"

bool IsUseSystemBrowser(bool, const QString &)
{
    DROV_UNIMPLEMENTED();
    return true;
}
