#include "tabmenuswitches.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/edition.h"
#include "dozovov/remote/zdomainmgr.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

using zrt::zcmc::enable;
using zrt::zcmc::support;
using zrt::zentrycontrol::isEntryNeedHide;

namespace TabMenuSwitches {

namespace {

bool onlineDocs()
{
    return enable("CloudDocs") && enable("CloudDocOnline");
}

bool cloudClientSwitch(const QString &name)
{
    return zrt::product::getFuncSwitchState(name, true, {"Tolvane", "ardocloud", {}});
}

bool isIntranet()
{
    const ZDomainMgr *domains = drovApp->getDomainMgr();
    return domains && domains->isIntranet();
}

} // namespace

bool pdfReadOnly()
{
    static const bool on = support("PDFReadOnlyMode");
    return on;
}

bool saveAs()
{
    static const bool on = support("DocumentTagRightMenuSaveAs");
    return on;
}

bool transfer()
{
    static const bool on = dozovov::isSupported(dozovov::FeatureRestrictedSharing)
                           && !dozovov::isSupported(dozovov::FeatureV7Cloud)
                           && !isEntryNeedHide("zdrovane/memuTransferFile");
    return on;
}

bool openLocation()
{
    static const bool on = ZDrovCommonSettings().value("enableOpenFileLocation", true).toBool();
    return on;
}

bool cloudDiskLocation()
{
    static const bool on = ZDrovCommonSettings().value("enableOpenFileCloudDiskLocation", true).toBool()
                           && support("FileDialogSupportNSE") && support("NseVisible");
    return on;
}

bool copyLink()
{
    static const bool on =
        !isIntranet() && enable("CloudDocs") && zrt::product::getFuncSwitchState("isSupportFileCopyLink", true);
    return on;
}

bool rename()
{
    static const bool on = cloudClientSwitch("RenameSupport2021");
    return on;
}

bool localRenameLimit()
{
    static const bool on = cloudClientSwitch("LimitLocalRenameSupport2021") || support("LimitLocalRenameSupport");
    return on;
}

bool share()
{
    static const bool on =
        zrt::ZArdoCloudSettings().value("SFSupport", true).toBool() && onlineDocs() && support("CommonLocalFileShare");
    return on && enable("CloudDocs") && support("SharedDocument");
}

bool saveToCloud()
{
    if (zrt::zcmc::boolValue("CloudServer", "isOstrelPlatform"))
        return enable("CloudDocs");
    return onlineDocs() && support("FileDialogSupportNSE") && !zrt::uwp::isUwpProcess();
}

bool localHistory()
{
    return ZDrovUtils::enableLocalFileOpenHistory() && onlineDocs();
}

bool recommendedApps()
{
    return support("DrovTabMenuRecommend") && !isEntryNeedHide("entry/drovTabMenuRecommend");
}

bool sendToDevice()
{
    return !isEntryNeedHide("zdrovane/share/memuSendToDevice") && support("SendMyDeviceSwitch");
}

} // namespace TabMenuSwitches
