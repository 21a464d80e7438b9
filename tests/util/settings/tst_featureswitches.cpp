#include "dozovov/core/zxloggerlite.h"
#include "os/systeminfo.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcc.h"

class FeatureSwitchesTest : public QObject
{
    Q_OBJECT

    static QString probe(const QString &getter) { return test::Peer::output("peer_switchprobe", {getter}); }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName("ardooffice"); }

    void storesOpenTheirKeys()
    {
        ZDrovCommonSettings().setValue("a", 1);
        ZDrovSettings().setValue("Application Settings/b", 2);
        const os::Registry version(os::Hive::User, R"(Software\Tolvane\Rizoze\6.0)");
        QCOMPARE(version.value(R"(Common\a)"), QVariant(1));
        QCOMPARE(ZArdoOfficeAppSettings().value("b"), QVariant(2));
        QCOMPARE(ZDrovPluginSettings().value("workarea/isEnable", false), QVariant(true));
    }

    void compositeGetters_data()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QByteArray>("switches");
        QTest::addColumn<QString>("answer");
        const auto row = [](const char *getter, const QByteArray &switches, const char *answer) {
            QTest::addRow("%s %s", getter, switches.constData()) << getter << switches << answer;
        };
        const QByteArray split = R"("PDFDrovNewTabBtnUsingSplittedStyle": true)";
        row("tabBar2024", "", "1");
        row("tabBar2024", R"("DrovTabBar2024": true)", "0");
        row("tabBar2024", R"("DrovTabBar2024": true, "tabBar2024Type": true)", "1");
        row("collapsable", R"("DrovTabBar2024": true)", "0");
        row("recoverFixedTabs", R"("recoverFixedTabsAbility": true)", "0");
        row("recoverFixedTabs", R"("recoverFixedTabsAbility": true, "UseRecoverFixedTabsCfg": true)", "1");
        row("splitButton", "", "0");
        row("splitButton", split, "1");
        row("splitButton", split + R"(, "IntranetVersion": true)", "0");
        row("splitButton", split + R"(, "IntranetVersion": true, "DrovTabBarNewDocButtonSplittedMode": true)", "1");
        row("blackSkin", R"("EditionFeatures": {"flags": "0x80"})", "0");
        row("blackSkin", R"("EditionFeatures": {"flags": "0x40080"})", "1");
        row("notLandDirect", "", "1");
        row("notLandDirect", R"("SupportFileNotLand": false)", "0");
    }

    void compositeGetters()
    {
        QFETCH(QString, getter);
        QFETCH(QByteArray, switches);
        const test::Sandbox sandbox;
        test::writeFile(zrt::zcmc::userFilePath(), '{' + switches + '}');
        QTEST(probe(getter), "answer");
    }

    void setterStoresTheLastValueForTheNextRun()
    {
        ZDrovUtils::setRecoverFixedTabsEnabled(false);
        QVERIFY(!ZCCCommonSettings().value("recoverFixedTabsEnabled").isValid());
        for (const bool on : {true, false, true}) {
            ZDrovUtils::setRecoverFixedTabsEnabled(on);
            QVERIFY(!ZDrovUtils::isRecoverFixedTabsEnabled());
            QCOMPARE(probe("recoverFixedTabs"), QString::number(on));
        }
        QTRY_VERIFY(test::loggedBytes().contains("ZDrovUtils::setRecoverFixedTabsEnabled: "
                                                 "ZCCCommonSettings::setValue(recoverFixedTabsEnabled, 0)."));
    }

    void updatePageAfterAutomaticUpdates()
    {
        ZDrovCommonSettings settings;
        settings.beginGroup("updateinfo");
        QVERIFY(!ZDrovUtils::isUpdateNewPageEnable());
        settings.setValue("UpdateNewPageEnable", "true");
        QVERIFY(ZDrovUtils::isUpdateNewPageEnable());
        settings.setValue("LastUpdateMode", "auto");
        for (const QString version : {"11.8.0.1", "12.1", ""}) {
            settings.setValue("LastOldVersion", version);
            QCOMPARE(ZDrovUtils::isUpdateNewPageEnable(), version.startsWith("11"));
        }
    }

    void argumentsAreTheOriginalOnes()
    {
        const QStringList arguments{"-qmljsdebugger=x", "a \"b\"", "", "c"};
        QCOMPARE(test::Peer::output("peer_switchprobe", arguments), arguments.join('|'));
    }

    void onlyTheFirstLaunchSinceBootIsCold()
    {
        QCOMPARE(probe("coldStart"), "1");
        QCOMPARE(probe("coldStart"), "0");
        const qint64 beforeBoot = QDateTime::currentMSecsSinceEpoch() - os::tickCount() - 60'000;
        ZDrovSettings().setValue("Application Settings/coldStartup", beforeBoot);
        QCOMPARE(probe("coldStart"), "1");
    }
};

DROV_TEST_MAIN(FeatureSwitchesTest)
#include "tst_featureswitches.moc"
