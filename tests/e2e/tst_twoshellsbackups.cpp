#include "crashedshell.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/paths.h"
#include "os/process.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "twoshells.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>

#include <csignal>

// Two shells of one user, the first editing a document with unsaved changes: the second opens the document as it is
// saved, and what it discards of its own changes leaves the first shell's backup alone, which a crash of the first
// shell then brings back.

namespace {

/// The windows' close buttons of the shell \a pid.
test::Seen closeButtonOf(const test::SuiteRun &run, qint64 pid)
{
    for (const test::Seen &button : run.findAll("ZDrovCloseButton")) {
        if (button.pid == pid)
            return button;
    }
    return {};
}

/// Shows the tab \a title of the shell \a pid.
bool showTabOf(const test::SuiteRun &run, qint64 pid, const QString &title)
{
    for (const test::Seen &tab : run.findAll("ZDrovTab")) {
        if (tab.pid != pid || tab.text != title)
            continue;
        test::xdotool({"windowactivate", "--sync", QString::number(tab.window())});
        test::click(tab.rect.center());
        return true;
    }
    return false;
}

bool killShell(const test::SuiteRun &run, qint64 pid)
{
    ::kill(pid_t(pid), SIGKILL);
    return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience);
}

/// Closes the window of the second shell \a pid, with \a text in its document, discarding the changes.
bool discardInSecondShell(const test::SuiteRun &run, qint64 pid, const QString &text)
{
    if (!run.awaitEditing(text))
        return false;
    run.type("other ");
    if (!run.awaitEditing("other " + text))
        return false;
    test::pressKeys("ctrl+w");
    if (!run.await("QDialog") || !run.click("QAbstractButton", "Discard")
        || !QTest::qWaitFor([&] { return !run.find("QDialog") && !run.find("QPlainTextEdit", "other " + text); },
                            test::Patience))
        return false;
    const test::Seen close = closeButtonOf(run, pid);
    if (!close)
        return false;
    test::click(close.rect.center());
    return QTest::qWaitFor([&] { return !run.processes().contains(pid); }, test::Patience);
}

} // namespace

