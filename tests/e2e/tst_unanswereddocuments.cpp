#include "crashedshell.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/screencursor.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QElapsedTimer>
#include <QSet>

#include <atomic>
#include <csignal>
#include <thread>

// A close of a document's tab, of its window or of the whole shell, that its stopped process leaves unanswered: the
// user is told that the document does not answer, and either waits, and the close goes on once the process answers, or
// ends the process, and the close goes on at once, the unsaved text coming back from its backup at the next start.

namespace {

const QByteArray Unsaved = "unsaved saved";

} // namespace

class TestUnansweredDocuments : public QObject
{
    Q_OBJECT

private slots:
    void theUserWaitsOrEndsTheDocument_data()
    {
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("choice");
        for (const char *closed : {"tab", "window", "shell"}) {
            for (const char *choice : {"Wait", "End Program"})
                QTest::newRow(qPrintable(QString("%1 closed, %2").arg(closed, choice))) << closed << choice;
        }
        // The process answers while the question stands, which takes it away.
        QTest::newRow("tab closed, answered meanwhile") << "tab" << QString();
    }

    void theUserWaitsOrEndsTheDocument()
    {
        QFETCH(QString, closed);
        QFETCH(QString, choice);
        test::SuiteRun run;
        const QString document = run.path("b.docx");
        QProcess *shell = test::startTypedInto(run, document, Unsaved);
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        const auto writer = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY(test::stopProcess(writer));

        if (closed == "tab")
            QVERIFY(run.click("ZDrovTab", "b.docx", Qt::MiddleButton));
        else if (closed == "window")
            QVERIFY(run.click("ZDrovCloseButton"));
        else
            shell->terminate();
        QVERIFY2(run.await("unansweredProcessDialog"), qPrintable(run.describeScreen()));
        QVERIFY(run.find("ZDrovTab", "b.docx"));

        if (choice != "End Program") {
            if (!choice.isEmpty()) {
                QVERIFY(run.click("QAbstractButton", choice));
                E2E_VERIFY(!run.find("unansweredProcessDialog"));
                QVERIFY(run.find("ZDrovTab", "b.docx"));
            }
            // Once the process answers, the close goes on with the document's own question.
            QCOMPARE(::kill(writer, SIGCONT), 0);
            E2E_VERIFY(!run.find("unansweredProcessDialog"));
            QVERIFY(run.await("QDialog") && run.click("QAbstractButton", "Discard"));
            if (closed == "tab") {
                E2E_VERIFY(run.tabs().isEmpty());
                shell->terminate();
            }
            QCOMPARE(run.awaitExit(*shell), 0);
            QCOMPARE(test::readFile(document), "saved");
            return;
        }

        QVERIFY(run.click("QAbstractButton", choice));
        QVERIFY(QTest::qWaitFor([writer] { return ::kill(writer, 0) != 0; }, test::Patience));
        if (closed == "tab") {
            E2E_VERIFY(run.tabs().isEmpty());
            shell->terminate();
        }
        QCOMPARE(run.awaitExit(*shell), 0);
        QVERIFY(test::backupHolds(document, Unsaved));
        QCOMPARE(test::readFile(document), "saved");

        const qint64 next = run.launch().processId();
        E2E_VERIFY(run.find("ZDrovTab", "b.docx").pid == next);
        QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
        const auto shown = [&] {
            run.showTab("b.docx");
            return run.find("QPlainTextEdit").text == Unsaved;
        };
        QVERIFY2(QTest::qWaitFor(shown, test::Patience), qPrintable(run.describeScreen()));
    }

