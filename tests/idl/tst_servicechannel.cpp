/*
 * Runs a client channel and a server in one process over a local socket and checks how calls,
 * replies, bad frames and lost connections are handled. Each test starts with a new server and one
 * connected client, whose server side is always the first recorded peer. Tests either call through
 * the generated client or write hand-made frames to a raw socket, then spin the event loop until
 * the handler, the peer list or the notices show the outcome. An echoed call serves as a barrier:
 * once it returns, the calls sent before it have been served. The last tests read process maps to
 * see which libraries were loaded.
 */
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcframe.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/zdrovservices.h"
#include "os/paths.h"
#include "support/descriptors.h"
#include "support/eventcount.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QLocalSocket>
#include <QRandomGenerator>
#include <QSet>

#include <optional>

using namespace apache::thrift;
using namespace ardo::zdrov;

using Client = ZIPCClient<zdrovservicesCobClient>;
using StringMap = std::map<std::string, std::string>;

// Client and server share the test's thread, so nothing moves until the event loop runs, and this
// macro runs it while it waits. On a timeout it returns from the enclosing function, so it belongs
// only in functions that return void.
#define AWAIT(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, test::Patience)

namespace {

const QString ServerName = QStringLiteral("Local\\channel-test");
// The largest container that may pass: 65536 entries are accepted and 65537 are refused, in calls
// as in replies.
constexpr int ContainerLimit = 65536;

// For calls whose reply doesn't matter. It calls no recv_ method, so the reply is left unread.
void ignoreReply(zdrovservicesCobClient *) {}

// Answers openFiles and ipcCall at once, docBackup when the test says so and drovGuideLogin never.
class Handler : public zdrovservicesCobSvNull
{
public:
    // Keeps only the items of the latest call and answers with their number, so a test can tell
    // from the reply how many arrived.
    void openFiles(std::function<void(const int32_t &)> done, int64_t, const std::vector<FileItem> &items,
                   const std::string &) override
    {
        files = items;
        done(int32_t(items.size()));
    }
    void ipcCall(std::function<void(const StringMap &)> done, const std::string &method,
                 const StringMap &arguments) override
    {
        // The hook runs before the answer is sent, so a hook that runs a modal loop holds back the
        // reply to its own call, but not the calls behind it.
        if (onCall)
            onCall(method);
        // With no reply set the arguments come straight back, which echoes() relies on. A test
        // that fills the reply can't use echoes() on that connection afterwards.
        done(reply.empty() ? arguments : reply);
    }
    void docBackup(std::function<void(const int64_t &)> done, int64_t, const std::string &) override
    {
        // Storing the completion leaves the call open. The test may run it later, out of order,
        // more than once, or after the connection is gone.
        backups.push_back(done);
    }
    // The completion is dropped, so the client's call stays pending for as long as the connection
    // lasts.
    void drovGuideLogin(std::function<void()>) override {}

    std::vector<FileItem> files;
    std::vector<std::function<void(const int64_t &)>> backups;
    std::function<void(const std::string &)> onCall;
    StringMap reply;
};

class Server : public ZLocalServer
{
public:
    // Weak pointers, so that this record doesn't keep a connection or its handler alive: an
    // expired handler shows that the server has let go of both. Entries are never removed, so an
    // index stays valid after its connection ends.
    struct Peer
    {
        std::weak_ptr<Handler> handler;
        std::weak_ptr<ZIPCServerConnection> connection;
    };

    Server()
        : ZLocalServer(ServerName)
    {
    }

    std::vector<Peer> peers;
    // Ids of the connections that have ended, in the order they ended. Peers that were refused
    // don't appear here.
    QList<quint32> finished;
    bool refuse = false;
    // Given to the handler of each connection as it is accepted.
    std::function<void(const std::string &)> onCall;

protected:
    // Runs once for each peer being accepted. Returning null turns the peer away, and as this
    // happens before anything is recorded, a refused peer shows up neither in the peers nor among
    // the finished.
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        if (refuse)
            return {};
        const auto handler = std::make_shared<Handler>();
        handler->onCall = onCall;
        auto connection = std::make_shared<ZIPCServerConnection>(
            ZIPCProcessor::create<zdrovservicesAsyncProcessor>(handler), descriptor);
        // The id is captured by value because the connection may be on its way out when the signal
        // arrives.
        connect(connection.get(), &ZIPCServerConnection::connectionFinished, this,
                [this, descriptor] { finished << descriptor; });
        peers.push_back({handler, connection});
        return connection;
    }
};

