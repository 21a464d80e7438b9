#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/remote/zdomainmgr.h"
#include "idl/lumo.h"
#include "idl/lumocode.h"
#include "os/programs.h"
#include "support/eventually.h"
#include "support/lumoserver.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <functional>
#include <map>

using namespace ardo::lumo;

// The proxy against a cloud service that the test serves over the real channel.

namespace {

using test::encoded;

const QString StartedAgain = QStringLiteral("the cloud service has gone: starting it again");

LoginState signedIn(const std::string &userId, const std::string &companyId)
{
    LoginState state;
    state.login.userID = userId;
    state.login.isLogined = true;
    state.login.companyID = companyId;
    state.login.isCompanyAccount = companyId != "0";
    state.login.needWorkspaceRequest = true;
    state.company.companyId = companyId;
    state.company.companyName = "Acme";
    return state;
}

GetWorkspaceStatusResult workspaceOf(const std::string &companyId, int roleId)
{
    GetWorkspaceStatusResult result;
    result.state = 0;
    result.newView = true;
    result.currentWorkspaceId = companyId;
    WorkspaceItem item;
    item.companyId = companyId;
    item.companyName = "Acme";
    item.roleId = roleId;
    result.items.push_back(item);
    return result;
}

// Keeps every call; answers those whose method it has an answer for, unless it holds them.
class Service : public test::HoldingLumoService
{
public:
    void post(std::function<void()> done, const std::string &method, const std::string &typeName,
              const std::string &record) override
    {
        calls.push_back({method, typeName, record, {}});
        done();
    }
    void status(std::function<void(const LumoStatus &)> answer, const std::string &, const StringMap &) override
    {
        LumoStatus status;
        status.ok = true;
        status.result = {{"errorCode", "0"}};
        answer(status);
    }
    void signIn(std::function<void(const int32_t &)> answer, const std::string &, const std::string &, const bool,
                const std::string &) override
    {
        answer(1);
    }
    void currentLogin(std::function<void(const LoginState &)> answer) override { answer(login); }
    void signOut(std::function<void()> done, const std::string &, const int64_t) override
    {
        login = {};
        done();
    }

    int count(const std::string &method) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const Call &c) { return c.method == method; }));
    }

    LoginState login;
    // By method: the type name and the bytes of the answer.
    std::map<std::string, std::pair<std::string, std::string>> answers;

protected:
    LumoReply reply(const Call &call) override
    {
        LumoReply reply;
        const auto found = answers.find(call.method);
        reply.ok = found != answers.end();
        if (reply.ok) {
            reply.typeName = found->second.first;
            reply.result = found->second.second;
        }
        return reply;
    }
};

// Ends as the service does when it is asked to quit: its clients hear that it ends, and the shell leaves the real
// service unstarted, which would otherwise come up in its place and answer the next test's calls.
class Server : public test::LumoServer<Service>
{
public:
    ~Server() override { sayEnding(); }

    void announce(const LoginState &login)
    {
        service->login = login;
        notify("loginChanged", "LoginState", encoded("LoginState", &login));
    }
};

} // namespace

class TestCloudServiceCalls : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    int m_startsAgainBefore = 0;

    static QString userOf(const ZDrovCloudSvrProxy *proxy)
    {
        ZLumoIpcLoginCache login;
        proxy->getUserLoginInfo(&login);
        return login.userID;
    }

