#include "zdrovskincenterproxy.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zfastlinkhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "zrt/product.h"
#include "zrt/zcc.h"
#include "zskincentersettings.h"

#include <QDateTime>

#include <optional>

using dozovov::ZFastLinkHelper;

namespace {

/// Nothing stands for "never".
std::optional<ZDcProbability> appIconSampling()
{
    const int oneIn = ZSkinCenterSettings(true).value("appiconuse_infocollect_prob", 1000).toInt();
    if (oneIn <= 0)
        return std::nullopt;
    if (oneIn == 1)
        return ZDcProbability::All;
    return oneIn <= int(ZDcProbability::OneIn100) ? ZDcProbability::OneIn100 : ZDcProbability::OneIn1000;
}

} // namespace

QString ZDrovSkinCenterProxy::getCurrentAppIcon()
{
    ZPerfScope perf("ZDrovSkinCenterProxy::getCurrentAppIcon");
    const QString link = ZFastLinkHelper::getFastLinkPath();
    return link.isEmpty() ? ZFastLinkHelper::NormalIcon : ZFastLinkHelper::getCurrentAppIcon(link);
}

QString ZDrovSkinCenterProxy::getLastAppIcon()
{
    ZPerfScope perf("ZDrovSkinCenterProxy::getLastAppIcon");
    QString userId = getUserId();
    if (userId.isEmpty()) {
        ZxLoggerLite::writeInfo("ZSkinCenterHelper::getLastAppIcon", "userid is empty");
        userId = "default";
    }
    return zrt::zcc::flushRead("ardooffice/common/zskin/" + userId + "/appIcon/lastIcon", ZFastLinkHelper::NormalIcon)
        .toString();
}

QString ZDrovSkinCenterProxy::getUserId()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !cloud->isLogined())
        return {};
    ZLumoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    ZxLoggerLite::writeInfo("ZSkinCenterHelper::getUserId", QString("userId is: %1").arg(login.userID));
    return login.userID;
}

void ZDrovSkinCenterProxy::reportAppIconUsed()
{
    ZPerfScope perf("ZDrovSkinCenterProxy::reportAppIconUsed");
    static const std::optional<ZDcProbability> sampling = appIconSampling();
    if (!sampling || !ZDcInfoC::canSendByCurUser(*sampling))
        return;
    dozovov::postEvent("plexa_skin_appicon_use", {{"mode", QString::number(zrt::product::isIndependentMode())},
                                                  {"source", "windows"},
                                                  {"name", getCurrentAppIcon()}});
}

bool ZDrovSkinCenterProxy::isNeedReport()
{
    constexpr char LastReportKey[] = "lastReportDateTime";
    ZSkinCenterSettings settings(false);
    const QDateTime now = QDateTime::currentDateTime();
    if (now.daysTo(settings.value(LastReportKey).toDateTime()) >= 0)
        return false;
    settings.setValue(LastReportKey, now);
    return true;
}

void ZDrovSkinCenterProxy::on_firstMainwindowShown(ZDrovMainWindow *)
{
    if (!isNeedReport())
        return;
    // The two marks are all that a due report leaves.
    ZPerfScope perf("ZDrovSkinCenterProxy::on_firstMainwindowShown");
    const ZDrovScopeStubPerfUtil stub("DrovaneSkinCenterFirstMW", "ZDrovSkinCenterProxy::on_firstMainwindowShown",
                                      false);
}
