#include "dozovov/services/zbackuprecord.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/shell/stoppingwriter.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

// A document process killed, with its shell, at any step of a save leaves the next start a document, a backup and a
// list of backups that agree: the text that was being saved comes back, as the file or as unsaved changes, and never
// an older one.

namespace {

QString listedBackup(const QString &document)
{
    return ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
}

QByteArray backupHolding(const QString &document)
{
    const QString backup = listedBackup(document);
    return backup.isEmpty() ? QByteArray() : test::readFile(backup);
}

} // namespace

class TestKilledSave : public QObject
{
    Q_OBJECT

private slots:
    void theNextStartAgreesWithTheFile_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("dirty");
        // Not begun, the save leaves the changes of the last backup, which is let catch up first here: the one due a
        // moment after the typing might come before the save or not.
        QTest::addColumn<bool>("backedUp");
        QTest::newRow("before the look at the file") << "check" << QByteArray("one") << "A B one" << true << true;
        QTest::newRow("before the new file takes its place")
            << "place" << QByteArray("one") << "A B one" << true << false;
        QTest::newRow("before the backup comes off the list")
            << "unlist" << QByteArray("A B one") << "A B one" << false << false;
        QTest::newRow("before the backup's file goes")
            << "discard" << QByteArray("A B one") << "A B one" << false << false;
    }
    void theNextStartAgreesWithTheFile()
    {
        QFETCH(QString, step);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(bool, dirty);
        QFETCH(bool, backedUp);
        test::SuiteRun run;
        const QString document = run.path("n.docx");
        test::writeFile(document, "one");
        const test::StoppingWriter started = test::startStoppingBefore(run, document, "one", step);
        QVERIFY2(started.shell, qPrintable(run.describeScreen()));
        const qint64 writer = started.writer;
        run.type("A ");
        QVERIFY(run.awaitEditing("A one"));
        E2E_VERIFY(backupHolding(document) == "A one");
        // Saved at once, before the backup of what came since is due, unless the row waits for it.
        run.type("B ");
        QVERIFY(run.awaitEditing("A B one"));
        if (backedUp)
            E2E_VERIFY(backupHolding(document) == "A B one");
        test::pressKeys("ctrl+s");
        E2E_VERIFY(test::isStopped(writer));

        // Killed first, while its shell, held still, cannot start another in its place.
        QVERIFY(test::killWithItsShell(run, started));
        QCOMPARE(test::readFile(document), file);

        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        QVERIFY2(run.awaitEditing(shown), qPrintable(run.describeScreen()));
        QCOMPARE(test::readFile(document), file);
        E2E_COMPARE(run.find("ZDrovTab", "n.docx").is("subPageDirty"), dirty);
        if (dirty)
            E2E_COMPARE(backupHolding(document), shown.toUtf8());
        else
            E2E_VERIFY(listedBackup(document).isEmpty());
    }
};

DROV_GUI_TEST_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
