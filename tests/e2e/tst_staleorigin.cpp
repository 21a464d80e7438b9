#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/installationcopy.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>
#include <memory>

#include <unistd.h>

// The real shell after the cloud service has been killed and something else listens at its old port: no page that the
// shell opens from the service's addresses asks it anything, and once a service runs again they come from that one.

namespace {

using test::OwnProcess;

// A user that owns nothing here.
constexpr uid_t OtherUser = 65534;

const QString CentreTitle = QStringLiteral("Version And Account Info");
// What the information centre's page asks first, once the shell has let its call through: only a page at the running
// service's origin gets that far.
const QString CentreAsked = QStringLiteral("ZInfoCenterJsApi::getUserLoginStatus, enter");
const QString ErrorPageLoaded = QStringLiteral("ZInfoCenterWidget::onShowOfflinePage: the error page");
const QString ServiceGone = QStringLiteral("the connection to the cloud service has ended");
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

/// Listens at a port of 127.0.0.1 as the user that the process is while it is made, and counts the connections that
/// it takes, keeping the first line of what each asks and answering nothing.
class Listener : public QObject
{
public:
    Listener(quint16 port, uid_t user, const QHostAddress &address = QHostAddress::LocalHost)
    {
        // The kernel's tables name the user whose identity made the socket.
        const uid_t self = ::geteuid();
        if (user != self && ::seteuid(user) != 0)
            return;
        m_server.listen(address, port);
        if (user != self && ::seteuid(self) != 0)
            qFatal("cannot become the test's own user again");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_asked.append(QString());
                const int index = m_asked.size() - 1;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    m_asked[index] += QString::fromLatin1(socket->readAll());
                    if (m_asked[index].contains("\r\n\r\n"))
                        socket->abort();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool isListening() const { return m_server.isListening(); }
    // "<count>: <first line of each>", so that a failure says who asked.
    QString connections() const
    {
        QStringList lines;
        for (const QString &asked : m_asked)
            lines << asked.simplified();
        return QString("%1: %2").arg(m_asked.size()).arg(lines.join(" | "));
    }

private:
    QTcpServer m_server;
    QStringList m_asked;
};

int linesOf(const test::SuiteRun &run, const QString &text)
{
    return test::shellLines(run, text).size();
}

const QString RootTitle = QStringLiteral("Cloud service");

// The title of a browser tab that has not loaded its page yet: its address, as the shell reads it from a link.
QString browserPageTitle(const QUrl &address)
{
    return QUrl(address.toString(), QUrl::StrictMode).toString();
}

QString browserLink(const QUrl &address)
{
    return "plugin://pageBrowser?" + QString::fromLatin1(address.toEncoded().toBase64());
}

// What the web module logs for each request to a port where the service's pages were: refused while no service runs,
// moved to the running service's origin once one does.
QString refused(const QUrl &origin)
{
    return QString("refused http://127.0.0.1:%1/").arg(origin.port());
}

QString moved(const QUrl &origin)
{
    return QString("moved http://127.0.0.1:%1/").arg(origin.port());
}

// Whoever would listen at a killed service's port: another user where the test may become one, and at every address
// of the machine, so that each spelling of it would reach the listener.
std::unique_ptr<Listener> listenAtEveryAddress(quint16 port)
{
    return std::make_unique<Listener>(port, ::geteuid() == 0 ? OtherUser : ::geteuid(), QHostAddress::Any);
}

// Kills the shell and the cloud service as a crash of the machine's session would, and waits until none of the run's
// programs is left.
bool killShellAndService(test::SuiteRun &run, QProcess *shell, QProcess *service)
{
    for (QProcess *process : {service, shell}) {
        if (process && process->processId() > 0)
            ::kill(pid_t(process->processId()), SIGKILL);
    }
    for (const qint64 pid : run.processes())
        ::kill(pid_t(pid), SIGKILL);
    return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience);
}

const QString MemberTitle = QStringLiteral("Membership");

/// Answers every request with a redirect to one address, as a page of another server of this machine may.
class Redirector : public QObject
{
public:
    explicit Redirector(const QUrl &target)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, target] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, target] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 302 Found\r\nLocation: " + target.toEncoded()
                                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    QTcpServer m_server;
};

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

