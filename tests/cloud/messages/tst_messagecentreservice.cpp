/*
 * Runs a cloud service process and a second shell process beside the test's own shell, and checks
 * that messages added and a logout done through the service's command line reach both shells. The
 * shell in this process is polled through its message proxy, the second one is followed by the
 * lines it prints. The account is added before the service starts, the second shell starts only
 * once the service is seen running, and the clean-up ends the second shell before the service.
 */
#include "app/zdrovapplication.h"
#include "cloud/messages/zmessagecenterproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "support/cloudcommand.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/account/zdrovaccountutil.h"

#include <optional>

namespace {

/// Reads the peer's lines until one is \a expected; false when it stops first.
bool awaitLine(test::Peer &peer, const QString &expected)
{
    // A null line ends the loop, while an empty line is only one more mismatch. Lines read before
    // the match are used up and cannot be awaited later.
    for (QString line = peer.nextLine(); !line.isNull(); line = peer.nextLine()) {
        if (line == expected)
            return true;
    }
    return false;
}

} // namespace

/// The message centre of two shells of one user follows the cloud service's messages.
class TestMessageCentreService : public QObject
{
    Q_OBJECT

    std::optional<test::Peer> service;
    std::optional<test::Peer> secondShell;

private slots:
    void initTestCase()
    {
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        service.emplace("zcloudservice", QStringList{"serve"});
        EVENTUALLY(drovApp->cloudService()->checkLumoRunning());
        secondShell.emplace("peer_messageshell");
    }

    void cleanupTestCase()
    {
        secondShell.reset();
        test::runCloudService({"quit"});
        service.reset();
    }

    void bothShellsCountTheUsersMessages()
    {
        ZMessagecenterProxy *proxy = ZMessagecenterProxy::instance();
        ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
        // Neither the awaited 0 nor a value that the callback is expected to bring, so the wait
        // below cannot pass before the answer has come.
        int signedIn = -1;
        cloud->signIn("alice", "secret", false, "test", this, [&signedIn](int result) { signedIn = result; });
        BECOMES(signedIn, 0);
        EVENTUALLY(!currentAccountIdString().isEmpty());

        for (const char *text : {"one", "two & | three", "vier ü"})
            QVERIFY(test::runCloudService({"message", "add", "alice", text}));
        BECOMES(proxy->unreadMsgCount(), 3);
        EVENTUALLY(proxy->hasUnshownMsg());
        QVERIFY(awaitLine(*secondShell, "count=3 unshown=1"));

        QVERIFY(test::runCloudService({"logout"}));
        BECOMES(proxy->unreadMsgCount(), 0);
        QVERIFY(!proxy->hasUnshownMsg());
        QVERIFY(awaitLine(*secondShell, "count=0 unshown=0"));
    }
};

DROV_APP_TEST_MAIN(TestMessageCentreService, test::ShellApplication)
#include "tst_messagecentreservice.moc"
