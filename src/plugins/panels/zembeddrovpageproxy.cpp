#include "zembeddrovpageproxy.h"

#include "util/unimplemented.h"

bool ZEmbedDrovPageProxy::isEmbedPageEnabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZEmbedDrovPageProxy *ZEmbedDrovPageProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZEmbedDrovPageProxy::supportCreatePage(const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZEmbedDrovPageProxy::supportCreatePage(const ZAppContext &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZEmbedDrovPageProxy::launchClient(const QString &, int, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return -1;
}

bool ZEmbedDrovPageProxy::openIndependentModeApp(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
