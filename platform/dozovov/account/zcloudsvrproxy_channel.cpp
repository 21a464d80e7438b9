#include "zcloudsvrproxy_p.h"

#include "zcloudanswerlimit.h"
#include "zlumoeventobject.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/script/ztrustedorigin.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "idl/lumocode.h"
#include "os/filewatcher.h"
#include "os/process.h"
#include "os/programs.h"
#include "os/userfile.h"
#include "os/waitnotifier.h"
#include "zrt/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>

namespace {

using namespace ardo::lumo;

const QString Tag = QStringLiteral("ZCloudSvrProxy");
constexpr char LumoLibrary[] = "lumo";
constexpr char LoginChanged[] = "loginChanged";
// The status that names the origin of the service's pages, as "origin" of its result.
constexpr char PageOriginStatus[] = "lumoPageOrigin";
constexpr char PageOriginKey[] = "origin";
constexpr int SignInOk = 0;
// The cloud setting under "usercenter/<user id>" by which the service drops that user's lasting login at its next
// start.
constexpr char ClearOnStartKey[] = "clearCacheOnStart";
constexpr char DroppedLoginKey[] = "clearCacheLoginId";
constexpr int SignInUnavailable = 2;
// Connecting waits only while the service is too busy to queue the request.
constexpr int ConnectTimeoutMs = 1000;
// After a refusal or a lost connection the service may still be there, or come back at once; after these the watch
// for its socket alone brings it back.
constexpr int RetryDelaysMs[] = {100, 250, 500, 1000, 2000};
// How long the calls wait for a service that is started again after it went, and how long after a start that did not
// connect the next one may be tried: meanwhile calls fail at once rather than each waiting for a service that does not
// come.
constexpr int RestartWaitMs = 15'000;
constexpr int RestartPauseMs = 30'000;
// A service that ends so soon after it was connected, so many times in a row, is not started again at once for a
// while, as it would only end again; a call made meanwhile still starts it.
constexpr int QuickEndMs = 2000;
constexpr int QuickEndsInARow = 3;
// A service that says that it ends stops serving at once: a connection that lasts longer than this after the notice
// belongs to a service that did not end, and its loss later is that of a service that has gone.
constexpr int EndingNoticeMs = 5000;
// More than a refusal of the service's ever says.
constexpr qint64 MaxRefusalBytes = 16 * 1024;

QString dropAtStartKey(const QString &userId)
{
    return QStringLiteral("usercenter/%1/%2").arg(userId, QLatin1String(ClearOnStartKey));
}

// The login that the mark names; without it the mark stands for whichever login of the user the service holds.
QString droppedLoginKey(const QString &userId)
{
    return QStringLiteral("usercenter/%1/%2").arg(userId, QLatin1String(DroppedLoginKey));
}

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

QStringList texts(const std::vector<std::string> &values)
{
    QStringList list;
    for (const std::string &value : values)
        list.append(text(value));
    return list;
}

ZLumoIpcLoginCache loginFrom(const LoginRecord &record)
{
    ZLumoIpcLoginCache login;
    login.userID = text(record.userID);
    login.userName = text(record.userName);
    login.ardoKey = text(record.ardoKey);
    login.encryptArdoSid = text(record.encryptArdoSid);
    login.cookie = text(record.cookie);
    login.userInfo = text(record.userInfo);
    login.cacheRootPath = text(record.cacheRootPath);
    login.syncFileRootPath = text(record.syncFileRootPath);
    login.isLogined = record.isLogined;
    login.roamingMode = text(record.roamingMode);
    login.thumbnailUrl = text(record.thumbnailUrl);
    login.thumbnailLocalPath = text(record.thumbnailLocalPath);
    login.email = text(record.email);
    login.phoneNumber = text(record.phoneNumber);
    login.firstName = text(record.firstName);
    login.lastName = text(record.lastName);
    login.country = text(record.country);
    login.province = text(record.province);
    login.city = text(record.city);
    login.address = text(record.address);
    login.postal = text(record.postal);
    login.role = texts(record.role);
    login.companyID = text(record.companyID);
    login.regtime = text(record.regtime);
    login.cloudFolders = texts(record.cloudFolders);
    login.localSyncFolderPathList = texts(record.localSyncFolderPathList);
    login.privileges = texts(record.privileges);
    login.vipLevel = text(record.vipLevel);
    login.vipExpireTime = text(record.vipExpireTime);
    login.isVistorMode = record.isVistorMode;
    switch (record.loginMode) {
    case ZLumoIpcLoginCache::TemporaryLogin:
    case ZLumoIpcLoginCache::LastingLogin:
        login.loginMode = ZLumoIpcLoginCache::LoginMode(record.loginMode);
        break;
    default:
        login.loginMode = ZLumoIpcLoginCache::UnknownLogin;
    }
    login.isRoamingEnabled = record.isRoamingEnabled;
    login.isCompanyAccount = record.isCompanyAccount;
    login.isMultiAccount = record.isMultiAccount;
    login.isAccountValid = record.isAccountValid;
    login.isCloudEnabled = record.isCloudEnabled;
    login.needWorkspaceRequest = record.needWorkspaceRequest;
    return login;
}

ZCompanyInfoCache companyFrom(const CompanyRecord &record)
{
    return {text(record.companyName),   text(record.companyLogoUrl), text(record.companyLogoLocalPath),
            text(record.companyDomain), text(record.roleId),         text(record.roleName),
            text(record.departmentId),  text(record.departmentName), text(record.memberId),
            text(record.memberName),    text(record.companyId),      text(record.companyType)};
}

// Hears what becomes of the connection, as long as the proxy lives.
class Notices final : public ZChannelNotifyHandler
{
public:
    using Handler = std::function<void()>;

