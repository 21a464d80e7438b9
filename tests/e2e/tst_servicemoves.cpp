#include "os/paths.h"
#include "servedcloud.h"
#include "staleport.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/shell/twodocuments.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <memory>

// The real shell after the cloud service has been killed with it or alone and has come back at another port, where
// something else listens at the old one: a tab that the crash left, a redirect and every spelling of this machine go
// to the new service, and its dock panel follows it there.

namespace {

using test::browserLink;
using test::killEveryProgram;
using test::linesOf;
using test::listenAtEveryAddress;
using test::OwnProcess;
using test::Redirector;
using test::refreshTab;
using test::ServiceGone;
using test::workAreaRecords;

// What the collaboration panel's page asks once it has loaded with the script objects.
const QString PanelAsked = QStringLiteral("ZDrovWebDockPanelJsHandle::getActivePageInfo: ");

const QString MemberTitle = QStringLiteral("Membership");

// The title of a browser tab that has not loaded its page yet: its address, as the shell reads it from a link.
QString browserPageTitle(const QUrl &address)
{
    return QUrl(address.toString(), QUrl::StrictMode).toString();
}

/// Opens \a address as a link from the browser, which leads to the membership page, and waits until one more tab
/// shows it.
void openTheMemberPage(test::SuiteRun &run, const QUrl &address)
{
    const int shown = run.tabs().count(MemberTitle);
    QCOMPARE(run.awaitExit(run.launch({browserLink(address)})), 0);
    // A tab that opened behind the current one loads when it is shown.
    const auto loaded = [&] {
        if (run.tabs().count(MemberTitle) > shown)
            return true;
        run.showTab(browserPageTitle(address));
        return false;
    };
    QVERIFY2(QTest::qWaitFor(loaded, test::Patience), qPrintable(address.toString()));
}

// Whether one of the shell's labels says that the cloud service a tab would load its page from is not running.
bool saysTheServiceIsNotRunning(const test::SuiteRun &run)
{
    const QList<test::Seen> labels = run.findAll("QLabel");
    return std::any_of(labels.begin(), labels.end(), [](const test::Seen &label) {
        return label.text.contains("your cloud service is not running there now");
    });
}

// Other ways of writing this machine's address, each of which reaches it: the name, the interfaces' addresses, and
// the spellings of loopback and of "any address" that a web address may have.
QStringList spellingsOfThisMachine()
{
    QStringList hosts{"0.0.0.0",
                      "0",
                      "[::]",
                      "[::1]",
                      "[::ffff:127.0.0.1]",
                      "127.0.0.1.",
                      "127.1.2.3",
                      "2130706433",
                      "0x7f.1",
                      "0177.0.0.1",
                      "localhost.",
                      "LocalHost",
                      QHostInfo::localHostName()};
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        // A link-local address names its interface, which no address of a page carries.
        if (address.isLinkLocal() || address.isLoopback())
            continue;
        hosts << (address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + address.toString() + ']'
                                                                      : address.toString());
    }
    return hosts;
}

// The deep link that opens the collaboration panel.
QString coworkPanelLink()
{
    const QJsonObject link{{"source", "e2e"}, {"suggest_type", "Summary"}, {"contents", QJsonArray()}};
    return "plugin://pageCoworkDockPanel?"
           + QString::fromLatin1(QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64());
}

/// A run of the real shell whose cloud service comes back at another port while something else listens at the one
/// that it had.
class MovingServiceRun : public test::SuiteRun
{
public:
    using SuiteRun::SuiteRun;

    /// The user's own `serve`, and where its pages were before it moved.
    [[nodiscard]] bool serve()
    {
        service = test::serveCloud(*this);
        old = QUrl(test::recordedServerAddress("root"));
        return service && service->state() == QProcess::Running;
    }

    /// Leaves alice's lasting login and starts the shell, which starts the service for it, then opens the service's
    /// member page in a tab.
    [[nodiscard]] bool openTheMemberPageOfALastingLogin()
    {
        if (test::leaveLastingLogin(*this, "alice", "secret").isEmpty())
            return false;
        // The link goes to the shell once the shell has connected to the service: until then it knows no pages of the
        // service, and refuses the link as it does any to a port of this machine where none of them is now.
        const int connected = connections();
        if (!(shell = start())
            || !QTest::qWaitFor(
                [this, connected] {
                    return processes("serve").size() == 1 && !test::recordedServerAddress("root").isEmpty()
                           && connections() > connected;
                },
                test::Patience))
            return false;
        old = QUrl(test::recordedServerAddress("root"));
        return awaitExit(launch({browserLink(memberPage())})) == 0;
    }

