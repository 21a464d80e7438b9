/*
 * Takes a document's unsaved text through a crash and checks that a restarted shell finds it by
 * the list entry alone. The test types text, waits for the backup, kills the shell, then renames
 * the backup and points the list at the new name. Both changes come between the kill and the
 * second start, so the new shell reads them as it starts.
 */
#include "crashedshell.h"
#include "dozovov/services/zbackuprecord.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>

// A backup whose name does not read as one, as a lost display, a cut or another hand leaves it: the shell started
// after a crash brings the document back with the unsaved text that the list of backups names.

namespace {

QString listPath()
{
    return ZBackupRecord::pathOf("ardo");
}

} // namespace

class TestBackupNames : public QObject
{
    Q_OBJECT

private slots:
    void theUnsavedTextComesBackWhateverTheBackupsName_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("no time") << "no time";
        QTest::newRow("made by hand") << "by hand";
    }
    void theUnsavedTextComesBackWhateverTheBackupsName()
    {
        QFETCH(QString, form);
        test::SuiteRun run;
        const QString document = run.path("a.docx");
        test::writeFile(document, "saved words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("saved words"));
        test::pressKeys("ctrl+End");
        run.type(" unsaved");
        QVERIFY(run.awaitEditing("saved words unsaved"));
        // The kill must wait until the backup holds the typed text, or there might be nothing to
        // bring back.
        E2E_VERIFY(test::backupHolds(document, "saved words unsaved"));
        QVERIFY(test::killShell(run, shell));

        const QString backup = ZBackupRecord::read(listPath()).entries.value(document);
        ZBackupCenterHelper::BKFileInfo_tag info;
        QVERIFY(ZBackupCenterHelper::decodeBackupFileName(backup, info));
        // The first form leaves nothing between the last two dots: parts "a", "7" and "docx" would
        // give "a.7..docx".
        const QString name = form == "no time" ? QString("%1.%2..%3").arg(info.baseName, info.documentId, info.suffix)
                                               : QStringLiteral("a, unsaved.docx");
        const QString renamed = QFileInfo(backup).path() + '/' + name;
        QVERIFY(QFile::rename(backup, renamed));
        // The owners are read first because the list is written anew, and they go back unchanged
        // beside the single entry.
        const ZBackupRecord::Reading before = ZBackupRecord::read(listPath());
        QVERIFY(ZBackupRecord::store(listPath(), {{document, renamed}}, before.owners));

        shell = run.start();
        QVERIFY(shell);
        QVERIFY2(run.awaitEditing("saved words unsaved"), qPrintable(run.describeScreen()));
        QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        // The document still holds only its saved words, so the text on the screen came from the
        // backup.
        QCOMPARE(test::readFile(document), "saved words");
        QCOMPARE(test::readFile(renamed), "saved words unsaved");
    }
};

DROV_GUI_TEST_MAIN(TestBackupNames)
#include "tst_backupnames.moc"