    Notices(Handler connected, Handler disconnected, Handler failed)
        : m_connected(std::move(connected))
        , m_disconnected(std::move(disconnected))
        , m_failed(std::move(failed))
    {
    }

    void onConnected() override { m_connected(); }
    void onDisconnected() override { m_disconnected(); }
    void onError(LocalSocketError) override { m_failed(); }

private:
    Handler m_connected;
    Handler m_disconnected;
    Handler m_failed;
};

// Serves the service's notices.
class Events final : public lumoclientCobSvIf
{
public:
    explicit Events(ZCloudSvrProxyPrivate *proxy)
        : m_proxy(proxy)
    {
    }

    void event(std::function<void()> done, const std::string &name, const std::string &typeName,
               const std::string &payload) override
    {
        if (m_proxy)
            m_proxy->onEvent(name, typeName, payload);
        done();
    }

private:
    QPointer<ZCloudSvrProxyPrivate> m_proxy;
};

} // namespace

ZCloudSvrProxyPrivate::ZCloudSvrProxyPrivate(ZCloudSvrProxy *proxy)
    : q(proxy)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ZCloudSvrProxyPrivate::tryConnect);
    m_restartWait.setSingleShot(true);
    connect(&m_restartWait, &QTimer::timeout, this, [this] {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("the cloud service did not come back"));
        m_sinceRestart.start();
        endRestart();
        settleHeld();
    });
    m_signOutWait.setSingleShot(true);
    m_signOutWait.setTimerType(Qt::PreciseTimer);
    connect(&m_signOutWait, &QTimer::timeout, this, [this] {
        ZxLoggerLite::writeWarning(
            Tag, QStringLiteral("the cloud service has not answered the sign-out for %1 ms").arg(cloudanswer::LimitMs));
        settleSignOutWaiters(false);
        emit q->signOutUnanswered();
    });
    m_startWait.setSingleShot(true);
    connect(&m_startWait, &QTimer::timeout, this, [this] {
        if (m_connected)
            return;
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("the cloud service that was started did not come up"));
        settleHeld();
    });
}

ZCloudSvrProxyPrivate::~ZCloudSvrProxyPrivate() = default;

IZLumoCode *ZCloudSvrProxyPrivate::code()
{
    if (m_code)
        return m_code;
    QFunctionPointer entry = os::resolveInLoadedLibrary(LumoLibrary, LumoCodeEntry);
    if (!entry && ZLibraries::getInstance()->load(LumoLibrary))
        entry = ZLibraries::getInstance()->resolve<void()>(LumoLibrary, LumoCodeEntry);
    if (!entry) {
        ZxLoggerLite::writeError(Tag, QStringLiteral("the cloud service's code cannot be loaded"));
        return nullptr;
    }
    m_code = reinterpret_cast<IZLumoCode *(*)()>(entry)();
    m_code->registerRecordTypes();
    return m_code;
}

void ZCloudSvrProxyPrivate::start()
{
    if (m_started)
        return;
    m_started = true;
    if (ZCloudSvrProxy::lumoSocketPath().isEmpty()) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("no runtime folder is the user's alone: no cloud service"));
        return;
    }
    // The watch starts first, so that a service that comes up meanwhile is not missed.
    m_watcher = std::make_unique<os::FileWatcher>(ZCloudSvrProxy::lumoSocketPath());
    connect(m_watcher.get(), &os::FileWatcher::appeared, this, [this] {
        m_retries = 0;
        tryConnect();
    });
    if (!m_watcher->isActive())
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("cannot watch for the cloud service's socket"));
    // A service that ends while this program quits is not started again for it.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { m_leaving = true; });
    tryConnect();
}