    QUrl memberPage() const { return old.resolved(QUrl("/member")); }

    /// How many times a shell of the run has announced its connection to the service, as the probe module notes it.
    int connections() const
    {
        return QString::fromUtf8(test::readFile(path("cloudevents"))).split('\n').count("SocketConnected");
    }

    /// Whoever would listen at the old port next.
    [[nodiscard]] bool listenAtTheOldPort()
    {
        listener = listenAtEveryAddress(quint16(old.port()));
        return listener->isListening();
    }

    /// Starts the shell again, which starts the service of the lasting login at another port.
    [[nodiscard]] bool startAgain()
    {
        shell = start();
        return shell && QTest::qWaitFor([this] { return servesElsewhere(); }, test::Patience);
    }

    /// Kills the user's service, as a crash would, listens at its port, and has a service run again elsewhere.
    [[nodiscard]] bool killAndServeElsewhere()
    {
        return test::killService(*service)
               && QTest::qWaitFor([this] { return linesOf(*this, ServiceGone) > 0; }, test::Patience)
               && listenAtTheOldPort() && test::serveElsewhere(*this, service, old);
    }

    /// Whether the shell has said that a tab comes back from the running service, or has asked the listener instead.
    bool cameBack() const
    {
        const QString comesBack = "comes back from the running cloud service at " + test::recordedServerAddress("root");
        return linesOf(*this, comesBack) > 0 || !listener->connections().startsWith("0:");
    }

    QProcess *shell = nullptr;
    OwnProcess service;
    QUrl old;
    std::unique_ptr<test::Listener> listener;

private:
    bool servesElsewhere() const
    {
        return processes("serve").size() == 1 && QUrl(test::recordedServerAddress("root")).port() != old.port();
    }
};

} // namespace

class TestServiceMoves : public QObject
{
    Q_OBJECT

private slots:
    // A tab of a service page that a crash left in the work area comes back as the service's page, from the service
    // that the shell starts for a lasting login; whoever listens at the killed service's port is asked nothing, also
    // by a later refresh.
    void aTabBroughtBackAfterACrashComesFromTheRunningService()
    {
        MovingServiceRun run({"cloudprobe"});
        QVERIFY(run.openTheMemberPageOfALastingLogin());
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        // A crash loses what the work area has not written yet: the tab is in its record before the programs go.
        E2E_VERIFY(workAreaRecords().contains("servicePage"));

        QVERIFY(killEveryProgram(run));
        QVERIFY(run.listenAtTheOldPort());
        QVERIFY(run.startAgain());
        E2E_VERIFY(run.cameBack());
        QCOMPARE(run.listener->connections(), QString("0: "));
        // A tab that is not shown waits to load, as the user meets it: it loads once they go to it. Until its page
        // comes, the tab has the title that its record gave it; its record names the running service's page from the
        // moment that the page is on its way.
        const QByteArray running = QUrl(test::recordedServerAddress("root")).resolved(QUrl("/member")).toEncoded();
        const auto shownAndLoaded = [&run, &running] {
            const QStringList tabs = run.tabs();
            if (tabs == QStringList{MemberTitle} && workAreaRecords().contains(running))
                return true;
            if (tabs.size() == 1)
                run.showTab(tabs.first());
            return false;
        };
        E2E_VERIFY(shownAndLoaded());
        QCOMPARE(run.listener->connections(), QString("0: "));
        QVERIFY(refreshTab(run, MemberTitle));
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        QTest::qWait(1000);
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(run.shell->state(), QProcess::Running);
    }

