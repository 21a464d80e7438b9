/*
 * Checks that mutexes, events and shared memory opened by name meet across processes, vanish with
 * their last holder and keep their rules within one process. Several cases start a peer_osobjects
 * process that opens the same names and talks back in lines; reading "holding" first makes sure
 * that its objects exist before the test looks for them. The peer is then ended in an orderly way
 * or killed, and the test looks at what remains. All cases share the runtime folder, which has to
 * be empty of files after each.
 */
#include "os/event.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/sharedmemory.h"
#include "os/waitnotifier.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <list>

#include <sys/stat.h>

using os::Event;
using os::NamedMutex;
using os::SharedMemory;

class TestNamedObjects : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and every data row. QDir::System is needed to list pipes and links to
    // nothing, which QDir::Files alone passes over.
    void cleanup() { QCOMPARE(QDir(os::runtimeDir()).entryList(QDir::Files | QDir::System), QStringList()); }

    // A named object's file is the program's own: what else stands in its place is left as it is and named, and the
    // object is kept under another name, where every holder meets it.
    void whatIsNotANamedObjectIsLeftAndNamed_data()
    {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<QString>("why");
        QTest::newRow("a link to a file") << "link"
                                          << "a link is in its place";
        QTest::newRow("a link to nothing") << "dangling"
                                           << "a link is in its place";
        QTest::newRow("a folder") << "folder"
                                  << "a folder is in its place";
        QTest::newRow("a pipe") << "pipe"
                                << "a pipe is in its place";
    }

    void whatIsNotANamedObjectIsLeftAndNamed()
    {
        QFETCH(QString, standing);
        QFETCH(QString, why);
        QTemporaryDir users;
        const QString file = users.filePath("essay.txt");
        QFile essay(file);
        QVERIFY(essay.open(QFile::WriteOnly) && essay.write("the user's") == 10);
        essay.close();
        const QString name = "placed-" + standing;
        // A pipe is what an event's file is.
        const QStringList suffixes =
            standing == "pipe" ? QStringList{".mutex", ".memory"} : QStringList{".mutex", ".memory", ".event"};
        QStringList paths;
        for (const QString &suffix : suffixes) {
            // The path that the object's file would ordinarily have, so that what is placed there
            // is met by the peer and by this process alike.
            const QString path = os::runtimeFilePath(name, suffix);
            const QByteArray encoded = QFile::encodeName(path);
            if (standing == "link")
                QVERIFY(QFile::link(file, path));
            else if (standing == "dangling")
                QVERIFY(QFile::link(users.filePath("gone"), path));
            else if (standing == "folder")
                QVERIFY(QDir().mkdir(path));
            else
                QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
            // An expected message that never comes fails the row, so this also demands one warning
            // for each path from this process; the peer's output does not count.
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(path + " cannot be used as a named object: " + why
                                            + "; it is left as it is, and the object is kept under another name"));
            paths << path;
        }
        // Runs on a failed check too, and before cleanup() looks at the folder. QFile::remove
        // takes a link itself, not its target, and fails on a folder, which rmdir then takes.
        const auto removePlaced = qScopeGuard([&] {
            for (const QString &path : paths)
                QFile::remove(path) || QDir().rmdir(path);
        });

        {
            test::Peer holder("peer_osobjects", {"hold", name});
            QCOMPARE(holder.nextLine(), "holding");
            QVERIFY(NamedMutex::exists(name));
            QVERIFY(!NamedMutex(name).tryLock(20));
            QCOMPARE(SharedMemory(name).data(), "from the peer");
            // Set through a separate object here and reported by the peer, which shows that both
            // processes settled on the same other name.
            Event(name, Event::Reset::Auto).set();
            QCOMPARE(holder.nextLine(), "signalled");
            holder.sendLine("end");
            QCOMPARE(holder.awaitExit(), 0);
        }
        // With the peer gone the name counts as free, although the placed things still stand at
        // the ordinary paths.
        QVERIFY(!NamedMutex::exists(name));
        for (const QString &path : paths)
            QCOMPARE(QFileInfo(path).isSymLink(), standing == "link" || standing == "dangling");
        // Creating a file through the dangling link would have made this one.
        QVERIFY(!QFileInfo::exists(users.filePath("gone")));
        QFile read(file);
        QVERIFY(read.open(QFile::ReadOnly));
        QCOMPARE(read.readAll(), "the user's");
    }

    void objectsDieWithTheirKilledHolder()
    {
        // The name has a slash and 312 characters, more than the 255 bytes a file name may have,
        // so it cannot serve as a file name unchanged.
        const QString name = "Global\\{a/b}" + QString(300, 'x');
        test::Peer holder("peer_osobjects", {"hold", name});
        QCOMPARE(holder.nextLine(), "holding");
        QVERIFY(NamedMutex::exists(name));
        QVERIFY(!NamedMutex(name).tryLock(20));
        QCOMPARE(SharedMemory(name).data(), "from the peer");
        Event(name, Event::Reset::Auto).set();
        QCOMPARE(holder.nextLine(), "signalled");

        // A killed process runs no destructors, so nothing the peer could do itself accounts for
        // the names being free afterwards.
        holder.killHard();
        QVERIFY(!NamedMutex::exists(name));
        QVERIFY(!Event::exists(name));
        QVERIFY(!SharedMemory(name).isValid());
    }

    void survivorsTakeOverAndCountTruly()
    {
        test::Peer holder("peer_osobjects", {"hold", "shared"});
        QCOMPARE(holder.nextLine(), "holding");
        NamedMutex mutex("shared");
        // The size asked for counts only for the first holder: this one joins the peer's block and
        // gets its 4096 bytes, not 100,000.
        const SharedMemory memory("shared", 100'000);
        QVERIFY(memory.alreadyExisted());
        QCOMPARE(memory.size(), 4096);
        // The temporary object is a holder itself: peer, memory and temporary make 3, and 2 once
        // it is gone. After the kill only memory is left.
        QCOMPARE(SharedMemory("shared").holderCount(), 3);
        QCOMPARE(memory.holderCount(), 2);

        holder.killHard();
        // The peer held the lock when it was killed; a survivor gets it without waiting for an
        // unlock.
        QVERIFY(mutex.tryLock());
        QCOMPARE(memory.holderCount(), 1);
        QCOMPARE(memory.data(), "from the peer");
        QVERIFY(!Event("shared", Event::Reset::Auto).alreadyExisted());
    }

    void memoryThatAKilledHolderLeftStartsEmpty()
    {
        test::Peer holder("peer_osobjects", {"hold", "stale"});
        QCOMPARE(holder.nextLine(), "holding");
        holder.killHard();
        // Nobody held the block between the kill and this opening, so the peer's text must not
        // show through.
        QCOMPARE(SharedMemory("stale", 100).data(), "");
        QVERIFY(!NamedMutex("stale").alreadyExisted());
        QVERIFY(!Event::exists("stale"));
    }

    void theMutexExcludesProcessesThatComeAndGo()
    {
        // Held here throughout, since the memory would otherwise start empty again whenever no
        // peer happened to hold it.
        const SharedMemory counter("counter", 16);
        // A list builds each peer in place and never moves it as more are added.
        std::list<test::Peer> peers;
        for (int index = 0; index < 4; ++index)
            peers.emplace_back("peer_osobjects", QStringList{"count", "guard"});
        for (test::Peer &peer : peers)
            QCOMPARE(peer.awaitExit(), 0);
        QCOMPARE(counter.data(), "2000");
    }

    void onlyTheOutermostUnlockFreesTheMutex()
    {
        // Two objects of one name exclude each other even within one process and thread.
        NamedMutex owner("nested"), other("nested");
        QVERIFY(owner.lock() && owner.lock());
        // Two locks need two unlocks: after this one the owner still holds the mutex once.
        owner.unlock();
        QVERIFY(!other.tryLock());
        owner.unlock();
        QVERIFY(other.tryLock());
    }

    void eventsResetAsTheirKindSays()
    {
        Event unnamed, named("auto", Event::Reset::Auto), manual("manual", Event::Reset::Manual);
        for (Event *event : {&unnamed, &named}) {
            event->set();
            // A second set before any wait is not counted up: one wait uses up both, and the next
            // runs into its timeout.
            event->set();
            // The result is the position in the list, 1 for the event, as manual at 0 is not set.
            QCOMPARE(os::waitForAny({&manual, event}, 0), 1);
            QVERIFY(!event->wait(10));
        }
        Event("manual", Event::Reset::Manual).set();
        // A manual event stays set through any number of waits until reset() is called.
        QVERIFY(manual.wait(0) && manual.wait(0));
        manual.reset();
        QVERIFY(!manual.wait(0));
    }

    void theEventLoopWaitsForEventsAndMutexes()
    {
        NamedMutex owner("awaited");
        owner.lock();
        const auto event = std::make_shared<Event>();
        const auto mutex = std::make_shared<NamedMutex>("awaited");
        os::WaitNotifier eventNotifier(event), mutexNotifier(mutex);
        QSignalSpy eventSpy(&eventNotifier, &os::WaitNotifier::activated);

        event->set();
        QVERIFY(eventSpy.wait(test::Patience));
        // The event loop has run by now, yet the mutex cannot have been taken while owner holds
        // it.
        QVERIFY(!mutex->isLocked());
        owner.unlock();
        // Nothing here locks this object: its notifier takes the lock for it once owner lets go
        // and the loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(mutex->isLocked(), test::Patience);
        // Counted only after the loop has run on, so an event reported again and again would show.
        QCOMPARE(eventSpy.count(), 1);
    }
};

DROV_TEST_MAIN(TestNamedObjects)
#include "tst_namedobjects.moc"
