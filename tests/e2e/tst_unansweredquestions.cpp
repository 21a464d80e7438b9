#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/spokenrun.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <csignal>

// The question whether to end a document's process that leaves a close unanswered, as the keys and a screen reader
// meet it, and as a quit meets it once for each stopped process.

class TestUnansweredQuestions : public QObject
{
    Q_OBJECT

private slots:
    // The keys alone answer the question: it has them as it comes, on Wait, which a screen reader hears of and which
    // Return and Escape choose, and Tab reaches End Program.
    void theKeysAnswerTheQuestion()
    {
        test::SpokenRun spoken;
        QVERIFY(spoken.ready());
        test::SuiteRun &run = *spoken.run;
        const auto heardLast = [&spoken] {
            QString heard;
            for (const test::AccessibleEvent &event : spoken.bus->events()) {
                if (event.kind == "focused")
                    heard = QString("%1 '%2'").arg(event.role, event.name);
            }
            return heard;
        };
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start({run.path("a.docx")});
        QVERIFY(shell && run.awaitEditing("words"));
        const auto writer = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY(test::stopProcess(writer));
        spoken.bus->listen();
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        for (const char *key : {"Return", "Escape"}) {
            QVERIFY2(run.await("unansweredProcessDialog"), qPrintable(run.describeScreen()));
            E2E_VERIFY(run.find("QAbstractButton", "Wait").is("focused"));
            QVERIFY2(QTest::qWaitFor([&] { return heardLast() == "push button 'Wait'"; }, test::Patience),
                     qPrintable(heardLast()));
            spoken.bus->clearEvents();
            test::pressKeys(key);
            E2E_VERIFY(!run.find("unansweredProcessDialog"));
            QVERIFY2(run.find("ZDrovTab", "a.docx"), key);
        }
        QVERIFY(run.await("unansweredProcessDialog"));
        const auto reached = [&] {
            test::pressKeys("Tab");
            return run.find("QAbstractButton", "End Program").is("focused");
        };
        QVERIFY2(QTest::qWaitFor(reached, 3000), qPrintable(run.describeScreen()));
        test::pressKeys("Return");
        QVERIFY(QTest::qWaitFor([writer] { return ::kill(writer, 0) != 0; }, test::Patience));
        E2E_VERIFY(run.tabs().isEmpty());
        shell->terminate();
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    // A quit that two stopped processes hold asks of each in turn, the second once its own close has waited, and ends
    // once both have been ended.
    void aQuitHeldByTwoProcessesAsksOfEachInTurn()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.xlsx"), "numbers");
        QProcess *shell = run.start({run.path("a.docx"), run.path("b.xlsx")});
        QVERIFY(shell && run.await("ZDrovTab", "b.xlsx") && run.await("ZDrovTab", "a.docx"));
        run.showTab("a.docx");
        QVERIFY(run.awaitEditing("words"));
        run.showTab("b.xlsx");
        const auto bothRun = [&] {
            return run.processes("--app=calq").size() == 1 && run.processes("--app=ardo").size() == 1;
        };
        QVERIFY2(QTest::qWaitFor(bothRun, test::Patience), qPrintable(run.describeScreen()));
        const auto writer = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        const auto sheets = pid_t(run.processes("--app=calq").value(0, INT_MAX));
        QVERIFY(test::stopProcess(writer) && test::stopProcess(sheets));
        shell->terminate();
        const test::Seen first = run.await("unansweredProcessDialog");
        QVERIFY2(first, qPrintable(run.describeScreen()));
        QVERIFY(run.click("QAbstractButton", "End Program"));
        const auto second = [&] {
            const test::Seen seen = run.find("unansweredProcessDialog");
            return seen && seen.window() != first.window();
        };
        QVERIFY2(QTest::qWaitFor(second, 40'000), qPrintable(run.describeScreen()));
        QVERIFY(run.click("QAbstractButton", "End Program"));
        QCOMPARE(run.awaitExit(*shell), 0);
        QVERIFY(::kill(writer, 0) != 0 && ::kill(sheets, 0) != 0);
    }
};

DROV_GUI_TEST_MAIN(TestUnansweredQuestions)
#include "tst_unansweredquestions.moc"
