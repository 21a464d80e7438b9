/*
 * Starts the real shell with a "/runactions" script and judges it from outside, by its tabs,
 * processes, error output, exit code and posted events. One run follows a long script up to the
 * close and its timing, one shows a script stopping early, and one ends by quitting directly.
 */
#include "os/paths.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <algorithm>

class TestScriptedRun : public QObject
{
    Q_OBJECT

private slots:
    void scriptDrivesTheWindowAndClosesIt()
    {
        test::SuiteRun run;
        const QString letter = run.path("letter.docx");
        test::writeFile(letter, "Dear reader");
        // The milestone listener's file, which the shell's "/enableetw" writes to once it exists.
        const QString milestones = os::runtimeDir() + "/CA80A0D7-6CA2-4F62-B22D-D0F88D79AE4B.events";
        test::writeFile(milestones, {});
        // Actions are split by "|" and their arguments by ",". changetab,9 names a tab that is not
        // there: it fails with a message, yet openfile after it still runs, and so does closeapp
        // behind the empty action.
        QProcess &shell = run.launch(
            {"/enableetw", "/runactions=newtab|changenewdoctab,pageCalq|newdoc,pageCalq|changetab,9|openfile," + letter
                               + "|SLEEP,1|changetab,0|closetab,1||closeapp"});

        E2E_VERIFY(run.find("new-calq").is("focused"));
        E2E_VERIFY(!run.processes("--app=calq").isEmpty() && !run.find("ZNewDocsPage"));
        // The letter's tab in front of the workbook's, by one look: the script goes on after its pauses.
        const auto letterInFront = [&] {
            const QList<test::Seen> tabs = run.findAll("ZDrovTab");
            return tabs.size() == 3 && std::any_of(tabs.begin(), tabs.end(), [](const test::Seen &tab) {
                       return tab.text == "letter.docx" && tab.is("checked");
                   });
        };
        E2E_VERIFY(letterInFront());
        // No wait is needed: openfile comes after changetab,9 in the script, so once the letter's
        // tab shows, the message is out.
        QVERIFY(run.errorOutput().contains("Action changetab with args 9 failed!"));

        E2E_VERIFY(run.find("ZDrovTab").is("checked"));
        QVERIFY(run.find("ZDrovTab").rect.contains(QCursor::pos()));
        E2E_COMPARE(run.tabs(), QStringList{"letter.docx"});
        QCOMPARE(run.awaitExit(shell), 0);
        E2E_VERIFY(run.processes().isEmpty());
        // The close is timed from the action, for each of the listener's tasks in turn.
        QStringList closing;
        // Fields count from zero, so a line such as "a b 400 6" gives 400.
        for (const QString &line : QString(test::readFile(milestones)).split('\n', Qt::SkipEmptyParts)) {
            if (line.endsWith(" 6"))
                closing << line.section(' ', 2, 2);
        }
        QCOMPARE(closing, (QStringList{"400", "200", "100", "300", "500"}));

        QCOMPARE(test::postedEvents("zdrovane_app_start").size(), 1);
        QCOMPARE(test::postedEvents("zdrovane_app_survive").size(), 1);
        QCOMPARE(test::postedEvents("doc_open_failed").size(), 0);
        QStringList opened;
        for (const QVariantMap &event : test::postedEvents("doc_open_source"))
            opened << event["filetype"].toString();
        // newdoc made the workbook and openfile the letter, so the types come in script order.
        QCOMPARE(opened, (QStringList{"xlsx", "docx"}));
    }

    void unknownActionEndsTheScript()
    {
        test::SuiteRun run;
        QProcess &shell = run.launch({"/runactions=newfilebytype,pageArdo|NEWTAB|quitapp"});
        E2E_COMPARE(run.tabs().size(), 1);
        // The script would have quit after two more pauses.
        QVERIFY(!shell.waitForFinished(6000));
        // waitForFinished also returns false for a process that has already ended, so it is this
        // look at the tab that shows the shell still up.
        QCOMPARE(run.tabs().size(), 1);
    }

    void quitLeavesTheEventLoop()
    {
        test::SuiteRun run;
        QCOMPARE(run.awaitExit(run.launch({"/runactions=changetab,0|quitapp"})), 0);
    }
};

DROV_GUI_TEST_MAIN(TestScriptedRun)
#include "tst_scriptedrun.moc"
