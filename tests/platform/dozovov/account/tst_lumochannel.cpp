#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/ipc/zipcframe.h"
#include "dozovov/script/ztrustedorigin.h"
#include "idl/lumo.h"
#include "idl/lumocode.h"
#include "os/localsocket.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "os/programs.h"
#include "support/cloudcommand.h"
#include "support/eventually.h"
#include "support/inplace.h"
#include "support/lumoserver.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSocketNotifier>

#include <optional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::optional<test::InPlace>)

using namespace ardo::lumo;

namespace {

using test::encoded;

LoginState signedIn(const std::string &userId)
{
    LoginState state;
    state.login.userID = userId;
    state.login.userName = "Alice";
    state.login.ardoKey = "key-" + userId;
    state.login.isLogined = true;
    state.login.loginMode = ZLumoIpcLoginCache::LastingLogin;
    state.login.localSyncFolderPathList = {"/data/sync"};
    state.company.companyName = "Acme";
    state.company.companyId = "1001";
    state.loginSource = "startpage";
    state.lastUser = state.login;
    return state;
}

// Serves `lumo` as the tests say: each call is kept, and answered at once unless the test holds it.
class Service : public test::HoldingLumoService
{
public:
    void post(std::function<void()> done, const std::string &method, const std::string &typeName,
              const std::string &record) override
    {
        posts.push_back({method, typeName, record, {}});
        done();
    }
    void status(std::function<void(const LumoStatus &)> answer, const std::string &name,
                const StringMap &params) override
    {
        LumoStatus status;
        status.ok = name == "lumoLoginStatus";
        status.result = {{"errorCode", login.login.isLogined ? "0" : "1"}};
        status.detail = params;
        answer(status);
    }
    void signIn(std::function<void(const int32_t &)> answer, const std::string &account, const std::string &password,
                const bool, const std::string &) override
    {
        if (hold) {
            heldSignIns.push_back(answer);
            return;
        }
        const bool known = (account == "alice" || account == "bob") && password == "secret";
        if (known) {
            login = signedIn(account);
            if (account == "bob")
                login.login.userName = "Bob";
        }
        answer(known ? 0 : 1);
    }
    void currentLogin(std::function<void(const LoginState &)> answer) override
    {
        ++loginReads;
        if (holdLoginReads) {
            heldLoginReads.push_back(answer);
            return;
        }
        answer(login);
    }
    void signOut(std::function<void()> done, const std::string &source, const int64_t loginId) override
    {
        signOuts.push_back(source);
        signOutLogins.push_back(loginId);
        // A stopped service hears the call and does nothing.
        if (holdSignOuts)
            return;
        login = afterSignOut.value_or(LoginState());
        done();
    }

    // The generic call's answer: its method back under "response".
    static LumoReply respond(const Call &call)
    {
        LumoReply reply;
        reply.ok = true;
        if (call.typeName == "LumoIpcArg") {
            LumoIpcArg argument;
            std::string error;
            lumoCode()->decodeRecord(call.typeName, call.record, &argument, error);
            LumoIpcResult result;
            result.resultMap = {{"response", argument.method}};
            reply.typeName = "LumoIpcResult";
            reply.result = encoded(reply.typeName, &result);
        }
        return reply;
    }

    LoginState login = signedIn("42");
    int loginReads = 0;
    std::vector<Call> posts;
    std::vector<std::string> signOuts;
    std::vector<int64_t> signOutLogins;
    std::vector<std::function<void(const int32_t &)>> heldSignIns;
    bool holdLoginReads = false;
    std::vector<std::function<void(const LoginState &)>> heldLoginReads;
    bool holdSignOuts = false;
    // What the service holds right after a sign-out, as when another shell's sign-in follows it at once.
    std::optional<LoginState> afterSignOut;

protected:
    LumoReply reply(const Call &call) override { return respond(call); }
};

using Server = test::LumoServer<Service>;

// A listener that speaks bytes rather than `lumo`: each connection gets the bytes that the test gives it.
class RawListener
{
public:
    RawListener()
        : m_listener(os::LocalListener::atPath(ZCloudSvrProxy::lumoSocketPath()))
        , m_notifier(m_listener->descriptor(), QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] {
            os::LocalSocket socket = m_listener->accept();
            if (!socket.isOpen())
                return;
            ++accepted;
            socket.write(bytes.constData(), bytes.size());
            sockets.push_back(std::move(socket));
        });
    }

    // Whether the client has hung up on every connection.
    bool allClosed()
    {
        char byte;
        for (os::LocalSocket &socket : sockets) {
            while (socket.waitUntilReadable(0)) {
                if (socket.read(&byte, 1) < 0)
                    break;
            }
            if (socket.read(&byte, 1) >= 0)
                return false;
        }
        return true;
    }

    QByteArray bytes;
    int accepted = 0;
    std::vector<os::LocalSocket> sockets;

private:
    std::unique_ptr<os::LocalListener> m_listener;
    QSocketNotifier m_notifier;
};

// Takes replies as the shell's receivers do, by slot name.
class Receiver : public QObject
{
    Q_OBJECT

public:
    struct Reply
    {
        bool ok;
        QString id;
        LumoIpcResult result;
    };

    std::vector<Reply> replies;
    std::vector<std::pair<bool, GetWorkspaceStatusResult>> workspaces;
    std::optional<std::tuple<bool, QVariantMap, QVariantMap>> status;

public slots:
    void onReply(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result)
    {
        replies.push_back({ok, id, result});
    }
    void onWorkspace(bool ok, const QString &, const ardo::lumo::GetWorkspaceStatusResult &result)
    {
        workspaces.emplace_back(ok, result);
    }
    void onStatus(bool ok, const QVariantMap &result, const QVariantMap &detail) { status.emplace(ok, result, detail); }
};

LumoIpcArg generic(const std::string &method)
{
    LumoIpcArg argument;
    argument.method = method;
    argument.argMap = {{"key", "value"}};
    return argument;
}

// The big-endian frame header: the length of the rest, the kind and the call id.
QByteArray frameHeader(quint32 length, ZIPCFrame::Kind kind, quint32 callId)
{
    QByteArray header;
    for (int shift = 24; shift >= 0; shift -= 8)
        header.append(char(length >> shift));
    header.append(char(kind));
    for (int shift = 24; shift >= 0; shift -= 8)
        header.append(char(callId >> shift));
    return header;
}

// The descriptor of the proxy's end of its connection to the service: the one whose peer is the service's socket.
int proxyDescriptor()
{
    const QByteArray service = QFile::encodeName(ZCloudSvrProxy::lumoSocketPath());
    for (const QString &entry :
         QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const int fd = entry.toInt();
        sockaddr_un peer{};
        socklen_t size = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) == 0 && peer.sun_family == AF_UNIX
            && service == peer.sun_path)
            return fd;
    }
    return -1;
}