// Writes the channel's notices down as text in the order they come, so that a test can compare the
// whole sequence at once.
struct Notices : ZChannelNotifyHandler
{
    void onConnected() override { seen << "connected"; }
    void onDisconnected() override { seen << "disconnected"; }
    void onError(LocalSocketError error) override { seen << QStringLiteral("error %1").arg(int(error)); }

    QStringList seen;
};

// Matched as plain substrings of the maps. The leading slash ties a name to the start of a file
// name, and leaving off the end lets versioned names such as libssl.so.3 match too.
const QStringList ThriftAndOpenSsl{"/libthrift", "/libssl.so", "/libcrypto.so"};

// Those of the libraries that the process maps.
QStringList mappedOf(qint64 pid, const QStringList &libraries)
{
    // An unreadable maps file would look like one without the libraries. Callers therefore first
    // check that a library they expect is listed.
    const QString maps = QString::fromUtf8(test::readFile(QString("/proc/%1/maps").arg(pid)));
    QStringList mapped;
    std::copy_if(libraries.begin(), libraries.end(), std::back_inserter(mapped),
                 [&](const QString &library) { return maps.contains(library); });
    return mapped;
}

// The default call id suits tests that send a single call or don't look at the replies. Where
// replies are told apart, each frame needs its own id.
QByteArray frame(const QByteArray &message, ZIPCFrame::Kind kind = ZIPCFrame::Kind::Call, quint32 callId = 1)
{
    return ZIPCFrame{kind, callId, message}.encode();
}

// The head of a compact call with sequence id 7.
QByteArray callHead(const QByteArray &method)
{
    // 0x82 marks the compact protocol, 0x21 holds message type 1 (call) above version 1, and 07 is
    // the sequence id. The name's length is written as a single byte, which is a valid varint only
    // up to 127.
    return QByteArray::fromHex("822107") + char(method.size()) + method;
}

// Frames of ipcCall with each method and no arguments.
QByteArray calls(const QList<QByteArray> &methods)
{
    // In each message 0x18 opens field 1 as a string, its length and bytes follow, and a zero byte
    // ends the arguments. The map is left out, so the handler sees it empty.
    QByteArray frames;
    for (const QByteArray &method : methods)
        frames += frame(callHead("ipcCall") + '\x18' + char(method.size()) + method + '\0');
    return frames;
}

} // namespace

class ServiceChannelTest : public QObject
{
    Q_OBJECT

private slots:
    // connectToServer can return before the server has accepted, so the last line waits for the
    // peer to be recorded. From then on index 0 is this client's connection, and peers that a test
    // adds start at 1.
    void init()
    {
        m_server = std::make_unique<Server>();
        QVERIFY(m_server->serve());
        m_notices = std::make_shared<Notices>();
        m_channel = std::make_shared<ZIPCClientChannel>(m_notices);
        m_client = std::make_unique<Client>(m_channel);
        QVERIFY(m_channel->connectToServer(ServerName, 3000));
        AWAIT(m_server->peers.size() == 1);
    }

    // Taken down from the user to the used: the client holds the channel, and the channel is
    // connected to the server.
    void cleanup()
    {
        m_client.reset();
        m_channel.reset();
        m_server.reset();
    }