class TestTwoShellsBackups : public QObject
{
    Q_OBJECT

private slots:
    // The first shell's document process owns the backup, also while the first shell and its document process stand
    // still.
    void theSecondShellLeavesTheFirstShellsBackupAlone_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("running") << false;
        QTest::newRow("stopped") << true;
    }
    void theSecondShellLeavesTheFirstShellsBackupAlone()
    {
        QFETCH(bool, stopped);
        test::SuiteRun run;
        const QString document = test::documentOf(run, "b.docx", "saved");
        QProcess *first = run.start({document});
        QVERIFY(first && run.awaitEditing("saved"));
        const qint64 a = first->processId();
        const qint64 writer = run.processes("--shell-pid=" + QString::number(a)).value(0);
        QVERIFY(writer > 0);
        run.type("unsaved ");
        QVERIFY(run.awaitEditing("unsaved saved"));
        E2E_VERIFY(test::backupHolds(document, "unsaved saved"));
        if (stopped)
            QVERIFY(test::signalProcessId(writer, SIGSTOP) && test::signalProcessId(a, SIGSTOP));

        const qint64 b = test::openInSecondShell(run, a, document);
        QVERIFY2(b != 0, qPrintable(run.describeScreen()));
        // It recovers nothing, and its document is the saved one.
        QVERIFY2(discardInSecondShell(run, b, "saved"), qPrintable(run.describeScreen()));
        QVERIFY(test::backupHolds(document, "unsaved saved"));
        if (stopped)
            QVERIFY(test::signalProcessId(a, SIGCONT) && test::signalProcessId(writer, SIGCONT));

        QVERIFY(killShell(run, a));
        QVERIFY(run.start() && run.await("QPlainTextEdit", "unsaved saved"));
        QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
    }

    // The first shell came back from a crash with both documents, and has loaded only the one that was current: the
    // other's backup is still the crashed run's record, and now the first shell's.
    void theSecondShellLeavesARecoveredBackupAlone()
    {
        test::SuiteRun run;
        const QString one = test::documentOf(run, "a.docx", "first");
        const QString two = test::documentOf(run, "b.docx", "second");
        QProcess *first = run.start({one});
        QVERIFY(first && run.awaitEditing("first"));
        run.type("unsaved ");
        QVERIFY(run.awaitEditing("unsaved first"));
        QCOMPARE(run.awaitExit(run.launch({two})), 0);
        QVERIFY(run.awaitEditing("second"));
        run.type("unsaved ");
        QVERIFY(run.awaitEditing("unsaved second"));
        E2E_VERIFY(test::backupHolds(one, "unsaved first") && test::backupHolds(two, "unsaved second"));
        // The record of the open windows, which brings the tabs back, has caught up.
        E2E_VERIFY(test::readFile(QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}).value(0).filePath())
                       .contains("b.docx"));

        QVERIFY(killShell(run, first->processId()));
        first = run.start();
        QVERIFY(first && run.await("QPlainTextEdit", "unsaved second"));
        const qint64 a = first->processId();
        QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));

        for (const QString &document : {one, two}) {
            const qint64 b = test::openInSecondShell(run, a, document);
            QVERIFY2(b != 0, qPrintable(run.describeScreen()));
            const QString saved = document == one ? "first" : "second";
            QVERIFY2(discardInSecondShell(run, b, saved), qPrintable(run.describeScreen()));
        }
        QVERIFY(test::backupHolds(one, "unsaved first") && test::backupHolds(two, "unsaved second"));
        QVERIFY(showTabOf(run, a, "a.docx") && run.awaitEditing("unsaved first"));

        QVERIFY(killShell(run, a));
        QVERIFY(run.start());
        for (const QString &text : {"unsaved first", "unsaved second"}) {
            const QString title = text.endsWith("first") ? "a.docx" : "b.docx";
            const auto shown = [&] {
                run.showTab(title);
                return bool(run.find("QPlainTextEdit", text));
            };
            QVERIFY2(QTest::qWaitFor(shown, test::Patience),
                     qPrintable(title + test::readFile(ZBackupRecord::pathOf("ardo"))));
        }
    }

    // A shell is killed with unsaved text while a second one runs beside it, which leaves the crash to the start after
    // both; the document's file is written meanwhile, as by another program. The document opened in the second shell
    // brings the text back all the same, and says that the file has been written since.
    void aCrashsTextComesBackInTheShellBesideItWhenItsFileIsWrittenSince_data()
    {
        QTest::addColumn<bool>("writtenSince");
        QTest::newRow("written since") << true;
        QTest::newRow("as the crash left it") << false;
    }
    void aCrashsTextComesBackInTheShellBesideItWhenItsFileIsWrittenSince()
    {
        QFETCH(bool, writtenSince);
        test::SuiteRun run;
        const QString document = test::documentOf(run, "d.docx", "saved");
        QProcess *first = test::startTypedInto(run, document, "unsaved saved");
        QVERIFY2(first, qPrintable(run.describeScreen()));
        const qint64 a = first->processId();
        const qint64 b = test::openInSecondShell(run, a, test::documentOf(run, "e.docx", "other"));
        QVERIFY2(b != 0, qPrintable(run.describeScreen()));
        const QList<qint64> crashing = run.processes("--shell-pid=" + QString::number(a)) << a;
        for (const qint64 pid : crashing)
            ::kill(pid_t(pid), SIGKILL);
        E2E_VERIFY(
            std::none_of(crashing.begin(), crashing.end(), [&](qint64 pid) { return run.processes().contains(pid); }));
        if (writtenSince) {
            test::writeFile(document, "written since");
            QFile file(document);
            QVERIFY(file.open(QIODevice::Append)
                    && file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFile::FileModificationTime));
        }

        QCOMPARE(run.awaitExit(run.launch({document})), 0);
        QVERIFY2(run.awaitEditing("unsaved saved"), qPrintable(run.describeScreen()));
        QVERIFY(test::tabsOf(run, b).contains("d.docx") && run.find("ZDrovTab", "d.docx").is("subPageDirty"));
        const QString since = "“d.docx” has been changed by another program since these changes began: saving asks "
                              "before it replaces that version.";
        E2E_VERIFY(!test::backupNotice(run).isEmpty());
        QCOMPARE(test::backupNotice(run).endsWith(since), writtenSince);
    }

    // A shell killed beside another leaves its crash to the start after both, and so does a shell started then beside
    // the one that runs, which is kept out of the work areas: the crash's backups stay free for whichever shell opens
    // the document, with its text, unless that shell's start brought the document back itself.
    void aCrashLeftToTheNextStartComesBackInAShellThatOpensItsDocument_data()
    {
        QTest::addColumn<bool>("openedByTheThird");
        QTest::newRow("another document in the third shell") << false;
        QTest::newRow("the document in the third shell") << true;
    }
    void aCrashLeftToTheNextStartComesBackInAShellThatOpensItsDocument()
    {
        QFETCH(bool, openedByTheThird);
        test::SuiteRun run;
        QProcess *first = run.start({test::documentOf(run, "e.docx", "other")});
        QVERIFY(first && run.awaitEditing("other"));
        const qint64 a = first->processId();
        const QString document = test::documentOf(run, "d.docx", "saved");
        const qint64 c = test::openInSecondShell(run, a, document);
        QVERIFY2(c != 0 && test::turnToShell(run, c) && run.awaitEditing("saved"), qPrintable(run.describeScreen()));
        run.type("unsaved ");
        QVERIFY(run.awaitEditing("unsaved saved"));
        E2E_VERIFY(test::backupHolds(document, "unsaved saved"));
        const QList<qint64> crashing = run.processes("--shell-pid=" + QString::number(c)) << c;
        for (const qint64 pid : crashing)
            ::kill(pid_t(pid), SIGKILL);
        E2E_VERIFY(
            std::none_of(crashing.begin(), crashing.end(), [&](qint64 pid) { return run.processes().contains(pid); }));

        const qint64 b =
            test::launchSecondShell(run, {"/n", openedByTheThird ? document : test::documentOf(run, "f.docx", "third")})
                .processId();
        E2E_VERIFY(run.find("QPlainTextEdit", openedByTheThird ? "unsaved saved" : "third"));
        E2E_VERIFY(ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',').contains("-1"));
        // Opened in the first shell, as the user there does.
        QVERIFY(test::turnToShell(run, a) && run.click("QPlainTextEdit", "other") && run.awaitEditing("other"));
        test::pressKeys("ctrl+o");
        QVERIFY(run.chooseFile("../documents/d.docx"));
        E2E_VERIFY(test::tabsOf(run, a).contains("d.docx"));
        if (openedByTheThird) {
            QVERIFY(test::turnToShell(run, a) && run.awaitEditing("saved"));
            QVERIFY(test::tabsOf(run, b).contains("d.docx"));
            QVERIFY(test::backupHolds(document, "unsaved saved"));
            return;
        }
        QVERIFY2(run.awaitEditing("unsaved saved"), qPrintable(run.describeScreen()));
        QVERIFY(run.find("ZDrovTab", "d.docx").is("subPageDirty"));
    }

    // A shell came back from a crash and holds the entry of a document that it has not loaded, whose backup has gone,
    // found so at its start or removed while it runs: the document's backups in a second shell are kept all the same,
    // and the second shell's text comes back after a crash of both.
    void aClaimOnAGoneBackupLeavesTheSecondShellsBackups_data()
    {
        QTest::addColumn<bool>("goneAtTheStart");
        QTest::newRow("gone before the start") << true;
        QTest::newRow("gone while the shell runs") << false;
    }
    void aClaimOnAGoneBackupLeavesTheSecondShellsBackups()
    {
        QFETCH(bool, goneAtTheStart);
        test::SuiteRun run;
        const QString document = test::documentOf(run, "g.docx", "saved");
        QProcess *crashed = test::startTypedInto(run, document, "unsaved saved");
        QVERIFY2(crashed, qPrintable(run.describeScreen()));
        QCOMPARE(run.awaitExit(run.launch({test::documentOf(run, "h.docx", "other")})), 0);
        QVERIFY(run.awaitEditing("other"));
        E2E_VERIFY(test::readFile(QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}).value(0).filePath())
                       .contains("h.docx"));
        QVERIFY(test::killShell(run, crashed));
        const auto removeBackup = [&] {
            return QFile::remove(ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document));
        };
        if (goneAtTheStart)
            QVERIFY(removeBackup());

        QProcess *first = run.start();
        QVERIFY(first && run.await("QPlainTextEdit", "other"));
        const qint64 a = first->processId();
        QVERIFY(run.find("ZDrovTab", "g.docx"));
        // It claims only what is there to come back.
        E2E_VERIFY((ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).owners.value(document).pid == a)
                   == !goneAtTheStart);
        if (!goneAtTheStart)
            QVERIFY(removeBackup());

        const qint64 b = test::typeInSecondShell(run, a, document);
        QVERIFY2(b != 0, qPrintable(run.describeScreen()));
        E2E_VERIFY(test::backupHolds(document, "bee saved"));
        for (const test::Seen &label : run.findAll("QLabel"))
            QVERIFY2(!label.text.startsWith("Your changes cannot be backed up"), qPrintable(label.text));

        ::kill(pid_t(a), SIGKILL);
        ::kill(pid_t(b), SIGKILL);
        E2E_VERIFY(run.processes().isEmpty());
        QVERIFY(run.start());
        const auto shown = [&] {
            run.showTab("g.docx");
            return bool(run.find("QPlainTextEdit", "bee saved"));
        };
        QVERIFY2(QTest::qWaitFor(shown, test::Patience), qPrintable(run.describeScreen()));
    }

    // Both shells of one document are killed, after typing in the second and then in the first, which is told that only
    // the other window's backup is kept: the first one's document process outlives its shell and backs its text up in
    // the place of the other's on the list, or, while the other still runs, as a new document beside it; or the second
    // is killed first, and the first one's backup then takes the place of the other's. The next start brings back both
    // texts, the other one as a new document, which goes with its backup when the user discards it.
    void bothTextsComeBackWhenBothShellsAreKilled_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("both at once") << "both";
        QTest::newRow("the second first") << "second";
        QTest::newRow("the first first") << "first";
    }
    void bothTextsComeBackWhenBothShellsAreKilled()
    {
        QFETCH(QString, order);
        test::SuiteRun run;
        const QString document = test::documentOf(run, "c.docx", "saved");
        QProcess *first = run.start({document});
        QVERIFY(first && run.awaitEditing("saved"));
        const qint64 a = first->processId();
        const qint64 b = test::typeInSecondShell(run, a, document);
        QVERIFY2(b != 0, qPrintable(run.describeScreen()));
        E2E_VERIFY(test::backupHolds(document, "bee saved"));

        QVERIFY(test::turnToShell(run, a) && run.click("QPlainTextEdit", "saved") && run.awaitEditing("saved"));
        test::pressKeys("ctrl+Home");
        run.type("ay ");
        QVERIFY2(run.awaitEditing("ay saved"), qPrintable(run.describeScreen()));
        const QString told = "Your changes cannot be backed up (This document has unsaved changes in another window, "
                             "and only their backup is kept). Save them to keep them.";
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QVERIFY(test::backupHolds(document, "bee saved"));

        if (order == "second") {
            ::kill(pid_t(b), SIGKILL);
            E2E_VERIFY(test::backupHolds(document, "ay saved"));
            E2E_VERIFY(!run.find("QLabel", told));
        } else if (order == "first") {
            // The first one's document process goes with its shell while the other shell still runs.
            ::kill(pid_t(a), SIGKILL);
            E2E_VERIFY(ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.contains("Document1"));
            QVERIFY(test::backupHolds(document, "bee saved"));
        }
        ::kill(pid_t(a), SIGKILL);
        ::kill(pid_t(b), SIGKILL);
        E2E_VERIFY(run.processes().isEmpty());

        QVERIFY(run.start());
        E2E_VERIFY(run.sortedTabs() == QStringList({"Document1", "c.docx"}));
        // Each tab shows a text that the other does not.
        QStringList shown;
        for (const QString &title : {"c.docx", "Document1"}) {
            const auto showsText = [&] {
                run.showTab(title);
                for (const QString &text : {"ay saved", "bee saved"}) {
                    if (!shown.contains(text) && run.find("QPlainTextEdit", text).is("focused")) {
                        shown << text;
                        return true;
                    }
                }
                return false;
            };
            QVERIFY2(QTest::qWaitFor(showsText, test::Patience), qPrintable(run.describeScreen()));
            QVERIFY(run.find("ZDrovTab", title).is("subPageDirty"));
        }
        shown.sort();
        QCOMPARE(shown, QStringList({"ay saved", "bee saved"}));
        // The new document says whose changes it holds.
        run.showTab("Document1");
        const auto says = [&] {
            const QList<test::Seen> labels = run.findAll("QLabel");
            return std::any_of(labels.begin(), labels.end(), [](const test::Seen &label) {
                return label.text.startsWith("These are unsaved changes of “c.docx” from another window, as they were "
                                             "backed up at ");
            });
        };
        QVERIFY2(QTest::qWaitFor(says, test::Patience), qPrintable(run.describeScreen()));

        const QString displaced = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value("Document1");
        QVERIFY(QFileInfo::exists(displaced));
        test::pressKeys("ctrl+w");
        QVERIFY(run.await("QDialog") && run.click("QAbstractButton", "Discard"));
        E2E_VERIFY(run.sortedTabs() == QStringList({"c.docx"}));
        E2E_VERIFY(!ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.contains("Document1"));
        QVERIFY(!QFileInfo::exists(displaced));
        QVERIFY(!QFileInfo::exists(ZBackupCenterHelper::baseNotePath(displaced)));
        QVERIFY(test::backupHolds(document, "ay saved") || test::backupHolds(document, "bee saved"));
    }
};

DROV_GUI_TEST_MAIN(TestTwoShellsBackups)
#include "tst_twoshellsbackups.moc"
