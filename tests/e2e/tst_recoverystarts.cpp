#include "dozovov/services/zbackuprecord.h"
#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "twoshells.h"

#include <csignal>

// A shell killed with unsaved text in two documents, and the starts that take the crash up: one killed while it brings
// the documents back, and two shells started at the same moment.

namespace {

const QStringList Names{"a.docx", "b.docx"};

QString unsavedTextOf(const QString &name)
{
    return "unsaved " + name;
}

bool backupHolds(const QString &document, const QByteArray &text)
{
    const QString backup = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
    return !backup.isEmpty() && test::readFile(backup) == text;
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
        E2E_VERIFY(backupHolds(document, unsavedTextOf(name).toUtf8()));
    }
    QVERIFY(killAll(run));
}

/// The titles of the shell \a pid's tabs.
QStringList tabsOf(const test::SuiteRun &run, qint64 pid)
{
    QStringList titles;
    for (const test::Seen &tab : run.findAll("ZDrovTab")) {
        if (tab.pid == pid)
            titles << tab.text;
    }
    return titles;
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

        // The second one has a home folder of its own, so that the probe in it takes its own requests.
        QVERIFY(QDir().mkpath(run.path("b")));
        QProcess &first = run.launch({"/n"});
        const QString home = run.environment().value("HOME");
        run.environment().insert("HOME", run.path("b"));
        QProcess &second = run.launch({"/n"});
        run.environment().insert("HOME", home);
        const QList<qint64> shells{first.processId(), second.processId()};
        const auto oneHasBoth = [&] {
            int holders = 0;
            for (const qint64 shell : shells)
                holders += tabsOf(run, shell).contains(Names[0]) && tabsOf(run, shell).contains(Names[1]);
            return holders == 1;
        };
        E2E_VERIFY(oneHasBoth());
        const qint64 recovering = tabsOf(run, shells[0]).contains(Names[0]) ? shells[0] : shells[1];
        const qint64 other = recovering == shells[0] ? shells[1] : shells[0];
        test::xdotool({"windowactivate", "--sync", QString::number(run.find("ZDrovTab", Names[0]).window())});
        QVERIFY2(bothTextsShow(run), qPrintable(run.describeScreen()));
        for (const QString &name : Names) {
            QCOMPARE(tabsOf(run, recovering).count(name), 1);
            QVERIFY(!tabsOf(run, other).contains(name));
        }
    }
};

DROV_GUI_TEST_MAIN(TestRecoveryStarts)
#include "tst_recoverystarts.moc"
