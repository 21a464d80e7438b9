#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/stats/zdrovindependentinfocollectmgr.h"
#include "diagnostics/stats/zdrovsavefilesourceinfocollectmgr.h"
#include "docpages/page/zdrovardopage.h"
#include "support/recorded.h"
#include "support/replacements.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/settings.h"

#include <QDate>
#include <QFileInfo>

namespace {

/// Lets a collector of its own count the tabs, as a new run's collector does when its first tab is added.
void countTabs(ZDrovAppInfoCollectMgr &collector)
{
    QVERIFY(QMetaObject::invokeMethod(&collector, "onSubPageAdd", Q_ARG(ZDrovSubPage *, nullptr)));
}

} // namespace

class TestUsageStatistics : public QObject
{
    Q_OBJECT

private slots:
    void tabsAreCountedAndReported()
    {
        {
            const test::TabbedWindow window;
            // The first window's show reports the previous day's tabs and starts a new record; what this test
            // records must come after that.
            QTRY_VERIFY(!test::postedEvents("zdrovane_app_start").isEmpty());
            ZDrovTab *first = window.addTab("First")->getTab();
            ZDrovTab *second = window.addTab("Second")->getTab();
            window.addTab("Third");
            ZDrovTabBar *bar = window->tabBar();

            emit bar->tabDragBegin(second);
            emit bar->tabMoveFinished(second);
            QVERIFY(test::postedEvents("zdrovane_tab_moved").isEmpty());
            emit bar->tabDragBegin(second);
            QVERIFY(bar->moveTab(bar->indexOf(second), bar->indexOf(second) + 1));
            QTRY_COMPARE(test::postedEvents("zdrovane_tab_moved").size(), 1);

            first->setLock(true);
            QTRY_COMPARE(test::postedEvents("zdrovane_tab_locked"),
                         (QList<QVariantMap>{{{"pagetype", "pageHelpDetail"}, {"locktype", "locked"}}}));
        }
        QCOMPARE(test::postedEvents("zdrovane_window_survive").last()["tablist"].toString(),
                 "pageHelpDetail|***|locked;pageHelpDetail|***|unlocked;pageHelpDetail|***|unlocked");

        ZDrovAppInfoCollectMgr *collector = drovApp->getAppInfoCollectMgr();
        collector->closeActiveTiming();
        collector->sendAppSurviveInfo();
        const QVariantMap run = test::postedEvents("zdrovane_app_survive").last();
        QCOMPARE((QVariantList{run["maxwndcount"], run["tabcount"], run["tabmovecount"], run["tablockcount"]}),
                 (QVariantList{"1", "3", "1", "1"}));
        QVERIFY(run["activetime"].toString().contains("pageHelpDetail|"));

        // The start tab counts too.
        zrt::ZCommonSettings().setValue("infoRec/dt", QDate(2020, 2, 3));
        const int before = test::postedEvents("zdrovane_tab_coexist").size();
        collector->sendTabCoexistInfo();
        QVERIFY(!zrt::ZCommonSettings().contains("infoRec/tab_max"));
        zrt::ZCommonSettings().setValue("infoRec/tab_max", 9);
        collector->sendTabCoexistInfo();
        QCOMPARE(test::postedEvents("zdrovane_tab_coexist").mid(before),
                 (QList<QVariantMap>{{{"maxtabscount", "4"},
                                      {"lockedtabscount", "1"},
                                      {"unlockedtabscount", "4"},
                                      {"behaviordate", "2020-02-03"}}}));
    }

    // The maxima that a count raises are stored together, and a count that finds them stored writes nothing: a write
    // costs a new version of the file, which every other process of the user reads again.
    void theDailyMaximaAreWrittenOnceAndOnlyWhenTheyGrow()
    {
        const test::TabbedWindow window;
        QTRY_VERIFY(!test::postedEvents("zdrovane_app_start").isEmpty());
        window.addTab("Second");
        zrt::ZCommonSettings record;
        record.beginGroup("infoRec");
        QVERIFY(record.remove({}));
        QVERIFY(record.setValue("dt", QDate::currentDate()));

        test::Replacements replacements(os::Registry::hiveFile(os::Hive::User));
        QVERIFY(replacements.isWatching());
        {
            ZDrovAppInfoCollectMgr collector;
            countTabs(collector);
        }
        QCOMPARE(replacements.count(), 1);
        const int tabs = record.value("tab_max").toInt();
        QVERIFY(tabs >= 2);
        QCOMPARE(record.value("tab_ulk_max").toInt(), tabs);
        QVERIFY(!record.contains("tab_lk_max"));

        const QFileInfo before(os::Registry::hiveFile(os::Hive::User));
        {
            ZDrovAppInfoCollectMgr nextRun;
            countTabs(nextRun);
        }
        QCOMPARE(replacements.count(), 1);
        const QFileInfo after(os::Registry::hiveFile(os::Hive::User));
        QCOMPARE(after.lastModified(), before.lastModified());
        QCOMPARE(after.fileTime(QFile::FileBirthTime), before.fileTime(QFile::FileBirthTime));
    }