private slots:
    void initTestCase() { cloud = drovApp->cloudService(); }
    void init() { m_startsAgainBefore = test::logText().count(StartedAgain); }
    void cleanup()
    {
        // Every service that a test ends says so: the shell starts none again of its own accord. A service that the
        // shell started has ended before the next test, where it would answer in the place of that test's own, and
        // write the user's switches while that test sets them.
        const int startsAgain = test::logText().count(StartedAgain) - m_startsAgainBefore;
        const bool ended = QTest::qWaitFor([] { return test::startedCloudServices().isEmpty(); }, test::Patience);
        if (!ended) {
            for (const qint64 pid : test::startedCloudServices()) {
                if (const std::shared_ptr<os::Process> service = os::Process::openChild(pid))
                    service->kill();
            }
            static_cast<void>(QTest::qWaitFor([] { return test::startedCloudServices().isEmpty(); }, test::Patience));
        }
        QFile::remove(ZCloudSvrProxy::lumoSocketPath());
        QVERIFY2(ended, "a cloud service that the shell started still runs");
        QCOMPARE(startsAgain, 0);
    }

    // The shell hears of the service going and coming back, and the cloud module is made ready once.
    void aServiceThatComesBackIsAnnounced()
    {
        QSignalSpy connected(cloud, &ZDrovCloudSvrProxy::socketConnected);
        QSignalSpy lost(cloud, &ZDrovCloudSvrProxy::socketDisconnected);
        QSignalSpy inited(cloud, &ZCloudSvrProxy::lumoInited);
        {
            Server server;
            server.service->login = signedIn("dave", "0");
            BECOMES(connected.size(), 1);
            EVENTUALLY(userOf(cloud) == "dave");
        }
        BECOMES(lost.size(), 1);
        QFile::remove(ZCloudSvrProxy::lumoSocketPath());
        Server again;
        again.service->login = signedIn("dave", "0");
        BECOMES(connected.size(), 2);
        QVERIFY(inited.size() <= 1);
    }

    void aCompanyLoginFillsTheWorkspacesFromTheService()
    {
        Server server;
        server.service->login = signedIn("bob", "1001");
        const GetWorkspaceStatusResult status = workspaceOf("1001", 1);
        server.service->answers["getWorkspaceStatus"] = {"GetWorkspaceStatusResult",
                                                         encoded("GetWorkspaceStatusResult", &status)};
        QSignalSpy finished(cloud, &ZDrovCloudSvrProxy::sigGetWorkspaceStatusFinished);
        EVENTUALLY(cloud->checkLumoRunning() && userOf(cloud) == "bob");
        EVENTUALLY(finished.size() >= 2);
        QCOMPARE(cloud->currentWorkspaceId(), "1001");
        QCOMPARE(cloud->getWorkspaceCompanyInfo("1001")->roleId, 1);
        QCOMPARE(zrt::ZArdoCloudSettings().value("usercenter/bob/roleId").toInt(), 1);
        QCOMPARE(server.service->count("getCompanySpaceList"), 1);
        QCOMPARE(server.service->count("getCorpSpecial"), 1);

        // A reply that the service gives after the user has gone leaves the next user's workspaces alone.
        server.service->hold = true;
        const QString late = cloud->requestGetWorkspaceStatus(true);
        EVENTUALLY(server.service->count("getWorkspaceStatus") == 2);
        server.announce({});
        EVENTUALLY(!cloud->isLogined());
        server.announce(signedIn("carol", "0"));
        EVENTUALLY(userOf(cloud) == "carol");
        finished.clear();
        // The second status call is the late one; carol's own automatic one is held after it.
        std::vector<Service::Call> statusCalls;
        for (const Service::Call &call : server.service->calls) {
            if (call.method == "getWorkspaceStatus")
                statusCalls.push_back(call);
        }
        QVERIFY(statusCalls.size() >= 2);
        server.service->answerCall(statusCalls[1]);
        server.service->hold = false;

        // carol's own status comes after the late one and is the one that counts.
        const GetWorkspaceStatusResult personal = workspaceOf("0", 3);
        server.service->answers["getWorkspaceStatus"] = {"GetWorkspaceStatusResult",
                                                         encoded("GetWorkspaceStatusResult", &personal)};
        const QString own = cloud->requestGetWorkspaceStatus(false);
        EVENTUALLY(std::any_of(finished.begin(), finished.end(), [&](const QVariantList &f) { return f[1] == own; }));
        for (const QVariantList &emitted : qAsConst(finished))
            QVERIFY(emitted[1].toString() != late);
        QCOMPARE(cloud->currentWorkspaceId(), "0");
        QCOMPARE(zrt::ZArdoCloudSettings().value("usercenter/carol/roleId").toInt(), 3);
    }

    // In the document centre's edition the centre, which shares the service's login here, names the company.
    void aCompanyOfTheDocumentCentresEditionIsTheLogins()
    {
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        Server server;
        server.service->login = signedIn("erin", "2002");
        QSignalSpy finished(cloud, &ZDrovCloudSvrProxy::sigGetWorkspaceStatusFinished);
        EVENTUALLY(std::any_of(finished.begin(), finished.end(), [](const QVariantList &f) { return f[2].toBool(); }));
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0"}}}});
        const ZWorkspaceCompanyInfo *company = cloud->getWorkspaceCompanyInfo("2002");
        QVERIFY(company);
        QCOMPARE(company->companyName, "Acme");
        QCOMPARE(cloud->currentWorkspaceId(), "2002");
    }

    // The shell's check that the service runs, and a changed global shortcut, start the suite's own service.
    void theShellStartsTheServiceThatIsAway()
    {
        const QString program = os::programPath(os::Program::CloudService);
        if (!QFileInfo::exists(program))
            QSKIP("The cloud service is not built");
        EVENTUALLY(!cloud->checkLumoRunning());
        QSignalSpy connected(cloud, &ZDrovCloudSvrProxy::socketConnected);
        cloud->startLumoProcess(QString(), true);
        BECOMES(connected.size(), 1);
        QVERIFY(cloud->checkLumoRunning());
        QSignalSpy lost(cloud, &ZDrovCloudSvrProxy::socketDisconnected);
        QVERIFY(QProcess::execute(program, {"quit"}) == 0);
        BECOMES(lost.size(), 1);
    }

    // An intranet deployment's set-up waits for a check of the configuration that reports the feature, and runs once.
    void theIntranetSetUpRunsOnceItsFeatureIsKnown()
    {
        Server server;
        EVENTUALLY(cloud->checkLumoRunning());
        const auto setUps = [] { return test::logText().count("Is V7 Intranet, start init V7 env"); };
        ZDomainMgr *domains = drovApp->getDomainMgr();
        emit domains->configsCheckFinished(false, false);
        QCOMPARE(setUps(), 0);

        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        emit domains->configsCheckFinished(true, false);
        QCOMPARE(setUps(), 0);
        emit domains->configsCheckFinished(false, false);
        QCOMPARE(setUps(), 1);
        emit domains->configsCheckFinished(false, false);
        QCOMPARE(setUps(), 1);
        test::setSwitches({{"EditionFeatures", QJsonObject{}}});
    }
};

DROV_APP_TEST_MAIN(TestCloudServiceCalls, test::ShellApplication)
#include "tst_cloudservicecalls.moc"
