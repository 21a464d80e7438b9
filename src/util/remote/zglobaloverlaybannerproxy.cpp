#include "zglobaloverlaybannerproxy.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/edition.h"
#include "dozovov/plugin/zlibraries.h"
#include "izglobaloverlaybannermngr.h"
#include "zdrovonlinecfgmgr.h"
#include "zrt/dirs.h"

#include <QTimer>

namespace {

bool isLoggedIn()
{
    const ZCloudSvrProxy *cloud = drovApp->cloudService();
    return cloud && cloud->isLogined();
}

} // namespace

ZGlobalOverlayBannerProxy::ZGlobalOverlayBannerProxy(QObject *parent)
    : QObject(parent)
{
    QTimer::singleShot(0, this, &ZGlobalOverlayBannerProxy::startBanner);
}

void ZGlobalOverlayBannerProxy::startBanner()
{
    if (!dozovov::isSupported(dozovov::FeatureV7Cloud) || !drovApp || !drovApp->getOnlineCfgMgr())
        return;

    dozovov::connectByName(drovApp->getOnlineCfgMgr()->asObject(), SIGNAL(signalOnlineCfgUpdate()), this,
                           SLOT(notifyOnlineConfig()));
    if (const ZCloudSvrProxy *cloud = drovApp->cloudService()) {
        m_loginConnection = connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this,
                                    &ZGlobalOverlayBannerProxy::onBannerLoginStatusChanged);
    }
    onBannerLoginStatusChanged();
}

void ZGlobalOverlayBannerProxy::onBannerLoginStatusChanged()
{
    if (!isLoggedIn())
        return;
    notifyOnlineConfig();
    if (m_moduleLoaded)
        disconnect(m_loginConnection);
}

void ZGlobalOverlayBannerProxy::notifyOnlineConfig()
{
    const QString data = drovApp->getOnlineCfgMgr()->getOnlineCfg("global_banner").data;
    if (!data.isEmpty() && !m_moduleLoaded && isLoggedIn())
        loadModule();
    if (m_bannerManager)
        m_bannerManager->setConfig(data);
}

void ZGlobalOverlayBannerProxy::loadModule()
{
    const QString path = zrt::dirs::getLibRelativePath("zglobaloverlaybanner");
    ZLibraries *libraries = ZLibraries::getInstance();
    m_moduleLoaded = libraries->load(path);
    if (const auto entry = libraries->resolve<IZGlobalOverlayBannerMngr *()>(path, "getGlobalOverlayBannerMngr"))
        m_bannerManager = entry();
}
