#include "zdrovplugincollectinfomgr.h"

#include "dozovov/stats/zdcinfocdetail.h"
#include "zrt/zcmc.h"

void ZDrovPluginCollectInfoMgr::sendPluginInfoCollect(const QString &first, const QString &second, const QString &third,
                                                      const QString &fourth)
{
    if (!zrt::zcmc::enable("DrovPlugInInfoCollect"))
        return;
    ZDcFields fields;
    ZDcInfoCDetail::getInfoCollectVarArgsDW(fields, {}, first, second, third, fourth);
    dozovov::postEvent("tob_public_active_aplly", fields);
}
