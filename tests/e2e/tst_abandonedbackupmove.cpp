#include "startup/backupimport/movebackupinfo.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>
#include <QElapsedTimer>

// The backup guide left during its move: the shell ends at once, not once every file has been moved, keeps the old
// backups where they were, and a later start offers the move again.

namespace {

constexpr char BackupMark[] = ".0123456789ABCDEF0123456789ABCDEF.20200102030405.";
constexpr char Button[] = "QAbstractButton";
constexpr char Label[] = "QLabel";

} // namespace

class TestAbandonedBackupMove : public QObject
{
    Q_OBJECT

private slots:
    void aGuideLeftDuringTheMoveEndsTheShellAtOnce()
    {
        test::SuiteRun run;
        test::setSwitches({{"MoveBackupFiles", true}});
        constexpr int Files = 10000;
        const QString old = run.path("old");
        for (int file = 0; file < Files; ++file)
            test::writeFile(old + QStringLiteral("/f%1").arg(file) + BackupMark + "docx", QByteArray(1024, 'x'));
        zrt::ZCommonSettings().setValue("Backup/ArdoOldAutoRecoverFilePath", old);

        QProcess &shell = run.launch();
        QVERIFY(run.click(Button, "OK") && run.await(Label, "Importing Backup Files"));
        QElapsedTimer moving;
        moving.start();
        test::pressKeys("alt+F4");
        QVERIFY(run.click(Button, "Yes"));
        QElapsedTimer leaving;
        leaving.start();
        QCOMPARE(test::SuiteRun::awaitExit(shell), 0);
        qInfo("the shell ended %lld ms after Yes, %lld ms into the move", leaving.elapsed(), moving.elapsed());
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Failed);
        QCOMPARE(QDir(old).entryList(QDir::Files).size(), Files);
        QDir(old).removeRecursively();
    }
};

DROV_GUI_TEST_MAIN(TestAbandonedBackupMove)

#include "tst_abandonedbackupmove.moc"
