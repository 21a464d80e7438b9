/*
 * Checks canWriteInFolder() against folders, links, files and mounts that do or do not take a new
 * file, and checks that asking leaves no trace. main() first tries to get private mounts and keeps
 * the answer in mayMount, which the rows that need a mount consult. Each row builds its place
 * under a temporary folder, lists it and sets a watcher on it, and only then calls the probe.
 * Afterwards the answer, the names made meanwhile and the listing are compared.
 */
#include "support/filerights.h"
#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/testmain.h"
#include "update/helper/folderprobe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Written once by main() before the tests run. When it is false, the rows that need a mount are
// skipped and do not fail.
bool mayMount = false;

// Each value has a row in the data function and a case in the switch. One that needs a mount must
// also be named in the test's mounted condition, or it fails where it should be skipped.
enum class Place {
    Folder,
    ReadOnlyMode,
    OtherUsers,
    ReadOnlyMount,
    FullDisk,
    NoFilesLeft,
    NoUnnamedFiles,
    LinkToFolder,
    LinkToNothing,
    LinkToFile,
    File,
    Missing
};

/// The names that were made in a folder while it was watched.
class NamesMade
{
public:
    // IN_NONBLOCK lets names() stop when the queue is empty; a blocking read would wait there for
    // ever. Both plain creation and a rename into the folder are watched.
    explicit NamesMade(const QString &folder)
        : m_watcher(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_watcher >= 0)
            ::inotify_add_watch(m_watcher, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~NamesMade()
    {
        if (m_watcher >= 0)
            ::close(m_watcher);
    }
    // A copy would close the same descriptor a second time.
    NamesMade(const NamesMade &) = delete;
    NamesMade &operator=(const NamesMade &) = delete;

    bool watches() const { return m_watcher >= 0; }

    // Reading empties the queue, so a second call reports only what came after the first.
    QStringList names() const
    {
        QStringList names;
        // The buffer is read as inotify_event records, hence the alignment. It must hold at least
        // one record with the longest name, since read() fails on a smaller one.
        alignas(inotify_event) char buffer[4096];
        ssize_t size;
        while ((size = ::read(m_watcher, buffer, sizeof buffer)) > 0)
            for (char *at = buffer; at < buffer + size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                names << QFile::decodeName(event->len ? event->name : "");
                // Records differ in length, and len includes the null bytes that pad the name. A
                // one-letter name is padded to 16, so the step is 16 + 16 = 32 bytes.
                at += sizeof(inotify_event) + event->len;
            }
        return names;
    }

private:
    int m_watcher;
};

/// A file system of message queues over a folder: it makes named files, which take no bytes, and no unnamed ones.
class QueueMount
{
public:
    explicit QueueMount(const QString &folder)
        : m_folder(QFile::encodeName(folder))
        , m_mounted(::mount("none", m_folder.constData(), "mqueue", 0, nullptr) == 0)
    {
    }
    ~QueueMount()
    {
        // Only a mount that succeeded is undone. MNT_DETACH takes it off the folder even while
        // something still uses it.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    QueueMount(const QueueMount &) = delete;
    QueueMount &operator=(const QueueMount &) = delete;

    bool mounted() const { return m_mounted; }

private:
    // Must stay declared before m_mounted, whose initialiser already reads it.
    QByteArray m_folder;
    bool m_mounted;
};

} // namespace

// Lets the enum travel through the test's data column and QFETCH.
Q_DECLARE_METATYPE(Place)

class TestFolderProbe : public QObject
{
    Q_OBJECT

private slots:
    void findsWhetherTheFolderTakesAFile_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<bool>("writable");
        QTest::newRow("folder") << Place::Folder << true;
        QTest::newRow("folder closed to writing") << Place::ReadOnlyMode << false;
        QTest::newRow("another user's folder") << Place::OtherUsers << false;
        QTest::newRow("read-only file system") << Place::ReadOnlyMount << false;
        QTest::newRow("full disk") << Place::FullDisk << false;
        QTest::newRow("disk that takes no more files") << Place::NoFilesLeft << false;
        // A named file could be made here, but a probe may leave no name, so the expected answer
        // is no.
        QTest::newRow("file system without unnamed files") << Place::NoUnnamedFiles << false;
        QTest::newRow("link to a folder") << Place::LinkToFolder << true;
        QTest::newRow("link that leads nowhere") << Place::LinkToNothing << false;
        QTest::newRow("link to a file") << Place::LinkToFile << false;
        QTest::newRow("file") << Place::File << false;
        QTest::newRow("nothing") << Place::Missing << false;
    }

