#include "zupdatereminders.h"

#include "zrt/settings.h"
#include "zrt/zcmc.h"

namespace updatereminders {

bool areDisabled()
{
    return zrt::zcmc::support(QStringLiteral("SupportCloseAutoUpdateRemind"))
           && zrt::ZCommonSettings().value(QStringLiteral("updateinfo/DisableAutoUpdateRemind")).toUInt() == 1;
}

} // namespace updatereminders
