#include "cloudfiles.h"
#include "os/paths.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/testmain.h"
#include "twoshells.h"

#include <csignal>

// A cloud document saved in one shell while the other shell of the user has signed its account out, and then in
// another account: the save is kept on this computer whoever signs in meanwhile, and whatever becomes of the service,
// and reaches the cloud once its account is signed in again, before the document's link brings it back.

namespace {

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");

class TwoShellsOneDocument
{
public:
    TwoShellsOneDocument()
        : run({"cloudprobe"})
    {
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        service = test::serveCloud(run);
        QVERIFY(service && run.startWith({"a.docx"}));
        a = run.find(Avatar).pid;
        QVERIFY(a != 0);
        QVERIFY(signIn(run.path(), "alice", "secret"));
        alice = test::signedInUser();

        link = test::putFile(run, "r.docx", "words");
        QVERIFY(!link.isEmpty());
        fileId = test::fileIdOf(link);
        test::launchSecondShell(run, {"/n", link});
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.awaitEditing("words"), qPrintable(run.describeScreen()));
        for (const test::Seen &avatar : run.findAll(Avatar))
            b = avatar.pid != a ? avatar.pid : b;
        QVERIFY(b != 0);
        copy = test::cacheFiles(run, fileId).value(0);
        QVERIFY(copy.contains(QString("/%1/%2/").arg(alice, fileId)));
    }

    /// Signs \a account in with the form of the shell whose probe reads requests in \a home, once the service has
    /// taken it.
    [[nodiscard]] bool signIn(const QString &home, const QString &account, const QString &password) const
    {
        test::placeFile(home + "/cloudrequest", "login");
        test::signInWithLoginForm(run, account, password);
        return !QTest::currentTestFailed()
               && QTest::qWaitFor([&] { return test::lastLogin(run) == "login " + test::signedInUser(); },
                                  test::Patience);
    }

    test::Seen avatarOf(qint64 pid) const { return test::avatarOf(run, pid); }

    /// Brings the window of the shell \a pid to the front, as a user does who turns to it.
    [[nodiscard]] bool turnTo(qint64 pid) const { return test::turnToShell(run, pid); }

    /// Signs out from the account panel of the first shell's header.
    [[nodiscard]] bool signOutInTheFirst() const
    {
        if (!turnTo(a))
            return false;
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(avatarOf(a).rect.center());
        const test::Seen panel = run.await(AccountPanel);
        if (!panel || panel.pid != a || !run.click("QPushButton", "Sign out")) {
            qWarning("No account panel of the first shell signed out: %s", qPrintable(run.describeScreen()));
            return false;
        }
        const bool guest = QTest::qWaitFor(
            [&] { return avatarOf(a).details["accessibleName"].toString() == GuestText; }, test::Patience);
        if (!guest)
            qWarning("The first shell's avatar says \"%s\".",
                     qPrintable(avatarOf(a).details["accessibleName"].toString()));
        return guest && QTest::qWaitFor([&] { return test::serviceLogged(run, "signed out") == 1; }, test::Patience);
    }

    /// Types a word into the second shell's document and saves it, which its copy then holds.
    [[nodiscard]] bool saveAWordInTheSecond() const
    {
        if (!turnTo(b))
            return false;
        const test::Seen editor = run.await("QPlainTextEdit", "words");
        if (!editor)
            return false;
        test::click(editor.rect.center());
        test::pressKeys("ctrl+Home");
        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        return QTest::qWaitFor([&] { return test::readFile(copy) == "new words"; }, test::Patience);
    }

    /// Closes the second shell's window, which asks nothing, as its document is saved.
    [[nodiscard]] bool closeTheSecond() const
    {
        if (!turnTo(b))
            return false;
        for (const test::Seen &button : run.findAll("ZDrovCloseButton")) {
            if (button.pid == b)
                test::click(button.rect.center());
        }
        return QTest::qWaitFor([&] { return !avatarOf(b) && !run.processes().contains(b); }, test::Patience);
    }

    QByteArray storedVersion(int version) const
    {
        const QString path = os::dataDir() + QString("/cloud/store/%1/v%2").arg(fileId).arg(version);
        return QFile::exists(path) ? test::readFile(path) : QByteArray();
    }

    test::DraggingRun run;
    test::OwnProcess service;
    qint64 a = 0;
    qint64 b = 0;
    QString alice;
    QString link;
    QString fileId;
    /// Alice's copy of the document, which the second shell edits.
    QString copy;
};

} // namespace

class TestCloudSaveAccounts : public QObject
{
    Q_OBJECT

private slots:
    void aSaveWhileItsAccountIsAwayReachesTheCloudWhenItIsBack_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("the service runs on") << false;
        QTest::newRow("the service is killed after the save") << true;
    }

    void aSaveWhileItsAccountIsAwayReachesTheCloudWhenItIsBack()
    {
        QFETCH(bool, killed);
        TwoShellsOneDocument shells;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = shells.run;
        QVERIFY(shells.signOutInTheFirst());
        QVERIFY(shells.saveAWordInTheSecond());
        QVERIFY(shells.storedVersion(2).isEmpty());
        // The tab's pane tells that the document waits to go to the cloud.
        test::movePointer(run.await("ZDrovTab", "r.docx").rect.center());
        E2E_VERIFY(run.find("ZLiteTipLabel", "Waiting for sync"));
        run.savePicture("saved-while-signed-out");
        if (killed) {
            const QList<qint64> killedService = run.processes("serve");
            QVERIFY(test::signalService(run, SIGKILL));
            // The shells start it again at once.
            E2E_VERIFY(run.processes("serve").size() == 1 && run.processes("serve") != killedService);
        }

        // Another account signed in takes nothing of it.
        QVERIFY(shells.turnTo(shells.a));
        QVERIFY(shells.signIn(run.path(), "bob", "pw"));
        QVERIFY(test::signedInUser() != shells.alice);
        QVERIFY(shells.closeTheSecond());
        QVERIFY(!run.find("QDialog"));
        QVERIFY(shells.storedVersion(2).isEmpty());
        QCOMPARE(test::readFile(shells.copy), "new words");

        // Its own account signed in again, the save goes to the cloud, and the link brings it back.
        QVERIFY(test::runCloudService({"logout"}));
        QVERIFY(shells.signIn(run.path(), "alice", "secret"));
        E2E_COMPARE(shells.storedVersion(2), "new words");
        QCOMPARE(run.awaitExit(run.launch({shells.link})), 0);
        QVERIFY2(run.awaitEditing("new words"), qPrintable(run.describeScreen()));
        QCOMPARE(run.currentTab(), "r.docx");
        QCOMPARE(test::readFile(shells.copy), "new words");
        QVERIFY(shells.storedVersion(3).isEmpty());
        run.savePicture("saved-word-back");
    }
};

DROV_GUI_TEST_MAIN(TestCloudSaveAccounts)

#include "tst_cloudsaveaccounts.moc"
