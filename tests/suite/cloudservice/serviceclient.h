#pragma once

// The service's end for the tests: it runs the service and speaks to it as a shell does.

#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "support/peer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test::cloud {

using namespace ardo::lumo;

const QString Service = QStringLiteral("zcloudservice");
const std::string TextType = "std::string";

inline QString socketPath()
{
    return os::runtimeDir() + QStringLiteral("/cloudservice.socket");
}

template <typename Record>
inline std::string encode(const Record &record)
{
    const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    record.write(ipcProtocolFactory()->getProtocol(buffer).get());
    return buffer->getBufferAsString();
}

template <typename Record>
inline Record decode(const std::string &bytes)
{
    Record record;
    const auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    buffer->write(reinterpret_cast<const uint8_t *>(bytes.data()), uint32_t(bytes.size()));
    record.read(ipcProtocolFactory()->getProtocol(buffer).get());
    return record;
}

struct Event
{
    std::string name;
    std::string typeName;
    std::string payload;
};

class EventRecorder : public lumoclientCobSvIf
{
public:
    void event(std::function<void()> cob, const std::string &name, const std::string &typeName,
               const std::string &payload) override
    {
        events.push_back({name, typeName, payload});
        cob();
    }

    std::vector<Event> events;
};

// A shell's end of the channel, as the tests need it: each call waits for its reply.
class Client
{
public:
    Client()
        : m_events(std::make_shared<EventRecorder>())
        , m_channel(std::make_shared<ZIPCClientChannel>())
        , m_calls(m_channel)
    {
        m_channel->setServiceProcessor(ZIPCProcessor::create<lumoclientAsyncProcessor>(m_events));
    }

    bool connect() { return m_channel->connectToPath(socketPath(), test::Patience); }
    bool isConnected() const { return m_channel->good(); }

    LumoReply call(const std::string &method, const std::string &typeName, const std::string &record)
    {
        LumoReply reply;
        await([&](auto done) {
            m_calls.call([&reply, done](lumoCobClient *client) { client->recv_call(reply), done(); }, method, typeName,
                         record);
        });
        return reply;
    }
    template <typename Result, typename Argument>
    std::optional<Result> call(const std::string &method, const Argument &argument, const char *typeName)
    {
        const LumoReply reply = call(method, typeName, encode(argument));
        if (!reply.ok)
            return std::nullopt;
        return decode<Result>(reply.result);
    }
    // A generic call's "response", as JSON.
    const QJsonObject lumoIpc(const std::string &method, const StringMap &arguments = {})
    {
        LumoIpcArg argument;
        argument.method = method;
        argument.argMap = arguments;
        const std::optional<LumoIpcResult> result = call<LumoIpcResult>("lumoIpcCall", argument, "LumoIpcArg");
        if (!result || result->state != 0)
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(result->resultMap.at("response"))).object();
    }
    // A call with a list of texts; its named results, none when it was refused.
    std::optional<StringMap> texts(const std::string &method, const std::vector<std::string> &arguments)
    {
        StringListArg list;
        list.values = arguments;
        const LumoReply reply = call(method, "StringListArg", encode(list));
        if (!reply.ok || reply.typeName != "ZRpcResponse")
            return std::nullopt;
        return decode<ZRpcResponse>(reply.result).values;
    }
    void post(const std::string &method, const std::string &typeName, const std::string &record)
    {
        m_calls.post([](lumoCobClient *) {}, method, typeName, record);
    }
    int signIn(const std::string &account, const std::string &password, bool lasting = true)
    {
        int result = -1;
        await([&](auto done) {
            m_calls.signIn([&result, done](lumoCobClient *client) { result = client->recv_signIn(), done(); }, account,
                           password, lasting, "test");
        });
        return result;
    }
    LoginState currentLogin()
    {
        LoginState state;
        await([&](auto done) {
            m_calls.currentLogin([&state, done](lumoCobClient *client) { client->recv_currentLogin(state), done(); });
        });
        return state;
    }
    void signOut(const std::string &source = "test", qint64 loginId = 0)
    {
        await([&](auto done) {
            m_calls.signOut([done](lumoCobClient *client) { client->recv_signOut(), done(); }, source, loginId);
        });
    }
    LumoStatus status(const std::string &name)
    {
        LumoStatus status;
        await([&](auto done) {
            m_calls.status([&status, done](lumoCobClient *client) { client->recv_status(status), done(); }, name, {});
        });
        return status;
    }

    const std::vector<Event> &events() const { return m_events->events; }
    // The texts of the broadcasts with this method, decoded, in the order in which they came.
    QList<QJsonObject> broadcasts(const QString &method) const
    {
        QList<QJsonObject> found;
        for (const Event &event : events()) {
            if (event.name != "signal_broadcast")
                continue;
            const QString text = QString::fromStdString(event.payload);
            const QString prefix = QStringLiteral("act=broadcast&MessageCenterEvent=");
            if (!text.startsWith(prefix) || event.typeName != TextType)
                continue;
            const QJsonObject object =
                QJsonDocument::fromJson(QByteArray::fromBase64(text.mid(prefix.size()).toLatin1())).object();
            if (object.value("method").toString() == method)
                found.append(object.value("data").toObject());
        }
        return found;
    }
    int count(const std::string &name) const
    {
        return int(std::count_if(events().begin(), events().end(), [&](const Event &e) { return e.name == name; }));
    }