void ZCloudSvrProxyPrivate::awaitStartedService(std::shared_ptr<os::Process> service)
{
    if (m_connected)
        return;
    m_startWait.start(RestartWaitMs);
    noteAwaitedPages();
    // The notifier of an earlier start may be the one whose signal runs now.
    if (m_startedService)
        m_startedService.release()->deleteLater();
    m_startedService = std::make_unique<os::WaitNotifier>(service);
    os::WaitNotifier *const notifier = m_startedService.get();
    connect(notifier, &os::WaitNotifier::activated, this, [this, notifier, service] {
        notifier->setEnabled(false);
        // A second service ends at once, having served, where another runs already: that one is still awaited.
        const std::optional<os::ExitStatus> status = service->exitStatus();
        if (notifier == m_startedService.get() && (!status || status->code != 0))
            onStartedServiceEnded();
    });
}

void ZCloudSvrProxyPrivate::onStartedServiceEnded()
{
    if (m_connected || !m_startWait.isActive())
        return;
    // Only the service's own file is read, and without waiting: a pipe in its place would hold the shell here, and a
    // link there may lead to a file of the user's.
    const QString path = ZCloudSvrProxy::lumoRefusalPath();
    QFile refusal;
    m_refusal = !QFileInfo(path).isSymLink() && os::openUserFile(refusal, path) == os::UserFileState::Opened
                    ? QString::fromUtf8(refusal.read(MaxRefusalBytes)).trimmed()
                    : QString();
    ZxLoggerLite::writeWarning(Tag, QStringLiteral("the cloud service that was started ended without serving%1")
                                        .arg(m_refusal.isEmpty() ? QString() : QStringLiteral(": ") + m_refusal));
    // The calls that wait for it fail now, rather than when the wait would have ended, and no start is tried for a
    // while, as after a start again that did not connect.
    m_startWait.stop();
    m_sinceRestart.start();
    endRestart();
    settleHeld();
}

void ZCloudSvrProxyPrivate::whenReady(QObject *context, std::function<void(bool connected)> then)
{
    // A service that has just come up may not have been seen yet: the watch's notice of its socket, or the next try
    // after a refusal, is still to come. It is tried now rather than reported missing.
    if (m_started && !m_connected && !awaitingService())
        tryConnect();
    if (!m_announced && (awaitingService() || m_connected)) {
        m_readyWaiters.append({QPointer<QObject>(context), std::move(then)});
        return;
    }
    QTimer::singleShot(0, context, [then = std::move(then), connected = m_announced] { then(connected); });
}

void ZCloudSvrProxyPrivate::settleReady(bool connected)
{
    for (auto &[context, then] : std::exchange(m_readyWaiters, {})) {
        if (context)
            QTimer::singleShot(0, context, [then = std::move(then), connected] { then(connected); });
    }
}

void ZCloudSvrProxyPrivate::tryConnect()
{
    m_retry.stop();
    // A connection that is made already, or whose outcome is still to be heard, is not dropped for another.
    if (m_connected || m_connecting || !QFileInfo::exists(ZCloudSvrProxy::lumoSocketPath()))
        return;
    if (!m_channel) {
        const QPointer<ZCloudSvrProxyPrivate> self(this);
        m_channel = std::make_shared<ZIPCClientChannel>(std::make_shared<Notices>(
            [self] {
                if (self)
                    self->onConnected();
            },
            [self] {
                if (self)
                    self->onDisconnected();
            },
            [self] {
                if (self)
                    self->scheduleRetry();
            }));
    }
    // The socket that a killed service left behind refuses, and costs no more than that.
    m_connecting = true;
    noteAwaitedPages();
    m_channel->connectToPath(ZCloudSvrProxy::lumoSocketPath(), ConnectTimeoutMs);
}

bool ZCloudSvrProxyPrivate::restartService()
{
    if (m_restarting)
        return true;
    if (!m_everConnected || m_quitAsked || (m_sinceRestart.isValid() && !m_sinceRestart.hasExpired(RestartPauseMs)))
        return false;
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("the cloud service has gone: starting it again"));
    if (!q->startLumoProcess()) {
        m_sinceRestart.start();
        return false;
    }
    m_restarting = true;
    m_restartWait.start(RestartWaitMs);
    noteAwaitedPages();
    // Its socket appearing connects it too; a socket that the gone service left refuses until then.
    m_retries = 0;
    tryConnect();
    return true;
}

void ZCloudSvrProxyPrivate::endRestart()
{
    m_restarting = false;
    m_restartWait.stop();
}

void ZCloudSvrProxyPrivate::scheduleRetry(bool mayStartService)
{
    m_connecting = false;
    if (!m_connected && m_retries < int(std::size(RetryDelaysMs)))
        m_retry.start(RetryDelaysMs[m_retries++]);
    settleHeld(mayStartService);
}

