/*
 * Builds one child close handler for each live object on the window's list, beside the base
 * handler for the window itself.
 */
#include "zdrovmainwinclosehandlerinproxy.h"

#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"

ZDrovMainWinCloseHandlerInProxy::ZDrovMainWinCloseHandlerInProxy(ZDrovMainWindow *window)
    : ZDrovCloseHandler(window, true)
{
    if (!window)
        return;
    // An object destroyed since it was listed reads as null here and gets no handler.
    for (const QPointer<QObject> &object : window->getCloseHandlerObjectList()) {
        if (auto *subPage = qobject_cast<ZDrovSubPage *>(object))
            m_childHandlers << new ZDrovCloseHandler(subPage);
        else if (object)
            m_childHandlers << new ZDrovCloseHandler(object.data());
    }
}