    void carriesCallsBothWays()
    {
        FileItem item;
        item.id = 3;
        item.file = "/tmp/Überblick 文档 😀.docx";
        item.extraParam = {{"пароль", "naïve"}, {"empty", ""}};
        // Both directions add to one sum: the two items sent to the client give 2 and the one sent
        // to the server gives 1, so 3 means that both replies arrived.
        int opened = 0;
        const auto onOpened = [&](zdrovservicesCobClient *client) { opened += client->recv_openFiles(); };

        const auto documentSide = std::make_shared<Handler>();
        // A processor on the client's channel lets the server call back over the same connection.
        // Both directions are then in use at once, and replies must not be mistaken for calls.
        m_channel->setServiceProcessor(ZIPCProcessor::create<zdrovservicesAsyncProcessor>(documentSide));
        Client back(std::make_shared<ZIPCServerToClientChannel>(m_server->peers[0].connection.lock()));
        back.openFiles(onOpened, 1, {item, item}, "");
        m_client->openFiles(onOpened, 1, {item}, "");

        AWAIT(opened == 3);
        QVERIFY(handler()->files == std::vector{item});
        QVERIFY(documentSide->files == (std::vector{item, item}));
    }

    void carriesMessagesLargerThanTheSocketBuffer()
    {
        QVERIFY(echoes({{"picture", std::string(5'000'000, 'x')}}));
        // The string alone fills the maximum, so with the message's own bytes the frame is too
        // large and the call throws on the sending side. The echo after it shows that the
        // connection is still usable.
        QVERIFY_EXCEPTION_THROWN(m_client->ipcCall(ignoreReply, std::string(ZIPCFrame::MaxSize, 'x'), {}), TException);
        QVERIFY(echoes());
    }

    void matchesLateAndMissingReplies()
    {
        QStringList replies;
        m_client->drovGuideLogin([&](auto *) { replies << "login"; });
        m_client->docBackup([&](auto *client) { replies << QString("a%1").arg(client->recv_docBackup()); }, 1, "a");
        m_client->docBackup([&](auto *client) { replies << QString("b%1").arg(client->recv_docBackup()); }, 2, "b");
        // The echo is answered although three earlier calls are still open, so replies don't have
        // to come in the order of the calls.
        QVERIFY(echoes());
        QVERIFY(replies.isEmpty());

        // The second call is completed first, so b20 comes before a10. Completing it again with 21
        // must have no effect, since its call is already answered.
        handler()->backups.at(1)(20);
        handler()->backups.at(1)(21);
        handler()->backups.at(0)(10);
        QVERIFY(echoes());
        QCOMPARE(replies, QStringList({"b20", "a10"}));
    }

    // The two names differ only in the case of one letter: DocSave is unknown and gets an
    // exception, while docSave is served. The second reply also shows that an unknown method
    // doesn't end the connection.
    void answersAnUnknownMethodWithAnException()
    {
        QLocalSocket socket;
        socket.connectToServer(os::socketPath(ServerName));
        // Byte by byte, so that frames arrive in pieces.
        const QByteArray calls =
            frame(callHead("DocSave") + '\0') + frame(callHead("docSave") + '\0', ZIPCFrame::Kind::Call, 2);
        for (const char byte : calls) {
            socket.putChar(byte);
            QCoreApplication::processEvents();
        }

        // 0x61 holds message type 3 (exception), and 0x1e is the text's length, 30. Then 0x15
        // opens an i32 field, 0x02 is the zigzag form of 1, unknown method, and 0x00 ends the
        // struct.
        const QByteArray exception = QByteArray::fromHex("82610707") + "DocSave\x18\x1eInvalid method name: 'DocSave'"
                                     + QByteArray::fromHex("150200");
        // The length counts the kind, the call id and the message. For the first reply that is 1 +
        // 4 + 46 = 51, or 0x33, and for the second 1 + 4 + 12 = 17, or 0x11. Each reply repeats
        // its call's id, 1 and 2.
        const QByteArray expected = QByteArray::fromHex("000000330100000001") + exception
                                    + QByteArray::fromHex("00000011010000000282410707") + "docSave" + '\0';
        AWAIT(socket.bytesAvailable() >= expected.size());
        QCOMPARE(socket.readAll(), expected);
    }

    void closesOnlyTheConnectionOfABadFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hangUp");

