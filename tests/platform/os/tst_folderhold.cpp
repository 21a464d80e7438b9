#include "os/folderhold.h"
#include "support/files.h"
#include "support/refusedlocks.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

/// What stands in the folder's place at \a path, beside a folder of the user's at \a users.
using Placing = std::function<bool(const QString &path, const QString &users)>;

} // namespace

Q_DECLARE_METATYPE(Placing)

class TestFolderHold : public QObject
{
    Q_OBJECT

private slots:
    // A folder whose writer has ended, however it ended, goes with all that it holds, also where the file system keeps
    // no locks; one that a live writer holds, however long it has been stopped, stays.
    void aFolderGoesOnceItsWriterHasEnded_data()
    {
        QTest::addColumn<bool>("writerAlive");
        QTest::addColumn<bool>("locksKept");
        QTest::newRow("ended") << false << true;
        QTest::newRow("stopped") << true << true;
        QTest::newRow("ended, no locks kept") << false << false;
    }

    void aFolderGoesOnceItsWriterHasEnded()
    {
        QFETCH(bool, writerAlive);
        QFETCH(bool, locksKept);
        QTemporaryDir root;
        const QString folder = root.filePath(".12.1.partial");
        test::writeFile(folder + "/lib/tool", "unpacked");
        const QByteArray name = QFile::encodeName(folder);
        test::StoppedChild writer([&] {
            const int opened = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            return opened >= 0 && ::flock(opened, LOCK_EX) == 0;
        });
        QVERIFY(writer.stopped());
        if (!writerAlive)
            writer.kill();
        std::optional<test::RefusedLocks> refused;
        if (!locksKept)
            refused.emplace(root.path());

        const os::FolderHold hold = os::holdFolder(folder);
        QCOMPARE(hold.held, writerAlive);
        QCOMPARE(bool(hold), !writerAlive);
        QCOMPARE(hold.locked, !writerAlive && locksKept);
        QCOMPARE(os::removeHeldFolder(hold, folder), !writerAlive);
        QCOMPARE(QFileInfo::exists(folder), writerAlive);
    }

    // Nothing but a folder is held, so that nothing else is removed: a link in its place leads to a folder of the
    // user's, which stays whole with the link, and a file there stays too.
    void onlyAFolderIsHeld_data()
    {
        QTest::addColumn<Placing>("place");
        QTest::newRow("a link to a folder of the user's")
            << Placing([](const QString &path, const QString &users) { return QFile::link(users, path); });
        QTest::newRow("a file") << Placing([](const QString &path, const QString &) {
            test::writeFile(path, "a file");
            return true;
        });
        QTest::newRow("a pipe") << Placing([](const QString &path, const QString &) {
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        });
    }

    void onlyAFolderIsHeld()
    {
        QFETCH(Placing, place);
        QTemporaryDir root;
        const QString users = root.filePath("essays");
        test::writeFile(users + "/essay.txt", "the user's own words");
        const QString folder = root.filePath(".12.1.partial");
        QVERIFY(place(folder, users));

        const os::FolderHold hold = os::holdFolder(folder);
        QVERIFY(!hold);
        QVERIFY(!hold.held);
        QVERIFY(!os::removeHeldFolder(hold, folder));
        QVERIFY(QFileInfo(folder).exists() || QFileInfo(folder).isSymLink());
        QCOMPARE(test::readFile(users + "/essay.txt"), "the user's own words");
    }

    // A folder that another writer put in the place of the one that was held, or removed, is not the held one.
    void aFolderReplacedAfterItsHoldStays()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(".12.1.partial");
        QVERIFY(QDir().mkpath(folder));
        const os::FolderHold hold = os::holdFolder(folder);
        QVERIFY(hold.locked);
        QVERIFY(QDir().rename(folder, root.filePath("12.1")));
        test::writeFile(folder + "/lib/tool", "another writer's");

        QVERIFY(!os::removeHeldFolder(hold, folder));
        QCOMPARE(test::readFile(folder + "/lib/tool"), "another writer's");
        QVERIFY(QFileInfo::exists(root.filePath("12.1")));
    }
};

DROV_TEST_MAIN(TestFolderHold)
#include "tst_folderhold.moc"
