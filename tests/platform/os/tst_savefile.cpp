/*
 * Checks that os::commitSaveFile replaces a file whole or leaves the old one, and that the mode
 * decides who may read the result. Each test writes through a QSaveFile, commits, then reads the
 * contents or permissions back from the path. The full disk test needs a mount of its own, so main
 * tries for one first and leaves the answer in mayMount.
 */
#include "os/savefile.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/testmain.h"

#include <QSaveFile>

namespace {
bool mayMount = false;
}

// QTest::addColumn and QFETCH handle values by metatype, so the enum must be declared as one.
Q_DECLARE_METATYPE(os::SaveFileMode)

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    // What fits in the buffer reaches the disk only when the file is closed, whatever becomes of its mode.
    void aFullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<os::SaveFileMode>("mode");
        QTest::newRow("the owner's alone") << os::SaveFileMode::OwnerOnly;
        QTest::newRow("as set") << os::SaveFileMode::AsSet;
    }

    void aFullDiskKeepsTheOldFile()
    {
        QFETCH(os::SaveFileMode, mode);
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const QTemporaryDir folder;
        const auto disk = test::Mount::smallDisk(folder.path(), 256);
        QVERIFY(disk);
        const QString path = folder.filePath("file");
        // The old contents go in before the disk is filled, as there would be no room for them
        // afterwards.
        test::writeFile(path, "old");
        QVERIFY(disk->fill());

        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three bytes stay in the file's buffer, so this write can't show the full disk; the
        // commit has to report it.
        file.write("new");
        QVERIFY(!os::commitSaveFile(file, mode));
        QCOMPARE(test::readFile(path), "old");

        disk->makeRoom();
        QSaveFile again(path);
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write("new");
        QVERIFY(os::commitSaveFile(again, mode));
        QCOMPARE(test::readFile(path), "new");
    }

    // A file of an earlier version that others could read is closed to them as well.
    void theFileIsTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::newRow("new") << false;
        QTest::newRow("open to others before") << true;
    }

    void theFileIsTheOwnersAlone()
    {
        QFETCH(bool, existed);
        const QTemporaryDir folder;
        const QString path = folder.filePath("state.json");
        if (existed) {
            test::writeFile(path, "old");
            // This is mode 0646. QSaveFile gives its temporary file the permissions of the file it
            // replaces, so without narrowing them the commit would leave the new contents open to
            // others.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                    | QFile::ReadOther | QFile::WriteOther));
        }

        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
        QVERIFY(os::commitSaveFile(file));
        QCOMPARE(test::readFile(path), "new");
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
        // Clearing all permissions would pass the check above, so the owner's right to write is
        // checked too.
        QVERIFY(QFile::permissions(path).testFlag(QFile::WriteOwner));
    }

    // What is written for others to read, as an exported document, keeps the mode that its writer gave it.
    void aFileAsSetKeepsItsMode()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("exported.pdf");
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(file.setPermissions(readable));
        file.write("new");
        QVERIFY(os::commitSaveFile(file, os::SaveFileMode::AsSet));
        QCOMPARE(test::readFile(path), "new");
        // The user's flags only repeat the owner's.
        const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        // For a file the user owns, Qt reports 0x6644 here; without the user's bits, 0x0700, that
        // is 0x6044, the value of readable.
        QCOMPARE(QFile::permissions(path) & ~user, readable);
    }
};

int main(int argc, char **argv)
{
    // This has to come before the tests run, since aFullDiskKeepsTheOldFile reads the flag to
    // choose between running and skipping.
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<TestSaveFile, QCoreApplication>(argc, argv);
}

#include "tst_savefile.moc"
