#include "styleconditions.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "startup/core/zdrovstartup.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"

bool hasLoggedInUserId()
{
    return currentAccountUserId() != 0;
}

bool isAccountLogined()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account && account->isLogined();
}

bool isShellIndependentMode()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    return startup && startup->isIndependentMode();
}

bool hasBrandedStartTab()
{
    return ZDrovUtils::isNewBrandLook() && hasLoggedInUserId() && !isShellIndependentMode();
}
