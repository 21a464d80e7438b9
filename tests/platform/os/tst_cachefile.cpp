/*
 * Checks how cache files are read and written through os::readCacheFile and os::writeCacheFile,
 * with a temporary folder for each case so that nothing carries over. The read test lets a table
 * row put something at the path and then asks whether the read accepts it. The write tests look at
 * the folder's entries as well as at the file's bytes, since a draft left behind would show there.
 * Child processes stand in for writers that died or hang, and threads for programs that write at
 * the same time.
 */
#include "os/cachefile.h"
#include "support/files.h"
#include "support/stoppedchild.h"
#include "support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sixteen bytes, the size that the read test asks for; its rows of 15 and 17 bytes miss it by one
// on either side.
const QByteArray Held = "sixteen bytes ok";

/// Puts something in the place of \a path, as the row names it.
using Placing = std::function<bool(const QString &path, const QString &folder)>;

bool link(const QString &target, const QString &path)
{
    // Fails if anything is at the path already, so a caller clears the place first. The target
    // need not exist.
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

bool makePipe(const QString &path)
{
    // A plain open of a pipe for reading waits until someone opens it for writing. Nobody does
    // here, so code that opened it that way would hang the test instead of failing it.
    return ::mkfifo(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0;
}

QStringList entriesOf(const QString &folder)
{
    // System adds pipes and links that lead nowhere, Hidden adds names that begin with a dot, so a
    // leftover of those kinds is listed too. The names come sorted, which lets the tests compare
    // whole lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
}

/// For as long as it lives, a file written past \a bytes stops there, as on a disk that is full.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write fails with an error instead, so this must come before the limit is
        // lowered.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Just the soft limit goes down. The hard one keeps its value, since a process without
        // privileges could not raise it again in the destructor.
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        // After the limit is back: in the other order, a write between the two steps could end the
        // process.
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

// Lets a Placing travel as a column of the test's data table.
Q_DECLARE_METATYPE(Placing)

class TestCacheFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyTheUsersOwnFileOfItsSize_data()
    {
        QTest::addColumn<Placing>("place");
        QTest::addColumn<bool>("read");
        const auto file = [](const QByteArray &bytes) {
            // The bytes are captured by value, because the row's function runs after this one has
            // returned.
            return Placing([bytes](const QString &path, const QString &) {
                test::writeFile(path, bytes);
                return true;
            });
        };
        QTest::newRow("the file") << file(Held) << true;
        QTest::newRow("nothing") << Placing([](const QString &, const QString &) { return true; }) << false;
        QTest::newRow("a short file") << file(Held.left(15)) << false;
        QTest::newRow("a long file") << file(Held + 'x') << false;
        QTest::newRow("a link to the file") << Placing([&](const QString &path, const QString &folder) {
            test::writeFile(folder + "/elsewhere", Held);
            return link(folder + "/elsewhere", path);
        }) << false;
        QTest::newRow("a folder") << Placing([](const QString &path, const QString &) { return QDir().mkdir(path); })
                                  << false;
        QTest::newRow("a pipe") << Placing([](const QString &path, const QString &) { return makePipe(path); })
                                << false;
        // Giving a file to another user takes root's rights, so for an ordinary user the row is
        // left out rather than failing in its preparation.
        if (::geteuid() == 0) {
            QTest::newRow("another user's file") << Placing([](const QString &path, const QString &) {
                test::writeFile(path, Held);
                return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
            }) << false;
        }
    }

    void readsOnlyTheUsersOwnFileOfItsSize()
    {
        QFETCH(Placing, place);
        QFETCH(bool, read);
        const QTemporaryDir folder;
        const QString path = folder.filePath("picture");
        QVERIFY(place(path, folder.path()));
        // The size asked for is 16 in each row, whatever was placed there.
        const std::optional<QByteArray> bytes = os::readCacheFile(path, Held.size());
        QCOMPARE(bytes.has_value(), read);
        if (read)
            QCOMPARE(*bytes, Held);
    }

    void writesWholeOrLeavesWhatWasThere()
    {
        const QTemporaryDir folder;
        // The folder is made, for the user alone.
        const QString path = folder.filePath("pictures/picture");
        QVERIFY(os::writeCacheFile(path, Held));
        QCOMPARE(test::readFile(path), Held);
        // Masks out the read bits of group and others and expects none of them to be set.
        QCOMPARE(QFileInfo(folder.filePath("pictures")).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());

        // A link is replaced, and what it leads to stays as it was; so is a pipe, which is not waited at. The log
        // says so once.
        const QString elsewhere = folder.filePath("elsewhere");
        test::writeFile(elsewhere, "another file");
        QVERIFY(QFile::remove(path) && link(elsewhere, path));
        QTest::ignoreMessage(QtInfoMsg,
                             qPrintable("A link or a pipe in the place of a cache file, as at " + path
                                        + ", is replaced by the file; what a link leads to is left as it is"));
        QVERIFY(os::writeCacheFile(path, Held));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(test::readFile(path), Held);
        QCOMPARE(test::readFile(elsewhere), QByteArray("another file"));
        // The file has to go first, as mkfifo, like symlink, refuses a name that is taken.
        QVERIFY(QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(os::writeCacheFile(path, Held));
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(test::readFile(path), Held);

        // A folder in its place stays.
        const QString taken = folder.filePath("pictures/taken");
        // The inner folder shows whether the outer one was kept with its contents or merely made
        // anew.
        QVERIFY(QDir().mkpath(taken + "/inside"));
        QVERIFY(!os::writeCacheFile(taken, Held));
        QVERIFY(QFileInfo(taken + "/inside").isDir());

        // A disk that fills up costs the new version, and no draft is left.
        {
            // The new version has 32 bytes and the limit is 8, so it cannot be written out in
            // full. The block ends before the checks, which puts the limit back for whatever is
            // written later.
            const FileSizeLimit full(8);
            QVERIFY(!os::writeCacheFile(path, Held + Held));
        }
        QCOMPARE(test::readFile(path), Held);
        QCOMPARE(entriesOf(folder.filePath("pictures")), QStringList({"picture", "taken"}));
    }

    // A writer killed as it wrote the file left its draft: the next write removes it, and leaves the draft of a writer
    // that still writes, however long that one has been stopped.
    void theDraftOfAKilledWriterGoesWithTheNextWrite()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("picture");
        // The descriptor is not closed, so the lock lasts as long as the process that took it.
        // Both drafts hold the same four bytes; what tells them apart once one writer is killed is
        // that the other's lock is still held.
        const auto draft = [](const QByteArray &name) {
            const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return file >= 0 && ::flock(file, LOCK_EX) == 0 && ::write(file, "half", 4) == 4;
        };
        const QByteArray left = QFile::encodeName(path + ".draft-Ab3xYz");
        const QByteArray writing = QFile::encodeName(path + ".draft-q9W2ke");
        test::StoppedChild killed([&] { return draft(left); });
        test::StoppedChild stopped([&] { return draft(writing); });
        // Both children must have got as far as their drafts before one is killed, or there would
        // be nothing for the next write to remove.
        QVERIFY(killed.stopped());
        QVERIFY(stopped.stopped());
        killed.kill();
        // Not a draft of the file's, though it begins as one.
        test::writeFile(path + ".draft-notours", "another's");

        QVERIFY(os::writeCacheFile(path, Held));
        // The suffix "notours" has seven characters where the two drafts have six, and that file
        // stays through both writes.
        QCOMPARE(entriesOf(folder.path()), (QStringList{"picture", "picture.draft-notours", "picture.draft-q9W2ke"}));
        QCOMPARE(test::readFile(path), Held);
        // The second writer's lock goes with it, so the same draft that the last write left is now
        // removed.
        stopped.kill();
        QVERIFY(os::writeCacheFile(path, Held));
        QCOMPARE(entriesOf(folder.path()), (QStringList{"picture", "picture.draft-notours"}));
    }

    // Two programs that drew the same picture write it at once; whoever reads meanwhile finds one of them whole.
    void writersOfOneFileAtOnce()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("picture");
        // Both versions have 65536 bytes, so a read accepts either by its size and a mixture of
        // the two shows up in the comparison of the contents.
        const QByteArray versions[] = {QByteArray(64 * 1024, 'a'), QByteArray(64 * 1024, 'b')};
        constexpr int Writes = 200;
        // The threads count, and the checks come after the joins: a QCOMPARE that fails inside a
        // thread would return from that thread's function and not from the test.
        std::atomic_int failedWrites = 0;
        std::atomic_bool writing = true;
        std::atomic_int torn = 0;
        std::atomic_int found = 0;
        std::thread reader([&] {
            while (writing) {
                // A read that finds nothing, as before the first write, counts neither as found
                // nor as torn.
                if (const std::optional<QByteArray> bytes = os::readCacheFile(path, versions[0].size())) {
                    ++found;
                    if (*bytes != versions[0] && *bytes != versions[1])
                        ++torn;
                }
            }
        });
        std::thread writers[2];
        for (int i = 0; i < 2; ++i) {
            writers[i] = std::thread([&, i] {
                for (int n = 0; n < Writes; ++n)
                    failedWrites += os::writeCacheFile(path, versions[i]) ? 0 : 1;
            });
        }
        for (std::thread &writer : writers)
            writer.join();
        // Cleared once both writers are done, so that the reader looks throughout the 400 writes.
        // It has to be cleared before the join, which would otherwise wait forever.
        writing = false;
        reader.join();
        QCOMPARE(failedWrites.load(), 0);
        QCOMPARE(torn.load(), 0);
        // Without at least one successful read, a count of no torn files would prove nothing.
        QVERIFY(found > 0);
        QCOMPARE(entriesOf(folder.path()), QStringList{"picture"});
    }
};

DROV_TEST_MAIN(TestCacheFile)
#include "tst_cachefile.moc"
