#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/testmain.h"
#include "twoshells.h"

#include <csignal>

// Two shells of one user on one cloud service: a sign-out in one and a sign-in in the other, in either order, with
// the service stopped, killed or started again between them, leave both shells showing the login that the service
// holds, and neither a sign-out nor a later sign-in is lost.

namespace {

const QString Form = test::LoginForm;
const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");
const QString SignedInText = QStringLiteral("Signed in as alice");

class TwoShells
{
public:
    TwoShells()
        : run({"cloudprobe"})
    {
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        service = test::serveCloud(run);
        QVERIFY(service && run.startWith({"a.docx"}));
        a = run.find(Avatar).pid;
        QVERIFY(a != 0);
        test::writeFile(run.path("b.docx"), "b.docx");
        test::launchSecondShell(run, {"/n", run.path("b.docx")});
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(avatarOf(other(a)));
        b = other(a);
        QVERIFY(says(a, GuestText) && says(b, GuestText));
    }

    /// The avatar of the shell \a pid.
    test::Seen avatarOf(qint64 pid) const { return test::avatarOf(run, pid); }

    /// A shell with an avatar other than \a pid; 0 while there is none.
    qint64 other(qint64 pid) const { return test::otherShell(run, pid); }

    bool says(qint64 pid, const QString &text) const { return test::avatarSays(run, pid, text); }

    /// Waits until both shells' avatars say \a text; false, with what each says, when they do not.
    [[nodiscard]] bool bothSay(const QString &text) const
    {
        if (QTest::qWaitFor([&] { return says(a, text) && says(b, text); }, test::Patience))
            return true;
        qWarning("The first shell's avatar says \"%s\", the second's \"%s\"; the service holds user \"%s\".",
                 qPrintable(avatarOf(a).details["accessibleName"].toString()),
                 qPrintable(avatarOf(b).details["accessibleName"].toString()), qPrintable(test::signedInUser()));
        return false;
    }

    /// Brings the window of the shell \a pid to the front, as a user does who turns to it.
    [[nodiscard]] bool turnTo(qint64 pid) const { return test::turnToShell(run, pid); }

    /// Waits for the sign-in form of the shell \a pid and signs alice in with it.
    [[nodiscard]] bool signInWithForm(qint64 pid) const
    {
        const bool formHere = QTest::qWaitFor(
            [&] {
                const test::Seen form = run.find(Form);
                return form && form.pid == pid && test::hasSettled(form);
            },
            test::Patience);
        if (!formHere) {
            qWarning("No sign-in form came in the shell %lld.", pid);
            return false;
        }
        test::typeSignIn("alice", "secret");
        return true;
    }

    /// Signs alice in from the avatar of the shell \a pid.
    [[nodiscard]] bool signIn(qint64 pid)
    {
        if (!turnTo(pid))
            return false;
        test::click(avatarOf(pid).rect.center());
        return signInWithForm(pid) && QTest::qWaitFor([&] { return !run.find(Form); }, test::Patience);
    }

    /// Signs out from the account panel of the shell \a pid, which shows the guest at once.
    [[nodiscard]] bool signOut(qint64 pid)
    {
        if (!turnTo(pid))
            return false;
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(avatarOf(pid).rect.center());
        const test::Seen panel = run.await(AccountPanel);
        return panel && panel.pid == pid && run.click("QPushButton", "Sign out")
               && QTest::qWaitFor([&] { return says(pid, GuestText); }, test::Patience);
    }

    /// Ends the service by its own "quit" and serves it anew, once both shells have connected to it again.
    void serveAnew()
    {
        QVERIFY(test::runCloudService({"quit"}));
        E2E_VERIFY(run.processes("serve").isEmpty());
        service = test::serveCloud(run);
        QVERIFY(service);
        E2E_VERIFY(run.processes("serve").size() == 1);
    }

    /// Alice signs in in the first shell, which both then show, and signs out there while the service is stopped.
    [[nodiscard]] bool signOutUnansweredInTheFirst()
    {
        if (!signIn(a) || !bothSay(SignedInText))
            return false;
        if (!test::signalService(run, SIGSTOP)) {
            qWarning("The cloud service could not be stopped.");
            return false;
        }
        return signOut(a);
    }

