#include "os/paths.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDir>

class ZrptTest : public QObject
{
    Q_OBJECT

    static int abnormalEnds() { return zrt::ZCommonSettings().value("zrpt/AbnormalEnds").toInt(); }

    static int countAfterOrderlyRun()
    {
        test::Peer run("peer_reportedrun");
        run.sendLine("quit");
        return run.awaitExit() == 0 ? abnormalEnds() : -1;
    }

    static QStringList marks() { return QDir(os::cacheDir() + "/runs").entryList(QDir::Files); }

private slots:
    void init()
    {
        QDir(os::cacheDir() + "/runs").removeRecursively();
        zrt::ZCommonSettings().remove("zrpt");
    }

    void countsAKilledRunOnce_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("its own mark") << QStringList();
        QTest::newRow("the mark of an earlier version") << QStringList{"qlockfile"};
    }

    void countsAKilledRunOnce()
    {
        QFETCH(QStringList, arguments);
        test::Peer victim("peer_reportedrun", arguments);
        QCOMPARE(victim.nextLine(), "running");
        QCOMPARE(countAfterOrderlyRun(), 0);
        QCOMPARE(marks().size(), 1);
        victim.killHard();
        QCOMPARE(countAfterOrderlyRun(), 1);
        QCOMPARE(countAfterOrderlyRun(), 1);
        QCOMPARE(marks(), QStringList());
    }
};

DROV_TEST_MAIN(ZrptTest)
#include "tst_zrpt.moc"