    // A tab of a service page brought back after a crash, whose lasting login's service does not come up, says that
    // the service is not running, with Retry, rather than that it loads once the service runs: nothing more is coming.
    // Whoever listens at the old port is asked nothing.
    void aTabBroughtBackWhoseServiceFailsToStartSaysSo()
    {
        MovingServiceRun run({"cloudprobe"});
        QVERIFY(run.openTheMemberPageOfALastingLogin());
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        E2E_VERIFY(workAreaRecords().contains("servicePage"));
        QVERIFY(killEveryProgram(run));
        QVERIFY(run.listenAtTheOldPort());
        run.holdAtStart(os::Program::CloudService, "serve");
        run.shell = run.start();
        QVERIFY(run.shell);
        const auto held = [&run] { return test::heldAtStart(run.processes(), os::Program::CloudService); };
        E2E_VERIFY(!held().isEmpty());
        for (const qint64 pid : held())
            QVERIFY(test::signalProcessId(pid, SIGKILL));
        const auto says = [&run](const QString &words) {
            const QList<test::Seen> labels = run.findAll("QLabel");
            return std::any_of(labels.begin(), labels.end(),
                               [&words](const test::Seen &label) { return label.text.contains(words); });
        };
        const auto shownAndRefused = [&] {
            if (says("your cloud service is not running there now"))
                return true;
            const QStringList tabs = run.tabs();
            if (tabs.size() == 1)
                run.showTab(tabs.first());
            return false;
        };
        E2E_VERIFY(shownAndRefused());
        QVERIFY(!says("loads as soon as your cloud service runs"));
        QVERIFY(run.find("QPushButton", "Retry"));
        QVERIFY(held().isEmpty());
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(run.shell->state(), QProcess::Running);
    }

    // A pinned tab of a service page comes back at the next start as the service's page, from the service that the
    // shell starts then; whoever listens at the port that the page had is asked nothing.
    void aPinnedTabOfAServicePageComesFromTheRunningService()
    {
        MovingServiceRun run({"cloudprobe"});
        test::setSwitches({{"UseRecoverFixedTabsCfg", true}, {"recoverFixedTabsAbility", true}});
        QVERIFY(run.openTheMemberPageOfALastingLogin());
        E2E_VERIFY(run.tabs().contains(MemberTitle));
        QVERIFY(run.click("ZDrovTab", MemberTitle, Qt::RightButton) && run.click("MenuItem", "Pin Tab"));
        E2E_COMPARE(run.lockedTabs(), QStringList{MemberTitle});
        QVERIFY(run.click("ZDrovCloseButton") && run.awaitExit(*run.shell) == 0);
        QVERIFY(test::runCloudService({"quit"}));
        QVERIFY(QTest::qWaitFor([&] { return run.processes("serve").isEmpty(); }, test::Patience));

        QVERIFY(run.listenAtTheOldPort());
        QVERIFY(run.startAgain());
        E2E_COMPARE(run.lockedTabs(), QStringList{MemberTitle});
        // A tab behind the current one loads when it is shown.
        QVERIFY(run.click("ZDrovTab", MemberTitle));
        E2E_VERIFY(run.cameBack());
        QTest::qWait(1000);
        QCOMPARE(run.listener->connections(), QString("0: "));
        // The tab stays pinned, with its page's title once the page has come: while it loads its tab has another.
        E2E_COMPARE(run.lockedTabs(), QStringList{MemberTitle});
        QCOMPARE(run.shell->state(), QProcess::Running);
    }

    // The port of a service that was killed runs ago stays the service's: after a crash of shell and service and a
    // clean quit of the next shell, a link to a page there, on the command line, handed over by a later launch, in
    // another spelling of this machine or by a redirect, loads the running service's page, and whoever listens at the
    // old port is asked nothing.
    void aLinkToAnEarlierRunsServicePortGoesToTheRunningService()
    {
        MovingServiceRun run({"cloudprobe"});
        QVERIFY(run.openTheMemberPageOfALastingLogin());
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        const QUrl page = run.memberPage();
        QVERIFY(killEveryProgram(run));
        QVERIFY(run.listenAtTheOldPort());
        QVERIFY(run.startAgain());
        QVERIFY(run.click("ZDrovCloseButton") && run.awaitExit(*run.shell) == 0);

        // The tab of the link opens before the service is connected, and loads its page from it once it is.
        run.shell = run.start({browserLink(page)});
        QVERIFY(run.shell);
        const auto cameFromTheService = [&run] {
            if (run.tabs().contains(MemberTitle))
                return true;
            if (run.tabs().size() == 1)
                static_cast<void>(refreshTab(run, run.tabs().first()));
            return false;
        };
        E2E_VERIFY(cameFromTheService());
        QCOMPARE(run.listener->connections(), QString("0: "));
        const Redirector redirector(run.old.resolved(QUrl("/member?from=redirect")));
        const QList<QUrl> later{QUrl(QString("http://127.1:%1/member").arg(run.old.port())),
                                QUrl(QString("http://localhost.:%1/member").arg(run.old.port())),
                                redirector.url("/jump"), page};
        for (const QUrl &address : later) {
            openTheMemberPage(run, address);
            if (QTest::currentTestFailed())
                return;
        }
        QTest::qWait(1000);
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(run.shell->state(), QProcess::Running);
    }

