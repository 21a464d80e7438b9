/*
 * Checks the crash-dumper client from outside, by crashing a helper program and looking at what it
 * leaves behind. Most tests start peer_dumperhost with some options, wait for its "ready" line,
 * send it commands and read its events line by line, then compare the exit code and the reports
 * found in the sandbox. The order matters, since commands and events share one stream of lines and
 * an event left unread would be taken for the next answer. Other tests write registry flags for
 * peer_crash to print, or call the client's message and naming functions directly.
 */
#include "os/descriptor.h"
#include "os/process.h"
#include "os/registry.h"
#include "support/crashreports.h"
#include "support/eventually.h"
#include "support/sandbox.h"
#include "support/testmain.h"
#include "zcrashdumper/client/zcrashdumpermessage.h"
#include "zcrashdumper/common/objectnames.h"

#include <csignal>
#include <future>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>

using namespace zcrashdumper;

namespace {

class Host : public test::Peer
{
public:
    // Empty parts are skipped, so empty options start the program without arguments.
    explicit Host(const QString &options)
        : Peer("peer_dumperhost", options.split(' ', Qt::SkipEmptyParts))
    {
    }

    // Takes the next line as the answer, so pending events must be read first. The result is 0
    // when the client has no server, and also when the line is not a number.
    int server()
    {
        sendLine("server");
        return nextLine().toInt();
    }

    bool signalServer(int number)
    {
        // Asks anew at each call, as a relaunched server has another pid. A pid of 0 must not
        // reach kill, which would signal the test's own process group.
        const int pid = server();
        return pid > 0 && ::kill(pid, number) == 0;
    }
};

} // namespace

class CrashDumperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Otherwise a run through sudo would count as elevated, and have no server.
        qunsetenv("SUDO_UID");
    }

    // Runs before each test and each data row, so a count of reports covers that row alone.
    void init() { m_sandbox.emplace(); }
    void cleanup() { m_sandbox.reset(); }

    void flagsAreTextOfTheRegistry_data()
    {
        QTest::addColumn<QVariant>("client");
        QTest::addColumn<QVariant>("lastError");
        QTest::addColumn<QString>("flags");
        // The output is the client flag, then the last-error flag. With nothing stored they are 0
        // and 1.
        QTest::newRow("missing") << QVariant() << QVariant() << "0 1";
        QTest::newRow("text") << QVariant("1") << QVariant("0") << "1 0";
        // The number 1 turns neither flag on, even the one that is 1 when missing; the text "1" is
        // what counts.
        QTest::newRow("numbers") << QVariant(1) << QVariant(1) << "0 0";
    }

    void flagsAreTextOfTheRegistry()
    {
        QFETCH(QVariant, client);
        QFETCH(QVariant, lastError);
        os::Registry settings(os::Hive::User, os::Registry::productKey("6.0/drovane/Application Settings"));
        for (const auto &[name, value] :
             {std::pair("crashDumperClient", client), std::pair("VEHLastError", lastError)}) {
            // An invalid variant stands for a missing value, so nothing is written for it.
            if (value.isValid())
                QVERIFY(settings.setValue(name, value));
        }
        QTEST(test::Peer::output("peer_crash", {"flags"}), "flags");
    }

    void crashLeavesOneReport_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QStringList>("lines");
        const QStringList extras{"stage: 4",
                                 "clientname: writer",
                                 "recentsandboxinfoname: write:* file.conf",
                                 "Module: peer_dumperhost",
                                 "Restarts before: 0",
                                 "Signal: SIGSEGV",
                                 "libQt5Core"};
        // The exit codes 139 and 135 are 128 plus the signal's number, 11 for SIGSEGV and 7 for
        // SIGBUS.
        const auto row = [](const char *name, QString options, QString command, int code, QString top,
                            QStringList lines) { QTest::newRow(name) << options << command << code << top << lines; };
        // The document's name begins like the recover option but must not count as a restart, so
        // the report says 0. In the V2 row, recover2 gives 2.
        row("direct", "/drovane /writer recovery.docx", "fault", 139, "writeToNowhere",
            extras + QStringList{"v2client: 1"});
        row("server", "/drovane /writer server", "fault", 139, "writeToNowhere", extras + QStringList{"server: "});
        row("V2", "v2 recover2", "fault", 139, "writeToNowhere", {"callfrom: 10", "Restarts before: 2"});
        // Both threads fault at about the same time, yet one report is expected.
        row("two threads", "", "threads", 139, "writeToNowhere", {});
        row("terminate", "", "terminate", 193, "", {"Signal: terminate", "ct: 1", " main+"});
#if !__has_feature(address_sanitizer) // It has an allocator and stack frames of its own.
        // Asks for a frame numbered 127, so the report must follow the deep recursion that far.
        row("overflow", "", "overflow", 139, "overflowStack", {"#127 "});
        row("no memory", "", "new", 197, "", {"allocateTooMuch"});
