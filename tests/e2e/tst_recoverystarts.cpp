#include "crashedshell.h"
#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "twoshells.h"
#include "zrt/settings.h"

#include <csignal>

// A shell killed with unsaved text in two documents, and the starts that take the crash up: one killed while it brings
// the documents back, one whose work areas wait for the plug-ins, two started at the same moment, and one beside which
// a shell starts while it asks to move old backups.

namespace {

const QStringList Names{"a.docx", "b.docx"};

QString unsavedTextOf(const QString &name)
{
    return "unsaved " + name;
}

bool killAll(const test::SuiteRun &run)
{
    for (const qint64 pid : run.processes())
        ::kill(pid_t(pid), SIGKILL);
    return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience);
}

/// Types into both documents of a shell, the second handed to it by a later launch, and kills it with everything of it
/// once their backups hold the text.
void crashWithUnsavedText(test::SuiteRun &run)
{
    for (const QString &name : Names) {
        const QString document = test::documentOf(run, name, name.toUtf8());
        if (name == Names.first())
            QVERIFY(run.start({document}));
        else
            QCOMPARE(run.awaitExit(run.launch({document})), 0);
        QVERIFY(run.awaitEditing(name));
        run.type("unsaved ");
        QVERIFY(run.awaitEditing(unsavedTextOf(name)));
        E2E_VERIFY(test::backupHolds(document, unsavedTextOf(name).toUtf8()));
    }
    QVERIFY(killAll(run));
}

/// Brings the window of \a kind of the process \a pid to the front, as a user does who turns to it.
bool turnTo(const test::SuiteRun &run, qint64 pid, const QString &kind)
{
    for (const test::Seen &seen : run.findAll(kind)) {
        if (seen.pid == pid) {
            test::xdotool({"windowactivate", "--sync", QString::number(seen.window())});
            return true;
        }
    }
    return false;
}

/// Shows each document in turn until it shows its unsaved text.
bool bothTextsShow(const test::SuiteRun &run)
{
    for (const QString &name : Names) {
        const auto shows = [&] {
            run.showTab(name);
            return bool(run.find("QPlainTextEdit", unsavedTextOf(name)));
        };
        if (!QTest::qWaitFor(shows, test::Patience))
            return false;
    }
    return true;
}

} // namespace

class TestRecoveryStarts : public QObject
{
    Q_OBJECT

private slots:
    // The start that takes the crash up is killed while its document processes wait to bring the documents back: the
    // next start brings both texts back all the same.
    void aStartKilledWhileItBringsTheDocumentsBackLeavesThemToTheNext()
    {
        test::SuiteRun run;
        crashWithUnsavedText(run);
        if (QTest::currentTestFailed())
            return;

        os::NamedMutex held("zdocument/held open");
        QVERIFY(held.tryLock());
        run.environment().insert("ZDOCUMENT_STOP_BEFORE", "held open");
        QVERIFY(run.start());
        E2E_VERIFY(run.sortedTabs() == Names);
        E2E_VERIFY(!run.processes("--app=ardo").isEmpty());
        QVERIFY(killAll(run));
        held.unlock();
        run.environment().remove("ZDOCUMENT_STOP_BEFORE");

        QVERIFY(run.start());
        E2E_VERIFY(run.sortedTabs() == Names);
        QVERIFY2(bothTextsShow(run), qPrintable(run.describeScreen()));
    }

    // Work areas that wait for the plug-ins before they load, as with the cross-device entrance's delayed start, bring
    // the crashed run's windows back once they have loaded.
    void workAreasThatLoadLaterBringTheDocumentsBack()
    {
        test::SuiteRun run;
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", true}});
        crashWithUnsavedText(run);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(run.start());
        E2E_VERIFY(run.sortedTabs() == Names);
        QVERIFY2(bothTextsShow(run), qPrintable(run.describeScreen()));
    }

    // Two shells started at the same moment after a crash: one of them brings each document back, once, and the other
    // shows neither.
    void twoShellsStartedAtOnceBringEachDocumentBackOnce()
    {
        test::SuiteRun run;
        crashWithUnsavedText(run);
        if (QTest::currentTestFailed())
            return;

        QProcess &first = run.launch({"/n"});
        QProcess &second = test::launchSecondShell(run, {"/n"});
        const QList<qint64> shells{first.processId(), second.processId()};
        const auto oneHasBoth = [&] {
            int holders = 0;
            for (const qint64 shell : shells)
                holders += test::tabsOf(run, shell).contains(Names[0]) && test::tabsOf(run, shell).contains(Names[1]);
            return holders == 1;
        };
        E2E_VERIFY(oneHasBoth());
        const qint64 recovering = test::tabsOf(run, shells[0]).contains(Names[0]) ? shells[0] : shells[1];
        const qint64 other = recovering == shells[0] ? shells[1] : shells[0];
        QVERIFY(turnTo(run, recovering, "ZDrovMainWindow"));
        QVERIFY2(bothTextsShow(run), qPrintable(run.describeScreen()));
        for (const QString &name : Names) {
            QCOMPARE(test::tabsOf(run, recovering).count(name), 1);
            QVERIFY(!test::tabsOf(run, other).contains(name));
        }
    }

    // The start that takes a crash up asks first to move the backups of an earlier version, and meanwhile a shell is
    // started beside it, as every launch is while a move waits: that shell leaves the work areas and the crash's
    // backups to the start, which brings the crashed run's documents back with their unsaved text once the user has
    // answered.
    void aShellStartedWhileTheCrashsStartAsksToMoveBackupsLeavesTheCrashToIt()
    {
        test::SuiteRun run;
        crashWithUnsavedText(run);
        if (QTest::currentTestFailed())
            return;
        test::setSwitches({{"MoveBackupFiles", true}});
        test::writeFile(run.path("old/f.0123456789ABCDEF0123456789ABCDEF.20200102030405.docx"), "old");
        zrt::ZCommonSettings().setValue("Backup/ArdoOldAutoRecoverFilePath", run.path("old"));

        const qint64 first = run.launch().processId();
        QVERIFY(run.await("QLabel", "Import Backup Files"));
        const qint64 beside = test::launchSecondShell(run, {"/n"}).processId();
        E2E_VERIFY(run.find("ZDrovMainWindow").pid == beside);
        QVERIFY(turnTo(run, first, "ZDrovConfigGuiderDlg"));
        QVERIFY(run.click("QAbstractButton", "OK") && run.await("QLabel", "Import Completed"));
        QVERIFY(run.click("QAbstractButton", "Done"));
        E2E_VERIFY(test::tabsOf(run, first).contains(Names[0]) && test::tabsOf(run, first).contains(Names[1]));
        QVERIFY(turnTo(run, first, "ZDrovMainWindow"));
        QVERIFY2(bothTextsShow(run), qPrintable(run.describeScreen()));
        QVERIFY(test::tabsOf(run, beside).filter(".docx").isEmpty());
    }
};

DROV_GUI_TEST_MAIN(TestRecoveryStarts)
#include "tst_recoverystarts.moc"
