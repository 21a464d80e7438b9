#include "os/systeminfo.h"
#include "plugins/flowmind/zflowmindloadbase.h"
#include "plugins/flowmind/zflowmindquery.h"
#include "plugins/flowmind/zflowmindworker.h"
#include "support/files.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A module's load object, as the page modules derive theirs.
class LoadObject : public ZFlowMindLoadBase
{
};

// Also counts the times that it has started, in the file beside it.
constexpr char FakeJava[] = R"(#!/bin/sh
echo started >> "$(dirname "$0")/starts"
printf 'Started Quillow'
sleep 0.3
echo 'Application on a port'
while :; do sleep 1; done
)";

class Worker : public ZFlowMindWorker
{
public:
    using ZFlowMindWorker::ZFlowMindWorker;
    using ZFlowMindWorkerBase::Run;
};

} // namespace

// The flowchart service: a running one is found among the user's own processes, else one is started once.
class TestFlowMind : public QObject
{
    Q_OBJECT

    QTemporaryDir m_bin;

    int starts() const { return QString::fromUtf8(test::readFile(m_bin.filePath("starts"))).count("started"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_bin.isValid());
        test::writeFile(m_bin.filePath("java"), FakeJava);
        QFile(m_bin.filePath("java")).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        qputenv("PATH", m_bin.path().toLocal8Bit() + ":" + qgetenv("PATH"));
    }

    void theCommandsNameNoShell()
    {
        QCOMPARE(ZFlowMindQuery::CommandArgs(), QStringList({"-u", QString::number(os::userId()), "-o", "args="}));
        // No runtime ships here, so the one on the search path serves.
        QCOMPARE(ZFlowMindWorker::javaProgram(), "java");
        const QStringList start = ZFlowMindWorker::CommandArgs();
        QCOMPARE(start.mid(0, 3), QStringList({"-Xms50m", "-Xmx400m", "-jar"}));
        QVERIFY(start[3].endsWith("/processon/ProcessOnArdoClient-0.0.1-SNAPSHOT.jar"));
    }

    // The marker comes in two pieces, which a search of each read alone would miss.
    void aWaitingStartSeesAMarkerInTwoReads()
    {
        Worker worker(nullptr);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(worker.Run(ZFlowMindWorkerBase::RequestSync));
        QVERIFY(elapsed.elapsed() < 10000);
        QVERIFY(!worker.Run(ZFlowMindWorkerBase::REQUESTTYPE(3)));
    }

    void anAnnouncedRequestStartsOneServiceThatOthersFind()
    {
        test::writeFile(m_bin.filePath("starts"), "");
        const int before = starts();
        auto first = std::make_unique<LoadObject>();
        QSignalSpy notices(first.get(), &ZFlowMindLoadBase::resultNotify);
        QVERIFY(first->ServiceRequest());
        // The query has its 2 s, then the start announces each read, the last with the marker.
        QTRY_VERIFY_WITH_TIMEOUT(first->isReady(), 20000);
        QCOMPARE(notices.last().first().toString(), "success");
        QCOMPARE(first->lastResult(), "success");
        QCOMPARE(starts(), before + 1);

        LoadObject second;
        QSignalSpy found(&second, &ZFlowMindLoadBase::resultNotify);
        QVERIFY(second.ServiceRequest());
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, 10000);
        QCOMPARE(found.first().first().toString(), "success");
        QVERIFY(second.isReady());
        QVERIFY(second.ServiceRequestSync());
        QCOMPARE(starts(), before + 1);

        // The service goes with the object that started it; one that waits then starts its own.
        first.reset();
        LoadObject third;
        QTRY_VERIFY_WITH_TIMEOUT(
            !QProcess::execute("sh", {"-c", "! ps -u $(id -u) -o args= | grep -q '[P]rocessOnArdoClient'"}), 10000);
        QVERIFY(third.ServiceRequestSync());
        QCOMPARE(starts(), before + 2);
    }

    void aPrivateServerNeedsNoService()
    {
        test::setSwitches({{"FlowMindPrivateServer", true}});
        const int before = starts();
        LoadObject load;
        QSignalSpy notices(&load, &ZFlowMindLoadBase::resultNotify);
        QVERIFY(load.ServiceRequestSync());
        QVERIFY(load.ServiceRequest());
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), "success");
        QCOMPARE(starts(), before);
        test::setSwitches({{"FlowMindPrivateServer", false}});
    }
};

DROV_TEST_MAIN(TestFlowMind)
#include "tst_flowmind.moc"
