#include "os/paths.h"
#include "support/peer.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

    // A run killed as it made its mark leaves the mark's draft, locked by no one: the next start removes it without
    // counting it, and leaves a run's that is making its mark still.
    void removesTheDraftOfAKilledRunsMark()
    {
        const QString folder = os::cacheDir() + "/runs";
        QVERIFY(os::makePrivateDir(folder));
        const auto draft = [](const QByteArray &name) {
            const int file = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return file >= 0 && ::flock(file, LOCK_EX) == 0;
        };
        const QByteArray left = QFile::encodeName(folder + "/0a1b2c3d4e5f60718293a4b5c6d7e8f9.run.new");
        const QByteArray making = QFile::encodeName(folder + "/f9e8d7c6b5a4938271605f4e3d2c1b0a.run.new");
        test::StoppedChild killed([&] { return draft(left); });
        test::StoppedChild stopped([&] { return draft(making); });
        QVERIFY(killed.stopped());
        QVERIFY(stopped.stopped());
        killed.kill();

        QCOMPARE(countAfterOrderlyRun(), 0);
        QCOMPARE(marks(), QStringList{QFileInfo(QFile::decodeName(making)).fileName()});
        stopped.kill();
        QCOMPARE(countAfterOrderlyRun(), 0);
        QCOMPARE(marks(), QStringList());
    }
};

DROV_TEST_MAIN(ZrptTest)
#include "tst_zrpt.moc"
