#include "os/programs.h"
#include "servedcloud.h"
#include "signedin.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The real shell after the cloud service has been killed: what listens at its port afterwards is not trusted, the
// shell starts the service again for a call that needs it, and a service that cannot have a private folder says so.

namespace {

using test::browserLink;
using test::OtherUser;
using test::OwnProcess;

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString AccountPanel = QStringLiteral("ZDrovAccountPanel");
const QString GuestText = QStringLiteral("login now");

// A page that asks for the login's session id and tells the server that served it: /report/sid/<answer>.
const QByteArray SessionPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Squatter</title></head><body>
<script>
function report(what, answer) {
    new Image().src = "/report/" + what + "/" + encodeURIComponent(String(answer));
}
if (typeof window.drov !== "object") {
    report("sid", "no bridge");
} else {
    drov.call("getUserInfo", {}, {}).then(function (r) {
        report("sid", r.callstatus === "error" ? r.errormsg : (r.ardosid ? "given" : "none"));
    });
}
</script></body></html>)";

const QString CentreLink = "plugin://pageInfoCenter?source=e2e";
// What the information centre's page asks first, once the shell has let its call through.
const QString CentreAsked = "ZInfoCenterJsApi::getUserLoginStatus, enter";

/// Serves SessionPage at a given port of 127.0.0.1, as the user that the process is while it is made, and counts the
/// requests for each path.
class Squatter : public QObject
{
public:
    Squatter(quint16 port, uid_t user)
    {
        if (!test::listenAs(m_server, user, QHostAddress::LocalHost, port))
            return;
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }

    bool isListening() const { return m_server.isListening(); }
    int requests(const QString &path) const { return m_requests.value(path); }
    int allRequests() const
    {
        int count = 0;
        for (const int requests : m_requests)
            count += requests;
        return count;
    }

private:
    void serve(QTcpSocket *socket)
    {
        const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        const QString path =
            QUrl(QString::fromLatin1(head.left(head.indexOf("\r\n")).split(' ').value(1))).path(QUrl::FullyDecoded);
        ++m_requests[path];
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(SessionPage.size()) + "\r\nConnection: close\r\n\r\n" + SessionPage);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QString, int> m_requests;
};

QJsonObject recordedServers()
{
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/ardooffice/switches.json";
    return QJsonDocument::fromJson(test::readFile(path))["Servers"].toObject();
}

bool namesOrigin(const QJsonObject &servers, const QString &origin)
{
    for (const QJsonValue &address : servers) {
        if (address.toString() == origin || address.toString().startsWith(origin + '/'))
            return true;
    }
    return false;
}

/// The shell, started with the forced login and signed in as alice; null when that failed.
QProcess *launchSignedIn(test::SuiteRun &run)
{
    test::askForForcedLogin();
    return test::startSignedIn(run);
}

/// The one cloud service of the run.
qint64 theService(const test::SuiteRun &run)
{
    const QList<qint64> services = run.processes("serve");
    return services.size() == 1 ? services[0] : 0;
}

/// Removes a folder that the test made as another user's, however the test ends.
struct RemovedFolder
{
    QString path;
    ~RemovedFolder()
    {
        if (!path.isEmpty())
            QDir(path).removeRecursively();
    }
};

} // namespace