// Puts a TCP connection of this machine in the place of the proxy's connection to the service, at \a proxy, and gives
// the far end of it, which stands for the service; invalid if it cannot. A local connection tells the proxy that the
// service went with bytes unread to the read or the write that comes first after, and a write finds it first only as
// the service goes; a TCP one tells it to the next write always, and then the end of its stream to the read.
os::Descriptor replaceTheProxysConnection(int proxy)
{
    const os::Descriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const auto *at = reinterpret_cast<sockaddr *>(&address);
    if (::bind(listener.get(), at, size) != 0 || ::listen(listener.get(), 1) != 0
        || ::getsockname(listener.get(), reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return {};
    const os::Descriptor near(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(near.get(), at, size) != 0)
        return {};
    os::Descriptor far(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!far || proxy < 0 || ::dup3(near.get(), proxy, O_CLOEXEC) != proxy)
        return {};
    return far;
}

// Waits for any of the events on the descriptor, without the event loop.
bool waitFor(int fd, short events, int timeoutMs = test::Patience)
{
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, timeoutMs) == 1 && (entry.revents & events);
}

// How a connection to the service ends.
enum class Ending {
    EndOfStream,
    // The service goes with the proxy's call unread, which resets the connection; the call was not served, and goes
    // to the service that comes next.
    Reset,
    // The proxy writes to a service that has gone before it has read the end.
    WriteFails,
    // The connection resets with half a reply read.
    ResetInAReply,
};

// What the log says from now on of connections to the service that ended for `reason`, and of a service started
// again.
class LoggedEndings
{
public:
    explicit LoggedEndings(const QString &reason)
        : m_ended("the connection to the cloud service has ended: " + reason)
        , m_endings(test::logText().count(m_ended))
        , m_starts(test::logText().count(StartedAgain))
    {
    }

    int endings() const { return test::logText().count(m_ended) - m_endings; }
    int startsAgain() const { return test::logText().count(StartedAgain) - m_starts; }

private:
    static constexpr char StartedAgain[] = "the cloud service has gone: starting it again";
    QString m_ended;
    int m_endings;
    int m_starts;
};

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestLumoChannel : public QObject
{
    Q_OBJECT

private:
    // The proxy and what its signals said, in order.
    struct Client
    {
        Client()
        {
            const auto record = [this](const char *name) { return [this, name] { seen << name; }; };
            QObject::connect(&proxy, &ZCloudSvrProxy::lumoInited, record("lumoInited"));
            QObject::connect(&proxy, &ZCloudSvrProxy::initFinished, record("initFinished"));
            QObject::connect(&proxy, &ZCloudSvrProxy::loginStatusChanged, record("loginStatusChanged"));
            QObject::connect(proxy.lumoEventObject(), &ZLumoEventObject::SocketConnected, record("SocketConnected"));
            QObject::connect(proxy.lumoEventObject(), &ZLumoEventObject::SocketDisConnected,
                             record("SocketDisConnected"));
        }

        ZCloudSvrProxy proxy;
        QStringList seen;
    };

    const QStringList FirstConnection{"lumoInited", "initFinished", "SocketConnected", "loginStatusChanged"};

    // Holds the mark of a running service, so that the services that the proxy starts again once a connection is lost
    // find it held and yield to the test's, and connects the proxy; false unless it came up as on a first connection.
    bool connectWithMarkHeld(os::NamedMutex &running, Client &client) const
    {
        if (!running.tryLock())
            return false;
        client.proxy.initLumoIpc();
        return QTest::qWaitFor([&] { return client.seen == FirstConnection; }, test::Patience);
    }

    /// Holds the mark of a running service while the proxy starts one, which finds it held and yields to the one
    /// that the test brings up. The mark is let go of only once the started service has ended: one that is still
    /// on its way would take it, and serve with a store of its own in the tests that follow.
    class ServiceThatYields
    {
    public:
        explicit ServiceThatYields(Client &client)
            : m_started(m_running.tryLock() && client.proxy.startLumoProcess())
        {
        }
        ~ServiceThatYields()
        {
            if (!m_ended && !hasEnded())
                QTest::qFail("The service that was to yield still runs", __FILE__, __LINE__);
        }
        bool started() const { return m_started; }
        /// Whether the started service has ended; it finds the test's service and yields to it at once, and
        /// without one it ends only when it has waited in vain for the mark.
        bool hasEnded()
        {
            m_ended = QTest::qWaitFor([] { return test::startedCloudServices().isEmpty(); }, test::Patience);
            return m_ended;
        }

    private:
        os::NamedMutex m_running{QStringLiteral("zcloudservice serve")};
        const bool m_started;
        bool m_ended = false;
    };

    /// A service with nobody signed in that holds its answers to sign-ins.
    static std::unique_ptr<Server> guestServiceThatHolds()
    {
        auto server = std::make_unique<Server>();
        server->service->login = {};
        server->service->hold = true;
        return server;
    }

    /// Has \a client connect to \a server, where nobody is signed in, and read the login once.
    [[nodiscard]] static bool connectedSignedOut(Server &server, Client &client)
    {
        server.service->login = {};
        client.proxy.initLumoIpc();
        return QTest::qWaitFor([&] { return client.proxy.checkLumoRunning(); }, test::Patience)
               && QTest::qWaitFor([&] { return server.service->loginReads == 1; }, test::Patience);
    }

private slots:
    void cleanup()
    {
        // A service that the proxy started again for a lost connection, and that served, would answer in the tests
        // that follow.
        QVERIFY2(QTest::qWaitFor([] { return test::startedCloudServices().isEmpty(); }, test::Patience),
                 "a cloud service that the proxy started still runs");
        QFile::remove(ZCloudSvrProxy::lumoSocketPath());
    }

    void connectsToARunningServiceAndReadsItsLogin()
    {
        Server server;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        QVERIFY(client.proxy.checkLumoRunning());
        QVERIFY(client.proxy.isLogined());

        ZLumoIpcLoginCache login;
        client.proxy.getUserLoginInfo(&login);
        QCOMPARE(login.userID, "42");
        QCOMPARE(login.loginMode, ZLumoIpcLoginCache::LastingLogin);
        ZLumoIpcLoginCache last;
        client.proxy.getLastUserLoginInfo(&last);
        QCOMPARE(last.userName, "Alice");
        ZCompanyInfoCache company;
        client.proxy.getUserCompanyInfo(&company);
        QCOMPARE(company.companyName, "Acme");
        QCOMPARE(company.companyId, "1001");
        QCOMPARE(client.proxy.getLoginSource(), "startpage");
        QVERIFY(!client.proxy.isCompanyAccountInMultiAccount());
        // The session key is there to be asked for, though the texts of the login leave it out.
        QCOMPARE(client.proxy.queryLoginInfo("ardoKey"), "key-42");
        QCOMPARE(client.proxy.queryLoginInfo("localSyncFolderPathList").toStringList(), QStringList{"/data/sync"});
        QVERIFY(!client.proxy.getLoginInfoIpcRes().contains("ardoKey"));
        QCOMPARE(server.service->loginReads, 1);
    }

    void waitsForTheSocketWithoutStartingAnything()
    {
        Client client;
        client.proxy.initLumoIpc();
        QTest::qWait(200);
        QVERIFY(client.seen.isEmpty());
        QVERIFY(!client.proxy.checkLumoRunning());

        Server server;
        BECOMES(client.seen, FirstConnection);
    }

    // What asks for the service right after it came up, before the watch has told of its socket, waits for it.
    void aServiceThatHasJustComeUpIsWaitedFor()
    {
        Client client;
        client.proxy.initLumoIpc();
        QVERIFY(!client.proxy.checkLumoRunning());
        Server server;
        QObject context;
        std::vector<bool> ready;
        client.proxy.whenLumoReady(&context, [&ready](bool connected) { ready.push_back(connected); });
        BECOMES(ready, std::vector<bool>{true});
        QCOMPARE(client.seen, FirstConnection);
    }

    void callsAreAnsweredToTheNamedSlot()
    {
        Server server;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        Receiver receiver;

        const QString id = client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("getUnshownMsgFlag")),
                                                   &receiver, "onReply");
        QVERIFY(!id.isEmpty());
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(receiver.replies[0].ok);
        QCOMPARE(receiver.replies[0].id, id);
        QCOMPARE(receiver.replies[0].result.resultMap.at("response"), "getUnshownMsgFlag");
        QCOMPARE(server.service->calls[0].method, "lumoIpcCall");
        QCOMPARE(server.service->calls[0].typeName, "LumoIpcArg");

        // The record's three fields, through the base's own form of the generic call.
        client.proxy.asynCallLumoIpc("getDOPFileInfoList", {{"a", "b"}}, "ZLumoIpcCallObj", &receiver, "onReply");
        BECOMES(receiver.replies.size(), size_t(2));
        LumoIpcArg sent;
        std::string error;
        QVERIFY(lumoCode()->decodeRecord("LumoIpcArg", server.service->calls[1].record, &sent, error));
        QCOMPARE(sent.nameSpace, "ZLumoIpcCallObj");
        QCOMPARE(sent.argMap.at("a"), "b");

        // Without a receiver the call is posted and never answered; a text goes as "std::string".
        const QString posted = client.proxy.asynCallEx("showFileProgress", QString("upload"));
        QVERIFY(!posted.isEmpty() && posted != id);
        client.proxy.asyncCall("showMsgCenter", {"a", "b"});
        BECOMES(server.service->posts.size(), size_t(2));
        QCOMPARE(server.service->posts[0].typeName, "std::string");
        QCOMPARE(server.service->posts[0].record, "upload");
        QCOMPARE(server.service->posts[1].typeName, "StringListArg");
        QCOMPARE(receiver.replies.size(), size_t(2));

        client.proxy.requestLumoStatusInfo("lumoLoginStatus", &receiver, "onStatus", 1000, {{"callFrom", "test"}});
        EVENTUALLY(receiver.status.has_value());
        QVERIFY(std::get<0>(*receiver.status));
        QCOMPARE(std::get<1>(*receiver.status).value("errorCode"), "0");
        QCOMPARE(std::get<2>(*receiver.status).value("callFrom"), "test");
    }

    void callsFailFromTheEventLoopWhileNotConnected()
    {
        Client client;
        client.proxy.initLumoIpc();
        Receiver receiver;
        const QString failed = client.proxy.asynCallEx(
            "getWorkspaceStatus", QVariant::fromValue(GetWorkspaceStatusArg()), &receiver, "onWorkspace");
        const QString cancelled =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("x")), &receiver, "onReply");
        QVERIFY(!failed.isEmpty() && failed != cancelled);
        QVERIFY(receiver.workspaces.empty());
        client.proxy.cancelCall(cancelled);
        BECOMES(receiver.workspaces.size(), size_t(1));
        QVERIFY(!receiver.workspaces[0].first);
        QCOMPARE(receiver.workspaces[0].second.currentWorkspaceId, "");
        QTest::qWait(50);
        QVERIFY(receiver.replies.empty());
        QVERIFY(!client.proxy.requestLumoStatusInfo("lumoLoginStatus", &receiver, "onStatus", 1000));
    }

    // A service that is there but not yet connected takes the calls made meanwhile once it is, in order; a call
    // cancelled while it waits is never sent. Where the attempt fails, the waiting calls fail with it.
    void callsMadeWhileConnectingWaitForTheConnection()
    {
        {
            Server server;
            Client client;
            client.proxy.initLumoIpc();
            QVERIFY(!client.proxy.checkLumoRunning());
            Receiver receiver;
            const QString answered =
                client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("first")), &receiver, "onReply");
            const QString cancelled =
                client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("second")), &receiver, "onReply");
            client.proxy.asynCallEx("showFileProgress", QString("upload"));
            client.proxy.cancelCall(cancelled);
            BECOMES(receiver.replies.size(), size_t(1));
            QVERIFY(receiver.replies[0].ok);
            QCOMPARE(receiver.replies[0].id, answered);
            QCOMPARE(receiver.replies[0].result.resultMap.at("response"), "first");
            BECOMES(server.service->posts.size(), size_t(1));
            QTest::qWait(50);
            QCOMPARE(int(server.service->calls.size()), 1);
        }
        {
            // What a killed service leaves behind: a path that refuses every connection.
            QFile::remove(ZCloudSvrProxy::lumoSocketPath());
            QFile stale(ZCloudSvrProxy::lumoSocketPath());
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.close();
            Client client;
            client.proxy.initLumoIpc();
            Receiver receiver;
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("x")), &receiver, "onReply");
            BECOMES(receiver.replies.size(), size_t(1));
            QVERIFY(!receiver.replies[0].ok);
        }
    }

    void lateRepliesStillArriveAndUnansweredOnesFailWithTheConnection()
    {
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        auto server = std::make_unique<Server>();
        Client client;
        QVERIFY2(connectWithMarkHeld(running, client), qPrintable(client.seen.join(", ")));
        server->service->hold = true;
        Receiver receiver;
        const QString late =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("late")), &receiver, "onReply");
        const QString never =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("never")), &receiver, "onReply");
        const QString dropped =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("dropped")), &receiver, "onReply");
        BECOMES(server->service->calls.size(), size_t(3));
        client.proxy.cancelCall(dropped);
        server->service->calls[2].answer(Service::respond(server->service->calls[2]));
        QTest::qWait(100);
        server->service->calls[0].answer(Service::respond(server->service->calls[0]));
        BECOMES(receiver.replies.size(), size_t(1));
        QCOMPARE(receiver.replies[0].id, late);
        QVERIFY(receiver.replies[0].ok);

        server.reset();
        BECOMES(receiver.replies.size(), size_t(2));
        QCOMPARE(receiver.replies[1].id, never);
        QVERIFY(!receiver.replies[1].ok);
        QVERIFY(receiver.replies[1].result.resultMap.empty());
        // The service started again for the loss yields to the next one that listens.
        server = std::make_unique<Server>();
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    void noticesBecomeSignalsOfTheEventObject()
    {
        Server server;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        ZLumoEventObject *events = client.proxy.lumoEventObject();
        QSignalSpy broadcasts(events, &ZLumoEventObject::signal_broadcast);
        QSignalSpy actions(events, &ZLumoEventObject::signal_notifyActionsMapDefault);
        QSignalSpy files(events, &ZLumoEventObject::signal_notifyRecentFileStateChanged);
        QSignalSpy pages(events, &ZLumoEventObject::signal_notifyShowWebViewPage);
        QSignalSpy changed(events, &ZLumoEventObject::signal_notifyRecentFileListChanged);
        QSignalSpy repairs(events, &ZLumoEventObject::signal_notifyLumoProcessRepairStatusChanged);

        // Those that do not fit are passed over, and the connection stays.
        server.notify("signal_noSuchNotice", "std::string", "x");
        server.notify("signal_broadcast", "NoSuchRecord", "x");
        server.notify("signal_notifyActionsMapDefault", "StringMapArg", "\x1b");
        server.notify("signal_broadcast", "std::string", "act=broadcast&MessageCenterEvent=e30=");
        BECOMES(broadcasts.count(), 1);
        QCOMPARE(broadcasts[0][0].toString(), "act=broadcast&MessageCenterEvent=e30=");
        QCOMPARE(actions.count(), 0);

        StringMapArg map;
        map.values = {{"action", "read"}};
        server.notify("signal_notifyActionsMapDefault", "StringMapArg", encoded("StringMapArg", &map));
        CloudItemListArg items;
        items.items.resize(2);
        items.items[1].fileId = "f2";
        server.notify("signal_notifyRecentFileStateChanged", "CloudItemListArg", encoded("CloudItemListArg", &items));
        NotifyShowWebPageArg page;
        page.url = "http://127.0.0.1/";
        server.notify("signal_notifyShowWebViewPage", "NotifyShowWebPageArg", encoded("NotifyShowWebPageArg", &page));
        server.notify("signal_notifyRecentFileListChanged", "", "");
        RepairStatusArg repair;
        repair.repairing = true;
        server.notify("signal_notifyLumoProcessRepairStatusChanged", "RepairStatusArg",
                      encoded("RepairStatusArg", &repair));
        BECOMES(repairs.count(), 1);
        QCOMPARE(actions.count(), 1);
        using TextMap = QMap<QString, QString>;
        QCOMPARE(actions[0][0].value<TextMap>().value("action"), "read");
        QCOMPARE(files.count(), 1);
        const auto list = files[0][0].value<QVector<CloudItem>>();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[1].fileId, "f2");
        QCOMPARE(list[0].progress, -1);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages[0][0].value<NotifyShowWebPageArg>().url, "http://127.0.0.1/");
        QCOMPARE(changed.count(), 1);
        QVERIFY(repairs[0][0].toBool());

        // A login that the service announces replaces the one that the proxy holds.
        const LoginState bob = signedIn("7");
        server.notify("loginChanged", "LoginState", encoded("LoginState", &bob));
        BECOMES(client.seen.count("loginStatusChanged"), 2);
        ZLumoIpcLoginCache login;
        client.proxy.getUserLoginInfo(&login);
        QCOMPARE(login.userID, "7");
        QVERIFY(client.proxy.checkLumoRunning());
    }

    void aLostServiceKeepsTheLoginAndIsConnectedAgain()
    {
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        auto server = std::make_unique<Server>();
        Client client;
        QVERIFY2(connectWithMarkHeld(running, client), qPrintable(client.seen.join(", ")));
        const quint64 first = client.proxy.lumoConnection();
        QVERIFY(first != 0);

        const LoggedEndings logged("the peer ended the connection");
        server.reset();
        BECOMES(client.seen.size(), 5);
        QCOMPARE(client.seen.last(), "SocketDisConnected");
        // The log says why.
        QCOMPARE(logged.endings(), 1);
        QVERIFY(!client.proxy.checkLumoRunning());
        QCOMPARE(client.proxy.lumoConnection(), quint64(0));
        // The ended connection is still the last one made: a call that waits goes to the one after it.
        QCOMPARE(client.proxy.lumoLastConnection(), first);
        QVERIFY(client.proxy.isLogined());

        // Back with the same login: nothing changed, and the service counts as new only once. The connection is
        // another one.
        server = std::make_unique<Server>();
        BECOMES(client.seen.size(), 7);
        QCOMPARE(client.seen.mid(5), (QStringList{"initFinished", "SocketConnected"}));
        QVERIFY(client.proxy.checkLumoRunning());
        QVERIFY(client.proxy.lumoConnection() != 0 && client.proxy.lumoConnection() != first);
        QCOMPARE(client.proxy.lumoLastConnection(), client.proxy.lumoConnection());

        server.reset();
        server = std::make_unique<Server>();
        server->service->login = {};
        BECOMES(client.seen.size(), 11);
        QCOMPARE(client.seen.mid(7),
                 (QStringList{"SocketDisConnected", "initFinished", "SocketConnected", "loginStatusChanged"}));
        QVERIFY(!client.proxy.isLogined());

        Receiver receiver;
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("again")), &receiver, "onReply");
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(receiver.replies[0].ok);

        client.proxy.logout("test");
        BECOMES(server->service->signOuts.size(), size_t(1));
        QCOMPARE(server->service->signOuts[0], "test");
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // However the connection to the service ends, the service has gone: it is started again at once, with no call
    // needed, and a call that it never read, or the next call, waits for it.
    void aServiceThatEndsAnyWayIsStartedAgain_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QString>("reason");
        QTest::newRow("end of stream") << Ending::EndOfStream << "the peer ended the connection";
        QTest::newRow("reset") << Ending::Reset << "reading failed: Connection reset by peer";
        QTest::newRow("write fails") << Ending::WriteFails << "writing failed: Broken pipe";
        QTest::newRow("reset in a reply") << Ending::ResetInAReply << "reading failed: Connection reset by peer";
    }

    void aServiceThatEndsAnyWayIsStartedAgain()
    {
        QFETCH(Ending, ending);
        QFETCH(QString, reason);
        const LoggedEndings logged(reason);
        // The service that the proxy starts finds the mark of a running one held, and yields to the test's once it
        // comes.
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        QVERIFY(running.tryLock());
        Client client;
        Receiver receiver;
        const auto callAfter = [&] {
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("after")), &receiver, "onReply");
        };
        if (ending == Ending::ResetInAReply) {
            RawListener raw;
            // The length of a reply to the proxy's first call, and half of the rest.
            raw.bytes = frameHeader(ZIPCFrame::HeaderSize + 64, ZIPCFrame::Kind::Reply, 1) + QByteArray(32, '\x15');
            client.proxy.initLumoIpc();
            // The proxy's first call, which the listener does not read.
            EVENTUALLY(raw.accepted == 1 && raw.sockets.front().waitUntilReadable(0));
        } else {
            auto server = std::make_unique<Server>();
            client.proxy.initLumoIpc();
            BECOMES(client.seen, FirstConnection);
            if (ending == Ending::Reset)
                callAfter();
            server.reset();
            if (ending == Ending::WriteFails)
                callAfter();
        }
        EVENTUALLY(logged.endings() > 0);
        EVENTUALLY(logged.startsAgain() > 0);
        if (ending == Ending::EndOfStream || ending == Ending::ResetInAReply)
            callAfter();
        QVERIFY(receiver.replies.empty());
        QCOMPARE(logged.startsAgain(), 1);

        Server server;
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(receiver.replies[0].ok);
        QCOMPARE(receiver.replies[0].result.resultMap.at("response"), "after");
        QVERIFY(client.proxy.checkLumoRunning());
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // A service that says that it ends, as when the user or another shell asked it to, is not started again for the
    // lost connection, nor for the calls that it left unread, which fail; the next call still starts it. A service
    // that ends at once each time it has come up is not started again at once after the third time.
    void aServiceThatEndsOnPurposeOrAtOnceIsNotStartedAgainOfItsOwn()
    {
        const LoggedEndings logged("the peer ended the connection");
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        Client client;
        auto server = std::make_unique<Server>();
        QVERIFY2(connectWithMarkHeld(running, client), qPrintable(client.seen.join(", ")));
        Receiver receiver;
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("unread")), &receiver, "onReply");
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("posted")), nullptr, {});
        server->sayEnding();
        server.reset();
        BECOMES(client.seen.last(), "SocketDisConnected");
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(!receiver.replies[0].ok);
        QTest::qWait(1000);
        QCOMPARE(logged.startsAgain(), 0);
        QVERIFY(test::startedCloudServices().isEmpty());

        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("after")), &receiver, "onReply");
        EVENTUALLY(logged.startsAgain() == 1);
        server = std::make_unique<Server>();
        BECOMES(receiver.replies.size(), size_t(2));
        QVERIFY(receiver.replies[1].ok);
        QCOMPARE(receiver.replies[1].result.resultMap.at("response"), "after");
        QCOMPARE(int(server->service->calls.size()), 1);
        QVERIFY(server->service->posts.empty());
        EVENTUALLY(test::startedCloudServices().isEmpty());

        // A service that served a while and went is started again; each of the next ends within a moment of being
        // connected.
        QTest::qWait(2500);
        server.reset();
        EVENTUALLY(logged.startsAgain() == 2);
        const QString pause = "the cloud service has ended 3 times in a row";
        const int paused = test::logText().count(pause);
        for (int end = 1; end <= 3; ++end) {
            const int seen = client.seen.count("SocketConnected");
            server = std::make_unique<Server>();
            BECOMES(client.seen.count("SocketConnected"), seen + 1);
            server.reset();
            BECOMES(client.seen.last(), "SocketDisConnected");
            EVENTUALLY(logged.startsAgain() == 2 + std::min(end, 2));
        }
        QTest::qWait(1000);
        QCOMPARE(logged.startsAgain(), 4);
        QCOMPARE(test::logText().count(pause), paused + 1);
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // A service that said that it ends and went on serving is one that has gone when its connection is lost later:
    // it is started again, and the next one serves the calls.
    void aServiceThatSaidItEndsButServedOnIsStartedAgainOnceItGoes()
    {
        const LoggedEndings logged("the peer ended the connection");
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        Client client;
        auto server = std::make_unique<Server>();
        QVERIFY2(connectWithMarkHeld(running, client), qPrintable(client.seen.join(", ")));
        const QString said = "the cloud service says that it ends";
        const int saidBefore = test::logText().count(said);
        server->sayEnding();
        EVENTUALLY(test::logText().count(said) > saidBefore);
        QTest::qWait(5500);
        QVERIFY(client.proxy.checkLumoRunning());
        server.reset();
        BECOMES(client.seen.last(), "SocketDisConnected");
        EVENTUALLY(logged.startsAgain() == 1);

        Receiver receiver;
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("after")), &receiver, "onReply");
        server = std::make_unique<Server>();
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(receiver.replies[0].ok);
        QCOMPARE(logged.startsAgain(), 1);
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // A service that read a call whole may have served it: once the connection resets, that call fails and only the
    // one that it never read goes to the next service.
    void aCallTheServiceReadWholeIsNotSentAgainAfterAReset()
    {
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        QVERIFY(running.tryLock());
        Client client;
        Receiver receiver;
        std::optional<RawListener> raw;
        raw.emplace();
        client.proxy.initLumoIpc();
        EVENTUALLY(raw->accepted == 1 && raw->sockets.front().waitUntilReadable(0));
        const QString read =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("read")), &receiver, "onReply");
        // All that the proxy has sent so far, its first call and this one, is read up to its last byte.
        QTest::qWait(50);
        char chunk[4096];
        while (raw->sockets.front().waitUntilReadable(0) && raw->sockets.front().read(chunk, sizeof chunk) > 0) {
        }
        QVERIFY(!raw->sockets.front().waitUntilReadable(0));
        const QString unread =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("unread")), &receiver, "onReply");
        QTest::qWait(50);
        raw.reset();

        BECOMES(receiver.replies.size(), size_t(1));
        QCOMPARE(receiver.replies[0].id, read);
        QVERIFY(!receiver.replies[0].ok);
        Server server;
        BECOMES(receiver.replies.size(), size_t(2));
        QCOMPARE(receiver.replies[1].id, unread);
        QVERIFY(receiver.replies[1].ok);
        QCOMPARE(receiver.replies[1].result.resultMap.at("response"), "unread");
        QCOMPARE(int(server.service->calls.size()), 1);
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // A service that goes with a call unread resets the connection, and the proxy may hear of it first from the write
    // of its next call, and then only the end of the stream from the read (as a TCP connection tells it), or the write
    // may find only the broken pipe and the read the reset (as a local one does): either way that unread call, too,
    // goes to the next service, ahead of the one whose write failed, and the call that the service read whole still
    // fails.
    void aResetThatAWriteFindsLeavesTheUnreadCallToTheNextService_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("reason");
        QTest::newRow("tcp") << true << "writing failed: Connection reset by peer";
        QTest::newRow("local") << false << "writing failed: Broken pipe";
    }

    void aResetThatAWriteFindsLeavesTheUnreadCallToTheNextService()
    {
        QFETCH(bool, tcp);
        QFETCH(QString, reason);
        const LoggedEndings logged(reason);
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        QVERIFY(running.tryLock());
        Client client;
        Receiver receiver;
        std::optional<RawListener> raw;
        raw.emplace();
        client.proxy.initLumoIpc();
        EVENTUALLY(raw->accepted == 1 && raw->sockets.front().waitUntilReadable(0));
        const int proxy = proxyDescriptor();
        os::Descriptor tcpService;
        if (tcp) {
            tcpService = replaceTheProxysConnection(proxy);
            QVERIFY(tcpService);
            raw.reset();
        }
        const int service = tcp ? tcpService.get() : raw->sockets.front().descriptor();

        const auto call = [&](const char *method) {
            return client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic(method)), &receiver, "onReply");
        };
        const QString read = call("read");
        // All that the proxy has sent on this connection, this call, is read up to its last byte.
        QTest::qWait(50);
        char chunk[4096];
        while (waitFor(service, POLLIN, 0) && ::recv(service, chunk, sizeof chunk, MSG_DONTWAIT) > 0) {
        }
        QVERIFY(!waitFor(service, POLLIN, 0));
        const QString unread = call("unread");
        QVERIFY(waitFor(service, POLLIN));
        // The service goes with that call unread, and the proxy has the reset before its event loop runs again.
        if (tcp)
            tcpService.reset();
        else
            raw.reset();
        QVERIFY(waitFor(proxy, POLLERR));
        const QString after = call("after");

        EVENTUALLY(logged.startsAgain() > 0);
        QCOMPARE(logged.endings(), 1);
        EVENTUALLY(!receiver.replies.empty());
        QCOMPARE(receiver.replies.size(), size_t(1));
        QCOMPARE(receiver.replies[0].id, read);
        QVERIFY(!receiver.replies[0].ok);
        Server server;
        BECOMES(receiver.replies.size(), size_t(3));
        QCOMPARE(receiver.replies[1].id, unread);
        QCOMPARE(receiver.replies[2].id, after);
        QVERIFY(receiver.replies[1].ok && receiver.replies[2].ok);
        QCOMPARE(receiver.replies[1].result.resultMap.at("response"), "unread");
        QCOMPARE(int(server.service->calls.size()), 2);
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // A call after the service went starts it again and waits for it; one that does not come back fails the calls that
    // waited, and for a while after calls fail at once rather than each waiting again.
    void aServiceThatDoesNotComeBackFailsTheWaitingCalls()
    {
        auto server = std::make_unique<Server>();
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        // The service that the proxy starts finds another holding the mark of a running one, and ends at once.
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        QVERIFY(running.tryLock());
        server.reset();
        BECOMES(client.seen.last(), "SocketDisConnected");

        Receiver receiver;
        QElapsedTimer waited;
        waited.start();
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("waits")), &receiver, "onReply");
        // A start takes far less than this; the call still waits.
        QVERIFY(!QTest::qWaitFor([&] { return !receiver.replies.empty(); }, 2000));
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(!receiver.replies[0].ok);
        QVERIFY2(waited.elapsed() >= 10'000, qPrintable(QString::number(waited.elapsed())));

        waited.restart();
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("fails")), &receiver, "onReply");
        BECOMES(receiver.replies.size(), size_t(2));
        QVERIFY(!receiver.replies[1].ok);
        QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
    }

    void signInAnswersOnceFromTheEventLoop()
    {
        Client client;
        QObject context;
        std::vector<int> results;
        const auto record = [&results](int result) { results.push_back(result); };
        client.proxy.signIn("alice", "secret", true, "test", &context, record);
        QVERIFY(results.empty());
        BECOMES(results, std::vector<int>{2});

        auto server = std::make_unique<Server>();
        server->service->login = {};
        client.proxy.initLumoIpc();
        EVENTUALLY(client.proxy.checkLumoRunning());
        client.proxy.signIn("alice", "wrong", true, "test", &context, record);
        BECOMES(results, (std::vector<int>{2, 1}));
        QVERIFY(!client.proxy.isLogined());
        bool loggedInWhenDone = false;
        client.proxy.signIn("alice", "secret", true, "test", &context, [&](int result) {
            loggedInWhenDone = client.proxy.isLogined();
            record(result);
        });
        BECOMES(results, (std::vector<int>{2, 1, 0}));
        QVERIFY(loggedInWhenDone);

        // A form that has gone hears nothing; one whose service goes hears that it is unavailable. The service that the
        // proxy starts again for the loss finds the mark held and yields to the test's next one: serving, it would end
        // only once it has had no client for as long as the cleanup waits.
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        QVERIFY(running.tryLock());
        server->service->hold = true;
        {
            QObject gone;
            client.proxy.signIn("alice", "secret", true, "test", &gone, record);
        }
        client.proxy.signIn("alice", "secret", true, "test", &context, record);
        BECOMES(server->service->heldSignIns.size(), size_t(2));
        server.reset();
        BECOMES(results, (std::vector<int>{2, 1, 0, 2}));
        server = std::make_unique<Server>();
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }

    // A sign-out holds here at once, and until a service reports the login gone: one that does not answer, and then
    // comes back with the login taken up, is told again, and its lasting login is marked to be dropped at its start
    // until then.
    void aSignOutHoldsUntilTheServiceHasTheLoginGone()
    {
        auto server = std::make_unique<Server>();
        server->service->holdSignOuts = true;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        const QString dropped = "usercenter/42/clearCacheOnStart";
        QObject context;
        std::vector<bool> answers;
        client.proxy.signOut("test", &context, [&answers](bool answered) { answers.push_back(answered); });
        QVERIFY(!client.proxy.isLogined());
        QCOMPARE(client.seen.last(), "loginStatusChanged");
        QVERIFY(zrt::ZArdoCloudSettings().value(dropped).toBool());
        BECOMES(server->service->signOuts.size(), size_t(1));

        // The login that the service still reports, by a notice or on the next connection, stays left here.
        server->notify("loginChanged", "LoginState", encoded("LoginState", &server->service->login));
        server.reset();
        server = std::make_unique<Server>();
        BECOMES(server->service->signOuts, std::vector<std::string>{"test"});
        EVENTUALLY(!zrt::ZArdoCloudSettings().contains(dropped));
        BECOMES(answers, std::vector<bool>{true});
        QVERIFY(!client.proxy.isLogined());
        QCOMPARE(client.seen.count("loginStatusChanged"), 2);
    }

    // A sign-in makes a login anew: the mark that a sign-out of the same account left, in a shell that ended before the
    // service heard of it, does not drop the new lasting login at the service's next start. The mark is gone before
    // anyone here hears of the login, whether the service's notice or the answer to the shell's read brings it, and
    // one that is set for the new login from then on stays. The notice of another shell's sign-in that the service
    // took just before this one's is not this sign-in's login: the marks of that account stay.
    void aSignInClearsTheMarkThatAnEarlierSignOutLeft_data()
    {
        QTest::addColumn<bool>("noticeFirst");
        QTest::addColumn<bool>("otherShellFirst");
        QTest::newRow("told by the read") << false << false;
        QTest::newRow("told by a notice first") << true << false;
        QTest::newRow("another shell's notice, then the read") << false << true;
        QTest::newRow("another shell's notice, then its own") << true << true;
    }

    void aSignInClearsTheMarkThatAnEarlierSignOutLeft()
    {
        QFETCH(bool, noticeFirst);
        QFETCH(bool, otherShellFirst);
        const QString dropped = "usercenter/alice/clearCacheOnStart";
        const QString otherDropped = "usercenter/bob/clearCacheOnStart";
        zrt::ZArdoCloudSettings().setValue(dropped, true);
        zrt::ZArdoCloudSettings().setValue(otherDropped, true);
        auto server = std::make_unique<Server>();
        Client client;
        QVERIFY(connectedSignedOut(*server, client));
        server->service->holdLoginReads = noticeFirst || otherShellFirst;
        // As the user's choice to be signed out at shut-down marks the login that the shell has heard of.
        std::vector<bool> earlierMarkGone;
        QObject::connect(&client.proxy, &ZCloudSvrProxy::loginStatusChanged, [&] {
            ZLumoIpcLoginCache heard;
            client.proxy.getUserLoginInfo(&heard);
            if (!heard.isLogined || heard.userID != "alice")
                return;
            zrt::ZArdoCloudSettings settings;
            earlierMarkGone.push_back(!settings.contains(dropped));
            settings.setValue(dropped, true);
        });

        QObject context;
        std::vector<int> results;
        client.proxy.signIn("alice", "secret", true, "test", &context,
                            [&results](int result) { results.push_back(result); });
        if (noticeFirst || otherShellFirst)
            BECOMES(server->service->heldLoginReads.size(), size_t(1));
        if (otherShellFirst) {
            LoginState other = signedIn("bob");
            other.login.userName = "Bob";
            server->notify("loginChanged", "LoginState", encoded("LoginState", &other));
            EVENTUALLY(client.proxy.isLogined());
        }
        if (noticeFirst) {
            server->notify("loginChanged", "LoginState", encoded("LoginState", &server->service->login));
            EVENTUALLY([&] {
                ZLumoIpcLoginCache heard;
                client.proxy.getUserLoginInfo(&heard);
                return heard.userID == "alice";
            }());
        }
        if (noticeFirst || otherShellFirst) {
            QVERIFY(results.empty());
            server->service->heldLoginReads[0](server->service->login);
        }
        BECOMES(results, std::vector<int>{0});
        QCOMPARE(earlierMarkGone, std::vector<bool>{true});
        QVERIFY(zrt::ZArdoCloudSettings().value(dropped).toBool());
        QVERIFY(zrt::ZArdoCloudSettings().value(otherDropped).toBool());
    }

    // Two sign-ins answered one after the other, before the shell has read the first one's login: the second's login
    // is the one taken up, its marks gone before anyone here hears of it.
    void theLaterOfTwoSignInsTakesUpItsLogin()
    {
        const QString dropped = "usercenter/bob/clearCacheOnStart";
        zrt::ZArdoCloudSettings().setValue(dropped, true);
        auto server = std::make_unique<Server>();
        Client client;
        QVERIFY(connectedSignedOut(*server, client));
        server->service->holdLoginReads = true;
        std::vector<bool> earlierMarkGone;
        QObject::connect(&client.proxy, &ZCloudSvrProxy::loginStatusChanged, [&] {
            ZLumoIpcLoginCache heard;
            client.proxy.getUserLoginInfo(&heard);
            if (heard.isLogined && heard.userID == "bob")
                earlierMarkGone.push_back(!zrt::ZArdoCloudSettings().contains(dropped));
        });

        QObject context;
        std::vector<int> results;
        const auto done = [&results](int result) { results.push_back(result); };
        client.proxy.signIn("alice", "secret", true, "test", &context, done);
        BECOMES(server->service->heldLoginReads.size(), size_t(1));
        const LoginState alice = server->service->login;
        client.proxy.signIn("bob", "secret", true, "test", &context, done);
        BECOMES(server->service->heldLoginReads.size(), size_t(2));
        server->service->heldLoginReads[0](alice);
        server->notify("loginChanged", "LoginState", encoded("LoginState", &server->service->login));
        server->service->heldLoginReads[1](server->service->login);
        BECOMES(results, (std::vector<int>{0, 0}));
        QCOMPARE(earlierMarkGone, std::vector<bool>{true});
        QVERIFY(!zrt::ZArdoCloudSettings().contains(dropped));
    }

    // Another shell of the user signs the same account in again while this one's sign-out is owed: the sign-out names
    // the login that it ends, and the later login is taken here at once, by a notice or on the next connection, and is
    // told no sign-out; the mark that this shell left goes, and one that another shell left since stays.
    void aSignOutLeavesALaterSignInOfAnotherShell_data()
    {
        QTest::addColumn<bool>("reconnected");
        QTest::addColumn<bool>("otherMark");
        QTest::newRow("told by a notice") << false << false;
        QTest::newRow("found on the next connection") << true << false;
        QTest::newRow("another shell's mark since") << false << true;
    }

    void aSignOutLeavesALaterSignInOfAnotherShell()
    {
        QFETCH(bool, reconnected);
        QFETCH(bool, otherMark);
        const QString dropped = "usercenter/42/clearCacheOnStart";
        const QString droppedLogin = "usercenter/42/clearCacheLoginId";
        auto server = std::make_unique<Server>();
        server->service->login.loginId = 5;
        server->service->holdSignOuts = true;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        client.proxy.signOut("test", nullptr, {});
        QVERIFY(!client.proxy.isLogined());
        BECOMES(server->service->signOutLogins, std::vector<int64_t>{5});
        QVERIFY(zrt::ZArdoCloudSettings().value(dropped).toBool());
        QCOMPARE(zrt::ZArdoCloudSettings().value(droppedLogin).toLongLong(), 5);
        if (otherMark)
            zrt::ZArdoCloudSettings().setValue(droppedLogin, 8);

        LoginState later = signedIn("42");
        later.loginId = 6;
        if (reconnected) {
            server.reset();
            server = std::make_unique<Server>();
            server->service->login = later;
        } else {
            server->service->login = later;
            server->notify("loginChanged", "LoginState", encoded("LoginState", &later));
        }
        EVENTUALLY(client.proxy.isLogined());
        ZLumoIpcLoginCache taken;
        client.proxy.getUserLoginInfo(&taken);
        QCOMPARE(taken.userID, "42");
        QCOMPARE(zrt::ZArdoCloudSettings().contains(dropped), otherMark);
        QVERIFY(!QTest::qWaitFor([&] { return server->service->signOuts.size() > (reconnected ? 0 : 1); }, 300));

        // Signed out here now, it is that later login that the sign-out names.
        server->service->holdSignOuts = false;
        client.proxy.signOut("test", nullptr, {});
        EVENTUALLY(!server->service->signOutLogins.empty() && server->service->signOutLogins.back() == 6);
        EVENTUALLY(!zrt::ZArdoCloudSettings().contains(dropped));
    }

    // The sign-out that follows a sign-in given up names the login that the sign-in made on its connection, so that
    // the service leaves another shell's sign-in that it took in between; a login that the service holds once it has
    // answered, such as that one, is taken.
    void aLoginAfterTheSignOutOfAnAbandonedSignInIsTaken()
    {
        auto server = guestServiceThatHolds();
        Client client;
        client.proxy.initLumoIpc();
        EVENTUALLY(client.proxy.checkLumoRunning());
        QObject context;
        const quint64 id = client.proxy.signIn("alice", "secret", true, "test", &context, [](int) {});
        BECOMES(server->service->heldSignIns.size(), size_t(1));
        server->service->heldSignIns[0](1);
        server->service->afterSignOut = signedIn("42");
        client.proxy.abandonSignIn(id);
        BECOMES(server->service->signOutLogins, std::vector<int64_t>{LumoOwnSignInLogin});
        EVENTUALLY(client.proxy.isLogined());
        QCOMPARE(server->service->signOuts.size(), size_t(1));
    }

    // A sign-in given up before its answer signs nobody in: a sign-out follows it to the service, and the login that
    // its late answer brings is not taken.
    void anAbandonedSignInSignsNobodyIn()
    {
        auto server = guestServiceThatHolds();
        Client client;
        client.proxy.initLumoIpc();
        EVENTUALLY(client.proxy.checkLumoRunning());
        QObject context;
        std::vector<int> results;
        const quint64 id = client.proxy.signIn("alice", "secret", true, "test", &context,
                                               [&results](int result) { results.push_back(result); });
        BECOMES(server->service->heldSignIns.size(), size_t(1));
        client.proxy.abandonSignIn(id);
        BECOMES(server->service->signOuts.size(), size_t(1));

        // This service took the sign-out first: the sign-in that it then answers is signed out as well.
        server->service->login = signedIn("1");
        server->service->heldSignIns[0](0);
        server->notify("loginChanged", "LoginState", encoded("LoginState", &server->service->login));
        QVERIFY(!QTest::qWaitFor([&] { return client.proxy.isLogined() || !results.empty(); }, 500));
        QCOMPARE(server->service->signOuts.size(), size_t(2));

        // A sign-in given up while it waits for the service is never sent. The mark is held before the service goes:
        // the one that the proxy starts for the loss would otherwise take it and serve with a store of its own.
        ServiceThatYields yielding(client);
        QVERIFY(yielding.started());
        server.reset();
        EVENTUALLY(!client.proxy.checkLumoRunning());
        client.proxy.abandonSignIn(client.proxy.signIn("alice", "secret", true, "test", &context,
                                                       [&results](int result) { results.push_back(result); }));
        server = std::make_unique<Server>();
        server->service->login = {};
        EVENTUALLY(client.proxy.checkLumoRunning());
        QVERIFY(!QTest::qWaitFor([&] { return !server->service->heldSignIns.empty() || !results.empty(); }, 500));
        QVERIFY(yielding.hasEnded());
    }

    // A switch to another account given up before its answer: the login in place stays while the service does not
    // take it; the service that takes it after all, on its connection or on the next one, has its new login signed
    // out, never taken here, and the user hears that the earlier login has ended.
    void anAbandonedSwitchOfAccountSignsNobodyInAndSaysSo()
    {
        LoginState bob = signedIn("7");
        bob.login.userName = "bob";
        auto server = std::make_unique<Server>();
        server->service->hold = true;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        QStringList userIds;
        QObject::connect(&client.proxy, &ZCloudSvrProxy::loginStatusChanged, [&] {
            ZLumoIpcLoginCache login;
            client.proxy.getUserLoginInfo(&login);
            userIds << login.userID;
        });
        QStringList ended;
        QObject::connect(&client.proxy, &ZCloudSvrProxy::abandonedSignInEndedLogin,
                         [&ended](const QString &userName) { ended << userName; });
        QObject context;
        std::vector<int> results;
        const auto switchToBob = [&] {
            client.proxy.abandonSignIn(client.proxy.signIn("bob", "pw", true, "test", &context,
                                                           [&results](int result) { results.push_back(result); }));
        };

        // Refused after all, it leaves the login in place.
        switchToBob();
        BECOMES(server->service->heldSignIns.size(), size_t(1));
        server->service->heldSignIns[0](1);
        QVERIFY(!QTest::qWaitFor([&] { return !client.proxy.isLogined() || !ended.isEmpty(); }, 300));
        QVERIFY(server->service->signOuts.empty());

        // Taken, on the connection that it was sent on.
        switchToBob();
        BECOMES(server->service->heldSignIns.size(), size_t(2));
        QVERIFY(server->service->signOuts.empty());
        server->service->login = bob;
        server->notify("loginChanged", "LoginState", encoded("LoginState", &bob));
        EVENTUALLY(!client.proxy.isLogined());
        server->service->heldSignIns[1](0);
        BECOMES(server->service->signOuts, std::vector<std::string>{"abandonedsignin"});
        // Told once the sign-in is answered, it ends that sign-in's login only, whoever has signed in since.
        QCOMPARE(server->service->signOutLogins, std::vector<int64_t>{LumoOwnSignInLogin});
        BECOMES(ended, QStringList{"Alice"});

        // Taken by a service that went before it answered: the next one reports that login.
        server->service->login = signedIn("42");
        server->notify("loginChanged", "LoginState", encoded("LoginState", &server->service->login));
        EVENTUALLY(client.proxy.isLogined());
        switchToBob();
        BECOMES(server->service->heldSignIns.size(), size_t(3));
        // The service that the proxy starts for the loss finds the mark held, and yields to the next one that listens.
        ServiceThatYields yielding(client);
        QVERIFY(yielding.started());
        server.reset();
        EVENTUALLY(!client.proxy.checkLumoRunning());
        server = std::make_unique<Server>();
        server->service->login = bob;
        BECOMES(server->service->signOuts, std::vector<std::string>{"abandonedsignin"});
        BECOMES(ended, (QStringList{"Alice", "Alice"}));
        EVENTUALLY(client.proxy.checkLumoRunning() && !client.proxy.isLogined());
        QVERIFY(!userIds.contains("7"));
        QVERIFY(results.empty());
        QVERIFY(yielding.hasEnded());
    }

    // A form that started the service takes the sign-in typed before the service listens, and sends it once it does.
    void aSignInWaitsForTheServiceThatWasJustStarted()
    {
        Client client;
        ServiceThatYields yielding(client);
        QVERIFY(yielding.started());
        QObject context;
        std::vector<int> results;
        client.proxy.signIn("alice", "secret", true, "test", &context,
                            [&results](int result) { results.push_back(result); });
        QVERIFY(!QTest::qWaitFor([&] { return !results.empty(); }, 500));

        auto server = std::make_unique<Server>();
        server->service->login = {};
        BECOMES(results, std::vector<int>{0});
        QVERIFY(client.proxy.isLogined());
        QVERIFY(yielding.hasEnded());
    }

    // What is asked of a service that was just started, as a document's download or the account panel asks right after
    // a start, is sent once it is connected, in order, rather than failing because it does not listen yet.
    void callsWaitForTheServiceThatWasJustStarted()
    {
        Client client;
        ServiceThatYields yielding(client);
        QVERIFY(yielding.started());
        Receiver receiver;
        const QString answered =
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("first")), &receiver, "onReply");
        client.proxy.asynCallEx("showFileProgress", QString("upload"));
        client.proxy.logout("test");
        QObject context;
        std::vector<bool> ready;
        client.proxy.whenLumoReady(&context, [&ready](bool connected) { ready.push_back(connected); });
        QVERIFY(!QTest::qWaitFor([&] { return !receiver.replies.empty() || !ready.empty(); }, 500));

        auto server = std::make_unique<Server>();
        // Ready once the connection has been announced, with the login known.
        BECOMES(ready, std::vector<bool>{true});
        QVERIFY(client.proxy.checkLumoRunning());
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(receiver.replies[0].ok);
        QCOMPARE(receiver.replies[0].id, answered);
        QCOMPARE(receiver.replies[0].result.resultMap.at("response"), "first");
        BECOMES(server->service->posts.size(), size_t(1));
        BECOMES(server->service->signOuts, std::vector<std::string>{"test"});
        QVERIFY(yielding.hasEnded());
    }

    // A service that was started and ends without serving, here because its store cannot be made, fails what waits for
    // it at once, and the next call fails at once too. A pipe in the place of the file where it says why holds nothing
    // up, and a link there to a file of the user's is neither written through nor read as the reason. Both stay.
    void aStartedServiceThatCannotServeFailsTheWaitingCallsAtOnce_data()
    {
        QTest::addColumn<std::optional<test::InPlace>>("inPlace");
        QTest::newRow("its reason recorded") << std::optional<test::InPlace>();
        QTest::newRow("a pipe in its reason's place") << std::optional(test::InPlace::Pipe);
        QTest::newRow("a link in its reason's place") << std::optional(test::InPlace::LinkToUsersFile);
    }

    void aStartedServiceThatCannotServeFailsTheWaitingCallsAtOnce()
    {
        QFETCH(std::optional<test::InPlace>, inPlace);
        const QString refusal = ZCloudSvrProxy::lumoRefusalPath();
        QFile::remove(refusal);
        const QTemporaryDir home;
        const test::UsersThings users(home.path());
        QVERIFY(!inPlace || test::putInPlace(refusal, *inPlace, users));
        const auto removeRefusal = qScopeGuard([&refusal] { QFile::remove(refusal); });
        const QString store = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/ardooffice/cloud";
        // A service that the proxy started again for a connection lost in an earlier test may have made one.
        QVERIFY(!QFileInfo::exists(store) || QDir(store).removeRecursively());
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        QFile blocker(store);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        Client client;
        QVERIFY(client.proxy.startLumoProcess());
        Receiver receiver;
        QObject context;
        std::vector<int> results;
        QElapsedTimer waited;
        waited.start();
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("waits")), &receiver, "onReply");
        client.proxy.signIn("alice", "secret", true, "test", &context,
                            [&results](int result) { results.push_back(result); });
        std::vector<bool> ready;
        client.proxy.whenLumoReady(&context, [&ready](bool connected) { ready.push_back(connected); });
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(!receiver.replies[0].ok);
        BECOMES(results, std::vector<int>{2});
        BECOMES(ready, std::vector<bool>{false});
        // The wait for a service that comes up is far longer than this.
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));

        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("fails")), &receiver, "onReply");
        BECOMES(receiver.replies.size(), size_t(2));
        QVERIFY(!receiver.replies[1].ok);
        // Nothing is coming up now: what waits for the service hears so at once.
        client.proxy.whenLumoReady(&context, [&ready](bool connected) { ready.push_back(connected); });
        BECOMES(ready, (std::vector<bool>{false, false}));
        QVERIFY(QFile::remove(store));
        if (inPlace) {
            QVERIFY2(users.unchanged(), qPrintable(users.state()));
            QVERIFY(QFileInfo(refusal).isSymLink() || (QFileInfo(refusal).exists() && !QFileInfo(refusal).isFile()));
            QVERIFY(client.proxy.lumoRefusal().isEmpty());
        } else {
            QVERIFY(!client.proxy.lumoRefusal().isEmpty());
        }
    }

    void badRepliesFailTheirCallOnly()
    {
        Server server;
        Client client;
        client.proxy.initLumoIpc();
        BECOMES(client.seen, FirstConnection);
        server.service->hold = true;
        Receiver receiver;
        for (int i = 0; i < 3; ++i)
            client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("bad")), &receiver, "onReply");
        BECOMES(server.service->calls.size(), size_t(3));

        // A result that lacks a required field, one of another type, and a type that is no record.
        LumoReply reply;
        reply.ok = true;
        reply.typeName = "LumoIpcResult";
        reply.result = std::string("\x00", 1);
        server.service->calls[0].answer(reply);
        GetWorkspaceStatusResult other;
        reply.typeName = "GetWorkspaceStatusResult";
        reply.result = encoded(reply.typeName, &other);
        server.service->calls[1].answer(reply);
        reply.typeName = "NoSuchRecord";
        server.service->calls[2].answer(reply);
        BECOMES(receiver.replies.size(), size_t(3));
        for (const Receiver::Reply &answer : receiver.replies) {
            QVERIFY(!answer.ok);
            QVERIFY(answer.result.resultMap.empty());
        }

        // A value that is no record is not sent.
        client.proxy.asynCallEx("lumoIpcCall", QVariant(42), &receiver, "onReply");
        BECOMES(receiver.replies.size(), size_t(4));
        QVERIFY(!receiver.replies[3].ok);
        QCOMPARE(server.service->calls.size(), size_t(3));
        QCOMPARE(client.seen, FirstConnection);
    }

    // A lasting login that a sign-out has marked to be dropped, as while the service was not running, starts no
    // service: one started for it would drop the login and serve nobody. A mark of another account's leaves it lasting.
    void aLastingLoginThatASignOutDroppedStartsNoService_data()
    {
        QTest::addColumn<QString>("autoLogin");
        QTest::addColumn<QString>("markedUser");
        QTest::addColumn<bool>("lasting");
        QTest::newRow("lasting") << "true"
                                 << "" << true;
        QTest::newRow("another account's mark") << "true"
                                                << "8" << true;
        QTest::newRow("signed out since") << "true"
                                          << "7" << false;
        QTest::newRow("not lasting") << "false"
                                     << "" << false;
    }

    void aLastingLoginThatASignOutDroppedStartsNoService()
    {
        QFETCH(QString, autoLogin);
        QFETCH(QString, markedUser);
        QFETCH(bool, lasting);
        // Other tests' sign-outs leave marks of their own accounts.
        const auto forget = [] {
            zrt::ZArdoCloudSettings settings;
            for (const char *key :
                 {"autoLogin", "userinfo/userid", "usercenter/7/clearCacheOnStart", "usercenter/8/clearCacheOnStart"})
                settings.remove(key);
        };
        forget();
        const auto forgetAfter = qScopeGuard(forget);
        {
            zrt::ZArdoCloudSettings settings;
            settings.setValue("autoLogin", autoLogin);
            settings.setValue("userinfo/userid", "7");
            if (!markedUser.isEmpty())
                settings.setValue("usercenter/" + markedUser + "/clearCacheOnStart", true);
        }
        Client client;
        client.proxy.initLumoIpc();
        QCOMPARE(client.proxy.hasLastingLogin(), lasting);
        if (lasting)
            return;
        client.proxy.checkLumoAutoLogin();
        QVERIFY(!dozovov::serviceOriginsAwaited());
        bool ready = true;
        bool told = false;
        client.proxy.whenLumoReady(&client.proxy, [&](bool connected) {
            ready = connected;
            told = true;
        });
        BECOMES(told, true);
        QVERIFY(!ready);
        QVERIFY(test::startedCloudServices().isEmpty());
    }

    // The same with the suite's own service, started as the shell starts it.
    void speaksWithTheCloudService()
    {
        const QString program = os::programPath(os::Program::CloudService);
        if (!QFileInfo::exists(program))
            QSKIP("The cloud service is not built");
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));

        // A lasting login of an earlier run has the service started.
        zrt::ZArdoCloudSettings().setValue("autoLogin", "true");
        Client client;
        client.proxy.initLumoIpc();
        client.proxy.checkLumoAutoLogin();
        BECOMES(client.seen, (QStringList{"lumoInited", "initFinished", "SocketConnected"}));
        QVERIFY(client.proxy.startLumoProcess());
        QVERIFY(!client.proxy.isLogined());

        QObject context;
        int result = -1;
        client.proxy.signIn("alice", "secret", false, "test", &context, [&result](int answer) { result = answer; });
        BECOMES(result, 0);
        QVERIFY(client.proxy.isLogined());
        ZLumoIpcLoginCache login;
        client.proxy.getUserLoginInfo(&login);
        QCOMPARE(login.loginMode, ZLumoIpcLoginCache::TemporaryLogin);
        QVERIFY(!login.ardoKey.isEmpty());

        Receiver receiver;
        client.proxy.asynCallEx("lumoIpcCall", QVariant::fromValue(generic("getUnshownMsgFlag")), &receiver, "onReply");
        client.proxy.requestLumoStatusInfo("lumoLoginStatus", &receiver, "onStatus", test::Patience);
        BECOMES(receiver.replies.size(), size_t(1));
        QVERIFY(receiver.replies[0].ok);
        QCOMPARE(receiver.replies[0].result.state, 0);
        const QJsonObject response =
            QJsonDocument::fromJson(QByteArray::fromStdString(receiver.replies[0].result.resultMap.at("response")))
                .object();
        QVERIFY(response.contains("unreadMsgCount"));
        EVENTUALLY(receiver.status.has_value());
        QCOMPARE(std::get<1>(*receiver.status).value("errorCode").toInt(), 0);

        client.proxy.logout({});
        EVENTUALLY(!client.proxy.isLogined());
        QVERIFY(test::runCloudService({"quit"}));
        EVENTUALLY(client.seen.contains("SocketDisConnected"));
    }

    void badFramesEndTheirConnectionOnly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a frame over 64 MiB")
            << frameHeader(ZIPCFrame::MaxSize + 1, ZIPCFrame::Kind::Call, 1) << "malformed frame";
        QTest::newRow("a reply to a call never made")
            << frameHeader(ZIPCFrame::HeaderSize + 1, ZIPCFrame::Kind::Reply, 99) + QByteArray(1, '\0')
            << "reply to a call that was never made";
    }

    void badFramesEndTheirConnectionOnly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const LoggedEndings logged("closed by this side: " + reason);
        // The services that the proxy starts again for the connections that it hangs up on yield to the listener; the
        // mark is let go of once they have ended.
        os::NamedMutex running(QStringLiteral("zcloudservice serve"));
        QVERIFY(running.tryLock());
        Client client;
        {
            RawListener raw;
            raw.bytes = bytes;
            client.proxy.initLumoIpc();
            // The proxy hangs up, tries again and hangs up again.
            EVENTUALLY(raw.accepted >= 2 && raw.allClosed());
        }
        QVERIFY(client.seen.isEmpty());
        // Its own hang-up, which the log tells from the service's.
        QVERIFY(logged.endings() > 0);

        Server server;
        BECOMES(client.seen, FirstConnection);
        EVENTUALLY(test::startedCloudServices().isEmpty());
    }
};

DROV_TEST_MAIN(TestLumoChannel)
#include "tst_lumochannel.moc"
