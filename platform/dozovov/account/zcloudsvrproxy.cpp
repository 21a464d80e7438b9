/*
 * Fronts the cloud-service process for the application: starts it, sends its calls, holds the
 * login record and loads the account module. Connection, sign-in and status work is delegated to
 * the private object d, while a channel given to setChannel() takes over the sending of calls and
 * counts its own connections. asyncCall and asynCallLumoIpc both end in asynCallEx, which picks
 * between the two. The login record is written by setLoginInfo() and read as a copy through
 * loginInfo(), both under one mutex. login() starts the service, makes sure that the account
 * module is attached and then hands over to the account SDK.
 */
#include "zcloudsvrproxy.h"

#include "zcloudsvrproxy_p.h"
#include "zlumoeventobject.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "zrt/settings.h"

#include <QTimer>

namespace {
const QString Tag = QStringLiteral("ZCloudSvrProxy");
const QString AutoLoginKey = QStringLiteral("autoLogin");
const QString ServeCommand = QStringLiteral("serve");
const QString AccountModule = QStringLiteral("zlumoaccountsdk");
} // namespace

ZCloudSvrProxy::ZCloudSvrProxy(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZCloudSvrProxyPrivate>(this))
    , m_events(new ZLumoEventObject(this))
{
}

// Defaulted here and not in a header, because destroying the unique_ptr needs the complete
// ZCloudSvrProxyPrivate, which zcloudsvrproxy_p.h brings in.
ZCloudSvrProxy::~ZCloudSvrProxy() = default;

QString ZCloudSvrProxy::lumoSocketPath()
{
    // Without a runtime folder the path is empty; appending the name regardless would give
    // "/cloudservice.socket", in the root of the file system.
    const QString folder = os::runtimeDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/cloudservice.socket");
}

QString ZCloudSvrProxy::lumoRefusalPath()
{
    const QString folder = os::runtimeDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/cloudservice.refusal");
}

QString ZCloudSvrProxy::lumoRefusal() const
{
    return d->refusal();
}

void ZCloudSvrProxy::initLumoIpc()
{
    d->start();
}

// True means that a service is running or has been launched, not that it can be called yet;
// whenLumoReady() is there for work that must wait for that.
bool ZCloudSvrProxy::startLumoProcess()
{
    // One that was started and is still coming up is not started twice.
    if (checkLumoRunning() || d->awaitsStartedService())
        return true;
    const QString program = os::programPath(os::Program::CloudService);
    std::shared_ptr<os::Process> service = os::Process::start(program, {ServeCommand});
    if (!service) {
        ZxLoggerLite::writeInfo(Tag, QStringLiteral("cannot start the cloud service %1").arg(program));
        return false;
    }
    // The service's socket appearing connects it.
    d->start();
    d->awaitStartedService(std::move(service));
    return true;
}

bool ZCloudSvrProxy::hasLastingLogin() const
{
    // A sign-out that the service has not heard of yet leaves the mark that has it drop the login when it starts: a
    // service started for it would serve nobody.
    return zrt::ZArdoCloudSettings().value(AutoLoginKey).toString() == QLatin1String("true")
           && !ZCloudSvrProxyPrivate::isLastingLoginDropped();
}

void ZCloudSvrProxy::checkLumoAutoLogin()
{
    // Without a lasting login no process is started here; it then waits for something else to need
    // it, such as login().
    if (hasLastingLogin())
        startLumoProcess();
}

bool ZCloudSvrProxy::checkLumoRunning() const
{
    return m_channel != nullptr || d->isConnected();
}

bool ZCloudSvrProxy::isLumoInited() const
{
    // Stays true once a channel has been put in place, even after it is taken away;
    // checkLumoRunning() tells whether there is a connection now.
    return m_channelConnection > 0 || d->isInited();
}

quint64 ZCloudSvrProxy::lumoConnection() const
{
    // Differs from lumoLastConnection() after a channel is removed: with one channel set and then
    // cleared, this asks d, while the other still answers 1.
    if (m_channel)
        return m_channelConnection;
    return d->connection();
}

quint64 ZCloudSvrProxy::lumoLastConnection() const
{
    // Channels put in place count their own connections, also once the last has been taken away.
    if (m_channel || m_channelConnection != 0)
        return m_channelConnection;
    return d->lastConnection();
}

