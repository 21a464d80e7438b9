#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/ipc/zipcframe.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "support/cloudrelay.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/shell/twodocuments.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include <csignal>
#include <cstdio>

// The shell with the real cloud service, or with none, seen from outside and through a plug-in in the shell
// (module_cloudprobe.cpp).

namespace {

const QStringList CompanyCalls = {"activateCompanyConfigGetter", "batchGetCompanyAccessConfig", "getWorkspaceStatus",
                                  "getCompanySpaceList", "getCorpSpecial"};
// A reply that comes from the event loop rather than from a time-out.
constexpr int PromptMs = 1000;

QStringList homeLines(const test::SuiteRun &run, const QString &name)
{
    return QString::fromUtf8(test::readFile(run.path(name))).split('\n', Qt::SkipEmptyParts);
}

/// Has the shell's plug-in make a lumoIpcCall; the reply's line ("reply <ok> <ms> <response>"), empty when none came.
QString callThroughShell(const test::SuiteRun &run, const QString &method, int timeoutMs = test::Patience)
{
    const int before = homeLines(run, "cloudreplies").size();
    test::placeFile(run.path("cloudrequest"), "call " + method.toUtf8());
    if (!QTest::qWaitFor([&] { return homeLines(run, "cloudreplies").size() > before; }, timeoutMs))
        return {};
    return homeLines(run, "cloudreplies").value(before);
}

using test::lastLogin;

bool replied(const QString &reply, bool ok)
{
    return reply.startsWith(QString("reply %1 ").arg(int(ok)));
}

int replyMs(const QString &reply)
{
    return reply.section(' ', 2, 2).toInt();
}

void typeInto(const test::SuiteRun &run, const QString &field, const QString &text)
{
    QVERIFY(run.click(field));
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(text);
}

using test::signedInUser;

/// Whether the login cache says that \a userId is signed in. It reads the cache with the device's key as it is now:
/// the shell's reader keeps the key of the first user that a process sees, and each test here is a new user.
bool cacheSaysSignedIn(const QString &userId)
{
    QByteArray content = QByteArray::fromBase64(test::readFile(loginCacheFilePath(userId)));
    const QByteArray key =
        zrt::ZHKSoftwareSettings(QSettings::UserScope, "roamingdevice").value("deviceid").toString().toUtf8();
    ZRc4Cipher cipher;
    if (content.isEmpty() || key.isEmpty() || !cipher.setKey(key.constData(), key.size()))
        return false;
    cipher.process(content.data(), content.size());
    ZLumoIpcLoginCache record;
    return parseLoginCache(QByteArray::fromHex(content.split('|').first()), record) && record.isLogined;
}

using test::OwnProcess;

QByteArray varint(quint64 value)
{
    QByteArray bytes;
    do {
        const char low = char(value & 0x7f);
        value >>= 7;
        bytes += value ? char(low | 0x80) : low;
    } while (value);
    return bytes;
}

/// A field of type binary that follows the one before it, in the compact protocol.
QByteArray binaryField(const QByteArray &value)
{
    return '\x18' + varint(quint64(value.size())) + value;
}

/// A notice of the service: the one-way `event` of the clients' service.
QByteArray eventFrame(const QByteArray &name, const QByteArray &typeName, const QByteArray &payload)
{
    const QByteArray message = QByteArray("\x82\x81\x00", 3) + varint(5) + "event" + binaryField(name)
                               + binaryField(typeName) + binaryField(payload) + '\0';
    return ZIPCFrame{ZIPCFrame::Kind::Call, 1, message}.encode();
}

QString pageOrigin()
{
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/ardooffice/switches.json";
    return QJsonDocument::fromJson(test::readFile(path))["Servers"]["root"].toString();
}

struct Fetched
{
    int exitCode = -1;
    QByteArray output;
};

Fetched fetch(const QString &url, const QStringList &asUser = {})
{
    QProcess curl;
    // Longer than the page server holds another user's connection.
    const QStringList arguments{"--silent", "--show-error", "--max-time", "15", "--include", url};
    if (asUser.isEmpty())
        curl.start("curl", arguments);
    else
        curl.start("setpriv", asUser + QStringList("curl") + arguments);
    if (!curl.waitForFinished(test::Patience))
        return {};
    return {curl.exitCode(), curl.readAllStandardOutput()};
}

} // namespace

