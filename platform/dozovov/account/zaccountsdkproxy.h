#pragma once

#include "accountsdk.h"

#include <QObject>

namespace zacctoutsdk {

// The application's handle on the account SDK, which is a library of its own. Until that is attached there is no
// account, no capability and no way to log in.
class ZAccountSdkProxy : public QObject, public IAccountSdkNotifier
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The SDK emits the proxy's signals from then on, through the proxy as its notifier.
    void attach(std::unique_ptr<IAccountSdk> sdk);
    bool isAttached() const { return m_sdk != nullptr; }

    // The empty id is the current account. Both may be null.
    IAccount *getAccount(const QString &id = {}) const;
    IAccountService *getAccountService() const;

    bool isEnable(const QString &capability) const;
    bool isSwitching() const;
    QVariant query(const QString &key, const QVariant &defaultValue = {}) const;
    void setAccountProperty(const QString &key, const QVariant &value);

    // Whether a login window was opened.
    bool login(const QVariantMap &parameters);
    void logout(const QVariantMap &options);
    // Opens a web address, logged in where the SDK can do that.
    void openUrl(const QString &url);

public slots:
    // Has the SDK read the login again, where another service keeps it.
    void onLoginStatusChanged();

signals:
    void currentAccountChanged();
    void accountInfoReady();
    void loginInfoChanged();
    void userInfoChanged();
    // The SDK could not reach the cloud-service process.
    void startLumoCheck(bool withDetail);
    void privilegeInfoChanged();

private:
    void notifyCurrentAccountChanged() override { emit currentAccountChanged(); }
    void notifyAccountInfoReady() override { emit accountInfoReady(); }
    void notifyLoginInfoChanged() override { emit loginInfoChanged(); }
    void notifyUserInfoChanged() override { emit userInfoChanged(); }
    void notifyPrivilegeInfoChanged() override { emit privilegeInfoChanged(); }
    void notifyStartLumoCheck(bool withDetail) override { emit startLumoCheck(withDetail); }

    std::unique_ptr<IAccountSdk> m_sdk;
};

} // namespace zacctoutsdk