private:
    template <typename Send>
    void await(Send send)
    {
        auto done = std::make_shared<bool>(false);
        send([done] { *done = true; });
        QVERIFY(QTest::qWaitFor([done] { return *done; }, test::Patience));
    }

    std::shared_ptr<EventRecorder> m_events;
    std::shared_ptr<ZIPCClientChannel> m_channel;
    ZIPCClient<lumoCobClient> m_calls;
};

// Starts downloading the stored file \a id as a shell does, of its latest version or of the version \a history names;
// the call's named results, none when it was refused.
inline std::optional<StringMap> startDownload(Client &client, const std::string &id, const std::string &name = {},
                                              const std::string &history = {})
{
    return client.texts("startFileDownTask",
                        {id + "::", "1", name, history, "", "true", "false", "true", "false", "true"});
}

// Waits until the download of that task has ended; its last progress answer, none when it did not end in time.
inline StringMap finishedDownload(Client &client, const std::string &task)
{
    StringMap last;
    const bool ended = QTest::qWaitFor(
        [&] {
            last = client.texts("getAllDowningFileProgress", {task}).value_or(StringMap());
            return last[task] == "-1";
        },
        test::Patience);
    return ended ? last : StringMap();
}

// Waits until the download that \a start began has ended, and puts its part in place of the copy as a shell does; the
// last progress answer, none when it failed.
inline StringMap downloaded(Client &client, const StringMap &start)
{
    const std::string task = start.at("taskid");
    const StringMap end = finishedDownload(client, task);
    const QString copy = QString::fromStdString(start.at("fileCachePath"));
    const QString part = QStringLiteral("%1.%2.part").arg(copy, QString::fromStdString(task));
    const bool placed = end.count(task + "_error_code") && end.at(task + "_error_code") == "0"
                        && (!QFile::exists(copy) || QFile::remove(copy)) && QFile::rename(part, copy);
    return placed ? end : StringMap();
}

// Downloads the latest version of the stored file \a id as a shell does, so that the service knows the version that
// the copy holds; the path of its copy, none when that failed.
inline std::string downloadedCopy(Client &client, const std::string &id)
{
    const std::optional<StringMap> start = startDownload(client, id);
    return start && start->count("taskid") && !downloaded(client, *start).empty() ? start->at("fileCachePath")
                                                                                  : std::string();
}

// The service, started for a test and ended with it.
class Serving
{
public:
    Serving()
        : m_peer(std::make_unique<test::Peer>(Service, QStringList{"serve"}))
    {
        m_ready = QTest::qWaitFor(
                      [this] {
                          os::LocalSocket probe = os::LocalSocket::connectToPath(socketPath(), 100);
                          return probe.isOpen() || m_peer->state() == QProcess::NotRunning;
                      },
                      test::Patience)
                  && m_peer->state() == QProcess::Running;
    }
    bool isReady() const { return m_ready; }
    test::Peer &peer() { return *m_peer; }
    void killHard() { m_peer->killHard(); }
    int terminate()
    {
        test::signalProcess(*m_peer, SIGTERM);
        return m_peer->awaitExit();
    }

private:
    std::unique_ptr<test::Peer> m_peer;
    bool m_ready = false;
};

} // namespace test::cloud
