#include "zdrovbrowsersubpage.h"

#include "util/unimplemented.h"

ZDrovBrowserWidgetBase *ZDrovBrowserSubPage::getBrowser() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZDrovBrowserSubPage::webAppTitle() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovBrowserSubPage::tabDelegateIsEmpty() const
{
    DROV_UNIMPLEMENTED();
    return true;
}