    void findsWhetherTheFolderTakesAFile()
    {
        QFETCH(Place, place);
        QFETCH(bool, writable);
        // Declared before the mounts, so it is destroyed after them and removes a folder with
        // nothing mounted on it.
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString target = root.filePath("target");
        const QString probed = root.filePath("probed");
        std::unique_ptr<test::Mount> disk;
        std::unique_ptr<QueueMount> queues;
        const bool mounted = place == Place::ReadOnlyMount || place == Place::FullDisk || place == Place::NoFilesLeft
                             || place == Place::NoUnnamedFiles;
        if (mounted && !mayMount)
            QSKIP("This system lets the test make no mount namespace");

        switch (place) {
        case Place::Folder:
        case Place::ReadOnlyMode:
        case Place::OtherUsers:
            QVERIFY(QDir().mkpath(probed));
            break;
        case Place::ReadOnlyMount:
            QVERIFY(QDir().mkpath(probed));
            disk = test::Mount::readOnly(probed);
            break;
        case Place::FullDisk:
            QVERIFY(QDir().mkpath(probed));
            disk = test::Mount::smallDisk(probed, 256);
            QVERIFY(disk && disk->fill());
            break;
        case Place::NoFilesLeft:
            QVERIFY(QDir().mkpath(probed));
            // The folder itself takes the one file that this disk has room for.
            disk = test::Mount::smallDisk(probed, 256, 1);
            break;
        case Place::NoUnnamedFiles:
            QVERIFY(QDir().mkpath(probed));
            queues = std::make_unique<QueueMount>(probed);
            if (!queues->mounted())
                QSKIP("This system mounts no message queues");
            break;
        case Place::LinkToFolder:
            QVERIFY(QDir().mkpath(target));
            QVERIFY(QFile::link(target, probed));
            break;
        case Place::LinkToNothing:
            // The target is never made in this case, so the link leads nowhere.
            QVERIFY(QFile::link(target, probed));
            break;
        case Place::LinkToFile:
            // The temporary QFile closes at the end of the statement and leaves an empty file
            // behind.
            QVERIFY(QFile(target).open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(target, probed));
            break;
        case Place::File:
            QVERIFY(QFile(probed).open(QIODevice::WriteOnly));
            break;
        case Place::Missing:
            break;
        }
        // The message queue row has no disk. The other mounted rows must have one, or they would
        // probe a plain folder.
        if (mounted && !queues)
            QVERIFY(disk);
        if (place == Place::ReadOnlyMode)
            QVERIFY(
                QFile::setPermissions(probed, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        // Giving a folder away takes a privilege, and a run without it skips this row.
        if (place == Place::OtherUsers && ::chown(QFile::encodeName(probed).constData(), 65534, 65534) != 0)
            QSKIP("This system lets the test give no folder to another user");

        // A file made through the link would land in the target, so both the listing and the
        // watcher look there.
        const QString watched = place == Place::LinkToFolder ? target : probed;
        const auto entries = [&] {
            // Hidden and System bring in dot files and broken links, which a plain listing leaves
            // out. A missing folder gives an empty list.
            return QDir(watched).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        const QStringList before = entries();
        const NamesMade made(watched);
        // A process with the right to give folders away can often write past file modes too, so
        // the answers count only while the modes hold.
        const test::FileModesHeld modes;
        QVERIFY(modes.holds());
        QCOMPARE(canWriteInFolder(probed), writable);
        // A name made in the folder, even for a moment, is one that a process killed in that moment leaves there.
        if (made.watches())
            QCOMPARE(made.names(), QStringList());
        // The watcher also sees a name that was removed at once; the listing works without inotify
        // and notices a lost entry as well.
        QCOMPARE(entries(), before);
        if (disk && place == Place::FullDisk) {
            // The same folder must turn writable once there is room, which shows that the earlier
            // no came from the full disk.
            disk->makeRoom();
            QVERIFY(canWriteInFolder(probed));
        }
    }
};

int main(int argc, char **argv)
{
    // Comes first, so that mayMount is settled before any row reads it.
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<TestFolderProbe, QCoreApplication>(argc, argv);
}

#include "tst_folderprobe.moc"
