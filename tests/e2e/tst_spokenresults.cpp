// What a screen reader hears of a result that comes after a wait while the keys stay where they were: a failed sign-in,
// the end of a check for updates, a cloud service's toast, a failed upload, a failed download, the end of the move of
// old backups and a document's notice, through the real programs.

#include "servedcloud.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include "dozovov/account/zcloudanswerlimit.h"
#include "os/registry.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <csignal>

namespace {

constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";

QString heardEvents(const test::AccessibilityBus &bus)
{
    QStringList events;
    for (const test::AccessibleEvent &event : bus.events())
        events << QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
    return events.join(", ");
}

/// Whether a program has announced words that begin with \a words.
bool announced(const test::AccessibilityBus &bus, const QString &words)
{
    const QList<test::AccessibleEvent> events = bus.events();
    return std::any_of(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
        return event.kind == "announced" && event.name.startsWith(words);
    });
}

/// Waits until \a words are announced; fails the test with what was heard instead.
#define AWAIT_ANNOUNCED(bus, words)                                                                                    \
    QVERIFY2(QTest::qWaitFor([&] { return announced(bus, words); }, test::Patience), qPrintable(heardEvents(bus)))

/// A run of the suite whose programs speak on a bus that a screen reader listens to, with the keyboard aid on.
struct ListenedRun
{
    explicit ListenedRun(const QStringList &plugins = {})
        : run(plugins)
    {
        QVERIFY2(bus.isReady(), qPrintable(bus.failure()));
        bus.addTo(run.environment());
        test::setSwitches({{"AccessibilityKeyboard", true}});
    }

    test::AccessibilityBus bus;
    test::SuiteRun run;
};

/// Serves the cloud, which \a service then holds, and opens the information centre's page in the shell; once the page
/// has asked who is signed in, listens for announcements and clicks into the page, whose keys then come before its
/// first control. Returns the shell, or null, with a warning, where the page did not come.
QProcess *listenToTheInfoCenter(ListenedRun &listened, test::OwnProcess &service)
{
    test::SuiteRun &run = listened.run;
    service = test::serveCloud(run);
    if (!service) {
        qWarning("The cloud service did not start");
        return nullptr;
    }
    QProcess *shell = run.start({"plugin://pageInfoCenter?source=e2e"});
    if (!shell) {
        qWarning("The shell did not start");
        return nullptr;
    }
    const test::Seen view = run.await("QWebEngineView");
    const bool asked =
        view
        && QTest::qWaitFor([&] { return !test::shellLines(run, "ZInfoCenterJsApi::getUserLoginStatus").isEmpty(); },
                           test::Patience);
    if (!asked) {
        qWarning("The information centre's page did not come: %s", qPrintable(run.describeScreen()));
        return nullptr;
    }
    listened.bus.listenForAnnouncements();
    test::click(view.rect.topLeft() + QPoint(view.rect.width() - 20, view.rect.height() - 20));
    return shell;
}

/// Signs alice in through the forced login beside the cloud service, which \a service then holds, and opens plan.docx
/// from the cloud by its link.
void openInTheCloud(test::SuiteRun &run, test::OwnProcess &service)
{
    test::askForForcedLogin();
    test::setSwitches({{"CloudDocs", true}});
    service = test::serveWithAlice(run);
    QVERIFY(service && test::startSignedIn(run));
    test::writeFile(run.path("plan.docx"), "plain words");
    const QString id = test::cloudServiceOutput({"put", run.path("plan.docx")});
    QVERIFY(id.toLongLong() > 0);
    QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", id})})), 0);
    QVERIFY2(run.awaitEditing("plain words"), qPrintable(run.describeScreen()));
}

} // namespace

