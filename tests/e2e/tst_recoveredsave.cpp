#include "crashedshell.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/namedmutex.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>

// A document with unsaved changes comes back after a crash of the real shell. Its save asks first, as that of a live
// document does, when another program has written the file since the changes began, also before the crash; and when
// the backup, as one of an older version, does not say what the file was then; and it says so as it comes back.

namespace {

QString backupOf(const QString &document)
{
    return ZBackupRecord::read(ZBackupRecord::pathOf("ardo")).entries.value(document);
}

const QString Asked = QStringLiteral("“n.docx” was changed by another program");

} // namespace

class TestRecoveredSave : public QObject
{
    Q_OBJECT

private slots:
    void aRecoveredDocumentAsksBeforeItsSaveReplacesAnotherProgramsChange_data()
    {
        QTest::addColumn<bool>("changedOutside");
        QTest::addColumn<bool>("whileComingBack");
        QTest::addColumn<bool>("olderBackup");
        QTest::addColumn<bool>("asks");
        // What the recovered document says of its file, after what it says of its backup.
        QTest::addColumn<QString>("told");
        const QString changed = "“n.docx” has been changed by another program since these changes began: saving asks "
                                "before it replaces that version.";
        const QString notKnown =
            "Whether “n.docx” has been changed since these changes began is not known: saving asks "
            "before it replaces it.";
        QTest::newRow("written by another program") << true << false << false << true << changed;
        QTest::newRow("written while the changes come back") << true << true << false << true << changed;
        QTest::newRow("as the changes left it") << false << false << false << false << QString();
        QTest::newRow("a backup of an older version, written since") << true << false << true << true << notKnown;
        QTest::newRow("a backup of an older version, as it was") << false << false << true << true << notKnown;
    }
    void aRecoveredDocumentAsksBeforeItsSaveReplacesAnotherProgramsChange()
    {
        QFETCH(bool, changedOutside);
        QFETCH(bool, whileComingBack);
        QFETCH(bool, olderBackup);
        QFETCH(bool, asks);
        QFETCH(QString, told);
        test::SuiteRun run;
        const QString document = run.path("n.docx");
        test::writeFile(document, "one");
        QProcess *crashing = run.start({document});
        QVERIFY2(crashing && run.awaitEditing("one"), qPrintable(run.describeScreen()));
        run.type("A ");
        QVERIFY(run.awaitEditing("A one"));
        test::pressKeys("ctrl+s");
        E2E_VERIFY(test::readFile(document) == "A one");
        run.type("B ");
        QVERIFY(run.awaitEditing("A B one"));
        E2E_VERIFY(test::backupHolds(document, "A B one"));
        // Older versions leave no note of what the file was beside a backup.
        if (olderBackup) {
            const QDir folder = QFileInfo(backupOf(document)).dir();
            const QStringList notes = folder.entryList({".*.base"}, QDir::Files | QDir::Hidden);
            QCOMPARE(notes.size(), 1);
            QVERIFY(QFile::remove(folder.filePath(notes.first())));
        }
        if (changedOutside && !whileComingBack)
            test::writeFile(document, "EXTERNAL2");
        QVERIFY(test::signalProcess(*crashing, SIGKILL));
        QCOMPARE(test::SuiteRun::awaitExit(*crashing), -1);
        E2E_VERIFY(run.processes().isEmpty());

        // Written, as by another shell's save, while the document process that brings the changes back waits to open
        // the file.
        os::NamedMutex held("zdocument/held open");
        if (whileComingBack) {
            QVERIFY(held.tryLock());
            run.environment().insert("ZDOCUMENT_STOP_BEFORE", "held open");
        }
        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        if (whileComingBack) {
            E2E_VERIFY(!run.processes("--app=ardo").isEmpty() && run.find("ZDrovTab", "n.docx"));
            test::writeFile(document, "EXTERNAL2");
            held.unlock();
        }
        const QByteArray onDisk = test::readFile(document);
        QVERIFY2(run.awaitEditing("A B one"), qPrintable(run.describeScreen()));
        E2E_VERIFY(!test::backupNotice(run).isEmpty());
        QVERIFY2(test::backupNotice(run).endsWith("Save to keep them." + (told.isEmpty() ? QString() : " " + told)),
                 qPrintable(test::backupNotice(run)));
        test::pressKeys("ctrl+s");
        if (asks) {
            QVERIFY2(run.await("QLabel", Asked), qPrintable(run.describeScreen()));
            QVERIFY(run.click("QAbstractButton", "Cancel"));
            E2E_VERIFY(!run.find("QLabel", Asked));
            QCOMPARE(test::readFile(document), onDisk);
            QVERIFY(run.awaitEditing("A B one"));
            test::pressKeys("ctrl+s");
            QVERIFY(run.await("QLabel", Asked) && run.click("QAbstractButton", "Replace"));
        }
        E2E_VERIFY(test::readFile(document) == "A B one");
        QVERIFY(!run.find("QLabel", Asked));
        E2E_VERIFY(!run.find("ZDrovTab", "n.docx").is("subPageDirty"));
    }
};

DROV_GUI_TEST_MAIN(TestRecoveredSave)
#include "tst_recoveredsave.moc"