void ZCloudSvrProxyPrivate::onConnected()
{
    m_refusal.clear();
    // The service's code is loaded with the first connection.
    if (!m_remote) {
        IZLumoCode *lumo = code();
        if (!lumo) {
            m_connecting = false;
            m_channel->disconnectFromServer(QStringLiteral("the cloud service's code cannot be loaded"));
            settleHeld();
            return;
        }
        m_channel->setServiceProcessor(lumo->createClientProcessor(std::make_shared<Events>(this)));
        m_remote = lumo->createRemote(m_channel);
    }
    m_connecting = false;
    m_connected = true;
    m_written.clear();
    m_everConnected = true;
    m_startWait.stop();
    m_startedService.reset();
    m_quitAsked = false;
    m_endingSaid.invalidate();
    m_connectedFor.start();
    endRestart();
    m_sinceRestart.invalidate();
    ++m_connection;
    // The pages' origin is known before the connection is announced, so that a page that it brings is trusted. Until
    // then, a load of one of its pages waits for it rather than being refused: the service runs, if busy.
    dozovov::awaitServiceOrigins();
    readPageOrigin([this] { readLogin(true); });
    settleHeld();
}

void ZCloudSvrProxyPrivate::onDisconnected()
{
    const bool wasConnected = std::exchange(m_connected, false);
    if (!wasConnected) {
        m_connecting = false;
        settleHeld();
        return;
    }
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("the connection to the cloud service has ended: %1")
                                     .arg(m_channel ? m_channel->endReason() : QString()));
    const bool onPurpose = m_endingSaid.isValid() && !m_endingSaid.hasExpired(EndingNoticeMs);
    m_endingSaid.invalidate();
    // Whatever listens at the pages' port now is not the service.
    dozovov::setServiceOrigins({});
    // A call that the service never read whole, as when it was killed with the call unread, which resets the
    // connection, waits for the service that is started again; one that it may have read stays failed. A service that
    // said that it ends is not started again for the calls that it left: they fail with it, as they do when this shell
    // asked it to end, and only a later call starts it.
    if (!onPurpose)
        holdUnserved();
    failAllPending();
    // The sign-ins sent on the lost connection are not answered now; those given up will not be either.
    for (const quint64 id : std::exchange(m_sentSignIns, {}))
        answerSignIn(id, SignInUnavailable);
    // Those given up will not be either: the next connection's login tells what became of them.
    if (std::exchange(m_announced, false)) {
        q->m_events->setConnected(false);
        emit q->m_events->SocketDisConnected();
    }
    scheduleRetry(!onPurpose);
    startAgainAfterLoss(onPurpose);
}

void ZCloudSvrProxyPrivate::startAgainAfterLoss(bool onPurpose)
{
    // The service went without saying that it ends, as when it was killed: it is started again now, not at the next
    // call of this shell, so that what waits for it elsewhere, as a document's process with a save to upload, goes on
    // against the next one. One that this shell or another, or the user, asked to end, or that ended for want of
    // clients, stays ended until a call needs it.
    const bool quickEnd = m_connectedFor.isValid() && !m_connectedFor.hasExpired(QuickEndMs);
    m_quickEnds = quickEnd && !onPurpose ? m_quickEnds + 1 : 0;
    if (onPurpose || m_quitAsked || m_leaving || (m_quickPause.isValid() && !m_quickPause.hasExpired(RestartPauseMs)))
        return;
    if (m_quickEnds >= QuickEndsInARow) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("the cloud service has ended %1 times in a row within %2 s of "
                                                       "coming up: it is not started again at once for %3 s")
                                            .arg(m_quickEnds)
                                            .arg(QuickEndMs / 1000)
                                            .arg(RestartPauseMs / 1000));
        m_quickEnds = 0;
        m_quickPause.start();
        return;
    }
    restartService();
}

void ZCloudSvrProxyPrivate::readPageOrigin(std::function<void()> then)
{
    const quint64 connection = m_connection;
    const QPointer<ZCloudSvrProxyPrivate> self(this);
    const auto done = [self, connection, then](const QList<QUrl> &origins) {
        if (!self || !self->m_connected || self->m_connection != connection)
            return;
        dozovov::setServiceOrigins(origins);
        then();
    };
    m_remote->setFailure([done](const char *reason) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("cannot read the pages' origin: %1").arg(QLatin1String(reason)));
        done({});
    });
    m_remote->calls().status(
        [done](const LumoStatus &status) {
            QList<QUrl> origins;
            const auto origin = status.result.find(PageOriginKey);
            if (status.ok && origin != status.result.end() && !origin->second.empty())
                origins.append(QUrl(text(origin->second)));
            done(origins);
        },
        PageOriginStatus, {});
}

