#include "zembeddrovpageproxy.h"

#include "util/unimplemented.h"

bool ZEmbedDrovPageProxy::isEmbedPageEnabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}
