/*
 * Checks the account menu and its membership item by calling their slots directly and comparing
 * the events that land in a shared record. That record outlives a single check, so the tests count
 * its entries before acting and judge only the increase. The sign-in and reporting checks are
 * table-driven, each _data() slot feeding the slot of the same name row by row. The last test
 * swaps the application's theme and has to put it back.
 */
#include "app/zdrovapplication.h"
#include "dozovov/theme/zthemeloader.h"
#include "headeravatar/menus/zdrovloginmenu.h"
#include "headeravatar/menus/zdrovloginmenuvipinfoitem.h"
#include "style/skin/zdrovskin.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

class TestLoginMenu : public QObject
{
    Q_OBJECT

private slots:
    // The sign-in goes to secure pages of the account's own host and its subdomains, and nowhere else.
    void givesTheSignInOnlyToItsOwnPages_data()
    {
        // The column names and types must match the QFETCH lines of the test, or the fetch fails
        // at run time.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own host") << "https://ardo.example/a"
                                  << "ardo.example" << true;
        QTest::newRow("subdomain") << "https://account.ardo.example/"
                                   << "ardo.example" << true;
        // Scheme and host have to match without regard to case.
        QTest::newRow("capitals") << "HTTPS://Account.Ardo.Example/"
                                  << "ardo.example" << true;
        QTest::newRow("plain http") << "http://ardo.example/"
                                    << "ardo.example" << false;
        // "evilardo.example" ends with "ardo.example", so a bare suffix comparison would let it
        // through; a subdomain counts only after a dot.
        QTest::newRow("lookalike") << "https://evilardo.example/"
                                   << "ardo.example" << false;
        QTest::newRow("host in the path") << "https://evil.example/ardo.example"
                                          << "ardo.example" << false;
        // Every string ends with an empty one, so an unset host needs its own refusal.
        QTest::newRow("no host configured") << "https://ardo.example/" << QString() << false;
    }

    void givesTheSignInOnlyToItsOwnPages()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QFETCH(bool, allowed);
        QCOMPARE(ZDrovLoginMenu::mayCarrySignIn(address, host), allowed);
    }

    // The menu's event is named by where it was opened; the user centre's event is posted wherever.
    void reportsByWhereItOpened_data()
    {
        QTest::addColumn<QString>("detailSource");
        // home and topbar hold the expected increase of each event, 0 or 1, and no row expects
        // both.
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("topbar");
        QTest::newRow("start page") << "start_page_main_profile" << 1 << 0;
        QTest::newRow("header") << "main_profile" << 0 << 1;
        QTest::newRow("none") << QString() << 0 << 0;
    }

    void reportsByWhereItOpened()
    {
        QFETCH(QString, detailSource);
        QFETCH(int, home);
        QFETCH(int, topbar);
        const int homeBefore = test::postedEvents("ux_home_profile").size();
        const int topbarBefore = test::postedEvents("ux_topbar_profile").size();
        const int centreBefore = test::postedEvents("feature_usercenter").size();
        ZDrovLoginMenu menu;
        // The source has to be set before the action, which picks the event's name by it.
        menu.setProperty("detailSource", detailSource);
        menu.on_action_AccountInformation();
        QCOMPARE(test::postedEvents("ux_home_profile").size() - homeBefore, home);
        QCOMPARE(test::postedEvents("ux_topbar_profile").size() - topbarBefore, topbar);
        const QList<QVariantMap> centre = test::postedEvents("feature_usercenter");
        QCOMPARE(centre.size() - centreBefore, 1);
        QCOMPARE(centre.last().value("action").toString(), QString("account_information"));
        // The row without a source posts neither event, so last() could meet an empty list there.
        if (home || topbar) {
            const QVariantMap fields = test::postedEvents(home ? "ux_home_profile" : "ux_topbar_profile").last();
            QCOMPARE(fields.value("category").toString(), QString("avatar_ic"));
            QCOMPARE(fields.value("item").toString(), QString("account_information"));
        }
    }

    // A second click while the first refresh waits asks nothing more.
    void refreshesOnceAtATime()
    {
        ZDrovLoginMenu menu;
        menu.setProperty("detailSource", "main_profile");
        const int before = test::postedEvents("ux_topbar_profile").size();
        menu.vipInfoItem()->onClickRefreshVIPType();
        menu.vipInfoItem()->onClickRefreshVIPType();
        QVERIFY(menu.vipInfoItem()->isRefreshing());
        // mid(before) drops the older entries; two clicks leaving one event shows that the second
        // added nothing.
        const QList<QVariantMap> events = test::postedEvents("ux_topbar_profile").mid(before);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].value("value").toString(), QString("begin"));

        // The answer ends the refresh, and reports the type before it and after it.
        menu.vipInfoItem()->onVipInfoChanged({{"userType_ostrel", "svip"}});
        QVERIFY(!menu.vipInfoItem()->isRefreshing());
        const QVariantMap finish = test::postedEvents("ux_topbar_profile").last();
        QCOMPARE(finish.value("value").toString(), QString("finish"));
        QCOMPARE(finish.value("new_usertype").toString(), QString("svip"));
        // Later news of the membership is no answer to a click.
        const int after = test::postedEvents("ux_topbar_profile").size();
        // The type really changes here, from svip to registered, so the unchanged count comes from
        // no refresh being pending.
        menu.vipInfoItem()->onVipInfoChanged({{"userType_ostrel", "registered"}});
        QCOMPARE(test::postedEvents("ux_topbar_profile").size(), after);
    }

    // A refresh that gets no answer reports the timeout, and an answer after it finishes no click.
    void aTimedOutRefreshIsOver()
    {
        ZDrovLoginMenu menu;
        menu.setProperty("detailSource", "main_profile");
        menu.vipInfoItem()->onClickRefreshVIPType();
        // Calling the slot directly ends the refresh without waiting for a real timer.
        menu.vipInfoItem()->onGetVIPInfoTimeout();
        QVERIFY(!menu.vipInfoItem()->isRefreshing());
        QCOMPARE(test::postedEvents("ux_topbar_profile").last().value("value").toString(), QString("timeout"));
        // Counted after the timeout's own event, so that a late "finish" would show as one more.
        const int after = test::postedEvents("ux_topbar_profile").size();
        menu.vipInfoItem()->onVipInfoChanged({{"userType_ostrel", "svip"}});
        QCOMPARE(test::postedEvents("ux_topbar_profile").size(), after);
    }

    // The theme's own dark-skin value decides the styles.
    void followsTheThemesDarkValue()
    {
        ZThemeLoader *loader = drovApp->drovSkin()->getTheme();
        // A copy of the theme, kept to restore the loader later.
        const ZTheme light = loader->theme();
        ZDrovLoginMenuVipInfoItem item;
        item.onSkinChanged();
        QVERIFY(!item.isDarkSkin());
        ZTheme dark = light;
        dark.addValues({{"PlexaBaseConfig", {{"is-dark-skin", "1"}}}});
        loader->setTheme(dark);
        item.onSkinChanged();
        // Restored before the check, because a failing QVERIFY returns at once and would leave the
        // dark theme to whatever runs next. The item still answers with what it took in at
        // onSkinChanged().
        loader->setTheme(light);
        QVERIFY(item.isDarkSkin());
    }
};

DROV_APP_TEST_MAIN(TestLoginMenu, test::ShellApplication)
#include "tst_loginmenu.moc"
