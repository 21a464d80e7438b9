#include "os/lockfile.h"
#include "support/files.h"
#include "support/refusedlocks.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Another process that makes the lock as a writer makes it and stands still holding it, for good or until it is
/// killed. Its lock was made long ago: however long it has been held, a live holder keeps it.
struct Holder : test::StoppedChild
{
    explicit Holder(const QString &path)
        : StoppedChild([name = QFile::encodeName(path)] {
            const int file = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
            const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            return file >= 0 && ::flock(file, LOCK_EX) == 0 && ::futimens(file, old) == 0;
        })
    {
    }
};

ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class TestLockFile : public QObject
{
    Q_OBJECT

private slots:
    void namesItsHolderUntilItIsLetGo()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.lock");
        {
            os::LockFile lock(path);
            QVERIFY(lock.tryLock(0));
            const os::LockFile::Holder holder = os::LockFile(path).holder();
            QVERIFY(holder.named);
            QCOMPARE(holder.pid, QCoreApplication::applicationPid());
            QCOMPARE(holder.program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
            QCOMPARE(holder.host, QSysInfo::machineHostName());
            // Another object, as another thread's, is another writer.
            os::LockFile other(path);
            QVERIFY(!other.tryLock(0));
            QCOMPARE(other.error(), os::LockFile::Error::Held);
            // The toolkit's lock files take the same lock.
            QLockFile toolkits(path);
            QVERIFY(!toolkits.tryLock(0));
        }
        QVERIFY(!QFile::exists(path));
        QLockFile toolkits(path);
        QVERIFY(toolkits.tryLock(0));
        QVERIFY(!os::LockFile(path).tryLock(0));
    }

    void aLockIsTakenOnlyWhereItsHolderHasEnded_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a holder stopped for good") << "stopped" << false;
        QTest::newRow("a holder killed") << "killed" << true;
        QTest::newRow("a file that names a live process but is held by none") << "unheld" << true;
    }

    void aLockIsTakenOnlyWhereItsHolderHasEnded()
    {
        QFETCH(QString, holder);
        QFETCH(bool, taken);
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.lock");
        Holder other(path);
        QVERIFY(other.stopped());
        if (holder == "killed")
            other.kill();
        if (holder == "unheld") {
            other.kill();
            QVERIFY(QFile::remove(path));
            test::writeFile(path, QByteArray::number(QCoreApplication::applicationPid()) + "\nx\n"
                                      + QSysInfo::machineHostName().toUtf8() + '\n');
        }
        const ino_t before = inodeOf(path);
        os::LockFile lock(path);
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(lock.tryLock(200), taken);
        if (taken) {
            QVERIFY2(waited.elapsed() < 200, qPrintable(QString::number(waited.elapsed())));
            QCOMPARE(os::LockFile(path).holder().pid, QCoreApplication::applicationPid());
        } else {
            QVERIFY(waited.elapsed() >= 200);
            QCOMPARE(lock.error(), os::LockFile::Error::Held);
            QCOMPARE(inodeOf(path), before);
        }
    }

    // Where the kernel keeps no locks, the file is the lock: one made here is kept from others until it is let go of,
    // where it was left behind unlocked and then held everyone out for good.
    void withoutKernelLocksTheFileIsTheLock()
    {
        const QTemporaryDir folder;
        const test::RefusedLocks refused(folder.path());
        const QString path = folder.filePath("a.lock");
        os::LockFile lock(path);
        QVERIFY(lock.tryLock(0));
        QCOMPARE(os::LockFile(path).holder().pid, QCoreApplication::applicationPid());
        os::LockFile other(path);
        QVERIFY(!other.tryLock(0));
        QCOMPARE(other.error(), os::LockFile::Error::Held);
        lock.unlock();
        QVERIFY(!QFile::exists(path));
        QVERIFY(other.tryLock(0));
    }

    // Whom a lock file names decides where the kernel cannot: the lock of a holder on this machine goes when no process
    // bears its number, or only one that started after it was made; one that names no holder, or another machine's
    // holder, which may be alive on a folder that each machine locks apart, goes once it is old.
    void aLockThatTheKernelDoesNotKeepIsJudgedByItsHolder_data()
    {
        QTest::addColumn<bool>("kernelLocks");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("taken");
        QTest::newRow("no kernel locks, a live holder") << false << "live" << false << false;
        QTest::newRow("no kernel locks, a number that a later process bears") << false << "live" << true << true;
        QTest::newRow("no kernel locks, a killed holder") << false << "killed" << false << true;
        QTest::newRow("no kernel locks, another machine's lately") << false << "other machine" << false << false;
        QTest::newRow("no kernel locks, another machine's of long ago") << false << "other machine" << true << true;
        QTest::newRow("no kernel locks, no holder yet") << false << "nobody" << false << false;
        QTest::newRow("no kernel locks, no holder long since") << false << "nobody" << true << true;
        QTest::newRow("another machine's, not locked here, lately") << true << "other machine" << false << false;
        QTest::newRow("another machine's, not locked here, of long ago") << true << "other machine" << true << true;
        QTest::newRow("no holder, not locked") << true << "nobody" << false << true;
    }

    void aLockThatTheKernelDoesNotKeepIsJudgedByItsHolder()
    {
        QFETCH(bool, kernelLocks);
        QFETCH(QString, named);
        QFETCH(bool, old);
        QFETCH(bool, taken);
        const QTemporaryDir folder;
        std::optional<test::RefusedLocks> refused;
        if (!kernelLocks)
            refused.emplace(folder.path());
        const QString path = folder.filePath("a.lock");
        // A process that started now: a lock made long ago is not its own.
        test::StoppedChild started([] { return true; });
        const pid_t process = started.pid();
        QVERIFY(process > 0);
        QVERIFY(started.stopped());
        if (named == "killed")
            started.kill();
        const QByteArray host = named == "other machine" ? "elsewhere.example" : QSysInfo::machineHostName().toUtf8();
        test::writeFile(path,
                        named == "nobody" ? QByteArray() : QByteArray::number(process) + "\nprogram\n" + host + '\n');
        if (old) {
            const timespec then[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), then, 0), 0);
        }
        const ino_t before = inodeOf(path);
        os::LockFile lock(path);
        QCOMPARE(lock.tryLock(0), taken);
        if (taken) {
            QCOMPARE(os::LockFile(path).holder().pid, QCoreApplication::applicationPid());
        } else {
            QCOMPARE(lock.error(), os::LockFile::Error::Held);
            QCOMPARE(inodeOf(path), before);
        }
    }

    // The holder removes its own lock only: one that a hand put in its place meanwhile stays.
    void anUnlockLeavesALockThatIsNotItsOwn()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.lock");
        os::LockFile lock(path);
        QVERIFY(lock.tryLock(0));
        test::writeFile(path + ".new", "4242\nother\nhost\n");
        QCOMPARE(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
        lock.unlock();
        QCOMPARE(test::readFile(path), QByteArray("4242\nother\nhost\n"));
    }

    // A holder that keeps its lock is waited for once; a new holder is waited for again.
    void aHolderThatKeepsItsLockIsWaitedForOnce()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.lock");
        constexpr int TimeoutMs = 300;
        const auto waitedFor = [&] {
            QElapsedTimer waited;
            waited.start();
            os::LockFile lock(path);
            return !lock.tryLock(TimeoutMs, os::LockFile::Patience::OncePerHolder) ? waited.elapsed() : -1;
        };
        {
            Holder first(path);
            QVERIFY(first.stopped());
            QVERIFY(waitedFor() >= TimeoutMs);
            const qint64 again = waitedFor();
            QVERIFY2(again >= 0 && again < TimeoutMs / 2, qPrintable(QString::number(again)));
        }
        // Killed, the first holds nothing: its lock goes with the next try.
        QVERIFY(os::LockFile(path).tryLock(0));
        Holder second(path);
        QVERIFY(second.stopped());
        QVERIFY(waitedFor() >= TimeoutMs);
    }

    void whatCannotBeALockIsNamed_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "pipe"
                                << "it is not a file";
        QTest::newRow("a link to nothing") << "link"
                                           << "a link is in its place";
    }

    void whatCannotBeALockIsNamed()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, reason);
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.lock");
        if (inPlace == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(folder.filePath("gone"), path));
        os::LockFile lock(path);
        QVERIFY(!lock.tryLock(100));
        QCOMPARE(lock.error(), os::LockFile::Error::Failed);
        QCOMPARE(lock.reason(), reason);
        QVERIFY(QFileInfo(path).isSymLink() || QFileInfo(path).exists());
    }
};

DROV_TEST_MAIN(TestLockFile)
#include "tst_lockfile.moc"
