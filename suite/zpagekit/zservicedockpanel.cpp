#include "zservicedockpanel.h"

#include "dockpanel/utility/dockpanelids.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/web/zwebviewdebugflag.h"
#include "util/account/cloudfolders.h"

ZServiceDockPanel::ZServiceDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id,
                                     const QVariantMap &params)
    : ZDrovWebDockPanel(parent, type, id, params)
{
    connect(this, &ZDrovDockPanel::pageStateChanged, this, &ZServiceDockPanel::onPageStateChanged);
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
    for (const ZDrovPanel::drovPanelMsg &message : std::exchange(m_waiting, {}))
        deliver(message);
}

bool ZServiceDockPanel::isPageListening() const
{
    return pageState() == Ready || (pageState() == Loaded && !isSupportReadyState());
}

void ZServiceDockPanel::deliver(const ZDrovPanel::drovPanelMsg &message)
{
    const int browserId = getWebPanelBrowserId();
    IZALJSCore *core = browserId != -1 ? dozovov::GetZALJSCore() : nullptr;
    IZJSApiEvent *events = core ? core->apiEvent(dockPanelJsObjectBaseName()) : nullptr;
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
