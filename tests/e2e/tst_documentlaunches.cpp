#include "os/programs.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <csignal>

namespace {

/// The programs of the run that are shells, document processes and services aside.
int shells(const test::SuiteRun &run)
{
    const QList<qint64> programs = run.processes();
    return int(std::count_if(programs.begin(), programs.end(), [](qint64 pid) {
        return QFileInfo(QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName()
               == os::programName(os::Program::Launcher);
    }));
}

QString textsOf(const test::SuiteRun &run, qint64 pid)
{
    QStringList texts;
    for (const test::Seen &widget : run.findAll("QWidget")) {
        if (widget.pid == pid)
            texts << widget.text;
    }
    return texts.join(' ');
}

} // namespace

class TestDocumentLaunches : public QObject
{
    Q_OBJECT

private slots:
    void secondLaunchHandsOverAnyName()
    {
        const QStringList names = {"two words.docx", "it's \"quoted\".docx", "a|b.docx",       "this&that.docx",
                                   "why?.docx",      "100%25 %1.docx",       "Grüße 文档.docx"};
        test::SuiteRun run;
        for (const QString &name : names)
            test::writeFile(run.path("other folder/" + name), name.toUtf8());
        QVERIFY(run.start() && run.await("ZStartPage"));

        QCOMPARE(run.awaitExit(run.launch(names, run.path("other folder"))), 0);
        E2E_COMPARE(run.tabs(), names);
        for (const QString &name : names)
            QVERIFY2(run.click("ZDrovTab", name) && run.awaitEditing(name), qPrintable(name));
    }

    // A link far longer than a page of memory reaches the running shell whole, and no second shell starts for it.
    void aTenThousandCharacterLinkGoesToTheRunningShell()
    {
        test::SuiteRun run;
        const QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QString link = "http://127.0.0.1:9/report?q=";
        link += QString(10'000 - link.size(), u'a');

        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        // The shell asks how to open an address that names no kind of document.
        QCOMPARE(run.await("ZDrovaneOpenSelectorDlg").pid, shell->processId());
        QVERIFY(!test::shellLines(run, "readMemory:").filter(link).isEmpty());
        QCOMPARE(shells(run), 1);
    }

    // A request that the channel can never carry is refused with a message, and no second shell starts for it either.
    void aRequestTooLongForTheChannelIsRefusedWithAMessage()
    {
        test::SuiteRun run;
        QVERIFY(run.start() && run.await("ZStartPage"));
        test::writeFile(run.path("a.docx"), "words");
        // Each value is as long as one argument can be, and every character of it takes three in the channel.
        const QString huge(130'000, u'%');

        QProcess &launch = run.launch({"/drovdockmsg=" + huge, "/smartdispatch_final=" + huge, "a.docx"});
        QCOMPARE(run.await("QMessageBox").pid, launch.processId());
        QVERIFY(textsOf(run, launch.processId())
                    .contains("The request is too long to be passed to the running ARDO Office, and has not been "
                              "carried out."));
        QVERIFY(run.click("QPushButton", "OK"));
        QCOMPARE(run.awaitExit(launch), 1);
        QCOMPARE(shells(run), 1);
        QVERIFY(run.tabs().isEmpty());
    }

    void independentModeGivesEachApplicationItsOwnShell()
    {
        test::SuiteRun run;
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/ardooffice/Application Settings"))
            .setValue("AppComponentMode", "drov_independ");
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.xlsx"), "numbers");
        QVERIFY(run.start({"/drovane", "/ardo", "a.docx"}) && run.awaitEditing("words"));

        run.launch({"/drovane", "/calq", "b.xlsx"});
        E2E_VERIFY(run.find("ZDrovTab", "b.xlsx") && !run.processes("--app=calq").isEmpty());
        QVERIFY(run.find("ZDrovTab", "b.xlsx").pid != run.find("ZDrovTab", "a.docx").pid);
    }

    void aNamesakeWorkbookGetsItsOwnShellAndLaterFilesOpen()
    {
        const QStringList files = {"x/a.xlsx", "y/a.xlsx", "b.xlsx"};
        test::SuiteRun run;
        for (const QString &file : files)
            test::writeFile(run.path(file), file.toUtf8());
        const QProcess *first = run.start(files);
        QVERIFY(first);
        QCOMPARE(run.await("ZDrovTab", "b.xlsx").pid, first->processId());
        E2E_COMPARE(run.tabs().count("a.xlsx"), 2);
        E2E_COMPARE(run.processes("--app=calq").size(), 2);
    }

    void launchesThatFindTheShellStoppedShareOneNewShell()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        QProcess *stopped = run.start();
        QVERIFY(stopped && run.await("ZStartPage"));
        QVERIFY2(test::stopProcess(stopped->processId()), "The shell did not stop");

        // Both give up on the stopped shell at about the same moment; one of them leads and gets both files.
        const QList<QProcess *> launches{&run.launch({"a.docx"}), &run.launch({"b.docx"})};
        E2E_COMPARE(run.sortedTabs(), QStringList({"a.docx", "b.docx"}));
        const auto runs = [](const QProcess *launch) { return launch->state() != QProcess::NotRunning; };
        E2E_COMPARE(std::count_if(launches.cbegin(), launches.cend(), runs), 1);
        QCOMPARE(run.findAll("ZDrovMainWindow").size(), 1);
        test::signalProcess(*stopped, SIGKILL);
    }

    void twoHundredFilesGetATabEachAndLoad()
    {
        test::SuiteRun run;
        QStringList names;
        for (int i = 0; i < 200; ++i) {
            names << QString("file %1.docx").arg(i);
            test::writeFile(run.path(names.last()), names.last().toUtf8());
        }
        QVERIFY(run.start() && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch(names)), 0);
        E2E_COMPARE(run.findAll("ZDrovTab").size(), names.size() + 1);

        // However many batches a long command arrives in, only the first brings a document to the front.
        QString current;
        E2E_VERIFY(names.contains(current = run.currentTab()));
        const int first = names.indexOf(current);
        for (int step = 0; step < names.size(); ++step) {
            const QString &name = names[(first + names.size() - step) % names.size()];
            QVERIFY2(run.awaitEditing(name), qPrintable(name));
            test::pressKeys("ctrl+shift+Tab");
        }
    }
};

DROV_GUI_TEST_MAIN(TestDocumentLaunches)
#include "tst_documentlaunches.moc"
