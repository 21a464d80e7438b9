/*
 * Checks a mark file that lives as long as the object that made it. While that object exists,
 * removeIfAbandoned must refuse and leave the file in place. The format must agree with QLockFile
 * both ways, so one test reads a mark through it and another lets it hold the file.
 */
#include "os/runmark.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QLockFile>
#include <QTemporaryDir>

class TestRunMark : public QObject
{
    Q_OBJECT

private slots:
    void isHeldUntilItGoes()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.run");
        {
            // The inner block bounds the mark's life, so its destructor has run before the last
            // check looks for the file.
            const os::RunMark mark(path);
            QVERIFY(mark.isValid());
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.run"});
            QVERIFY(!os::RunMark::removeIfAbandoned(path));
            QVERIFY(QFile::exists(path));

            // What an earlier version, which marked its runs with Qt's lock files, reads of it.
            qint64 pid = 0;
            QString host, program;
            QVERIFY(QLockFile(path).getLockInfo(&pid, &host, &program));
            QCOMPARE(pid, QCoreApplication::applicationPid());
            QCOMPARE(host, QSysInfo::machineHostName());
            QCOMPARE(program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        }
        QVERIFY(!QFile::exists(path));
    }

    void aQtLockFileIsHeldToo()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.run");
        QLockFile lock(path);
        QVERIFY(lock.tryLock());
        QVERIFY(!os::RunMark::removeIfAbandoned(path));
        QVERIFY(QFile::exists(path));
    }

    void anUnheldMarkIsRemovedOnce()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.run");
        test::writeFile(path, "4242\nardo\nhost\n");
        QVERIFY(os::RunMark::removeIfAbandoned(path));
        QVERIFY(!QFile::exists(path));
        // The result tells whether this call removed a file, so a path already gone gives false.
        QVERIFY(!os::RunMark::removeIfAbandoned(path));
    }
};

DROV_TEST_MAIN(TestRunMark)
#include "tst_runmark.moc"
