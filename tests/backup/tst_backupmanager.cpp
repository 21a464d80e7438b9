#include "backup/backuprecordlist.h"
#include "backup/zdrovbackupmanager.h"
#include "os/paths.h"
#include "startup/backupimport/movebackupinfo.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zbackupcenterhelper.h"

namespace {

constexpr char TagKey[] = "Application Settings/RestartAppInfo";

QString writeBackup(const QString &document, int ageInDays)
{
    const QString path =
        ZBackupCenterHelper::backupPath() + '/'
        + ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime().addDays(-ageInDays));
    test::writeFile(path, "12345");
    return path;
}

} // namespace

class BackupManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QCoreApplication::setApplicationName("ardooffice");
        ZDrovBaseSettings().remove({});
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePath", os::dataDir() + "/my.backups");
        QDir(ZBackupCenterHelper::backupPath()).removeRecursively();
    }

    void findsCrashInTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("crashed");
        QTest::newRow("no process") << "0" << false;
        QTest::newRow("no number") << "x," << false;
        QTest::newRow("crash without id") << "-1" << true;
        QTest::newRow("id beyond 32 bits") << "4294967297" << true;
        QTest::newRow("own id") << "OWN" << true;
        QTest::newRow("id reused by another program") << "OTHER" << true;
    }

    void findsCrashInTag()
    {
        QFETCH(QString, tag);
        QFETCH(bool, crashed);
        QProcess other;
        other.start("cat", QStringList());
        QVERIFY(other.waitForStarted());
        const QString ownPid = QString::number(QCoreApplication::applicationPid());
        ZDrovSettings().setValue(TagKey,
                                 tag.replace("OWN", ownPid).replace("OTHER", QString::number(other.processId())));
        {
            ZDrovBackupManager manager;
            other.close();
            QCOMPARE(manager.hasCrash(), crashed);
            manager.setAppRunningTag();
            QVERIFY(ZDrovSettings().value(TagKey).toString().endsWith(ownPid));
        }
        QVERIFY(!ZDrovBackupManager().hasCrash());
    }

    void laterStartWaitsForTheOneThatFoundTheCrash()
    {
        ZDrovSettings().setValue(TagKey, "-1");
        ZDrovBackupManager first;
        QVERIFY(first.hasCrash());
        const std::unique_ptr<QThread> later(QThread::create([] { const ZDrovBackupManager manager; }));
        later->start();
        const bool overtook = later->wait(500);
        first.setAppRunningTag();
        QVERIFY(later->wait(5000));
        QVERIFY(!overtook);
    }

    void skipsOnlyTheMalformedRecord()
    {
        const QString folder = ZBackupCenterHelper::defaultBackupPath();
        test::writeFile(folder + "/rcvr_ardo.ini", "<r><files><file id='/d/broken.docx'/>");
        test::writeFile(folder + "/rcvr_calq.ini", "<r><files><file id='~/Sums.xlsx'/></files></r>");
        ZDrovBackupManager manager;
        manager.load();
        QVERIFY(!manager.isInDirtyList("/d/broken.docx"));
        QVERIFY(manager.isInDirtyList(QDir::homePath() + "/Sums.xlsx"));
        QVERIFY(!manager.isInDirtyList(QDir::homePath() + "/sums.xlsx"));
        manager.updateDirtyList(QDir::homePath() + "//Sums.xlsx", false);
        QVERIFY(!manager.isInDirtyList(QDir::homePath() + "/Sums.xlsx"));
    }

    void readsTheFilesOfTheFirstListBelowTheRoot_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("ids"); // "none" for a record that cannot be used
        QTest::newRow("entries") << QByteArray("<?xml version='1.0'?><r><files><file id='a'/><file id='b' x='1'/>"
                                               "</files></r>")
                                 << QStringList{"a", "b"};
        QTest::newRow("first list only, direct entries only")
            << QByteArray("<r><other><file id='x'/></other><files><file id='a'><file id='y'/></file><g><file "
                          "id='z'/></g></files><files><file id='w'/></files><k><files><file id='v'/></files></k></r>")
            << QStringList{"a"};
        QTest::newRow("no list") << QByteArray("<r><file id='a'/></r>") << QStringList{};
        QTest::newRow("entity") << QByteArray("<r><files><file id='a&amp;b'/></files></r>") << QStringList{"a&b"};
        QTest::newRow("not closed") << QByteArray("<r><files><file id='a'/>") << QStringList{"none"};
        QTest::newRow("fault after the list")
            << QByteArray("<r><files><file id='a'/></files><x></r>") << QStringList{"none"};
        QTest::newRow("empty") << QByteArray() << QStringList{"none"};
    }

    void readsTheFilesOfTheFirstListBelowTheRoot()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, ids);
        const QString path = ZBackupCenterHelper::defaultBackupPath() + "/record.bk";
        test::writeFile(path, record);
        QStringList seen{"none"};
        if (const auto entries = readBackupRecordList(path, "files")) {
            seen.clear();
            for (const QXmlStreamAttributes &entry : *entries)
                seen << entry.value(QLatin1String("id")).toString();
        }
        QCOMPARE(seen, ids);
        QVERIFY(!readBackupRecordList(path + ".gone", "files"));
    }

    void keepsTwoRecentBackupsPerDocument_data()
    {
        QTest::addColumn<QString>("keepDays");
        for (const char *days : {"90", "0", "-3", "never"})
            QTest::newRow(days) << days;
    }

    void keepsTwoRecentBackupsPerDocument()
    {
        QFETCH(QString, keepDays);
        zrt::ZCommonSettings().setValue("backup/BackupKeepCacheDays", keepDays);
        const QStringList kept{writeBackup("/d/a.docx", 1), writeBackup("/d/a.docx", 2), writeBackup("/d/b.pdf", 80)};
        const QStringList deleted{writeBackup("/d/a.docx", 3), writeBackup("/d/b.pdf", 100),
                                  writeBackup("/d/.hidden.docx", 100)};
        ZDrovBackupManager manager;
        manager.checkClearBackupCache();
        for (const QString &path : kept + deleted)
            QCOMPARE(QFile::exists(path), kept.contains(path));

        const QString late = writeBackup("/d/.c.pdf", 200);
        manager.checkClearBackupCache();
        QVERIFY(QFile::exists(late));
        QCOMPARE(manager.getBKDirtyInfosSize(), 5u);
        QCOMPARE(manager.getClearBKDirtySize(), 5u);
        QVERIFY(!QFile::exists(late));
    }

    void convertsFolderHistoryAndFindsNothingToMove()
    {
        test::setSwitches({{"MoveBackupFiles", true}});
        zrt::ZCommonSettings settings;
        settings.setValue("Backup/OldAutoRecoverFilePath", "junk,/gone/a,b,/gone/c");
        ZDrovBackupManager manager;
        QVERIFY(manager.moveBackupFiles([] { QFAIL("There is nothing to show"); }));
        QCOMPARE(settings.value("Backup/AutoRecoverFilePathHis").toStringList(), QStringList({"/gone/a,b", "/gone/c"}));
        QVERIFY(manager.hasOldAutoRecoverPath());
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Done);
    }

    void resumesAMoveThatWasStartedUnderItsOwnId()
    {
        // Only a program of this name counts as a mover.
        QCoreApplication::setApplicationName(QFileInfo(os::executablePath()).fileName());
        test::setSwitches({{"MoveBackupFiles", true}});
        writeMoveBackupInfo({MoveBackupInfo::Started, QString::number(QCoreApplication::applicationPid())});
        ZDrovBackupManager manager;
        QVERIFY(!manager.isMovingBackupFils());
        QVERIFY(manager.moveBackupFiles(nullptr));
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Done);
    }
};

DROV_TEST_MAIN(BackupManagerTest)
#include "tst_backupmanager.moc"
