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
    void withoutTheAppAClickOpensNothing()
    {
        test::SuiteRun run;
        test::showEducationEntry();
        QVERIFY(run.start());
        const QStringList tabs = run.tabs();
        QVERIFY(run.click("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!test::shellLines(run, "`ZAppMgr::getApp` returns nullptr.").isEmpty());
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
