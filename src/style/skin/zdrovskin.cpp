#include "zdrovskin.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/edition.h"
#include "dozovov/theme/zthemeloader.h"
#include "mainwindow/zdrovmainwindow.h"
#include "skinfolders.h"
#include "startup/core/zdrovstartup.h"
#include "util/system/notifiermonitor.h"
#include "zdrovskincenterproxy.h"
#include "zdrovskinimpl.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

namespace {

ZLitOfficeInfo officeInfo()
{
    ZLitOfficeInfo info;
    info.product = ZDrovSkinImpl::Product;
    info.appName = QCoreApplication::applicationName();
    info.organization = zrt::organization();
    info.productVersion = zrt::productVersion();
    info.productName = zrt::productName();
    info.localHome = zrt::dirs::localTolvaneHome();
    info.home = zrt::dirs::tolvaneHome();
    info.officeHome = zrt::dirs::officeHome();
    info.resources = zrt::dirs::resources();
    info.customThemesRoot = prepareCustomThemesRoot();
    info.shellless = drovApp && drovApp->isDrovShelllessMode();
    if (info.shellless)
        info.shelllessProduct = ZDrovSkinImpl::Product;
    return info;
}

void notifyDocumentCentre(const QString &skinName)
{
    IZdcSvrProxy *service = zcoreApp ? zcoreApp->vudService() : nullptr;
    if (service && dozovov::isSupported(dozovov::FeatureV7Cloud))
        service->asyncCall("switchSkin", QVariantMap{{"skinName", skinName}, {"extraParam", QVariantMap()}});
}

QString flag(bool value)
{
    return value ? "1" : "0";
}

} // namespace

ZDrovSkin::ZDrovSkin(QObject *parent)
    : QObject(parent)
    , m_notifiers(std::make_unique<ZIC::NotifierMonitor>())
    , m_impl(std::make_shared<ZDrovSkinImpl>(this))
{
    if (const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr)
        m_impl->setStorePaletteName(startup->needStorePaletteName());
    m_skinCenterProxy = new ZDrovSkinCenterProxy(this);
    m_impl->addGlobalSkinChangeSupport();
    restore();

    ZThreadTiming *timing = zcoreApp ? zcoreApp->getThreadTiming() : nullptr;
    if (timing && !timing->isThreadTimingFinished())
        connect(timing, &ZThreadTiming::threadTiming, this, &ZDrovSkin::onDelayStartMonitor);
    else
        onDelayStartMonitor();
}

ZDrovSkin::~ZDrovSkin()
{
    m_impl->removeGlobalSkinChangeSupport();
    m_notifiers->stop();
}

void ZDrovSkin::restore()
{
    ZPerfScope perf("ZDrovSkin::restore");
    const ZTraceSpanScope span("drov.Skin.restore");
    m_impl->setDefaultBaseSkinInfo(getDefaultSkinInfo());
    const ZLitOfficeInfo info = officeInfo();
    {
        ZPerfScope fontPerf("ZDrovSkin:setDefaultFont");
        const ZTraceSpanScope fontSpan("drov.Skin.setDefaultFont");
        m_impl->setOfficeInfo(info);
        getTheme()->setDefaultFont(getDefaultFont());
    }

    // The stored skin is turned into the system's variant first, so that only one skin is ever applied.
    if (isSupportFollowSystem()) {
        ZLiteSkin::writeLog("drovSkin restore, followSystemChangeSkin");
        followSystemChangeSkin();
    }
    ZTraceSpanScope setupSpan("drov.Skin.setupXml");
    m_impl->setupXml("drov");
    setupSpan.end();

    connect(m_impl.get(), &ZLiteSkin::skinChanged, this, &ZDrovSkin::skinChanged);
    if (drovApp)
        connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZDrovSkin::onFirstMainWindowFirstShown);
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (cloud && zrt::zcmc::support("CommonSkinFollowAccount")) {
        connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, this, &ZDrovSkin::onUserChanged);
        connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, this, &ZDrovSkin::onUserChanged);
    }
    reportSkinStatus();
}

void ZDrovSkin::switchSkin(const QString &name, bool save, bool allProducts, bool force)
{
    const QString userId = m_impl->getUserId();
    const QString storedBefore = m_impl->getLastUsingSkin(userId, ZDrovSkinImpl::Product);
    // Stored first, so that whoever hears of the change finds the new name.
    if (save)
        saveSkin(userId, name, allProducts);

    const bool ok = m_impl->switchSkin(name, force);
    // A name that the engine refused, unknown or outside the skin folders, is not left behind as the user's skin for
    // the next start to try again: the skin stored before comes back.
    if (save && (ok || getSkinName() == name))
        m_impl->addCurrentUserSkinHistory(name);
    else if (save)
        saveSkin(userId, storedBefore, allProducts);
    if (ok) {
        m_changed = true;
        notifyDocumentCentre(name);
    }
    ZLiteSkin::writeLog(QString("%1 drovSkin switchSkin, userId: %2, skinName: %3, bSave: %4, bSucess: %5 finished")
                            .arg("ZDrovSkin::switchSkin", userId, name, flag(save), flag(ok)));

    ZAppMgr *appMgr = zcoreApp ? zcoreApp->getAppMgr() : nullptr;
    if (appMgr && appMgr->isLoaded())
        appMgr->setupIconLoader();
}

void ZDrovSkin::saveSkin(const QString &name, bool allProducts)
{
    saveSkin(m_impl->getUserId(), name, allProducts);
}

void ZDrovSkin::saveSkin(const QString &userId, const QString &name, bool allProducts)
{
    if (!zrt::zcmc::support("DrovSkinUserSave"))
        return;
    ZLiteSkin::writeLog(QString("%1 drovSkin saveSkin, setUserUsingSkin, userId: %2, skinName: %3, bAllProduct: %4")
                            .arg("ZDrovSkin::saveSkin", userId, name, flag(allProducts)));
    m_impl->setUserUsingSkin(userId, name, {ZDrovSkinImpl::Product});
}

void ZDrovSkin::onFirstMainWindowFirstShown(ZDrovMainWindow *)
{
    reportCurrentSkinUse();
    addSkinEditorLoaderShortCut();
}

void ZDrovSkin::onUserChanged()
{
    ZLumoIpcLoginCache login;
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService(); cloud->isLogined())
        cloud->getUserLoginInfo(&login);
    ZLiteSkin::writeLog(QString("drovSkin onUserChanged, targetUserId:%1").arg(login.userID));
    if (m_impl->getUserId() != login.userID)
        checkAppIcon(false);
    m_impl->switchUserId(login.userID);
}
