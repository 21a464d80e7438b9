/*
 * Asks for the switch at the first call and keeps the answer in a static, so a later change needs
 * a restart.
 */
#include "zwebviewdebugflag.h"

#include "zrt/zcmc.h"

bool ZWebViewDebugFlag::IsEnableWebDebug()
{
    static const bool enabled = zrt::zcmc::support(QStringLiteral("EnableWebDebug"));
    return enabled;
}
