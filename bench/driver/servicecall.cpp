/*
 * Times round trips to other processes over local sockets and runs the cloud service's account,
 * sign-in, sign-out and upload steps for the benchmark. Each timing function connects to its peer
 * first, then hands a single round trip as a lambda to time(), which repeats it and returns the
 * median in microseconds. Replies come in while the waiting loops run Qt's event loop, and the
 * callbacks set local variables that those loops test. Failure shows as 0, false, a null pointer
 * or an empty string. Peers started through RunProcesses are left running, except by
 * measureRoundTrips, which stops them at its end.
 */
#include "servicecall.h"

#include "runprocesses.h"
#include "xwatch.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "idl/lumocode.h"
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
constexpr char CloudAccount[] = "bench";
constexpr char CloudPassword[] = "bench-password";
constexpr char PictureAccount[] = "benchpicture";
constexpr int CommandTimeoutMs = 30'000;

// Takes a copy, so the sort leaves the caller's order alone. An even count gives the upper of the
// two middle values: of 2000 it is index 1000.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Overrides a single call of the null service. Its arrival is the signal that timeServiceCall
// waits for, so the two strings are ignored.
struct Listener : zdrovservicesCobSvNull
{
    void applicationConnected(std::function<void()> done, const std::string &, const std::string &) override
    {
        connected = true;
        done();
    }
    bool connected = false;
};

// The serving end. A connection carries calls both ways: the processor passes incoming ones to the
// listener, and the client sends calls to the connected process.
class Shell : public ZLocalServer
{
public:
    Shell()
        : ZLocalServer(ServerName)
    {
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    // Empty until a process has connected, so it has to be tested before use.
    std::optional<ZIPCClient<zdrovservicesCobClient>> client;

private:
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        auto connection = std::make_shared<ZIPCServerConnection>(
            ZIPCProcessor::create<zdrovservicesAsyncProcessor>(listener), descriptor);
        // A further connection replaces the client, so the latest one is the one timed.
        client.emplace(std::make_shared<ZIPCServerToClientChannel>(connection));
        return connection;
    }
};

// The trip returns false when it failed, which ends the measurement with 0 and drops the durations
// gathered so far.
template <typename Trip>
double time(Trip trip)
{
    std::vector<double> durations;
    for (int i = 0; i < WarmUps + Trips; ++i) {
        const qint64 start = monotonicNs();
        if (!trip())
            return 0;
        // Trips 0 to 199 run unrecorded and 200 to 2199 count. The cast comes before the division
        // to keep the fraction: 45,300 ns becomes 45.3.
        if (i >= WarmUps)
            durations.push_back(double(monotonicNs() - start) / 1000);
    }
    return median(durations);
}

double timeServiceCall(RunProcesses &processes, const QString &programs)
{
    Shell shell;
    // The server has to listen before the process starts, as the process is given its name to
    // connect to.
    if (!shell.serve())
        return 0;
    processes.start(programs + "/zdocument", {"--app=ardo", QString("--pipe=") + ServerName, "--prestart=0"});
    QElapsedTimer waited;
    waited.start();
    while (!(shell.client && shell.listener->connected) && waited.elapsed() < ConnectTimeoutMs)
        pause(5);
    // A connection is enough to go on; only a missing client gives up here.
    if (!shell.client)
        return 0;
    return time([&] {
        bool answered = false;
        shell.client->queryDocInfo(
            [&](zdrovservicesCobClient *client) {
                // The contents are dropped, but reading them is part of the measured trip, because
                // the flag is set afterwards.
                std::map<std::string, std::string> info;
                client->recv_queryDocInfo(info);
                answered = true;
            },
            0);
        // Sleeps until an event arrives instead of spinning. The flag is tested again each time,
        // since the event may have been something else.
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return true;
    });
}

// The shell's end of the cloud service's channel, connected once the service listens; null when it does not.
std::unique_ptr<ZIPCClient<ardo::lumo::lumoCobClient>> connectToCloudService(RunProcesses &processes,
                                                                             const QString &programs)
{
    processes.start(programs + "/zcloudservice", {"serve"});
    auto channel = std::make_shared<ZIPCClientChannel>();
    // Set before connecting, so that a processor is in place for calls the service makes to this
    // end.
    channel->setServiceProcessor(ZIPCProcessor::create<ardo::lumo::lumoclientAsyncProcessor>(
        std::make_shared<ardo::lumo::lumoclientCobSvNull>()));
    QElapsedTimer waited;
    waited.start();
    // The service needs time until it listens, hence the repeated attempts, each given 30,000 /
    // 100 = 300. The clock is read after a failed attempt, so at least one is made.
    while (!channel->connectToPath(ZCloudSvrProxy::lumoSocketPath(), ConnectTimeoutMs / 100)) {
        if (waited.elapsed() > ConnectTimeoutMs)
            return nullptr;
        pause(20);
    }
    return std::make_unique<ZIPCClient<ardo::lumo::lumoCobClient>>(channel);
}

} // namespace

