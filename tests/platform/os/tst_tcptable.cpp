#include "os/socketdiag_p.h"
#include "os/systeminfo.h"
#include "os/tcplistener.h"
#include "os/tcptable.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Who owns a TCP socket, and a listener that takes the user's connections alone.

namespace {

using os::tcptable::DiagAnswer;
using os::tcptable::Endpoint;
using AcceptError = os::TcpListener::AcceptError;

constexpr uid_t NobodyId = 65534;

Endpoint ipv4(quint32 address, quint16 port)
{
    Endpoint endpoint;
    endpoint.address[10] = endpoint.address[11] = 0xff;
    const quint32 network = htonl(address);
    std::memcpy(endpoint.address.data() + 12, &network, sizeof network);
    endpoint.port = port;
    return endpoint;
}

Endpoint loopback(quint16 port)
{
    return ipv4(INADDR_LOOPBACK, port);
}

Endpoint endOf(int socket, int (*name)(int, sockaddr *, socklen_t *))
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    name(socket, reinterpret_cast<sockaddr *>(&address), &size);
    return ipv4(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port));
}

os::Descriptor connectTo(quint16 port)
{
    os::Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return {};
    return socket;
}

// A socket of the current effective user that listens at the numeric address, at a port of the system's choice. An
// IPv6 socket takes IPv4 connections as well unless it is IPv6-only.
os::Descriptor listenAt(const QString &host, bool ipv6Only = false, quint16 port = 0)
{
    const bool ipv6 = host.contains(u':');
    os::Descriptor socket(::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_storage address{};
    socklen_t size = 0;
    if (ipv6) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&address);
        in6->sin6_family = AF_INET6;
        ::inet_pton(AF_INET6, qPrintable(host), &in6->sin6_addr);
        in6->sin6_port = htons(port);
        // "::" takes the connections of both families, as a dual-stack server's socket does, unless it is IPv6-only.
        const int only = ipv6Only;
        ::setsockopt(socket.get(), IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
        size = sizeof *in6;
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&address);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        ::inet_pton(AF_INET, qPrintable(host), &in4->sin_addr);
        size = sizeof *in4;
    }
    if (!socket || ::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), size) != 0
        || ::listen(socket.get(), 1) != 0)
        return {};
    return socket;
}

quint16 portOf(int socket)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &size);
    return ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port
                                               : reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
}

QList<quint32> ownersInTables(const Endpoint &local)
{
    QList<quint32> owners;
    for (const char *path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile table(QString::fromLatin1(path));
        if (table.open(QIODevice::ReadOnly))
            owners += os::tcptable::listenerOwnersIn(table.readAll(), local);
    }
    return owners;
}

