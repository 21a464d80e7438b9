/*
 * Tests the thrift traffic between the shell's process host and its document processes, in both
 * directions and within one program. Process plays a peer whose calls turn into ZDrovProcessHost
 * signals, Document is the service that the peer offers in return, and Link adds the client
 * through which the shell calls that service. Replies to the shell go to receivers tied to a
 * QObject. Some cases leave the connection out and use a handler or a bound component directly.
 * The host that listens as "host" is shared by the cases, so what an earlier connection still
 * causes must not be mistaken for the current one's.
 */
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/zdrovservices.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/host/zdrovserviceshandler.h"
#include "resourcemanagement/host/zdrovserviceshandler_p.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "support/eventcount.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <thrift/protocol/TCompactProtocol.h>

using namespace ardo::zdrov;
using namespace std::string_literals;
using TextMap = ZDrovServicesCobClient::TextMap;
using Done = std::function<void(zdrovservicesCobClient *)>;
using Call = std::function<void(zdrovservicesCobClient &, const Done &)>;
// Lets a Call travel through a QVariant, as test data columns and QFETCH require.
Q_DECLARE_METATYPE(Call)

#define CALL(method, ...) Call([](zdrovservicesCobClient &shell, const Done &done) { shell.method(done, __VA_ARGS__); })

namespace {

// Needs more than 32 bits: cut to its low half it would arrive as 7.
constexpr qint64 Wid = 0x1'0000'0007;
// In two's complement this is 0x80000000ffffffff, so its low half alone would read as -1.
constexpr qint64 NegativeId = -0x7fff'ffff'0000'0001;

void ignoreReply(zdrovservicesCobClient *) {}

/// A document process that keeps the shell's requests to open files, for the test to answer.
class Document : public zdrovservicesCobSvNull
{
public:
    // Keeps the callback instead of calling it, so the reply leaves only when the test calls
    // answerOpen.
    void openFiles(std::function<void(const int32_t &)> answer, int64_t, const std::vector<FileItem> &items,
                   const std::string &) override
    {
        files = items;
        answerOpen = std::move(answer);
    }

    // Echoes the arguments with the method's name added under "method", which would replace an
    // argument of that key. A call "second" with ä = ö returns both entries.
    void ipcCall(std::function<void(const std::map<std::string, std::string> &)> answer, const std::string &method,
                 const std::map<std::string, std::string> &arguments) override
    {
        auto result = arguments;
        result["method"] = method;
        answer(result);
    }

    // Drops the callback, so the caller never hears back.
    void queryCloseSubWindow(std::function<void(const int32_t &)>, int64_t, bool, bool, const std::string &) override {}
    // Derives from std::exception, so its text can be passed on as the reason; the int thrown
    // below carries none.
    void docSave(std::function<void()>, int64_t) override { throw std::runtime_error("disk on fire"); }
    void syncBackupSettings(std::function<void()>, const std::map<std::string, std::string> &) override { throw 0; }

    std::vector<FileItem> files;
    std::function<void(const int32_t &)> answerOpen;
};

/// Answers every call with the exception for a method that it does not know.
class IgnorantProcessor : public zdrovservicesAsyncProcessor
{
public:
    using zdrovservicesAsyncProcessor::zdrovservicesAsyncProcessor;
    using Protocol = apache::thrift::protocol::TProtocol;

    void dispatchCall(std::function<void(bool)> done, Protocol *in, Protocol *out, const std::string &,
                      int32_t sequence) override
    {
        // Swaps the name before the base class looks it up, but keeps the sequence id, so the
        // exception goes back as the answer to the call that was made.
        zdrovservicesAsyncProcessor::dispatchCall(done, in, out, "unknown", sequence);
    }
};

struct Process
{
    explicit Process(const QString &serverName)
    {
        // Set before connecting, so that a request from the shell finds the service in place
        // however early it comes.
        channel->setServiceProcessor(ZIPCProcessor::create<zdrovservicesAsyncProcessor>(document));
        QVERIFY(channel->connectToServer(serverName, test::Patience));
    }

