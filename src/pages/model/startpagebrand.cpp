#include "startpagebrand.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/edition.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

namespace startpagebrand {

Account currentAccount()
{
    const auto *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account)
        return Account::Plain;
    if (account->companyId().toULongLong() != 0)
        return Account::Company;
    return account->isLogined() && dozovov::isSupported(dozovov::FeatureV7Cloud) ? Account::DocumentCentre
                                                                                 : Account::Plain;
}

bool isEducationEdition()
{
    return zrt::zcmc::value("SetupLogo", "value") == "background_edu";
}

bool uses365Theme()
{
    return zrt::zcmc::support("DrovStyleUse365Theme") && !drovApp->startupInfo()->isIndependentMode();
}

bool followsAccount()
{
    return ZDrovUtils::isNewBrandLook() || uses365Theme();
}

void followAccount(QObject *context, const std::function<void()> &update)
{
    using zacctoutsdk::ZAccountSdkProxy;
    const ZAccountSdkProxy *sdk = drovApp && followsAccount() ? drovApp->getAccountSDK() : nullptr;
    if (!sdk)
        return;
    QObject::connect(sdk, &ZAccountSdkProxy::currentAccountChanged, context, update);
    QObject::connect(sdk, &ZAccountSdkProxy::userInfoChanged, context, update);
}

} // namespace startpagebrand
