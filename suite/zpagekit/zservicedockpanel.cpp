/*
 * Shows the cloud service's page in a dock panel and passes dock messages to its script. notify()
 * either delivers a message or puts it in m_waiting; a change of the page's state empties that
 * queue, in order, once the page listens. Apart from this, a connection of the service makes the
 * panel compare the origin of the shown page with the service's present address and load the page
 * again when they differ.
 */
#include "zservicedockpanel.h"

#include "dockpanel/utility/dockpanelids.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zwebviewdebugflag.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "util/account/cloudfolders.h"

ZServiceDockPanel::ZServiceDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                     const QVariantMap &params)
    : ZDrovWebDockPanel(parent, type, id, params)
{
    connect(this, &ZDrovDockPanel::pageStateChanged, this, &ZServiceDockPanel::onPageStateChanged);
    if (ZCloudSvrProxy *service = zcoreApp ? zcoreApp->cloudService() : nullptr)
        connect(service->lumoEventObject(), &ZLumoEventObject::SocketConnected, this,
                &ZServiceDockPanel::followService);
}

void ZServiceDockPanel::followService()
{
    ZCefViewWidget *widget = getCefViewWidget();
    ZxWebViewContainer *view = widget ? widget->getWebView() : nullptr;
    const QUrl address(QUrl::fromPercentEncoding(getDockWebPanelUrl().toUtf8()));
    // A reload needs a page already shown and a known address. A service that reconnects at the
    // same origin ends here too, so the page is left as it is.
    if (!view || view->url().isEmpty() || address.isEmpty() || isSameOrigin(view->url(), address))
        return;
    ZxLoggerLite::writeInfo(
        "ZServiceDockPanel::followService",
        QStringLiteral("%1 loads its page again from the cloud service at %2").arg(getId(), originOf(address)));
    onReloadPluginButtonClicked();
}

void ZServiceDockPanel::notify(const ZDrovPanel::drovPanelMsg &message)
{
    // A page that has not said it is ready may not listen yet, and a reload makes a new page that must say so again.
    if (!isPageListening()) {
        ZxLoggerLite::writeInfo("ZServiceDockPanel::notify",
                                QStringLiteral("%1 keeps %2 until its page is ready").arg(getId(), message.cmd));
        m_waiting.append(message);
        return;
    }
    deliver(message);
}

void ZServiceDockPanel::onPageStateChanged()
{
    if (!isPageListening())
        return;
    // std::exchange empties the queue before the first delivery, so a message that arrives
    // meanwhile cannot alter the list being walked, and none is taken from it twice.
    for (const ZDrovPanel::drovPanelMsg &message : std::exchange(m_waiting, {}))
        deliver(message);
}

bool ZServiceDockPanel::isPageListening() const
{
    // Loaded is enough only for a page without support for the ready state; with it, messages wait
    // on until Ready.
    return pageState() == Ready || (pageState() == Loaded && !isSupportReadyState());
}

void ZServiceDockPanel::deliver(const ZDrovPanel::drovPanelMsg &message)
{
    const int browserId = getWebPanelBrowserId();
    IZALJSCore *core = browserId != -1 ? dozovov::GetZALJSCore() : nullptr;
    IZJSApiEvent *events = core ? core->apiEvent(dockPanelJsObjectBaseName()) : nullptr;
    // Reached with no browser (id -1), no script core or no event object for the panel. The
    // message is logged and dropped, not put back in the queue.
    if (!events) {
        ZxLoggerLite::writeInfo("ZServiceDockPanel::notify",
                                QStringLiteral("%1 has no page to take %2").arg(getId(), message.cmd));
        return;
    }
    JSContextEnv target;
    target.browserId = browserId;
    const QVariantMap payload{
        {"source", message.source}, {"receiverId", message.receiverId}, {"cmd", message.cmd}, {"param", message.param}};
    events->dispatchEvent(QString::fromLatin1(MessageEvent), target, {ZJSApiUtil::convertQVariantToJSVariant(payload)});
}

QString ZServiceDockPanel::getDockWebPanelUrl() const
{
    if (ZWebViewDebugFlag::IsEnableWebDebug())
        return ZDrovWebDockPanel::getDockWebPanelUrl();
    return domainUrlForKey(dockPanelIdFromType(getType()));
}

bool ZServiceDockPanel::isWebUsePageReady() const
{
    return true;
}
