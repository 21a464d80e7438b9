#include "servedcloud.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/installationcopy.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>

#include <unistd.h>

// The real shell after the cloud service has been killed and something else listens at its old port: no page that the
// shell opens from the service's addresses asks it anything, and once a service runs again they come from that one.

namespace {

using test::browserLink;
using test::keptFromPage;
using test::linesOf;
using test::Listener;
using test::moved;
using test::OtherUser;
using test::OwnProcess;
using test::refreshTab;
using test::refused;
using test::ServiceGone;

const QString CentreTitle = QStringLiteral("Version And Account Info");
// What the information centre's page asks first, once the shell has let its call through: only a page at the running
// service's origin gets that far.
const QString CentreAsked = QStringLiteral("ZInfoCenterJsApi::getUserLoginStatus, enter");
const QString ErrorPageLoaded = QStringLiteral("ZInfoCenterWidget::onShowOfflinePage: the error page");
// What the collaboration panel's page asks once it has loaded with the script objects.
const QString PanelAsked = QStringLiteral("ZDrovWebDockPanelJsHandle::getActivePageInfo: ");
const QString CoworkReused = QStringLiteral("openCoworkTabBrowser: reuse existing page");

QString linkWithJson(const QString &page, const QJsonObject &data)
{
    return QString("plugin://%1?%2")
        .arg(page, QString::fromLatin1(QJsonDocument(data).toJson(QJsonDocument::Compact).toBase64()));
}

// The links that open the service's pages: the information centre with a new source and again, the cooperation page
// and the collaboration panel.
QStringList serviceLinks(const QString &round)
{
    return {"plugin://pageInfoCenter?source=" + round, "plugin://pageInfoCenter?refresh",
            linkWithJson("pageCoworkTabBrowser", {{"source", round}}),
            linkWithJson("pageCoworkDockPanel",
                         {{"source", round}, {"suggest_type", "Summary"}, {"contents", QJsonArray()}})};
}

const QString RootTitle = QStringLiteral("Cloud service");

} // namespace

