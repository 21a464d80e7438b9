#include "diagnostics/trace/ztracefiles.h"
#include "diagnostics/trace/ztracememorygate.h"
#include "diagnostics/trace/ztraceretrypolicy.h"
#include "os/paths.h"
#include "os/programs.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>

class TraceClientTest : public QObject
{
    Q_OBJECT

private slots:
    // An installation of one program and the recording library.
    void init()
    {
        m_sandbox.emplace();
        QVERIFY(QDir().mkpath(m_sandbox->path("bin/modules")));
        QVERIFY(QFile::copy(os::installDir() + "/peer_tracing", m_sandbox->path("bin/RuRuriv.bin")));
        QVERIFY(QFile::link(os::libraryPath("tracerecorder"), m_sandbox->path("bin/modules/libzotel.so")));
        qputenv("LD_LIBRARY_PATH", test::peerLibraryPath());
    }

    void cleanup() { m_sandbox.reset(); }

    void startsFromTheOnlineConfigurationAndNextTimeFromFiles()
    {
        QCOMPARE(run("configure span"), "");
        QVERIFY(!QFile::exists(traceFolder() + "/.zotel_sec"));

        QCOMPARE(run("upload name configure span attribute shutdown stop"),
                 "set_resource_attr a 1|set_resource_attr a 2|set_security_config key table|set_upload_url up|"
                 "set_cdn_url cdn|uploader_start|init drovane|set_sampling_config all|uploader_start|span s|end|"
                 "set_resource_attr a 3|trace_shutdown|uploader_stop");
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QVERIFY(!(QFile::permissions(traceFolder() + "/.zotel_sec") & others));

        QCOMPARE(run("span"), "set_security_config key table|set_upload_url up|set_resource_attr a 3|"
                              "set_resource_attr a 3|init pdf|span s|end");
    }

    void followsTheSwitches_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("calls");
        const QStringList on{".zotel_enabled"};

        QTest::newRow("disabled wins") << on + QStringList{".zotel_disabled"} << "name upload span"
                                       << "";
        QTest::newRow("short of memory") << QStringList() << "starve name upload span"
                                         << "";
        QTest::newRow("an optional span starts nothing") << on << "optional"
                                                         << "";
        QTest::newRow("an exception is swallowed") << on << "throw span"
                                                   << "init pdf|span s|end";
        QTest::newRow("stopped") << on << "hold shutdown span"
                                 << "init pdf|span held|trace_shutdown|end";
        QTest::newRow("restarted") << on << "shutdown name span"
                                   << "trace_shutdown|init drovane|span s|end";
    }

    void followsTheSwitches()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, steps);
        for (const QString &file : files)
            test::writeFile(traceFolder() + '/' + file, {});
        QTEST(run(steps), "calls");
    }

    void worksWithoutTheLibraries()
    {
        QVERIFY(QFile::remove(m_sandbox->path("bin/modules/libzotel.so")));
        QCOMPARE(run("name configure upload span shutdown stop log"), "0");
    }

    void backsOffAndGivesUp()
    {
        ZTraceRetryPolicy policy;
        qint64 now = 0;
        for (qint64 delay = 5000; delay < 5000 << 12; delay *= 2) {
            QVERIFY(!policy.isBlocked(now));
            policy.recordFailure(now);
            now += delay;
            QVERIFY(policy.isBlocked(now - 1));
        }
        policy.recordFailure(now);
        QVERIFY(policy.isBlocked(now * 1000));
        policy.reset();
        QVERIFY(!policy.isBlocked(0));
    }

    void gatesOnMemory()
    {
        traceSetMemoryThresholds(INT32_MAX, INT32_MAX);
        QCOMPARE(traceMemoryGate().reason, ZTraceMemoryGate::AvailableTooLow);
        traceSetMemoryThresholds(-1, INT32_MAX);
        QCOMPARE(traceMemoryGate().reason, ZTraceMemoryGate::TotalTooLow);
        QVERIFY(!writeTraceEnabledFile());
        QCOMPARE(run("name span"), "");

        traceSetMemoryThresholds(1, 0);
        QVERIFY(writeTraceEnabledFile());
        QCOMPARE(test::readFile(traceFolder() + "/.zotel_mem_threshold"), "1048576\n0\n");
    }

    // The trace's marks are kept only in a folder of the suite's own: a link in the place of the suite's folder, which
    // may lead to a folder of the user's, is left as it is, and nothing is written where it leads.
    void writesNoMarkThroughALinkInPlaceOfTheSuitesFolder()
    {
        const test::LinkToUsersFolder link(zrt::dirs::officeHome());
        QVERIFY(link.made());
        traceSetMemoryThresholds(1, 0);

        QVERIFY(!writeTraceEnabledFile());
        QVERIFY(!writeTraceMemoryThresholds(1, 0));
        QVERIFY2(link.leftAsItIs(), qPrintable(link.state()));
    }

    void readsDamagedFilesLeniently()
    {
        const auto thresholds = [](const QByteArray &text) {
            test::writeFile(traceFolder() + "/.zotel_mem_threshold", text);
            quint64 available = 0;
            quint64 total = 0;
            return readTraceMemoryThresholds(available, total) ? QString("%1/%2").arg(available).arg(total) : "none";
        };
        QCOMPARE(thresholds(" 1073741824 0"), "1073741824/0");
        QCOMPARE(thresholds("12\n"), "none");
        QCOMPARE(thresholds("much more"), "none");
        QCOMPARE(thresholds(QByteArray(44, ' ') + "1 234"), "1/2");

        test::writeFile(traceFolder() + "/.zotel_resource_attrs", "junk\n\x01x\nk\x01v\x01w");
        QCOMPARE(readTraceResourceAttrs(), ZTraceAttributes({{"", "x"}, {"k", "v\x01w"}}));
    }

private:
    QString run(const QString &steps)
    {
        QProcess program;
        program.start(m_sandbox->path("bin/RuRuriv.bin"), steps.split(' '));
        if (!program.waitForFinished(test::Patience) || program.exitStatus() != QProcess::NormalExit
            || program.exitCode() != 0) {
            return "failed: " + program.readAllStandardError();
        }
        return program.readAllStandardOutput().trimmed().replace('\n', '|');
    }

    std::optional<test::Sandbox> m_sandbox;
};

DROV_TEST_MAIN(TraceClientTest)
#include "tst_traceclient.moc"
