#include "zcompanytabbuttonctrl.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zcompanytabbuttonproxy.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QWidget>

namespace {

// The plug-in's action for a change of the account.
constexpr int LoginAction = 2;

zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    return drovApp ? drovApp->getAccountSDK() : nullptr;
}

const zacctoutsdk::IAccount *currentAccount()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    return sdk ? sdk->getAccount() : nullptr;
}

} // namespace

ZCompanyTabButtonCtrl::ZCompanyTabButtonCtrl(ZDrovTabBar *hostTabBar, QObject *parent)
    : QObject(parent)
    , m_hostTabBar(hostTabBar)
{
    if (ZCompanyTabButtonProxy *proxy = ZCompanyTabButtonProxy::instance()) {
        connect(proxy, &ZCompanyTabButtonProxy::sig_requestInsertButton, this,
                &ZCompanyTabButtonCtrl::onRequestInsertButton, Qt::UniqueConnection);
        connect(proxy, &ZCompanyTabButtonProxy::sig_requestRemoveButton, this,
                &ZCompanyTabButtonCtrl::onRequestRemoveButton, Qt::UniqueConnection);
    }
    if (drovApp && drovApp->cloudService()) {
        connect(drovApp->cloudService(), &ZCloudSvrProxy::loginStatusChanged, this,
                &ZCompanyTabButtonCtrl::onLoginStatusChanged, Qt::UniqueConnection);
    }
}

void ZCompanyTabButtonCtrl::init(const QString &)
{
    if (!drovApp)
        return;
    if (!companytab::isNonCompanyAccountAllowed()) {
        zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
        if (!sdk)
            return;
        const zacctoutsdk::IAccount *account = sdk->getAccount();
        if (account && !account->isInfoReady()) {
            connect(sdk, &zacctoutsdk::ZAccountSdkProxy::accountInfoReady, this,
                    &ZCompanyTabButtonCtrl::onLoginStatusChanged, Qt::UniqueConnection);
            return;
        }
    }
    onLoginStatusChanged();
}

void ZCompanyTabButtonCtrl::notifyPageAdded(ZDrovSubPage *subPage)
{
    if (ZCompanyTabButtonProxy *proxy = ZCompanyTabButtonProxy::instance())
        proxy->notifyPageChanged(m_hostTabBar, subPage, true);
}

void ZCompanyTabButtonCtrl::notifyPageRemoved(ZDrovSubPage *subPage)
{
    if (ZCompanyTabButtonProxy *proxy = ZCompanyTabButtonProxy::instance())
        proxy->notifyPageChanged(m_hostTabBar, subPage, false);
}

void ZCompanyTabButtonCtrl::onLoginStatusChanged()
{
    const QString key =
        companytab::isNonCompanyAccountAllowed() ? companytab::companyAccountKey() : companytab::currentCompanyId();
    if (key == m_accountKey)
        return;
    m_accountKey = key;
    ZCompanyTabButtonProxy *proxy = ZCompanyTabButtonProxy::instance();
    if (!proxy)
        return;
    proxy->ensureButtonProxyWithPluginLoaded();
    if (!proxy->hasManager() || !m_hostTabBar)
        return;
    QVariantMap result;
    proxy->handleNotifyActionByTabbar(
        LoginAction,
        {{"hostTabbar", QVariant::fromValue<QWidget *>(m_hostTabBar)}, {"source", QStringLiteral("loginStatusChange")}},
        result);
}

void ZCompanyTabButtonCtrl::onRequestInsertButton(QWidget *hostTabBar, QWidget *button, int index)
{
    if (button && m_hostTabBar && hostTabBar == m_hostTabBar)
        emit sig_requestInsertButton(button, index);
}

void ZCompanyTabButtonCtrl::onRequestRemoveButton(QWidget *hostTabBar, QWidget *button)
{
    if (button && m_hostTabBar && hostTabBar == m_hostTabBar)
        emit sig_requestRemoveButton(button);
}

namespace companytab {

QString currentUserId()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account ? account->userId() : QString();
}

QString currentCompanyId()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account ? account->companyId() : QString();
}

QString companyAccountKey()
{
    const QString company = currentCompanyId();
    if (company.toULongLong() != 0)
        return company;
    const QString user = currentUserId();
    return user.isEmpty() ? QStringLiteral("__guest__") : user;
}

bool isAccountSwitching()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account || account->isLogined())
        return false;
    return sdk->isSwitching();
}

bool isNonCompanyAccountAllowed()
{
    return zrt::zcmc::boolValue("CompanyTabButton", "allowNonCompanyAccount");
}

bool isCompanyPlexaButtonEnabled()
{
    const QString key = zrt::zcc::commonPerfix() + "zdrovan/companyPlexaTabButton/enable_companyplexa_button";
    return zrt::zcc::flushRead(key, true).toBool();
}

} // namespace companytab
