#include "servedcloud.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/shelllog.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/snapshot/snapshotidentity.h"
#include "tabbar/snapshot/zdrovpersistentstrategy.h"
#include "zrt/settings.h"

#include <QDir>
#include <QRandomGenerator>

#include <QThread>

#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A shell whose window is closed has written its snapshots and ended within this.
constexpr int SaveWindowUs = 20'000;
// Long enough for a tab's name to be read while its page loads.
constexpr int SlowPageMs = 3000;

using test::lastLogin;
using test::pinnedTabsOn;
using test::signedInUser;

/// A snapshots.xml of writer documents of the home folder, in this order; an id may come twice.
QByteArray snapshotsFile(const test::SuiteRun &run, const QStringList &names)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<snapshots version=\"1\">\n";
    for (const QString &name : names) {
        const QString path = run.path(name);
        xml += QString("\t<snapshot id=\"%1\" type=\"3\" suffix=\"docx\" title=\"%2\" ref=\"%3\" />\n")
                   .arg(_sha1Hex(path.toUtf8()), name, path)
                   .toUtf8();
    }
    return xml + "</snapshots>\n";
}

/// The snapshots that the file of \a userId holds, by id; "unreadable" when it does not parse.
QStringList storedIds(const QString &userId)
{
    const QString path = _snapshotsFileOf(userId);
    if (!QFile::exists(path))
        return {};
    QStringList ids;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot :
         ZDrovXmlPersistentStrategy().deserialize(test::readFile(path)))
        ids << snapshot->id;
    return ids;
}

class PinnedTabsRun : public test::SuiteRun
{
public:
    /// The users' folders are the run's, so the accounts are made in them.
    PinnedTabsRun()
        : SuiteRun({"cloudprobe"})
    {
        pinnedTabsOn();
        madeAccounts = test::runCloudService({"account", "add", "alice"}, "secret\n")
                       && test::runCloudService({"account", "add", "bob"}, "pw\n");
    }

    bool madeAccounts = false;

    QString idOf(const QString &name) const { return _sha1Hex(path(name).toUtf8()); }

    [[nodiscard]] bool pin(const QString &title, bool pinned = true) const
    {
        return click("ZDrovTab", title, Qt::RightButton) && click("MenuItem", pinned ? "Pin Tab" : "Unpin Tab")
               && QTest::qWaitFor([&] { return find("ZDrovTab", title).is("locked") == pinned; }, test::Patience);
    }

    /// Signs in from the shell, lastingly; the user's id.
    QString signIn(const QString &account, const QString &password) const
    {
        return test::signInFromShell(*this, account, password);
    }

    [[nodiscard]] bool signOut() const
    {
        return test::runCloudService({"logout"})
               && QTest::qWaitFor([&] { return lastLogin(*this) == "login -"; }, test::Patience);
    }

    /// Closes the window, which ends the shell; whether it ended well.
    [[nodiscard]] bool quit(QProcess *shell) const { return click("ZDrovCloseButton") && awaitExit(*shell) == 0; }
};

} // namespace

