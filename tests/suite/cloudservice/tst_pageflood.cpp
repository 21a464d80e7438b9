#include "serviceclient.h"
#include "support/eventually.h"
#include "support/http.h"
#include "support/testmain.h"
#include "zrt/zcmc.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// The service's pages while another user of the machine floods their port with connections.

namespace {

constexpr uid_t NobodyId = 65534;
// About as many as one process of another user is allowed to hold open.
constexpr int HeldPerProcess = 900;
constexpr int FloodingProcesses = 5;
constexpr int PollMs = 50;
// How often a few of the held connections send a byte, as a slow client does.
constexpr int TrickleRounds = 1000 / PollMs;
constexpr int TrickleEvery = 10;
constexpr int Asks = 10;
constexpr qint64 PromptMs = 1000;

QUrl pagesOrigin()
{
    QFile file(zrt::zcmc::userFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QUrl(QJsonDocument::fromJson(file.readAll())["Servers"]["root"].toString());
}

int connectTo(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    return socket;
}

// Holds as many connections to the port as it can, as the other user, opening a new one for each that is closed;
// runs until it is killed.
[[noreturn]] void holdConnections(quint16 port)
{
    if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
        _exit(1);
    std::vector<pollfd> held(HeldPerProcess);
    for (pollfd &connection : held)
        connection = {connectTo(port), POLLIN, 0};
    const char byte = 'G';
    for (int round = 0;; ++round) {
        ::poll(held.data(), held.size(), PollMs);
        for (size_t i = 0; i < held.size(); ++i) {
            pollfd &connection = held[i];
            if (connection.revents & (POLLIN | POLLHUP | POLLERR)) {
                ::close(connection.fd);
                connection = {connectTo(port), POLLIN, 0};
            } else if (round % TrickleRounds == 0 && i % TrickleEvery == 0) {
                ::send(connection.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
        }
    }
}

// The other user's processes, killed however the test ends.
class Flood
{
public:
    explicit Flood(quint16 port)
    {
        for (int i = 0; i < FloodingProcesses; ++i) {
            const pid_t child = ::fork();
            if (child == 0)
                holdConnections(port);
            // A fork that failed leaves no child, and a pid of -1 would have the end kill every process there is.
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~Flood()
    {
        for (const pid_t child : m_children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    // Whether each of them is still flooding.
    bool isRunning() const
    {
        return int(m_children.size()) == FloodingProcesses
               && std::all_of(m_children.begin(), m_children.end(),
                              [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) == 0; });
    }

private:
    std::vector<pid_t> m_children;
};

// The sockets of the other user that are connected, or connecting, to the port, as the kernel's table lists them.
int heldBy(uid_t user, quint16 port)
{
    QFile file("/proc/net/tcp");
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray remote = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QList<QByteArray> lines = file.readAll().split('\n');
    return int(std::count_if(lines.begin(), lines.end(), [&](const QByteArray &line) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        constexpr int RemoteField = 2;
        constexpr int UidField = 7;
        return fields.size() > UidField && fields[RemoteField].endsWith(remote)
               && fields[UidField] == QByteArray::number(user);
    }));
}

// How long the other user's connection to the port that sends nothing stays open before the server resets it, in
// milliseconds; -1 unless it is reset.
qint64 heldForMs(quint16 port)
{
    int told[2];
    if (::pipe(told) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
            _exit(1);
        const int socket = connectTo(port);
        pollfd connected{socket, POLLOUT, 0};
        ::poll(&connected, 1, -1);
        QElapsedTimer held;
        held.start();
        char byte = 0;
        pollfd hungUp{socket, POLLIN, 0};
        ::poll(&hungUp, 1, -1);
        const bool reset = ::recv(socket, &byte, 1, 0) < 0 && errno == ECONNRESET;
        const qint64 elapsed = reset ? held.elapsed() : -1;
        _exit(::write(told[1], &elapsed, sizeof elapsed) == sizeof elapsed ? 0 : 1);
    }
    ::close(told[1]);
    qint64 elapsed = -1;
    if (child < 0 || ::read(told[0], &elapsed, sizeof elapsed) != sizeof elapsed)
        elapsed = -1;
    ::close(told[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return elapsed;
}

} // namespace

class PageFloodTest : public QObject
{
    Q_OBJECT

private slots:
    // The server turns away each of the other user's connections without keeping the user's own waiting behind them.
    void theUsersPagesAnswerPromptlyWhileAnotherUserFloodsThePort()
    {
        if (::geteuid() != 0)
            QSKIP("another user's connections need the right to take another user's identity");
        test::cloud::Serving service;
        QVERIFY(service.isReady());
        EVENTUALLY(pagesOrigin().port() > 0);
        const QUrl origin = pagesOrigin();
        QCOMPARE(test::httpGet(origin, "/").status, 200);

        const Flood flood(quint16(origin.port()));
        EVENTUALLY(heldBy(NobodyId, quint16(origin.port())) > FloodingProcesses * HeldPerProcess / 2);
        QVERIFY(flood.isRunning());
        for (int ask = 0; ask < Asks; ++ask) {
            QElapsedTimer clock;
            clock.start();
            const test::HttpAnswer answer = test::httpGet(origin, "/");
            const qint64 elapsed = clock.elapsed();
            QCOMPARE(answer.status, 200);
            QVERIFY2(elapsed < PromptMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        }
        QVERIFY(flood.isRunning());
    }

    // Each of the other user's connections is held for its own ten seconds, not until a clearing that comes later.
    void anotherUsersSilentConnectionIsResetAtItsTime()
    {
        if (::geteuid() != 0)
            QSKIP("another user's connections need the right to take another user's identity");
        test::cloud::Serving service;
        QVERIFY(service.isReady());
        EVENTUALLY(pagesOrigin().port() > 0);
        constexpr qint64 HoldMs = 10'000;
        constexpr qint64 ToleranceMs = 1'000;
        const qint64 held = heldForMs(quint16(pagesOrigin().port()));
        QVERIFY2(held >= HoldMs - ToleranceMs && held <= HoldMs + ToleranceMs, qPrintable(QString::number(held)));
    }
};

DROV_APP_TEST_MAIN(PageFloodTest, QCoreApplication)
#include "tst_pageflood.moc"