void ZCloudSvrProxy::whenLumoReady(QObject *context, std::function<void(bool connected)> then)
{
    d->whenReady(context, std::move(then));
}

ZLumoEventObject *ZCloudSvrProxy::lumoEventObject() const
{
    return m_events;
}

QString ZCloudSvrProxy::asyncCall(const QString &method, const QStringList &arguments, QObject *receiver,
                                  const QString &slot)
{
    return asynCallEx(method, arguments, receiver, slot);
}

QString ZCloudSvrProxy::asynCallEx(const QString &method, const QVariant &record, QObject *receiver,
                                   const QString &slot)
{
    // A channel in place takes precedence, and d does not see the call.
    if (m_channel)
        return m_channel->call(method, record, receiver, slot);
    return d->call(method, record, receiver, slot);
}

QString ZCloudSvrProxy::asynCallLumoIpc(const QString &method, const QMap<QString, QString> &arguments,
                                        const QString &nameSpace, QObject *receiver, const QString &slot)
{
    ardo::lumo::LumoIpcArg record;
    record.nameSpace = nameSpace.toStdString();
    record.method = method.toStdString();
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
        record.argMap[it.key().toStdString()] = it.value().toStdString();
    // The service is always called by the name "lumoIpcCall"; the caller's method travels inside
    // the record. Method "m" in name space "n" with {"id": "7"} is sent as lumoIpcCall with
    // nameSpace "n", method "m" and argMap {"id": "7"}.
    return asynCallEx(QStringLiteral("lumoIpcCall"), QVariant::fromValue(record), receiver, slot);
}

void ZCloudSvrProxy::cmdNotify(const QString &command)
{
    asyncCall(QStringLiteral("cmdNotify"), {command});
}

void ZCloudSvrProxy::cancelCall(const QString &id)
{
    d->cancel(id);
}

bool ZCloudSvrProxy::requestLumoStatusInfo(const QString &name, QPointer<QObject> receiver, const QString &slot,
                                           int timeoutMs, const QVariantMap &parameters)
{
    return d->requestStatus(name, std::move(receiver), slot, timeoutMs, parameters);
}

bool ZCloudSvrProxy::attachAccountModule()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    if (!sdk)
        return false;
    // Repeated calls end here, so the module is created and announced once, and callers may ask
    // before every login.
    if (sdk->isAttached())
        return true;
    ZLibraries *libraries = ZLibraries::getInstance();
    // The entry point is looked up only after the library has loaded; either failure leaves create
    // null and ends in the one warning below.
    const auto create = libraries->load(AccountModule)
                            ? libraries->resolve<zacctoutsdk::IAccountSdk *(zacctoutsdk::IAccountSdkNotifier *)>(
                                AccountModule, zacctoutsdk::CreateAccountSdkEntry)
                            : nullptr;
    if (!create) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("the account module cannot be loaded"));
        return false;
    }
    // The proxy is passed in as the SDK's notifier and also becomes its owner. attach() emits its
    // own signals first, so accountModuleAttached comes when the SDK can already be reached
    // through the proxy.
    sdk->attach(std::unique_ptr<zacctoutsdk::IAccountSdk>(create(sdk)));
    emit accountModuleAttached();
    return true;
}

void ZCloudSvrProxy::login(AdType type, const QString &source, const QString &detail)
{
    Q_UNUSED(type)
    startLumoProcess();
    // Success here implies that zcoreApp and its account SDK exist, which the unchecked call below
    // relies on.
    if (!attachAccountModule())
        return;
    zcoreApp->getAccountSDK()->login({{QStringLiteral("src"), source}, {QStringLiteral("bizSrcDetail"), detail}});
}

void ZCloudSvrProxy::logout(const QString &source)
{
    d->signOut(source, nullptr, {});
}

quint64 ZCloudSvrProxy::signIn(const QString &account, const QString &password, bool lasting, const QString &source,
                               QObject *context, std::function<void(int result)> done)
{
    return d->signIn(account, password, lasting, source, context, std::move(done));
}

void ZCloudSvrProxy::abandonSignIn(quint64 id)
{
    d->abandonSignIn(id);
}

