#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QElapsedTimer>

// The edition whose recent files the document centre keeps: the shell's start page lists what the cloud service
// holds for the account, with the real programs.

namespace {

// What the start page may take to show its list once it is there: it asks nobody who could keep it waiting.
constexpr int PromptMs = 1000;

using test::OwnProcess;

void chooseDocumentCentreEdition()
{
    test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}},
                       {"DomainCfgs", QJsonObject{{"CfgV7Url", "http://127.0.0.1:9/v7"}}}});
}

/// The paths that the start page's recent list shows, top to bottom.
QStringList recentRows(const test::SuiteRun &run)
{
    QStringList paths;
    for (const test::Seen &row : run.findAll("Row"))
        paths << row.text;
    return paths;
}

bool showStartPage(const test::SuiteRun &run)
{
    const test::Seen start = run.findAll("ZDrovTab").value(0);
    return start && run.click("ZDrovTab", start.text) && run.await("ZStartPage");
}

bool quit(test::SuiteRun &run, QProcess &shell)
{
    return run.click("ZDrovCloseButton") && test::SuiteRun::awaitExit(shell) == 0;
}

} // namespace

class TestDocumentCentre : public QObject
{
    Q_OBJECT

private slots:
    // A local file that a document process has opened is the account's record at the service: the list shows it
    // once, after a second opening and after a restart of the shell too.
    void anOpenedFileIsListedOnce()
    {
        test::SuiteRun run;
        chooseDocumentCentreEdition();
        test::askForForcedLogin();
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        const QString path = run.path("a.docx");
        test::writeFile(path, "first words");

        QProcess &shell = run.launch();
        test::signInWithLoginForm(run);
        QVERIFY(run.await("ZStartPage"));
        QVERIFY(recentRows(run).isEmpty());
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("first words"));
        QVERIFY(showStartPage(run));
        E2E_COMPARE(recentRows(run), QStringList{path});
        QVERIFY(quit(run, shell));

        QProcess *again = run.start();
        QVERIFY(again && run.await("ZStartPage"));
        E2E_COMPARE(recentRows(run), QStringList{path});
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("first words"));
        QVERIFY(showStartPage(run));
        QTest::qWait(500);
        E2E_COMPARE(recentRows(run), QStringList{path});
        QVERIFY(quit(run, *again));
    }

    // The list is the service's: with the service gone it is empty from the first showing on, though the account
    // has a record, and nothing waits for it.
    void withoutTheServiceTheListIsEmptyAtOnce()
    {
        test::SuiteRun run;
        chooseDocumentCentreEdition();
        test::askForForcedLogin();
        OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        test::writeFile(run.path("a.docx"), "first words");
        QProcess &shell = run.launch();
        test::signInWithLoginForm(run);
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("first words"));
        QVERIFY(showStartPage(run));
        E2E_COMPARE(recentRows(run), QStringList{run.path("a.docx")});
        QVERIFY(quit(run, shell));
        QVERIFY(test::runCloudService({"quit"}));
        QVERIFY(service->waitForFinished(test::Patience));

        run.uninstall(os::programName(os::Program::CloudService));
        QElapsedTimer started;
        started.start();
        QProcess *again = run.start();
        QVERIFY(again && run.await("ZStartPage"));
        QVERIFY2(started.elapsed() < test::Patience / 2, qPrintable(QString::number(started.elapsed())));
        QVERIFY(recentRows(run).isEmpty());
        QTest::qWait(PromptMs);
        QVERIFY(recentRows(run).isEmpty());
        QVERIFY(run.processes("serve").isEmpty());
        QVERIFY(quit(run, *again));
    }
};

DROV_GUI_TEST_MAIN(TestDocumentCentre)
#include "tst_documentcentre.moc"
