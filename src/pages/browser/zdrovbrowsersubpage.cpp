#include "zdrovbrowsersubpage.h"

#include "util/unimplemented.h"
#include "zdrovbrowserwidgetbase.h"

ZDrovBrowserWidgetBase *ZDrovBrowserSubPage::getBrowser() const
{
    return m_browser;
}

void ZDrovBrowserSubPage::setBrowser(ZDrovBrowserWidgetBase *browser)
{
    m_browser = browser;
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