// A channel to the kernel's socket diagnostics with a port id of its own, which a message can be sent to.
os::Descriptor boundDiagChannel()
{
    os::Descriptor channel(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    sockaddr_nl own{};
    own.nl_family = AF_NETLINK;
    if (!channel || ::bind(channel.get(), reinterpret_cast<const sockaddr *>(&own), sizeof own) != 0)
        return {};
    return channel;
}

// A part of the answer to a channel's first question, of the kernel's kind, with `body` after its header.
template <typename Body>
struct Part
{
    nlmsghdr header;
    Body body;
};

template <typename Body>
Part<Body> partOfFirstAnswer(quint16 type, quint16 flags = 0)
{
    Part<Body> part{};
    part.header.nlmsg_len = sizeof part;
    part.header.nlmsg_type = type;
    part.header.nlmsg_flags = flags;
    part.header.nlmsg_seq = 1;
    return part;
}

// Sends a message to the channel from a port id other than the kernel's.
bool sendAsAnotherProcess(int channel, const void *message, size_t size)
{
    sockaddr_nl to{};
    socklen_t length = sizeof to;
    const os::Descriptor sender(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    return sender && ::getsockname(channel, reinterpret_cast<sockaddr *>(&to), &length) == 0 && to.nl_pid != 0
           && ::sendto(sender.get(), message, size, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to)
                  == ssize_t(size);
}

// The listener's answer for the next connection that it takes, once one waits.
os::Descriptor acceptNext(os::TcpListener &listener, AcceptError *error)
{
    os::Descriptor connection;
    [[maybe_unused]] const bool settled = QTest::qWaitFor([&] {
        connection = listener.accept(error);
        return *error != AcceptError::NoneWaiting;
    });
    return connection;
}

} // namespace

class TestTcpTable : public QObject
{
    Q_OBJECT

private slots:
    void theOwnerOfAPeerIsReadFromTheKernelsTable_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("peerPort");
        QTest::addColumn<int>("owner");

        const QByteArray header = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
                                  "timeout inode\n";
        // 127.0.0.1:40000 to 127.0.0.1:8080 and back; the server's end is the service's own.
        const QByteArray ipv4 =
            header
            + "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000 0 1 1\n"
              "   1: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001 0 2 1\n"
              "   2: 0100007F:1F90 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000 0 3 1\n";
        // The same peer on a socket of both families, as ::ffff:127.0.0.1.
        const QByteArray ipv6 = header
                                + "   0: 0000000000000000FFFF00000100007F:9C40 0000000000000000FFFF00000100007F:1F90 "
                                  "01 00000000:00000000 00:00000000 00000000  1002 0 4 1\n";
        QTest::newRow("another user's") << ipv4 << 40000 << 1001;
        QTest::newRow("IPv4 in IPv6") << ipv6 << 40000 << 1002;
        QTest::newRow("no such connection") << ipv4 << 40001 << -1;
        QTest::newRow("a damaged table") << QByteArray(header + "   0: 0100007F 1F90 garbage\n") << 40000 << -1;
    }

    void theOwnerOfAPeerIsReadFromTheKernelsTable()
    {
        QFETCH(QByteArray, table);
        QFETCH(int, peerPort);
        QFETCH(int, owner);

        const std::optional<quint32> found =
            os::tcptable::connectionOwnerIn(table, loopback(quint16(peerPort)), loopback(8080));
        QCOMPARE(found ? int(*found) : -1, owner);
    }

    void theUsersConnectionIsTakenAndItsOwnerAskedOfTheKernel()
    {
        os::TcpListener listener;
        QVERIFY(listener.isListening());
        QVERIFY(listener.port() != 0);
        const os::Descriptor client = connectTo(listener.port());
        QVERIFY(client);
        AcceptError error = AcceptError::NoneWaiting;
        const os::Descriptor accepted = acceptNext(listener, &error);
        QCOMPARE(error, AcceptError::None);
        QVERIFY(accepted);
        QCOMPARE(endOf(accepted.get(), ::getpeername).port, endOf(client.get(), ::getsockname).port);
        QCOMPARE(listener.accept(&error).get(), -1);
        QCOMPARE(error, AcceptError::NoneWaiting);

        const Endpoint peer = endOf(client.get(), ::getsockname);
        const Endpoint own = endOf(accepted.get(), ::getsockname);
        QCOMPARE(os::tcptable::connectionOwner(peer, own), std::optional<quint32>(os::userId()));
        const os::tcptable::DiagResult diag = os::tcptable::diagConnectionOwner(peer, own);
        if (diag.answer == DiagAnswer::Unavailable)
            QSKIP("the system's socket diagnostics cannot be asked here");
        QCOMPARE(diag.answer, DiagAnswer::Found);
        QCOMPARE(diag.uid, os::userId());
    }

    // Only the kernel's answer names the owner of a connection, not what a privileged process sends to the channel.
    void anAnswerFromAnotherSenderIsNotTheKernels()
    {
        if (::geteuid() != 0)
            QSKIP("sending to another process's channel needs the right to administer the network");
        os::TcpListener listener;
        const os::Descriptor client = connectTo(listener.port());
        AcceptError error = AcceptError::NoneWaiting;
        const os::Descriptor accepted = acceptNext(listener, &error);
        QVERIFY(accepted);
        const Endpoint peer = endOf(client.get(), ::getsockname);
        const Endpoint own = endOf(accepted.get(), ::getsockname);

        os::Descriptor channel = boundDiagChannel();
        QVERIFY(channel);
        // Another user's, as the answer to the first question.
        auto forged = partOfFirstAnswer<inet_diag_msg>(SOCK_DIAG_BY_FAMILY);
        forged.body.idiag_family = AF_INET;
        forged.body.idiag_state = TCP_ESTABLISHED;
        forged.body.id.idiag_sport = htons(peer.port);
        forged.body.id.idiag_dport = htons(own.port);
        forged.body.id.idiag_src[0] = forged.body.id.idiag_dst[0] = htonl(INADDR_LOOPBACK);
        forged.body.idiag_uid = NobodyId;
        QVERIFY(sendAsAnotherProcess(channel.get(), &forged, sizeof forged));

        const os::tcptable::DiagResult diag = os::tcptable::SocketDiag(std::move(channel)).owner(peer, own);
        QCOMPARE(diag.answer, DiagAnswer::Found);
        QCOMPARE(diag.uid, os::userId());
    }

    // Who listens at an address is asked of the kernel's list of listeners, which names the owners that its tables
    // name: the user's or another user's socket at the address itself or at every address of one or both families.
    // Only the list tells an IPv6-only socket, which takes no IPv4 connection; the tables name it for IPv4 too.
    void theListenersAtAnAddressAreThoseOfTheTables_data()
    {
        QTest::addColumn<QString>("bound");
        QTest::addColumn<bool>("ipv6Only");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<bool>("tablesTake");

        for (const bool foreign : {false, true}) {
            const char *const whose = foreign ? "another user's, " : "the user's, ";
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString(whose) + name));
            };
            row("at the address") << "127.0.0.1" << false << "127.0.0.1" << foreign << true << true;
            row("at every IPv4 address") << "0.0.0.0" << false << "127.0.0.1" << foreign << true << true;
            row("at every address of both families") << "::" << false << "127.0.0.1" << foreign << true << true;
            row("at the IPv6 loopback") << "::1" << false << "::1" << foreign << true << true;
            row("at another address") << "127.0.0.1" << false << "127.0.0.2" << foreign << false << false;
            row("IPv4 asked as IPv6") << "127.0.0.1" << false << "::1" << foreign << false << false;
            row("at every IPv4 address, asked as IPv6") << "0.0.0.0" << false << "::1" << foreign << false << false;
            row("at every IPv6 address alone") << "::" << true << "::1" << foreign << true << true;
            row("at every IPv6 address alone, asked as IPv4")
                << "::" << true << "127.0.0.1" << foreign << false << true;
            row("at the mapped IPv4 loopback") << "::ffff:127.0.0.1" << false << "127.0.0.1" << foreign << true << true;
        }
    }

    void theListenersAtAnAddressAreThoseOfTheTables()
    {
        QFETCH(QString, bound);
        QFETCH(bool, ipv6Only);
        QFETCH(QString, asked);
        QFETCH(bool, foreign);
        QFETCH(bool, takes);
        QFETCH(bool, tablesTake);
        if (foreign && ::geteuid() != 0)
            QSKIP("another user's socket needs the right to take another user's identity");
        if (!os::tcptable::diagListenersAt(1))
            QSKIP("the system's socket diagnostics cannot be asked here");

        // The socket is the user's whose identity made it.
        QVERIFY(!foreign || ::seteuid(NobodyId) == 0);
        os::Descriptor listening = listenAt(bound, ipv6Only);
        QVERIFY(!foreign || ::seteuid(0) == 0);
        QVERIFY2(listening, qPrintable(bound));
        const Endpoint local{*os::tcptable::parseAddress(asked), portOf(listening.get())};
        const QList<quint32> owner{foreign ? NobodyId : os::userId()};
        QCOMPARE(os::tcptable::listenerOwners(local), takes ? owner : QList<quint32>());
        QCOMPARE(ownersInTables(local), tablesTake ? owner : QList<quint32>());

        listening.reset();
        QCOMPARE(os::tcptable::listenerOwners(local), QList<quint32>());
    }

    // A list that fills many parts still names every listener, and the same owners as the tables.
    void aListOfManyPartsNamesEveryListener()
    {
        if (!os::tcptable::diagListenersAt(1))
            QSKIP("the system's socket diagnostics cannot be asked here");
        // Far more than the first part of the kernel's answer holds.
        constexpr int Many = 400;
        std::vector<os::Descriptor> listening;
        for (int i = 0; i < Many; ++i) {
            listening.push_back(listenAt(i % 2 ? "::1" : "127.0.0.1"));
            QVERIFY(listening.back());
        }
        for (const int i : {0, 1, Many / 2, Many - 2, Many - 1}) {
            const quint16 port = portOf(listening[i].get());
            const Endpoint local{*os::tcptable::parseAddress(i % 2 ? "::1" : "127.0.0.1"), port};
            const std::optional<QList<os::tcptable::Listener>> listeners = os::tcptable::diagListenersAt(port);
            QVERIFY(listeners);
            // Another program may listen at the same port at another address, as the tests that run beside this one.
            const int atOwnAddress =
                int(std::count_if(listeners->begin(), listeners->end(),
                                  [&](const os::tcptable::Listener &l) { return l.local.address == local.address; }));
            QCOMPARE(atOwnAddress, 1);
            QCOMPARE(os::tcptable::listenerOwners(local), QList<quint32>{os::userId()});
            QCOMPARE(ownersInTables(local), QList<quint32>{os::userId()});
        }
    }

    // Only the kernel's answer counts: a privileged process that sends to the channel cannot end its list early and so
    // leave a listener out.
    void aPartFromAnotherSenderIsNotTheKernels()
    {
        if (::geteuid() != 0)
            QSKIP("sending to another process's channel needs the right to administer the network");
        if (!os::tcptable::diagListenersAt(1))
            QSKIP("the system's socket diagnostics cannot be asked here");
        const os::Descriptor listening = listenAt("127.0.0.1");
        QVERIFY(listening);
        const quint16 port = portOf(listening.get());

        const os::Descriptor channel = boundDiagChannel();
        QVERIFY(channel);
        // The end of the list of the first question, before the kernel's answer comes.
        const auto done = partOfFirstAnswer<int>(NLMSG_DONE, NLM_F_MULTI);
        QVERIFY(sendAsAnotherProcess(channel.get(), &done, sizeof done));

        const std::optional<QList<os::tcptable::Listener>> listeners =
            os::tcptable::diagListenersAt(channel.get(), port);
        QVERIFY(listeners);
        QCOMPARE(listeners->size(), 1);
        QCOMPARE(listeners->first().local.address, *os::tcptable::parseAddress("127.0.0.1"));
        QCOMPARE(listeners->first().uid, os::userId());
    }

    // The kernel's lookup of one socket falls back to a listener at the port that it is asked; a connection that has
    // gone must not take the listener's owner.
    void aConnectionThatIsNotThereHasNoOwner()
    {
        os::TcpListener listener;
        QVERIFY(listener.isListening());
        const Endpoint nobody = loopback(1);
        const os::tcptable::DiagResult diag = os::tcptable::diagConnectionOwner(loopback(listener.port()), nobody);
        if (diag.answer == DiagAnswer::Unavailable)
            QSKIP("the system's socket diagnostics cannot be asked here");
        QCOMPARE(diag.answer, DiagAnswer::NoSocket);
        QCOMPARE(os::tcptable::connectionOwner(loopback(listener.port()), nobody), std::nullopt);
    }

    // Held unanswered for a while, then reset, so that another user's flood does not come straight back to the queue.
    void anotherUsersConnectionIsHeldAndThenReset()
    {
        if (::geteuid() != 0)
            QSKIP("another user's socket needs the right to take another user's identity");
        constexpr int HoldMs = 300;
        os::TcpListener listener(HoldMs);
        QVERIFY(listener.isListening());
        const quint16 port = listener.port();
        int told[2];
        QCOMPARE(::pipe(told), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(told[0]);
            if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
                _exit(1);
            const os::Descriptor socket = connectTo(port);
            QElapsedTimer held;
            held.start();
            char byte = 0;
            // The server hangs up without reading anything, by a reset.
            const bool reset = socket && ::read(socket.get(), &byte, 1) < 0 && errno == ECONNRESET;
            const char answer = !reset ? 'n' : held.elapsed() < HoldMs / 2 ? 'e' : 'r';
            _exit(::write(told[1], &answer, 1) == 1 ? 0 : 1);
        }
        ::close(told[1]);
        AcceptError error = AcceptError::NoneWaiting;
        const os::Descriptor accepted = acceptNext(listener, &error);
        QCOMPARE(error, AcceptError::OtherUser);
        QVERIFY(!accepted);
        // Nothing else comes to the listener, which is only asked to let go of what is overdue.
        QVERIFY(QTest::qWaitFor([&] {
            listener.releaseOverdue();
            return ::waitpid(child, nullptr, WNOHANG) != 0;
        }));
        char answer = 0;
        const ssize_t read = ::read(told[0], &answer, 1);
        ::close(told[0]);
        QCOMPARE(read, ssize_t(1));
        QCOMPARE(answer, 'r');
    }

    // A client of the user's whose IPv6 socket speaks IPv4 is the user's too.
    void aMappedIpv6ClientIsTheUsers()
    {
        os::TcpListener listener;
        QVERIFY(listener.isListening());
        const os::Descriptor client(::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(listener.port());
        QCOMPARE(::inet_pton(AF_INET6, "::ffff:127.0.0.1", &address.sin6_addr), 1);
        QCOMPARE(::connect(client.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        AcceptError error = AcceptError::NoneWaiting;
        QVERIFY(acceptNext(listener, &error));
        QCOMPARE(error, AcceptError::None);
    }

    // The system lets another user's IPv6-only socket, or one at another address, listen at a port that it offers the
    // listener: the listener passes such a port over.
    void noPortIsTakenThatAnotherUserListensAt()
    {
        if (::geteuid() != 0)
            QSKIP("another user's socket needs the right to take another user's identity");
        // So many that the system would offer one of their ports to some of the listeners below.
        constexpr int Held = 3000;
        constexpr int Listeners = 100;
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        if (limit.rlim_max < rlim_t(2 * Held))
            QSKIP("the process may not have descriptors enough");
        limit.rlim_cur = limit.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);

        QVERIFY(::seteuid(NobodyId) == 0);
        std::vector<os::Descriptor> others;
        QSet<quint16> theirs;
        for (int i = 0; i < Held; ++i) {
            const bool ipv6Only = i % 2 == 0;
            others.push_back(listenAt(ipv6Only ? "::" : "127.0.0.2", ipv6Only));
            if (!others.back())
                break;
            theirs.insert(portOf(others.back().get()));
        }
        QVERIFY(::seteuid(0) == 0);
        QCOMPARE(int(others.size()), Held);
        QVERIFY(others.back());

        for (int i = 0; i < Listeners; ++i) {
            const os::TcpListener listener;
            QVERIFY(listener.isListening());
            QVERIFY2(!theirs.contains(listener.port()), qPrintable(QString::number(listener.port())));
        }
    }

    // Another user's connections that are held give way to the user's own once the process has no descriptor left.
    void heldConnectionsGiveWayWhenTheDescriptorsRunOut()
    {
        if (::geteuid() != 0)
            QSKIP("another user's socket needs the right to take another user's identity");
        constexpr int Descriptors = 64;
        constexpr int Flood = 40;
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const rlimit few{Descriptors, Descriptors};
            if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
                _exit(2);
            os::TcpListener listener(60'000);
            const pid_t flood = ::fork();
            if (flood == 0) {
                if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
                    _exit(1);
                std::vector<os::Descriptor> held;
                for (int i = 0; i < Flood; ++i)
                    held.push_back(connectTo(listener.port()));
                ::pause();
                _exit(0);
            }
            // Held as far as they fit, at most half of the descriptors.
            int others = 0;
            QElapsedTimer waited;
            waited.start();
            while (others < Descriptors / os::TcpListener::HeldShareOfDescriptors && waited.elapsed() < 5000) {
                AcceptError error = AcceptError::NoneWaiting;
                listener.accept(&error);
                others += error == AcceptError::OtherUser;
                pollfd waiting{listener.descriptor(), POLLIN, 0};
                if (error == AcceptError::NoneWaiting)
                    ::poll(&waiting, 1, 100);
            }
            // Every other descriptor is taken, but for the user's own connection.
            std::vector<os::Descriptor> taken;
            for (os::Descriptor file; (file = os::Descriptor(::open("/dev/null", O_RDONLY | O_CLOEXEC)));)
                taken.push_back(std::move(file));
            taken.pop_back();
            const os::Descriptor own = connectTo(listener.port());
            AcceptError error = AcceptError::NoneWaiting;
            os::Descriptor accepted;
            // The rest of the flood, queued before it, is turned away.
            while (error != AcceptError::None && waited.elapsed() < 10'000)
                accepted = listener.accept(&error);
            if (flood > 0) {
                ::kill(flood, SIGKILL);
                ::waitpid(flood, nullptr, 0);
            }
            _exit(flood < 0 ? 6 : !own ? 3 : others < Descriptors / 2 ? 4 : error != AcceptError::None ? 5 : 0);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

DROV_TEST_MAIN(TestTcpTable)
#include "tst_tcptable.moc"
