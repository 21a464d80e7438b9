#include "loginsession.h"

#include "login/logincachefile.h"
#include "os/namedmutex.h"
#include "store/passwordhash.h"
#include "util/account/logincache.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QJsonObject>
#include <QRandomGenerator>

const QString LoginSession::MarkerName = QStringLiteral("__#_VJBU DQXWZ YOZIHQ JRQ_#__");
const QString LoginSession::PersonalWorkspace = QStringLiteral("0");

namespace {

constexpr int SessionKeyBytes = 16;
constexpr int SidBytes = 24;

const QLatin1String UserIdKey("userinfo/userid");
const QLatin1String AutoLoginKey("autoLogin");

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// The sign-in that has not ended, read in a transaction of its own; none also where the store cannot be read.
std::optional<StoredLogin> openLoginOf(CloudStore &store)
{
    std::optional<StoredLogin> open;
    if (!store.transact([&] {
            open = store.openLogin();
            return true;
        }))
        return std::nullopt;
    return open;
}

QString clearCacheKey(const QString &userId)
{
    return QStringLiteral("usercenter/%1/clearCacheOnStart").arg(userId);
}

// The login that a sign-out marked to be dropped; without it the mark drops whichever login of the user is open.
QString clearCacheLoginKey(const QString &userId)
{
    return QStringLiteral("usercenter/%1/clearCacheLoginId").arg(userId);
}

QJsonObject cacheLogin(const ActiveLogin &login, bool signedIn)
{
    const StoredMembership *company = login.company();
    return {{"userID", login.userId()},
            {"userName", login.account.name},
            {"ardoKey", signedIn ? login.ardoKey : QString()},
            {"encryptArdoSid", signedIn ? login.encryptedSid : QString()},
            {"cookie", QString()},
            {"userInfo", QString()},
            {"cacheRootPath", zrt::path::toNSHomePath(login.cacheRoot)},
            {"isLogined", signedIn},
            {"roamingMode", login.account.roamingMode},
            {"companyID", company ? company->companyId : QString()},
            {"role", company ? QString::number(company->role) : QString()}};
}

QJsonObject cacheCompany(const ActiveLogin &login)
{
    const StoredMembership *company = login.company();
    if (!company)
        return {};
    return {{"companyId", company->companyId},
            {"companyName", company->companyName},
            {"roleId", QString::number(company->role)}};
}

} // namespace

const StoredMembership *ActiveLogin::membership(const QString &companyId) const
{
    for (const StoredMembership &member : memberships) {
        if (member.companyId == companyId)
            return &member;
    }
    return nullptr;
}

LoginSession::LoginSession(CloudStore &store)
    : m_store(store)
{
}

LoginSession::~LoginSession() = default;

std::optional<StoredAccount> LoginSession::lastUser()
{
    std::optional<StoredAccount> account;
    m_store.transact([&] {
        if (const std::optional<qint64> id = m_store.lastSignedOutAccount())
            account = m_store.accountById(*id);
        return true;
    });
    return account;
}

LoginSession::SignInResult LoginSession::signIn(const QString &name, const QString &password, bool lasting,
                                                const QString &source)
{
    bool refused = false;
    StoredLogin started;
    const bool stored = m_store.transact([&] {
        const std::optional<StoredAccount> account = m_store.accountByName(name);
        if (!account || !passwordhash::matches(password, account->passwordHash)) {
            refused = true;
            return false;
        }
        const QList<StoredMembership> companies = m_store.memberships(account->id);
        const QString workspace = companies.isEmpty() ? PersonalWorkspace : companies.first().companyId;
        const int mode = lasting ? ActiveLogin::LastingMode : ActiveLogin::TemporaryMode;
        started = {m_store.startLogin(account->id, mode, source, workspace), account->id, mode, source, workspace};
        return started.id != 0;
    });
    if (refused)
        return SignInResult::WrongAccountOrPassword;
    if (!stored)
        return SignInResult::StoreUnavailable;

    if (m_current)
        withdraw(*std::exchange(m_current, std::nullopt));
    return adopt(started) ? SignInResult::SignedIn : SignInResult::StoreUnavailable;
}

bool LoginSession::signOut()
{
    if (!m_current)
        return false;
    const qint64 loginId = m_current->login.id;
    if (!m_store.transact([&] { return m_store.endLogin(loginId); }))
        return false;
    withdraw(*std::exchange(m_current, std::nullopt));
    return true;
}