void ZCloudSvrProxy::signOut(const QString &source, QObject *context, std::function<void(bool answered)> done)
{
    d->signOut(source, context, std::move(done));
}

void ZCloudSvrProxy::getLastUserLoginInfo(ZLumoIpcLoginCache *info) const
{
    // Clears the caller's record when no last user is known, so that earlier contents are not
    // taken for one.
    if (!d->lastUser(info))
        *info = {};
}

void ZCloudSvrProxy::getUserCompanyInfo(ZCompanyInfoCache *info) const
{
    *info = d->company();
}

QString ZCloudSvrProxy::getLoginSource() const
{
    return d->loginSource();
}

bool ZCloudSvrProxy::isCompanyAccountInMultiAccount() const
{
    // The service signs in one account at a time.
    return false;
}

QMap<QString, QString> ZCloudSvrProxy::getLoginInfoIpcRes() const
{
    // One copy serves all the fields, so they belong to the same login even if setLoginInfo() runs
    // meanwhile on another thread.
    const ZLumoIpcLoginCache login = loginInfo();
    if (!login.isLogined)
        return {};
    return {{"userID", login.userID},
            {"userName", login.userName},
            {"companyID", login.companyID},
            {"roamingMode", login.roamingMode},
            {"cacheRootPath", login.cacheRootPath},
            {"syncFileRootPath", login.syncFileRootPath}};
}

QVariant ZCloudSvrProxy::queryLoginInfo(const QString &key) const
{
    const ZLumoIpcLoginCache login = loginInfo();
    if (!login.isLogined)
        return {};
    // This key and the next are answered from the record directly, as the map of
    // getLoginInfoIpcRes() does not carry them.
    if (key == QLatin1String("ardoKey"))
        return login.ardoKey;
    if (key == QLatin1String("localSyncFolderPathList"))
        return login.localSyncFolderPathList;
    const QMap<QString, QString> fields = getLoginInfoIpcRes();
    // Tells an unknown key from an empty field: the first gives an invalid QVariant, the second a
    // valid one holding an empty string.
    return fields.contains(key) ? QVariant(fields[key]) : QVariant();
}

void ZCloudSvrProxy::openNewDocsEntryFromJS(const QString &) {}

void ZCloudSvrProxy::jsonParseFromCmd(const QString &) {}

void ZCloudSvrProxy::goToAccountSecurity() {}

void ZCloudSvrProxy::openUrlInClient(const QString &, bool) {}

void ZCloudSvrProxy::showFile(const QString &) {}

bool ZCloudSvrProxy::notifyCommand(const QString &, const QString &, const QObject *)
{
    return false;
}

void ZCloudSvrProxy::initV7Connect() {}

void ZCloudSvrProxy::setChannel(std::unique_ptr<IZCloudChannel> channel)
{
    // Channel and count are both in place before anyone is told, so a slot on lumoInited can call
    // through the new channel at once. Setting A, then B, then null counts 1, 2, 2: removal is no
    // new connection and emits no lumoInited.
    m_channel = std::move(channel);
    // A channel put in place is another connection, as a service that came back would be.
    m_channelConnection += m_channel ? 1 : 0;
    m_events->setConnected(m_channel != nullptr);
    if (m_channel)
        emit lumoInited();
}

void ZCloudSvrProxy::setLoginInfo(const ZLumoIpcLoginCache &info)
{
    QMutexLocker locker(&m_loginMutex);
    const ZLumoIpcLoginCache previous = std::exchange(m_login, info);
    // Released before the signal, because a slot that reads loginInfo() in response takes the same
    // mutex.
    locker.unlock();
    // Only signing in or out, or another user, is announced; a record that differs just in
    // userName is stored silently.
    if (previous.isLogined != info.isLogined || previous.userID != info.userID)
        emit loginStatusChanged();
}

ZLumoIpcLoginCache ZCloudSvrProxy::loginInfo() const
{
    // The copy is made while the lock is still held, so a reader cannot get a half-written record.
    const QMutexLocker locker(&m_loginMutex);
    return m_login;
}

QVariantMap ZCloudSvrProxy::getPrivilegeInfoMap(int, bool) const
{
    return {};
}
