#pragma once

// Needs the cloud service's generated code: a test that includes it links `lumo`.

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "idl/lumocode.h"
#include "os/process.h"
#include "os/programs.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A record's bytes as the channel carries them.
inline std::string encoded(const std::string &typeName, const void *record)
{
    std::string bytes;
    lumoCode()->encodeRecord(typeName, record, bytes);
    return bytes;
}

// A named call that a test's stand-in for the cloud service keeps, with the answer that it may give later.
struct LumoCall
{
    std::string method;
    std::string typeName;
    std::string record;
    std::function<void(const ardo::lumo::LumoReply &)> answer;
};

// A stand-in for the cloud service that keeps each named call, and answers it at once unless the test holds it.
class HoldingLumoService : public ardo::lumo::lumoCobSvIf
{
public:
    using Call = LumoCall;

    void call(std::function<void(const ardo::lumo::LumoReply &)> answer, const std::string &method,
              const std::string &typeName, const std::string &record) override
    {
        calls.push_back({method, typeName, record, answer});
        if (!hold)
            answerCall(calls.back());
    }

    // Gives a call, held or not, the answer that the test's service gives it.
    void answerCall(const Call &call) { call.answer(reply(call)); }

    bool hold = false;
    std::vector<Call> calls;

protected:
    virtual ardo::lumo::LumoReply reply(const Call &call) = 0;
};

// Serves `lumo` at the cloud service's socket with the test's own service, in the test's process.
template <typename Service>
class LumoServer : public ZLocalServer
{
public:
    LumoServer()
        : ZLocalServer(QString())
    {
        QVERIFY(serveAtPath(ZCloudSvrProxy::lumoSocketPath()));
    }

    // Sends a notice to the client that connected last.
    void notify(const std::string &name, const std::string &typeName, const std::string &payload)
    {
        QVERIFY(!connections.empty());
        if (!events) {
            events =
                lumoCode()->createClientRemote(std::make_shared<ZIPCServerToClientChannel>(connections.back().lock()));
        }
        events->calls().event([] {}, name, typeName, payload);
    }

    // Tells every client that is still connected that the service ends, as the cloud service does just before it ends
    // on purpose: a shell that hears it does not start the service again for the connection that it loses next.
    void sayEnding()
    {
        for (const std::weak_ptr<ZIPCServerConnection> &client : connections) {
            const auto channel = std::make_shared<ZIPCServerToClientChannel>(client.lock());
            if (channel->good())
                lumoCode()->createClientRemote(channel)->calls().event([] {}, LumoEndingNotice, "std::string", {});
        }
    }

    std::shared_ptr<Service> service = std::make_shared<Service>();
    std::vector<std::weak_ptr<ZIPCServerConnection>> connections;
    std::shared_ptr<IZLumoRemote<ardo::lumo::lumoclientCobSvIf>> events;

protected:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        auto connection =
            std::make_shared<ZIPCServerConnection>(lumoCode()->createServiceProcessor(service), descriptor);
        connections.push_back(connection);
        events.reset();
        return connection;
    }
};

// The cloud services that this process started, as a shell starts them, and that still run.
inline QList<qint64> startedCloudServices()
{
    const QString program = os::programPath(os::Program::CloudService);
    QList<qint64> found;
    for (const qint64 pid : os::processIds()) {
        if (os::parentProcessId(pid) == QCoreApplication::applicationPid() && os::processExecutablePath(pid) == program)
            found << pid;
    }
    return found;
}

} // namespace test
