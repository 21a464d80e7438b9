/*
 * Drives the startup IPC server over real local sockets and checks its replies, the links it
 * emits, its socket file, its named event and its use of descriptors. ask() makes a whole
 * exchange, while accepts() merely connects. The server is one shared instance, so cleanup() stops
 * it and closes its event after each test. Links are collected through a signal, apart from the
 * reply, so the tests handle events before they compare them.
 */
#include "dozovov/core/zxloggerlite.h"
#include "os/event.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "resourcemanagement/startupipc/zstartupipcsvr.h"
#include "support/descriptors.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/testmain.h"

#include <QDir>
#include <QLocalSocket>

#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

ZStartupIpcSvr *server()
{
    return ZStartupIpcSvr::instance();
}

// Returns what has arrived once the first bytes of the reply are there, or nothing if none come
// within test::Patience. qWaitFor() keeps the events of this thread running meanwhile, which
// QLocalSocket needs for its reading and writing.
QByteArray ask(const QString &name, const QByteArray &request)
{
    QLocalSocket socket;
    socket.connectToServer(os::socketPath(name));
    socket.write(request);
    return QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, test::Patience) ? socket.readAll()
                                                                                        : QByteArray();
}

// Tells that somebody listens under the name, not who: leavesALiveServerItsName() uses it to find
// the rival.
bool accepts(const QString &name)
{
    return os::LocalSocket::connect(name, test::Patience).isOpen();
}

// Lowers this process's limit of open files to just above the descriptors that it holds, and takes up every one left,
// until it is destroyed.
class DescriptorsUsedUp
{
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_usual);
        int highest = 0;
        for (const QString &fd : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System))
            highest = qMax(highest, fd.toInt());
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor can
        // raise the soft one again without privileges.
        rlimit tight = m_usual;
        // The limit is one more than the highest number allowed. If the highest is 20, the limit
        // becomes 22, and 21 can still be opened besides any gaps below; the loop takes these
        // until open() fails.
        tight.rlim_cur = rlim_t(highest) + 2;
        ::setrlimit(RLIMIT_NOFILE, &tight);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken << fd;
    }

    ~DescriptorsUsedUp()
    {
        for (const int fd : std::as_const(m_taken))
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_usual);
    }

    Q_DISABLE_COPY_MOVE(DescriptorsUsedUp)

    bool isFull()
    {
        // Tries to duplicate a held descriptor. If that works there was still room: the copy is
        // kept, which fills the place, but this call answers false.
        const int fd = m_taken.isEmpty() ? -1 : ::dup(m_taken.first());
        if (fd >= 0)
            m_taken << fd;
        return !m_taken.isEmpty() && fd < 0 && errno == EMFILE;
    }
    // Needs a descriptor that is still held. It leaves the list as it is closed, so the destructor
    // cannot close the same number again after the server has taken it up.
    void freeOne() { ::close(m_taken.takeLast()); }

private:
    rlimit m_usual{};
    QList<int> m_taken;
};

// Counts the calling thread alone, so the work of other threads does not blur the measurement. For
// example, 1 s and 250,000,000 ns give 1250.
qint64 cpuTimeOfThisThreadMs()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

} // namespace

class StartupIpcTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        server()->stopServer();
        server()->closeStartEvent();
    }

    void answersRequests_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("links");
        // The escapes become a colon and a bar, the bare "&a" stays as it is, and what follows the
        // second real bar is not part of the link.
        QTest::newRow("link") << "notifyCustomProtocol|x&colon;//y&bar;z&a|more"
                              << "ResultCode:0" << QStringList{"x://y|z&a"};
        const QString longLink = "zalwebstartup://open?q=" + QString(10'000, u'x');
        QTest::newRow("long link") << "notifyCustomProtocol|" + QString(longLink).replace(":", "&colon;")
                                   << "ResultCode:0" << QStringList{longLink};
        QTest::newRow("empty link") << "notifyCustomProtocol|"
                                    << "ResultCode:0" << QStringList{""};
        // The bar makes the difference from the row above: with it an empty link is delivered,
        // without it the request fails and no link is emitted.
        QTest::newRow("no link") << "notifyCustomProtocol"
                                 << "ResultCode:-2147467259" << QStringList();
        QTest::newRow("unknown call") << "other|x"
                                      << "ResultCode:-2147467263" << QStringList();
        QTest::newRow("no name") << "|x"
                                 << "ResultCode:-2147467263" << QStringList();
    }

    void answersRequests()
    {
        QFETCH(QString, request);
        QObject receiver;
        QStringList received;
        // With receiver as the context, the lambda runs in this thread even if the signal is
        // emitted in another, so the list needs no lock.
        connect(server(), &ZStartupIpcSvr::notifyCustomProtocol, &receiver,
                [&](const QString &link) { received << link; });
        QVERIFY(server()->startServer("web"));
        QTEST(QString(ask("web", request.toUtf8())), "reply");
        QCoreApplication::processEvents();
        QTEST(received, "links");
    }

    // The server reads what has arrived when the first of it comes, and answers in the encoding that a byte-order mark
    // chose.
    void answersInTheRequestsEncoding_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        // Twelve characters of two bytes make 24. The length is given because every second byte is
        // zero, where a C string would end. The expected reply carries no mark.
        const QByteArray utf16Reply = QByteArray::fromRawData(reinterpret_cast<const char *>(u"ResultCode:0"), 24);
        QTest::newRow("UTF-8 with a mark")
            << QByteArray("\xef\xbb\xbfnotifyCustomProtocol|ü") << QByteArray("ResultCode:0");
        // The mark ff fe announces little-endian order, in which a little-endian machine holds the
        // literal. Its 22 characters take 44 bytes.
        QTest::newRow("UTF-16 with a mark")
            << QByteArray("\xff\xfe")
                   + QByteArray::fromRawData(reinterpret_cast<const char *>(u"notifyCustomProtocol|ü"), 44)
            << QByteArray(utf16Reply);
    }

    void answersInTheRequestsEncoding()
    {
        QFETCH(QByteArray, request);
        QObject receiver;
        QStringList received;
        connect(server(), &ZStartupIpcSvr::notifyCustomProtocol, &receiver,
                [&](const QString &link) { received << link; });
        QVERIFY(server()->startServer("web"));
        QTEST(ask("web", request), "reply");
        QTRY_COMPARE(received, QStringList{"ü"});
    }

    void servesPeersThatHangUpEarly()
    {
        QObject receiver;
        QStringList received;
        connect(server(), &ZStartupIpcSvr::notifyCustomProtocol, &receiver,
                [&](const QString &link) { received << link; });
        QVERIFY(server()->startServer("web"));

        // The temporary is destroyed at the end of this statement, which makes a peer that hangs
        // up without a word.
        os::LocalSocket::connect("web", test::Patience);
        os::LocalSocket hasty = os::LocalSocket::connect("web", test::Patience);
        QCOMPARE(hasty.write("notifyCustomProtocol|a", 22), 22);
        // Drops the connection without reading the reply; the link must be delivered all the same.
        hasty = {};
        QTRY_COMPARE(received, QStringList{"a"});
        QCOMPARE(ask("web", "notifyCustomProtocol|b"), "ResultCode:0");
        QTRY_COMPARE(received, (QStringList{"a", "b"}));
    }

    void replacesTheSocketOfAKilledServer()
    {
        const QString path = os::socketPath("web");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // A plain file plays the socket left behind: the path is taken, yet nobody listens there.
        // startServer() has to put its own socket in its place.
        test::writeFile(path, "");
        QVERIFY(server()->startServer("web"));
        QCOMPARE(ask("web", "x"), "ResultCode:-2147467263");
        server()->stopServer();
        QVERIFY(!QFileInfo::exists(path));
    }

    // Whether a peer is answered, hangs up at once or says nothing, its connection is closed once it has been served.
    void givesBackTheSocketOfEveryConnection()
    {
        const QStringList before = test::openSockets();
        QVERIFY(server()->startServer("web"));
        // Three connections a round make 150, so that even an occasional leak shows in the count.
        for (int round = 0; round < 50; ++round) {
            QCOMPARE(ask("web", "x"), "ResultCode:-2147467263");
            QVERIFY(accepts("web"));
            os::LocalSocket hasty = os::LocalSocket::connect("web", test::Patience);
            QCOMPARE(hasty.write("x", 1), 1);
        }
        const os::LocalSocket silent = os::LocalSocket::connect("web", test::Patience);
        QVERIFY(silent.isOpen());
        server()->stopServer();
        // The one socket more is the test's own end of the silent connection, which is still open.
        // The server's end and its listener must be gone.
        QCOMPARE(test::openSockets().size(), before.size() + 1);
    }

    // The peer stays queued while there is no descriptor to take it with, and the server looks at it again only now
    // and then, rather than all the time.
    void waitsForADescriptorWithoutSpinning()
    {
        constexpr char Shortage[] = "out of descriptors or memory";
        // So that the log is open when the descriptors run out, as it is in a program that has logged anything.
        ZxLoggerLite::writeInfo("StartupIpcTest", "using up the descriptors");
        // The log may hold such lines already, so the test expects exactly one more at the end,
        // however often the server tries again in between.
        const int shortagesLogged = test::logText().count(Shortage);
        QVERIFY(server()->startServer("web"));
        const QStringList listening = test::openSockets();
        // So that a thread of the server's is there to take the request, which could not start one meanwhile.
        QVERIFY(!ask("web", "x").isEmpty());
        // That thread lets go of its connection once it sees the hang-up; a descriptor freed only after they have all
        // been taken would let the peer in.
        BECOMES(test::openSockets(), listening);
        // The peer belongs to this process too, so it must have its descriptor before they run
        // out.
        os::LocalSocket peer = os::LocalSocket::connect("web", test::Patience);
        QCOMPARE(peer.write("x", 1), 1);

        QByteArray reply(64, '\0');
        qint64 replied = 0;
        {
            DescriptorsUsedUp descriptors;
            QVERIFY(descriptors.isFull());
            const qint64 cpuBefore = cpuTimeOfThisThreadMs();
            // Runs the events of this thread for a second. A loop that tried again without pause
            // would use most of those 1000 ms; the limit of 200 leaves room for other work.
            QTest::qWait(1000);
            const qint64 cpuUsedMs = cpuTimeOfThisThreadMs() - cpuBefore;
            QVERIFY2(cpuUsedMs < 200, qPrintable(QString("%1 ms of CPU in a second").arg(cpuUsedMs)));
            QVERIFY(!peer.waitUntilReadable(0));

            descriptors.freeOne();
            // Looks without blocking and lets qWaitFor() handle events in between; a blocking wait
            // would hold up whatever this thread has to do for the server.
            QVERIFY(QTest::qWaitFor([&] { return peer.waitUntilReadable(0); }, test::Patience));
            replied = peer.read(reply.data(), reply.size());
        }
        QCOMPARE(reply.left(int(replied)), "ResultCode:-2147467263");
        QCOMPARE(test::logText().count(Shortage), shortagesLogged + 1);
    }

    void isOpenToTheUserOnly()
    {
        // The name holds a path separator on purpose: the server must listen exactly where
        // os::socketPath() leads the peers that use the same name.
        QVERIFY(server()->startServer("../web"));
        const QFileInfo socket(server()->fullServerName());
        QCOMPARE(socket.filePath(), os::socketPath("../web"));
        QVERIFY(socket.permission(QFile::WriteOwner));
        // On Linux, connecting to a socket file takes write permission on it, so these bits decide
        // who can reach the server.
        QVERIFY(!(socket.permissions() & (QFile::WriteGroup | QFile::WriteOther)));
    }

    void announcesItselfUntilItStops()
    {
        QVERIFY(server()->startServer("old"));
        // Starting under a new name gives up the old one, socket and event alike; starting again
        // under the current name succeeds as well.
        QVERIFY(server()->startServer("web"));
        QVERIFY(server()->startServer("web"));
        QVERIFY(!accepts("old") && !os::Event::exists("ServerStart_old"));
        // With a manual reset, a successful wait leaves the event set. That the same handle no
        // longer passes after the stop therefore shows that the server has reset it.
        os::Event started("ServerStart_web", os::Event::Reset::Manual, os::OpenMode::OpenExisting);
        QVERIFY(started.wait(0));

        // A peer that says nothing delays neither the others nor the stop.
        const os::LocalSocket silent = os::LocalSocket::connect("web", test::Patience);
        QVERIFY(!ask("web", "x").isEmpty());
        const QDeadlineTimer soon(15'000);
        server()->stopServer();
        QVERIFY(!soon.hasExpired());
        QVERIFY(!accepts("web") && !started.wait(0));

        QVERIFY(server()->startServer("web"));
        QVERIFY(!ask("web", "x").isEmpty());
    }

    void leavesALiveServerItsName()
    {
        const os::LocalListener rival("web");
        QVERIFY(!server()->startServer("web"));
        // With this server not listening, it is the rival that accepts, so its socket has been
        // neither removed nor replaced.
        QVERIFY(!server()->isListening() && accepts("web"));
    }

    void doesNotListenWithoutItsEvent()
    {
        // Takes the event's name before the server can create it. The start must then fail as a
        // whole and leave no socket that accepts.
        const os::Event taken("ServerStart_web", os::Event::Reset::Manual);
        QVERIFY(!server()->startServer("web"));
        QVERIFY(!accepts("web"));
    }
};

DROV_TEST_MAIN(StartupIpcTest)
#include "tst_startupipc.moc"
