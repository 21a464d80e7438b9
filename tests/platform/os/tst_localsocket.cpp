/*
 * Runs LocalListener and LocalSocket against each other over real Unix sockets, at paths in a
 * fresh folder for each test or at names. Most tests connect a client first and accept it
 * afterwards on the same thread, which works because the kernel queues the connection and because
 * accept, read and write return at once. Waiting is left to the waitUntil calls, which are given a
 * limit. Plain system calls set up what the classes would not leave themselves, such as an
 * abandoned socket or a locked folder.
 */
#include "os/localsocket.h"
#include "os/paths.h"
#include "support/descriptors.h"
#include "support/files.h"
#include "support/testmain.h"

#include <atomic>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using os::LocalListener;
using os::LocalSocket;
using ConnectError = LocalSocket::ConnectError;

Q_DECLARE_METATYPE(ConnectError)

namespace {

// The limit for waits that should succeed. Waits for something that must not come use 10 ms, so
// that they cost little.
constexpr int PatienceMs = 5000;

// What a killed listener leaves: its socket's file, at which nobody accepts.
bool leaveAbandonedSocket(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the file, but without a listen each connection is refused, and closing the
    // descriptor leaves the file in place. Where a file already stands at the path, bind fails and
    // the result is false.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Reads until the peer has sent that much or has gone.
QByteArray receive(LocalSocket &socket, qint64 size)
{
    QByteArray received;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    // A read of 0 bytes only goes round again, while a negative one means that the peer has gone.
    // The result may be longer than asked for, since a chunk takes whatever has arrived, and
    // shorter after a hang-up or a wait that ran out.
    while (received.size() < size && socket.waitUntilReadable(PatienceMs)) {
        const qint64 count = socket.read(chunk.data(), chunk.size());
        if (count < 0)
            break;
        received += chunk.left(int(count));
    }
    return received;
}

bool isCloseOnExec(int fd)
{
    return ::fcntl(fd, F_GETFD) & FD_CLOEXEC;
}

} // namespace

class TestLocalSocket : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before each test function and each data row. Replacing the pointer
        // removes the folder before it, so no socket file is carried over.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void connectingTellsWhyItFailed_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<ConnectError>("error");
        QTest::newRow("nothing") << "" << ConnectError::NotFound;
        QTest::newRow("the socket of a killed listener") << "socket" << ConnectError::Refused;
        QTest::newRow("a plain file") << "file" << ConnectError::Refused;
        QTest::newRow("a live listener") << "listener" << ConnectError::None;
    }

    void connectingTellsWhyItFailed()
    {
        QFETCH(QString, left);
        const QString path = m_folder->filePath("s");
        // Declared out here so that a listener is still alive when the connection is tried.
        std::unique_ptr<LocalListener> listener;
        if (left == "socket")
            QVERIFY(leaveAbandonedSocket(path));
        else if (left == "file")
            test::writeFile(path, "x");
        else if (left == "listener")
            listener = LocalListener::atPath(path);

        // No row expects Other, so a call that left the error unset would fail, also where it
        // succeeds and has to report None.
        ConnectError error = ConnectError::Other;
        const LocalSocket socket = LocalSocket::connectToPath(path, PatienceMs, &error);
        QTEST(error, "error");
        QCOMPARE(socket.isOpen(), error == ConnectError::None);
    }

    void addressesThatCannotExistAreNotFound()
    {
        ConnectError error = ConnectError::Other;
        QVERIFY(!LocalSocket::connect({}, PatienceMs, &error).isOpen());
        QCOMPARE(error, ConnectError::NotFound);
        // On Linux a socket address has room for 108 bytes of path, which the 120 letters alone
        // exceed.
        QVERIFY(!LocalSocket::connectToPath(m_folder->filePath(QString(120, 'x')), PatienceMs, &error).isOpen());
        QCOMPARE(error, ConnectError::NotFound);
        QVERIFY(!LocalListener::atPath(m_folder->filePath(QString(120, 'x')))->isListening());
        QVERIFY(!LocalListener(QString()).isListening());
    }

    void aListenerTakesOverOnlyWhatADeadOneLeft()
    {
        const QString path = m_folder->filePath("s");
        QVERIFY(leaveAbandonedSocket(path));
        auto first = LocalListener::atPath(path);
        QVERIFY(first->isListening());
        QCOMPARE(first->path(), path);
        // Qt reports the current user's rights beside the owner's. With these masked out, the
        // comparison demands that group and others have none.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // The loser must also leave the winner's file alone, which the connection below shows.
        const auto second = LocalListener::atPath(path);
        QVERIFY(!second->isListening() && second->path().isEmpty());
        QVERIFY(LocalSocket::connectToPath(path, PatienceMs).isOpen());

        first.reset();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(LocalListener::atPath(path)->isListening());
    }

    // Once its file is gone, another may listen at the path, and keeps its file when the first ends.
    void aListenerRemovesOnlyItsOwnFile()
    {
        const QString path = m_folder->filePath("s");
        auto first = LocalListener::atPath(path);
        // Removing the file does not end the first listener: its descriptor still listens, but no
        // path leads to it, so the next one finds the path free.
        QVERIFY(first->isListening() && QFile::remove(path));
        const auto second = LocalListener::atPath(path);
        QVERIFY(second->isListening());
        // Removing whatever stands at the path would take the second listener's file here.
        first.reset();
        QVERIFY(LocalSocket::connectToPath(path, PatienceMs).isOpen());
    }

    void ofListenersStartedTogetherOneServesThePath_data()
    {
        QTest::addColumn<bool>("abandoned");
        QTest::newRow("nothing there") << false;
        QTest::newRow("the socket of a killed listener") << true;
    }

    // Each sees whether it listens, and the one that does is the one that peers reach.
    void ofListenersStartedTogetherOneServesThePath()
    {
        QFETCH(bool, abandoned);
        constexpr int Rivals = 4;
        const QString path = m_folder->filePath("s");
        for (int round = 0; round < 200; ++round) {
            // Binding needs a free path, which the check at the end of the round before has
            // confirmed.
            QVERIFY(!abandoned || leaveAbandonedSocket(path));
            std::unique_ptr<LocalListener> listeners[Rivals];
            std::atomic<int> waiting{Rivals};
            std::vector<std::thread> threads;
            for (auto &listener : listeners) {
                threads.emplace_back([&] {
                    // Each thread counts itself down and spins until the last has arrived, so that
                    // all four, from 4 down to 0, look at the path at nearly the same moment.
                    for (--waiting; waiting > 0;) {
                    }
                    listener = LocalListener::atPath(path);
                });
            }
            // The slots are read only after the join; until then each thread may still be filling
            // its own.
            for (std::thread &thread : threads)
                thread.join();

            std::vector<LocalListener *> listening;
            for (const auto &listener : listeners) {
                if (listener->isListening())
                    listening.push_back(listener.get());
                else
                    QVERIFY(listener->path().isEmpty());
            }
            QCOMPARE(listening.size(), size_t(1));
            LocalSocket peer = LocalSocket::connectToPath(path, PatienceMs);
            QCOMPARE(peer.write("p", 1), 1);
            // The others' probes come first.
            bool reached = false;
            // A probe that hung up gives no bytes and is passed over until the peer's "p" comes.
            // An empty queue gives a closed socket, which ends the loop with reached still false.
            for (LocalSocket accepted; !reached && (accepted = listening.front()->accept()).isOpen();)
                reached = receive(accepted, 1) == "p";
            QVERIFY(reached);

            for (auto &listener : listeners)
                listener.reset();
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // A listener that was stopped between its look at the path and its listen, or another program, may keep the
    // folder locked: a listener started meanwhile waits a while for the lock, then listens all the same.
    void aFolderLockedForGoodDelaysTheListenerOnly()
    {
        const QString path = m_folder->filePath("s");
        // A flock belongs to the opened description and not to the process, so it also stands
        // against another opening of the folder in this same program.
        const int folder = ::open(QFile::encodeName(m_folder->path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0 && ::flock(folder, LOCK_EX) == 0);
        auto started = std::async(std::launch::async, [&path] { return LocalListener::atPath(path); });
        // The result is noted before the folder is closed, and get comes after it: a listener
        // still waiting for the lock can then finish, and the test fails instead of hanging.
        const bool returned = started.wait_for(std::chrono::milliseconds(PatienceMs)) == std::future_status::ready;
        ::close(folder);
        const std::unique_ptr<LocalListener> listener = started.get();
        QVERIFY(returned);
        QVERIFY(listener->isListening());
        QVERIFY(LocalSocket::connectToPath(path, PatienceMs).isOpen());
    }

    void aNameListensAtItsSocketPath()
    {
        // The name holds a slash, a backslash and braces, and has to lead to the same path for the
        // listener and for os::socketPath.
        const LocalListener listener("Local\\{a/b}");
        QCOMPARE(listener.path(), os::socketPath("Local\\{a/b}"));
        QVERIFY(LocalSocket::connectToPath(listener.path(), PatienceMs).isOpen());
        QVERIFY(!LocalListener("Local\\{a/b}").isListening());
    }

    void bytesFlowWithoutBlockingUntilEitherEnd()
    {
        LocalListener listener("channel");
        LocalSocket client = LocalSocket::connect("channel", PatienceMs);
        LocalSocket server = listener.accept();
        QVERIFY(client.isOpen() && server.isOpen());
        QVERIFY(!listener.accept().isOpen());
        // Without close-on-exec, a program started meanwhile would inherit the descriptors and
        // keep a connection open after its end here was closed.
        for (const int fd : {listener.descriptor(), client.descriptor(), server.descriptor()})
            QVERIFY(isCloseOnExec(fd));

        char byte = 0;
        // Nothing to read yet gives 0; only the end of the connection gives -1, as at the end of
        // this test.
        QCOMPARE(server.read(&byte, 1), 0);
        QVERIFY(!server.waitUntilReadable(10));

        // A full buffer takes nothing more, and says so at once.
        const QByteArray chunk(256 * 1024, 'c');
        // Writes may be partial, so their counts are added up until one takes nothing. The reader
        // then has to get exactly that many bytes, which makes room for writing again.
        qint64 sent = 0;
        for (qint64 count = 1; count > 0; sent += count)
            count = client.write(chunk.constData(), chunk.size());
        QCOMPARE(client.write(chunk.constData(), chunk.size()), 0);
        QVERIFY(!client.waitUntilWritable(10));
        QVERIFY(sent > 0);
        QCOMPARE(receive(server, sent), QByteArray(int(sent), 'c'));
        QVERIFY(client.waitUntilWritable(PatienceMs));

        // What a peer sent before it hung up arrives, even after a write to it has failed.
        QCOMPARE(client.write("bye", 3), 3);
        // Assigning an empty socket closes the client's end, with "bye" still unread at the
        // server.
        client = {};
        QVERIFY(server.waitUntilReadable(PatienceMs));
        // Writing to a closed peer raises SIGPIPE by default, which would end the test program.
        // Here it has to come back as -1.
        QCOMPARE(server.write("late", 4), -1);
        QCOMPARE(receive(server, 3), QByteArray("bye"));
        // A hang-up counts as readable, even with no bytes left and no time to wait, so that a
        // waiting reader wakes and learns of the end.
        QVERIFY(server.waitUntilReadable(0));
        QCOMPARE(server.read(&byte, 1), -1);
    }

    void aListenerHangsUpWhatItHasNotAccepted()
    {
        auto listener = std::make_unique<LocalListener>("pending");
        LocalSocket client = LocalSocket::connect("pending", PatienceMs);
        QVERIFY(client.isOpen());
        // The client counted as connected although nobody had accepted it. Closing the listener
        // drops its queue, which the client sees as a hang-up.
        listener.reset();
        QVERIFY(client.waitUntilReadable(PatienceMs));
        char byte = 0;
        QCOMPARE(client.read(&byte, 1), -1);
        QCOMPARE(client.write("x", 1), -1);
    }

    // However each connection ends, and however each attempt fails, the sockets are given back, and only once.
    void descriptorsLastAsLongAsTheirConnections()
    {
        const QString path = m_folder->filePath("s");
        // Compared again after 100 rounds, so that even one socket left open in a round shows.
        const QStringList before = test::openSockets();
        for (int round = 0; round < 100; ++round) {
            QVERIFY(leaveAbandonedSocket(path));
            auto listener = LocalListener::atPath(path);
            QVERIFY(listener->isListening());
            LocalSocket client = LocalSocket::connectToPath(path, PatienceMs);
            LocalSocket server = listener->accept();
            QVERIFY(server.isOpen() && !listener->accept().isOpen());
            // Its probe stays in the queue of the live listener, unaccepted.
            QVERIFY(!LocalListener::atPath(path)->isListening());
            QCOMPARE(client.write("x", 1), 1);
            client = {};
            // Two bytes are asked for though one was sent, so that receive reads on until the
            // hang-up instead of stopping at "x".
            QCOMPARE(receive(server, 2), QByteArray("x"));
            QCOMPARE(server.write("y", 1), -1);

            const LocalSocket neverAccepted = LocalSocket::connectToPath(path, PatienceMs);
            QVERIFY(neverAccepted.isOpen());
            listener.reset();
            // Starts as None, so that NotFound can only come from the call. The listener took its
            // file along, otherwise the error would be Refused.
            ConnectError error = ConnectError::None;
            QVERIFY(!LocalSocket::connectToPath(path, PatienceMs, &error).isOpen());
            QCOMPARE(error, ConnectError::NotFound);
        }
        QCOMPARE(test::openSockets(), before);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

DROV_TEST_MAIN(TestLocalSocket)
#include "tst_localsocket.moc"
