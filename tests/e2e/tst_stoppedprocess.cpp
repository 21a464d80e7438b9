// A process that a test stops to stand for a hung one.

#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QStandardPaths>

#include <csignal>

class TestStoppedProcess : public QObject
{
    Q_OBJECT

private slots:
    // A process that hangs in its own code holds nothing of the display; one stopped while it held the display to
    // itself would stop every other program on the screen as well.
    void leavesTheDisplayToTheOthers()
    {
        test::Peer holder("peer_displayholder");
        // While it waits for its input.
        QVERIFY(test::stopProcess(holder.processId()));
        test::signalProcess(holder, SIGCONT);
        constexpr int Stops = 3;
        for (int stop = 0; stop < Stops; ++stop) {
            holder.sendLine("take");
            // With no look at the display meanwhile, which would wait for it.
            QVERIFY(holder.waitForReadyRead(test::Patience) && holder.readLine() == "held\n");
            // It lets go a moment after it goes on.
            holder.sendLine("go");
            QVERIFY(test::stopProcess(holder.processId()));
            QProcess question;
            question.start(QStandardPaths::findExecutable("xdotool"), {"getmouselocation"});
            QVERIFY2(question.waitForFinished(test::Patience), "the display answers nobody");
            QCOMPARE(question.exitCode(), 0);
            test::signalProcess(holder, SIGCONT);
        }
    }

    // Whether the process would hold the display once stopped cannot be told while another does: it runs on.
    void leavesAProcessRunningWhileAnotherHoldsTheDisplay()
    {
        test::Peer holder("peer_displayholder"), other("peer_displayholder");
        holder.sendLine("take");
        QVERIFY(holder.waitForReadyRead(test::Patience) && holder.readLine() == "held\n");
        const bool stopped = test::stopProcess(other.processId());
        const bool running = !test::isStopped(other.processId());
        holder.sendLine("go");
        QVERIFY(!stopped);
        QVERIFY(running);
    }

    void refusesAProcessThatIsGone()
    {
        test::Peer holder("peer_displayholder");
        const qint64 pid = holder.processId();
        holder.killHard();
        QVERIFY(!test::stopProcess(pid));
        // The id of a process that has not started, which the system reads as this test's own group.
        QVERIFY(!test::stopProcess(0));
    }
};

DROV_GUI_TEST_MAIN(TestStoppedProcess)
#include "tst_stoppedprocess.moc"
