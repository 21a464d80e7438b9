#include "zdrovstartpagesubpage.h"

#include "util/unimplemented.h"

ZDrovStartPageSubPage::ZDrovStartPageSubPage(ZDrovSubPages *list)
    : ZDrovSubPage(list)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovStartPageSubPage::getTitle()
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovTabDelegate *ZDrovStartPageSubPage::createTabDelegate(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZDrovStartPageSubPage::independentTitle()
{
    DROV_UNIMPLEMENTED();
    return {};
}
