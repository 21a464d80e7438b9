/*
 * Runs the suite with tracing turned on or off through a switch, a remote group and marker files,
 * then judges the result by the span files left in the trace folder. Both tests open and close one
 * document through the same helper, which returns to its caller after the processes are checked to
 * be gone. The lookup helpers read the folder again on each call, so they see what the latest run
 * wrote.
 */
#include "app/report/tracingsetup.h"
#include "diagnostics/trace/ztracefiles.h"
#include "support/remoteconfig.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

QStringList spanFiles()
{
    return QDir(traceFolder()).entryList({"*.jsonl"}, QDir::Files);
}

void removeSpanFiles()
{
    for (const QString &name : spanFiles())
        QFile::remove(traceFolder() + '/' + name);
}

// Reads one JSON object per line. Trimming first keeps the final newline from adding an empty
// object.
QList<QJsonObject> recordedSpans()
{
    QList<QJsonObject> spans;
    for (const QString &name : spanFiles()) {
        for (const QByteArray &line : test::readFile(traceFolder() + '/' + name).trimmed().split('\n'))
            spans << QJsonDocument::fromJson(line).object();
    }
    return spans;
}

// Returns the first match, or an empty object when no span matches, which callers can test with
// isEmpty().
QJsonObject findSpan(const char *key, const QJsonValue &value)
{
    for (const QJsonObject &span : recordedSpans()) {
        if (span[key] == value)
            return span;
    }
    return {};
}

void openDocumentAndClose(test::SuiteRun &run)
{
    test::writeFile(run.path("letter.docx"), "Dear reader");
    QProcess &shell = run.launch({"letter.docx"});
    QVERIFY(run.await("PageEdit"));
    QVERIFY(run.click("ZDrovCloseButton"));
    QCOMPARE(run.awaitExit(shell), 0);
    // The shell's exit alone is not enough: the document process writes spans too, and must be
    // gone before the files are read or removed.
    E2E_VERIFY(run.processes().isEmpty());
}

} // namespace

class TestTracedRun : public QObject
{
    Q_OBJECT

private slots:
    void bothProcessesWriteOneTraceUntilItIsTurnedOff()
    {
        test::SuiteRun run;
        test::setSwitches({{"ZotelTrace", true}});
        test::writeRemoteGroup(TraceConfigGroup, {{"feature_enabled", true}});
        openDocumentAndClose(run);

        const QJsonObject inDocument = findSpan("name", "document.openFiles");
        QVERIFY(!inDocument.isEmpty());
        // The link across processes: the document span names its parent by id, and that parent
        // must be a span of the shell, with the same trace id but another pid.
        const QJsonObject inShell = findSpan("spanId", inDocument["parentSpanId"]);
        QVERIFY(inShell["name"].toString().startsWith("drov."));
        QCOMPARE(inShell["traceId"], inDocument["traceId"]);
        QVERIFY(inShell["resource"]["process.pid"] != inDocument["resource"]["process.pid"]);
        QCOMPARE(inShell["resource"]["ardo.channel"].toString(), QString("1.1"));

        // The run that learns of it has started from the file already.
        test::writeRemoteGroup(TraceConfigGroup, {{"feature_enabled", false}});
        openDocumentAndClose(run);
        QVERIFY(!isTraceSwitchedOnByFile());
        // Spans of the earlier runs would otherwise fail the last check, which expects no files.
        removeSpanFiles();
        openDocumentAndClose(run);
        QCOMPARE(spanFiles(), QStringList());
    }

    void noSpansWhenOff_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::newRow("without the switch") << false;
        QTest::newRow("disabled by the user's file") << true;
    }

    void noSpansWhenOff()
    {
        QFETCH(bool, switchOn);
        test::SuiteRun run;
        test::setSwitches({{"ZotelTrace", switchOn}});
        test::writeRemoteGroup(TraceConfigGroup, {{"feature_enabled", true}});
        // With both marker files present the disabling one must win, and the enabling one must be
        // gone after the run.
        if (switchOn) {
            test::writeFile(traceFolder() + "/.zotel_disabled", {});
            test::writeFile(traceFolder() + "/.zotel_enabled", {});
        }
        openDocumentAndClose(run);
        QCOMPARE(spanFiles(), QStringList());
        QVERIFY(!QFile::exists(traceFolder() + "/.zotel_enabled"));
    }
};

DROV_GUI_TEST_MAIN(TestTracedRun)
#include "tst_tracedrun.moc"