class TestGoneService : public QObject
{
    Q_OBJECT

private slots:
    // The service's own pages reach the shell while it runs. Killed, it leaves its address in the switches; whoever
    // listens at its port next, the user or another, is asked nothing by a tab opened at that address: it is refused
    // while no service runs and goes to the running service once another has started and dropped the addresses of the
    // one that went.
    void whatListensAtAKilledServicesPortIsNotTrusted()
    {
        test::SuiteRun run;
        OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        QCOMPARE(run.awaitExit(run.launch({CentreLink})), 0);
        E2E_VERIFY(!test::shellLines(run, CentreAsked).isEmpty());

        const QString origin = recordedServers().value("root").toString();
        const QUrl address(origin);
        QCOMPARE(address.host(), "127.0.0.1");
        test::signalProcess(*service, SIGKILL);
        QVERIFY(service->waitForFinished(test::Patience));
        QVERIFY(namesOrigin(recordedServers(), origin));

        QList<uid_t> squatters{::geteuid()};
        if (::geteuid() == 0)
            squatters << OtherUser;
        for (const bool afterAnotherStart : {false, true}) {
            if (afterAnotherStart) {
                // The shell may have started one already for a call of its own.
                service = test::serveCloud(run);
                E2E_VERIFY(theService(run) != 0 && !recordedServers().value("root").toString().isEmpty()
                           && !namesOrigin(recordedServers(), origin));
            }
            for (const uid_t user : squatters) {
                const QString round =
                    QString("%1 squatter of uid %2").arg(afterAnotherStart ? "later" : "first").arg(user);
                Squatter squatter(quint16(address.port()), user);
                QVERIFY2(squatter.isListening(), qPrintable(round));
                // Each round's page has an address, and so a tab, of its own.
                const QString page = QString("/session-%1-%2.html").arg(int(afterAnotherStart)).arg(user);
                const auto held = [&] {
                    return test::shellLines(run, "refused " + origin + page).size()
                           + test::shellLines(run, "moved " + origin + page).size();
                };
                QCOMPARE(run.awaitExit(run.launch({browserLink(QUrl(origin + page))})), 0);
                // A tab that opened behind the current one loads when it is shown.
                const auto loaded = [&] {
                    if (held() > 0 || squatter.allRequests() > 0)
                        return true;
                    run.showTab(origin + page);
                    return false;
                };
                QTRY_VERIFY2_WITH_TIMEOUT(loaded(), qPrintable(round), test::Patience);
                QVERIFY2(squatter.allRequests() == 0, qPrintable(round));
                if (afterAnotherStart)
                    QVERIFY2(!test::shellLines(run, "moved " + origin + page).isEmpty(), qPrintable(round));
            }
        }
    }

    // Another user's socket that listens at the service's port on every IPv6 address alone can take no connection to
    // the service's address: the information centre still shows.
    void anIpv6OnlyListenerOfAnotherUserLeavesThePagesTrusted()
    {
        if (::geteuid() != 0)
            QSKIP("another user's socket needs the right to take another user's identity");
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QUrl address(recordedServers().value("root").toString());
        QCOMPARE(address.host(), "127.0.0.1");
        QTcpServer ipv6Only;
        QVERIFY(test::listenAs(ipv6Only, OtherUser, QHostAddress::AnyIPv6, quint16(address.port())));
        QCOMPARE(run.awaitExit(run.launch({CentreLink})), 0);
        E2E_VERIFY(!test::shellLines(run, CentreAsked).isEmpty());
    }

    // A service page in a browser tab, with the service stopped, says once the load has waited its 30 seconds that the
    // page did not load, with Retry; the stopped load takes no late answer when the service goes on, and Retry then
    // shows the page.
    void aStoppedServicesPageSaysItDidNotLoad()
    {
        constexpr int LoadLimitMs = 30000;
        const QString said = QStringLiteral("The page did not load within 30 seconds.");
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        const QString origin = recordedServers().value("root").toString();
        QVERIFY(!origin.isEmpty());

        QVERIFY(test::signalProcess(*service, SIGSTOP));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(run.awaitExit(run.launch({browserLink(QUrl(origin + "/member"))})), 0);
        QVERIFY2(QTest::qWaitFor([&] { return bool(run.find("QLabel", said)); }, LoadLimitMs + test::Patience),
                 qPrintable(run.describeScreen()));
        QVERIFY(waited.elapsed() >= LoadLimitMs - 1000);
        QVERIFY(run.find("QPushButton", "Retry"));
        run.savePicture("service-page-did-not-load");

        QVERIFY(test::signalProcess(*service, SIGCONT));
        constexpr int AnswerMs = 5000;
        QVERIFY(
            !QTest::qWaitFor([&] { return !run.find("QLabel", said) || run.tabs().contains("Membership"); }, AnswerMs));
        QVERIFY(run.click("QPushButton", "Retry"));
        QTRY_VERIFY2_WITH_TIMEOUT(run.tabs().contains("Membership"), qPrintable(run.tabs().join(",")), test::Patience);
        QVERIFY(!run.find("QLabel", said));
    }

