/*
 * Runs one callback when the cloud service is connected and its login record is complete, or
 * another when the wait for that ends in vain. A call that cannot be settled at once makes one
 * LoginWait, which signal connections and timers share, and the first of them to reach finish
 * settles it. The state is read anew through currentCloudService and currentCloudLogin at each
 * check. A separate guard class blocks the proxy's workspace-status requests from its construction
 * to its destruction.
 */
#include "cloudloginreadiness.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "util/account/cloudfolders.h"
#include "util/settings/log.h"

#include <QTimer>

#include <memory>

namespace {

constexpr int SecondCheckMs = 500;

void log(const QString &message)
{
    writeLogInfo(message, "runWhenCloudLoginReady");
}

bool isReady()
{
    return isLoginCacheReady() && isCloudServerConnected();
}

void scheduleWork(QObject *context, const std::function<void()> &work, int delayMs)
{
    // An empty function is dropped here, as calling it from the timer would throw
    // std::bad_function_call.
    if (!work)
        return;
    delayMs = qMax(0, delayMs);
    log(QStringLiteral("runWhenCloudLoginReady: schedule onReady delayMs=%1").arg(delayMs));
    QTimer::singleShot(delayMs, context, work);
}

// One waiting call, shared by its connections and timers. None of them runs once the context is gone.
struct LoginWait
{
    QObject *context = nullptr;
    std::function<void()> onReady;
    std::function<void()> onGiveUp;
    int afterReadyDelayMs = 0;

    QMetaObject::Connection loginStatusConnection;
    QMetaObject::Connection socketConnection;
    bool lumoAtStart = false;
    // Set only by a status change that arrives while the service is connected.
    bool seenLogin = false;
    bool finished = false;

    // A service that connects during the wait has to report a login first: until then the record is an old one.
    void check()
    {
        // For example, the service connects after 300 ms while the record still holds an earlier
        // login: socketConnected and the check at 500 ms both find the two flags false and do
        // nothing. The next loginStatusChanged sets seenLogin, and the wait ends.
        if ((lumoAtStart || seenLogin) && isReady())
            finish(true);
    }

    void onLoginStatusChanged()
    {
        if (isCloudServerConnected())
            seenLogin = true;
        check();
    }

    void finish(bool ok)
    {
        // Only the connections are cut below, so pending timers still fire later; this turns their
        // calls into no-ops and keeps the callbacks to one run.
        if (std::exchange(finished, true))
            return;
        QObject::disconnect(loginStatusConnection);
        QObject::disconnect(socketConnection);
        log(QStringLiteral("runWhenCloudLoginReady: finish ok=%1 lumo=%2 cache=%3 seenLogin=%4")
                .arg(ok)
                .arg(isCloudServerConnected())
                .arg(isLoginCacheReady())
                .arg(seenLogin));
        if (ok)
            scheduleWork(context, onReady, afterReadyDelayMs);
        else if (onGiveUp)
            onGiveUp();
    }
};

} // namespace

bool isCloudServerConnected()
{
    const ZDrovCloudSvrProxy *service = currentCloudService();
    // Stays false when there is no proxy or no event object.
    bool connected = false;
    if (service && service->lumoEventObject())
        service->lumoEventObject()->checkConnectServerState(connected);
    return connected;
}

bool isLoginCacheReady()
{
    const ZLumoIpcLoginCache login = currentCloudLogin();
    return login.isLogined && !login.ardoKey.isEmpty();
}

void runWhenCloudLoginReady(QObject *context, const std::function<void()> &onReady,
                            const std::function<void()> &onGiveUp, int timeoutMs, int afterReadyDelayMs)
{
    if (!context)
        return;
    if (isReady()) {
        log("runWhenCloudLoginReady: already ready (lumo+cache)");
        // Even a state that is ready now goes through the event loop, so onReady does not run
        // inside this call.
        scheduleWork(context, onReady, 0);
        return;
    }
    const ZDrovCloudSvrProxy *service = currentCloudService();
    if (!service) {
        log("runWhenCloudLoginReady: no cloudSvrProxy, giveUp");
        if (onGiveUp)
            QTimer::singleShot(0, context, onGiveUp);
        return;
    }

    const auto wait = std::make_shared<LoginWait>();
    wait->context = context;
    wait->onReady = onReady;
    wait->onGiveUp = onGiveUp;
    wait->afterReadyDelayMs = afterReadyDelayMs;
    // Must be set before the first check can run, as check decides by it whether the present
    // record counts.
    wait->lumoAtStart = isCloudServerConnected();

    const auto check = [wait] { wait->check(); };
    wait->loginStatusConnection = QObject::connect(service, &ZCloudSvrProxy::loginStatusChanged, context,
                                                   [wait] { wait->onLoginStatusChanged(); });
    wait->socketConnection = QObject::connect(service, &ZDrovCloudSvrProxy::socketConnected, context, check);
    log(QStringLiteral("runWhenCloudLoginReady: waiting timeoutMs=%1 afterReadyDelayMs=%2 lumoAtStart=%3 cache=%4")
            .arg(timeoutMs)
            .arg(afterReadyDelayMs)
            .arg(wait->lumoAtStart)
            .arg(isLoginCacheReady()));
    QTimer::singleShot(0, context, check);
    QTimer::singleShot(SecondCheckMs, context, check);
    // The time-out goes by isReady alone: a service that connected during the wait and has a
    // complete record succeeds here even if it reported no login change.
    QTimer::singleShot(qMax(0, timeoutMs), context, [wait] { wait->finish(isReady()); });
}

ZWorkspaceStatusRequestBlocker::ZWorkspaceStatusRequestBlocker()
    : m_proxy(currentCloudService())
{
    if (m_proxy)
        m_proxy->addRequestWorkspaceStatusBlock();
}

ZWorkspaceStatusRequestBlocker::~ZWorkspaceStatusRequestBlocker()
{
    // The QPointer is null if the proxy was destroyed first, and then there is nothing to release.
    if (m_proxy)
        m_proxy->releaseRequestWorkspaceStatusBlock();
}
