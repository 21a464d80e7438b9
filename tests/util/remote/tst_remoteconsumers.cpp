#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/remote/zdrovlantrel.h"
#include "util/remote/zdrovonlinecfgmgrimpl.h"
#include "util/remote/zdrovpolicysnapshot.h"
#include "util/remote/zglobaloverlaybannerproxy.h"
#include "util/remote/zmarkdownswitch.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

using namespace zacctoutsdk;

class DocumentCentre : public QObject, public IZdcSvrProxy
{
    Q_OBJECT

public:
    bool isLogined() const override { return false; }
    QObject *eventObject() const override { return const_cast<DocumentCentre *>(this); }
    QString asyncCall(const QString &, const QVariant &, QObject *, const QString &) override { return {}; }

signals:
    void signalNotifyOnlineCfgUpdate(const QString &json);
};

namespace {

DocumentCentre &documentCentre()
{
    static DocumentCentre centre;
    return centre;
}

class Application : public ZDrovApplication
{
public:
    Application(int &argc, char **argv)
        : ZDrovApplication(argc, argv, "ardooffice", "Rizoze", "6.0")
    {
    }

    IZdcSvrProxy *zdcService() const override { return &documentCentre(); }
};

class LoggedInSdk : public IAccountSdk, IAccount
{
public:
    LoggedInSdk(const QString &account, const QString &company)
        : m_account(account)
        , m_company(company)
    {
    }

private:
    IAccount *getAccount(const QString &) override { return this; }
    IAccountService *getAccountService() override { return nullptr; }
    bool isEnable(const QString &) const override { return false; }
    bool isSwitching() const override { return false; }
    QVariant query(const QString &, const QVariant &defaultValue) const override { return defaultValue; }
    void setAccountProperty(const QString &, const QVariant &) override {}
    bool login(const QVariantMap &) override { return false; }
    void logout(const QVariantMap &) override {}

    bool isLogined() const override { return true; }
    bool isInfoReady() const override { return true; }
    int statusFlags() const override { return 0; }
    QString accountId() const override { return m_account; }
    QString userId() const override { return m_account; }
    QString companyId() const override { return m_company; }
    IItemService *itemService() const override { return nullptr; }

    const QString m_account;
    const QString m_company;
};

QString policyText(const QString &value)
{
    return QStringLiteral(R"({"data": [{"key": "k", "value": "%1"}, {"key": "noValue"}, 3]})").arg(value);
}

QString onlineItem(const QString &name, const QString &cfgData)
{
    return QStringLiteral(R"({"items": [{"cfg_name": "%1", "cfg_data": %2}]})").arg(name, cfgData);
}

void setLoggedIn(bool loggedIn)
{
    ZLumoIpcLoginCache login;
    login.isLogined = loggedIn;
    drovApp->cloudService()->setLoginInfo(login);
}

} // namespace

class TestRemoteConsumers : public QObject
{
    Q_OBJECT

private slots:
    void remoteValuesAreCopiedAfterTheStart()
    {
        const ZDrovLantrel watcher(nullptr);
        const zrt::ZVersionSettings settings;
        QVERIFY(test::deliverRemoteGroup(6015, {{"deltime", "3600"}, {"headerbar", "12abc"}, {"usercenter", ""}}));
        QVERIFY(!settings.contains("ardooffice/zdrovane/deltime"));

        drovApp->getThreadTiming()->notifyThreadTiming();
        QTRY_COMPARE_WITH_TIMEOUT(settings.value("ardooffice/zdrovane/deltime"), "3600", test::Patience);
        QCOMPARE(settings.value("ardooffice/zdrovane/headerbar"), "0");
        QVERIFY(!settings.contains("ardooffice/zdrovane/usercenter"));

        const auto deliverDelay = [](double seconds) {
            return test::deliverRemoteGroup(
                0, {{"clearBackupCache", QJsonObject{{"asyncClearEnabled", "true"}, {"asyncClearDelayTime", seconds}}},
                    {"zbatchprocess", QJsonObject{{"enableSaveRawPng", true}}},
                    {"deltime", "1"}});
        };
        QVERIFY(deliverDelay(30.0));
        QVERIFY(deliverDelay(40.5));
        QCOMPARE(settings.value("Common/backup/AsyncClearBackupCacheDelaySec"), 30);
        QVERIFY(!settings.contains("Common/backup/AsyncClearBackupCache"));
        QVERIFY(zrt::zcc::value(zrt::zcc::pluginPerfix() + "zbatchprocess/enableSaveRawPng").toBool());
        QCOMPARE(settings.value("ardooffice/zdrovane/deltime"), "3600");
    }

