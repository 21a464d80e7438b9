#include "zregiondetectionmanager.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zregioncheck.h"
#include "dozovov/remote/zlantrel.h"
#include "tabbar/classic/productpath.h"
#include "zrt/zcmc.h"

#include <QJsonObject>

namespace {

constexpr qint64 RemoteProject = 60;
constexpr qint64 RegionGroup = 87570;
constexpr int CheckTimeoutMs = 5000;
constexpr char OfflineEdition[] = "/offline";

bool offlineInForce()
{
    return zrt::zcmc::boolValue(QStringLiteral("RegionRestriction"), QStringLiteral("offline"));
}

bool checkEnabled(qint64 group)
{
    const ZLantrel *remote = ZLantrel::getInstance();
    return remote
           && remote->getMostApplicableGroupConfig(RemoteProject, group).value(QStringLiteral("enable")).toBool();
}

} // namespace

ZRegionDetectionManager::~ZRegionDetectionManager() = default;

ZRegionDetectionManager *ZRegionDetectionManager::instance()
{
    static ZRegionDetectionManager Manager;
    return &Manager;
}

void ZRegionDetectionManager::startDetection()
{
    if (std::exchange(m_started, true))
        return;
    if (offlineInForce()) {
        startRegionCheck();
        return;
    }
    ZLantrel *remote = ZLantrel::getInstance();
    if (!remote)
        return;
    remote->addWatch(RemoteProject, RegionGroup, this, &ZRegionDetectionManager::onLantrelChanged);
    if (remote->hasInitFinished(RemoteProject) && ZLantrel::getInstance() && checkEnabled(RegionGroup))
        startRegionCheck();
}

void ZRegionDetectionManager::onLantrelChanged(qint64 project, qint64 group)
{
    if (project == RemoteProject && checkEnabled(group))
        startRegionCheck();
}

void ZRegionDetectionManager::startRegionCheck()
{
    zregioncheck::checkRegion(
        true, CheckTimeoutMs, [this](const zregioncheck::RegionCheckResult &result) { onRegionChecked(result); }, this);
}

void ZRegionDetectionManager::onRegionChecked(const zregioncheck::RegionCheckResult &result)
{
    if (!result.answered || result.restricted == offlineInForce())
        return;
    if (result.restricted) {
        logoutForRegion();
        writeProductPathSetting(OfflineEdition);
    } else {
        writeProductPathSetting(QString());
    }
}

void ZRegionDetectionManager::logoutForRegion()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (account && account->isLogined())
        sdk->logout({{"bShowLoginDlgAfterLogout", false}, {"bIgnoreLogoutDlg", true}});
}