    // A record that has no day yet was made in this run, before the start's report: its maxima are today's, so they are
    // neither reported as a day's nor cleared, and the next run finds them stored.
    void maximaWithoutADayAreKeptAsToday()
    {
        const test::TabbedWindow window;
        QTRY_VERIFY(!test::postedEvents("zdrovane_app_start").isEmpty());
        zrt::ZCommonSettings record;
        record.beginGroup("infoRec");
        QVERIFY(record.remove({}));
        QVERIFY(record.setValues({{"tab_max", 30}, {"tab_ulk_max", 30}}));

        const int reports = test::postedEvents("zdrovane_tab_coexist").size();
        drovApp->getAppInfoCollectMgr()->sendTabCoexistInfo();
        QCOMPARE(test::postedEvents("zdrovane_tab_coexist").size(), reports);
        QCOMPARE(record.value("dt").toDate(), QDate::currentDate());
        QCOMPARE(record.value("tab_max").toInt(), 30);
        QCOMPARE(record.value("tab_ulk_max").toInt(), 30);

        test::Replacements replacements(os::Registry::hiveFile(os::Hive::User));
        {
            ZDrovAppInfoCollectMgr nextRun;
            countTabs(nextRun);
            nextRun.sendTabCoexistInfo();
        }
        QCOMPARE(replacements.count(), 0);
    }

    void savesThatFailOrNeverEndAreReported()
    {
        using Saves = ZDrovSaveFileSourceInfoCollectMgr;
        const test::TabbedWindow window;
        auto *page = qobject_cast<ZDrovArdoPage *>(window->centralArea()->addPage(ZDrovPage::pageCalq));
        QVERIFY(page);
        Saves *saves = page->getSaveFileSourceInfoCollectMgr();

        saves->processSaveFileInfo(Saves::SaveFailed, {{"file", "never started"}});
        saves->processSaveFileInfo(Saves::SaveStarted, {{"file", "fails"}, {"stage", 1}});
        saves->processSaveFileInfo(Saves::SaveStage, {{"stage", 2}});
        saves->processSaveFileInfo(Saves::SaveFailed, {});
        Saves::sendStoredSaveFileInfo();
        saves->processSaveFileInfo(Saves::SaveStarted, {{"file", "succeeds"}});
        saves->processSaveFileInfo(Saves::SaveEnded, {});
        Saves::sendStoredSaveFileInfo();
        saves->processSaveFileInfo(Saves::SaveStarted, {{"file", "hangs"}});
        Saves::sendStoredSaveFileInfo();
        Saves::sendStoredSaveFileInfo();

        QCOMPARE(
            test::postedEvents("doc_save_failed"),
            (QList<QVariantMap>{{{"code", "1"}, {"rparch", "win"}, {"mode", "0"}, {"file", "fails"}, {"stage", "2"}},
                                {{"code", "0"}, {"rparch", "win"}, {"mode", "0"}, {"file", "hangs"}}}));
    }

    void windowModeIsReportedOncePerApplication()
    {
        const int before = test::postedEvents("ardo_modestyle").size();
        ZDrovIndependentInfoCollectMgr collector;
        for (int round = 0; round < 2; ++round) {
            collector.sendIndepententModeStartupInfo();
            collector.sendIndepententModeComponentLaunch(ZDrovPage::pageSlyd);
        }
        QCOMPARE(test::postedEvents("ardo_modestyle").mid(before),
                 (QList<QVariantMap>{{{"timing", "open"}, {"mode", "merge"}, {"apptype", "ardooffice"}},
                                     {{"timing", "open"}, {"mode", "merge"}, {"apptype", "slyd"}}}));
    }

    void startPageEventsCarryTheCallersFields()
    {
        const QHash<QString, QString> fields{{"type", "faketab"}, {"id", "7"}, {"action", "show"}};
        drovApp->getCloudCollectInfoMgr()->sendStartPageCollectInfo("zdrovane_tab_launch", fields);
        drovApp->getCloudCollectInfoMgr()->sendStartPageCollectInfo("zdrovane_tab_launch", {});
        QCOMPARE(test::postedEvents("zdrovane_tab_launch"),
                 (QList<QVariantMap>{{{"type", "faketab"}, {"id", "7"}, {"action", "show"}}, {}}));
    }
};

DROV_APP_TEST_MAIN(TestUsageStatistics, test::ShellApplication)
#include "tst_usagestatistics.moc"
