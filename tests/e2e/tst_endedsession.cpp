#include "dozovov/services/zbackuprecord.h"
#include "os/process.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <csignal>

// The desktop's session ends under a shell whose document has changes that no backup holds yet: the X server closes the
// programs' connections, as it does when it goes, or the document process is hung up or asked to end. The changes are
// backed up all the same, and the next start brings them back.

namespace {

bool backupHolds(const QString &document, const QByteArray &text)
{
    const QString backup = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
    return !backup.isEmpty() && test::readFile(backup) == text;
}

qint64 documentProcess(const test::SuiteRun &run)
{
    for (const qint64 pid : run.processes()) {
        if (os::processName(pid) == "zdocument")
            return pid;
    }
    return 0;
}

} // namespace

class TestEndedSession : public QObject
{
    Q_OBJECT

private slots:
    void changesSinceTheLastBackupAreKept_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"display gone", "document hung up", "document terminated"})
            QTest::newRow(how) << how;
    }

    void changesSinceTheLastBackupAreKept()
    {
        QFETCH(QString, how);
        test::SuiteRun run;
        const QString document = run.path("a.docx");
        test::writeFile(document, "saved");
        QProcess *shell = run.start({document});
        QVERIFY2(shell && run.awaitEditing("saved"), qPrintable(run.describeScreen()));
        run.type("backed ");
        QVERIFY(run.awaitEditing("backed saved"));
        E2E_VERIFY(backupHolds(document, "backed saved"));
        const qint64 editor = documentProcess(run);
        QVERIFY(editor);

        // Ended at once: a backup follows a change only after a moment.
        run.type("typed ");
        QVERIFY(run.awaitEditing("backed typed saved"));
        if (how == "display gone") {
            // The document's first, whose end the shell would otherwise bring about.
            const QString editorWindow = QString::number(run.find("QPlainTextEdit").window());
            const QString shellWindow = QString::number(run.find("ZDrovMainWindow").window());
            test::xdotool({"windowkill", editorWindow});
            test::xdotool({"windowkill", shellWindow});
        } else
            QVERIFY(test::signalProcessId(editor, how == "document hung up" ? SIGHUP : SIGTERM));
        E2E_VERIFY(!os::isProcessAlive(editor));
        QVERIFY(backupHolds(document, "backed typed saved"));
        if (how == "display gone") {
            // The toolkit's own end, without a display.
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 1);
        } else {
            // The shell goes as the session does.
            QVERIFY(test::signalProcess(*shell, SIGKILL));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), -1);
        }
        E2E_VERIFY(run.processes().isEmpty());

        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        QVERIFY2(run.await("QPlainTextEdit", "backed typed saved"), qPrintable(run.describeScreen()));
        QCOMPARE(test::readFile(document), QByteArray("saved"));
    }
};

DROV_GUI_TEST_MAIN(TestEndedSession)

#include "tst_endedsession.moc"
