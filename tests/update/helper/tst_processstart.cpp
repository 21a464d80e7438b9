#include "dozovov/core/zxloggerlite.h"
#include "os/opener.h"
#include "os/paths.h"
#include "os/programs.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "update/helper/openurlasync.h"
#include "update/helper/processstart.h"
#include "update/helper/zsafestartrequest.h"

class TestProcessStart : public QObject
{
    Q_OBJECT

    static QStringList announcements()
    {
        return QProcessEnvironment::systemEnvironment().keys().filter("_z_Scenario_t_");
    }

private slots:
    void cleanup() { QCOMPARE(announcements(), QStringList()); }

    void onlyElevationsAreAnnounced()
    {
        QVERIFY(!buildSafeStartRequest("P", "/any/zalmisc", "").key.isEmpty());
        QVERIFY(buildSafeStartRequest("P", "/zalmisc/other", "-user=Admin").key.isEmpty());
    }

    void requestsShareAKeyAndAreWithdrawnByTheirWholeName()
    {
        ZSafeStartRequest longer, shorter;
        longer.key = "100";
        longer.name = "&&P_10";
        shorter.key = "200";
        shorter.name = "&&P_1";
        longer.args = shorter.args = "-User=Admin";
        updatePendingSafeStarts(longer, false);
        updatePendingSafeStarts(shorter, false);
        QCOMPARE(qgetenv("_z_Scenario_t_100"), "&&P_10&&P_1");

        const ZSafeStartRequest moved = std::move(longer);
        longer = {};
        shorter = {};
        QCOMPARE(qgetenv("_z_Scenario_t_"), "100");
        QCOMPARE(qgetenv("_z_Scenario_t_100"), "&&P_10");
        QCOMPARE(announcements().size(), 3);
    }

    void anElevatedProgramInheritsItsAnnouncement()
    {
        const QTemporaryDir folder;
        QVERIFY(startProcessElevated(os::installDir() + "/peer_startrecorder", {"out", "-User=Admin"}, folder.path()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath("out")), test::Patience);
        const QString inherited = test::readFile(folder.filePath("out"));
        QVERIFY(inherited.contains(QRegularExpression(R"(_t_\d+&&ZSafeStartElevated_\d+=out -User=Admin)")));
    }

    void aFailedStartIsLoggedAndLeavesThePid()
    {
        qint64 pid = 42;
        runProcess("/missing", "a b", &pid);
        QCOMPARE(pid, 42);
        QVERIFY(test::loggedBytes().contains("RunProcess fail"));
        QVERIFY(!startProcessElevated("/missing", {"-User=Admin"}));
    }

    void onlyTheMakersFilesVerify()
    {
        QVERIFY(verifyFileCertSign(os::libraryPath("zrpt")));
        QVERIFY(!verifyFileCertSign(os::executablePath()));
    }

    void anAddressIsOpenedOffTheCallingThread()
    {
        QString opened;
        QThread *thread = nullptr;
        os::setOpener([&](const QString &target) {
            opened = target;
            thread = QThread::currentThread();
            return false;
        });
        QVERIFY(openUrlAsync(QUrl("https://b.test/")));
        QThreadPool::globalInstance()->waitForDone();
        os::setOpener({});
        QCOMPARE(opened, "https://b.test/");
        QVERIFY(thread != QThread::currentThread());
    }
};

DROV_TEST_MAIN(TestProcessStart)
#include "tst_processstart.moc"
