#include "dozovov/account/zcloudanswerlimit.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/testmain.h"

#include <QElapsedTimer>

#include <csignal>

// The account's waits on a cloud service that is stopped or killed at the moment of each: a sign-in, a switch of
// account and a sign-out each end within the service's answer limit and say so, and Skip and Sign out mean what they
// say, whatever the service answers later.

namespace {

const QString Form = test::LoginForm;
const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");
constexpr int Limit = cloudanswer::LimitMs;

bool avatarSays(const test::SuiteRun &run, const QString &text)
{
    const test::Seen avatar = run.find(Avatar);
    return avatar && avatar.details["accessibleName"].toString() == text;
}

bool signInEnabled(const test::SuiteRun &run)
{
    const test::Seen button = run.find("QPushButton", "Sign in");
    return button && button.is("enabled");
}

/// Waits for the form to say that the service did not answer, and not before the limit.
void formSaysNoAnswer(const test::SuiteRun &run, const QElapsedTimer &since)
{
    const QString said = cloudanswer::noAnswerText() + '.';
    QVERIFY2(QTest::qWaitFor([&] { return bool(run.find("QLabel", said)); }, Limit + test::Patience),
             qPrintable(run.describeScreen()));
    QVERIFY2(since.elapsed() >= Limit, qPrintable(QString::number(since.elapsed())));
    QVERIFY(run.find(Form));
}

/// A document in a window, with the probe that records what the shell hears of the login, and the accounts of alice
/// and bob.
class Served
{
public:
    Served()
        : run({"cloudprobe"})
    {
        test::accountOn();
        // Alice is user 1, bob user 2.
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        service = test::serveCloud(run);
        QVERIFY(service && run.startWith({"a.docx"}));
    }

    [[nodiscard]] bool signInAlice()
    {
        if (!run.click(Avatar) || !run.await(Form))
            return false;
        test::typeSignIn("alice", "secret");
        return QTest::qWaitFor([&] { return !run.find(Form) && test::lastLogin(run) == "login 1"; }, test::Patience);
    }

    /// Resumes the stopped service and waits until it has signed out whoever the late sign-in signed in.
    [[nodiscard]] bool resumeUntilSignedOut()
    {
        const int signedOut = test::serviceLogged(run, "signed out");
        return test::signalService(run, SIGCONT)
               && QTest::qWaitFor([&] { return test::serviceLogged(run, "signed out") > signedOut; }, test::Patience);
    }

    /// Opens the form from the avatar, stops the service and sends alice's sign-in, which then waits for it with Sign
    /// in disabled; \a sent starts as the sign-in is typed.
    [[nodiscard]] bool signInToStoppedService(QElapsedTimer &sent)
    {
        if (!run.click(Avatar) || !run.await(Form) || !test::signalService(run, SIGSTOP))
            return false;
        sent.start();
        test::typeSignIn("alice", "secret");
        return QTest::qWaitFor([&] { return !signInEnabled(run); }, test::Patience);
    }

    /// Signs alice in, stops the service and opens the account's panel from the avatar.
    [[nodiscard]] bool openPanelWithServiceStopped()
    {
        if (!signInAlice() || !test::signalService(run, SIGSTOP))
            return false;
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(run.find(Avatar).rect.center());
        return bool(run.await(AccountPanel));
    }

    /// Skips the sign-in that the stopped service holds, resumes the service and waits until it has signed out user
    /// \a user, whom the late sign-in signed in.
    void skipAndResume(int user)
    {
        QVERIFY(run.click("QPushButton", "Skip"));
        E2E_VERIFY(!run.find(Form));
        QVERIFY(resumeUntilSignedOut());
        QVERIFY(test::serviceLogged(run, QString("signed in as user %1").arg(user)) > 0);
    }

