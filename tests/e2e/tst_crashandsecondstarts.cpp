#include "crashedshell.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/namedmutex.h"
#include "startup/backupimport/movebackupinfo.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "twoshells.h"
#include "update/helper/installermutexes.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

// A shell killed with unsaved text in a document, and the starts that come after it: one that is not the shell that
// the user works in, and one killed before it has taken over. The shell that the user starts next brings the document
// back with its unsaved text. And two starts that find the move of old backups left unfinished by a killed shell.

namespace {

const QByteArray Unsaved = "unsaved saved";

QStringList runningTag()
{
    return ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',');
}

/// Whether a document process of the shell \a pid shows an editor that holds \a text.
bool edits(const test::SuiteRun &run, qint64 pid, const QString &text)
{
    const QList<qint64> documents = run.processes("--shell-pid=" + QString::number(pid));
    for (const test::Seen &editor : run.findAll("QPlainTextEdit")) {
        if (documents.contains(editor.pid) && editor.text == text)
            return true;
    }
    return false;
}

/// Whether the process \a pid shows a \a kind that says \a text.
bool shows(const test::SuiteRun &run, qint64 pid, const QString &kind, const QString &text)
{
    const QList<test::Seen> all = run.findAll(kind);
    return std::any_of(all.begin(), all.end(),
                       [&](const test::Seen &seen) { return seen.pid == pid && seen.text == text; });
}

bool showsWindow(qint64 pid)
{
    return !test::xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).isEmpty();
}

/// Types unsaved text into \a document, which the shell \a pid shows as "saved", and kills the shell once the
/// document's backup holds the text and the shell stands on the running tag; false where that did not come.
bool crashWithUnsavedText(test::SuiteRun &run, qint64 pid, const QString &document)
{
    run.type("unsaved ");
    const QString id = QString::number(pid);
    if (!run.awaitEditing(Unsaved)
        || !QTest::qWaitFor([&] { return test::backupHolds(document, Unsaved) && runningTag().contains(id); },
                            test::Patience))
        return false;
    ::kill(pid_t(pid), SIGKILL);
    return true;
}

/// Kills a shell that has "b.docx" open with unsaved text, once its backup holds the text; returns the shell's id.
qint64 killWithUnsavedText(test::SuiteRun &run)
{
    const QString document = run.path("b.docx");
    test::writeFile(document, "saved");
    QProcess *shell = run.start({document});
    if (!shell || !run.awaitEditing("saved"))
        return 0;
    const qint64 pid = shell->processId();
    if (!crashWithUnsavedText(run, pid, document))
        return 0;
    return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience) ? pid : 0;
}

/// Starts a shell embedded in another program with "b.docx" open, whose backup holds unsaved text as its document
/// process writes one; returns the shell's id, 0 where that did not come.
qint64 embeddedStartWithUnsavedText(test::SuiteRun &run)
{
    const QString document = run.path("b.docx");
    test::writeFile(document, "saved");
    const qint64 host = run.launch({"-embedding", document}).processId();
    const QString shellPid = "--shell-pid=" + QString::number(host);
    if (!QTest::qWaitFor([&] { return !run.processes(shellPid).isEmpty(); }, test::Patience))
        return 0;
    const QString backup = ZBackupCenterHelper::backupPath() + '/'
                           + ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime());
    test::writeFile(backup, Unsaved);
    const bool recorded = ZBackupCenterHelper::recordOriginalFilePath(backup, document)
                          && ZBackupRecord::store(ZBackupRecord::pathOf("ardo"), {{document, backup}},
                                                  {{document, ZBackupRecord::Owner::process(host)}});
    return recorded ? host : 0;
}

/// Ends the process \a pid through \a end and stops it once it has left its unsaved backups to the next start, on its
/// way out, as a process that the system stops there; nothing where the debugger may not attach to it.
std::optional<bool> stopsOnItsWayOut(qint64 pid, const std::function<bool()> &end)
{
    const QString id = QString::number(pid);
    QProcess debugger;
    debugger.setProcessChannelMode(QProcess::MergedChannels);
    debugger.start("gdb", {"-p", id, "-batch", "-nx", "-ex", "handle SIGTERM nostop noprint pass", "-ex",
                           "break ZDrovBackupManagerPrivate::leaveUnsavedBackupsToNextShell", "-ex", "continue", "-ex",
                           "finish", "-ex", "shell kill -STOP " + id, "-ex", "detach"});
    QByteArray said;
    const auto attached = [&] {
        said += debugger.readAll();
        return said.contains("Breakpoint 1 at");
    };
    if (!QTest::qWaitFor([&] { return attached() || debugger.state() == QProcess::NotRunning; }, test::Patience))
        return false;
    if (!attached())
        return said.contains("ptrace:") ? std::nullopt : std::optional<bool>(false);
    if (!end() || !debugger.waitForFinished(test::Patience))
        return false;
    said += debugger.readAll();
    return said.contains("hit Breakpoint 1") && said.contains("detached");
}

