#include "servicecall.h"

#include "runprocesses.h"
#include "xwatch.h"

#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/zdrovservices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <optional>

using namespace ardo::zdrov;

namespace {

constexpr int WarmUps = 200;
constexpr int Trips = 2000;
constexpr int ConnectTimeoutMs = 30'000;
constexpr char ServerName[] = "bench.shell";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Listener : zdrovservicesCobSvNull
{
    void applicationConnected(std::function<void()> done, const std::string &, const std::string &) override
    {
        connected = true;
        done();
    }
    bool connected = false;
};

class Shell : public ZLocalServer
{
public:
    Shell()
        : ZLocalServer(ServerName)
    {
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::optional<ZIPCClient<zdrovservicesCobClient>> client;

private:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        auto connection = std::make_shared<ZIPCServerConnection>(
            ZIPCProcessor::create<zdrovservicesAsyncProcessor>(listener), descriptor);
        client.emplace(std::make_shared<ZIPCServerToClientChannel>(connection));
        return connection;
    }
};

template <typename Trip>
double time(Trip trip)
{
    std::vector<double> durations;
    for (int i = 0; i < WarmUps + Trips; ++i) {
        const qint64 start = monotonicNs();
        if (!trip())
            return 0;
        if (i >= WarmUps)
            durations.push_back(double(monotonicNs() - start) / 1000);
    }
    return median(durations);
}

double timeServiceCall(RunProcesses &processes, const QString &programs)
{
    Shell shell;
    if (!shell.serve())
        return 0;
    processes.start(programs + "/zdocument", {"--app=ardo", QString("--pipe=") + ServerName, "--prestart=0"});
    QElapsedTimer waited;
    waited.start();
    while (!(shell.client && shell.listener->connected) && waited.elapsed() < ConnectTimeoutMs)
        pause(5);
    if (!shell.client)
        return 0;
    return time([&] {
        bool answered = false;
        shell.client->queryDocInfo(
            [&](zdrovservicesCobClient *client) {
                std::map<std::string, std::string> info;
                client->recv_queryDocInfo(info);
                answered = true;
            },
            0);
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return true;
    });
}

double timeBareSocket(RunProcesses &processes)
{
    const QString path = QDir::temp().filePath(QString("bench-echo-%1").arg(QCoreApplication::applicationPid()));
    processes.start(QCoreApplication::applicationDirPath() + "/bench_echo", {path});
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    do {
        socket.connectToServer(path);
        if (!socket.waitForConnected(100))
            pause(20);
    } while (socket.state() != QLocalSocket::ConnectedState && waited.elapsed() < ConnectTimeoutMs);
    if (socket.state() != QLocalSocket::ConnectedState)
        return 0;
    // About the size of the frame of a small call.
    const QByteArray message(32, 'x');
    return time([&] {
        socket.write(message);
        qint64 received = 0;
        while (received < message.size()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            received += socket.readAll().size();
            if (socket.state() != QLocalSocket::ConnectedState)
                return false;
        }
        return true;
    });
}

} // namespace

RoundTrips measureRoundTrips(RunProcesses &processes, const QString &programs)
{
    RoundTrips trips;
    trips.serviceCall = timeServiceCall(processes, programs);
    trips.bareSocket = timeBareSocket(processes);
    processes.stopAll();
    return trips;
}