    /// Returns when the shell has dealt with all earlier calls.
    void sync()
    {
        bool answered = false;
        // Serves as a marker: calls on one connection are dealt with in order, so its answer
        // implies that those before it are done. It says nothing about other connections.
        shell.clientConnected([&](auto *) { answered = true; });
        EVENTUALLY(answered);
    }

    const std::shared_ptr<Document> document = std::make_shared<Document>();
    const std::shared_ptr<ZIPCClientChannel> channel = std::make_shared<ZIPCClientChannel>();
    // Built from the channel, which therefore has to be declared first.
    ZIPCClient<zdrovservicesCobClient> shell{channel};
};

/// A process with the way back into it, but without the proxy through which the shell would find that.
class Link : private ZLocalServer
{
public:
    explicit Link(ZDrovProcessHost &host)
        : ZLocalServer("link")
        , m_host(host)
    {
        serve();
        // Connecting has to follow serve(), which is why the process is an optional and not a
        // plain member.
        process.emplace("link");
        // The client appears once createConnection() has run for the incoming connection.
        EVENTUALLY(client);
    }

    // A test can reset this to end the peer while the client stays.
    std::optional<Process> process;
    std::unique_ptr<ZDrovServicesCobClient> client;

private:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        const auto connection = m_host.incomingConnection(descriptor);
        // Wraps the connection that carries the peer's own calls, so requests and replies share
        // one stream with them.
        client = std::make_unique<ZDrovServicesCobClient>(std::make_shared<ZIPCServerToClientChannel>(connection));
        return connection;
    }

    ZDrovProcessHost &m_host;
};

// Returns the first method of that name, or an invalid one if there is none; a spy on that records
// nothing and the test fails on its size.
QMetaMethod signalNamed(const QByteArray &name)
{
    const QMetaObject &meta = ZDrovProcessHost::staticMetaObject;
    for (int i = 0; i < meta.methodCount(); ++i) {
        if (meta.method(i).name() == name)
            return meta.method(i);
    }
    return {};
}

} // namespace

class ProcessHostTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without a comparator QVariant does not compare two TextMap values by content, as the
        // cloudFileStateChanged row needs.
        QMetaType::registerEqualsComparator<TextMap>();
        QVERIFY(!m_host.isServerListening());
        m_host.initServer("host");
        QVERIFY(m_host.isServerListening());
    }

    // Each row is named after the expected signal, which the test looks up by that tag. The call
    // may have another name, as helpInfoRequested does.
    void callsBecomeSignals_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QVariantList>("arguments");
        const auto row = [](const char *signal, const Call &call, const QVariantList &arguments) {
            QTest::newRow(signal) << call << arguments;
        };

        // Text ends at an embedded NUL, so the title arrives as "Größe", while both ids keep all
        // 64 bits.
        row("subWindowAdded", CALL(subWindowAdded, Wid, NegativeId, "Größe\0cut"s, "/a", true, false, true),
            {Wid, NegativeId, "Größe", "/a", true, false, true});
        // The application's name turns into its page type, here "calq" into 4.
        row("setModal", CALL(setModal, "calq", true, false, Wid), {4, true, false, Wid});
        // An empty name gives type 96. Unlike the title above, this text keeps its NUL and what
        // follows.
        row("applicationDestroyed", CALL(applicationDestroyed, "", true, "a\0b"s),
            {96, true, QString::fromStdString("a\0b"s)});
        row("mainWindowAdded", CALL(mainWindowAdded, "slyd", 9, Wid, true, ""), {"slyd", 9, Wid, true, ""});
        // The last flag is not passed on with the signal.
        row("mainWindowVisible", CALL(mainWindowVisible, Wid, false, true), {Wid, false});
        // The signal's third value, false, has no counterpart in the call.
        row("showSaveAsDialog", CALL(showSaveAsDialog, Wid, 2), {Wid, 2, false});
        // Both keys are cut to "k" and so collide; the later entry wins, which leaves "2".
        row("cloudFileStateChanged", CALL(cloudFielStateChanged, "f", {{"k\0a"s, "1"}, {"k\0b"s, "2"}}),
            {"f", QVariant::fromValue(TextMap{{"k", "2"}})});
        row("openBackupcenter", CALL(openBackupCenter, "p", {{"k", "v\0w"s}}), {"p", QVariantMap{{"k", "v"}}});
        // Empty names are kept here, whereas the next row drops them from its list.
        row("drovNewFiles", CALL(drovNewFiles, Wid, {"", "b"}, "ardo"), {Wid, QStringList{"", "b"}, "ardo"});
        row("sendDragFiles", CALL(sendDragFiles, {"", "b"}, Wid, ""), {QStringList{"b"}, Wid, ""});
        // Parameter values are base64 and become raw bytes. The stray question mark is passed
        // over, and the zero byte at the end survives.
        row("drovOpenFiles", CALL(drovOpenFiles, Wid, {"/a"}, {{"k", "/wA?="}}, "ardo", ""),
            {Wid, QStringList{"/a"}, QVariantMap{{"k", QByteArray("\xff\0", 2)}}, "ardo", ""});
        // The last argument is base64 too, but ends up as text read from UTF-8.
        row("drovRunApp", CALL(drovRunApp, "id", "src", "w6Q="), {"id", "src", "ä"});
        row("drovRequestHelpInfo", CALL(helpInfoRequested, "who"), {"who"});
        // The name "ardo" becomes 3, and -1 arrives as the unsigned 0xffffffff.
        row("signalNotifyDrovHandleFileOpenningInfo", CALL(notifyDrovHandleFileOpenningInfo, "ardo", 1, -1, "{}"),
            {3, 1, 0xffff'ffffu, "{}"});
    }

    void callsBecomeSignals()
    {
        QFETCH(Call, call);
        QFETCH(QVariantList, arguments);
        // Has to exist before the call is made, or the signal could be missed.
        const QSignalSpy spy(&m_host, signalNamed(QTest::currentDataTag()));
        Process process("host");
        bool answered = false;
        call(process.shell, [&](auto *) { answered = true; });
        process.sync();
        // No wait is needed, since the marker sent by sync() is answered after this call.
        QVERIFY(answered);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first(), arguments);
    }

    // A peer that knows the service in another version: a field of another type is passed over like one that the
    // call does not declare, nested records and lists included, and a field that is missing is read as empty.
    void aCallReadsPastFieldsItDoesNotKnow()
    {
        using namespace apache::thrift::protocol;
        const QSignalSpy spy(&m_host, &ZDrovProcessHost::mainWindowAdded);
        Process process("host");
        const auto message = std::make_shared<ZIPCChannel::Buffer>();
        // Written field by field, because the generated client can only send the fields and types
        // that it declares.
        TCompactProtocol out(message);
        out.writeMessageBegin("mainWindowAdded", T_CALL, 0);
        out.writeStructBegin("");
        out.writeFieldBegin("", T_I32, 1); // appName is a string
        out.writeI32(7);
        out.writeFieldEnd();
        // The call takes five arguments, so 9 is unknown to it. The reader has to skip the struct
        // to its very end, or it would take the inner list for the fields that follow.
        out.writeFieldBegin("", T_STRUCT, 9);
        out.writeStructBegin("");
        out.writeFieldBegin("", T_LIST, 1);
        out.writeListBegin(T_STRING, 2);
        out.writeString("a");
        out.writeString("b");
        out.writeListEnd();
        out.writeFieldEnd();
        out.writeFieldStop();
        out.writeStructEnd();
        out.writeFieldEnd();
        // Lower than the id before it: fields are matched by number and need not come in rising
        // order.
        out.writeFieldBegin("", T_I64, 3);
        out.writeI64(Wid);
        out.writeFieldEnd();
        out.writeFieldBegin("", T_BOOL, 4);
        out.writeBool(true);
        out.writeFieldEnd();
        // Fields 2 and 5 were never written, so they show up below as 0 and an empty string, like
        // field 1 with its wrong type.
        out.writeFieldStop();
        out.writeStructEnd();
        out.writeMessageEnd();

        ZIPCChannel::Buffer reply;
        bool answered = false;
        // Sends the raw message past the generated client. Only the arrival of an answer matters
        // here, so the reply is not decoded.
        process.channel->sendAndRecvMessage([&] { answered = true; }, message.get(), &reply);
        process.sync();
        QVERIFY(answered);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first(), (QVariantList{QString(), qint64(0), Wid, true, QString()}));
    }

    // The compact reply of a served call: its name, the call's sequence id as it came, whatever its value, and a
    // record that holds nothing but the field stop.
    void aReplyCarriesTheCallsNameAndSequenceId_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray name = "subWindowAdded";
        QTest::newRow("7") << 7 << QByteArray::fromHex("8241070e") + name + '\0';
        QTest::newRow("0") << 0 << QByteArray::fromHex("8241000e") + name + '\0';
        // The id is written seven bits to a byte, so 7 and 0 take one byte each, while -1 has all
        // 32 bits set and takes five.
        QTest::newRow("-1") << -1 << QByteArray::fromHex("8241ffffffff0f0e") + name + '\0';
    }

    void aReplyCarriesTheCallsNameAndSequenceId()
    {
        QFETCH(int, sequence);
        QFETCH(QByteArray, expected);
        using namespace apache::thrift::protocol;
        Process process("host");
        const auto message = std::make_shared<ZIPCChannel::Buffer>();
        TCompactProtocol out(message);
        out.writeMessageBegin("subWindowAdded", T_CALL, sequence);
        out.writeStructBegin("");
        // The call carries no arguments at all and is still served, with each of them read as
        // empty.
        out.writeFieldStop();
        out.writeStructEnd();
        out.writeMessageEnd();

        ZIPCChannel::Buffer reply;
        bool answered = false;
        process.channel->sendAndRecvMessage([&] { answered = true; }, message.get(), &reply);
        EVENTUALLY(answered);
        // Compared in hex so that a mismatch prints legibly.
        QCOMPARE(QByteArray::fromStdString(reply.getBufferAsString()).toHex(), expected.toHex());
    }

    void someCallsGetNoReplyOrNoSignal()
    {
        const QSignalSpy logins(&m_host, &ZDrovProcessHost::drovGuideLogin);
        const QSignalSpy actions(&m_host, &ZDrovProcessHost::notifyGeneralRecommendActionMsg);
        const QSignalSpy drags(&m_host, &ZDrovProcessHost::sendDragFiles);
        Process process("host");
        int replies = 0;
        const Done count = [&](auto *) { ++replies; };

        process.shell.queryQuit(count);
        process.shell.queryDocInfo(count, 1);
        process.shell.drovGuideLogin(count);
        process.shell.notifyGeneralRecommendActionMsg(count, "");
        process.shell.notifyGeneralRecommendActionMsg(count, "go");
        // Once the marker is answered the calls above have been dealt with, so a count of 0 means
        // no reply rather than none yet.
        process.sync();
        QCOMPARE(replies, 0);
        QCOMPARE(logins.size(), 1);
        // Two were sent, but the one with an empty message raises no signal.
        QCOMPARE(actions.size(), 1);

        // Dropping the empty name leaves no file to report, so the call is answered without a
        // signal.
        process.shell.sendDragFiles(count, {""}, Wid, "");
        process.sync();
        QCOMPARE(replies, 1);
        QVERIFY(drags.isEmpty());
    }

    // With a null host there is nothing to raise signals on. The first two calls are answered all
    // the same; the last two get no reply here either, as with a host.
    void withoutAHostOnlyTheUnansweredCallsStayUnanswered()
    {
        const auto handler = createDirectServicesHandler(nullptr);
        int replies = 0;
        const auto done = [&] { ++replies; };
        handler->notifyGuideLoginFinished(done, "login", "guide");
        handler->clientError(done, true);
        handler->drovGuideLogin(done);
        handler->notifyGeneralRecommendActionMsg(done, "go");
        QCOMPARE(replies, 2);
    }

    void eachConnectionHasItsIdAndEndsAfterItsLastCall()
    {
        // Ends the connections together with this case, because the lambdas refer to its locals
        // while m_host lives on.
        QObject context;
        QStringList events;
        QList<int> ids;
        connect(&m_host, &ZDrovProcessHost::applicationConnected, &context, [&](int, int id) { ids << id; });
        connect(&m_host, &ZDrovProcessHost::applicationDestroyed, &context, [&] { events << "destroyed"; });
        connect(&m_host, &ZDrovProcessHost::clientDisconnected, &context, [&](int id) {
            // Connections from earlier cases may end only now, so ids that were not announced here
            // are passed over.
            if (ids.contains(id))
                events << QString::number(id);
        });

        // A server that listens keeps its name.
        m_host.initServer("another");
        // Both still reach the old name, so the second initServer() changed nothing.
        Process first("host"), second("host");
        for (Process *process : {&first, &second}) {
            process->shell.applicationConnected(ignoreReply, "ardo", "");
            // Waiting for each in turn makes ids[0] belong to first and ids[1] to second.
            process->sync();
        }
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids[0] != ids[1]);

        second.shell.applicationDestroyed(ignoreReply, "ardo", false, "");
        // Disconnects without waiting for the call above, whose signal must still be heard before
        // the end of the connection.
        second.channel->disconnectFromServer();
        BECOMES(events, QStringList({"destroyed", QString::number(ids[1])}));
        // The other connection goes on answering.
        first.sync();
    }

    void aReplyNeverOvertakesAnEarlierSignal()
    {
        Link link(m_host);
        QObject context;
        QStringList events, expected;
        connect(&m_host, &ZDrovProcessHost::subWindowAdded, &context,
                [&](qint64, qint64 id) { events << QString::number(id); });

        QVERIFY(link.client->openFiles(Wid, {{-5, "/ä.docx", true, {{"k", "v"}}}}, {},
                                       {&context, [&](qint32 result) { events << QString("reply %1").arg(result); }}));
        Document &document = *link.process->document;
        // The request has to be in the document's hands before the test can answer it.
        EVENTUALLY(document.answerOpen);
        const FileItem &file = document.files.at(0);
        QVERIFY(file.id == -5 && file.file == "/ä.docx" && file.bEnableMacros && file.extraParam.at("k") == "v");

        // All of this reaches the shell in one read.
        for (int id = 0; id < 50; ++id) {
            link.process->shell.subWindowAdded(ignoreReply, Wid, id, "", "", true, false, false);
            expected << QString::number(id);
        }
        document.answerOpen(7);
        expected << "reply 7";
        // Waits for the number only, 50 signals and one reply, so that the next line can judge the
        // order.
        BECOMES(events.size(), expected.size());
        QCOMPARE(events, expected);
    }

    // A document process's call reaches its receivers right after its answer, without a turn of the event loop in
    // between; a call that is always raised from the event loop holds up its peer's later calls, which keep their
    // order.
    void aCallTakesEffectAtOnceUnlessItsPeersEarlierCallsWait()
    {
        ZDrovServicesHandler handler(&m_host, 5);
        QObject context;
        QStringList events;
        connect(&m_host, &ZDrovProcessHost::subWindowAdded, &context,
                [&](qint64, qint64 id) { events << QString("added %1").arg(id); });
        connect(&m_host, &ZDrovProcessHost::subWindowTitleChanged, &context,
                [&](qint64, qint64 id) { events << QString("title %1").arg(id); });
        // The id is captured by value, as the returned callback outlives the parameter.
        const auto answer = [&](int id) { return [&events, id] { events << QString("answer %1").arg(id); }; };

        handler.subWindowAdded(answer(1), Wid, 1, "", "", true, false, false);
        // Nothing has run the event loop since the call, so both entries were made inside it.
        QCOMPARE(events, QStringList({"answer 1", "added 1"}));

        handler.subWindowTitleChanged(answer(2), Wid, 2, "t");
        handler.subWindowAdded(answer(3), Wid, 3, "", "", true, false, false);
        // Call 3 would take effect at once on its own, but call 2 is waiting ahead of it. Answers
        // are not held up, only signals.
        QCOMPARE(events, QStringList({"answer 1", "added 1", "answer 2", "answer 3"}));
        BECOMES(events.size(), 6);
        QCOMPARE(events.mid(4), QStringList({"title 2", "added 3"}));

        // With nothing left waiting, calls take effect at once again.
        handler.subWindowAdded(answer(4), Wid, 4, "", "", true, false, false);
        QCOMPARE(events.mid(6), QStringList({"answer 4", "added 4"}));
    }

    // A document process's first calls, sent as it connects and before the shell has accepted it, take effect as the
    // shell accepts it, in order, with nothing of the event loop between the process's announcement and its window's.
    void aProcesssFirstCallsTakeEffectAsItIsAccepted()
    {
        QObject context;
        QStringList heard;
        QList<int> seen;
        test::EventCount events;
        connect(&m_host, &ZDrovProcessHost::applicationConnected, &context, [&] {
            heard << "connected";
            seen << events.count();
        });
        connect(&m_host, &ZDrovProcessHost::mainWindowAdded, &context, [&](const QString &, qint64 pageId) {
            heard << QString("window %1").arg(pageId);
            seen << events.count();
        });

        Process process("host");
        process.shell.applicationConnected(ignoreReply, "ardo", "");
        process.shell.mainWindowAdded(ignoreReply, "ardo", 9, Wid, true, "");
        BECOMES(heard.size(), 2);
        QCOMPARE(heard, QStringList({"connected", "window 9"}));
        // Equal counts mean that no event was handled between the two signals.
        QCOMPARE(seen[1], seen[0]);
    }

    void repliesReachOnlyLiveReceivers()
    {
        Link link(m_host);
        QList<TextMap> results;
        const auto keep = [&](const TextMap &result) { results << result; };
        {
            // Destroyed at the end of the block, before its reply can arrive, so that result must
            // be dropped.
            const QObject gone;
            link.client->ipcCall("first", {}, {&gone, keep});
        }
        link.client->ipcCall("second", {{"ä", "ö"}}, {this, keep});
        EVENTUALLY(!results.isEmpty());
        // Replies come in order, so the first would be in the list by now had it been delivered.
        QCOMPARE(results, QList<TextMap>({{{"method", "second"}, {"ä", "ö"}}}));

        link.process.reset();
        EVENTUALLY(!link.client->isGood());
        // Once the peer is gone a request is refused at once, with false as the result.
        QVERIFY(!link.client->ipcCall("third", {}));
        // A type without a connected process still yields an object to call, whose requests report
        // false.
        QVERIFY(!clientFor(3)->docSave(1));
    }

    void anUnreadableReplyIsLoggedAsAFailure()
    {
        Link link(m_host);
        // Replaces the processor set by Process, so that every later call is answered with an
        // exception.
        link.process->channel->setServiceProcessor(ZIPCProcessor::create<IgnorantProcessor>(link.process->document));
        QString outcome;
        // Of its two callbacks only the one for failure runs, and the failures arrive in the order
        // of the calls.
        link.client->docSave(1, {this, [&] { outcome += "saved"; }, [&] { outcome += "failed"; }});
        link.client->queryDocInfo(1, {this, [&](const auto &) { outcome += "read"; }, [&] { outcome += " twice"; }});
        BECOMES(outcome, "failed twice");
        EVENTUALLY(test::logText().contains("ProcessHostTest::anUnreadableReplyIsLoggedAsAFailure"));

        // A receiver that has gone still names the call; a caller that names its class is the tag as it stands.
        {
            const QObject gone;
            link.client->docSaveAs(1, {&gone, {}, {}, "goneReceiver"});
        }
        link.client->docSaveAs(1, {this, {}, {}, "ZDrovArdoSubPage::docSaveAs"});
        EVENTUALLY(test::logText().contains("Error [QObject::goneReceiver] "));
        EVENTUALLY(test::logText().contains("Error [ZDrovArdoSubPage::docSaveAs] "));
    }

    void aPageTypeHasAClientWhileItsProcessIsConnected()
    {
        constexpr auto Type = ZDrovPluginWidget::pageCalq;
        // The application's own host is needed here, as the static getGoodCobClient() takes no
        // host to search.
        ZDrovProcessHost *host = drovApp->processHost();
        ZDrovClientProcessProxy *proxy = drovApp->resourceManager()->clientProcessMgr()->getClientProcessProxy(Type);
        proxy->setStatus(ZDrovClientProcessProxy::StatusStarting);
        Link link(*host);
        // The connection alone is not enough: until the process announces its name, it belongs to
        // no page type.
        QVERIFY(!ZDrovProcessHost::getGoodCobClient(Type));

        link.process->shell.applicationConnected(ignoreReply, "calq", "");
        link.process->sync();
        const auto client = ZDrovProcessHost::getGoodCobClient(Type);
        QVERIFY(client && client == clientFor(Type));
        QVERIFY(!host->cobClient(ZDrovPluginWidget::pageArdo));
        QVERIFY(client->openFiles(Wid, {}, {}));
        EVENTUALLY(link.process->document->answerOpen);

        link.process.reset();
        EVENTUALLY(!host->cobClient(Type));
        // The client taken earlier outlives the lookup entry and can still be asked.
        QVERIFY(!client->isGood());
    }

    void aWindowThatNoPageHostsHasNoPageType()
    {
        Process process("host");
        int type = 0;
        // The result has to be read inside the callback, when the reply is in. As type starts at
        // 0, a -1 can only come from there.
        process.shell.getCurrentDrovPageType([&](auto *shell) { type = shell->recv_getCurrentDrovPageType(); }, Wid);
        BECOMES(type, -1);
    }

    void aBoundComponentIsCalledAtOnce()
    {
        ZDrovDirectCallBinder *binder = m_host.queryDrovClientBinder("calq");
        // Each name has its own binder, and asking again for the same name returns the same one.
        QVERIFY(m_host.queryDrovClientBinder("ardo") != binder);
        QCOMPARE(m_host.queryDrovClientBinder("calq"), binder);
        QCOMPARE(m_host.directClients().at(1).get(), binder->client);
        // Until a target is set, the client has nothing to call.
        QVERIFY(!binder->client->isGood());

        Document document;
        binder->client->setDirectTarget(&document);
        QVERIFY(binder->client->isGood());
        QString method;
        binder->client->ipcCall("m", {}, {this, [&](const TextMap &result) { method = result["method"]; }});
        // The result is there without any wait, because the component is called directly and
        // answers within the call.
        QCOMPARE(method, "m");
        // The component never answers this one.
        int close = 0;
        binder->client->queryCloseSubWindow(1, false, false, {}, {this, [&](int result) { close = result; }});
        // The result 1 arrives without an answer from the component, so the caller is not left
        // waiting.
        QCOMPARE(close, 1);
        QString reason;
        const auto failed = [&](const QString &why) { reason = why; };
        // An exception in the component stops at the client: the call returns false and the
        // receiver is given the reason.
        QVERIFY(!binder->client->docSave(1, {this, {}, failed}));
        QCOMPARE(reason, "disk on fire");
        QVERIFY(!binder->client->syncBackupSettings({}, {this, {}, failed}));
        QCOMPARE(reason, "Unknown exception");
        // The client outlives the document, so the target has to be taken away before the document
        // is destroyed.
        binder->client->setDirectTarget(nullptr);
    }

    void aBoundComponentsCallsTakeEffectAtOnceOrLater()
    {
        const auto handler = createDirectServicesHandler(&m_host);
        const QSignalSpy connected(&m_host, &ZDrovProcessHost::applicationConnected);
        const QSignalSpy visible(&m_host, &ZDrovProcessHost::mainWindowVisible);
        const QSignalSpy modal(&m_host, &ZDrovProcessHost::setModal);
        const auto done = [] {};
        handler->applicationConnected(done, "ardo", "");
        // With the last flag unset the signal waits for the event loop; the next call sets it and
        // overtakes this one.
        handler->mainWindowVisible(done, 1, true, false);
        handler->mainWindowVisible(done, 2, true, true);
        handler->setModal(done, "ardo", true, true, 1);

        // There is no connection behind this handler, so the connection id is -1.
        QCOMPARE(connected.value(0), QVariantList({3, -1, ""}));
        QCOMPARE(visible.size(), 1);
        QCOMPARE(visible[0][0], 2);
        QVERIFY(modal.isEmpty());
        // The event loop delivers the two signals that were put off, for window 1 and for
        // setModal.
        EVENTUALLY(visible.size() == 2 && modal.size() == 1);
    }

private:
    // Not the application's, so that the shell does not act on what the tests make up.
    ZDrovProcessHost m_host;
};

DROV_APP_TEST_MAIN(ProcessHostTest, test::ShellApplication)
#include "tst_processhost.moc"
