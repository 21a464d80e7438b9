#pragma once

#include "accountsdk.h"

#include <QObject>
#include <QSet>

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

    // A subscriber's key is enabled once the SDK is attached, which reads the login; other keys are the SDK's.
    bool isEnable(const QString &capability) const;
    bool isSwitching() const;
    // The SDK's own object, whose properties tell what it shows, such as "loginDialogVisible"; null without one.
    QObject *getInternealSdk() const;
    QVariant query(const QString &key, const QVariant &defaultValue = {}) const;
    void setAccountProperty(const QString &key, const QVariant &value);

    // Whether a login window was opened.
    bool login(const QVariantMap &parameters);
    void logout(const QVariantMap &options);
    // 128 random bits in hexadecimal, which a caller passes to login and later to confirmLoginSuccess.
    QString generateConfirmId() const;
    void confirmLoginSuccess(const QString &confirmId);

    // Each calls the receiver's slot (a SLOT() signature) after every such change, for as long as the receiver
    // lives, and enables the subscriber's key.
    bool connectToLoginInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot);
    bool connectToUserInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot);
    bool connectToMemberInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot);
    bool connectToOnline(const QString &subscriber, const QObject *receiver, const char *slot);
    bool connectToOffline(const QString &subscriber, const QObject *receiver, const char *slot);
    bool connectToUnreadMessageInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot);
    // Opens a web address that a browser page would load (zrt::links::desktopAddress()), logged in where the SDK can do
    // that; false when nothing could open it, and nothing opened for any other address.
    bool openUrl(const QString &url);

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
    // What the last change of privileges added and what it changed, by the current account's privileges.
    void privilegeInfoChangedWithDetail(const QList<zacctoutsdk::ZPrivilegeInfo> &added,
                                        const QList<zacctoutsdk::ZPrivilegeInfo> &changed);
    void memberInfoChanged();
    void online();
    void offline();
    void unreadMessageInfoChanged();

private:
    void notifyCurrentAccountChanged() override { emit currentAccountChanged(); }
    void notifyAccountInfoReady() override { emit accountInfoReady(); }
    void notifyLoginInfoChanged() override;
    void notifyUserInfoChanged() override { emit userInfoChanged(); }
    void notifyPrivilegeInfoChanged() override;
    void notifyStartLumoCheck(bool withDetail) override { emit startLumoCheck(withDetail); }
    void notifyMemberInfoChanged() override { emit memberInfoChanged(); }
    void notifyOnline() override { emit online(); }
    void notifyOffline() override { emit offline(); }
    void notifyUnreadMessageInfoChanged() override { emit unreadMessageInfoChanged(); }

    // Compares the current account's privileges with those last reported; true when some were added or changed.
    bool reportPrivilegeChanges();
    bool subscribe(const char *signal, const QString &subscriber, const QObject *receiver, const char *slot);

    std::unique_ptr<IAccountSdk> m_sdk;
    QSet<QString> m_subscribers;
    // The privileges last reported, to tell what a change added.
    QMap<QString, ZPrivilegeInfo> m_privileges;
};

} // namespace zacctoutsdk
