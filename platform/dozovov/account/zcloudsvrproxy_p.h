#pragma once

#include "zcloudsvrproxy.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IZLumoCode;
class ZIPCClientChannel;
template <typename Interface>
class IZLumoRemote;

namespace ardo::lumo {
class LoginState;
class lumoCobSvIf;
} // namespace ardo::lumo

namespace os {
class FileWatcher;
class Process;
class WaitNotifier;
} // namespace os

// The channel to the cloud service behind ZCloudSvrProxy: connecting and reconnecting, the calls in flight and their
// replies, the service's notices and the login that it last reported.
class ZCloudSvrProxyPrivate : public QObject
{
    Q_OBJECT

public:
    // A call that waits for its reply.
    struct PendingCall
    {
        QPointer<QObject> receiver;
        QByteArray slot;
        QString method;
    };

    explicit ZCloudSvrProxyPrivate(ZCloudSvrProxy *proxy);
    ~ZCloudSvrProxyPrivate() override;

    void start();
    // The service has just been started: the calls made before it is connected wait for it, unless it ends without
    // having served.
    void awaitStartedService(std::shared_ptr<os::Process> service);
    bool awaitsStartedService() const { return m_startWait.isActive(); }
    // Whether the lasting login that the settings name is marked to be dropped at the service's next start.
    static bool isLastingLoginDropped();
    bool isConnected() const { return m_connected; }
    bool isInited() const { return m_inited; }
    quint64 connection() const { return m_connected ? m_connection : 0; }
    quint64 lastConnection() const { return m_connection; }
    QString refusal() const { return m_refusal; }
    QString call(const QString &method, const QVariant &record, QObject *receiver, const QString &slot);
    void cancel(const QString &id) { m_pending.remove(id); }
    bool requestStatus(const QString &name, QPointer<QObject> receiver, const QString &slot, int timeoutMs,
                       const QVariantMap &parameters);
    quint64 signIn(const QString &account, const QString &password, bool lasting, const QString &source,
                   QObject *context, std::function<void(int result)> done);
    void abandonSignIn(quint64 id);
    void signOut(const QString &source, QObject *context, std::function<void(bool answered)> done);
    void whenReady(QObject *context, std::function<void(bool connected)> then);
    // False when the service has not connected since the process started; the fields then keep their defaults.
    bool lastUser(ZLumoIpcLoginCache *info) const;
    ZCompanyInfoCache company() const;
    QString loginSource() const;

