#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// The optional modules that the shell reaches by name, none of which it needs for a start, and the web engine.
const QStringList OptionalLibraries = {"libzdrovappmarket.so",      "libzskerrit.so",         "libzcefpreload.so",
                                       "libzembeddrovpage.so",      "libzcreatefilepanel.so", "libphoto2pdf.so",
                                       "libzwebintegratedpanel.so", "libpanelstandin.so",     "libQt5WebEngineCore.so"};

QStringList mappedOptionalLibraries(qint64 pid)
{
    const QByteArray maps = test::readFile(QString("/proc/%1/maps").arg(pid));
    QStringList mapped;
    for (const QString &library : OptionalLibraries) {
        if (maps.contains("/" + library.toUtf8()))
            mapped << library;
    }
    return mapped;
}

QString tabListCount(const test::SuiteRun &run)
{
    return run.find("ZDrovTabFileListButton").text;
}

} // namespace

class TestAbsentModules : public QObject
{
    Q_OBJECT

private slots:
    void theShellRunsWithoutItsOptionalModules()
    {
        test::SuiteRun run;
        // The tab list's button shows its count as a number.
        test::setSwitches({{"TabFileListButtonCount", true}});
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QVERIFY(run.await("ZDrovTabFileListButton"));

        // The cross-device entry's delayed attempt comes after 2 s, the preload at the first idle moment: by 10 s
        // either would have loaded its module.
        QTest::qWait(10'000);
        QCOMPARE(mappedOptionalLibraries(shell->processId()), QStringList());
        QCOMPARE(run.tabs(), QStringList());
        QCOMPARE(tabListCount(run), "");
        run.savePicture("absent-modules-start");

        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("a"));
        E2E_COMPARE(tabListCount(run), "1");

        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.click("new-calq") && run.awaitEditing(""));
        E2E_COMPARE(run.tabs(), QStringList({"a.docx", "Workbook1"}));
        E2E_COMPARE(tabListCount(run), "2");
        run.savePicture("absent-modules-documents");
        QCOMPARE(mappedOptionalLibraries(shell->processId()), QStringList());

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestAbsentModules)
#include "tst_absentmodules.moc"
