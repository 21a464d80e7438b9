#include "os/savefile.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/testmain.h"

#include <QSaveFile>

namespace {
bool mayMount = false;
}

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    // What fits in the buffer reaches the disk only when the file is closed.
    void aFullDiskKeepsTheOldFile()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        const QTemporaryDir folder;
        const auto disk = test::Mount::smallDisk(folder.path(), 256);
        QVERIFY(disk);
        const QString path = folder.filePath("file");
        test::writeFile(path, "old");
        QVERIFY(disk->fill());

        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
        QVERIFY(!os::commitSaveFile(file));
        QCOMPARE(test::readFile(path), "old");

        disk->makeRoom();
        QSaveFile again(path);
        QVERIFY(again.open(QIODevice::WriteOnly));
        again.write("new");
        QVERIFY(os::commitSaveFile(again));
        QCOMPARE(test::readFile(path), "new");
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<TestSaveFile, QCoreApplication>(argc, argv);
}

#include "tst_savefile.moc"