    // The service's notices, as the channel's handler hands them over.
    void onEvent(const std::string &name, const std::string &typeName, const std::string &payload);

private:
    void tryConnect();
    void onConnected();
    void onDisconnected();
    // \a mayStartService as for settleHeld().
    void scheduleRetry(bool mayStartService = true);
    // Learns the origin of the service's pages, then runs, if the connection lasts that long.
    void readPageOrigin(std::function<void()> then);
    // Then runs once the login has been applied, if the connection lasts that long.
    // \a signInRead: the sign-in whose answer this read follows, whose answer holds at least the login that it made.
    void readLogin(bool announce, std::function<void()> then = {}, quint64 signInRead = 0);
    void applyLogin(const ardo::lumo::LoginState &state, bool announce, quint64 signInRead = 0);
    // Whether a connection is being made, or a service that went is being started again; calls made meanwhile wait for
    // it. Between attempts they fail at once.
    bool connecting() const { return m_connecting || m_restarting; }
    // Whether a call made now waits for the service: a connection is being made, or a service that the shell has
    // started, for the first time or again, has not yet come up.
    bool awaitingService() const { return connecting() || m_startWait.isActive(); }
    // The service that was started has ended without having been connected.
    void onStartedServiceEnded();
    // Starts the service again after a connection was lost, as the shell starts it, unless an attempt has just failed;
    // whether the calls may wait for it.
    bool restartService();
    // After the connection was lost: starts the service again at once unless it ended on purpose.
    void startAgainAfterLoss(bool onPurpose);
    void endRestart();
    void send(const QString &id, const QString &method, const QVariant &record, bool wantsReply);
    void sendSignIn(quint64 id, const QString &account, const QString &password, bool lasting, const QString &source);
    void onSignInAnswered(quint64 id, int result, quint64 connection);
    void answerSignIn(quint64 id, int result);
    void sendSignOut(const QString &source);
    void onSignOutAnswered();
    void settleSignOutWaiters(bool answered);
    // The login as this shell has it, forgotten at once for a sign-out that the user asked for.
    void forgetLogin();
    // Whether \a login, the service's login \a loginId, is one that a sign-out owed to the service leaves; the owed
    // sign-out is settled once the service reports none such, as when a later sign-in, here or in another shell, has
    // replaced the login, and told again once on each connection that reports one.
    bool keepsOwedSignOut(const ZLumoIpcLoginCache &login, qint64 loginId);
    // A sign-in sent and then abandoned, whose answer may still come, or whose service went before it answered.
    struct AbandonedSignIn
    {
        QString account;
        // The account whose login was in place when it was given up, which the sign-in ends if the service takes it.
        QString replaced;
        quint64 connection = 0;
    };
    // Whether \a login is one that an abandoned sign-in brought; once that sign-in can no longer be answered, as on a
    // later connection, the login is owed a sign-out. The sign-ins of gone connections are settled by \a announce.
    bool isFromAbandonedSignIn(const ZLumoIpcLoginCache &login, qint64 loginId, bool announce);
    void undoAbandonedSignIn(const AbandonedSignIn &abandoned, const QString &userId, qint64 loginId);
    // The service's lasting login \a loginId of \a userId is dropped at its next start, unless it is settled before
    // then; a later login of the user is not. Every shell of the user shares the mark.
    void markDroppedAtStart(const QString &userId, qint64 loginId);
    // Removes the mark, unless another shell has since marked another login.
    void unmarkDroppedAtStart();
    // Clears what earlier sign-outs marked to be dropped of \a userId, whom this shell's sign-in has signed in anew.
    void clearEarlierDropMarks(const QString &userId);
    // Sends the calls that waited for the connection, or, once no attempt is left, fails them. Without a connection
    // they wait for the service that is started again for them, unless \a mayStartService is false.
    void settleHeld(bool mayStartService = true);
    // A load of one of the service's pages waits while the service that the shell has started, or whose connection it
    // is making, comes up, as it does for one that has connected and not yet said where its pages are; once none is
    // awaited and none is connected, the loads that waited go on, and are refused as without the service.
    void noteAwaitedPages();
    void reply(const QString &id, bool ok, const std::string &typeName, const std::string &bytes);
    // Answers a call with (false, id, default result) from the event loop.
    void failLater(const QString &id);
    void failAllPending();
    bool encode(const QVariant &record, std::string &typeName, std::string &bytes);
    IZLumoCode *code();

    friend class ZCloudSvrProxy;