        QByteArray noise(512, 0);
        // A fixed seed gives the same noise on every run, so a failure can be repeated.
        QRandomGenerator random(1);
        std::generate(noise.begin(), noise.end(), [&] { return char(random()); });
        const QByteArray save = callHead("docSave") + '\0';

        // Only a length is sent, 67108865 or one more than 64 MiB, and no body follows. The server
        // has to refuse it on the length alone.
        QTest::newRow("oversized") << QByteArray::fromHex("04000001") << false;
        // The length says 4, but the kind and the call id already take 5 bytes.
        QTest::newRow("shorter than its header") << QByteArray::fromHex("0000000400000000") << false;
        QTest::newRow("unknown kind") << frame(save, ZIPCFrame::Kind(2)) << false;
        // With three bytes missing the server can only wait for more, so this row hangs up to end
        // the stream. The other rows must be closed by the server itself.
        QTest::newRow("truncated frame") << frame(save).chopped(3) << true;
        // The frame is whole, but the message inside lacks the zero byte that ends its arguments.
        QTest::newRow("truncated message") << frame(callHead("docSave")) << false;
        QTest::newRow("empty message") << frame({}) << false;
        QTest::newRow("random stream") << noise << false;
        QTest::newRow("random message") << frame(noise) << false;
        QTest::newRow("reply to nothing") << frame(save, ZIPCFrame::Kind::Reply) << false;
    }

    void closesOnlyTheConnectionOfABadFrame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hangUp);
        QLocalSocket socket;
        socket.connectToServer(os::socketPath(ServerName));
        socket.write(bytes);
        if (hangUp)
            socket.disconnectFromServer();

        // One finished connection and an echo on the first client's together show that only the
        // offender was closed.
        AWAIT(m_server->finished.size() == 1 && socket.state() == QLocalSocket::UnconnectedState);
        AWAIT(m_server->peers.at(1).handler.expired());
        QVERIFY(echoes());
    }

    void limitsContainersInCallsAndReplies()
    {
        // The bound is inclusive, so the reply gets 65537 entries, one more than the limit.
        for (int i = 0; i <= ContainerLimit; ++i)
            handler()->reply[std::to_string(i)];
        std::optional<int> failure;
        const auto readReply = [&](zdrovservicesCobClient *client) {
            try {
                StringMap result;
                client->recv_ipcCall(result);
            } catch (const protocol::TProtocolException &exception) {
                failure = exception.getType();
                // Passed on, so that the channel's own handling of a failed read is run as well.
                // The calls below still go out over this connection, so an oversized reply doesn't
                // end it.
                throw;
            }
        };
        m_client->ipcCall(readReply, "", {});
        AWAIT(failure == protocol::TProtocolException::SIZE_LIMIT);

        int opened = 0;
        const auto onOpened = [&](zdrovservicesCobClient *client) { opened = client->recv_openFiles(); };
        // The list at the limit is answered with 65536. The one above it makes the server close
        // the connection, so its callback never changes the count.
        m_client->openFiles(onOpened, 1, std::vector<FileItem>(ContainerLimit), "");
        m_client->openFiles(onOpened, 1, std::vector<FileItem>(ContainerLimit + 1), "");
        AWAIT(!m_channel->good());
        QCOMPARE(opened, ContainerLimit);
    }

    void aCompletionThatOutlivesItsConnectionDoesNothing()
    {
        bool answered = false;
        m_client->docBackup([&](auto *) { answered = true; }, 1, "a");
        QVERIFY(echoes());
        // Copied out, because the handler that holds it is destroyed along with its connection.
        const auto completion = handler()->backups.at(0);
        const auto back = std::make_shared<ZIPCServerToClientChannel>(m_server->peers[0].connection.lock());
        QVERIFY(back->good());

        // The same call id is waiting on the new connection when the old completion runs.
        QVERIFY(m_channel->connectToServer(ServerName, 3000));
        m_client->docBackup([&](auto *) { answered = true; }, 1, "a");
        AWAIT(m_server->peers[0].handler.expired());
        completion(1);

        QVERIFY(echoes());
        QVERIFY(!answered);
        QVERIFY(!back->good());
        // Ids only grow, so the new connection's id is above that of the finished one and a stale
        // id can't point to it.
        QVERIFY(m_server->peers.at(1).connection.lock()->getSocketDescriptor() > m_server->finished.at(0));
        QCOMPARE(m_notices->seen, QStringList({"connected", "disconnected", "connected"}));
    }

    void aCallBackThatOutlivesItsClientDoesNotRun()
    {
        bool answered = false;
        // The temporary client is gone at the end of this statement, before the event loop can
        // deliver the reply. The channel lives on and has to drop that reply, as its callback
        // refers to a client that no longer exists.
        Client(m_channel).docSave([&](auto *) { answered = true; }, 1);
        QVERIFY(echoes());
        QVERIFY(!answered);
    }

    void deliversTheLastCallsOfAPeerThatHasGone()
    {
        QStringList methods;
        handler()->onCall = [&](const std::string &method) { methods << method.c_str(); };
        m_client->ipcCall(ignoreReply, "first", {});
        m_client->ipcCall(ignoreReply, "goodbye", {});
        m_channel->disconnectFromServer();
        // The server hasn't run since the client hung up and still holds the connection. Writing
        // to the peer that has gone must not lose the two calls that are waiting to be read.
        Client(std::make_shared<ZIPCServerToClientChannel>(m_server->peers[0].connection.lock()))
            .queryQuit(ignoreReply);

        AWAIT(m_server->finished.size() == 1);
        QCOMPARE(methods, QStringList({"first", "goodbye"}));
    }

    void keepsOrderAndGoesOnInsideAModalLoop()
    {
        QStringList events;
        QEventLoop modal;
        // "posted" must be heard before "open", so what one call posts is handled before the next
        // call. "close" can only arrive while modal.exec() is running, so calls must also be
        // delivered inside a nested loop, or the test would never get out of it.
        handler()->onCall = [&](const std::string &method) {
            events << method.c_str();
            if (method == "post")
                QTimer::singleShot(0, this, [&] { events << "posted"; });
            else if (method == "open")
                modal.exec();
            else
                modal.quit();
        };
        for (const char *method : {"post", "open", "close"})
            m_client->ipcCall(ignoreReply, method, {});

        AWAIT(events.size() == 4);
        QCOMPARE(events, QStringList({"post", "posted", "open", "close"}));
    }

    // Calls that a peer sent before it was accepted take effect as it is, one after another with no event in between,
    // until one's receiver posts something or runs a loop of its own: what it posted is handled first, and the calls
    // after it follow from the event loop, one a turn. A bad frame or the end of the stream after them closes the
    // connection once they are served. In "turns", " | " stands between two calls that an event came between.
    void servesTheCallsThatWaitedForTheAccept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QString>("turns");
        QTest::addColumn<bool>("closes");

        const QByteArray bad = frame(callHead("docSave") + '\0', ZIPCFrame::Kind(2));
        QTest::newRow("together") << calls({"a", "b", "c"}) << false << "a b c" << false;
        QTest::newRow("a receiver posts")
            << calls({"a", "post", "b", "c"}) << false << "a post | posted | b | c" << false;
        QTest::newRow("a modal loop") << calls({"a", "open", "b", "close", "c"}) << false << "a open | b | close | c"
                                      << false;
        QTest::newRow("a bad frame after them") << calls({"a", "b"}) + bad + calls({"c"}) << false << "a b" << true;
        QTest::newRow("the end of the stream after them") << calls({"a", "b"}) << true << "a b" << true;
    }

    void servesTheCallsThatWaitedForTheAccept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hangUp);
        QFETCH(QString, turns);
        QFETCH(bool, closes);

        test::EventCount events;
        QString heard;
        int heardCount = 0;
        int lastCount = -1;
        // Compares the event count with the one at the previous entry: if it is unchanged, no
        // event came between the two and a space is enough, otherwise a bar is put there. The
        // first entry gets no separator.
        const auto hear = [&](const QString &what) {
            if (heardCount++ > 0)
                heard += events.count() == lastCount ? " " : " | ";
            heard += what;
            lastCount = events.count();
        };
        QEventLoop modal;
        // Set on the server, as the peer's handler doesn't exist until the connection is accepted.
        // The first client's handler was made before this and has no hook, so the echo below isn't
        // heard.
        m_server->onCall = [&](const std::string &method) {
            hear(QString::fromStdString(method));
            if (method == "post")
                QMetaObject::invokeMethod(
                    this, [&] { hear("posted"); }, Qt::QueuedConnection);
            else if (method == "open")
                modal.exec();
            else if (method == "close")
                modal.quit();
        };
        // All is sent before the event loop has run, and so before the server has accepted the connection.
        QLocalSocket socket;
        socket.connectToServer(os::socketPath(ServerName));
        QVERIFY(socket.waitForConnected(0));
        socket.write(bytes);
        QVERIFY(socket.flush());
        if (hangUp)
            socket.disconnectFromServer();
        // Still only the client from init(): the raw socket has connected and sent everything, but
        // hasn't been accepted.
        QCOMPARE(m_server->peers.size(), size_t(1));

        // The entries are the words without the bars. "a post | posted | b | c" splits into 8
        // parts, 3 of them bars, which leaves 5 entries.
        AWAIT(heardCount == turns.split(' ').size() - turns.count('|'));
        if (closes)
            AWAIT(m_server->finished.size() == 1);
        QVERIFY(echoes());
        QCOMPARE(heard, turns);
        QCOMPARE(m_server->finished.size(), closes ? 1 : 0);
    }

    // Every peer that waits is accepted before the calls that waited with them are served: what a call sends to all
    // the peers, as a broadcast, reaches those that connected after it was sent and before it was served.
    void acceptsEveryWaitingPeerBeforeServingAny()
    {
        std::optional<size_t> peersAtCall;
        m_server->onCall = [&](const std::string &) { peersAtCall = m_server->peers.size(); };
        QLocalSocket caller;
        caller.connectToServer(os::socketPath(ServerName));
        QVERIFY(caller.waitForConnected(0));
        caller.write(calls({"a"}));
        QVERIFY(caller.flush());
        QLocalSocket later;
        later.connectToServer(os::socketPath(ServerName));
        QVERIFY(later.waitForConnected(0));

        AWAIT(peersAtCall.has_value());
        // The client from init(), the caller and the later peer.
        QCOMPARE(*peersAtCall, size_t(3));
    }

    void reportsALostServerAndReplacesOnlyAnAbandonedSocket()
    {
        bool answered = false;
        m_client->docBackup([&](auto *) { answered = true; }, 1, "a");
        // While a server is listening, a second one can't take over its name.
        QVERIFY(!Server().serve());

        // Moved aside, the socket's file outlasts the server, as it does after a crash.
        const QString path = os::socketPath(ServerName);
        QVERIFY(QDir().rename(path, path + ".kept"));
        m_server.reset();
        AWAIT(m_notices->seen.size() == 2);
        // With the file moved away there is nothing to connect to, which gives error 2. Once it is
        // back but nobody listens on it, the next attempt gives error 0.
        QVERIFY(!m_channel->connectToServer(ServerName, 3000));
        QVERIFY(QDir().rename(path + ".kept", path));
        QVERIFY(!m_channel->connectToServer(ServerName, 3000));

        // The abandoned file is still in place here, so serve() has to replace it instead of
        // failing as it did against the running server.
        m_server = std::make_unique<Server>();
        QVERIFY(m_server->serve());
        QVERIFY(m_channel->connectToServer(ServerName, 3000));
        QVERIFY(echoes());
        QVERIFY(!answered);
        QCOMPARE(m_notices->seen, QStringList({"connected", "disconnected", "error 2", "error 0", "connected"}));
    }

    // Each connection, whichever side ends it, and each peer that the server turns away give back their sockets; the
    // system reuses their descriptors, the server never their ids.
    void givesBackTheSocketsOfEveryConnection()
    {
        const QStringList before = test::openSockets();
        for (int round = 1; round <= 50; ++round) {
            // Connecting again replaces the channel's connection, so each round finishes exactly
            // one. The echo makes sure that the new one is accepted before the server starts to
            // refuse.
            QVERIFY(m_channel->connectToServer(ServerName, 3000));
            QVERIFY(echoes());
            m_server->refuse = true;
            QLocalSocket turnedAway;
            turnedAway.connectToServer(os::socketPath(ServerName));
            AWAIT(turnedAway.state() == QLocalSocket::UnconnectedState);
            m_server->refuse = false;
            AWAIT(m_server->finished.size() == round);
        }
        m_server->peers.back().connection.lock()->close();
        AWAIT(!m_channel->good() && m_server->finished.size() == 51);
        // The count taken at the start includes both ends of the client's connection. Now both are
        // closed, hence two fewer, and anything above that would be a leak.
        QCOMPARE(test::openSockets().size(), before.size() - 2);
        const QSet<quint32> ids(m_server->finished.begin(), m_server->finished.end());
        QCOMPARE(ids.size(), 51);
        QVERIFY(!ids.contains(0));
    }

    // The members of Thrift's runtime that the services use are the suite's own: nothing loads Thrift's shared library,
    // nor the OpenSSL that it links.
    void loadsNeitherThriftNorOpenSsl()
    {
        QVERIFY(test::readFile("/proc/self/maps").contains("libzdrovservices.so"));
        QCOMPARE(mappedOf(QCoreApplication::applicationPid(), ThriftAndOpenSsl), QStringList());
    }

    // Nor do the programs map Qt's network library, which only the agreement documents' download needs, or the
    // Kerberos libraries that it links: the channels and the start-up server have sockets of their own.
    void programsAtRestLoadNoNetworkLibrary()
    {
        test::SuiteRun run;
        // Nor the web engine or the web channel, which only the web module links, and no render process runs.
        const QStringList shunned =
            ThriftAndOpenSsl
            + QStringList{"/libQt5Network.so", "/libgssapi_krb5.so", "/libQt5WebEngine", "/libQt5WebChannel.so"};
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        // Shows that the maps could be read and belong to the right program, without which the
        // empty list below would prove nothing.
        QVERIFY(test::readFile(QString("/proc/%1/maps").arg(shell->processId())).contains("libzdrovane.so"));
        QCOMPARE(mappedOf(shell->processId(), shunned), QStringList());
        for (const qint64 pid : run.processes())
            QVERIFY(!test::readFile(QString("/proc/%1/cmdline").arg(pid)).contains("QtWebEngineProcess"));

        test::writeFile(run.path("a.docx"), "words");
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("words"));
        const QList<qint64> documents = run.processes("--app=ardo");
        QCOMPARE(documents.size(), 1);
        QVERIFY(test::readFile(QString("/proc/%1/maps").arg(documents[0])).contains("libzdrovservices.so"));
        QCOMPARE(mappedOf(documents[0], shunned), QStringList());
        // Checked again, since opening a document could have made the shell load something late.
        QCOMPARE(mappedOf(shell->processId(), shunned), QStringList());
    }

private:
    // Null once the first connection has ended, so fetch what is needed from it before that.
    std::shared_ptr<Handler> handler() const { return m_server->peers.at(0).handler.lock(); }

    // Makes a round trip, which also shows that all earlier calls were served.
    bool echoes(const StringMap &arguments = {{"key", "value"}})
    {
        // Shared with the callback, which may still run after this function has timed out and
        // returned. The arguments must not be empty, as an empty result counts as no reply yet.
        const auto result = std::make_shared<StringMap>();
        m_client->ipcCall([result](zdrovservicesCobClient *client) { client->recv_ipcCall(*result); }, "", arguments);
        return QTest::qWaitFor([&] { return !result->empty(); }, test::Patience) && *result == arguments;
    }

    std::unique_ptr<Server> m_server;
    std::shared_ptr<Notices> m_notices;
    std::shared_ptr<ZIPCClientChannel> m_channel;
    std::unique_ptr<Client> m_client;
};

DROV_GUI_TEST_MAIN(ServiceChannelTest)
#include "tst_servicechannel.moc"