    // A link to a service page that a later launch hands over while the service that the shell has started is still
    // coming up shows that it loads, and loads once the service is there, with no refresh; when the start fails
    // instead, the tab says that the service is not running. Whoever listens at the old port is asked nothing.
    void aLinkWhileTheServiceStarts_data()
    {
        QTest::addColumn<bool>("comesUp");
        QTest::newRow("the service comes up") << true;
        QTest::newRow("its start fails") << false;
    }

    void aLinkWhileTheServiceStarts()
    {
        QFETCH(bool, comesUp);
        MovingServiceRun run({"cloudprobe"});
        QVERIFY(run.openTheMemberPageOfALastingLogin());
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        const QUrl page = run.memberPage();
        QVERIFY(killEveryProgram(run));
        // No tab of the crashed run comes back: the link's is the only one.
        QVERIFY(QDir(os::dataDir() + "/workarea").removeRecursively());
        QVERIFY(run.listenAtTheOldPort());

        run.holdAtStart(os::Program::CloudService, "serve");
        run.shell = run.start();
        QVERIFY(run.shell);
        const auto held = [&run] { return test::heldAtStart(run.processes(), os::Program::CloudService); };
        E2E_VERIFY(!held().isEmpty());
        QCOMPARE(run.awaitExit(run.launch({browserLink(page)})), 0);
        // The link has reached the shell, and would have been refused by now had it been.
        E2E_COMPARE(run.tabs().size(), 1);
        QTest::qWait(1500);
        QCOMPARE(run.tabs().count(MemberTitle), 0);
        QCOMPARE(linesOf(run, "refused " + page.toString()), 0);
        for (const qint64 pid : held())
            QVERIFY(test::signalProcessId(pid, comesUp ? SIGCONT : SIGKILL));

        if (comesUp) {
            E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        } else {
            E2E_VERIFY(saysTheServiceIsNotRunning(run));
        }
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(run.shell->state(), QProcess::Running);
    }

