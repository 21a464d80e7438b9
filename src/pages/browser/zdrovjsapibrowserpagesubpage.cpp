/*
 * Ties a script-API browser page to its tab: close queries go to the page's handler delegate, and
 * a new tab delegate is bound to the page before it is returned. Without a handler, the close
 * event stays unchanged.
 */
#include "zdrovjsapibrowserpagesubpage.h"

#include "ijsapipagehandlerdelegate.h"
#include "zdrovjsapibrowserpage.h"
#include "zdrovjsapibrowserpagedelegate.h"

void ZDrovJsapiBrowserPageSubPage::queryCloseEvent(QEvent *event)
{
    auto *jsapiPage = qobject_cast<ZDrovJsapiBrowserPage *>(page());
    if (IJsApiPageHandlerDelegate *delegate = jsapiPage ? jsapiPage->getJsApiPageHandlerDelegate() : nullptr)
        delegate->queryCloseEvent(jsapiPage, event);
}

ZDrovTabDelegate *ZDrovJsapiBrowserPageSubPage::createTabDelegate(QWidget *parent)
{
    auto *delegate = new ZDrovJsapiBrowserPageDelegate(parent, parent);
    delegate->initDelegate(qobject_cast<ZDrovJsapiBrowserPage *>(page()));
    return delegate;
}
