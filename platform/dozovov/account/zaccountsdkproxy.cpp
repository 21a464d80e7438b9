/*
 * Passes account queries and commands on to an SDK object that may arrive late, and turns the
 * SDK's notices into Qt signals. Without an SDK the forwarders answer neutrally, with null, false
 * or the caller's default. login() can fetch the SDK itself: it asks ZCloudSvrProxy to load the
 * module, which comes back through attach(). Subscribers connect to the proxy and not to the SDK,
 * so they may subscribe before it is attached. Login and privilege notices both go through
 * reportPrivilegeChanges(), which compares against the last reported set.
 */
#include "zaccountsdkproxy.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/opener.h"
#include "zrt/desktoplinks.h"

#include <QRandomGenerator>
#include <QUrl>

namespace zacctoutsdk {

void ZAccountSdkProxy::attach(std::unique_ptr<IAccountSdk> sdk)
{
    // Stored before any signal goes out, so that a slot which calls getAccount() or query() in
    // response already reaches the new SDK.
    m_sdk = std::move(sdk);
    emit currentAccountChanged();
    // An account that was signed in before the module came has its privileges too.
    if (reportPrivilegeChanges())
        emit privilegeInfoChanged();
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
    // Subscribers' keys are answered here without asking the SDK: after connectToOnline("a", ...)
    // succeeds, isEnable("a") is false until attach() and true from then on.
    if (m_subscribers.contains(capability))
        return m_sdk != nullptr;
    return m_sdk && m_sdk->isEnable(capability);
}

bool ZAccountSdkProxy::isSwitching() const
{
    return m_sdk && m_sdk->isSwitching();
}

QObject *ZAccountSdkProxy::getInternealSdk() const
{
    // A cast across from the interface to QObject; it gives null both for no SDK and for an SDK
    // object that is not a QObject.
    return dynamic_cast<QObject *>(m_sdk.get());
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
    // The account module is loaded when a user first asks to sign in.
    if (!m_sdk) {
        // Loading runs attach() on this proxy before it returns, which is why m_sdk is tested
        // again below. If loading fails, m_sdk stays null and the result is false.
        if (ZCloudSvrProxy *cloud = zcoreApp ? zcoreApp->cloudService() : nullptr)
            cloud->attachAccountModule();
    }
    return m_sdk && m_sdk->login(parameters);
}

bool ZAccountSdkProxy::openUrl(const QString &url)
{
    // The address comes from the service or a page, and the module too hands it to the desktop.
    const QUrl address = zrt::links::desktopAddress(QUrl(url, QUrl::StrictMode));
    if (address.isEmpty()) {
        // The address itself may carry what is not the log's to keep; its scheme says what it was.
        ZxLoggerLite::writeWarning(QStringLiteral("account"),
                                   QStringLiteral("an address of scheme \"%1\" is not opened: it is no web address, "
                                                  "or leads to a port that the cloud service has left")
                                       .arg(QUrl(url).scheme().left(32)));
        return false;
    }
    // The desktop is tried only when there is no SDK or the SDK declines. Both get the checked
    // address and not the caller's text.
    return (m_sdk && m_sdk->openUrl(address.toString(QUrl::FullyEncoded))) || os::openUrl(address);
}

void ZAccountSdkProxy::logout(const QVariantMap &options)
{
    if (m_sdk)
        m_sdk->logout(options);
}

QString ZAccountSdkProxy::generateConfirmId() const
{
    // Each word is padded to 8 digits, 0x1a becoming "0000001a", so the id always has 32
    // characters and different words cannot run together into the same text.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString id;
    for (quint32 word : words)
        id += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return id;
}

void ZAccountSdkProxy::confirmLoginSuccess(const QString &confirmId)
{
    if (m_sdk && !confirmId.isEmpty())
        m_sdk->confirmLoginSuccess(confirmId);
}

bool ZAccountSdkProxy::subscribe(const char *signal, const QString &subscriber, const QObject *receiver,
                                 const char *slot)
{
    if (!receiver || !slot)
        return false;
    // The signatures are matched as text at run time, so a misspelt slot shows up only as false
    // here, and the key is then not enabled. Subscribing the same slot twice makes it run twice
    // per change.
    if (!connect(this, signal, receiver, slot))
        return false;
    m_subscribers.insert(subscriber);
    return true;
}

bool ZAccountSdkProxy::connectToLoginInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot)
{
    return subscribe(SIGNAL(loginInfoChanged()), subscriber, receiver, slot);
}

bool ZAccountSdkProxy::connectToUserInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot)
{
    return subscribe(SIGNAL(userInfoChanged()), subscriber, receiver, slot);
}

bool ZAccountSdkProxy::connectToMemberInfoChanged(const QString &subscriber, const QObject *receiver, const char *slot)
{
    return subscribe(SIGNAL(memberInfoChanged()), subscriber, receiver, slot);
}

bool ZAccountSdkProxy::connectToOnline(const QString &subscriber, const QObject *receiver, const char *slot)
{
    return subscribe(SIGNAL(online()), subscriber, receiver, slot);
}

bool ZAccountSdkProxy::connectToOffline(const QString &subscriber, const QObject *receiver, const char *slot)
{
    return subscribe(SIGNAL(offline()), subscriber, receiver, slot);
}

bool ZAccountSdkProxy::connectToUnreadMessageInfoChanged(const QString &subscriber, const QObject *receiver,
                                                         const char *slot)
{
    return subscribe(SIGNAL(unreadMessageInfoChanged()), subscriber, receiver, slot);
}

void ZAccountSdkProxy::notifyPrivilegeInfoChanged()
{
    // Sent whatever the comparison finds: a privilege that merely disappeared counts as neither
    // added nor changed, so this signal is the only word of it.
    emit privilegeInfoChanged();
    reportPrivilegeChanges();
}

// The privileges come with the login record, so a new login or another account may bring other ones.
void ZAccountSdkProxy::notifyLoginInfoChanged()
{
    emit loginInfoChanged();
    if (reportPrivilegeChanges())
        emit privilegeInfoChanged();
}

bool ZAccountSdkProxy::reportPrivilegeChanges()
{
    QDateTime readAt;
    QMap<QString, ZPrivilegeInfo> now;
    // Without an account the map stays empty, so the next sign-in reports its privileges as added.
    if (const IAccount *account = getAccount())
        account->queryPrivileges(readAt, now);
    QList<ZPrivilegeInfo> added;
    QList<ZPrivilegeInfo> changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // With A known before, and now A with a later expiry plus a new B, A lands in changed and
        // B in added.
        const auto before = m_privileges.constFind(it.key());
        if (before == m_privileges.cend())
            added << it.value();
        else if (before->kind != it->kind || before->detail != it->detail || before->expiry != it->expiry)
            changed << it.value();
    }
    // Replaced before the early return, so that removed privileges are forgotten too, and before
    // the signal, so that a slot which triggers another comparison does not report the same change
    // again.
    m_privileges = now;
    if (added.isEmpty() && changed.isEmpty())
        return false;
    emit privilegeInfoChangedWithDetail(added, changed);
    return true;
}

void ZAccountSdkProxy::onLoginStatusChanged()
{
    if (m_sdk)
        m_sdk->onLoginStatusChanged();
}

} // namespace zacctoutsdk
