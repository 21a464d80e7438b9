#include "zaccountsdkproxy.h"

#include "os/opener.h"

#include <QUrl>

namespace zacctoutsdk {

void ZAccountSdkProxy::attach(std::unique_ptr<IAccountSdk> sdk)
{
    m_sdk = std::move(sdk);
    emit currentAccountChanged();
}

IAccount *ZAccountSdkProxy::getAccount(const QString &id) const
{
    return m_sdk ? m_sdk->getAccount(id) : nullptr;
}

IAccountService *ZAccountSdkProxy::getAccountService() const
{
    return m_sdk ? m_sdk->getAccountService() : nullptr;
}

bool ZAccountSdkProxy::isEnable(const QString &capability) const
{
    return m_sdk && m_sdk->isEnable(capability);
}

bool ZAccountSdkProxy::isSwitching() const
{
    return m_sdk && m_sdk->isSwitching();
}

QVariant ZAccountSdkProxy::query(const QString &key, const QVariant &defaultValue) const
{
    return m_sdk ? m_sdk->query(key, defaultValue) : defaultValue;
}

void ZAccountSdkProxy::setAccountProperty(const QString &key, const QVariant &value)
{
    if (m_sdk)
        m_sdk->setAccountProperty(key, value);
}

bool ZAccountSdkProxy::login(const QVariantMap &parameters)
{
    return m_sdk && m_sdk->login(parameters);
}

void ZAccountSdkProxy::openUrl(const QString &url)
{
    if (!m_sdk || !m_sdk->openUrl(url))
        os::openUrl(QUrl(url));
}

void ZAccountSdkProxy::logout(const QVariantMap &options)
{
    if (m_sdk)
        m_sdk->logout(options);
}

void ZAccountSdkProxy::onLoginStatusChanged()
{
    if (m_sdk)
        m_sdk->onLoginStatusChanged();
}

} // namespace zacctoutsdk