class TestSpokenResults : public QObject
{
    Q_OBJECT

private slots:
    // The form keeps the keys on the password for a second try: the reason of the failure is announced.
    void aFailedSignInIsHeard()
    {
        ListenedRun listened;
        test::SuiteRun &run = listened.run;
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("a.docx"));
        QVERIFY(run.click("ZDrovHeaderAvatar"));
        QVERIFY(run.await(test::LoginForm));
        listened.bus.listenForAnnouncements();
        test::typeSignIn("alice", "wrong");
        AWAIT_ANNOUNCED(listened.bus, "Wrong account or password.");
        QVERIFY(run.find(test::LoginForm));
        // A success says nothing: the form goes, and the keys with it.
        listened.bus.clearEvents();
        test::SuiteRun::type("secret");
        test::pressKeys("Return");
        E2E_VERIFY(!run.find(test::LoginForm));
        QVERIFY(!announced(listened.bus, ""));
    }

    // The keys stay on the centre's "Check for updates" while the updater runs: what became of the check is heard.
    void theEndOfACheckForUpdatesIsHeard()
    {
        ListenedRun listened({"cloudprobe"});
        test::SuiteRun &run = listened.run;
        // A feed that offers only an older version.
        const QJsonObject feed{{"version", "1.0"}, {"package", "ardo.zpkg"}, {"size", 10}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
        test::OwnProcess service;
        QProcess *shell = listenToTheInfoCenter(listened, service);
        QVERIFY(shell);

        // The page's first control is "Check for updates".
        test::pressKeys("Tab");
        test::pressKeys("space");
        AWAIT_ANNOUNCED(listened.bus, "This installation is up to date");
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // Without a mail program the page's "Write a mail" only puts the address on the clipboard, which a tip under the
    // pointer says while the keys stay on the page: the tip is heard.
    void aMailThatCannotOpenIsHeard()
    {
        ListenedRun listened({"cloudprobe"});
        test::SuiteRun &run = listened.run;
        test::setSwitches({{"EmailInfo", QJsonObject{{"defMailto", "help@example.org"}}}});
        run.environment().insert("ARDOOFFICE_OPENER", run.path("no opener"));
        test::OwnProcess service;
        QProcess *shell = listenToTheInfoCenter(listened, service);
        QVERIFY(shell);

        // "Check for updates", "Sign in", then the mail's address, whose Enter sends the form.
        for (int i = 0; i < 3; ++i)
            test::pressKeys("Tab");
        test::pressKeys("Return");
        AWAIT_ANNOUNCED(listened.bus, "Mail Address has been copied to system Clipboard: help@example.org");
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A toast never takes the keys, which stay in the document: a screen reader hears the toast of a copied link.
    void aCloudToastIsHeard()
    {
        ListenedRun listened;
        test::SuiteRun &run = listened.run;
        test::OwnProcess service;
        openInTheCloud(run, service);
        if (QTest::currentTestFailed())
            return;

        listened.bus.listenForAnnouncements();
        QVERIFY(run.click("ZDrovTab", "plan.docx", Qt::RightButton) && run.click("MenuItem", "Copy Link"));
        QVERIFY(run.await("ZLiteLabel", "The link has been copied and is currently only accessible to you"));
        const QString toast = "The link has been copied and is currently only accessible to you";
        AWAIT_ANNOUNCED(listened.bus, toast);
        // It is heard once: the keys, back in the document as the menu closes, never pass through the toast.
        E2E_VERIFY(!run.find("ZLiteLabel", toast));
        const QList<test::AccessibleEvent> events = listened.bus.events();
        QVERIFY2(std::none_of(events.begin(), events.end(),
                              [&](const test::AccessibleEvent &event) {
                                  return (event.kind == "focused" || event.kind == "activate") && event.name == toast;
                              }),
                 qPrintable(heardEvents(listened.bus)));
        const auto focused = std::find_if(events.rbegin(), events.rend(),
                                          [](const test::AccessibleEvent &event) { return event.kind == "focused"; });
        QVERIFY(focused != events.rend());
        QCOMPARE(focused->role + ' ' + focused->name, "text plan.docx");
    }

    // The tab of a document whose upload the stopped service left unanswered only turns red, long after the save:
    // the failure and its reason are heard as they come.
    void aFailedUploadIsHeard()
    {
        ListenedRun listened;
        test::SuiteRun &run = listened.run;
        test::OwnProcess service;
        openInTheCloud(run, service);
        if (QTest::currentTestFailed())
            return;
        listened.bus.listenForAnnouncements();
        QVERIFY(test::signalProcess(*service, SIGSTOP));
        test::SuiteRun::type("new ");
        test::pressKeys("ctrl+s");
        const QString said = "plan.docx: Upload failed. " + cloudanswer::noAnswerText();
        QVERIFY2(QTest::qWaitFor([&] { return announced(listened.bus, said); }, cloudanswer::LimitMs + test::Patience),
                 qPrintable(heardEvents(listened.bus)));
        QVERIFY(test::signalProcess(*service, SIGCONT));
    }

    // A cloud document that the cloud does not have never comes: the loading page says why in the place of its
    // download, and the keys stay on its button.
    void aFailedDownloadIsHeard()
    {
        ListenedRun listened;
        test::SuiteRun &run = listened.run;
        test::setSwitches({{"CloudDocs", true}});
        const test::OwnProcess service = test::serveAndStartSignedInWith(run, {});
        QVERIFY(service);
        listened.bus.listenForAnnouncements();
        const QString link =
            "zalardo://fileid=999&displayname=" + QString::fromLatin1(QByteArray("gone.docx").toBase64());
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        AWAIT_ANNOUNCED(listened.bus, "The file does not exist");
    }

    // The guide's last page follows the wait for the files, and its text takes no keys: what became of the move is
    // heard.
    void theEndOfTheMoveOfOldBackupsIsHeard()
    {
        ListenedRun listened;
        test::SuiteRun &run = listened.run;
        test::setSwitches({{"MoveBackupFiles", true}});
        test::writeFile(run.path("old/a.0123456789ABCDEF0123456789ABCDEF.20200102030405.docx"), "first");
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePathHis", QStringList(run.path("old")));
        run.launch();
        QVERIFY(run.await("ZDrovConfigGuiderDlg"));
        listened.bus.listenForAnnouncements();
        QVERIFY(run.click("QAbstractButton", "OK"));
        AWAIT_ANNOUNCED(listened.bus, "The existing backup files have been migrated to the new backup location.");
        // The keys are on the page's main button, which a screen reader names, and not on the guide.
        const QList<test::AccessibleEvent> events = listened.bus.events();
        const auto focused = std::find_if(events.rbegin(), events.rend(),
                                          [](const test::AccessibleEvent &event) { return event.kind == "focused"; });
        QVERIFY2(focused != events.rend(), qPrintable(heardEvents(listened.bus)));
        QCOMPARE(focused->role + " '" + focused->name + "'", "push button 'Done'");
        test::pressKeys("Return");
        E2E_VERIFY(!run.find("ZDrovConfigGuiderDlg"));
    }

    // The keys stay in the text as the document's notice says that its changes have no backup, and again after a save
    // has taken the notice away and the next change brings it back; a notice that stays as it was is not said again.
    void aDocumentsNoticeIsHeard()
    {
        ListenedRun listened;
        test::SuiteRun &run = listened.run;
        // A file where the backups' folder should be.
        test::writeFile(zrt::dirs::backup(), "not a folder");
        test::writeFile(run.path("a.docx"), "old");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("old"));
        listened.bus.listenForAnnouncements();
        const QString notice = "Your changes cannot be backed up (";
        const auto times = [&] {
            const QList<test::AccessibleEvent> events = listened.bus.events();
            return std::count_if(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
                return event.kind == "announced" && event.name.startsWith(notice);
            });
        };
        test::SuiteRun::type("1");
        AWAIT_ANNOUNCED(listened.bus, notice);
        test::SuiteRun::type("2");
        QVERIFY(run.awaitEditing("12old"));
        QTest::qWait(1000);
        QCOMPARE(times(), 1);
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "12old");
        const auto noticeShows = [&] {
            const QList<test::Seen> labels = run.findAll("ZLiteLabel");
            return std::any_of(labels.begin(), labels.end(),
                               [&](const test::Seen &label) { return label.text.startsWith(notice); });
        };
        E2E_VERIFY(!noticeShows());
        test::SuiteRun::type("3");
        QVERIFY2(QTest::qWaitFor([&] { return times() == 2; }, test::Patience), qPrintable(heardEvents(listened.bus)));
    }
};

DROV_GUI_TEST_MAIN(TestSpokenResults)

#include "tst_spokenresults.moc"