    /// Ends the service, by its own "quit", after which the user serves it anew, or by \a signal, after which the shell
    /// starts it again, and waits until the shell has connected to the new service, whose start finds the lasting
    /// login \a autoLogin, "true" or "false".
    void serveAnew(const QString &autoLogin, int signal = 0)
    {
        const int before = connections();
        const QList<qint64> ended = run.processes("serve");
        QVERIFY(signal == 0 ? test::runCloudService({"quit"}) : test::signalService(run, signal));
        // Gone as its parent sees it: a killed process leaves the process list while its last threads still hold its
        // mark and its channel, and a service started then finds one that listens and ends at once.
        E2E_VERIFY(service->state() == QProcess::NotRunning);
        if (signal == 0) {
            E2E_VERIFY(run.processes("serve").isEmpty());
            service = test::serveCloud(run);
            QVERIFY(service);
        }
        E2E_VERIFY(run.processes("serve").size() == 1 && run.processes("serve") != ended);
        E2E_VERIFY(connections() > before);
        QCOMPARE(zrt::ZArdoCloudSettings().value("autoLogin").toString(), autoLogin);
    }

    /// How often the shell has connected to a cloud service.
    int connections() const
    {
        return QString::fromUtf8(test::readFile(run.path("cloudevents"))).count("SocketConnected");
    }

    /// Nobody is signed in here, nor at the service, nor once the service has started again: no lasting login is left.
    void nobodySignedInNowOrAfterARestart()
    {
        const auto nobodyHeard = [&] { return test::lastLogin(run).isEmpty() || test::lastLogin(run) == "login -"; };
        E2E_VERIFY(avatarSays(run, GuestText));
        QVERIFY(nobodyHeard());
        QCOMPARE(zrt::ZArdoCloudSettings().value("autoLogin").toString(), QString("false"));
        serveAnew("false");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(avatarSays(run, GuestText));
        QVERIFY(nobodyHeard());
    }

    test::DraggingRun run;
    test::OwnProcess service;
};

} // namespace

class TestAccountWaits : public QObject
{
    Q_OBJECT

private slots:
    // Must show: a sign-in that the stopped service does not answer ends at the limit in words, with Sign in to try
    // again; Skip then ends it, and the service that goes on keeps no login from it, lasting or not.
    void aSignInEndsInWordsAndSkipMeansNo()
    {
        Served served;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = served.run;
        QElapsedTimer waited;
        QVERIFY(served.signInToStoppedService(waited));
        formSaysNoAnswer(run, waited);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(signInEnabled(run));
        run.savePicture("sign-in-not-answered");

        // Sent again, it waits again; Skip ends it before any answer.
        QVERIFY(run.click("QPushButton", "Sign in"));
        E2E_VERIFY(!signInEnabled(run));
        served.skipAndResume(1);
        if (QTest::currentTestFailed())
            return;
        served.nobodySignedInNowOrAfterARestart();
    }

    void aSignInSaysThatItWaitsInEitherSkinAndScale_data() { test::addLooks(); }

    // While the stopped service holds the sign-in, the form says that it is signing in; at the limit it says in one
    // whole sentence, shown whole, that the service did not answer.
    void aSignInSaysThatItWaitsInEitherSkinAndScale()
    {
        test::SuiteRun run({"cloudprobe"});
        const test::Look look = test::applyLook(run);
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const test::OwnProcess service = test::serveCloud(run);
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(service && run.start(look.arguments({"a.docx"})) && run.awaitEditing("words"));
        QVERIFY(run.click(Avatar) && run.await(Form) && test::signalService(run, SIGSTOP));
        QElapsedTimer waited;
        waited.start();
        test::typeSignIn("alice", "secret");
        const test::Seen wait = run.await("QLabel", "Signing in...");
        QVERIFY2(wait && !wait.is("cut"), qPrintable(run.describeScreen()));
        QVERIFY(!signInEnabled(run));
        run.savePicture(look.pictureName("sign-in-waiting"));
        const QRect waiting = run.find(Form).rect;

        formSaysNoAnswer(run, waited);
        if (QTest::currentTestFailed())
            return;
        // The form keeps its size and its place: it was as wide as its words from the start.
        QCOMPARE(run.find(Form).rect, waiting);
        // On one line, as the wait's words were.
        const test::Seen said = run.find("QLabel", cloudanswer::noAnswerText() + '.');
        QVERIFY(!said.is("cut"));
        QVERIFY2(said.rect.height() < 2 * wait.rect.height(),
                 qPrintable(QString("%1 < 2 * %2").arg(said.rect.height()).arg(wait.rect.height())));
        QVERIFY(!run.find("QLabel", "Signing in..."));
        QVERIFY(signInEnabled(run));
        run.savePicture(look.pictureName("sign-in-not-answered"));
        QVERIFY(test::signalService(run, SIGCONT));
    }