void ZCloudSvrProxyPrivate::readLogin(bool announce, std::function<void()> then, quint64 signInRead)
{
    const quint64 connection = m_connection;
    const QPointer<ZCloudSvrProxyPrivate> self(this);
    m_remote->setFailure([self](const char *reason) {
        if (self)
            ZxLoggerLite::writeWarning(Tag, QStringLiteral("cannot read the login: %1").arg(QLatin1String(reason)));
    });
    m_remote->calls().currentLogin([self, connection, announce, then, signInRead](const LoginState &state) {
        if (!self || !self->m_connected || self->m_connection != connection)
            return;
        self->applyLogin(state, announce, signInRead);
        if (then)
            then();
    });
}

void ZCloudSvrProxyPrivate::applyLogin(const LoginState &state, bool announce, quint64 signInRead)
{
    ZLumoIpcLoginCache login = loginFrom(state.login);
    // A login that a sign-in given up brings is not taken, and one that the user has signed out of stays left here
    // while the service has not yet heard of it.
    const qint64 loginId = login.isLogined ? state.loginId : 0;
    const bool fromAbandoned = isFromAbandonedSignIn(login, loginId, announce);
    const bool left = keepsOwedSignOut(login, loginId) || fromAbandoned;
    if (left)
        login = {};
    m_loginId = left ? 0 : loginId;
    // Before anyone hears of the login that this shell's sign-in made, so that a mark that is set for it, as at the
    // user's choice to be signed out at shut-down, is not taken for an earlier one's. A notice that the service sent
    // of another shell's sign-in before it took this one's names another account, and is not that login.
    if (login.isLogined && m_signInToTakeUp && m_signInToTakeUp->connection == m_connection
        && (signInRead == m_signInToTakeUp->id
            || login.userName.compare(m_signInToTakeUp->account, Qt::CaseInsensitive) == 0)) {
        m_signInToTakeUp.reset();
        clearEarlierDropMarks(login.userID);
    }
    {
        const QMutexLocker locker(&m_stateMutex);
        m_haveState = true;
        m_lastUser = loginFrom(state.lastUser);
        m_company = left ? ZCompanyInfoCache() : companyFrom(state.company);
        m_loginSource = left ? QString() : text(state.loginSource);
    }
    const ZLumoIpcLoginCache previous = q->loginInfo();
    {
        const QMutexLocker locker(&q->m_loginMutex);
        q->m_login = login;
    }
    const bool changed = previous.isLogined != login.isLogined || previous.userID != login.userID
                         || previous.companyID != login.companyID || previous.loginMode != login.loginMode;
    if (announce) {
        // A service that answers is worth trying again at once should it go.
        m_retries = 0;
        m_announced = true;
        q->m_events->setConnected(true);
        if (!std::exchange(m_inited, true)) {
            q->attachAccountModule();
            emit q->lumoInited();
        }
        emit q->initFinished();
        emit q->m_events->SocketConnected();
        settleReady(true);
    }
    if (changed)
        emit q->loginStatusChanged();
}

void ZCloudSvrProxyPrivate::onEvent(const std::string &name, const std::string &typeName, const std::string &payload)
{
    if (name == LumoEndingNotice) {
        ZxLoggerLite::writeInfo(Tag, QStringLiteral("the cloud service says that it ends"));
        m_endingSaid.start();
        return;
    }
    if (name == LoginChanged) {
        if (typeName == "LoginState") {
            LoginState state;
            std::string error;
            if (code() && code()->decodeRecord(typeName, payload, &state, error)) {
                applyLogin(state, false);
                return;
            }
        }
        readLogin(false);
        return;
    }

    const QMetaObject *meta = q->m_events->metaObject();
    QMetaMethod signal;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name.c_str()) {
            signal = method;
            break;
        }
    }
    if (!signal.isValid()) {
        ZxLoggerLite::writeInfo(Tag, QStringLiteral("passed over the unknown notice %1").arg(text(name)));
        return;
    }

    std::vector<int> types;
    for (int i = 0; i < signal.parameterCount(); ++i)
        types.push_back(signal.parameterType(i));
    std::vector<QVariant> arguments;
    std::string error;
    if (!code() || !code()->eventArguments(typeName, payload, types, arguments, error)) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("passed over the notice %1: %2").arg(text(name), text(error)));
        return;
    }
    QGenericArgument generic[2];
    for (size_t i = 0; i < arguments.size() && i < std::size(generic); ++i)
        generic[i] = QGenericArgument(QMetaType::typeName(arguments[i].userType()), arguments[i].constData());
    signal.invoke(q->m_events, Qt::DirectConnection, generic[0], generic[1]);
}

