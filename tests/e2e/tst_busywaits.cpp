#include "os/namedmutex.h"
#include "os/process.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/screencursor.h"
#include "support/shell/suiterun.h"
#include "support/stoppedchild.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>

// A wait that holds up the shell's window, as one for a lock or a turn that another program keeps, says so with the
// pointer over the window for as long as it lasts; the pointer is the window's own again once the wait is over, and
// the window goes on.

namespace {

/// Longer than the shell takes, with its window free, to look at the recent list once a file that it recorded there
/// has been stored.
constexpr int ShellLooksAtStoredMs = 200;

/// Another program stopped while it writes the file of \a lockPath: it keeps that lock until it is killed.
struct StoppedLockHolder : test::StoppedChild
{
    explicit StoppedLockHolder(const QString &lockPath)
        : StoppedChild([name = QFile::encodeName(lockPath)] {
            const int file = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
            return file >= 0 && ::flock(file, LOCK_EX) == 0;
        })
    {
    }
};

/// Puts the pointer over the tab \a title, a part of the shell's own window that keeps its place while other tabs come
/// and go, once the shell has seen it come there; the cursor that the screen shows there, or 0.
quint32 pointerOverTab(const test::SuiteRun &run, const test::ScreenCursor &cursor, const QString &title)
{
    const test::Seen tab = run.await("ZDrovTab", title);
    if (!tab)
        return 0;
    test::movePointer(tab.rect.center());
    return run.await("ZDrovTab", title) ? cursor.serial() : 0;
}

/// Whether the pointer that showed \a normal changes while the shell waits, and shows \a normal again after.
[[nodiscard]] bool busyWhileItWaits(const test::ScreenCursor &cursor, quint32 normal)
{
    if (!QTest::qWaitFor([&] { return cursor.serial() != normal; }, test::Patience)) {
        qWarning("the pointer did not change while the window waited");
        return false;
    }
    if (!QTest::qWaitFor([&] { return cursor.serial() == normal; }, test::Patience)) {
        qWarning("the pointer stayed busy after the wait");
        return false;
    }
    return true;
}

} // namespace

class TestBusyWaits : public QObject
{
    Q_OBJECT

private slots:
    // A damaged recent list is set aside by whoever reads it next, under the list's lock: a tab switch reads it, and
    // the shell's window waits a while for the writer that keeps that lock.
    void thePointerIsBusyWhileTheWindowWaitsForALock()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY2(run.start({"a.docx", "b.docx"}) && run.awaitEditing("b.docx"), qPrintable(run.describeScreen()));
        const QString list = zrt::dirs::officeData() + "/recentfiles.json";
        E2E_VERIFY(test::readFile(list).contains("b.docx"));
        // The shell looks whether the list took the file once it is stored, a moment after: that look is over before
        // the list is damaged, so that the tab switch is the first to meet it.
        QTest::qWait(ShellLooksAtStoredMs);
        QVERIFY(run.find("ZDrovTab", "a.docx"));
        const StoppedLockHolder holder(list + ".lock");
        QVERIFY(holder.stopped());
        test::writeFile(list, "[{\"path\": 7");

        const test::ScreenCursor cursor;
        const quint32 normal = pointerOverTab(run, cursor, "a.docx");
        QVERIFY(normal != 0);
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        QVERIFY(busyWhileItWaits(cursor, normal));

        // The lock is still kept; the window goes on without it, and the list waits for its writer.
        QVERIFY(os::isProcessAlive(holder.pid()));
        QVERIFY2(run.awaitEditing("a.docx"), qPrintable(run.describeScreen()));
        run.type("more ");
        QVERIFY(run.awaitEditing("more a.docx"));
        QCOMPARE(test::readFile(list), QByteArray("[{\"path\": 7"));
    }

    // A file that another launch hands over is written to the recent list by a thread of the shell's, which waits a
    // while for the writer that keeps the list's lock and then writes without it: the window does not wait.
    void theWindowGoesOnWhileTheRecentListWaitsForALock()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY2(run.start({"a.docx"}) && run.awaitEditing("a.docx"), qPrintable(run.describeScreen()));
        const QString list = zrt::dirs::officeData() + "/recentfiles.json";
        const StoppedLockHolder holder(list + ".lock");
        QVERIFY(holder.stopped());

        const test::ScreenCursor cursor;
        const quint32 normal = pointerOverTab(run, cursor, "a.docx");
        QVERIFY(normal != 0);
        run.launch({"b.docx"});
        bool busy = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                busy = busy || cursor.serial() != normal;
                return test::readFile(list).contains("b.docx");
            },
            test::Patience));
        QVERIFY2(!busy, "the pointer turned busy while the list waited for its lock");

        QVERIFY(os::isProcessAlive(holder.pid()));
        QVERIFY2(run.awaitEditing("b.docx"), qPrintable(run.describeScreen()));
        run.type("more ");
        QVERIFY(run.awaitEditing("more b.docx"));
        QCOMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));
    }

    // A sign-out writes the account's pinned tabs to its snapshots, in turns with the user's other shells, one of which
    // keeps the turn, as one that stands still while it writes.
    void thePointerIsBusyWhileTheWindowWaitsForATurn()
    {
        test::SuiteRun run({"cloudprobe"});
        test::pinnedTabsOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY2(run.start({"a.docx", "b.docx"}) && run.awaitEditing("b.docx"), qPrintable(run.describeScreen()));
        const QString alice = test::signInFromShell(run, "alice", "secret");
        QVERIFY(!alice.isEmpty());
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Pin Tab"));
        E2E_VERIFY(run.find("ZDrovTab", "a.docx").is("locked"));
        os::NamedMutex turn(QStringLiteral("ZDrovTabSnapshotManager/") + alice);
        QVERIFY(turn.tryLock(0));

        const test::ScreenCursor cursor;
        const quint32 normal = pointerOverTab(run, cursor, "a.docx");
        QVERIFY(normal != 0);
        QVERIFY(test::runCloudService({"logout"}));
        QVERIFY(QTest::qWaitFor([&] { return test::lastLogin(run) == "login -"; }, test::Patience));
        // The shell writes once the user is about again.
        test::movePointer(run.find("ZDrovTab", "a.docx").rect.center() + QPoint(1, 1));
        QVERIFY(busyWhileItWaits(cursor, normal));

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx"));
        QVERIFY(run.find("ZDrovTab", "a.docx").is("locked"));
        turn.unlock();
    }
};

DROV_GUI_TEST_MAIN(TestBusyWaits)
#include "tst_busywaits.moc"