    /// Alice is signed in at the service with a lasting login, both shells show it, and they still do once the
    /// service has started again.
    void bothSignedInNowAndAfterARestart()
    {
        QVERIFY(bothSay(SignedInText));
        QCOMPARE(test::signedInUser(), QString("1"));
        QCOMPARE(zrt::ZArdoCloudSettings().value("autoLogin").toString(), QString("true"));
        serveAnew();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(bothSay(SignedInText));
        QCOMPARE(zrt::ZArdoCloudSettings().value("autoLogin").toString(), QString("true"));
    }

    test::DraggingRun run;
    test::OwnProcess service;
    qint64 a = 0;
    qint64 b = 0;
};

} // namespace

class TestTwoShellsLogin : public QObject
{
    Q_OBJECT

private slots:
    // A sign-in in one shell shows in both; a sign-out in one does; and a sign-in again in the other shows in both,
    // and lasts past the service's next start, which the first shell's sign-out does not drop.
    void aSignOutInOneThenASignInInTheOther()
    {
        TwoShells shells;
        if (QTest::currentTestFailed())
            return;
        QVERIFY(shells.signIn(shells.a));
        QVERIFY(shells.bothSay(SignedInText));
        QVERIFY(shells.signOut(shells.a));
        QVERIFY(shells.bothSay(GuestText));
        QCOMPARE(zrt::ZArdoCloudSettings().value("autoLogin").toString(), QString("false"));

        QVERIFY(shells.signIn(shells.b));
        shells.bothSignedInNowAndAfterARestart();
        if (QTest::currentTestFailed())
            return;

        // And the other way round, now that the service has started again.
        QVERIFY(shells.signOut(shells.b));
        QVERIFY(shells.bothSay(GuestText));
        QVERIFY(shells.signIn(shells.a));
        shells.bothSignedInNowAndAfterARestart();
    }

    // The first shell signs out while the service is stopped, and the second, still signed in, signs in again before
    // the service goes on: whichever the service takes first, the later sign-in holds in both shells and past the
    // service's next start, and the first shell's sign-out has ended the login that it showed.
    void aSignInInTheOtherWhileASignOutIsUnanswered()
    {
        TwoShells shells;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = shells.run;
        QVERIFY(shells.signOutUnansweredInTheFirst());
        QVERIFY(shells.says(shells.b, SignedInText));
        QVERIFY(zrt::ZArdoCloudSettings().value("usercenter/1/clearCacheOnStart").toBool());
        // The second shell is asked for a sign-in, as a part of it asks that signs in anew.
        QVERIFY(shells.turnTo(shells.b));
        test::placeFile(run.path("b/cloudrequest"), "login");
        QVERIFY(shells.signInWithForm(shells.b));
        QVERIFY(test::signalService(run, SIGCONT));
        E2E_VERIFY(test::serviceLogged(run, "signed in as user 1") == 2);
        QVERIFY(QTest::qWaitFor([&] { return !run.find(Form); }, test::Patience));
        shells.bothSignedInNowAndAfterARestart();
    }

    // The first shell signs out while the service is stopped, which is then killed and started again: the new service
    // does not take the login up again, and a sign-in in the second shell then holds in both and past the service's
    // next start.
    void theServiceRestartsBetweenASignOutAndASignIn()
    {
        TwoShells shells;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = shells.run;
        QVERIFY(shells.signOutUnansweredInTheFirst());
        const QList<qint64> killed = run.processes("serve");
        QVERIFY(test::signalService(run, SIGKILL));
        // Both shells start it again at once, and one service serves them.
        E2E_VERIFY(run.processes("serve").size() == 1 && run.processes("serve") != killed);
        QVERIFY(shells.bothSay(GuestText));
        QCOMPARE(zrt::ZArdoCloudSettings().value("autoLogin").toString(), QString("false"));

        QVERIFY(shells.signIn(shells.b));
        shells.bothSignedInNowAndAfterARestart();
    }
};

DROV_GUI_TEST_MAIN(TestTwoShellsLogin)

#include "tst_twoshellslogin.moc"
