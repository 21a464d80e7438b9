#include "zdrovfastlink.h"

#include "util/unimplemented.h"

bool ZDrovFastLink::generateFastLinkInfoFromSubPage(int, QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovFastLink::openAppPage(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovFastLink::popCreateFastLinkTipDialog(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
