#pragma once

#include "store/cloudstore.h"

#include <memory>
#include <optional>

namespace os {
class NamedMutex;
}

// The signed-in account, as the service hands it out.
struct ActiveLogin
{
    StoredLogin login;
    StoredAccount account;
    QList<StoredMembership> memberships;
    // "ID,KIND,EXPIRY" each.
    QStringList privileges;
    StoredVipMember vip;
    // The session's keys, new at each sign-in and each start.
    QString ardoKey;
    QString encryptedSid;
    QString cacheRoot;

    QString userId() const { return QString::number(account.id); }
    bool isLasting() const { return login.mode == LastingMode; }
    // A member of a company signs in to it.
    bool isCompanyAccount() const { return !memberships.isEmpty(); }
    const StoredMembership *company() const { return memberships.isEmpty() ? nullptr : &memberships.first(); }
    const StoredMembership *membership(const QString &companyId) const;
    bool isRoamingEnabled() const { return account.roamingMode == QLatin1String("auto"); }

    static constexpr int TemporaryMode = 1;
    static constexpr int LastingMode = 2;
};

// Who is signed in, and what that leaves outside the service while it lasts: the login marker, the cloud settings
// and the login cache that the shell reads. Each change is one transaction of the store, committed before the change
// is made outside.
class LoginSession
{
public:
    enum class SignInResult { SignedIn = 0, WrongAccountOrPassword = 1, StoreUnavailable = 2 };

    // The marker that a login holds, which other programs test for.
    static const QString MarkerName;
    // The personal space, which every account has.
    static const QString PersonalWorkspace;

    explicit LoginSession(CloudStore &store);
    ~LoginSession();
    Q_DISABLE_COPY_MOVE(LoginSession)

    const std::optional<ActiveLogin> &current() const { return m_current; }
    // The account that last signed out, if it still exists.
    std::optional<StoredAccount> lastUser();

    SignInResult signIn(const QString &name, const QString &password, bool lasting, const QString &source);
    // False when nobody was signed in, or the store failed.
    bool signOut();
    // Takes up the lasting login that the store holds, unless it is to be forgotten at this start. False when there
    // is none, or it was forgotten.
    bool restore(bool atStart);
    // Ends the login that the store holds, whether this session or a service that has gone made it. For the command
    // line while no service runs. False when there is none.
    bool endStored();
    // Forgets a temporary login, which does not outlive the service. Called as the service quits.
    void endTemporary();

    // False for a workspace that the account has no part in.
    bool switchWorkspace(const QString &workspace);
    bool setRoamingMode(const QString &mode);
    // After the store's accounts or messages have changed under the login.
    bool reload();

private:
    bool adopt(const StoredLogin &login);
    bool endStoredLogin(const StoredLogin &login);
    void publish();
    void withdraw(const ActiveLogin &ended);

    CloudStore &m_store;
    std::optional<ActiveLogin> m_current;
    std::unique_ptr<os::NamedMutex> m_marker;
};
