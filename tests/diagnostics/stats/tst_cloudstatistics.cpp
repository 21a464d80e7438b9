#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QDateTime>

namespace {

using test::FakeAccount;
using test::FakeAccountSdk;

QString statusKey(const QString &user)
{
    return "ardooffice/common/newclouddoc/" + user + "/sendDocCreateCloudStatusTime";
}

} // namespace

class TestCloudStatistics : public QObject
{
    Q_OBJECT

    ZDrovCloudCollectInfoMgr *stats = nullptr;
    FakeAccount account;

private slots:
    void initTestCase()
    {
        stats = drovApp->getCloudCollectInfoMgr();
        QVERIFY(stats);
        drovApp->getAccountSDK()->attach(std::make_unique<FakeAccountSdk>(&account));
    }

    void loginReport()
    {
        test::setSwitches({{"FirebasePlatform", false}});
        stats->sendLoginReport("alice", false);
        QList<QVariantMap> counts = test::postedEvents("account_logincounts");
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts[0].value("startstate").toString(), "notToday");
        QCOMPARE(counts[0].value("userid").toString(), "alice");
        QVERIFY(test::postedEvents("feature_loginreport").isEmpty());

        test::setSwitches({{"FirebasePlatform", true}});
        zrt::ZArdoCloudSettings().setValue("autoLogin", "true");
        stats->sendLoginReport("alice", true);
        QCOMPARE(test::postedEvents("account_logincounts").last().value("startstate").toString(), "today");
        const QList<QVariantMap> reports = test::postedEvents("feature_loginreport");
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].value("autologin").toString(), "true");
        QCOMPARE(reports[0].value("src").toString(), "unknown");
        QCOMPARE(reports[0].value("today").toString(), "true");
    }

    void docCreateCloudStatusOncePerDay()
    {
        stats->sendDocCreateCloudStatusInfo();
        QVERIFY(test::postedEvents("doc_create_cloud_status").isEmpty());

        account.user = "alice";
        stats->sendDocCreateCloudStatusInfo();
        stats->sendDocCreateCloudStatusInfo();
        QList<QVariantMap> posted = test::postedEvents("doc_create_cloud_status");
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0].value("identity").toString(), "personal");
        QCOMPARE(posted[0].value("motion").toString(), "login");

        account.user = "bob";
        account.type = zacctoutsdk::IAccount::CompanyType;
        stats->sendDocCreateCloudStatusInfo();
        posted = test::postedEvents("doc_create_cloud_status");
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted[1].value("identity").toString(), "company");

        // A day later it goes out again.
        zrt::zcc::setValue(statusKey("bob"), QDateTime::currentDateTime().addDays(-1).toSecsSinceEpoch());
        stats->sendDocCreateCloudStatusInfo();
        QCOMPARE(test::postedEvents("doc_create_cloud_status").size(), 3);
        account.user.clear();
    }

    void openPositions_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("name");

        QTest::newRow("recent") << "recentList"
                                << "recent_list";
        QTest::newRow("search") << "clouddriver_Search"
                                << "clouddriver_search";
        QTest::newRow("case counts") << "recentlist"
                                     << "";
        QTest::newRow("unknown") << "elsewhere"
                                 << "";
    }

    void openPositions()
    {
        QFETCH(QString, position);
        QFETCH(QString, name);
        QCOMPARE(ZDrovCloudCollectInfoMgr::toDcOpenSrc(position), name);
    }

    void smallEvents()
    {
        // Without the extra login events, neither a shown notice nor its closing is posted.
        test::setSwitches({{"FirebasePlatform", false}});
        for (const QStringList &list : {QStringList(), QStringList{"lumo_error_show"}, QStringList{"close_button"}})
            stats->sendLumoCheckFailedCollectInfo(list);
        QVERIFY(test::postedEvents("login_lumo_error_show").isEmpty());
        QVERIFY(test::postedEvents("login_lumo_error_click").isEmpty());
        test::setSwitches({{"FirebasePlatform", true}});
        stats->sendLumoCheckFailedCollectInfo({});
        stats->sendLumoCheckFailedCollectInfo({"LUMO_ERROR_SHOW"});
        stats->sendLumoCheckFailedCollectInfo({"close_button"});
        QCOMPARE(test::postedEvents("login_lumo_error_show").size(), 1);
        QCOMPARE(test::postedEvents("login_lumo_error_click").value(0).value("close_type").toString(), "close_button");

        zrt::ZOfficeMarrelSettings marrel;
        marrel.setValue("Pdfgrab/p1", 2);
        stats->sendFileAssoInfo();
        const QVariantMap association = test::postedEvents("pdf_basicfunc_pdfasso_userintention").value(0);
        QCOMPARE(association.value("pdfasso").toString(), "true");
        QVERIFY(!association.contains("source"));

        stats->sendCloudFileOpen("1", "startpagesearch", "a.docx", ZDrovCollectInfoHelper::NotVirtual);
        QCOMPARE(test::postedEvents("cloud_clientfunctions_openfile").value(0).value("position").toString(),
                 "startpage_search");
        QVERIFY(ZDrovCloudCollectInfoMgr::isLegacy2DcInfoCollectEnable());
    }
};

DROV_APP_TEST_MAIN(TestCloudStatistics, test::ShellApplication)
#include "tst_cloudstatistics.moc"
