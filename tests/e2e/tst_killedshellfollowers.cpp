#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

#include <QRandomGenerator>
#include <QScopeGuard>

#include <csignal>

// A shell with two documents open is killed, and the next shell and a launch that brings one of them start right after:
// of the two, one runs as the shell, brings both documents back, each once, and takes the other's command, and the
// other ends.

namespace {

/// The programs started since the kill that still run.
QList<QProcess *> running(const QList<QProcess *> &launches)
{
    QList<QProcess *> found;
    for (QProcess *launch : launches) {
        if (launch->state() != QProcess::NotRunning)
            found << launch;
    }
    return found;
}

} // namespace

class TestKilledShellFollowers : public QObject
{
    Q_OBJECT

private slots:
    void oneShellFollows_data()
    {
        QTest::addColumn<int>("launchAfterMs");
        QTest::addColumn<bool>("afterItsWindow");
        QTest::newRow("both at once") << 0 << false;
        QTest::newRow("the launch while the shell starts") << 150 << false;
        QTest::newRow("the launch once the shell shows") << 0 << true;
    }

    void oneShellFollows()
    {
        QFETCH(int, launchAfterMs);
        QFETCH(bool, afterItsWindow);
        // The race is lost only now and then: each row takes its chance many times.
        const int rounds = qEnvironmentVariableIsSet("DROV_KILLED_SHELL_ROUNDS")
                               ? qEnvironmentVariableIntValue("DROV_KILLED_SHELL_ROUNDS")
                               : 25;
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.docx"), "other words");
        QProcess *shell = run.start({"b.docx"});
        QVERIFY(shell && run.awaitEditing("other words"));
        QCOMPARE(test::SuiteRun::awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("words"));

        for (int round = 1; round <= rounds && !QTest::currentTestFailed(); ++round) {
            const QString where = QString("round %1: ").arg(round);
            const auto named = qScopeGuard([&] {
                if (QTest::currentTestFailed())
                    qInfo().noquote() << where + "failed";
            });
            QVERIFY(test::signalProcess(*shell, SIGKILL));
            E2E_VERIFY(run.processes().isEmpty());

            QList<QProcess *> launches;
            if (afterItsWindow) {
                launches << run.start();
                QVERIFY2(launches.first(), qPrintable(where + "the next shell shows no window"));
            } else {
                launches << &run.launch();
                QTest::qWait(int(QRandomGenerator::global()->bounded(launchAfterMs + 1)));
            }
            launches << &run.launch({"a.docx"});

            const bool settled = QTest::qWaitFor([&] { return running(launches).size() < 2; }, test::Patience);
            const QList<QProcess *> shells = running(launches);
            QVERIFY2(settled && shells.size() == 1,
                     qPrintable(where + QString("%1 shells run: ").arg(shells.size()) + run.describeScreen()));
            shell = shells.first();
            for (QProcess *launch : launches) {
                if (launch != shell)
                    QCOMPARE(test::SuiteRun::awaitExit(*launch), 0);
            }
            E2E_VERIFY(run.find("ZDrovMainWindow").pid == shell->processId());
            QVERIFY2(run.awaitEditing("words"), qPrintable(where + "the document does not show"));
            // Only the crash brings b.docx back; a.docx comes back from it and with the launch, in one tab.
            E2E_COMPARE(run.sortedTabs(), (QStringList{"a.docx", "b.docx"}));
        }
    }

    // The running tag names a shell that has gone, which the one that runs has not recovered, as when it saw that one
    // still on its way out, or when that one was a second shell of its own: a launch with a file hands it over to the
    // shell that runs all the same, and leaves the crash in the tag for the shell that starts next.
    void aLaunchHandsOverWhateverTheTagSays()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start();
        QVERIFY(shell);
        QProcess gone;
        gone.start("true", QStringList());
        const qint64 goneId = gone.processId();
        QVERIFY(gone.waitForFinished(test::Patience));
        ZArdoOfficeAppSettings settings;
        settings.setValue("RestartAppInfo", QString("%1,%2").arg(goneId).arg(shell->processId()));

        QProcess &launch = run.launch({"a.docx"});
        QVERIFY(run.awaitEditing("words"));
        QCOMPARE(run.find("ZDrovMainWindow").pid, shell->processId());
        QCOMPARE(test::SuiteRun::awaitExit(launch), 0);
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        QVERIFY(ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',').contains("-1"));
    }
};

DROV_GUI_TEST_MAIN(TestKilledShellFollowers)
#include "tst_killedshellfollowers.moc"