bool ZCloudSvrProxyPrivate::lastUser(ZLumoIpcLoginCache *info) const
{
    const QMutexLocker locker(&m_stateMutex);
    if (m_haveState)
        *info = m_lastUser;
    return m_haveState;
}

ZCompanyInfoCache ZCloudSvrProxyPrivate::company() const
{
    const QMutexLocker locker(&m_stateMutex);
    return m_company;
}

QString ZCloudSvrProxyPrivate::loginSource() const
{
    const QMutexLocker locker(&m_stateMutex);
    return m_loginSource;
}

quint64 ZCloudSvrProxyPrivate::signIn(const QString &account, const QString &password, bool lasting,
                                      const QString &source, QObject *context, std::function<void(int result)> done)
{
    const quint64 id = ++m_lastId;
    m_lastSignIn = id;
    m_signInAccounts.insert(id, account);
    // Every answer comes from the event loop, and only while the context lives.
    const QPointer<QObject> guard(context);
    m_signIns.insert(id, [this, guard, done = std::move(done)](int result) {
        QTimer::singleShot(0, this, [guard, done, result] {
            if (guard)
                done(result);
        });
    });
    // A sign-in that the user asks for now comes after the sign-out that the service has not yet confirmed, and the
    // login that it brings is not left.
    m_owedSignOut.reset();
    sendSignIn(id, account, password, lasting, source);
    return id;
}

void ZCloudSvrProxyPrivate::sendSignIn(quint64 id, const QString &account, const QString &password, bool lasting,
                                       const QString &source)
{
    if (!m_signIns.contains(id))
        return;
    if (!m_connected) {
        // A service that is coming up, such as the one that the login form has just started, takes the sign-in once
        // it is connected: what the user typed at once into the form is not refused for being quick.
        if (awaitingService() || restartService()) {
            HeldCall held;
            held.signInId = id;
            held.signIn = [this, id, account, password, lasting, source](bool connected) {
                if (connected)
                    sendSignIn(id, account, password, lasting, source);
                else
                    answerSignIn(id, SignInUnavailable);
            };
            m_held.append(held);
            return;
        }
        answerSignIn(id, SignInUnavailable);
        return;
    }
    m_sentSignIns.insert(id);
    const QPointer<ZCloudSvrProxyPrivate> self(this);
    const quint64 connection = m_connection;
    m_remote->setFailure([self, id](const char *) {
        if (self && self->m_sentSignIns.remove(id))
            self->answerSignIn(id, SignInUnavailable);
    });
    m_remote->calls().signIn(
        [self, id, connection](const int32_t &result) {
            if (self)
                self->onSignInAnswered(id, result, connection);
        },
        account.toStdString(), password.toStdString(), lasting, source.toStdString());
}

void ZCloudSvrProxyPrivate::onSignInAnswered(quint64 id, int result, quint64 connection)
{
    if (connection != m_connection)
        return;
    m_sentSignIns.remove(id);
    if (m_abandonedSignIns.contains(id)) {
        const AbandonedSignIn abandoned = m_abandonedSignIns.take(id);
        if (result != SignInOk)
            return;
        // The user gave this sign-in up. Whoever it signed in is signed out again, unless a later sign-in has taken its
        // place or a sign-out that follows it is on its way already.
        if (id == m_lastSignIn && (!m_owedSignOut || m_owedSignOut->toldOnConnection != connection)) {
            // It is named as this connection's own, so that another shell's sign-in that the service took meanwhile
            // stays.
            undoAbandonedSignIn(abandoned, QString(), LumoOwnSignInLogin);
            sendSignOut(m_owedSignOut->source);
            return;
        }
        // The login that it brought was left while it waited for this answer: what the service holds now is taken.
        if (!m_owedSignOut)
            readLogin(false);
        return;
    }
    if (!m_signIns.contains(id))
        return;
    if (result != SignInOk) {
        answerSignIn(id, result);
        return;
    }
    // Signed in, the caller finds the new login in place. The service's notice of it may come before the answer to
    // this read, and whichever brings the login here first takes it up.
    m_signInToTakeUp = SignInToTakeUp{id, connection, m_signInAccounts.value(id)};
    const QPointer<ZCloudSvrProxyPrivate> self(this);
    readLogin(
        false,
        [self, id] {
            if (!self)
                return;
            // A later sign-in that was answered meanwhile takes up its own login.
            if (self->m_signInToTakeUp && self->m_signInToTakeUp->id == id)
                self->m_signInToTakeUp.reset();
            self->answerSignIn(id, SignInOk);
        },
        id);
}

