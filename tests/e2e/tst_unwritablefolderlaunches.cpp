#include "os/paths.h"
#include "os/process.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/peer.h"
#include "support/shell/notices.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QRegularExpression>

#include <csignal>
#include <cstring>

// Launches into a home whose configuration or data folder has become read-only since the last run of the real shell,
// which crashed or ended in order: a later launch hands its document to the running shell as ever, since a second
// shell of one home would write over the first one's stores.

namespace {

using test::timesShown;

bool mayMount = false;

/// The shells among the run's programs, which also hold the document processes.
QList<qint64> shells(const test::SuiteRun &run)
{
    QList<qint64> found;
    for (const qint64 pid : run.processes()) {
        if (os::processName(pid) == "ardo")
            found << pid;
    }
    return found;
}

} // namespace

class TestUnwritableFolderLaunches : public QObject
{
    Q_OBJECT

private slots:
    void aLaterLaunchHandsItsDocumentToTheRunningShell_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<bool>("configuration");
        // A notice of what the shell cannot keep there, as a pattern in which %1 stands for the folder, and whether
        // the start shows it or the first document, which the recent list cannot take.
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("toldAtStart");
        const QString configurationTold =
            "^Your settings file %1/registry\\.json cannot be written \\(.*\\)\\. What you "
            "change in it is kept only until the program ends, unless it can be written "
            "before then\\.$";
        const QString dataTold = "^The list of recent files %1/.* cannot be written \\(.*\\)\\. It is left as it is.*$";
        QTest::newRow("a crash, then a read-only configuration folder") << true << true << configurationTold << true;
        QTest::newRow("a quit, then a read-only configuration folder") << false << true << configurationTold << true;
        QTest::newRow("a crash, then a read-only data folder") << true << false << dataTold << false;
    }
    void aLaterLaunchHandsItsDocumentToTheRunningShell()
    {
        QFETCH(bool, crashed);
        QFETCH(bool, configuration);
        QFETCH(QString, told);
        QFETCH(bool, toldAtStart);
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        {
            QProcess *last = run.start();
            QVERIFY2(last, qPrintable(run.describeScreen()));
            // Waiting for its end also waits for its last thread, until which the next start takes it for running.
            if (crashed)
                QVERIFY(test::signalProcess(*last, SIGKILL));
            else
                QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*last), crashed ? -1 : 0);
            E2E_VERIFY(run.processes().isEmpty());
        }
        const QString folder = configuration ? os::configDir() : os::dataDir();
        const std::unique_ptr<test::Mount> mount = test::Mount::readOnly(folder);
        QVERIFY(mount);

        QProcess *shell = run.start();
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        const QRegularExpression line(told.arg(QRegularExpression::escape(folder)));
        const auto toldTimes = [&] { return timesShown(run, shell->processId(), line); };
        const auto toldOnce = [&] { return QTest::qWaitFor([&] { return toldTimes() == 1; }, test::Patience); };
        if (toldAtStart)
            QVERIFY2(toldOnce(), qPrintable(run.describeScreen()));

        QCOMPARE(test::SuiteRun::awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY2(run.awaitEditing("words"), qPrintable(run.describeScreen()));
        if (!toldAtStart)
            QVERIFY2(toldOnce(), qPrintable(run.describeScreen()));
        QCOMPARE(run.find("ZDrovMainWindow").pid, shell->processId());
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        QCOMPARE(shells(run), QList<qint64>{shell->processId()});
        run.savePicture(QString("unwritable-%1-after-%2")
                            .arg(configuration ? "configuration" : "data", crashed ? "crash" : "quit"));
        QVERIFY(toldTimes() <= 1);
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestUnwritableFolderLaunches, QApplication>(argc, argv);
}
#include "tst_unwritablefolderlaunches.moc"
