#include "dockpanelcontext.h"

#include "app/zdrovapplication.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "zdrovpanel.h"

namespace {

const zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    const ZCoreApplication *app = ZCoreApplication::instance();
    return app ? app->getAccountSDK() : nullptr;
}

const zacctoutsdk::IAccount *currentAccount()
{
    return accountSdk() ? accountSdk()->getAccount() : nullptr;
}

} // namespace

QString currentAccountCompanyId()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account ? account->companyId() : QString();
}

QString currentUserIdText()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account ? account->userId() : QString();
}

bool isAccountSwitching()
{
    return accountSdk() && accountSdk()->isSwitching();
}

bool isOmbrelEntryBlockedForAccount(int type)
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return !account || !account->isLogined() || (type == ZDrovPanel::OmbrelPanel && isCoworkProxyConfigEnabled());
}

bool isCoworkProxyConfigEnabled()
{
    const ZCoworkDockPanelProxy *proxy = ZCoworkDockPanelProxy::instance();
    return proxy && proxy->isConfigEnabled();
}

void connectCoworkConfigEnabledChanged(QObject *context, const std::function<void(bool)> &callback)
{
    if (const ZCoworkDockPanelProxy *proxy = context ? ZCoworkDockPanelProxy::instance() : nullptr)
        QObject::connect(proxy, &ZCoworkDockPanelProxy::configEnabledChanged, context, callback);
}

ZDrovMainWindow *relativeOrCurrentMainWindow(const QObject *object)
{
    if (!drovApp)
        return nullptr;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(object);
    return window ? window : drovApp->currentDrovMainWindow();
}
