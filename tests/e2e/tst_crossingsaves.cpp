#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/stoppingwriter.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "twoshells.h"

#include <csignal>

// Two shells of one user edit one document. Each learns of the other's save as its user comes back to the text. A
// save that comes while the other shell's save of it is under way, as one whose process stands still on the way,
// neither crosses it nor is lost under it: it is refused and says why, and the next one asks before it replaces the
// version that the other shell put in place.

class TestCrossingSaves : public QObject
{
    Q_OBJECT

private slots:
    // The user who comes back to the text learns that the other shell's save has written the file, before typing into
    // the older version, and the notice goes once this window has saved its own.
    void aDocumentTellsOfAnotherShellsSave()
    {
        test::SuiteRun run;
        const QString document = test::documentOf(run, "c.docx", "saved");
        QProcess *first = run.start({document});
        QVERIFY2(first && run.awaitEditing("saved"), qPrintable(run.describeScreen()));
        const qint64 a = first->processId();
        const qint64 b = test::typeInSecondShell(run, a, document);
        QVERIFY2(b != 0, qPrintable(run.describeScreen()));
        test::pressKeys("ctrl+s");
        E2E_VERIFY(test::readFile(document) == "bee saved");

        const QString told = "“c.docx” has been changed by another program since this window read or saved it: "
                             "saving asks before it replaces that version.";
        QVERIFY(!run.find("QLabel", told));
        QVERIFY(test::turnToShell(run, a) && run.click("QPlainTextEdit", "saved") && run.awaitEditing("saved"));
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        test::pressKeys("ctrl+Home");
        run.type("ay ");
        QVERIFY(run.awaitEditing("ay saved"));
        test::pressKeys("ctrl+s");
        QVERIFY(run.await("QLabel", "“c.docx” was changed by another program")
                && run.click("QAbstractButton", "Replace"));
        E2E_VERIFY(test::readFile(document) == "ay saved");
        E2E_VERIFY(!run.find("QLabel", told));
    }

    void aSaveWaitsForAnotherShellsSaveOfTheFile_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("stopped before its look at the file") << "check";
        QTest::newRow("stopped before its file takes its place") << "place";
    }
    void aSaveWaitsForAnotherShellsSaveOfTheFile()
    {
        QFETCH(QString, step);
        test::SuiteRun run;
        const QString document = test::documentOf(run, "c.docx", "saved");
        const test::StoppingWriter started = test::startStoppingBefore(run, document, "saved", step);
        QVERIFY2(started.shell, qPrintable(run.describeScreen()));
        const qint64 a = started.shell->processId();
        const qint64 writer = started.writer;
        const qint64 b = test::typeInSecondShell(run, a, document);
        QVERIFY2(b != 0, qPrintable(run.describeScreen()));

        QVERIFY(test::turnToShell(run, a) && run.click("QPlainTextEdit", "saved") && run.awaitEditing("saved"));
        test::pressKeys("ctrl+Home");
        run.type("ay ");
        QVERIFY(run.awaitEditing("ay saved"));
        test::pressKeys("ctrl+s");
        E2E_VERIFY(test::isStopped(writer));
        // Still as it was after the first shell's look at it.
        QCOMPARE(test::readFile(document), "saved");

        QVERIFY(test::turnToShell(run, b) && run.click("QPlainTextEdit", "bee saved"));
        QVERIFY(run.awaitEditing("bee saved"));
        test::pressKeys("ctrl+s");
        QVERIFY2(run.await("QLabel", "“c.docx” could not be saved")
                     && run.await("QLabel", "Another window is saving this file. Try again in a moment."),
                 qPrintable(run.describeScreen()));
        QVERIFY(run.click("QAbstractButton", "OK"));
        QCOMPARE(test::readFile(document), "saved");

        QVERIFY(test::signalProcessId(writer, SIGCONT));
        E2E_VERIFY(test::readFile(document) == "ay saved");
        QVERIFY(run.awaitEditing("bee saved"));
        test::pressKeys("ctrl+s");
        QVERIFY2(run.await("QLabel", "“c.docx” was changed by another program"), qPrintable(run.describeScreen()));
        QVERIFY(run.click("QAbstractButton", "Cancel"));
        QCOMPARE(test::readFile(document), "ay saved");
    }
};

DROV_GUI_TEST_MAIN(TestCrossingSaves)
#include "tst_crossingsaves.moc"
