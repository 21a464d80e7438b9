#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/snapshot/snapshotidentity.h"
#include "tabbar/snapshot/zdrovpersistentstrategy.h"
#include "twoshells.h"

// Two shells of one user on one cloud service, each pinning a tab of its own: whatever order they sign out and quit in,
// the account's snapshots keep both pins, and both tabs come back pinned at the next start.

namespace {

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString GuestText = QStringLiteral("login now");
const QString SignedInText = QStringLiteral("Signed in as alice");

/// The snapshots that the file of \a userId holds, by id.
QStringList storedIds(const QString &userId)
{
    QStringList ids;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot :
         ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf(userId))))
        ids << snapshot->id;
    return ids;
}

class TwoShells
{
public:
    TwoShells()
        : run({"cloudprobe"})
    {
        test::setSwitches({{"Account", true},
                           {"AccountSDK", true},
                           {"UseRecoverFixedTabsCfg", true},
                           {"recoverFixedTabsAbility", true}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        service = test::serveCloud(run);
        QVERIFY(service && run.startWith({"t1.docx"}));
        a = run.find(Avatar).pid;
        QVERIFY(a != 0);
        alice = test::signInFromShell(run, "alice", "secret");
        QVERIFY(!alice.isEmpty());
        test::writeFile(run.path("t4.docx"), "t4.docx");
        test::launchSecondShell(run, {"/n", run.path("t4.docx")});
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(other(a) != 0);
        b = other(a);
        QVERIFY(QTest::qWaitFor([&] { return says(a, SignedInText) && says(b, SignedInText); }, test::Patience));
    }

    test::Seen avatarOf(qint64 pid) const { return test::avatarOf(run, pid); }

    qint64 other(qint64 pid) const { return test::otherShell(run, pid); }

    bool says(qint64 pid, const QString &text) const { return test::avatarSays(run, pid, text); }

    /// Brings the window of the shell \a pid to the front, as a user does who turns to it.
    [[nodiscard]] bool turnTo(qint64 pid) const { return test::turnToShell(run, pid); }

    /// Pins the tab \a title of the shell \a pid from its menu.
    [[nodiscard]] bool pin(qint64 pid, const QString &title) const
    {
        const auto tab = [&] {
            const test::Seen seen = run.find("ZDrovTab", title);
            return seen.pid == pid ? seen : test::Seen();
        };
        return turnTo(pid) && QTest::qWaitFor([&] { return bool(tab()); }, test::Patience)
               && run.click("ZDrovTab", title, Qt::RightButton) && run.click("MenuItem", "Pin Tab")
               && QTest::qWaitFor([&] { return tab().is("locked"); }, test::Patience);
    }

    /// Signs out from the account panel of the shell \a pid.
    [[nodiscard]] bool signOut(qint64 pid) const
    {
        if (!turnTo(pid))
            return false;
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(avatarOf(pid).rect.center());
        const test::Seen panel = run.await("ZDrovAccountPanel");
        return panel && panel.pid == pid && run.click("QPushButton", "Sign out")
               && QTest::qWaitFor([&] { return says(a, GuestText) && says(b, GuestText); }, test::Patience);
    }

    /// Closes the window of the shell \a pid, which ends it.
    [[nodiscard]] bool quit(qint64 pid) const
    {
        if (!turnTo(pid))
            return false;
        for (const test::Seen &button : run.findAll("ZDrovCloseButton")) {
            if (button.pid == pid) {
                test::click(button.rect.center());
                return QTest::qWaitFor([&] { return !run.processes().contains(pid); }, test::Patience);
            }
        }
        return false;
    }

    test::DraggingRun run;
    test::OwnProcess service;
    QString alice;
    qint64 a = 0;
    qint64 b = 0;
};

} // namespace

class TestTwoShellsPins : public QObject
{
    Q_OBJECT

private slots:
    // Must show: t1 pinned in one shell and t4 in the other both survive a sign-out in the first and the quits of both.
    void bothShellsPinsSurvive()
    {
        TwoShells shells;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = shells.run;
        QVERIFY(shells.pin(shells.a, "t1.docx"));
        QVERIFY(shells.pin(shells.b, "t4.docx"));
        QVERIFY(shells.signOut(shells.a));
        QVERIFY(shells.quit(shells.b));
        QVERIFY(shells.quit(shells.a));
        const QStringList both{_sha1Hex(run.path("t1.docx").toUtf8()), _sha1Hex(run.path("t4.docx").toUtf8())};
        QCOMPARE(storedIds(shells.alice), both);

        // Both come back pinned for the account.
        QProcess *shell = run.start();
        QVERIFY(shell && !test::signInFromShell(run, "alice", "secret").isEmpty());
        E2E_COMPARE(run.lockedTabs(), (QStringList{"t1.docx", "t4.docx"}));
    }
};

DROV_GUI_TEST_MAIN(TestTwoShellsPins)
#include "tst_twoshellspins.moc"
