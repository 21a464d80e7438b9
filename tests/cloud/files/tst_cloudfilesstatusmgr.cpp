#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QSignalSpy>

using State = QMap<QString, QString>;

class TestCloudFilesStatusMgr : public QObject
{
    Q_OBJECT

    ZDrovCloudFilesStatusMgr *states() const { return drovApp->cloudFilesStatusMgr(); }
    ZDrovProcessHost *host() const { return drovApp->processHost(); }

private slots:
    void aDocumentProcessReportsItsCloudState()
    {
        QSignalSpy changed(states(), &ZDrovCloudFilesStatusMgr::itemDataChanged);
        const QString path = QStringLiteral("/cache/1/12/Plan.docx");
        const State uploading = {{"fileId", "12"}, {"fileState", "1"}};
        emit host()->cloudFileStateChanged(path, uploading);
        emit host()->cloudFileStateChanged(path, uploading);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toString(), os::pathKey(path));
        QCOMPARE(states()->getItemData(os::pathKey(path)), uploading);
        QVERIFY(states()->isCloudOrRoamingFile(os::pathKey(path)));
        // Paths keep their case: another letter case is another document.
        QVERIFY(states()->getItemData(os::pathKey("/cache/1/12/plan.docx")).isEmpty());

        emit host()->cloudFileStateChanged(path, {{"fileId", "12"}, {"fileState", "2"}});
        QCOMPARE(changed.count(), 2);
    }

    void teamFilesAndManualRoaming()
    {
        QSignalSpy deleted(states(), &ZDrovCloudFilesStatusMgr::itemDataDeleted);
        const QString team = QStringLiteral("/cache/1/13/t.docx");
        emit host()->cloudFileStateChanged(team, {{"virtualPath", "Ardo Cloud\\Cloud Team Document\\t.docx"}});
        QVERIFY(states()->isTeamFile(os::pathKey(team)));
        const QString other = QStringLiteral("/cache/1/14/t.docx");
        emit host()->cloudFileStateChanged(other, {{"virtualPath", "ardo cloud\\cloud team document\\t.docx"}});
        QVERIFY(!states()->isTeamFile(os::pathKey(other)));

        // A removal of a document never reported is nothing.
        emit host()->cloudFileStateChanged("/never.docx", {{"isManualRoamingRemoved", "1"}});
        QCOMPARE(deleted.count(), 0);
        QVERIFY(states()->getItemData(os::pathKey("/never.docx")).isEmpty());
        emit host()->cloudFileStateChanged(team, {{"isManualRoamingRemoved", "1"}});
        QCOMPARE(deleted.count(), 1);
        QVERIFY(!states()->isTeamFile(os::pathKey(team)));
    }

    void backupStatesFromQueriesAreNotKept()
    {
        QSignalSpy backups(states(), &ZDrovCloudFilesStatusMgr::itemBackupStatusChanged);
        const QString path = QStringLiteral("/home/u/B.docx");
        const State backup = {{"backupState", "1"}, {"backupTaskId", "t"}, {"backupFileId", "f"}};
        State queried = backup;
        queried.insert("backupFromQuery", "1");
        emit host()->backupFileStateChanged(path, queried);
        QCOMPARE(backups.count(), 1);
        QCOMPARE(backups[0][0].toString(), path);
        QVERIFY(!states()->isBackupFile(os::pathKey(path)));
        emit host()->backupFileStateChanged(path, backup);
        QVERIFY(states()->isBackupFile(os::pathKey(path)));
    }

    void aConflictForgetsAnotherFilesState()
    {
        QSignalSpy deleted(states(), &ZDrovCloudFilesStatusMgr::itemDataDeleted);
        const QString key = os::pathKey("/cache/1/15/c.docx");
        emit host()->cloudFileStateChanged("/cache/1/15/c.docx", {{"fileId", "15"}});
        QVERIFY(!states()->handleConflictStatus(key, {{"fileId", "15"}}));
        QVERIFY(!states()->handleConflictStatus(os::pathKey("/unknown"), {{"fileId", "1"}}));
        QVERIFY(states()->handleConflictStatus(key, {{"fileId", "16"}}));
        QCOMPARE(deleted.count(), 1);
        QVERIFY(states()->getItemData(key).isEmpty());
    }
};

DROV_APP_TEST_MAIN(TestCloudFilesStatusMgr, test::ShellApplication)
#include "tst_cloudfilesstatusmgr.moc"