    // A download whose service was killed fails with Retry, and Retry starts the service again and opens the file.
    void retryAfterTheServiceWasKilledOpensTheDocument()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && launchSignedIn(run));
        test::writeFile(run.path("a.docx"), "cloud words");
        const QString id = test::cloudServiceOutput({"put", run.path("a.docx")});
        QVERIFY(!id.isEmpty());
        const QString link = test::cloudServiceOutput({"link", id});
        QVERIFY(!link.isEmpty());

        // The service takes the start of the download and dies before it answers: the tab says so.
        const qint64 killed = theService(run);
        QVERIFY(test::signalProcessId(killed, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_COMPARE(run.currentTab(), "a.docx");
        QVERIFY(test::signalProcessId(killed, SIGKILL));
        QVERIFY(run.await("QLabel", "The cloud service stopped before the download of a.docx could start."));
        QVERIFY(run.find("QPushButton", "Retry"));
        run.savePicture("service-stopped-before-start");

        QVERIFY(run.click("QPushButton", "Retry"));
        QVERIFY2(run.awaitEditing("cloud words"), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        const qint64 restarted = theService(run);
        QVERIFY(restarted > 0 && restarted != killed);
    }

    // A sign-out while the service is away starts it again and reaches it, so that its lasting login is over and does
    // not resume at its next start.
    void aSignOutAfterTheServiceWasKilledReachesItsNextStart()
    {
        test::SuiteRun run({"cloudprobe"});
        test::setSwitches({{"Account", true}, {"AccountSDK", true}});
        OwnProcess service = test::serveWithAlice(run);
        test::writeFile(run.path("a.docx"), "local words");
        QVERIFY(service && run.start({"a.docx"}) && run.awaitEditing("local words"));
        test::signInFromAvatar(run);
        E2E_VERIFY(test::namesASignedInAccount(run.find(Avatar).details["accessibleName"].toString()));
        const QString alice = test::signedInUser();
        QVERIFY(!alice.isEmpty() && test::lastLogin(run) == "login " + alice);

        const qint64 killed = theService(run);
        QVERIFY(test::signalProcessId(killed, SIGKILL));
        QVERIFY(service->waitForFinished(test::Patience));
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(run.await(Avatar).rect.center());
        QVERIFY(run.await(AccountPanel));
        QVERIFY(run.click("QPushButton", "Sign out"));
        E2E_COMPARE(test::lastLogin(run), QString("login -"));
        E2E_COMPARE(run.find(Avatar).details["accessibleName"].toString(), GuestText);
        const qint64 restarted = theService(run);
        QVERIFY(restarted != 0 && restarted != killed);

        // The next start finds nobody signed in.
        const auto connections = [&] {
            return QString::fromUtf8(test::readFile(run.path("cloudevents"))).count("initFinished");
        };
        const int before = connections();
        // The shell starts the service again itself as soon as it goes.
        QVERIFY(test::signalProcessId(restarted, SIGKILL));
        E2E_VERIFY(theService(run) != 0 && theService(run) != restarted);
        E2E_VERIFY(connections() > before);
        QCOMPARE(test::lastLogin(run), QString("login -"));
    }

    // Without a runtime folder of the user's own, a service cannot tell whether another runs: it says why it cannot
    // start and ends with 1.
    void aServiceWithoutAPrivateRuntimeFolderSaysWhyItCannotStart()
    {
        if (::geteuid() != 0)
            QSKIP("a folder of another user needs the right to take another user's identity");
        // A user of this test alone, so that the shared fallback folder that it takes belongs to nobody else's run.
        const uid_t user = 60000 + uid_t(::getpid() % 5000);
        const QString temporary = QDir::tempPath() + QString("/goneservice-%1").arg(::getpid());
        const RemovedFolder temporaryFolder{temporary};
        const RemovedFolder shared{QString("/tmp/ardooffice-%1").arg(user)};
        // Both folders that the service falls back to are root's, with the modes that the user's would have.
        for (const QString &folder : {temporary + QString("/runtime-%1").arg(user), shared.path}) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder), S_IRWXU) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(temporary), S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX) == 0);

        const QString home = temporary + "/home";
        QVERIFY(QDir().mkpath(home) && ::chown(QFile::encodeName(home), user, user) == 0);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(variable);
        environment.insert("HOME", home);
        environment.insert("TMPDIR", temporary);
        QProcess service;
        service.setProcessEnvironment(environment);
        service.start("setpriv", {"--reuid=" + QString::number(user), "--regid=" + QString::number(user),
                                  "--clear-groups", os::programPath(os::Program::CloudService), "serve"});
        QVERIFY(service.waitForFinished(test::Patience));
        const QString output = QString::fromUtf8(service.readAllStandardOutput());
        const QString errors = QString::fromUtf8(service.readAllStandardError());
        QCOMPARE(service.exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.exitCode(), 1);
        QVERIFY2(!output.contains("runs already"), qPrintable(output));
        QVERIFY2(errors.contains("The cloud service cannot start: no runtime folder is this user's alone."),
                 qPrintable(errors));
    }
};

DROV_GUI_TEST_MAIN(TestGoneService)
#include "tst_goneservice.moc"
