#include "optionaccount.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"

namespace optionaccount {

zacctoutsdk::IAccount *current()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    return sdk ? sdk->getAccount() : nullptr;
}

bool isLoggedIn()
{
    const zacctoutsdk::IAccount *account = current();
    return account && account->isLogined();
}

} // namespace optionaccount