class TestPinnedTabs : public QObject
{
    Q_OBJECT

private slots:
    // Must show: the locked tabs of one account come back for it, and never for the other.
    void pinnedTabsComeBackForTheAccountThatPinnedThem()
    {
        PinnedTabsRun run;
        QVERIFY(run.madeAccounts);
        for (const char *name : {"a.docx", "b.docx", "c.docx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx", "b.docx"});
        QVERIFY(shell && run.awaitEditing("b.docx"));
        const QString alice = run.signIn("alice", "secret");
        QVERIFY(!alice.isEmpty());
        QVERIFY(run.pin("a.docx") && run.pin("b.docx"));
        QVERIFY(run.quit(shell));
        const QStringList pinnedByAlice{run.idOf("a.docx"), run.idOf("b.docx")};
        QCOMPARE(storedIds(alice), pinnedByAlice);

        // The lasting login comes back with the next start, and so do the tabs, locked and in order.
        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.lockedTabs(), (QStringList{"a.docx", "b.docx"}));
        QCOMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));

        QVERIFY(run.signOut());
        QCOMPARE(run.lockedTabs(), (QStringList{"a.docx", "b.docx"}));

        const QString bob = run.signIn("bob", "pw");
        QVERIFY(!bob.isEmpty() && bob != alice);
        E2E_COMPARE(run.lockedTabs(), QStringList());
        QVERIFY(run.signOut());
        for (const QString &id : pinnedByAlice)
            QVERIFY(!storedIds(bob).contains(id));

        QCOMPARE(run.signIn("alice", "secret"), alice);
        E2E_COMPARE(run.lockedTabs(), (QStringList{"a.docx", "b.docx"}));

        // Pinned while nobody is signed in, a tab goes to whoever signs in next.
        QVERIFY(run.signOut());
        QCOMPARE(run.awaitExit(run.launch({"c.docx"})), 0);
        QVERIFY(run.awaitEditing("c.docx") && run.pin("c.docx"));
        QCOMPARE(run.signIn("bob", "pw"), bob);
        E2E_COMPARE(run.lockedTabs(), QStringList{"c.docx"});
        QVERIFY(run.quit(shell));
        QCOMPARE(storedIds(bob), QStringList{run.idOf("c.docx")});
        QCOMPARE(storedIds(alice), pinnedByAlice);
    }

    // Files that a crash, a bug or another hand left: a twin is one tab, beyond 200 the oldest go, and a broken file
    // brings nothing back and is set aside whole and named before the next write.
    void damagedSnapshotFilesAreSurvived()
    {
        PinnedTabsRun run;
        QVERIFY(run.madeAccounts);
        QStringList many;
        for (int number = 0; number < 250; ++number)
            many << QString("d%1.docx").arg(number);
        for (const QString &name : many)
            test::writeFile(run.path(name), name.toUtf8());
        QProcess *shell = run.start();
        const QString alice = shell ? run.signIn("alice", "secret") : QString();
        QVERIFY(!alice.isEmpty() && run.quit(shell));
        const QString path = _snapshotsFileOf(alice);

        test::writeFile(path, snapshotsFile(run, {"d1.docx", "d2.docx", "d1.docx"}));
        QVERIFY(shell = run.start());
        E2E_COMPARE(run.lockedTabs(), (QStringList{"d1.docx", "d2.docx"}));
        QCOMPARE(run.tabs(), (QStringList{"d1.docx", "d2.docx"}));
        QVERIFY(run.quit(shell));

        test::writeFile(path, snapshotsFile(run, many));
        QVERIFY(shell = run.start());
        E2E_COMPARE(run.lockedTabs().size(), 200);
        QCOMPARE(run.lockedTabs(), many.mid(50));
        QVERIFY(run.quit(shell));

        // A damaged file is kept whole beside its place, where the next save cannot replace it.
        const QFileInfo file(path);
        QByteArray random(300, '\x01');
        for (int at = 1; at < random.size(); ++at)
            random[at] = char(QRandomGenerator::global()->bounded(256));
        const QByteArray damaged[] = {snapshotsFile(run, {"d1.docx"}).left(90), random, "<tabs><tab id=\"1\"/></tabs>"};
        for (const QByteArray &broken : damaged) {
            test::writeFile(path, broken);
            QVERIFY(shell = run.start());
            E2E_VERIFY(run.find("ZStartPage"));
            QCOMPARE(run.lockedTabs(), QStringList());
            E2E_VERIFY(!QFile::exists(path));
            const QFileInfoList kept = file.dir().entryInfoList({file.fileName() + ".damaged-*"});
            QCOMPARE(kept.size(), 1);
            QCOMPARE(test::readFile(kept.first().filePath()), broken);
            // The shell names the copy once it has made it.
            E2E_VERIFY(!test::shellLines(run, kept.first().filePath()).isEmpty());
            QVERIFY(QFile::remove(kept.first().filePath()));
            QVERIFY(run.quit(shell));
        }
        QVERIFY(shell = run.start());
        QCOMPARE(run.awaitExit(run.launch({"d3.docx"})), 0);
        QVERIFY(run.awaitEditing("d3.docx") && run.pin("d3.docx") && run.quit(shell));
        QCOMPARE(storedIds(alice), QStringList{run.idOf("d3.docx")});
    }

    // A save that a kill cuts short leaves the file as it was or as it was to be; a file that cannot be read is
    // never replaced.
    void theFileSurvivesKillsAndIsKeptWhenUnreadable()
    {
        PinnedTabsRun run;
        QVERIFY(run.madeAccounts);
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx", "b.docx"});
        QVERIFY(shell && run.awaitEditing("b.docx"));
        const QString alice = run.signIn("alice", "secret");
        QVERIFY(!alice.isEmpty());
        const QString path = _snapshotsFileOf(alice);

        const QSet<QStringList> states{{},
                                       {run.idOf("a.docx")},
                                       {run.idOf("b.docx")},
                                       {run.idOf("a.docx"), run.idOf("b.docx")},
                                       {run.idOf("b.docx"), run.idOf("a.docx")}};
        QRandomGenerator random(7);
        for (int round = 0; round < 4; ++round) {
            for (const char *title : {"a.docx", "b.docx", "a.docx"})
                QVERIFY(run.pin(title, !run.find("ZDrovTab", title).is("locked")));
            // The window's close writes the snapshots; the kill comes somewhere in that write or around it.
            // A pidfd names this one process, even should it end before the kill.
            const int process = int(::syscall(SYS_pidfd_open, pid_t(shell->processId()), 0));
            QVERIFY(process >= 0 && run.click("ZDrovCloseButton"));
            QThread::usleep(random.bounded(SaveWindowUs));
            ::syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0);
            ::close(process);
            QVERIFY(shell->waitForFinished(test::Patience) || shell->state() == QProcess::NotRunning);
            const QByteArray bytes = test::readFile(path);
            QVERIFY2(bytes.isEmpty() || bytes.trimmed().endsWith("</snapshots>")
                         || bytes.trimmed().endsWith("<snapshots version=\"1\" />"),
                     bytes.constData());
            QVERIFY2(states.contains(storedIds(alice)), qPrintable(storedIds(alice).join(' ')));
            shell = run.start({"a.docx", "b.docx"});
            QVERIFY(shell && run.awaitEditing("b.docx"));
            E2E_COMPARE(run.sortedTabs(), (QStringList{"a.docx", "b.docx"}));
        }

        QVERIFY(run.quit(shell));
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a.docx") && run.pin("a.docx"));
        QVERIFY(run.quit(shell));
        QVERIFY(QFileInfo(path).isDir());
    }

    // A pinned web page comes back by its address, also one that holds a space, which the page shows as such: once,
    // and as the one snapshot before and after it has loaded again.
    void aPinnedWebPageComesBackByItsAddress()
    {
        PinnedTabsRun run;
        QVERIFY(run.madeAccounts);
        test::PageServer server;
        const QString path = QStringLiteral("/Page A.html");
        server.addPage(path, "<!doctype html><html><head><title>Page A</title></head><body>A</body></html>");
        test::trustOrigins({server.trustedUrl().toString()});
        QProcess *shell = run.start();
        const QString alice = shell ? run.signIn("alice", "secret") : QString();
        QVERIFY(!alice.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({test::browserLink(server.trustedUrl(path))})), 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                run.showTab(server.trustedUrl(path).toString());
                return run.tabs().contains("Page A");
            },
            test::Patience));
        QVERIFY(run.pin("Page A") && run.quit(shell));
        const QStringList stored = storedIds(alice);
        QCOMPARE(stored.size(), 1);

        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.lockedTabs(), QStringList{"Page A"});
        const int loads = server.requests(path);
        // It loads the address that it was pinned with, and is named by its title meanwhile.
        server.delayPage(path, SlowPageMs);
        QVERIFY(run.click("ZDrovTab", "Page A"));
        E2E_COMPARE(server.requests(path), loads + 1);
        QCOMPARE(server.lastTarget(path), server.trustedUrl(path).path(QUrl::FullyEncoded).toLatin1());
        QCOMPARE(run.lockedTabs(), QStringList{"Page A"});
        QVERIFY(run.quit(shell));
        QCOMPARE(storedIds(alice), stored);

        // Unpinned before it has loaded, it is the same page.
        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.lockedTabs(), QStringList{"Page A"});
        QVERIFY(run.pin("Page A", false) && run.quit(shell));
        QCOMPARE(server.requests(path), loads + 1);
        QCOMPARE(storedIds(alice), QStringList());
    }
};

DROV_APP_TEST_MAIN(TestPinnedTabs, QApplication)
#include "tst_pinnedtabs.moc"
