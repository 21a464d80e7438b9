#include "os/filemodes.h"
#include "os/opener.h"
#include "os/process.h"
#include "os/registry.h"
#include "os/systeminfo.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <csignal>
#include <cstdlib>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <link.h>
#include <xcb/xcb.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using os::Process;

namespace {

/// Another client of the display, which holds it to itself while the test says so.
class DisplayHolder
{
public:
    DisplayHolder()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
    }
    ~DisplayHolder() { xcb_disconnect(m_connection); }
    DisplayHolder(const DisplayHolder &) = delete;
    DisplayHolder &operator=(const DisplayHolder &) = delete;

    bool isConnected() const { return !xcb_connection_has_error(m_connection); }

    /// Takes the display, or lets it go, once the display has carried that out.
    void hold(bool held)
    {
        if (held)
            xcb_grab_server(m_connection);
        else
            xcb_ungrab_server(m_connection);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    xcb_connection_t *const m_connection;
};

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // One screen for all the tests that hold the display to themselves: a process keeps its first connection to a
    // display, and a screen that has gone is never held.
    std::unique_ptr<test::VirtualScreen> m_screen;

    void showScreen()
    {
        if (!m_screen)
            m_screen = std::make_unique<test::VirtualScreen>();
    }

    /// The peer, once ready, suspended by a handle of this process; none when that did not work.
    static std::shared_ptr<Process> suspendedWhenReady(test::Peer &peer)
    {
        if (peer.nextLine() != "ready")
            return nullptr;
        const auto process = Process::open(peer.processId());
        return process && process->suspend() ? process : nullptr;
    }

private slots:
    void argumentsFolderAndExitCodeArriveUnchanged()
    {
        const QString argument = "a b; $(c) \"é\"";
        const auto child =
            Process::start("sh", {"-c", "printf %s \"$0\" > out; exit 3", argument}, {m_folder.path(), std::nullopt});
        QVERIFY(child && child->wait(test::Patience));
        QCOMPARE(child->exitStatus()->code, 3);
        QCOMPARE(test::readFile(m_folder.filePath("out")), argument.toUtf8());
        QVERIFY(!Process::start(m_folder.filePath("missing")));
    }

    void aDetachedChildIsReapedAndItsStatusKept()
    {
        qint64 pid = 0;
        QVERIFY(os::startDetached("sh", {"-c", "exit 5"}, {}, &pid));
        QTRY_VERIFY_WITH_TIMEOUT(!os::processIds().contains(pid), test::Patience);
        QCOMPARE(Process::open(pid)->exitStatus()->code, 5);
        QVERIFY(!Process::open(pid)->suspend());
        QCOMPARE(Process::openChild(pid)->exitStatus()->code, 5);
        // A process that this one did not start is no child of it.
        QVERIFY(Process::open(::getppid()) && !Process::openChild(::getppid()));
    }

    void aZombieIsDead()
    {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(0);
        siginfo_t info;
        ::waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
        QVERIFY(os::processIds().contains(pid));
        QVERIFY(!os::isProcessAlive(pid));
        QVERIFY(!Process::open(pid));
        ::waitpid(pid, nullptr, 0);
        QVERIFY(!Process::open(0) && !Process::open(-1));
    }

    void aProcessWhoseMainThreadEndedLivesWhileAnotherRuns()
    {
        test::Peer peer("peer_osobjects", {"outlive-main"});
        QCOMPARE(peer.nextLine(), "ready");
        const qint64 pid = peer.processId();
        const auto state = [pid] {
            const QByteArray line = test::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
            return line.mid(line.lastIndexOf(')') + 2, 1);
        };
        QTRY_COMPARE_WITH_TIMEOUT(state(), "Z", test::Patience);
        QVERIFY(os::isProcessAlive(pid));
        // A stopped thread has not begun to exit.
        QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        const auto stopped = [pid] {
            const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
            const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            return threads.size() > 1 && std::all_of(threads.begin(), threads.end(), [&](const QString &thread) {
                       const QByteArray line = test::readFile(tasks.filePath(thread + "/stat"));
                       return QByteArray("TZ").contains(line.at(line.lastIndexOf(')') + 2));
                   });
        };
        QTRY_VERIFY_WITH_TIMEOUT(stopped(), test::Patience);
        QVERIFY(os::isProcessAlive(pid));
        QVERIFY(::kill(pid_t(pid), SIGCONT) == 0);
        peer.sendLine({});
        QCOMPARE(peer.awaitExit(), 0);
        QVERIFY(!os::isProcessAlive(pid));
    }

