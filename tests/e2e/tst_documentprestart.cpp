#include "os/paths.h"
#include "os/process.h"
#include "os/registry.h"
#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <csignal>

namespace {

/// How long a process that no shell takes may wait, well below the time it gives a shell that is slow to listen.
constexpr int PromptEndMs = 10'000;

/// The live children of a process, read from the kernel's own list, so that a child is seen as soon as it exists.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    for (const QString &thread : QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray list = test::readFile(QString("/proc/%1/task/%2/children").arg(pid).arg(thread));
        for (const QByteArray &child : list.split(' ')) {
            if (const qint64 id = child.toLongLong(); id != 0 && os::isProcessAlive(id))
                children << id;
        }
    }
    return children;
}

/// The document process that the launch has started together with the shell; 0 when none comes.
qint64 awaitPrestarted(const QProcess &launch)
{
    qint64 found = 0;
    const auto started = [&] {
        found = childrenOf(launch.processId()).value(0);
        return found != 0;
    };
    return QTest::qWaitFor(started, test::Patience) ? found : 0;
}

bool isPrestarted(qint64 pid)
{
    return os::processArguments(pid).contains("--prestart=1");
}

} // namespace

/// A first launch with a document starts its process while the shell starts, and the shell takes that process over.
class TestDocumentPrestart : public QObject
{
    Q_OBJECT

private slots:
    void theFileOpensOnceInTheProcessThatTheLaunchStarted()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.xlsx"), "cells");
        QProcess &shell = run.launch({"a.docx", "b.xlsx"});
        const qint64 prestarted = awaitPrestarted(shell);
        // A child is seen as soon as it is forked, before it runs the document program.
        QVERIFY(prestarted != 0);
        QTRY_VERIFY_WITH_TIMEOUT(isPrestarted(prestarted), test::Patience);

