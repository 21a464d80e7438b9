#include "os/namedmutex.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

// The shell's window answers while its log waits for the disk, as a slow one makes it, and what it logged meanwhile is
// written once the disk answers again.

class TestHeldLogWrites : public QObject
{
    Q_OBJECT

private slots:
    void theWindowAnswersWhileTheLogWaitsForTheDisk()
    {
        test::SuiteRun run;
        os::NamedMutex disk(QStringLiteral("zdrovane/held log"));
        QVERIFY(disk.tryLock(0));
        run.environment().insert("ZDROVANE_STOP_BEFORE", "held log");
        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        // A new document logs as its tab opens, and its keys pass through the shell.
        QVERIFY(run.click("QWidget", "Document") && run.awaitEditing(""));
        run.type("waiting");
        QVERIFY(run.awaitEditing("waiting"));
        QVERIFY(test::shellLines(run, "ZDrovMainWindow::notifyNewFiles").isEmpty());

        disk.unlock();
        E2E_VERIFY(test::shellLines(run, "ZDrovMainWindow::notifyNewFiles").size() == 1);
    }
};

DROV_GUI_TEST_MAIN(TestHeldLogWrites)
#include "tst_heldlogwrites.moc"