    void aProcessIsToldByTheProgramFileItRuns()
    {
        QDir(m_folder.path()).mkpath("one/two");
        const QString program = m_folder.filePath("one/two/sleeper");
        QVERIFY(QFile::copy("/bin/sleep", program));
        const QString link = m_folder.filePath("linked");
        QVERIFY(QFile::link(m_folder.filePath("one"), link));
        test::Peer peer(link + "/two/sleeper", {"120"});
        QVERIFY(peer.waitForStarted());
        const qint64 pid = peer.processId();
        QVERIFY(os::runsProgram(pid, program));
        QVERIFY(os::runsProgram(pid, link + "/two/sleeper"));
        QVERIFY(os::runsProgram(pid, m_folder.filePath("one/./two/../two/sleeper")));
        // A file of the same name elsewhere, even the same content, is another program.
        const QString namesake = m_folder.filePath("sleeper");
        QVERIFY(QFile::copy("/bin/sleep", namesake));
        QVERIFY(!os::runsProgram(pid, namesake));
        QVERIFY(!os::runsProgram(pid, "/bin/sleep"));
        QVERIFY(!os::runsProgram(pid, {}));
        // Replaced on disk, and then removed, it is still what the process runs.
        QVERIFY(QFile::remove(program) && QFile::copy("/bin/sleep", program));
        QVERIFY(os::runsProgram(pid, program));
        QVERIFY(QFile::remove(program));
        QVERIFY(os::runsProgram(pid, program));
        QVERIFY(!os::runsProgram(pid, namesake));
        peer.killHard();
        QTRY_VERIFY_WITH_TIMEOUT(!os::runsProgram(pid, program), test::Patience);
    }

    void anotherProcessIsDescribedSuspendedAndAwaited()
    {
        test::Peer peer("peer_osobjects", {"quit", "", "two words"});
        QCOMPARE(peer.nextLine(), "ready");
        const qint64 pid = peer.processId();
        QCOMPARE(os::processName(pid), "peer_osobjects");
        QCOMPARE(os::processArguments(pid).mid(1), peer.arguments());
        QCOMPARE(os::parentProcessId(pid), QCoreApplication::applicationPid());
        QVERIFY(qAbs(os::tickCount() - os::processStartTick(pid)) < test::Patience);
        QVERIFY(os::processMemory(pid).resident > 1024 * 1024);
        QVERIFY(os::memoryStatus().availablePhysical > 0);

        const auto process = Process::open(pid);
        QVERIFY(process->suspend());
        QTRY_VERIFY_WITH_TIMEOUT(os::isProcessSuspended(pid), test::Patience);
        QVERIFY(process->isRunning());
        QVERIFY(process->resume());
        QTRY_VERIFY_WITH_TIMEOUT(!os::isProcessSuspended(pid), test::Patience);
        QVERIFY(process->kill() && process->wait(test::Patience));
    }

    // A process stopped while it writes the settings would keep every other writer of them waiting: it is not suspended
    // while it holds their lock, and is once it has let go of it. Another lock that it holds does not keep it running.
    void aProcessIsNotSuspendedWhileItHoldsTheSettingsLock_data()
    {
        QTest::addColumn<bool>("settings");
        QTest::newRow("the settings' lock") << true;
        QTest::newRow("a lock of its own") << false;
    }
    void aProcessIsNotSuspendedWhileItHoldsTheSettingsLock()
    {
        QFETCH(bool, settings);
        QVERIFY(os::Registry(os::Hive::User, "Suspension").setValue("Written", 1));
        const QString lock =
            settings ? os::Registry::hiveFile(os::Hive::User) + ".lock" : m_folder.filePath("own.lock");
        test::writeFile(lock, "");
        test::Peer peer("peer_osobjects", {"hold-lock", lock});
        QCOMPARE(peer.nextLine(), "holding");
        const qint64 pid = peer.processId();
        const auto process = Process::open(pid);
        QCOMPARE(process->suspend(), !settings);
        QCOMPARE(os::isProcessSuspended(pid), !settings);
        if (settings) {
            peer.sendLine("let go");
            QCOMPARE(peer.nextLine(), "free");
            QVERIFY(process->suspend());
            QVERIFY(os::isProcessSuspended(pid));
        }
        QVERIFY(process->kill() && process->wait(test::Patience));
    }

