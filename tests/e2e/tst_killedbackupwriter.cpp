#include "dozovov/services/zbackuprecord.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/stoppingwriter.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/zbackupcenterhelper.h"

#include <csignal>

// A document process killed at any step of a backup, with its shell, leaves the changes of the newest backup that is
// whole on disk to the next start, never those of an older one.

namespace {

QString backupHolding(const QString &document)
{
    const QString backup = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
    return backup.isEmpty() ? QString() : QString::fromUtf8(test::readFile(backup));
}

} // namespace

class TestKilledBackupWriter : public QObject
{
    Q_OBJECT

private slots:
    void theNextStartBringsBackTheNewestWholeBackup_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("recovered");
        QTest::newRow("before its announcement") << "announce" << false << "A one";
        QTest::newRow("before its note") << "note" << false << "A one";
        QTest::newRow("before the note of its document") << "origin" << false << "A one";
        QTest::newRow("before its file") << "backup" << false << "A one";
        QTest::newRow("before its listing") << "list" << false << "A B one";
        QTest::newRow("before the previous one goes") << "replace" << false << "A B one";
        QTest::newRow("the first, before its file") << "backup" << true << "one";
        QTest::newRow("the first, before its listing") << "list" << true << "A one";
    }
    void theNextStartBringsBackTheNewestWholeBackup()
    {
        QFETCH(QString, step);
        QFETCH(bool, first);
        QFETCH(QString, recovered);
        test::SuiteRun run;
        const QString document = run.path("n.docx");
        test::writeFile(document, "one");
        // Each backup stops before the step, until it is let go on or killed there.
        const test::StoppingWriter started = test::startStoppingBefore(run, document, "one", step);
        QVERIFY2(started.shell, qPrintable(run.describeScreen()));
        const qint64 writer = started.writer;
        if (!first) {
            run.type("A ");
            QVERIFY(run.awaitEditing("A one"));
            E2E_VERIFY(test::isStopped(writer));
            QVERIFY(test::signalProcessId(writer, SIGCONT));
            E2E_COMPARE(backupHolding(document), "A one");
        }
        run.type(first ? "A " : "B ");
        QVERIFY(run.awaitEditing(first ? "A one" : "A B one"));
        E2E_VERIFY(test::isStopped(writer));

        // A writer goes on when its shell ends, as a suspended one must: it is killed first, at its step, while the
        // shell, held still, cannot start another in its place.
        QVERIFY(test::killWithItsShell(run, started));

        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        QVERIFY2(run.awaitEditing(recovered), qPrintable(run.describeScreen()));
        QCOMPARE(test::readFile(document), "one");
        if (recovered != "one") {
            E2E_VERIFY(run.find("ZDrovTab", "n.docx").is("subPageDirty"));
            // The list names it from now on, for older versions too.
            E2E_COMPARE(backupHolding(document), recovered);
            QVERIFY(!test::readFile(ZBackupRecord::pathOf("ardo")).contains("<pending"));
        }
    }

    // A document process stopped before its backup's file while another process removes the document's last other
    // backup goes on to list a backup that names its document.
    void aStoppedWritersBackupKeepsTheNoteOfItsDocument()
    {
        test::SuiteRun run;
        const QString document = run.path("n.docx");
        test::writeFile(document, "one");
        const QString theirs =
            ZBackupCenterHelper::backupPath() + '/'
            + ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime().addDays(-1));
        QVERIFY(QDir().mkpath(ZBackupCenterHelper::backupPath()));
        test::writeFile(theirs, "another run's changes");
        QVERIFY(ZBackupCenterHelper::recordOriginalFilePath(theirs, document));
        const test::StoppingWriter started = test::startStoppingBefore(run, document, "one", "backup");
        QVERIFY2(started.shell, qPrintable(run.describeScreen()));
        const qint64 writer = started.writer;
        run.type("A ");
        QVERIFY(run.awaitEditing("A one"));
        E2E_VERIFY(test::isStopped(writer));

        QVERIFY(ZBackupCenterHelper::removeBackup(theirs));
        QVERIFY(test::signalProcessId(writer, SIGCONT));
        E2E_COMPARE(backupHolding(document), "A one");
        const QString mine = ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(mine), document);
    }
};

DROV_GUI_TEST_MAIN(TestKilledBackupWriter)
#include "tst_killedbackupwriter.moc"