void ZCloudSvrProxyPrivate::clearEarlierDropMarks(const QString &userId)
{
    // A login made anew is not the one that an earlier sign-out marked to be dropped, here or in a shell that ended
    // before the service heard of its sign-out. A mark that names this very login, as another shell's sign-out of it
    // since leaves, stays.
    if (m_droppedAtStart == userId) {
        m_droppedAtStart.clear();
        m_droppedAtStartLogin = 0;
    }
    zrt::ZArdoCloudSettings settings;
    if (!userId.isEmpty() && (m_loginId == 0 || settings.value(droppedLoginKey(userId), 0).toLongLong() != m_loginId)) {
        settings.remove(dropAtStartKey(userId));
        settings.remove(droppedLoginKey(userId));
        settings.sync();
    }
}

void ZCloudSvrProxyPrivate::answerSignIn(quint64 id, int result)
{
    m_signInAccounts.remove(id);
    const std::function<void(int)> done = m_signIns.take(id);
    if (done)
        done(result);
}

void ZCloudSvrProxyPrivate::abandonSignIn(quint64 id)
{
    if (!m_signIns.remove(id))
        return;
    const QString account = m_signInAccounts.take(id);
    const auto held =
        std::find_if(m_held.begin(), m_held.end(), [id](const HeldCall &call) { return call.signInId == id; });
    if (held != m_held.end()) {
        m_held.erase(held);
        return;
    }
    if (!m_sentSignIns.remove(id))
        return;
    const ZLumoIpcLoginCache login = q->loginInfo();
    m_abandonedSignIns.insert(id, {account, login.isLogined ? login.userName : QString(), m_connection});
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("a sign-in that the service has not answered is given up"));
    // With nobody signed in, a sign-out sent now reaches the service right after the sign-in: whatever becomes of the
    // sign-in, and of this shell, the service keeps no login from it. A sign-in that would replace a login is undone
    // once it is answered, so that a sign-in that failed after all leaves that login alone.
    if (!q->loginInfo().isLogined && m_connected && id == m_lastSignIn) {
        m_owedSignOut = OwedSignOut{QString(), QStringLiteral("abandonedsignin"), 0, LumoOwnSignInLogin};
        sendSignOut(m_owedSignOut->source);
    }
}

void ZCloudSvrProxyPrivate::signOut(const QString &source, QObject *context, std::function<void(bool answered)> done)
{
    if (done)
        m_signOutWaiters.append({QPointer<QObject>(context), std::move(done)});
    if (!m_signOutWait.isActive())
        m_signOutWait.start(cloudanswer::LimitMs);
    // The sign-out holds here whatever the service does: the shell forgets the login now, and a service that does not
    // hear of it, or is killed first, does not take the lasting login up again at its next start.
    const ZLumoIpcLoginCache login = q->loginInfo();
    if (login.isLogined) {
        // Only the login shown here is ended: one that a later sign-in in another shell brought is left alone.
        m_owedSignOut = OwedSignOut{login.userID, source, 0, m_loginId};
        markDroppedAtStart(login.userID, m_loginId);
        forgetLogin();
    }
    // A channel that is no longer good has lost a service that is not yet noticed as gone.
    if (m_connected && m_channel->good()) {
        sendSignOut(source);
        return;
    }
    // A service that went is started again and told once it is back.
    if (m_connected || awaitingService() || restartService()) {
        HeldCall held;
        held.record = source;
        held.signOut = true;
        m_held.append(held);
        return;
    }
    ZxLoggerLite::writeWarning(Tag, QStringLiteral("the cloud service is not connected; it is told of the sign-out "
                                                   "when it reports the login"));
}

void ZCloudSvrProxyPrivate::sendSignOut(const QString &source)
{
    qint64 loginId = 0;
    if (m_owedSignOut) {
        m_owedSignOut->toldOnConnection = m_connection;
        loginId = m_owedSignOut->loginId;
    }
    const QPointer<ZCloudSvrProxyPrivate> self(this);
    const quint64 connection = m_connection;
    m_remote->calls().signOut(
        [self, connection] {
            if (self && self->m_connection == connection)
                self->onSignOutAnswered();
        },
        source.toStdString(), loginId);
}

void ZCloudSvrProxyPrivate::onSignOutAnswered()
{
    settleSignOutWaiters(true);
    if (!m_owedSignOut)
        return;
    // A sign-out of whoever was signed in has ended that login: one that the service reports from now on is a later
    // sign-in, such as another shell's, and is taken.
    if (m_owedSignOut->userId.isEmpty())
        m_owedSignOut.reset();
    // The login that the service reports now settles what is owed; its notice may not follow, when it held no login.
    readLogin(false);
}

void ZCloudSvrProxyPrivate::settleSignOutWaiters(bool answered)
{
    m_signOutWait.stop();
    for (auto &[context, done] : std::exchange(m_signOutWaiters, {})) {
        if (context)
            QTimer::singleShot(0, context, [done = std::move(done), answered] { done(answered); });
    }
}

