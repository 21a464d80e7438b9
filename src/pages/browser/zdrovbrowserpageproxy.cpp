#include "zdrovbrowserpageproxy.h"

#include "util/unimplemented.h"

void ZDrovBrowserPageProxy::setToolBarVisible(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBrowserPageProxy::navigateTo(const QString &)
{
    DROV_UNIMPLEMENTED();
}