    // A service killed while it holds a sign-in has the form say so at once, ready to try again.
    void aServiceKilledDuringASignInIsNamed()
    {
        Served served;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = served.run;
        QElapsedTimer sent;
        QVERIFY(served.signInToStoppedService(sent));
        QVERIFY(test::signalService(run, SIGKILL));
        E2E_VERIFY(run.find("QLabel", "The cloud service is not available."));
        QVERIFY(signInEnabled(run) && run.find(Form));
    }

    // Must show: a switch to another account that the stopped service does not answer ends in words; closed, it
    // signs nobody in once the service goes on.
    void aSwitchOfAccountEndsInWords()
    {
        Served served;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = served.run;
        QVERIFY(served.signInAlice());
        QVERIFY(test::signalService(run, SIGSTOP));
        test::writeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(Form));
        QElapsedTimer waited;
        waited.start();
        test::typeSignIn("bob", "pw");
        formSaysNoAnswer(run, waited);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(signInEnabled(run));

        served.skipAndResume(2);
        if (QTest::currentTestFailed())
            return;
        // The service that took the switch after all has ended alice's login, which is named.
        E2E_VERIFY(run.find("QLabel", "The cloud service took the sign-in that was given up after all, which ended the "
                                      "login of alice. Nobody is signed in now."));
        served.nobodySignedInNowOrAfterARestart();
    }

    // A sign-out that the stopped service takes once it goes on leaves no mark behind: a later lasting login of the
    // same account is taken up at the service's next start as before.
    void aSignOutHeardLateLeavesALaterLoginAlone()
    {
        Served served;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = served.run;
        QVERIFY(served.openPanelWithServiceStopped());
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_VERIFY(avatarSays(run, GuestText));
        const QString dropped = "usercenter/1/clearCacheOnStart";
        QVERIFY(zrt::ZArdoCloudSettings().value(dropped).toBool());
        QVERIFY(served.resumeUntilSignedOut());
        E2E_VERIFY(!zrt::ZArdoCloudSettings().contains(dropped));

        QVERIFY(served.signInAlice());
        served.serveAnew("true");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(test::lastLogin(run), QString("login 1"));
    }

    // Must show: a sign-out holds though the service is stopped: the header shows the guest at once, the limit brings
    // words, and the service that is killed and served anew does not take the lasting login up again.
    void aSignOutHoldsWhateverTheServiceDoes()
    {
        Served served;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = served.run;
        QVERIFY(served.openPanelWithServiceStopped());
        QElapsedTimer waited;
        waited.start();
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_VERIFY(avatarSays(run, GuestText));
        QVERIFY(waited.elapsed() < Limit);

        const QString said = cloudanswer::noAnswerText() + ". You are signed out all the same.";
        QVERIFY(QTest::qWaitFor([&] { return bool(run.find("QLabel", said)); }, Limit + test::Patience));
        QVERIFY2(waited.elapsed() >= Limit, qPrintable(QString::number(waited.elapsed())));
        run.savePicture("sign-out-not-answered");

        served.serveAnew("false", SIGKILL);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(avatarSays(run, GuestText));
        QCOMPARE(test::lastLogin(run), QString("login -"));
    }
};

DROV_GUI_TEST_MAIN(TestAccountWaits)

#include "tst_accountwaits.moc"