namespace {

// Adds the account, unless a later run finds it made, which the command refuses: the sign-in tells whether it is there.
bool signInAs(RunProcesses &processes, const QString &programs, const QString &account, const QStringList &addOptions,
              qint64 *sentNs = nullptr)
{
    QProcess add;
    add.start(programs + "/zcloudservice", QStringList{"account", "add", account} + addOptions);
    // The command gets the password through its standard input, and closing the channel then marks
    // the end of that input.
    add.write(QByteArray(CloudPassword) + '\n');
    add.closeWriteChannel();
    // A command that does not start, crashes or runs out of time ends the sign-in. A nonzero exit
    // code does not.
    if (!add.waitForFinished(CommandTimeoutMs) || add.exitStatus() != QProcess::NormalExit)
        return false;
    const auto client = connectToCloudService(processes, programs);
    if (!client)
        return false;
    std::optional<int> result;
    // Taken after connecting, so the start of the service is not part of the time that the caller
    // measures from here.
    if (sentNs)
        *sentNs = monotonicNs();
    client->signIn([&](ardo::lumo::lumoCobClient *answered) { result = answered->recv_signIn(); },
                   account.toStdString(), CloudPassword, true, "bench");
    QElapsedTimer waited;
    waited.start();
    // The overload with a time limit returns even when no event comes, so the timeout is still
    // tested while no reply arrives.
    while (!result && waited.elapsed() < CommandTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // An empty optional is unequal to 0, so a timeout gives false just as a nonzero result does.
    return result == 0;
}

} // namespace

bool signInToLast(RunProcesses &processes, const QString &programs)
{
    return signInAs(processes, programs, CloudAccount, {});
}

// The picture goes with an account of its own; the one that signInToLast adds is made without that
// option.
bool signInWithPicture(RunProcesses &processes, const QString &programs, const QString &picture, qint64 *sentNs)
{
    return signInAs(processes, programs, PictureAccount, {"--picture", picture}, sentNs);
}

bool signOut(const QString &programs)
{
    QProcess logout;
    logout.start(programs + "/zcloudservice", {"logout"});
    return logout.waitForFinished(CommandTimeoutMs) && logout.exitCode() == 0;
}

// Runs two commands in turn: "put" prints an id, and "link" turns that id into the link. An empty
// id skips the second.
QString putInCloud(const QString &programs, const QString &path)
{
    const auto output = [&](const QStringList &arguments) {
        QProcess command;
        command.start(programs + "/zcloudservice", arguments);
        // The exit code means something only after a normal exit, so the status is tested before
        // it.
        if (!command.waitForFinished(CommandTimeoutMs) || command.exitStatus() != QProcess::NormalExit
            || command.exitCode() != 0)
            return QString();
        return QString::fromUtf8(command.readAllStandardOutput()).trimmed();
    };
    const QString id = output({"put", path});
    return id.isEmpty() ? QString() : output({"link", id});
}

double timeUnshownMsgFlag(RunProcesses &processes, const QString &programs)
{
    const auto client = connectToCloudService(processes, programs);
    if (!client)
        return 0;
    // The argument is encoded once, ahead of the timing, so the trips send a ready record.
    ardo::lumo::LumoIpcArg argument;
    argument.method = "getUnshownMsgFlag";
    std::string record;
    if (!lumoCode()->encodeRecord("LumoIpcArg", &argument, record))
        return 0;
    return time([&] {
        // Tells "no reply yet" from a reply whose ok is false. Both kinds of reply end the wait,
        // but a false one makes time() return 0.
        std::optional<bool> ok;
        client->call(
            [&](ardo::lumo::lumoCobClient *answered) {
                ardo::lumo::LumoReply reply;
                answered->recv_call(reply);
                ok = reply.ok;
            },
            "lumoIpcCall", "LumoIpcArg", record);
        while (!ok)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return *ok;
    });
}

double timeBareSocket(RunProcesses &processes)
{
    // The process id in the name keeps two benchmark runs apart.
    const QString path = QDir::temp().filePath(QString("bench-echo-%1").arg(QCoreApplication::applicationPid()));
    processes.start(QCoreApplication::applicationDirPath() + "/bench_echo", {path});
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    // The echo process may not listen yet, so a refused connection is tried again until the time
    // is up.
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
        // The echo may come in pieces, say 20 and then 12 bytes, so the sizes are added up to 32.
        // With one message under way at a time, the bytes belong to this trip.
        while (received < message.size()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            received += socket.readAll().size();
            // After a disconnect the missing bytes would never come, so the trip fails instead of
            // waiting on.
            if (socket.state() != QLocalSocket::ConnectedState)
                return false;
        }
        return true;
    });
}

// The two timings run one after the other, and a field left at 0 means that its part failed.
RoundTrips measureRoundTrips(RunProcesses &processes, const QString &programs)
{
    RoundTrips trips;
    trips.serviceCall = timeServiceCall(processes, programs);
    trips.bareSocket = timeBareSocket(processes);
    processes.stopAll();
    return trips;
}