    ZCloudSvrProxy *const q;
    IZLumoCode *m_code = nullptr;
    std::shared_ptr<ZIPCClientChannel> m_channel;
    std::shared_ptr<IZLumoRemote<ardo::lumo::lumoCobSvIf>> m_remote;
    std::unique_ptr<os::FileWatcher> m_watcher;
    QTimer m_retry;
    int m_retries = 0;
    // A connection was made once, so a service that is not there now has gone.
    bool m_everConnected = false;
    // The shell has asked the service to end; until it connects again nothing starts it but a start of its own.
    bool m_quitAsked = false;
    // Runs since the service said that it ends, as when it was asked to: the connection that it then ends is not a
    // service that has gone, and the service is not started again for it.
    QElapsedTimer m_endingSaid;
    // This program is quitting.
    bool m_leaving = false;
    // How long the current connection has lasted, and how many connections in a row ended soon after they were made.
    QElapsedTimer m_connectedFor;
    int m_quickEnds = 0;
    // Runs while a service that ends that way is not started again at once.
    QElapsedTimer m_quickPause;
    bool m_restarting = false;
    QTimer m_restartWait;
    // Runs while a service that the shell has started has not yet been connected.
    QTimer m_startWait;
    // Hears the end of the service that was started last, while it is awaited.
    std::unique_ptr<os::WaitNotifier> m_startedService;
    QElapsedTimer m_sinceRestart;
    bool m_started = false;
    bool m_connected = false;
    // What the service that ended without serving left in words, until one connects.
    QString m_refusal;
    // A connection has been asked for and has neither come nor failed.
    bool m_connecting = false;
    bool m_inited = false;
    // The current connection has been announced with SocketConnected().
    bool m_announced = false;
    // Counts connections, so that what a lost one still delivers is told from the current one's.
    quint64 m_connection = 0;
    quint64 m_lastId = 0;
    QHash<QString, PendingCall> m_pending;
    // Calls made while the connection was being made, in order. A sign-out waits among them, with its source as the
    // record, so that it reaches the service after what was asked before it.
    struct HeldCall
    {
        QString id;
        QString method;
        QVariant record;
        bool wantsReply = false;
        bool signOut = false;
        // A sign-in, made once the connection is there (true) or answered as failed (false).
        std::function<void(bool connected)> signIn = {};
        quint64 signInId = 0;
    };
    QList<HeldCall> m_held;
    // The latest calls written on the current connection, each with where its frame ends in what the connection sent,
    // until it is answered: one that the service had not read whole when it went was not served, and is sent again.
    struct WrittenCall
    {
        HeldCall call;
        quint64 end = 0;
    };
    QList<WrittenCall> m_written;
    void noteWritten(const HeldCall &call);
    // Moves the calls that the lost connection's service never read whole ahead of those that wait for the next.
    void holdUnserved();
    // What waits for the service to be connected and announced, or to fail, each run once.
    QList<std::pair<QPointer<QObject>, std::function<void(bool)>>> m_readyWaiters;
    void settleReady(bool connected);
    // The sign-ins that have not been answered, each answered once unless it is abandoned first, and of them those
    // sent on the current connection.
    QHash<quint64, std::function<void(int)>> m_signIns;
    QSet<quint64> m_sentSignIns;
    // The account that each unanswered sign-in signs in.
    QHash<quint64, QString> m_signInAccounts;
    // Sign-ins sent and then abandoned.
    QHash<quint64, AbandonedSignIn> m_abandonedSignIns;
    quint64 m_lastSignIn = 0;
    // A sign-in answered as made, while the login that it made has not been taken up: its id, connection and account.
    struct SignInToTakeUp
    {
        quint64 id = 0;
        quint64 connection = 0;
        QString account;
    };
    std::optional<SignInToTakeUp> m_signInToTakeUp;

    // A sign-out that the service has not yet confirmed: of that user, or of whoever it reports signed in when the
    // user id is empty, as for an abandoned sign-in.
    struct OwedSignOut
    {
        QString userId;
        QString source;
        // The connection on which the service was last told.
        quint64 toldOnConnection = 0;
        // The service's number of the login signed out of; 0 for whichever it holds, LumoOwnSignInLogin for the one
        // made by the last sign-in on the connection that the sign-out is sent on.
        qint64 loginId = 0;
    };
    std::optional<OwedSignOut> m_owedSignOut;
    // The user whose lasting login is marked to be dropped at the service's next start, and that login.
    QString m_droppedAtStart;
    qint64 m_droppedAtStartLogin = 0;
    // Those who wait for the service's answer to a sign-out, until cloudanswer::LimitMs.
    QList<std::pair<QPointer<QObject>, std::function<void(bool)>>> m_signOutWaiters;
    QTimer m_signOutWait;

    mutable QMutex m_stateMutex;
    bool m_haveState = false;
    ZLumoIpcLoginCache m_lastUser;
    // The service's number of the login that this shell has taken; 0 for none.
    qint64 m_loginId = 0;
    ZCompanyInfoCache m_company;
    QString m_loginSource;
};
