#include "support/peer.h"
#include "support/testmain.h"
#include "zrt/settings.h"

class ZrptTest : public QObject
{
    Q_OBJECT

    static int countAfterOrderlyRun()
    {
        test::Peer run("peer_reportedrun");
        run.sendLine("quit");
        return run.awaitExit() == 0 ? zrt::ZCommonSettings().value("zrpt/AbnormalEnds").toInt() : -1;
    }

private slots:
    void countsAKilledRunOnce()
    {
        test::Peer victim("peer_reportedrun");
        QCOMPARE(victim.nextLine(), "running");
        QCOMPARE(countAfterOrderlyRun(), 0);
        victim.killHard();
        QCOMPARE(countAfterOrderlyRun(), 1);
        QCOMPARE(countAfterOrderlyRun(), 1);
    }
};

DROV_TEST_MAIN(ZrptTest)
#include "tst_zrpt.moc"
