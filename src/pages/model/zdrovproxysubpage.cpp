#include "zdrovproxysubpage.h"

#include "util/unimplemented.h"

bool ZDrovProxySubPage::activate(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovProxySubPage::ensurePolished(const QString &)
{
    DROV_UNIMPLEMENTED();
}
