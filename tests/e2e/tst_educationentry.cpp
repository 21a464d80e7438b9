#include "educationapp.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

namespace {

constexpr char EducationText[] = "Education Workbench";

/// Gives the run's installation the app "eduworkbench" with a payload large enough that its check takes several turns
/// of the shell's event loop.
void installSlowlyCheckedApp(test::SuiteRun &run)
{
    test::installEducationApp(run, {{"payload.bin", QByteArray(2 * 1024 * 1024, 'e')}});
}

} // namespace

/// The 2024 bar's education entry, shown at start by its switch and setting: its click opens the workspace of the app
/// "eduworkbench" once the app has loaded, and the button goes either way.
class TestEducationEntry : public QObject
{
    Q_OBJECT

private slots:
    // An installation without the app has no workspace: the entry that the switch and setting ask for goes once the
    // catalogue has been read, in either bar.
    void withoutTheAppTheEntryGoes_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("entry");
        QTest::newRow("2024 bar") << false << QString("nav_eduworkbench");
        QTest::newRow("classic bar") << true << QString("eduworkbench");
    }

    void withoutTheAppTheEntryGoes()
    {
        QFETCH(bool, classic);
        QFETCH(QString, entry);
        test::SuiteRun run;
        test::showEducationEntry();
        if (classic)
            test::setSwitches({{"DrovTabBar2024", true}});
        QVERIFY(run.start());
        QVERIFY(run.await(classic ? "ZDrovTabBarImpl" : "ZDrovTabBar2024"));
        const QStringList tabs = run.tabs();
        E2E_VERIFY(!run.find(entry));
        QVERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        QCOMPARE(run.tabs(), tabs);
    }

    void aClickOpensTheWorkspaceOnceTheAppHasLoaded()
    {
        test::SuiteRun run({"educationpage"});
        test::showEducationEntry();
        installSlowlyCheckedApp(run);
        QVERIFY(run.start());
        QVERIFY(run.click("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        E2E_COMPARE(run.currentTab(), QString("App eduworkbench"));
        QVERIFY(test::shellLines(run, "App is not loaded.").isEmpty());
        const QVariantMap click{
            {"page_name", "ardoedu_topbar_ewbtab"}, {"is_login", "0"}, {"companyid", ""}, {"type", "0"}};
        E2E_COMPARE(test::recordsIn(run.path("../data/ardooffice/statistics/events.jsonl"), "name",
                                    "365zuz_button_click", "fields"),
                    QList<QVariantMap>{click});
    }

    // The classic bar finds the app in the catalogue that it has read for its tab.
    void theClassicTabOpensTheWorkspace()
    {
        test::SuiteRun run({"educationpage"});
        test::showEducationEntry();
        test::setSwitches({{"DrovTabBar2024", true}});
        test::installEducationApp(run);
        QVERIFY(run.start());
        QVERIFY(run.click("eduworkbench"));
        E2E_COMPARE(run.currentTab(), QString("App eduworkbench"));
        E2E_VERIFY(!run.find("eduworkbench"));
    }

    void anAppThatFailsItsCheckOpensNothing()
    {
        test::SuiteRun run({"educationpage"});
        test::showEducationEntry();
        installSlowlyCheckedApp(run);
        test::writeFile(run.path("../installation/modules/eduworkbench/payload.bin"), QByteArray(2 * 1024 * 1024, 'x'));
        QVERIFY(run.start());
        const QString start = run.currentTab();
        QVERIFY(run.click("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!test::shellLines(run, "App is not loaded.").isEmpty());
        QVERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        QCOMPARE(run.currentTab(), start);
        QVERIFY(!run.tabs().contains("App eduworkbench"));
    }
};

DROV_GUI_TEST_MAIN(TestEducationEntry)
#include "tst_educationentry.moc"
