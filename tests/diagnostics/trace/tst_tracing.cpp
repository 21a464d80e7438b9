#include "diagnostics/trace/zallogclient.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "diagnostics/trace/ztracefiles.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/paths.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/cloudfolders.h"

#include <QScopeGuard>

#include <functional>
#include <thread>

using Writing = std::function<bool()>;
Q_DECLARE_METATYPE(Writing)

// What the scopes leave in the files of the real libraries.
class TracingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(traceExportContext().isEmpty());
        traceSetServiceName("ardooffice");
        traceSetResourceAttr("os.type", "linux");
        traceSetGlobalAttr("ardo.account.id", "7");
        QVERIFY(traceIsTracing());
    }

    void recordsAttributesOnTheCurrentSpan()
    {
        {
            const ZTraceSpanScope outer("open", ZTraceKind::Operation);
            ZTraceSpanScope inner = startTraceSpanIfTracing("load");
            traceNumberAttr("size", std::numeric_limits<qint64>::min());
            inner.end();
            traceSetAttrString("path", QStringLiteral("Ü.docx"));
            traceRecordError(ZTraceError::Environment, nullptr);
        }
        QCOMPARE(span("load")["attributes"].toObject(),
                 QJsonObject({{"size", "-9223372036854775808"}, {"ardo.account.id", "7"}}));
        QCOMPARE(span("open")["attributes"]["path"].toString(), "Ü.docx");
        QCOMPARE(span("open")["errors"][0]["type"].toString(), "ENV_ABN");
        QCOMPARE(span("open")["resource"]["os.type"].toString(), "linux");
        QCOMPARE(span("load")["parentSpanId"], span("open")["spanId"]);
    }

    void carriesContexts()
    {
        QByteArray exported;
        {
            const ZTraceSpanScope origin("origin");
            exported = traceExportContext();
            traceStashContext(ZTraceStash::ShowDelay);
            ZTraceSpanScope("dialog", ZTraceKind::Operation, true).end();
            std::thread([] { traceMarker("other thread"); }).join();
            const ZTraceContextScope isolate(TraceIsolateContext);
            traceMarker("isolated");
        }
        {
            const ZTraceContextScope context(exported);
            traceMarker("restored");
        }
        traceMarker("detached");
        ZTraceSpanScope("stashed", ZTraceKind::Step, tracePopStashedContext(ZTraceStash::ShowDelay)).end();
        QVERIFY(tracePopStashedContext(ZTraceStash::ShowDelay).isEmpty());
        ZTraceSpanScope("garbled", ZTraceKind::Step, "00-zz").end();

        for (const char *child : {"restored", "stashed"}) {
            QCOMPARE(span(child)["parentSpanId"], span("origin")["spanId"]);
            QCOMPARE(span(child)["traceId"], span("origin")["traceId"]);
        }
        for (const char *root : {"dialog", "other thread", "isolated", "detached", "garbled"})
            QCOMPARE(span(root)["parentSpanId"], QJsonValue(""));
    }

    void writesTheCommonLog()
    {
        QVERIFY(zalLogWriteFmt(ZalLogLevel::Info, "", 0, "A::b", "zdrovane", "cmdLine:%s %d", "ü\n%s", 4));
        QVERIFY(!zalLogWriteFmt(ZalLogLevel::Debug, "", 0, "A::b", "zdrovane", "hidden"));
        const QByteArray log = test::readFile(QFileInfo(ZxLoggerLite::filePath()).dir().filePath("zallog.log"));
        QVERIFY2(log.endsWith(" Info [zdrovane] A::b: cmdLine:ü\\n%s 4\n"), log.constData());
    }

    void serverAddressesNeedTheSuitesApplication()
    {
        test::setSwitches({{"Servers", QJsonObject{{"account", "https://account.test"}}}});
        QCOMPARE(domainUrl("account"), QString());
    }

    void marksOnlyWhileThePerformanceToolIsOn()
    {
        const QString file = os::runtimeDir() + "/marks";
        {
            const ZPerfScope early("early");
            PerfProxy::PerfEnvInitImpl(file);
            ZPerfStepScope step("step");
            const ZPerfScope scope("scope", "detail");
            step.end();
        }
        PerfProxy::PerfEnvTermImpl();
        perfMarkBegin("late");

        QByteArrayList marks;
        for (const QByteArray &line : test::readFile(file).trimmed().split('\n'))
            marks << line.split('\t').mid(3).join(' ').trimmed();
        QCOMPARE(marks, QByteArrayList({"log-begin 1 step", "stub-begin 255 step", "log-begin 1 scope detail",
                                        "log-end 1 step", "stub-end 255 step", "log-end 1 scope detail"}));
    }

    // The tracer's files are its own: a link in the place of one, to a file of the user's, is not written through.
    // The user's file stays as it is.
    void theTracersFilesAreItsOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Writing>("write");
        const Writing thresholds = [] { return writeTraceMemoryThresholds(1, 2); };
        const Writing record = [] { return writeProtectedTraceFile("record"); };
        QTest::newRow("thresholds") << traceFolder() + "/.zotel_mem_threshold" << thresholds;
        QTest::newRow("record") << traceFolder() + "/.zotel_sec" << record;
    }

    void theTracersFilesAreItsOwn()
    {
        QFETCH(QString, name);
        QFETCH(Writing, write);
        const QTemporaryDir home;
        const test::UsersThings users(home.path());
        QVERIFY(QDir().mkpath(traceFolder()));
        QFile::remove(name);
        QVERIFY(test::putInPlace(name, test::InPlace::LinkToUsersFile, users));
        const auto removed = qScopeGuard([&name] { QFile::remove(name); });
        write();
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
    }

private:
    // Undefined unless exactly one span of the name was written.
    static QJsonValue span(const char *name)
    {
        QJsonArray found;
        for (const QByteArray &line : test::readFile(traceFolder() + "/drovane.jsonl").split('\n')) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            if (record["name"] == name)
                found.append(record);
        }
        return found.size() == 1 ? found.first() : QJsonValue(QJsonValue::Undefined);
    }
};

DROV_TEST_MAIN(TracingTest)
#include "tst_tracing.moc"