#endif
        // The second signal comes after the dump: the report still shows the first fault, while
        // the exit code is that of SIGBUS.
        row("second fault", "faultsAgain", "fault", 135, "writeToNowhere", {});
    }

    void crashLeavesOneReport()
    {
        QFETCH(QString, options);
        QFETCH(QString, command);
        QFETCH(QString, top);
        QFETCH(QStringList, lines);
        Host host(options);
        // Waits until the client is initialized, as a crash before that would not be caught by it.
        QCOMPARE(host.nextLine(), "ready 0");
        host.sendLine(command);
        QCOMPARE(host.nextLine(), "dumped");
        QTEST(host.awaitExit(), "exitCode");

        const QStringList reports = test::crashReports();
        // Also guards the uses of reports[0] below.
        QCOMPARE(reports.size(), 1);
        QVERIFY2(test::topFrame(reports[0]).contains(top), qPrintable(reports[0]));
        for (const QString &line : lines)
            QVERIFY2(reports[0].contains(line), qPrintable(line + " is not in\n" + reports[0]));
    }

    // A setting that the program changed just before it crashed is kept, though the thread that stores it is still
    // waiting for the file's lock.
    void aSettingChangedJustBeforeTheCrashIsKept()
    {
        const QString path = os::Registry::hiveFile(os::Hive::User);
        Host host("");
        QCOMPARE(host.nextLine(), "ready 0");
        host.sendLine("stored setting");
        QCOMPARE(host.nextLine(), "stored");
        // Opened without O_CREAT, so the lock file must exist already; hence the first value is
        // set before this.
        os::Descriptor other(::open(QFile::encodeName(path + ".lock"), O_RDWR | O_CLOEXEC));
        QVERIFY(other && ::flock(other.get(), LOCK_EX) == 0);
        host.sendLine("setting and fault");
        // A moment, shorter than a writer waits for the lock before it leaves the change to a later store.
        QTest::qWait(200);
        // Closing the descriptor gives up the lock, and the waiting store can go on.
        other.reset();
        QCOMPARE(host.nextLine(), "dumped");
        QCOMPARE(host.awaitExit(), 139);
        // The value 0 was set first, so 1 shows that the change made just before the fault reached
        // the file.
        QCOMPARE(os::Registry(os::Hive::User, "Crash").value("Before"), QVariant(1));
    }

    void hostMayHandleTheCrash()
    {
        Host host("v2 handles");
        QCOMPARE(host.nextLine(), "ready 0");
        // A raised signal lets the program go on once the handler returns, whereas a faulting
        // write would be run again and fault again.
        host.sendLine("raise");
        QCOMPARE(host.nextLine(), "survived");
        QVERIFY(test::crashReports().isEmpty());
    }

    void killedServerIsRelaunchedThreeTimes()
    {
        Host host("server");
        QCOMPARE(host.nextLine(), "ready 0");
        // The first launch belongs to the start of the client, so the relaunches count 2, 3 and 4.
        // The exit code 137 is 128 plus 9, SIGKILL.
        for (int launch = 2; launch <= 4; ++launch) {
            QVERIFY(host.signalServer(SIGKILL));
            QCOMPARE(host.nextLine(),
                     QString("stability_v2relaunch lastserverexitcode=137 laststate=kServerDead launchcount=%1 succ=1")
                         .arg(launch));
        }
        // The fourth server is killed as well, and now the client reports that it gives up instead
        // of launching a fifth.
        QVERIFY(host.signalServer(SIGKILL));
        QCOMPARE(host.nextLine(), "stability_v2relaunchabort errorcode=0 lastserverexitcode=137 "
                                  "laststate=kLockAcquired launchcount=4 reason=upToLimit");

        // The lock is free, and a later client gives up without an event.
        Host later("server");
        QCOMPARE(later.nextLine(), "ready 0");
        QCOMPARE(later.server(), 0);

        // Without a server the client still writes a report itself, marked as in the "direct" row
        // above.
        host.sendLine("fault");
        QCOMPARE(host.awaitExit(), 139);
        QVERIFY(test::crashReports().value(0).contains("v2client: 1"));
    }

    void terminatedServerStaysDown()
    {
        Host host("server");
        QCOMPARE(host.nextLine(), "ready 0");
        QVERIFY(host.signalServer(SIGTERM));
        // Polled, since the server needs a moment to end after the signal. Unlike after SIGKILL,
        // no new one takes its place.
        BECOMES(host.server(), 0);
        Host later("server");
        QCOMPARE(later.nextLine(), "ready 0");
        QCOMPARE(later.server(), 0);
    }

    void clientsShareAServerThatEndsWithTheLast()
    {
        Host first("server");
        QCOMPARE(first.nextLine(), "ready 0");
        Host second("server");
        QCOMPARE(second.nextLine(), "ready 0");
        // Kept for the checks below, when neither client can be asked any more.
        const int server = first.server();
        QCOMPARE(second.server(), server);

        // The end of its input lets the first client exit normally, while the second still uses
        // the server.
        first.closeWriteChannel();
        QCOMPARE(first.awaitExit(), 0);
        second.sendLine("fault");
        QCOMPARE(second.awaitExit(), 139);
        // The newline makes the whole pid match: without it, 123 would also be found in 1234.
        QVERIFY(test::crashReports().value(0).contains(QString("server: %1\n").arg(server)));
        EVENTUALLY(!os::isProcessAlive(server));
    }

    // The thread that keeps the server alive runs until the client's process exits, which does not wait for it: the
    // exit ends it, and says so as an error. A client without a server has no such thread.
    void exitEndsTheServersKeeperAndSaysSo_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("lines");
        QTest::newRow("server") << "server" << 1;
        QTest::newRow("no server") << "" << 0;
    }

    void exitEndsTheServersKeeperAndSaysSo()
    {
        QFETCH(QString, options);
        QFETCH(int, lines);
        test::OwnGroupProcess host;
        host.start(QDir(QCoreApplication::applicationDirPath()).filePath("peer_dumperhost"),
                   options.split(' ', Qt::SkipEmptyParts));
        // Waits for a complete line, as readLine would otherwise return part of one or nothing.
        QVERIFY(QTest::qWaitFor([&] { return host.canReadLine(); }, test::Patience));
        QCOMPARE(host.readLine(), "ready 0\n");
        host.closeWriteChannel();
        QVERIFY(QTest::qWaitFor([&] { return host.state() == QProcess::NotRunning; }, test::Patience));
        QCOMPARE(host.exitCode(), 0);

        // Read after the exit, so that what the program wrote while ending is included.
        const QString errors = QString::fromUtf8(host.readAllStandardError());
        const QStringList ended = errors.split('\n').filter("terminate background thread");
        QVERIFY2(ended.size() == lines, qPrintable(errors));
        for (const QString &line : ended)
            QVERIFY2(line.contains(":ERROR:zcrashdumperclient.cpp:")
                         && line.endsWith("] [ZCrashDumperClient] terminate background thread"),
                     qPrintable(line));
    }

    void foreignProgramIsNotLaunched()
    {
        Host host("server foreign");
        // The refusal is reported while the client is being initialized, so it comes before
        // "ready", and initialization still returns 0.
        QVERIFY(host.nextLine().endsWith("reason=checkExe"));
        QCOMPARE(host.nextLine(), "ready 0");
    }

    void replyIsChecked_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("statedSize");
        QTest::addColumn<int>("sentSize");
        QTest::addColumn<bool>("accepted");
        // The header is three ints, 12 bytes, which is the smallest size accepted; the largest is
        // 2048.
        QTest::newRow("header only") << 1 << 12 << 12 << true;
        QTest::newRow("largest") << 1 << 2048 << 2048 << true;
        QTest::newRow("too small") << 1 << 11 << 11 << false;
        QTest::newRow("too large") << 1 << 2048 << 2049 << false;
        QTest::newRow("other version") << 2 << 12 << 12 << false;
        // The header states 40 bytes but 36 arrive.
        QTest::newRow("cut short") << 1 << 40 << 36 << false;
    }

    void replyIsChecked()
    {
        QFETCH(int, version);
        QFETCH(int, statedSize);
        QFETCH(int, sentSize);
        const QByteArray name = QFile::encodeName(os::socketPath("pipe"));
        const os::Descriptor pipe = createPipeInstance(name);
        // Pings from another thread, because the call needs the reply that this thread sends
        // below.
        auto answered = std::async(std::launch::async, [&] { return sendPingToServer(name); });

        // Bounds the wait, as accept alone would block for good if no client connected.
        pollfd waiting{pipe.get(), POLLIN, 0};
        QCOMPARE(poll(&waiting, 1, test::Patience), 1);
        const os::Descriptor connection(accept(pipe.get(), nullptr, nullptr));
        Message request;
        QVERIFY(receiveMessage(connection.get(), request));
        // The ints after the header are zero. The array holds 4096 bytes, enough for the largest
        // size sent, 2049.
        const std::array<int, 1024> reply{version, statedSize, int(MessageType::Ping)};
        QVERIFY(sendMessage(connection.get(), reply.data(), sentSize));
        QTEST(answered.get(), "accepted");
    }

    void longUserNameIsShortened()
    {
        const QString thirty = "abcdefghijklmnopqrst0123456789";
        QCOMPARE(objectUserPart(thirty), thirty);
        // With the added character the name has 31 characters. Its first 20 and last 10 are kept,
        // so the character at index 20 drops out.
        QCOMPARE(objectUserPart(QString(thirty).insert(20, '!')), thirty);
    }

private:
    std::optional<test::Sandbox> m_sandbox;
};

DROV_TEST_MAIN(CrashDumperTest)
#include "tst_crashdumper.moc"
