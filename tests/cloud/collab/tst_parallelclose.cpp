/*
 * Checks the set of files whose collaboration closes in parallel and the switch that guards it.
 * The switch combines a remote value, delivered once before the first test, with the kind of
 * login. Both the set and the login outlive a test, so each test signs in first or before its
 * check, and removes the files it added.
 */
#include "app/zdrovapplication.h"
#include "cloud/collab/parallelclose.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

namespace {

// Replaces the login state with a signed-in user; the tests vary only whether it is a
// multi-account login.
void signIn(bool multiAccount)
{
    ZLumoIpcLoginCache login;
    login.userID = "7";
    login.isLogined = true;
    login.isMultiAccount = multiAccount;
    drovApp->cloudService()->setLoginInfo(login);
}

} // namespace

/// The record of collaborations that close while their local document opens, and the switch that allows it.
class TestParallelClose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(test::deliverRemoteGroup(54887, {{"parallelCloseCollaboration", true}})); }

    void theSetKeepsEachFileOnce()
    {
        signIn(false);
        QVERIFY(isParallelCloseCollaborationEnabled());
        // Ending a file that was not begun changes nothing.
        endParallelClose("f1");
        beginParallelClose("f1");
        beginParallelClose("f1");
        // An empty id is not recorded, so the set below holds just f1 although begin was called
        // three times.
        beginParallelClose("");
        QCOMPARE(parallelCloseCollaborationState(), QSet<QString>{"f1"});
        QVERIFY(isParallelClosing("f1"));
        QVERIFY(!isParallelClosing(""));
        endParallelClose("f1");
        QVERIFY(parallelCloseCollaborationState().isEmpty());
    }

    void aMultiAccountLoginTurnsTheSwitchOff()
    {
        signIn(false);
        beginParallelClose("f5");
        signIn(true);
        QVERIFY(!isParallelCloseCollaborationEnabled());
        QVERIFY(!isParallelClosing("f5"));
        // With the switch off, neither call changes the set: f5 is not taken out and f6 is not
        // added. Queries answer "no" in the meantime.
        endParallelClose("f5");
        beginParallelClose("f6");
        QCOMPARE(parallelCloseCollaborationState(), QSet<QString>{"f5"});

        signIn(false);
        // The set was only hidden, not emptied, so f5 counts as closing again once the switch is
        // back on.
        QVERIFY(isParallelClosing("f5"));
        endParallelClose("f5");
    }

    void theSwitchKeepsItsFirstValue()
    {
        // This group lacks the switch's key. Were the remote value read again, the switch would
        // now be off.
        QVERIFY(test::deliverRemoteGroup(54887, {{"other", true}}));
        signIn(false);
        QVERIFY(isParallelCloseCollaborationEnabled());
    }
};

DROV_APP_TEST_MAIN(TestParallelClose, test::ShellApplication)
#include "tst_parallelclose.moc"
