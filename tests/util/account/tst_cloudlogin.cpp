#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zallogclient.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/systeminfo.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/cloudfolders.h"
#include "util/account/cloudloginreadiness.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/settings.h"

using namespace zacctoutsdk;

namespace {

struct SilentChannel : IZCloudChannel
{
    QString call(const QString &, const QVariant &, QObject *, const QString &) override { return {}; }
};

struct RecordingSdk : IAccountSdk, IAccountService, ICommands
{
    QVariantMap answers;
    QStringList sent;

    IAccount *getAccount(const QString &) override { return nullptr; }
    IAccountService *getAccountService() override { return this; }
    bool isEnable(const QString &) const override { return false; }
    bool isSwitching() const override { return false; }
    QVariant query(const QString &key, const QVariant &fallback) const override { return answers.value(key, fallback); }
    void setAccountProperty(const QString &, const QVariant &) override {}
    bool login(const QVariantMap &) override { return false; }
    void logout(const QVariantMap &) override {}
    ITaskRegistry *taskRegistry() override { return nullptr; }
    ICommands *commands() override { return this; }
    bool run(const QString &name, const QVariantMap &arguments) override
    {
        sent << name + ':' + arguments.value("forcedLoginType").toString();
        return true;
    }
};

} // namespace

class CloudLoginTest : public QObject
{
    Q_OBJECT

    QStringList m_outcomes;

    static void connectService() { currentCloudService()->setChannel(std::make_unique<SilentChannel>()); }

    static void logIn(const QString &syncRoot = {})
    {
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "42";
        login.ardoKey = "key";
        login.syncFileRootPath = syncRoot;
        login.cloudFolders = QStringList{"", "/data/Cloud"};
        currentCloudService()->setLoginInfo(login);
    }

    void wait(QObject *context, int timeoutMs)
    {
        runWhenCloudLoginReady(
            context, [this] { m_outcomes << "ready"; }, [this] { m_outcomes << "gave up"; }, timeoutMs, 0);
    }

    // Lets every timer that is due earlier fire.
    static void passTime(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

private slots:
    void init()
    {
        m_outcomes.clear();
        currentCloudService()->setChannel(nullptr);
        currentCloudService()->setLoginInfo({});
    }

    void lateServiceMustReportALogin()
    {
        QObject context;
        wait(&context, 10 * test::Patience);
        logIn();
        connectService();
        emit currentCloudService()->socketConnected();
        passTime(20);
        QVERIFY(m_outcomes.isEmpty());

        emit currentCloudService()->loginStatusChanged();
        emit currentCloudService()->loginStatusChanged();
        passTime(20);
        QCOMPARE(m_outcomes, QStringList{"ready"});

        wait(&context, 10 * test::Patience);
        QCOMPARE(m_outcomes.size(), 1);
        QTRY_COMPARE(m_outcomes, (QStringList{"ready", "ready"}));
    }

    void timeOutGivesUpUnlessTheContextIsGone()
    {
        QObject context;
        wait(std::make_unique<QObject>().get(), 0);
        wait(&context, 10);
        QTRY_COMPARE(m_outcomes, QStringList{"gave up"});
        connectService();
        logIn();
        passTime(20);
        QCOMPARE(m_outcomes, QStringList{"gave up"});
    }

    void cloudFoldersMatchWholeComponents()
    {
        const ZSyncFolderChecker &checker = syncFolderCheckerInstance();
        QVERIFY(!checker.isInCloudSyncFolder("/data/Cloud/a.docx"));
        logIn();
        QVERIFY(checker.isInCloudSyncFolder("/data/Cloud/a.docx"));
        for (const char *path : {"/data/Cloud2/a.docx", "/data/cloud/a.docx", "/data/Cloud/../a.docx", ""})
            QVERIFY2(!checker.isInCloudSyncFolder(path), path);

        reportCloudDriveOpenFile("/data/Cloud/a.docx");
        logIn("/data/Cloud");
        reportCloudDriveOpenFile("/data/Cloud2/a.docx");
        reportCloudDriveOpenFile("/data/Cloud/a.docx");
        QStringList sources;
        for (const QVariantMap &event : test::postedEvents("cloud_drive_openfile"))
            sources << event.value("source").toString();
        QCOMPARE(sources.count("team"), 2);
        QCOMPARE(sources.count("personal"), 1);
    }

    void serverAddressesComeFromTheDeployment()
    {
        test::setSwitches({{"Servers", QJsonObject{{"account", "https://account.test"}, {"", "https://blank.test"}}}});
        QCOMPARE(domainUrl("account"), "https://account.test");
        QCOMPARE(domainUrlForKey("account"), "https://account.test");
        QCOMPARE(domainUrl("home"), QString());
        QCOMPARE(domainUrlForKey(""), QString());
    }

    void visitorModeNeedsTheSdksConsent()
    {
        QVERIFY(!ZDrovAccountUtil::setVisitorMode());
        auto *sdk = new RecordingSdk;
        drovApp->getAccountSDK()->attach(std::unique_ptr<IAccountSdk>(sdk));
        QVERIFY(!ZDrovAccountUtil::setVisitorMode());
        sdk->answers.insert("isBetweenSkipVistorModeTime", false);
        QVERIFY(ZDrovAccountUtil::setVisitorMode());
        logIn();
        QVERIFY(!ZDrovAccountUtil::setVisitorMode());
        QCOMPARE(sdk->sent, QStringList{"notifyForcedLoginType:vistorMode"});
    }

    void storedFlagOverridesItsSwitch()
    {
        test::setSwitches({{"GuideLoginV2", true}, {"OpenFileGuideLogin", true}});
        ZDrovAccountUtil::setFloginRegValue("enableGuideLoginV2", false);
        QVERIFY(!ZDrovAccountUtil::enableGuideLoginV2());
        QVERIFY(ZDrovAccountUtil::enableOpenFileGuideLogin());
    }

    void rebootIsToldByTheBootTime()
    {
        bool known = false;
        QVERIFY(ZDrovAccountUtil::isPCHasReboot(&known));
        QVERIFY(known);
        zrt::ZPluginsSettings().setValue("halvern/loginwin/new/sysmBootTime", os::bootTime());
        QVERIFY(!ZDrovAccountUtil::isPCHasReboot());
    }
};

DROV_APP_TEST_MAIN(CloudLoginTest, test::ShellApplication)
#include "tst_cloudlogin.moc"