class TestCloudRun : public QObject
{
    Q_OBJECT

private slots:
    // Without an account or the service, documents open and switch, a call fails at once, and the shell ends in
    // order; nobody starts the service.
    void withoutTheServiceNothingWaits()
    {
        test::SuiteRun run({"cloudprobe"});
        QProcess *shell = test::openTwoDocuments(run);
        QVERIFY(shell);
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(run.awaitEditing("first words"));

        const QString reply = callThroughShell(run, "getUnshownMsgFlag");
        QVERIFY2(replied(reply, false), qPrintable(reply));
        QVERIFY2(replyMs(reply) < PromptMs, qPrintable(reply));
        QVERIFY(run.processes("serve").isEmpty());
        QVERIFY(!homeLines(run, "cloudevents").contains("SocketConnected"));

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QVERIFY(run.processes("serve").isEmpty());
    }

    void aLoginWithoutTheInstalledServiceSaysSo()
    {
        test::SuiteRun run({"cloudprobe"});
        run.uninstall(os::programName(os::Program::CloudService));
        test::setSwitches({{"Account", true}, {"AccountSDK", true}});
        QVERIFY(run.start());
        test::placeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(test::LoginForm));
        QVERIFY(run.await("QLabel", "The cloud service is not available."));
        typeInto(run, "account", "alice");
        typeInto(run, "password", "secret");
        QVERIFY(run.click("QPushButton", "Sign in"));
        QTest::qWait(500);
        QVERIFY(run.find(test::LoginForm) && run.find("QLabel", "The cloud service is not available."));
        QVERIFY(signedInUser().isEmpty());
        QVERIFY(run.processes("serve").isEmpty());
    }

    // No start to the start page maps the records' library, Qt's SQL or the account module.
    void aStartMapsNoCloudCode()
    {
        test::SuiteRun run;
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QTest::qWait(1000);
        const QString maps = QString::fromUtf8(test::readFile(QString("/proc/%1/maps").arg(shell->processId())));
        QVERIFY(maps.contains("/libzdrovane.so"));
        for (const QString &library :
             {"/liblumo.so", "/libQt5Sql", "/libqsqlite", "/libzlumoaccountsdk.so", "/libzardocloudmodule.so"})
            QVERIFY2(!maps.contains(library), qPrintable(library));
    }

    // A company account's login asks the service for the company and stores its policy; a logout forgets it, so
    // that the next login asks again.
    void aCompanyLoginTakesItsPolicyFromTheService()
    {
        test::SuiteRun run({"cloudprobe"});
        test::askForForcedLogin();
        QVERIFY(test::runCloudService(
            {"account", "add", "bob", "--company", "1001", "Acme", "--role", "1", "--deny-screenshots"}, "pw\n"));
        const OwnProcess service = test::serveCloud(run);
        test::Relay relay;
        QVERIFY(relay.takeOver());

        run.launch();
        test::signInWithLoginForm(run, "bob", "pw");
        E2E_VERIFY(!signedInUser().isEmpty());
        const QString bob = signedInUser();
        zrt::zcc::ReadOptions options;
        options.userId = bob;
        const QString policy = zrt::zcc::ardoCloudPerfix() + "CompanyAccessConfig/action/forbid_screenshot_pc";
        E2E_COMPARE(zrt::zcc::value(policy, true, options), QVariant(false));
        E2E_COMPARE(zrt::ZArdoCloudSettings().value("usercenter/" + bob + "/roleId").toInt(), 1);
        for (const QString &method : CompanyCalls)
            QTRY_VERIFY2_WITH_TIMEOUT(relay.count(method) == 1, qPrintable(method + ": " + relay.calls.join(' ')),
                                      test::Patience);

        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(lastLogin(run), "login -");
        E2E_VERIFY(!cacheSaysSignedIn(bob));
        QVERIFY(signedInUser().isEmpty() || signedInUser() == bob);

        test::placeFile(run.path("cloudrequest"), "login");
        test::signInWithLoginForm(run, "bob", "pw");
        for (const QString &method : CompanyCalls)
            QTRY_VERIFY2_WITH_TIMEOUT(relay.count(method) == 2, qPrintable(method + ": " + relay.calls.join(' ')),
                                      test::Patience);
        E2E_VERIFY(cacheSaysSignedIn(bob));
    }

    // The shell hears the service go; the next call starts it again and is answered, and the lasting login comes back
    // with it.
    void theShellFollowsAKilledService()
    {
        test::SuiteRun run({"cloudprobe"});
        test::askForForcedLogin();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        run.launch();
        test::signInWithLoginForm(run);
        E2E_VERIFY(!signedInUser().isEmpty());
        const QString alice = signedInUser();
        E2E_COMPARE(lastLogin(run), "login " + alice);
        QVERIFY(replied(callThroughShell(run, "getUnshownMsgFlag"), true));

        const QList<qint64> services = run.processes("serve");
        QCOMPARE(services.size(), 1);
        ::kill(pid_t(services[0]), SIGKILL);
        E2E_VERIFY(homeLines(run, "cloudevents").contains("SocketDisConnected"));
        const QString answered = callThroughShell(run, "getUnshownMsgFlag");
        QVERIFY2(replied(answered, true), qPrintable(answered));
        // A connection may still reach the killed service as it goes, and its loss asks for another start: the
        // second service ends at once, having found the first serving, so one is left.
        E2E_COMPARE(run.processes("serve").size(), 1);
        const QList<qint64> restarted = run.processes("serve");
        QCOMPARE(restarted.size(), 1);
        QVERIFY(restarted[0] != services[0]);
        E2E_COMPARE(homeLines(run, "cloudevents").count("SocketConnected"), 2);
        // The login was kept while the service was away, and the new connection reads it again.
        E2E_COMPARE(homeLines(run, "cloudevents").count("initFinished"), 2);
        QCOMPARE(lastLogin(run), "login " + alice);
        QVERIFY(cacheSaysSignedIn(alice));
        QVERIFY(replied(callThroughShell(run, "getUnshownMsgFlag"), true));
        QCOMPARE(homeLines(run, "cloudevents").count("lumoInited"), 1);
    }

    // A part of the shell that begins to follow the cloud proxy after the shell took up the service's connection and
    // login, as one made late does, starts from what was announced: the service ready, connected, and who is signed
    // in; then it hears the service go.
    void aLateWatcherStartsFromTheStateReached()
    {
        test::SuiteRun run({"cloudprobe"});
        const QString alice = test::leaveLastingLogin(run, "alice", "secret");
        QVERIFY(!alice.isEmpty());
        QVERIFY(run.start());
        E2E_COMPARE(lastLogin(run), "login " + alice);
        E2E_VERIFY(homeLines(run, "cloudevents").contains("SocketConnected"));

        test::placeFile(run.path("cloudrequest"), "watch lateevents");
        const QStringList reached{"lumoInited", "initFinished", "SocketConnected", "login " + alice};
        E2E_COMPARE(homeLines(run, "lateevents"), reached);
        const QList<qint64> services = run.processes("serve");
        QCOMPARE(services.size(), 1);
        ::kill(pid_t(services[0]), SIGKILL);
        E2E_VERIFY(homeLines(run, "lateevents").mid(reached.size()).contains("SocketDisConnected"));
    }

    // A call made before the shell has read that the service died reached nobody: it waits for the service that the
    // shell starts again, as a call made after the loss does, instead of failing with the connection.
    void aCallThatMeetsAnUnnoticedLossWaitsForTheService()
    {
        test::SuiteRun run({"cloudprobe"});
        test::askForForcedLogin();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const QProcess &shell = run.launch();
        test::signInWithLoginForm(run);
        E2E_VERIFY(!signedInUser().isEmpty());
        QVERIFY(replied(callThroughShell(run, "getUnshownMsgFlag"), true));

        for (int round = 0; round < 3; ++round) {
            const QList<qint64> services = run.processes("serve");
            QCOMPARE(services.size(), 1);
            // Stopped, the shell finds the end of the connection and the request at once when it goes on.
            const int before = homeLines(run, "cloudreplies").size();
            QVERIFY2(test::stopProcess(shell.processId()), "The shell did not stop");
            ::kill(pid_t(services[0]), SIGKILL);
            E2E_VERIFY(run.processes("serve").isEmpty());
            test::placeFile(run.path("cloudrequest"), "call getUnshownMsgFlag");
            test::signalProcess(shell, SIGCONT);
            E2E_VERIFY(homeLines(run, "cloudreplies").size() > before);
            const QString answered = homeLines(run, "cloudreplies").value(before);
            QVERIFY2(replied(answered, true), qPrintable(QString("round %1: %2").arg(round).arg(answered)));
            QCOMPARE(run.processes("serve").size(), 1);
        }
    }

    // What a peer in the service's place may send: the shell drops it and goes on, and calls work again.
    void theShellSurvivesWhatTheServiceSends()
    {
        test::SuiteRun run({"cloudprobe"});
        test::askForForcedLogin();
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::Relay relay;
        QVERIFY(relay.takeOver());
        QProcess &shell = run.launch();
        test::signInWithLoginForm(run);
        E2E_VERIFY(!signedInUser().isEmpty());
        const QString login = "login " + signedInUser();
        E2E_COMPARE(lastLogin(run), login);

        // What breaks the protocol closes the connection, and the shell connects again; the rest is passed over.
        const QByteArray broadcast = "act=broadcast&MessageCenterEvent=";
        const QByteArray emptyReply("\x82\x41\x05\x04"
                                    "call\x00",
                                    9);
        struct Sent
        {
            const char *what;
            QByteArray bytes;
            bool closes;
        };
        const Sent sent[] = {
            {"an unknown event", eventFrame("signal_noSuchNotice", "std::string", "x"), false},
            {"an unknown type", eventFrame("signal_broadcast", "NoSuchRecord", "x"), false},
            {"a record lacking a required field", eventFrame("loginChanged", "LoginState", QByteArray(1, '\0')), false},
            {"broken Base64", eventFrame("signal_broadcast", "std::string", broadcast + "%%not|base64&="), false},
            {"half a JSON text",
             eventFrame("signal_broadcast", "std::string", broadcast + QByteArray("{\"method").toBase64()), false},
            {"a second reply to an answered call", ZIPCFrame{ZIPCFrame::Kind::Reply, 1, emptyReply}.encode(), false},
            {"a reply to a call never made", ZIPCFrame{ZIPCFrame::Kind::Reply, 0x7fff0001, emptyReply}.encode(), true},
            {"a frame over 64 MiB", QByteArray::fromHex("04000001") + QByteArray(64, 'x'), true},
        };
        for (const Sent &each : sent) {
            const int lost = int(homeLines(run, "cloudevents").count("SocketDisConnected"));
            const int connected = int(homeLines(run, "cloudevents").count("SocketConnected"));
            relay.send(each.bytes);
            if (each.closes) {
                QTRY_VERIFY2_WITH_TIMEOUT(homeLines(run, "cloudevents").count("SocketConnected") == connected + 1,
                                          each.what, test::Patience);
            }
            QVERIFY2(replied(callThroughShell(run, "getUnshownMsgFlag"), true), each.what);
            QCOMPARE(int(homeLines(run, "cloudevents").count("SocketDisConnected")), lost + int(each.closes));
            QVERIFY2(shell.state() == QProcess::Running, each.what);
            QVERIFY2(lastLogin(run) == login, each.what);
        }
        QVERIFY(homeLines(run, "cloudevents").count("lumoInited") == 1);

        // A message of 1 MiB of UTF-8 with the characters that join links and keys.
        QByteArray text = QString("a&b|c Grüße 文档 ").toUtf8();
        text = text.repeated(1024 * 1024 / text.size()).left(1024 * 1024);
        while ((text.back() & 0xc0) == 0x80 || (text.back() & 0x80))
            text.chop(1);
        QVERIFY(test::runCloudService({"message", "add", "alice", "-"}, text));
        E2E_VERIFY(callThroughShell(run, "getUnshownMsgFlag").contains("\"hasUnshownMsg\":true"));

        // A stopped service answers nothing: the call waits, and the shell goes on, as a new one starts.
        QVERIFY(test::signalProcess(*service, SIGSTOP));
        const int before = homeLines(run, "cloudreplies").size();
        test::placeFile(run.path("cloudrequest"), "call getUnshownMsgFlag");
        E2E_VERIFY(!QFileInfo::exists(run.path("cloudrequest")));
        const QProcess &second = run.launch({"/n"});
        const auto shown = [&] {
            const QList<test::Seen> windows = run.findAll("ZDrovMainWindow");
            return std::any_of(windows.begin(), windows.end(),
                               [&](const test::Seen &window) { return window.pid == second.processId(); });
        };
        E2E_VERIFY(shown());
        QCOMPARE(homeLines(run, "cloudreplies").size(), before);
        QVERIFY(test::signalProcess(*service, SIGCONT));
        QVERIFY(shell.state() == QProcess::Running);
        E2E_VERIFY(homeLines(run, "cloudreplies").size() > before);
    }

    // The pages answer a socket of the user and nobody else's.
    void thePagesAnswerTheUserOnly()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        E2E_VERIFY(!pageOrigin().isEmpty());
        const QString origin = pageOrigin();
        const Fetched own = fetch(origin + "/");
        QCOMPARE(own.exitCode, 0);
        QVERIFY2(own.output.startsWith("HTTP/1.1 200") && own.output.contains("<title>Cloud service</title>"),
                 own.output.constData());

        if (::geteuid() != 0)
            QSKIP("another user's socket needs the right to take another user's identity");
        const Fetched other = fetch(origin + "/", {"--reuid=65534", "--regid=65534", "--clear-groups"});
        // Connected, then held without an answer until the server resets the connection: curl's "failure when
        // receiving", or its own time-out if that comes first on a busy machine.
        constexpr int ReceiveFailure = 56;
        constexpr int TimedOut = 28;
        QVERIFY2(other.exitCode == ReceiveFailure || other.exitCode == TimedOut,
                 qPrintable(QString::number(other.exitCode)));
        QVERIFY2(other.output.isEmpty(), other.output.constData());
        QCOMPARE(fetch(origin + "/").exitCode, 0);
    }
};

DROV_GUI_TEST_MAIN(TestCloudRun)
#include "tst_cloudrun.moc"
