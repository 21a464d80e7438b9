#include "zdrovstartpageproxysubpage.h"

#include "util/unimplemented.h"

ZDrovStartPageProxySubPage::ZDrovStartPageProxySubPage(ZDrovSubPages *list)
    : ZDrovProxySubPage(list)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTabDelegate *ZDrovStartPageProxySubPage::createTabDelegate(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovStartPageProxySubPage::slot_currentAccountChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovStartPageProxySubPage::slot_userInfoChanged()
{
    DROV_UNIMPLEMENTED();
}