    void aSuspendedProcessIsContinuedWhileTheDisplayIsHeldAndStoppedAgainAfter()
    {
        showScreen();
        test::Peer peer("peer_osobjects", {"quit", "", "x"});
        const auto process = suspendedWhenReady(peer);
        QVERIFY(process);
        const qint64 pid = peer.processId();

        // Which client holds the display cannot be told, so the suspended process is let go on meanwhile.
        DisplayHolder holder;
        QVERIFY(holder.isConnected());
        holder.hold(true);
        QTRY_VERIFY_WITH_TIMEOUT(!os::isProcessSuspended(pid), test::Patience);
        holder.hold(false);
        QTRY_VERIFY_WITH_TIMEOUT(os::isProcessSuspended(pid), test::Patience);

        // Resumed, it is left alone by a later hold.
        QVERIFY(process->resume());
        holder.hold(true);
        QTest::qWait(1000);
        holder.hold(false);
        QTest::qWait(1000);
        QVERIFY(!os::isProcessSuspended(pid));
        QVERIFY(process->kill() && process->wait(test::Patience));
    }

    void aProcessResumedWhileItWaitsToBeStoppedAgainRunsOnUnwarned()
    {
        showScreen();
        test::Peer peer("peer_osobjects", {"quit", "", "x"});
        const auto process = suspendedWhenReady(peer);
        QVERIFY(process);
        const qint64 pid = peer.processId();

        static QStringList warnings;
        warnings.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type == QtWarningMsg)
                warnings.append(text);
            previous(type, context, text);
        });
        const auto uninstall = qScopeGuard([] { qInstallMessageHandler(previous); });

        // Continued during the hold, it waits for the display to be stopped again; resumed meanwhile, it stays running,
        // and is not said to keep holding the display.
        DisplayHolder holder;
        QVERIFY(holder.isConnected());
        holder.hold(true);
        QTRY_VERIFY_WITH_TIMEOUT(!os::isProcessSuspended(pid), test::Patience);
        QVERIFY(process->resume());
        holder.hold(false);
        QTest::qWait(1500);
        QVERIFY(!os::isProcessSuspended(pid));
        QVERIFY2(warnings.filter("keeps holding the display").isEmpty(), qPrintable(warnings.join('\n')));

        // Suspended again at once, it stays stopped: the earlier suspension's watch takes nothing back.
        QVERIFY(process->suspend());
        QTest::qWait(1000);
        QVERIFY(os::isProcessSuspended(pid));
        QVERIFY(process->kill() && process->wait(test::Patience));
    }

    void aSignalIsReportedInTheStatus()
    {
        const auto child = Process::start("sleep", {"600"});
        QVERIFY(!child->exitStatus());
        QVERIFY(child->requestQuit() && child->wait(test::Patience));
        QCOMPARE(child->exitStatus()->signal, SIGTERM);
    }

    void quitSignalsAskForAnOrderlyQuit()
    {
        for (const int signal : {SIGTERM, SIGINT}) {
            test::Peer peer("peer_osobjects", {"quit"});
            QCOMPARE(peer.nextLine(), "ready");
            test::signalProcess(peer, signal);
            QCOMPARE(peer.awaitExit(), 7);
        }
    }

    // The suite asks the toolkit for no OpenGL integration, for itself alone: a program that it starts, whether it
    // inherits the environment, is given a copy of it or is started from a crash, finds the user's setting or none.
    void theToolkitsOpenGlIntegrationIsDeclinedForThisProcessAlone_data()
    {
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("passed");
        QTest::newRow("none named") << QByteArray() << "\"none\""
                                    << "unset";
        QTest::newRow("one named") << QByteArray("xcb_glx") << "\"xcb_glx\""
                                   << "\"xcb_glx\"";
        QTest::newRow("named none") << QByteArray("none") << "\"none\""
                                    << "\"none\"";
        QTest::newRow("set empty") << QByteArray("") << "\"\""
                                   << "\"\"";
    }

    void theToolkitsOpenGlIntegrationIsDeclinedForThisProcessAlone()
    {
        QFETCH(QByteArray, users);
        QFETCH(QString, own);
        QFETCH(QString, passed);
        const QByteArray before = qgetenv("QT_XCB_GL_INTEGRATION");
        const bool wasSet = qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION");
        const auto restore = qScopeGuard(
            [&] { wasSet ? qputenv("QT_XCB_GL_INTEGRATION", before) : qunsetenv("QT_XCB_GL_INTEGRATION"); });
        users.isNull() ? qunsetenv("QT_XCB_GL_INTEGRATION") : qputenv("QT_XCB_GL_INTEGRATION", users);

        test::Peer peer("peer_osobjects", {"opengl"});
        QCOMPARE(peer.nextLine(), "own " + own);
        QCOMPARE(peer.nextLine(), "inherited " + passed);
        QCOMPARE(peer.nextLine(), "given " + passed);
        QCOMPARE(peer.nextLine(), "exec " + passed);
        QCOMPARE(peer.awaitExit(), 0);
    }

    void theOpenerGetsOneArgumentThatIsNoOption()
    {
        const QString opener = m_folder.filePath("opener");
        test::writeFile(opener, "#!/bin/sh\nprintf '%s|%s' $# \"$1\" > \"$0.out\"\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("ARDOOFFICE_OPENER", opener.toUtf8());
        test::writeFile(m_folder.filePath("--help me"), "");
        QDir::setCurrent(m_folder.path());

        QVERIFY(!os::openFile("missing") && !os::openUrl(QUrl()));
        QVERIFY(os::openUrl(QUrl("--help me")));
        QTRY_COMPARE_WITH_TIMEOUT(test::readFile(opener + ".out"), "1|" + m_folder.filePath("--help me").toUtf8(),
                                  test::Patience);
    }

    // A web address can open where an opener takes it, or the desktop names a browser; a new desktop may name none.
    void webAddressesOpenOnlyWhereSomethingTakesThem()
    {
        const QString desktop = m_folder.filePath("desktop");
        QVERIFY(QDir().mkpath(desktop + "/applications"));
        const QStringList names{"XDG_DATA_HOME",   "XDG_DATA_DIRS",     "XDG_CONFIG_HOME",
                                "XDG_CONFIG_DIRS", "ARDOOFFICE_OPENER", "BROWSER"};
        QHash<QString, QByteArray> before;
        for (const QString &name : names)
            before.insert(name, qgetenv(qPrintable(name)));
        const auto restore = qScopeGuard([&] {
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                qputenv(qPrintable(it.key()), it.value());
        });
        for (const QString &name : names.mid(0, 4))
            qputenv(qPrintable(name), desktop.toUtf8());
        qunsetenv("ARDOOFFICE_OPENER");
        qunsetenv("BROWSER");
        QVERIFY(!os::canOpenWebAddresses());

        qputenv("BROWSER", "browser");
        QVERIFY(os::canOpenWebAddresses());
        qunsetenv("BROWSER");
        const os::Opener replaced = os::setOpener([](const QString &) { return true; });
        QVERIFY(os::canOpenWebAddresses());
        os::setOpener(replaced);
        test::writeFile(desktop + "/applications/browser.desktop",
                        "[Desktop Entry]\nType=Application\nName=Browser\nExec=true %u\n"
                        "MimeType=x-scheme-handler/https;\n");
        QVERIFY(os::canOpenWebAddresses());
    }

    void aThreadsArenaIsReadiedForAReadingWithoutKeepingItsPages()
    {
        // On a thread of its own, whose arena is not the main heap: the part of the arena that is readable and
        // writable spans the room asked for once it is readied, and the pages that the readying touched are given
        // back.
        constexpr std::size_t Room = 16 << 20;
        std::size_t readable = 0;
        qint64 keptKiB = 0;
        std::thread([&] {
            void *const block = std::malloc(64);
            const qint64 before = anonymousKiB();
            os::prepareThreadHeap(Room);
            keptKiB = anonymousKiB() - before;
            readable = readableMappingAround(block);
            std::free(block);
        }).join();
        QVERIFY2(readable >= Room, qPrintable(QString("%1 bytes readable").arg(readable)));
        QVERIFY2(keptKiB < 1024, qPrintable(QString("%1 KiB kept").arg(keptKiB)));
    }

    void theLoaderTablesOfEveryLoadedLibraryGoBack()
    {
        Dl_info library{};
        QVERIFY(dladdr(reinterpret_cast<void *>(&os::releaseFreeMemory), &library) && library.dli_fname);
        const QString folder = QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath();
        // How many whole pages a library's relocation table spans shifts with its code; of the folder's libraries, the
        // one whose table spans the most is looked at.
        QByteArray path = library.dli_fname;
        const QByteArray larger = QFile::encodeName(folder + "/libdozovov.so");
        if (table(path, DT_RELA, DT_RELASZ).size() < 2 * Page
            && (dlopen(larger.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL | RTLD_NODELETE)
                || dlopen(larger.constData(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)))
            path = larger;
        // The system's C++ library, whose tables go as ours do.
        void *const system = dlopen("libstdc++.so.6", RTLD_LAZY | RTLD_NOLOAD);
        QVERIFY(system);
        const auto closeSystem = qScopeGuard([system] { dlclose(system); });
        const QByteArray systemPath = loadedPath(system);
        QVERIFY(systemPath.startsWith('/'));
        QByteArrayList blocks;
        for (const QByteArray &from : {path, systemPath}) {
            const QByteArray relocations = table(from, DT_RELA, DT_RELASZ);
            const QByteArray names = table(from, DT_STRTAB, DT_STRSZ);
            // The symbol table's size is the file's to say; the exported symbols come last.
            const QByteArray symbols = table(from, DT_SYMTAB, 0, dynamicSymbolsSize(from));
            QVERIFY2(relocations.size() >= 2 * Page, (from + ": the relocation table holds no whole page").constData());
            QVERIFY2(names.size() >= Page && symbols.size() >= Page,
                     (from + ": the symbols hold no whole page").constData());
            blocks << relocations << names << symbols;
        }
        // Copied, each block is resident whole.
        QByteArrayList contents;
        for (const QByteArray &block : qAsConst(blocks))
            contents << QByteArray(block.constData(), block.size());
        // A name of the library that defines this function, and one of the C++ library, are looked up again through
        // their released tables.
        void *const handle = dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        QVERIFY(handle);
        const auto closeHandle = qScopeGuard([handle] { dlclose(handle); });
        void *const exported = dlsym(handle, "_ZN2os17releaseFreeMemoryEv");
        QCOMPARE(exported, reinterpret_cast<void *>(&os::releaseFreeMemory));
        void *const terminate = dlsym(system, "_ZSt9terminatev");
        QVERIFY(terminate);
        std::size_t size = 0;
        for (const QByteArray &block : qAsConst(blocks)) {
            QCOMPARE(residentPages(block), block.size() / Page);
            size += std::size_t(block.size());
        }

        QVERIFY(os::releaseLoaderTables() >= size);
        for (const QByteArray &block : qAsConst(blocks))
            QCOMPARE(residentPages(block), 0);
        // Read again, the pages are the file's, and names are still found.
        for (int i = 0; i < blocks.size(); ++i)
            QVERIFY(std::memcmp(blocks[i].constData(), contents[i].constData(), std::size_t(blocks[i].size())) == 0);
        QCOMPARE(dlsym(handle, "_ZN2os17releaseFreeMemoryEv"), exported);
        QCOMPARE(dlsym(system, "_ZSt9terminatev"), terminate);
        // This test's first call of a function of the C library binds it now, through the C library's tables.
        QVERIFY(strverscmp("page2", "page10") < 0);
        QVERIFY(!os::processIds().isEmpty());
    }

    void theUnwindingTablesOfEveryLoadedLibraryGoBack()
    {
        Dl_info library{};
        QVERIFY(dladdr(reinterpret_cast<void *>(&os::releaseFreeMemory), &library) && library.dli_fname);
        void *const system = dlopen("libstdc++.so.6", RTLD_LAZY | RTLD_NOLOAD);
        QVERIFY(system);
        const auto closeSystem = qScopeGuard([system] { dlclose(system); });
        Dl_info systemLibrary{};
        QVERIFY(dladdr(dlsym(system, "_ZSt9terminatev"), &systemLibrary) && systemLibrary.dli_fname);
        QCOMPARE(QByteArray(systemLibrary.dli_fname), loadedPath(system));
        const QByteArray frames = loadedSection(library, ".eh_frame");
        const QByteArray systemFrames = loadedSection(systemLibrary, ".eh_frame");
        QVERIFY2(frames.size() >= Page, "the library's unwinding table holds no whole page");
        QVERIFY2(systemFrames.size() >= Page, "the C++ library's unwinding table holds no whole page");
        const QByteArray contents(frames.constData(), frames.size());
        const QByteArray systemContents(systemFrames.constData(), systemFrames.size());
        QCOMPARE(residentPages(frames), frames.size() / Page);
        QCOMPARE(residentPages(systemFrames), systemFrames.size() / Page);

        QVERIFY(os::releaseUnwindTables() >= std::size_t(frames.size()) + std::size_t(systemFrames.size()));
        QCOMPARE(residentPages(frames), 0);
        QCOMPARE(residentPages(systemFrames), 0);
        // Read again, the pages are the file's, and an exception still unwinds through a function of the library and
        // out of the C++ library, which throws it.
        QVERIFY(std::memcmp(frames.constData(), contents.constData(), std::size_t(frames.size())) == 0);
        QVERIFY(std::memcmp(systemFrames.constData(), systemContents.constData(), std::size_t(systemFrames.size()))
                == 0);
        QByteArray caught;
        try {
            os::withUserUmask([]() -> int { throw std::runtime_error("unwound"); });
        } catch (const std::runtime_error &error) {
            caught = error.what();
        }
        QCOMPARE(caught, QByteArray("unwound"));
        bool outOfRange = false;
        try {
            const std::string empty;
            (void)empty.at(1);
        } catch (const std::out_of_range &) {
            outOfRange = true;
        }
        QVERIFY(outOfRange);
    }

    void aWrittenPageOfATableStaysTheProcesss()
    {
        Dl_info library{};
        QVERIFY(dladdr(reinterpret_cast<void *>(&os::releaseFreeMemory), &library) && library.dli_fname);
        const QByteArray frames = loadedSection(library, ".eh_frame");
        QVERIFY2(frames.size() >= 2 * Page, "the library's unwinding table holds fewer than two whole pages");
        // As a library that patches code does: the page is made writable, written and made read-only again, and is
        // then no longer the file's, though it holds what the file does.
        auto *const written = const_cast<char *>(frames.constData());
        QCOMPARE(mprotect(written, Page, PROT_READ | PROT_WRITE), 0);
        *static_cast<volatile char *>(written) = *written;
        QCOMPARE(mprotect(written, Page, PROT_READ), 0);
        const QByteArray contents(frames.constData(), frames.size());
        QCOMPARE(residentPages(frames), frames.size() / Page);

        QVERIFY(os::releaseUnwindTables() >= std::size_t(frames.size() - Page));
        QCOMPARE(residentPages(QByteArray::fromRawData(written, Page)), 1);
        QCOMPARE(residentPages(frames), 1);
        QVERIFY(std::memcmp(frames.constData(), contents.constData(), std::size_t(frames.size())) == 0);
    }

    void aLibraryFileWhoseSectionsWrapAroundGivesBackNothingElse()
    {
        // A small library of the system with no work of its own at load, copied so that its file can be replaced.
        void *const system = dlopen("libanl.so.1", RTLD_LAZY);
        QVERIFY(system);
        const auto closeSystem = qScopeGuard([system] { dlclose(system); });
        const QString copy = m_folder.filePath("libtables.so");
        QVERIFY(QFile::copy(QFile::decodeName(loadedPath(system)), copy));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray contents = file.readAll();
        file.close();
        void *const handle = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY(handle);
        const auto closeHandle = qScopeGuard([handle] { dlclose(handle); });
        link_map *map = nullptr;
        QVERIFY(dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map);

        // The file is replaced by one with the same segments whose unwinding table begins a little before the end of
        // the address space and ends, wrapped around, at the start of the segment that holds the real one.
        ElfW(Ehdr) header;
        std::memcpy(&header, contents.constData(), sizeof header);
        const auto sectionAt = [&](int index) {
            return reinterpret_cast<ElfW(Shdr) *>(contents.data() + header.e_shoff
                                                  + std::size_t(index) * sizeof(ElfW(Shdr)));
        };
        const char *names = contents.constData() + sectionAt(header.e_shstrndx)->sh_offset;
        ElfW(Shdr) *frames = nullptr;
        for (int i = 0; i < header.e_shnum; ++i) {
            if (std::strcmp(names + sectionAt(i)->sh_name, ".eh_frame") == 0)
                frames = sectionAt(i);
        }
        QVERIFY(frames);
        const auto *segments = reinterpret_cast<const ElfW(Phdr) *>(contents.constData() + header.e_phoff);
        ElfW(Addr) segment = 0;
        for (int i = 0; i < header.e_phnum; ++i) {
            if (segments[i].p_type == PT_LOAD && frames->sh_addr >= segments[i].p_vaddr
                && frames->sh_addr < segments[i].p_vaddr + segments[i].p_filesz)
                segment = map->l_addr + segments[i].p_vaddr;
        }
        QVERIFY(segment);
        const ElfW(Addr) begin = ElfW(Addr)(0) - ElfW(Addr)(Page - 1);
        frames->sh_addr = begin - map->l_addr;
        frames->sh_size = segment - begin;
        QFile replacement(copy + ".new");
        QVERIFY(replacement.open(QIODevice::WriteOnly) && replacement.write(contents) == contents.size());
        replacement.close();
        QVERIFY(std::rename(QFile::encodeName(replacement.fileName()).constData(), QFile::encodeName(copy).constData())
                == 0);

        // What the process wrote, on its heap and in its own data, is still there after the release.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            static char data[64] = "the program's own";
            std::unique_ptr<char[]> heap(new char[64]);
            std::strcpy(heap.get(), "the heap's own");
            os::releaseUnwindTables();
            _exit(std::strcmp(data, "the program's own") == 0 && std::strcmp(heap.get(), "the heap's own") == 0 ? 0
                                                                                                                : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the release gave back pages outside the tables");
    }

private:
    static constexpr int Page = 4096;

    // The whole pages of a table of the loaded library at \a path that its dynamic section places at \a beginTag, of
    // the size at \a sizeTag or else of \a size bytes, as raw data over them.
    static QByteArray table(const char *path, ElfW(Sxword) beginTag, ElfW(Sxword) sizeTag, ElfW(Xword) size = 0)
    {
        struct Search
        {
            const char *path;
            ElfW(Sxword) beginTag;
            ElfW(Sxword) sizeTag;
            ElfW(Xword) size;
            QByteArray table;
        } search{path, beginTag, sizeTag, size, {}};
        dl_iterate_phdr(
            [](dl_phdr_info *info, std::size_t, void *data) {
                auto *search = static_cast<Search *>(data);
                if (!info->dlpi_name || std::strcmp(info->dlpi_name, search->path) != 0)
                    return 0;
                ElfW(Addr) begin = 0;
                ElfW(Xword) size = search->size;
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                        continue;
                    const auto *entry =
                        reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    for (; entry->d_tag != DT_NULL; ++entry) {
                        if (entry->d_tag == search->beginTag)
                            begin = entry->d_un.d_ptr < info->dlpi_addr ? info->dlpi_addr + entry->d_un.d_ptr
                                                                        : entry->d_un.d_ptr;
                        else if (search->sizeTag && entry->d_tag == search->sizeTag)
                            size = entry->d_un.d_val;
                    }
                }
                const ElfW(Addr) first = (begin + Page - 1) & ~ElfW(Addr)(Page - 1);
                const ElfW(Addr) last = (begin + size) & ~ElfW(Addr)(Page - 1);
                if (begin && last > first)
                    search->table = QByteArray::fromRawData(reinterpret_cast<const char *>(first), int(last - first));
                return 1;
            },
            &search);
        return search.table;
    }

    static qint64 anonymousKiB()
    {
        QFile rollup("/proc/self/smaps_rollup");
        if (!rollup.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Anonymous:"))
                return line.mid(10).trimmed().split(' ').first().toLongLong();
        }
        return 0;
    }

    // The size of the readable and writable mapping that holds \a address.
    static std::size_t readableMappingAround(const void *address)
    {
        QFile maps("/proc/self/maps");
        if (!maps.open(QIODevice::ReadOnly))
            return 0;
        const auto at = quintptr(address);
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            const QList<QByteArray> range = fields.value(0).split('-');
            bool begins = false;
            bool ends = false;
            const quintptr begin = range.value(0).toULongLong(&begins, 16);
            const quintptr end = range.value(1).toULongLong(&ends, 16);
            if (begins && ends && begin <= at && at < end)
                return fields.value(1).startsWith("rw") ? std::size_t(end - begin) : 0;
        }
        return 0;
    }

    // The path that the loader gives the library that \a handle opened.
    static QByteArray loadedPath(void *handle)
    {
        link_map *map = nullptr;
        return dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name ? QByteArray(map->l_name)
                                                                                : QByteArray();
    }

    // The header of the section \a name of the library file at \a path; an empty one where it has none.
    static ElfW(Shdr) fileSection(const char *path, const char *name)
    {
        QFile file(QFile::decodeName(path));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray contents = file.readAll();
        ElfW(Ehdr) header;
        if (std::size_t(contents.size()) < sizeof header)
            return {};
        std::memcpy(&header, contents.constData(), sizeof header);
        const auto section = [&contents, &header](int index) {
            ElfW(Shdr) section{};
            const std::size_t at = header.e_shoff + std::size_t(index) * header.e_shentsize;
            if (at + sizeof section <= std::size_t(contents.size()))
                std::memcpy(&section, contents.constData() + at, sizeof section);
            return section;
        };
        const ElfW(Shdr) names = section(header.e_shstrndx);
        for (int i = 0; i < header.e_shnum; ++i) {
            const ElfW(Shdr) found = section(i);
            if (names.sh_offset + found.sh_name < std::size_t(contents.size())
                && std::strcmp(contents.constData() + names.sh_offset + found.sh_name, name) == 0)
                return found;
        }
        return {};
    }

    // The size of the dynamic symbol table of the library file at \a path.
    static ElfW(Xword) dynamicSymbolsSize(const char *path) { return fileSection(path, ".dynsym").sh_size; }

    // The whole pages of the section \a name of the loaded library \a library, as raw data over them.
    static QByteArray loadedSection(const Dl_info &library, const char *name)
    {
        const ElfW(Shdr) section = fileSection(library.dli_fname, name);
        // The library's first segment lies at its base, which dladdr gives.
        const auto begin = reinterpret_cast<ElfW(Addr)>(library.dli_fbase) + section.sh_addr;
        const ElfW(Addr) first = (begin + Page - 1) & ~ElfW(Addr)(Page - 1);
        const ElfW(Addr) last = (begin + section.sh_size) & ~ElfW(Addr)(Page - 1);
        if (!section.sh_addr || last <= first)
            return {};
        return QByteArray::fromRawData(reinterpret_cast<const char *>(first), int(last - first));
    }

    // How many of the pages of \a block this process has in memory.
    static int residentPages(const QByteArray &block)
    {
        QFile pagemap("/proc/self/pagemap");
        if (!pagemap.open(QIODevice::ReadOnly)
            || !pagemap.seek(qint64(reinterpret_cast<quintptr>(block.constData()) / Page) * 8))
            return -1;
        const QByteArray entries = pagemap.read(qint64(block.size() / Page) * 8);
        int resident = 0;
        for (int i = 0; i + 8 <= entries.size(); i += 8) {
            quint64 entry;
            std::memcpy(&entry, entries.constData() + i, 8);
            resident += int(entry >> 63);
        }
        return resident;
    }
};

DROV_TEST_MAIN(TestProcess)
#include "tst_process.moc"
