#include "dozovov/services/zbackuprecord.h"
#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "update/helper/installermutexes.h"
#include "util/settings/zdrovsettings.h"

#include <csignal>

// A shell killed with unsaved text in a document, and the starts that come after it: one that is not the shell that
// the user works in, and one killed before it has taken over. The shell that the user starts next brings the document
// back with its unsaved text.

namespace {

const QByteArray Unsaved = "unsaved saved";

QStringList runningTag()
{
    return ZArdoOfficeAppSettings().value("RestartAppInfo").toString().split(',');
}

bool backupHolds(const QString &document, const QByteArray &text)
{
    const QString backup = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
    return !backup.isEmpty() && test::readFile(backup) == text;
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

bool showsWindow(qint64 pid)
{
    return !test::xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).isEmpty();
}

/// Kills a shell that has "b.docx" open with unsaved text, once its backup holds the text; returns the shell's id.
qint64 killWithUnsavedText(test::SuiteRun &run)
{
    const QString document = run.path("b.docx");
    test::writeFile(document, "saved");
    QProcess *shell = run.start({document});
    if (!shell || !run.awaitEditing("saved"))
        return 0;
    run.type("unsaved ");
    const qint64 pid = shell->processId();
    const QString id = QString::number(pid);
    if (!run.awaitEditing(Unsaved)
        || !QTest::qWaitFor([&] { return backupHolds(document, Unsaved) && runningTag().contains(id); },
                            test::Patience))
        return 0;
    ::kill(pid_t(pid), SIGKILL);
    return QTest::qWaitFor([&] { return run.processes().isEmpty(); }, test::Patience) ? pid : 0;
}

} // namespace

class TestCrashAndSecondStarts : public QObject
{
    Q_OBJECT

private slots:
    // It leaves the crash in the running tag as soon as it knows what it is, and takes neither the tabs nor the
    // backups: the shell started while it runs recovers them.
    void aStartThatIsNotTheShellLeavesTheCrashToTheShell_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("preview") << "/preview";
        QTest::newRow("embedded in another program") << "-embedding";
    }
    void aStartThatIsNotTheShellLeavesTheCrashToTheShell()
    {
        QFETCH(QString, mode);
        test::SuiteRun run;
        const qint64 killed = killWithUnsavedText(run);
        QVERIFY2(killed, qPrintable(run.describeScreen()));

        const qint64 other = run.launch({mode}).processId();
        // Up, past its look at the crash.
        E2E_VERIFY(mode == "/preview" ? showsWindow(other) : os::NamedMutex::exists(InstallerMutex::Shell));

        const qint64 shell = run.launch().processId();
        E2E_VERIFY(edits(run, shell, Unsaved));
        QVERIFY(run.find("ZDrovTab", "b.docx").is("subPageDirty"));
        QVERIFY(!edits(run, other, Unsaved));
        QVERIFY(ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).owners.value(run.path("b.docx")).pid != other);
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
};

DROV_GUI_TEST_MAIN(TestCrashAndSecondStarts)
#include "tst_crashandsecondstarts.moc"