class TestStaleOrigin : public QObject
{
    Q_OBJECT

private slots:
    void aKilledServicesPortIsAskedNothing()
    {
        test::SuiteRun run;
        OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        QProcess *shell = run.start({"plugin://pageInfoCenter?source=first"});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_VERIFY(linesOf(run, CentreAsked) > 0);

        const QUrl old(test::recordedServerAddress("switchpcfgcache"));
        QCOMPARE(old.host(), QString("127.0.0.1"));
        QVERIFY(test::killService(*service));
        // The service's addresses stay behind in the switches.
        QCOMPARE(QUrl(test::recordedServerAddress("switchpcfgcache")).port(), old.port());
        E2E_VERIFY(linesOf(run, ServiceGone) > 0);

        // Another user is who would listen there; a listener of the user's own is none of the service's either.
        Listener listener(quint16(old.port()), ::geteuid() == 0 ? OtherUser : ::geteuid());
        QVERIFY(listener.isListening());
        const int asked = linesOf(run, CentreAsked);
        const int errorPages = linesOf(run, ErrorPageLoaded);
        for (const QString &link : serviceLinks("manual"))
            QCOMPARE(run.awaitExit(run.launch({link})), 0);
        // The centre shows its error page, or its page from a service that the shell has started again meanwhile.
        E2E_VERIFY(linesOf(run, ErrorPageLoaded) > errorPages || linesOf(run, CentreAsked) > asked);
        // A later link shows that the shell has handled these, and what they may still have waited for is over.
        QCOMPARE(run.awaitExit(run.launch({"plugin://pageInfoCenter?source=later"})), 0);
        QTest::qWait(1000);
        QCOMPARE(listener.connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);

        // With a service running again, each page comes from it, and still nothing asks the listener.
        QVERIFY(test::serveElsewhere(run, service, old, "switchpcfgcache"));
        // The collaboration panel shows its failure while the service is away; its retry loads it from the service.
        const QStringList links = serviceLinks("again");
        QCOMPARE(run.awaitExit(run.launch({links[3]})), 0);
        const auto panelLoaded = [&] {
            if (linesOf(run, PanelAsked) > 0)
                return true;
            if (run.find("ZDrovDockPanelRetryButton"))
                static_cast<void>(run.click("ZDrovDockPanelRetryButton"));
            return false;
        };
        E2E_VERIFY(panelLoaded());
        const int askedAgain = linesOf(run, CentreAsked);
        for (const QString &link : links.mid(0, 3))
            QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_VERIFY(linesOf(run, CentreAsked) > askedAgain);
        E2E_VERIFY(run.tabs().contains("Cooperation"));
        QCOMPARE(listener.connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // Two cooperation links that come while the service of a lasting login is coming up wait for it together, and
    // open one page.
    void linksThatWaitForTheServiceOpenOneCooperationPage()
    {
        test::SuiteRun run({"cloudprobe"});
        QVERIFY(!test::leaveLastingLogin(run, "alice", "secret").isEmpty());
        run.holdAtStart(os::Program::CloudService, "serve");
        QVERIFY(run.start() && run.await("ZStartPage"));

        const QString link = linkWithJson("pageCoworkTabBrowser", {{"source", "twice"}});
        const int handled = linesOf(run, "notifyOpenFiles] " + link);
        for (int round = 0; round < 2; ++round)
            QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_VERIFY(linesOf(run, "notifyOpenFiles] " + link) == handled + 2);
        const auto held = [&] { return test::heldAtStart(run.processes(), os::Program::CloudService); };
        E2E_VERIFY(held().size() == 1);
        QCOMPARE(run.tabs().count("Cooperation"), 0);
        ::kill(pid_t(held().value(0)), SIGCONT);

        E2E_VERIFY(linesOf(run, CoworkReused) > 0);
        E2E_COMPARE(run.tabs(), QStringList{"Cooperation"});
    }

    // A tab that shows a service page stays open when the service goes: its refresh, and a page's own navigation to
    // that port, reach nobody while no service runs, and the running service once one does.
    void aPageLeftOpenLoadsOnlyFromTheRunningService()
    {
        test::SuiteRun run;
        OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl old(test::recordedServerAddress("root"));
        QCOMPARE(old.host(), QString("127.0.0.1"));
        QProcess *shell = run.start({browserLink(old.resolved(QUrl("/")))});
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), QStringList{RootTitle});

        QVERIFY(test::killService(*service));
        E2E_VERIFY(linesOf(run, ServiceGone) > 0);
        Listener listener(quint16(old.port()), ::geteuid() == 0 ? OtherUser : ::geteuid());
        QVERIFY(listener.isListening());
        // A script's navigation during the page's own load is a redirect to the engine.
        const QString refusedRedirect = QString("refused the redirect to http://127.0.0.1:%1/").arg(old.port());
        const auto intercepted = [&] {
            return linesOf(run, refused(old)) + linesOf(run, keptFromPage(old)) + linesOf(run, moved(old))
                   + linesOf(run, refusedRedirect);
        };
        const auto asked = [&] { return !listener.connections().startsWith("0:"); };

        // The tab's menu: the page shows the engine's failure, or the page of a service that the shell has started
        // again meanwhile.
        int before = intercepted();
        QVERIFY(refreshTab(run, RootTitle));
        E2E_VERIFY(intercepted() > before || asked());
        QCOMPARE(listener.connections(), QString("0: "));

        // A page of another server of this machine loads as before; what it asks of the port, a picture and a
        // navigation of its own, goes nowhere either.
        test::PageServer other;
        const QString oldRoot = old.resolved(QUrl("/")).toString();
        other.addPage("/leave.html", QString(R"html(<!doctype html><html><head><title>Leaving</title></head><body>
<img src="%1picture.png" onload="go()" onerror="go()">
<script>function go() { location.href = "%1"; }</script></body></html>)html")
                                         .arg(oldRoot)
                                         .toUtf8());
        before = intercepted();
        QCOMPARE(run.awaitExit(run.launch({browserLink(other.trustedUrl("/leave.html"))})), 0);
        E2E_VERIFY(intercepted() >= before + 2 || asked());
        QCOMPARE(other.requests("/leave.html"), 1);
        QCOMPARE(listener.connections(), QString("0: "));

        // With a service again, at another port since the listener keeps the old one, the refresh loads from it. The
        // shell starts the service again itself as soon as the old one goes, and the first refresh may then have moved
        // the page to it already, from where it loads as it stands.
        QVERIFY(test::serveElsewhere(run, service, old));
        const QStringList tabs = run.tabs();
        QVERIFY(!tabs.isEmpty());
        const QString running = QString("to the running cloud service at http://127.0.0.1:%1")
                                    .arg(QUrl(test::recordedServerAddress("root")).port());
        const bool movedThere = linesOf(run, running) > 0;
        const int movedBefore = linesOf(run, moved(old));
        QVERIFY(refreshTab(run, tabs.first()));
        E2E_VERIFY(movedThere || linesOf(run, moved(old)) > movedBefore || asked());
        E2E_VERIFY(run.tabs().value(0) == RootTitle);
        QCOMPARE(listener.connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestStaleOrigin)
#include "tst_staleorigin.moc"