// Right-clicks the tab and refreshes it from its menu.
bool refreshTab(const test::SuiteRun &run, const QString &title)
{
    return run.click("ZDrovTab", title, Qt::RightButton) && run.click("MenuItem", "Refresh Page");
}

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
        ::kill(pid_t(service->processId()), SIGKILL);
        QVERIFY(service->waitForFinished(test::Patience));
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
        if (run.processes("serve").isEmpty())
            service = test::serveCloud(run);
        E2E_VERIFY(run.processes("serve").size() == 1
                   && QUrl(test::recordedServerAddress("switchpcfgcache")).port() != old.port());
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

        ::kill(pid_t(service->processId()), SIGKILL);
        QVERIFY(service->waitForFinished(test::Patience));
        E2E_VERIFY(linesOf(run, ServiceGone) > 0);
        Listener listener(quint16(old.port()), ::geteuid() == 0 ? OtherUser : ::geteuid());
        QVERIFY(listener.isListening());
        const auto intercepted = [&] { return linesOf(run, refused(old)) + linesOf(run, moved(old)); };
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

        // With a service again, at another port since the listener keeps the old one, the refresh loads from it.
        if (run.processes("serve").isEmpty())
            service = test::serveCloud(run);
        E2E_VERIFY(run.processes("serve").size() == 1
                   && QUrl(test::recordedServerAddress("root")).port() != old.port());
        const QStringList tabs = run.tabs();
        QVERIFY(!tabs.isEmpty());
        const int movedBefore = linesOf(run, moved(old));
        QVERIFY(refreshTab(run, tabs.first()));
        E2E_VERIFY(linesOf(run, moved(old)) > movedBefore || asked());
        E2E_VERIFY(run.tabs().value(0) == RootTitle);
        QCOMPARE(listener.connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // A tab of a service page that a crash left in the work area comes back as the service's page, from the service
    // that the shell starts for a lasting login; whoever listens at the killed service's port is asked nothing, also
    // by a later refresh.
    void aTabBroughtBackAfterACrashComesFromTheRunningService()
    {
        test::SuiteRun run({"cloudprobe"});
        QVERIFY(!test::leaveLastingLogin(run, "alice", "secret").isEmpty());
        QProcess *shell = run.start();
        QVERIFY(shell);
        E2E_VERIFY(run.processes("serve").size() == 1 && !test::recordedServerAddress("root").isEmpty());
        const QUrl old(test::recordedServerAddress("root"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(old.resolved(QUrl("/member")))})), 0);
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});

        QVERIFY(killShellAndService(run, shell, nullptr));
        const std::unique_ptr<Listener> listener = listenAtEveryAddress(quint16(old.port()));
        QVERIFY(listener->isListening());
        shell = run.start();
        QVERIFY(shell);
        E2E_VERIFY(run.processes("serve").size() == 1
                   && QUrl(test::recordedServerAddress("root")).port() != old.port());
        const QString comesBack = "comes back from the running cloud service at " + test::recordedServerAddress("root");
        E2E_VERIFY(linesOf(run, comesBack) > 0 || !listener->connections().startsWith("0:"));
        QCOMPARE(listener->connections(), QString("0: "));
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        QVERIFY(refreshTab(run, MemberTitle));
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        QTest::qWait(1000);
        QCOMPARE(listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // Once the service has come back on another port, a redirect of another server of this machine to the killed
    // service's port, and every other spelling of this machine at that port, load the running service's page and ask
    // the listener there nothing.
    void aRedirectAndEverySpellingOfThisMachineGoToTheRunningService()
    {
        test::SuiteRun run;
        OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl old(test::recordedServerAddress("root"));
        QProcess *shell = run.start({browserLink(old.resolved(QUrl("/member")))});
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), QStringList{MemberTitle});
        ::kill(pid_t(service->processId()), SIGKILL);
        QVERIFY(service->waitForFinished(test::Patience));
        E2E_VERIFY(linesOf(run, ServiceGone) > 0);
        const std::unique_ptr<Listener> listener = listenAtEveryAddress(quint16(old.port()));
        QVERIFY(listener->isListening());
        if (run.processes("serve").isEmpty())
            service = test::serveCloud(run);
        E2E_VERIFY(run.processes("serve").size() == 1
                   && QUrl(test::recordedServerAddress("root")).port() != old.port());
        // The shell has connected to the new service once a refresh of the tab moves it there.
        const auto reloaded = [&] {
            if (linesOf(run, moved(old)) > 0)
                return true;
            static_cast<void>(refreshTab(run, MemberTitle));
            return false;
        };
        E2E_VERIFY(reloaded());

        const Redirector redirector(old.resolved(QUrl("/member?from=redirect")));
        QList<QUrl> addresses{redirector.url("/jump")};
        for (const QString &host : spellingsOfThisMachine())
            addresses << QUrl(QString("http://%1:%2/member").arg(host).arg(old.port()));
        for (const QUrl &address : addresses) {
            const int shown = run.tabs().count(MemberTitle);
            QCOMPARE(run.awaitExit(run.launch({browserLink(address)})), 0);
            // A tab that opened behind the current one loads when it is shown.
            const auto loaded = [&] {
                if (run.tabs().count(MemberTitle) > shown)
                    return true;
                const QString waiting = browserPageTitle(address);
                if (run.currentTab() != waiting && run.tabs().contains(waiting))
                    static_cast<void>(run.click("ZDrovTab", waiting));
                return false;
            };
            QVERIFY2(QTest::qWaitFor(loaded, test::Patience), qPrintable(address.toString()));
        }
        QTest::qWait(1000);
        QCOMPARE(listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // The collaboration panel beside two documents, whose page the service's return has moved to its new origin,
    // still follows the window's tab changes.
    void theCoworkPanelFollowsTheTabsAfterTheServiceMoved()
    {
        test::SuiteRun run;
        OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        const QUrl old(test::recordedServerAddress("root"));
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first words"));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("second words"));
        QCOMPARE(run.awaitExit(run.launch({serviceLinks("panel")[3]})), 0);
        const auto askedFor = [&run](const char *name) {
            return test::shellLines(run, PanelAsked).filter(QString("\"fileName\":\"%1\"").arg(name)).size();
        };
        E2E_VERIFY(askedFor("b.docx") > 0);
        const int readyBefore = askedFor("b.docx");

        ::kill(pid_t(service->processId()), SIGKILL);
        QVERIFY(service->waitForFinished(test::Patience));
        E2E_VERIFY(linesOf(run, ServiceGone) > 0);
        const std::unique_ptr<Listener> listener = listenAtEveryAddress(quint16(old.port()));
        QVERIFY(listener->isListening());
        if (run.processes("serve").isEmpty())
            service = test::serveCloud(run);
        E2E_VERIFY(run.processes("serve").size() == 1
                   && QUrl(test::recordedServerAddress("root")).port() != old.port());
        // The page, ready again at the new origin, asks for the current document.
        E2E_VERIFY(askedFor("b.docx") > readyBefore);
        const int asked = askedFor("a.docx");
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first words"));
        E2E_VERIFY(askedFor("a.docx") > asked);
        QCOMPARE(listener->connections(), QString("0: "));
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestStaleOrigin)
#include "tst_staleorigin.moc"