    // A link to a service page, on the command line, handed over by a later launch or followed in a page, while no
    // service runs and the shell's start waits for its first document to start one, starts the service of a lasting
    // login, shows that it loads, and loads once the service is there; when that start fails, the tab says that the
    // service is not running. Whoever listens at the old port is asked nothing.
    void aLinkStartsTheServiceOfALastingLogin_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("comesUp");
        QTest::newRow("on the command line") << "command line" << true;
        QTest::newRow("handed over by a later launch") << "later launch" << true;
        QTest::newRow("followed in a page") << "page" << true;
        QTest::newRow("on the command line, its start fails") << "command line" << false;
        QTest::newRow("followed in a page, its start fails") << "page" << false;
    }

    void aLinkStartsTheServiceOfALastingLogin()
    {
        QFETCH(QString, route);
        QFETCH(bool, comesUp);
        MovingServiceRun run({"cloudprobe"});
        QVERIFY(run.openTheMemberPageOfALastingLogin());
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        const QUrl page = run.memberPage();
        QVERIFY(run.click("ZDrovCloseButton") && run.awaitExit(*run.shell) == 0);
        QVERIFY(test::runCloudService({"quit"}));
        E2E_VERIFY(run.processes("serve").isEmpty());
        QVERIFY(run.listenAtTheOldPort());
        if (!comesUp)
            run.holdAtStart(os::Program::CloudService, "serve");
        const auto held = [&run] { return test::heldAtStart(run.processes(), os::Program::CloudService); };

        test::PageServer other;
        other.addPage("/links.html", QString(R"html(<!doctype html><title>Links</title>
<a href="%1" style="display:block;position:fixed;inset:0">the membership</a>)html")
                                         .arg(page.toString())
                                         .toUtf8());
        if (route == "command line") {
            run.shell = run.start({browserLink(page)});
            QVERIFY(run.shell);
        } else {
            // A start with a page to open waits for its first document before it starts the service.
            run.shell = run.start({browserLink(other.trustedUrl("/links.html"))});
            QVERIFY(run.shell);
            E2E_COMPARE(run.tabs(), QStringList{"Links"});
            QTest::qWait(1000);
            QCOMPARE(run.processes("serve").size(), 0);
            if (route == "later launch")
                QCOMPARE(run.awaitExit(run.launch({browserLink(page)})), 0);
            else
                QVERIFY(run.click("QWebEngineView"));
        }
        if (comesUp) {
            E2E_VERIFY(run.tabs().contains(MemberTitle));
        } else {
            E2E_VERIFY(!held().isEmpty());
            QCOMPARE(linesOf(run, "refused " + page.toString()), 0);
            for (const qint64 pid : held())
                QVERIFY(test::signalProcessId(pid, SIGKILL));
            E2E_VERIFY(saysTheServiceIsNotRunning(run));
        }
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(run.shell->state(), QProcess::Running);
    }

    // Once the service has come back on another port, a redirect of another server of this machine to the killed
    // service's port (one or a chain, of a link or of a form's POST), and every other spelling of this machine at that
    // port, load the running service's page, a frame redirected there loads nothing, and the listener there is asked
    // nothing.
    void aRedirectAndEverySpellingOfThisMachineGoToTheRunningService()
    {
        MovingServiceRun run;
        QVERIFY(run.serve());
        const QUrl old = run.old;
        QProcess *shell = run.start({browserLink(run.memberPage())});
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        QVERIFY(run.killAndServeElsewhere());

        // The shell has connected to the new service once a refresh of the tab moves it there.
        const auto reloaded = [&] {
            if (linesOf(run, test::moved(old)) > 0)
                return true;
            static_cast<void>(refreshTab(run, MemberTitle));
            return false;
        };
        E2E_VERIFY(reloaded());

        // One redirect, a chain of two, and a form's POST that a 307 sends on with its body.
        const Redirector redirector(old.resolved(QUrl("/member?from=redirect")));
        const Redirector chain(redirector.url("/second"));
        const Redirector keepsBody(old.resolved(QUrl("/member?from=post")), "307 Temporary Redirect");
        test::PageServer other;
        other.addPage("/post.html", QString(R"html(<!doctype html><title>Posting</title>
<form method="post" action="%1"><input name="words" value="secret"></form>
<script>document.forms[0].submit();</script>)html")
                                        .arg(keepsBody.url("/post").toString())
                                        .toUtf8());
        QList<QUrl> addresses{redirector.url("/jump"), chain.url("/first"), other.trustedUrl("/post.html")};
        for (const QString &host : spellingsOfThisMachine())
            addresses << QUrl(QString("http://%1:%2/member").arg(host).arg(old.port()));
        for (const QUrl &address : addresses) {
            openTheMemberPage(run, address);
            if (QTest::currentTestFailed())
                return;
        }
        // A frame of another server's page, redirected there, loads nothing.
        const Redirector forFrame(old.resolved(QUrl("/member?from=frame")));
        other.addPage("/framing.html", QString(R"html(<!doctype html><title>Framing</title>
<iframe src="%1"></iframe>)html")
                                           .arg(forFrame.url("/frame").toString())
                                           .toUtf8());
        QCOMPARE(run.awaitExit(run.launch({browserLink(other.trustedUrl("/framing.html"))})), 0);
        const QString frameRefused = QString("refused a frame's load of http://127.0.0.1:%1/").arg(old.port());
        const auto framed = [&] {
            if (linesOf(run, frameRefused) > 0)
                return true;
            run.showTab(browserPageTitle(other.trustedUrl("/framing.html")));
            return false;
        };
        E2E_VERIFY(framed() || !run.listener->connections().startsWith("0:"));
        QTest::qWait(1000);
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // The collaboration panel beside two documents, whose page the service's return has moved to its new origin,
    // still follows the window's tab changes.
    void theCoworkPanelFollowsTheTabsAfterTheServiceMoved()
    {
        MovingServiceRun run;
        QVERIFY(run.serve());
        QProcess *shell = test::openTwoDocuments(run);
        QVERIFY(shell);
        QCOMPARE(run.awaitExit(run.launch({coworkPanelLink()})), 0);
        const auto askedFor = [&run](const char *name) {
            return test::shellLines(run, PanelAsked).filter(QString("\"fileName\":\"%1\"").arg(name)).size();
        };
        E2E_VERIFY(askedFor("b.docx") > 0);
        const int readyBefore = askedFor("b.docx");

        QVERIFY(run.killAndServeElsewhere());
        // The page, ready again at the new origin, asks for the current document.
        E2E_VERIFY(askedFor("b.docx") > readyBefore);
        const int asked = askedFor("a.docx");
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first words"));
        E2E_VERIFY(askedFor("a.docx") > asked);
        QCOMPARE(run.listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestServiceMoves)
#include "tst_servicemoves.moc"