    void onlineItemsMerge()
    {
        const QString first = onlineItem("a", R"({"code": 2, "msg": "m", "detail": 5, "data": [1]})");
        test::writeFile(zrt::dirs::officeHome() + "/onlineCfg/online_cfg.json", first.toUtf8());
        ZDrovOnlineCfgMgrImpl cache(nullptr);
        QSignalSpy merged(&cache, qOverload<>(&ZDrovOnlineCfgMgrImpl::signalOnlineCfgUpdate));
        QSignalSpy changed(&cache, qOverload<const QStringList &>(&ZDrovOnlineCfgMgrImpl::signalOnlineCfgUpdate));
        cache.init();
        QVERIFY(cache.getOnlineCfg("a") == (ZDrovOnlineCfgData{2, {}, "m", {}}));

        emit documentCentre().signalNotifyOnlineCfgUpdate(first);
        emit documentCentre().signalNotifyOnlineCfgUpdate(onlineItem("b", R"({"data": {"x": 1}})"));
        QCOMPARE(cache.getOnlineCfg("b").data, "{\n    \"x\": 1\n}\n");
        QCOMPARE(cache.getOnlineCfg("a").code, 2);

        emit documentCentre().signalNotifyOnlineCfgUpdate("not JSON");
        emit documentCentre().signalNotifyOnlineCfgUpdate(
            R"({"1": [{"cfg_name": "c", "cfg_data": {"code": 7}}], "2": 0})");
        QCOMPARE(cache.getOnlineCfg("c").code, 7);
        QCOMPARE(merged.size(), 3);
        QCOMPARE(changed, QList<QVariantList>({{QStringList{"a"}}, {QStringList{"b"}}}));
    }

    void policiesFollowTheAccount()
    {
        static_assert(!std::is_copy_constructible_v<ZDrovPolicySnapshot>);
        zrt::zcc::setValue("ardooffice/companypolicy/default/p", policyText("nobody"));
        zrt::zcc::setValue("ardooffice/companypolicy/1/p", policyText("person"));
        zrt::zcc::setValue("ardooffice/companypolicy/1/9/p", policyText("company"));
        zrt::settings::setValue("6.0/nav/config", "old");

        const ZDrovPolicySnapshot snapshot;
        QCOMPARE(snapshot.getCompanyPolicyConfig("p"), QVariantMap({{"k", "nobody"}}));
        QVERIFY(snapshot.getDrovPolicyConfig("p").isEmpty());
        QCOMPARE(snapshot.getPolicyConfigFromReg("6.0\\nav", "config"), "old");
        zrt::settings::setValue("6.0/nav/config", "new");
        QCOMPARE(snapshot.getPolicyConfigFromReg("6.0\\nav", "config"), "old");

        drovApp->getAccountSDK()->attach(std::make_unique<LoggedInSdk>("1", ""));
        QCOMPARE(snapshot.getCompanyPolicyConfig("p").value("k"), "person");
        QCOMPARE(snapshot.getPolicyConfigFromReg("6.0\\nav", "config"), "new");
        drovApp->getAccountSDK()->attach(std::make_unique<LoggedInSdk>("1", "9"));
        QCOMPARE(snapshot.getCompanyPolicyConfig("p").value("k"), "company");

        const auto push = [](const QString &type, const QString &user) {
            emit drovApp->cloudService()->lumoEventObject()->signal_notifyActionsMapDefault(
                {{"type", type},
                 {"innerKey", "p"},
                 {"userId", user},
                 {"companyId", "9"},
                 {"policyInfo", policyText("pushed")}});
        };
        push("CompanyPolicyUpdate", "2");
        push("PromoPolicyUpdate", "1");
        QCOMPARE(snapshot.getCompanyPolicyConfig("p").value("k"), "company");
        QCOMPARE(snapshot.getDrovPolicyConfig("p").value("k"), "pushed");
        drovApp->getAccountSDK()->attach(nullptr);
    }

    void theBannerNeedsDataAndALogin()
    {
        const auto configs = [] { return qApp->property("bannerConfigs").toStringList(); };
        const auto pushBanner = [](const QString &cfgData) {
            emit documentCentre().signalNotifyOnlineCfgUpdate(onlineItem("global_banner", cfgData));
        };
        // The application's own proxy has found the feature off by now.
        QCoreApplication::processEvents();
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        drovApp->getOnlineCfgMgr()->init();
        const ZGlobalOverlayBannerProxy proxy(nullptr);
        QCoreApplication::processEvents();

        setLoggedIn(true);
        pushBanner("{}");
        setLoggedIn(false);
        pushBanner(R"({"data": {"text": "hello"}})");
        QVERIFY(configs().isEmpty());

        setLoggedIn(true);
        QCOMPARE(configs().size(), 1);
        QVERIFY(configs().first().contains("hello"));

        setLoggedIn(false);
        setLoggedIn(true);
        setLoggedIn(false);
        pushBanner("{}");
        QCOMPARE(configs().mid(1), QStringList{QString()});
    }

    // A check of the server addresses that is not to be ignored may have made this an intranet deployment.
    void aLaterAddressCheckSetsUpTheIntranetDeployment()
    {
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        const auto setUps = [] { return test::loggedBytes().count("Is V7 Intranet, start init V7 env"); };
        const int before = setUps();
        emit drovApp->getDomainMgr()->configsCheckFinished(true, false);
        QCOMPARE(setUps(), before);
        emit drovApp->getDomainMgr()->configsCheckFinished(false, false);
        QCOMPARE(setUps(), before + 1);
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0"}}}});
    }

    void theApplicationMirrorsTheMarkdownSwitch()
    {
        QVERIFY(!markdownSwitchInstance().isMarkdownPageEnabled({}, false));
        QVERIFY(test::deliverRemoteGroup(86176, {{"enable", true}}));
        QVERIFY(markdownSwitchInstance().isMarkdownPageEnabled({}, false));
    }
};

DROV_APP_TEST_MAIN(TestRemoteConsumers, Application)
#include "tst_remoteconsumers.moc"