bool LoginSession::restore(bool atStart)
{
    if (m_current)
        return true;
    const std::optional<StoredLogin> open = openLoginOf(m_store);
    if (!open)
        return false;

    const QString userId = QString::number(open->accountId);
    zrt::ZArdoCloudSettings settings;
    const bool marked = atStart && settings.value(clearCacheKey(userId), false).toBool();
    // A mark left by a sign-out of an earlier login does not drop a later sign-in of the same account.
    const qint64 markedLogin = settings.value(clearCacheLoginKey(userId), 0).toLongLong();
    const bool forget = marked && (markedLogin == 0 || markedLogin == open->id);
    // A login named without its mark, as a version that knows only the mark leaves when it removes that, would
    // otherwise narrow the next mark that such a version writes for whichever login is kept.
    if (marked || (atStart && settings.contains(clearCacheLoginKey(userId)))) {
        settings.remove(clearCacheKey(userId));
        settings.remove(clearCacheLoginKey(userId));
        settings.sync();
    }
    if (open->mode == ActiveLogin::LastingMode && !forget)
        return adopt(*open);

    // A temporary login ended with the process that held it.
    if (atStart)
        endStoredLogin(*open);
    return false;
}

bool LoginSession::endStored()
{
    if (m_current)
        return signOut();
    const std::optional<StoredLogin> open = openLoginOf(m_store);
    if (!open)
        return false;
    return endStoredLogin(*open);
}

bool LoginSession::endStoredLogin(const StoredLogin &login)
{
    ActiveLogin ended;
    ended.login = login;
    const bool done = m_store.transact([&] {
        if (const std::optional<StoredAccount> account = m_store.accountById(login.accountId))
            ended.account = *account;
        ended.memberships = m_store.memberships(login.accountId);
        return m_store.endLogin(login.id);
    });
    if (!done)
        return false;
    ended.cacheRoot = loginCacheRoot(ended.userId());
    withdraw(ended);
    return true;
}

void LoginSession::endTemporary()
{
    if (m_current && !m_current->isLasting())
        signOut();
}

bool LoginSession::switchWorkspace(const QString &workspace)
{
    if (!m_current || (workspace != PersonalWorkspace && !m_current->membership(workspace)))
        return false;
    const qint64 loginId = m_current->login.id;
    if (!m_store.transact([&] { return m_store.setLoginWorkspace(loginId, workspace); }))
        return false;
    m_current->login.workspace = workspace;
    return true;
}

bool LoginSession::setRoamingMode(const QString &mode)
{
    if (!m_current)
        return false;
    const qint64 accountId = m_current->account.id;
    if (!m_store.transact([&] { return m_store.setRoamingMode(accountId, mode); }))
        return false;
    m_current->account.roamingMode = mode;
    publish();
    return true;
}

bool LoginSession::reload()
{
    if (!m_current)
        return false;
    std::optional<StoredAccount> account;
    QList<StoredMembership> companies;
    QStringList privileges;
    StoredVipMember vip;
    const qint64 accountId = m_current->account.id;
    if (!m_store.transact([&] {
            account = m_store.accountById(accountId);
            companies = m_store.memberships(accountId);
            privileges = m_store.privileges(accountId);
            vip = m_store.vipMember(accountId);
            return true;
        }))
        return false;
    if (!account) {
        // The account is gone, and its logins with it.
        withdraw(*std::exchange(m_current, std::nullopt));
        return true;
    }
    m_current->account = *account;
    m_current->memberships = companies;
    m_current->privileges = privileges;
    m_current->vip = vip;
    if (m_current->login.workspace != PersonalWorkspace && !m_current->membership(m_current->login.workspace))
        switchWorkspace(PersonalWorkspace);
    publish();
    return true;
}

bool LoginSession::adopt(const StoredLogin &login)
{
    ActiveLogin active;
    active.login = login;
    const bool read = m_store.transact([&] {
        const std::optional<StoredAccount> account = m_store.accountById(login.accountId);
        if (!account)
            return false;
        active.account = *account;
        active.memberships = m_store.memberships(login.accountId);
        active.privileges = m_store.privileges(login.accountId);
        active.vip = m_store.vipMember(login.accountId);
        return true;
    });
    if (!read)
        return false;
    active.ardoKey = QString::fromLatin1(randomBytes(SessionKeyBytes).toHex());
    active.encryptedSid = QString::fromLatin1(randomBytes(SidBytes).toBase64());
    m_current = std::move(active);
    publish();
    return true;
}

void LoginSession::publish()
{
    if (!m_marker) {
        m_marker = std::make_unique<os::NamedMutex>(MarkerName);
        m_marker->tryLock();
    }
    ActiveLogin &login = *m_current;
    zrt::ZArdoCloudSettings settings;
    settings.setValue(UserIdKey, login.userId());
    settings.setValue(AutoLoginKey, login.isLasting() ? "true" : "false");
    settings.sync();
    // Made, and written to the settings, where the shell finds it.
    login.cacheRoot = loginCacheRoot(login.userId());
    logincachefile::write(login.userId(), cacheLogin(login, true), cacheCompany(login));
}

void LoginSession::withdraw(const ActiveLogin &ended)
{
    m_marker.reset();
    zrt::ZArdoCloudSettings settings;
    settings.setValue(AutoLoginKey, "false");
    settings.sync();
    if (ended.account.id != 0)
        logincachefile::write(ended.userId(), cacheLogin(ended, false), cacheCompany(ended));
}