void ZCloudSvrProxyPrivate::forgetLogin()
{
    {
        const QMutexLocker locker(&m_stateMutex);
        m_company = {};
        m_loginSource.clear();
    }
    bool changed = false;
    {
        const QMutexLocker locker(&q->m_loginMutex);
        changed = q->m_login.isLogined;
        q->m_login = {};
    }
    m_loginId = 0;
    if (changed)
        emit q->loginStatusChanged();
}

bool ZCloudSvrProxyPrivate::keepsOwedSignOut(const ZLumoIpcLoginCache &login, qint64 loginId)
{
    if (!m_owedSignOut)
        return false;
    const bool signedOutOf = m_owedSignOut->userId.isEmpty()
                             || (m_owedSignOut->userId == login.userID
                                 && (m_owedSignOut->loginId == 0 || m_owedSignOut->loginId == loginId));
    if (login.isLogined && signedOutOf) {
        if (m_connected && m_owedSignOut->toldOnConnection != m_connection) {
            ZxLoggerLite::writeInfo(Tag, QStringLiteral("the cloud service still holds a login that was signed out: "
                                                        "telling it again"));
            sendSignOut(m_owedSignOut->source);
        }
        return true;
    }
    m_owedSignOut.reset();
    unmarkDroppedAtStart();
    return false;
}

bool ZCloudSvrProxyPrivate::isFromAbandonedSignIn(const ZLumoIpcLoginCache &login, qint64 loginId, bool announce)
{
    bool from = false;
    for (auto abandoned = m_abandonedSignIns.begin(); abandoned != m_abandonedSignIns.end();) {
        // A sign-in again of the account that is signed in brings no one else.
        const bool brought =
            login.isLogined && login.userName == abandoned->account && abandoned->account != abandoned->replaced;
        const bool answerable = abandoned->connection == m_connection;
        if (brought && !answerable) {
            // Its service went before it answered, having taken it.
            undoAbandonedSignIn(*abandoned, login.userID, loginId);
            abandoned = m_abandonedSignIns.erase(abandoned);
            from = true;
        } else if (!answerable && announce) {
            // The service that is connected now holds no login of it.
            abandoned = m_abandonedSignIns.erase(abandoned);
        } else {
            from = from || brought;
            ++abandoned;
        }
    }
    return from;
}

void ZCloudSvrProxyPrivate::undoAbandonedSignIn(const AbandonedSignIn &abandoned, const QString &userId, qint64 loginId)
{
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("the cloud service has taken a sign-in that was given up: signing out "
                                                "again"));
    m_owedSignOut = OwedSignOut{userId, QStringLiteral("abandonedsignin"), 0, loginId};
    markDroppedAtStart(userId, loginId);
    // The login that the sign-in ended at the service is gone as well, which the user did not ask for.
    if (!abandoned.replaced.isEmpty()) {
        QTimer::singleShot(
            0, q, [proxy = q, userName = abandoned.replaced] { emit proxy->abandonedSignInEndedLogin(userName); });
    }
}

void ZCloudSvrProxyPrivate::markDroppedAtStart(const QString &userId, qint64 loginId)
{
    if (userId.isEmpty())
        return;
    m_droppedAtStart = userId;
    m_droppedAtStartLogin = loginId;
    zrt::ZArdoCloudSettings settings;
    settings.setValue(dropAtStartKey(userId), true);
    if (loginId != 0)
        settings.setValue(droppedLoginKey(userId), loginId);
    else
        settings.remove(droppedLoginKey(userId));
    settings.sync();
}

bool ZCloudSvrProxyPrivate::isLastingLoginDropped()
{
    const zrt::ZArdoCloudSettings settings;
    const QString userId = settings.value(QStringLiteral("userinfo/userid")).toString();
    return !userId.isEmpty() && settings.value(dropAtStartKey(userId), false).toBool();
}

void ZCloudSvrProxyPrivate::unmarkDroppedAtStart()
{
    if (m_droppedAtStart.isEmpty())
        return;
    const QString userId = std::exchange(m_droppedAtStart, {});
    const qint64 loginId = std::exchange(m_droppedAtStartLogin, 0);
    zrt::ZArdoCloudSettings settings;
    // Another shell's sign-out of a later login, or of every login at shutdown, has put its own mark in place of ours.
    if (!settings.contains(dropAtStartKey(userId))
        || settings.value(droppedLoginKey(userId), 0).toLongLong() != loginId)
        return;
    settings.remove(dropAtStartKey(userId));
    settings.remove(droppedLoginKey(userId));
    settings.sync();
}