    // The close of a window whose stopped process leaves it unanswered: while it waits, the pointer says so and the
    // window follows the pointer, and once the close's watch gives up, the user is asked at once, not when the longer
    // wait for the process's answer runs out as well.
    void theWaitIsShownAndAskedAboutWhenTheCloseIsGivenUp()
    {
        test::SuiteRun run;
        constexpr int WatchMs = 3000;
        zrt::ZCommonSettings().setValue("heartbeat/timeout", WatchMs);
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start({run.path("a.docx")});
        QVERIFY(shell && run.awaitEditing("words"));
        const test::Seen button = run.await("ZDrovCloseButton");
        // Beside the caption buttons, on the shell's own header.
        const QPoint aside = button.rect.center() - QPoint(4 * button.rect.width(), 0);
        test::movePointer(aside);
        QVERIFY(run.await("ZDrovCloseButton"));
        const QImage untouched = test::grabScreen(button.rect);
        const quint32 plain = test::ScreenCursor().serial();
        const auto writer = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY(test::stopProcess(writer));

        const test::ScreenCursor cursor;
        std::atomic<bool> waiting{true};
        QSet<quint32> shown;
        quint32 before = 0;
        std::thread watcher([&] {
            const test::ScreenCursor watched;
            while (waiting)
                shown.insert(watched.serial());
        });
        QElapsedTimer asked;
        test::movePointer(button.rect.center());
        QTest::qWait(50);
        before = cursor.serial();
        asked.start();
        const bool clicked = run.click("ZDrovCloseButton");
        test::movePointer(aside);
        // The button has its own look again once the pointer has left it.
        const bool repainted =
            QTest::qWaitFor([&] { return test::grabScreen(button.rect) == untouched; }, WatchMs - 500);
        const bool question = bool(run.await("unansweredProcessDialog"));
        const qint64 elapsed = asked.elapsed();
        waiting = false;
        watcher.join();
        QVERIFY(clicked);
        QVERIFY2(repainted, "the close button kept the look of the pointer over it");
        QVERIFY2(!(shown - QSet<quint32>{before, plain}).isEmpty(),
                 "the pointer did not change while the close waited");
        QVERIFY2(question, qPrintable(run.describeScreen()));
        // The window's wait was given up on after the watch's time; the process's own wait is far longer.
        QVERIFY2(elapsed >= WatchMs && elapsed < 3 * WatchMs, qPrintable(QString::number(elapsed)));
        QVERIFY(run.find("ZDrovTab", "a.docx"));
        QVERIFY(run.click("QAbstractButton", "End Program"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    // The question does not come up over another: a stopped process's close that is asked again, after the user chose
    // to wait, meets the close's own watch, whose question stands when the wait is up. The user who chooses to wait
    // there is asked whether to end the process once the wait has run its time again, not at once.
    void theQuestionWaitsForTheOneThatStands()
    {
        test::SuiteRun run;
        zrt::ZCommonSettings().setValue("heartbeat/timeout", 1000);
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start({run.path("a.docx")});
        QVERIFY(shell && run.awaitEditing("words"));
        const auto writer = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY(test::stopProcess(writer));

        QVERIFY(run.click("ZDrovCloseButton"));
        E2E_VERIFY(!test::shellLines(run, "ZDrovCloseHanlderMonitorBase::setFinished false").isEmpty());
        // The close that was given up asks at once; the user waits on, and closes again.
        QVERIFY(run.await("unansweredProcessDialog") && run.click("QAbstractButton", "Wait"));
        E2E_VERIFY(!run.find("unansweredProcessDialog"));
        QVERIFY(run.click("ZDrovCloseButton") && run.await("forceCloseDialog"));
        E2E_VERIFY(!test::shellLines(run, "ZDrovUnansweredProcessPrompt::ask later").isEmpty());
        QVERIFY(!run.find("unansweredProcessDialog"));
        QVERIFY(run.click("QAbstractButton", "Wait"));
        QElapsedTimer asked;
        asked.start();
        QVERIFY2(run.await("unansweredProcessDialog"), qPrintable(run.describeScreen()));
        // Well after the answer, and within the wait.
        QVERIFY2(asked.elapsed() > 5'000, qPrintable(QString::number(asked.elapsed())));
        QVERIFY(run.click("QAbstractButton", "End Program"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestUnansweredDocuments)
#include "tst_unanswereddocuments.moc"
