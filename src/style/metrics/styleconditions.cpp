#include "styleconditions.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "pages/model/startpagebrand.h"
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

bool hasStartTabLogoAccount()
{
    // The tab's delegate gives only these accounts the logo; a look without icon and title would leave the others'
    // tab with its small icon alone.
    return startpagebrand::currentAccount() != startpagebrand::Account::Plain;
}

bool hasBrandedStartTab()
{
    return ZDrovUtils::isNewBrandLook() && hasLoggedInUserId() && hasStartTabLogoAccount() && !isShellIndependentMode();
}
