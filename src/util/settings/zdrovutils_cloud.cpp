#include "zdrovutils.h"

#include "app/zdrovapplication.h"
#include "dozovov/remote/zdomainmgr.h"
#include "util/account/cloudfolders.h"
#include "util/remote/cloudmoduleswitches.h"
#include "util/remote/remotefeatures.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

namespace {

constexpr qint64 OpenHistoryGroup = 56129;

} // namespace

bool ZDrovUtils::isNotIntranetVersion()
{
    static const bool on = [] {
        const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
        return !domains || !(domains->isIntranet() || zrt::zcmc::support("IntranetVersion"));
    }();
    return on;
}

bool ZDrovUtils::isSupportCloudDocsPrint()
{
    if (!zrt::zcmc::support("isSupportVodaVeviPrintByReadOem"))
        return isVodaVeviPrintSupported();
    static const bool on = zrt::zcmc::support("isSupportVodaVeviPrint");
    return on;
}

bool ZDrovUtils::supportDriveLocalFileOnLoadingPage(const QString &path)
{
    if (!zrt::product::isWin10ArdoDriveModeOn())
        return false;
    static const bool on = zrt::product::getFuncSwitchState("supportDriveLocalFileOnLoadingPage", true);
    return on && syncFolderCheckerInstance().isInCloudSyncFolder(path);
}

bool ZDrovUtils::enableLocalFileOpenHistory()
{
    return isFeatureSupportedByConfig(OpenHistoryGroup, "enable_localFile_openHistory", true);
}