/// Starts the next shell and waits until it has brought "b.docx" back in a tab of its own, marked unsaved, whose
/// document holds the unsaved text.
void nextStartBringsBackTheUnsavedText(test::SuiteRun &run)
{
    const qint64 next = run.launch().processId();
    E2E_VERIFY(run.find("ZDrovTab", "b.docx").pid == next);
    QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
    const auto shown = [&] {
        run.showTab("b.docx");
        return edits(run, next, Unsaved);
    };
    QVERIFY2(QTest::qWaitFor(shown, test::Patience), qPrintable(run.describeScreen()));
}

} // namespace

class TestCrashAndSecondStarts : public QObject
{
    Q_OBJECT

private slots:
    // It leaves the crash in the running tag as soon as it knows what it is, and takes neither the tabs nor the
    // backups, also of a document that it opens: the shell started while it runs recovers them.
    void aStartThatIsNotTheShellLeavesTheCrashToTheShell_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("ofTheDocument");
        QTest::newRow("preview") << "/preview" << false;
        QTest::newRow("preview of the document") << "/preview" << true;
        QTest::newRow("embedded in another program") << "-embedding" << false;
        QTest::newRow("embedded in another program, of the document") << "-embedding" << true;
    }
    void aStartThatIsNotTheShellLeavesTheCrashToTheShell()
    {
        QFETCH(QString, mode);
        QFETCH(bool, ofTheDocument);
        test::SuiteRun run;
        const qint64 killed = killWithUnsavedText(run);
        QVERIFY2(killed, qPrintable(run.describeScreen()));

        QStringList arguments{mode};
        if (ofTheDocument)
            arguments << run.path("b.docx");
        const qint64 other = run.launch(arguments).processId();
        // Up, past its look at the crash.
        E2E_VERIFY(mode == "/preview" ? showsWindow(other) : os::NamedMutex::exists(InstallerMutex::Shell));
        if (ofTheDocument) {
            // A preview shows the document as it is saved. The embedded window's widgets are out of sight: its
            // document's process tells that it is up, and what it reads is given a while.
            if (mode == "/preview") {
                E2E_VERIFY(edits(run, other, "saved"));
            } else {
                E2E_VERIFY(!run.processes("--shell-pid=" + QString::number(other)).isEmpty());
                QTest::qWait(2000);
            }
        }

        const qint64 shell = run.launch().processId();
        E2E_VERIFY(edits(run, shell, Unsaved));
        const QList<test::Seen> tabs = run.findAll("ZDrovTab");
        QVERIFY(std::any_of(tabs.begin(), tabs.end(), [&](const test::Seen &tab) {
            return tab.pid == shell && tab.text == "b.docx" && tab.is("subPageDirty");
        }));
        QVERIFY(!edits(run, other, Unsaved));
        QVERIFY(ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).owners.value(run.path("b.docx")).pid != other);
    }

    // The unsaved text of a document whose process died waits in its backup, and its tab is closed without a question,
    // as the page that tells of the failure is: the shell ends in order, and the next start brings the text back, as
    // it does a crash's. The spreadsheet that the shell closed in order stays closed.
    void unsavedTextOfAClosedFailedDocumentComesBackAtTheNextStart()
    {
        test::SuiteRun run;
        const QString document = run.path("b.docx");
        test::writeFile(document, "saved");
        test::writeFile(run.path("a.xlsx"), "sums");
        QProcess *shell = run.start({run.path("a.xlsx")});
        QVERIFY(shell && run.awaitEditing("sums"));
        QCOMPARE(run.awaitExit(run.launch({document})), 0);
        QVERIFY(run.awaitEditing("saved"));
        run.type("unsaved ");
        QVERIFY(run.awaitEditing(Unsaved));
        E2E_VERIFY(test::backupHolds(document, Unsaved));
        for (const qint64 writer : run.processes("--app=ardo"))
            ::kill(pid_t(writer), SIGKILL);
        E2E_VERIFY(run.find("QAbstractButton", "Reload File"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(run.tabs() == QStringList{"a.xlsx"});
        QVERIFY(test::signalProcessId(shell->processId(), SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        QVERIFY(test::backupHolds(document, Unsaved));

        nextStartBringsBackTheUnsavedText(run);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.sortedTabs(), QStringList{"b.docx"});
    }

    // A start embedded in another program that ends while a backup that its document process wrote holds changes that
    // nobody has saved or given up leaves them to the next start as a crash's, as a shell does: it stands on the
    // running tag only as it ends. The backup here is written as the document process of its window writes one.
    void unsavedTextOfAnEmbeddedStartComesBackAtTheNextStart()
    {
        test::SuiteRun run;
        const qint64 host = embeddedStartWithUnsavedText(run);
        QVERIFY(host);
        QVERIFY(!runningTag().contains(QString::number(host)));
        QVERIFY(test::signalProcessId(host, SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        QVERIFY2(runningTag().contains(QString::number(host)), qPrintable(runningTag().join(u',')));

        nextStartBringsBackTheUnsavedText(run);
    }

    // A start that comes while a run that leaves unsaved text of its own still ends, here stopped on its way out, finds
    // the text held by a live process and leaves it: the start after the run has gone brings it back.
    void unsavedTextOfAStartStoppedAsItEndsComesBackOnceItHasGone()
    {
        if (QStandardPaths::findExecutable("gdb").isEmpty())
            QSKIP("stopping the run on its way out needs gdb");
        test::SuiteRun run;
        const qint64 host = embeddedStartWithUnsavedText(run);
        QVERIFY(host);
        const std::optional<bool> stopped =
            stopsOnItsWayOut(host, [&] { return test::signalProcessId(host, SIGTERM); });
        if (!stopped)
            QSKIP("the debugger may not attach to the run here");
        QVERIFY(*stopped);

        const qint64 meanwhile = run.launch().processId();
        E2E_VERIFY(showsWindow(meanwhile));
        QVERIFY(test::signalProcessId(host, SIGCONT));
        E2E_VERIFY(!run.processes().contains(host));
        QVERIFY(test::signalProcessId(meanwhile, SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());

        nextStartBringsBackTheUnsavedText(run);
    }

    // A start after a crash brings back what it can. Unsaved text that it cannot bring back, as a PDF's whose tab was
    // closed, stays in its backup as that start ends, and comes back when the document is opened: the start after it is
    // not taken for one after a crash, as every start would be.
    void unsavedTextThatAStartAfterACrashCannotBringBackLeavesNoCrashOnceItEnds()
    {
        test::SuiteRun run;
        const QString document = run.path("b.pdf");
        QProcess *shell = test::startTypedInto(run, document, Unsaved, "pdf");
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        for (const qint64 writer : run.processes("--app=pdf"))
            ::kill(pid_t(writer), SIGKILL);
        E2E_VERIFY(run.find("QAbstractButton", "Reload File"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!run.tabs().contains("b.pdf"));
        const QString first = QString::number(shell->processId());
        QVERIFY(test::signalProcessId(shell->processId(), SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        QVERIFY(runningTag().contains(first));

        const qint64 afterCrash = run.launch().processId();
        E2E_VERIFY(showsWindow(afterCrash));
        QVERIFY(!run.tabs().contains("b.pdf"));
        QVERIFY(test::signalProcessId(afterCrash, SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        QVERIFY2(runningTag() == QStringList{"0"}, qPrintable(runningTag().join(u',')));
        QVERIFY(test::backupHolds(document, Unsaved, "pdf"));

        const qint64 next = run.launch({document}).processId();
        E2E_VERIFY(edits(run, next, Unsaved));
    }

    // Of two starts that find the move of old backups unfinished and go on to be shells of their own, only the one that
    // shows the guide is recorded as moving them: one that went on once the other's guide had come up was recorded in
    // its place, and while it ran every launch took the move for still under way and ran as a shell of its own.
    void onlyTheStartThatShowsTheBackupGuideIsRecordedAsMovingTheBackups()
    {
        test::SuiteRun run;
        auto setup = std::make_unique<os::NamedMutex>(InstallerMutex::Setup);
        // Refused by an installer, it holds the command channel without reading it for as long as it lives.
        const qint64 refused = run.launch().processId();
        E2E_VERIFY(showsWindow(refused));

        test::setSwitches({{"MoveBackupFiles", true}});
        test::writeFile(run.path("old/f.0123456789ABCDEF0123456789ABCDEF.20200102030405.docx"), "old");
        zrt::ZCommonSettings().setValue("Backup/ArdoOldAutoRecoverFilePath", run.path("old"));
        QProcess gone;
        gone.start("true", QStringList());
        QVERIFY(gone.waitForFinished());
        writeMoveBackupInfo({MoveBackupInfo::Started, QString::number(gone.processId())});
        // A crash, so that the running tag tells when the next launch has looked at the move: it stands in the crash's
        // place from just before that look.
        ZArdoOfficeAppSettings().setValue("RestartAppInfo", QString::number(refused) + ",-1");
        os::NamedMutex tagLock("ZDrovBackupManager_RestartAppInfo");
        QVERIFY(tagLock.lock());
        const qint64 waiting = run.launch().processId();
        E2E_VERIFY(runningTag().contains(QString::number(waiting)));
        tagLock.unlock();

        // It shows the guide while the other waits for the channel to be read, until it goes on without its reader.
        const qint64 mover = run.launch({"/n"}).processId();
        // Told by its window alone: the waiting launch answers no look at its widgets.
        E2E_VERIFY(showsWindow(mover));
        // The refused start goes, and the other becomes the shell.
        setup.reset();
        ::kill(pid_t(refused), SIGKILL);
        E2E_VERIFY(run.find("ZDrovMainWindow").pid == waiting);
        QVERIFY(shows(run, mover, "QLabel", "Import Backup Files"));
        QCOMPARE(readMoveBackupInfo().appInfo, QString::number(mover));

        // The guide is left without a word: a launch hands over to the running shell.
        ::kill(pid_t(mover), SIGKILL);
        E2E_VERIFY(!run.processes().contains(mover));
        QCOMPARE(run.awaitExit(run.launch()), 0);
    }

    // Killed after its look at the crash and before it is on the running tag, as while it waits for the tag's lock: the
    // next start recovers the crash all the same.
    void aStartKilledBeforeItJoinsLeavesTheCrashToTheNext()
    {
        test::SuiteRun run;
        const qint64 killed = killWithUnsavedText(run);
        QVERIFY2(killed, qPrintable(run.describeScreen()));

        os::NamedMutex tagLock("ZDrovBackupManager_RestartAppInfo");
        QVERIFY(tagLock.lock());
        QProcess &start = run.launch();
        const qint64 pid = start.processId();
        // Past its look, which waits for the lock only for a while.
        E2E_VERIFY(!runningTag().contains(QString::number(killed)));
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(start.waitForFinished(test::Patience));
        tagLock.unlock();

        const qint64 next = run.launch().processId();
        E2E_VERIFY(edits(run, next, Unsaved));
        QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
    }

    // A second shell started beside the shell that holds the work areas cannot bring the crash's tabs back: it leaves
    // the crash in the running tag, and the shell started once both have ended recovers the crashed run's unsaved text.
    // A shell that takes the crash up while the second one runs brings that text back itself, as the second shell,
    // which left the crash, holds none of it; and should it be killed in turn, the next start brings it back again.
    void aSecondShellThatCannotBringTheTabsBackLeavesTheCrashToTheNext_data()
    {
        QTest::addColumn<bool>("takenUpMeanwhile");
        QTest::newRow("left to the next") << false;
        QTest::newRow("taken up meanwhile") << true;
    }

    void aSecondShellThatCannotBringTheTabsBackLeavesTheCrashToTheNext()
    {
        QFETCH(bool, takenUpMeanwhile);
        test::SuiteRun run;
        QProcess *holder = run.start();
        QVERIFY(holder);
        const qint64 first = holder->processId();
        const QString document = test::documentOf(run, "b.docx", "saved");
        const qint64 crashed = test::openInSecondShell(run, first, document);
        QVERIFY2(crashed && test::turnToShell(run, crashed) && run.awaitEditing("saved")
                     && crashWithUnsavedText(run, crashed, document),
                 qPrintable(run.describeScreen()));
        E2E_VERIFY(!run.processes().contains(crashed)
                   && run.processes("--shell-pid=" + QString::number(crashed)).isEmpty());

        // A home of its own, as each shell of the run has, so that its probe takes its own requests.
        const QString home = run.environment().value("HOME");
        const auto launchAtHome = [&](const QString &folder) {
            if (!QDir().mkpath(run.path(folder)))
                return qint64(0);
            run.environment().insert("HOME", run.path(folder));
            const qint64 pid = run.launch({"/n"}).processId();
            run.environment().insert("HOME", home);
            return pid;
        };
        const qint64 second = launchAtHome("c");
        E2E_VERIFY(showsWindow(second));
        // Once its first window shows, the crash is on the tag again, and so is this shell, which runs on.
        E2E_VERIFY(runningTag().contains("-1") && runningTag().contains(QString::number(second)));
        QList<qint64> ending{second, first};
        if (takenUpMeanwhile) {
            QVERIFY(test::signalProcessId(first, SIGTERM));
            E2E_VERIFY(!run.processes().contains(first));
            const qint64 third = launchAtHome("d");
            E2E_VERIFY(showsWindow(third) && !runningTag().contains("-1"));
            E2E_VERIFY(edits(run, third, Unsaved));
            QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
            ending = {second};
            QVERIFY(test::signalProcessId(third, SIGKILL));
            E2E_VERIFY(!run.processes().contains(third)
                       && run.processes("--shell-pid=" + QString::number(third)).isEmpty());
        }
        for (const qint64 shell : ending) {
            QVERIFY(test::signalProcessId(shell, SIGTERM));
            E2E_VERIFY(!run.processes().contains(shell));
        }

        nextStartBringsBackTheUnsavedText(run);
    }
};

DROV_GUI_TEST_MAIN(TestCrashAndSecondStarts)
#include "tst_crashandsecondstarts.moc"