        // The file that the shell shows first is the last one.
        QVERIFY(run.awaitEditing("cells"));
        E2E_COMPARE(run.tabs(), QStringList({"a.docx", "b.xlsx"}));
        QCOMPARE(run.find("QPlainTextEdit", "cells").pid, prestarted);
        QCOMPARE(run.processes("--app=calq"), QList<qint64>({prestarted}));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        QVERIFY(!isPrestarted(run.find("QPlainTextEdit", "words").pid));
        QCOMPARE(run.tabs(), QStringList({"a.docx", "b.xlsx"}));
        QCOMPARE(run.errorOutput(), QString());
    }

    void thePrestartedProcessDrawsAtTheScaleThatTheUserChose()
    {
        test::SuiteRun run;
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common/Application Settings"))
            .setValue("dpiTarget", "192");
        run.environment().remove("QT_DPI_TARGET");
        test::writeFile(run.path("a.docx"), "words");
        QProcess &shell = run.launch({"a.docx"});
        const qint64 prestarted = awaitPrestarted(shell);
        QVERIFY(prestarted != 0);
        // Its environment is that of its program once it runs that.
        QTRY_VERIFY_WITH_TIMEOUT(isPrestarted(prestarted), test::Patience);
        const QList<QByteArray> environment = test::readFile(QString("/proc/%1/environ").arg(prestarted)).split('\0');
        QVERIFY(environment.contains("QT_DPI_TARGET=192"));
        QVERIFY(run.awaitEditing("words"));
        QCOMPARE(run.find("QPlainTextEdit", "words").pid, prestarted);
    }

    // A desktop's feedback for the launch ends with the shell's window, not with that of a document process.
    void onlyTheShellEndsTheLaunchFeedback()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        run.environment().insert("DESKTOP_STARTUP_ID", "launch_TIME1");
        // The messages go to the screen's root window, to whoever asked for its property changes.
        QProcess rootEvents;
        rootEvents.start("xev", {"-root", "-event", "property"});
        QVERIFY(rootEvents.waitForStarted());
        const auto guard = qScopeGuard([&] { rootEvents.kill(), rootEvents.waitForFinished(); });
        QByteArray seen;
        const auto listens = [&] {
            QProcess::execute("xprop", {"-root", "-f", "LISTENING", "8s", "-set", "LISTENING", "yes"});
            return (seen += rootEvents.readAll()).contains("(LISTENING)");
        };
        QTRY_VERIFY_WITH_TIMEOUT(listens(), test::Patience);

        QProcess &shell = run.launch({"a.docx"});
        const qint64 prestarted = awaitPrestarted(shell);
        QVERIFY(prestarted != 0);
        QTRY_VERIFY_WITH_TIMEOUT(isPrestarted(prestarted), test::Patience);
        const QList<QByteArray> environment = test::readFile(QString("/proc/%1/environ").arg(prestarted)).split('\0');
        QVERIFY(std::none_of(environment.cbegin(), environment.cend(),
                             [](const QByteArray &entry) { return entry.startsWith("DESKTOP_STARTUP_ID="); }));
        QVERIFY(run.awaitEditing("words"));
        E2E_VERIFY((seen += rootEvents.readAll()).contains("(_NET_STARTUP_INFO_BEGIN)"));
    }

    void aKilledPrestartedProcessStillLetsTheFileOpen_data()
    {
        QTest::addColumn<bool>("whileItsTabWaits");
        QTest::newRow("as soon as it runs") << false;
        QTest::newRow("while its tab waits for it") << true;
    }

    void aKilledPrestartedProcessStillLetsTheFileOpen()
    {
        QFETCH(bool, whileItsTabWaits);
        test::SuiteRun run;
        test::writeFile(run.path("a.xlsx"), "cells");
        // Held before it runs the document program, it cannot connect, and keeps the shell waiting for it.
        if (whileItsTabWaits)
            run.holdAtStart(os::Program::Document, "--prestart=1");
        QProcess &shell = run.launch({"a.xlsx"});
        const qint64 prestarted = awaitPrestarted(shell);
        QVERIFY(prestarted != 0);
        if (whileItsTabWaits) {
            QTRY_VERIFY_WITH_TIMEOUT(test::isHeldAtStart(prestarted, os::Program::Document), test::Patience);
            QVERIFY(isPrestarted(prestarted));
            QVERIFY(run.await("ZDrovTab", "a.xlsx"));
        }
        ::kill(pid_t(prestarted), SIGKILL);

        QVERIFY(run.awaitEditing("cells"));
        E2E_COMPARE(run.tabs(), QStringList({"a.xlsx"}));
        const qint64 editor = run.find("QPlainTextEdit", "cells").pid;
        QVERIFY(editor != prestarted && !isPrestarted(editor));
        QCOMPARE(run.processes("--app=calq"), QList<qint64>({editor}));
    }

    void aLaunchThatFindsTheShellStartsNoDocumentProcess()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));

        // While the shell is stopped the launch waits for it to take the file, long enough to show what it starts.
        QVERIFY2(test::stopProcess(shell->processId()), "The shell did not stop");
        QProcess &later = run.launch({"a.docx"});
        QDeadlineTimer waiting(500);
        while (!waiting.hasExpired() && later.state() == QProcess::Running) {
            QCOMPARE(childrenOf(later.processId()), QList<qint64>());
            QTest::qWait(10);
        }
        test::signalProcess(*shell, SIGCONT);

        QCOMPARE(run.awaitExit(later), 0);
        QVERIFY(run.awaitEditing("words"));
        const QList<qint64> documents = run.processes("--app=ardo");
        QCOMPARE(documents.size(), 1);
        QCOMPARE(os::parentProcessId(documents.first()), shell->processId());
        QVERIFY(!isPrestarted(documents.first()));
    }

    void aPrestartedProcessEndsWithTheLaunchThatStartedIt()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        QProcess &shell = run.launch({"a.docx"});
        const qint64 prestarted = awaitPrestarted(shell);
        QVERIFY(prestarted != 0);
        shell.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!os::isProcessAlive(prestarted), PromptEndMs);
    }

    void launchesThatStartTogetherOpenEachFileOnce()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        const QList<QProcess *> launches{&run.launch({"a.docx"}), &run.launch({"b.docx"})};
        E2E_COMPARE(run.sortedTabs(), QStringList({"a.docx", "b.docx"}));
        const auto runs = [](const QProcess *launch) { return launch->state() != QProcess::NotRunning; };
        E2E_COMPARE(std::count_if(launches.cbegin(), launches.cend(), runs), 1);
        const qint64 leader = (runs(launches[0]) ? launches[0] : launches[1])->processId();

        // What the launch that handed over started has ended with it.
        const auto strays = [&] {
            QList<qint64> found;
            for (const qint64 pid : run.processes()) {
                if (pid != leader && os::parentProcessId(pid) != leader)
                    found << pid;
            }
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(strays(), QList<qint64>(), PromptEndMs);
        E2E_COMPARE(run.processes("--app=ardo").size(), 1);
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first"));
        QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("second"));
        QCOMPARE(run.sortedTabs(), QStringList({"a.docx", "b.docx"}));
    }
};

DROV_GUI_TEST_MAIN(TestDocumentPrestart)
#include "tst_documentprestart.moc"
