#include "zdrovclientmainwindowproxy.h"

#include "docpages/page/zdrovardopage.h"

ZDrovClientMainWindowProxy::ZDrovClientMainWindowProxy(qint64 wid, qint64 pageId, bool visible, const QString &appName)
    : m_wid(wid)
    , m_pageId(pageId)
    , m_visible(visible)
    , m_appName(appName)
{
}

ZDrovArdoPage *ZDrovClientMainWindowProxy::page() const
{
    return m_page;
}

void ZDrovClientMainWindowProxy::setPage(ZDrovArdoPage *page)
{
    m_page = page;
}
