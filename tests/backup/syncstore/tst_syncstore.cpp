/*
 * Checks the settings store at each of its levels: the static functions that escape and write a
 * file, the backend object, the parsed section, and the work-area item on top. What is written is
 * mostly read back with QSettings or as raw bytes, so that an error shared by the store's own
 * writer and reader can't hide. Where several processes matter, StorePeer drives a helper process
 * by lines of text, one answer to a command. Files lie in temporary folders, save for the
 * "settings" row and the test of a linked folder, which use the folders of the suite itself. The
 * hook set by setBeforeWrite is static, so a test that sets it has to clear it again.
 */
#include "backup/syncsettings/zsyncsettingsmanager.h"
#include "backup/syncstore/zdrovworkareasettings.h"
#include "backup/syncstore/zsyncsettingssection.h"
#include "backup/syncstore/zsyncsettingswrapper.h"
#include "dozovov/core/zxloggerlite.h"
#include "support/eventually.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>

#include <sys/stat.h>

namespace {

// The peer splits its input at line ends and spaces, so an argument must hold neither: "a b" is
// sent as "a%20b".
QString encoded(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// A process that keeps one settings file through the backend.
class StorePeer : public test::Peer
{
public:
    // The map size counts only in the mode "mmap"; 0 leaves the size to the backend, which then
    // makes a file of 1048576 bytes.
    StorePeer(const QString &mode, const QString &file, int mapSize = 0)
        : test::Peer("peer_syncstore", {mode, file, QString::number(mapSize)})
    {
        // The peer says "ready" once its store is built, so after this line it has already opened
        // its settings. Tests check the flag before they send anything.
        ready = nextLine() == "ready";
    }

    // Sends one line and takes one line back. A command that answers twice, such as "sync" after
    // "stop", has to go through sendLine and nextLine instead, or later answers would be matched
    // with the wrong commands.
    QString ask(const QString &command, const QStringList &arguments = {})
    {
        QStringList words{command};
        for (const QString &argument : arguments)
            words << encoded(argument);
        sendLine(words.join(' '));
        return nextLine();
    }

    QString value(const QString &key)
    {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(ask("value", {key}).toLatin1()));
    }

    bool ready = false;
};

/// Whether the process stands still, stopped by a signal.
bool isStopped(qint64 pid)
{
    // The state letter follows the process name, which stands in parentheses and may itself hold
    // spaces or a ")". Hence the search from the end: in "12 (a) b) T 1" the last ")" is followed
    // by a space and then "T".
    const QByteArray status = test::readFile(QString("/proc/%1/stat").arg(pid));
    return status.mid(status.lastIndexOf(')') + 2, 1) == "T";
}

// Uses lstat, so a link gives its own inode and not its target's. 0 stands for "nothing there",
// which the lock test compares against.
ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A missing file gives a text of its own, so that a comparison with an empty QByteArray passes
// only for a file that exists and is empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in "_data" adds, and
// a failed check leaves only the current row. Cleaning up therefore has to hang on destructors and
// scope guards, not on a slot's last lines.
class SyncStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFileFormat_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "a\\nb";
        // The "1" is a hexadecimal digit, and a reader would take it into the escape before it, as
        // \xe91. It is therefore escaped too, as \x31.
        QTest::newRow("digit after escape") << QString::fromUtf8("\xc3\xa9") + "1"
                                            << "\\xe9\\x31";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \\\"hi\\\"\"";
        QTest::newRow("backslash") << "C:\\a"
                                   << "C:\\\\a";
    }

    // What the toolkit's INI reader reads back is what was set.
    void writesTheFileFormat()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(ZSyncSettingsWrapper::escapeValue(value), written);
        const QTemporaryDir folder;
        const QString path = folder.filePath("x.cfg");
        ZSyncSettingsChanges changes;
        changes.dirty = true;
        // The keys are given out of order on purpose of the comparison below: the file lists "a"
        // before "b|k", and the bar in the name is written as %7C.
        changes.changed = {{"b|k", value}, {"a", "1"}};
        QVERIFY(ZSyncSettingsWrapper::writeToFile(changes, path, 0));
        QCOMPARE(contentOf(path), "[General]\r\na=1\r\nb%7Ck=" + written.toUtf8() + "\r\n");
        const QSettings read(path, QSettings::IniFormat);
        QCOMPARE(read.value("b|k").toString(), value);
        // Letters, digits, "_", "." and "-" stay as they are here. Other characters below 256
        // become % and two digits, as é gives %E9, and those above become %U and four, as the
        // ideograph gives %U4E2D.
        QCOMPARE(ZSyncSettingsWrapper::encodeKey(QString::fromUtf8("a b/c~\xc3\xa9\xe4\xb8\xad_.-")),
                 "a%20b%2Fc%7E%E9%U4E2D_.-");
    }

    // Keys come back as they were set, whatever their characters.
    void keysSurviveAReload()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        const QStringList keys{QString::fromUtf8("g|\xc3\xa9t\xc3\xa9"), QString::fromUtf8("g|\xe4\xb8\xad"),
                               "g|a b/c"};
        QObject owner;
        ZSyncSettingsWrapper writer(&owner, path, {{"isAsyncFlush", true}});
        QVERIFY(writer.init());
        for (const QString &key : keys)
            writer.setValue(key, key);
        QVERIFY(writer.sync());
        // A second object on the same path has none of the writer's values in memory, so what it
        // lists comes from the file.
        ZSyncSettingsWrapper reader(&owner, path, {{"isAsyncFlush", true}});
        QVERIFY(reader.init());
        QStringList expected = keys;
        // allKeys gives the keys sorted, not in the order in which they were set.
        expected.sort();
        QCOMPARE(reader.allKeys(), expected);
        for (const QString &key : keys)
            QCOMPARE(reader.value(key), key);
    }

    // A writer that times out goes on without the lock; the holder, which stood still meanwhile, goes on later with
    // what it read before. It makes its changes again to the file that the other put in place, and writes no older
    // value over a newer one.
    void aWriterThatLostItsLockKeepsWhatTheOtherWrote()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        ZSyncSettingsChanges first;
        first.dirty = true;
        first.changed = {{"shared", "old"}};
        QVERIFY(ZSyncSettingsWrapper::writeToFile(first, path, 100));

        // Counts the calls of the hook, which also runs for the write made inside it. Without the
        // early return that inner write would start another, and so on without end.
        int others = 0;
        ZSyncSettingsWrapper::setBeforeWrite([&] {
            if (others++ != 0)
                return;
            ZSyncSettingsChanges newer;
            newer.dirty = true;
            newer.changed = {{"shared", "new"}, {"b", "2"}};
            // The outer write still holds the lock while the hook runs, so this one waits out its
            // 100 ms and then writes without it.
            QVERIFY(ZSyncSettingsWrapper::writeToFile(newer, path, 100));
        });
        // The hook refers to local variables. The guard is declared after them and so runs before
        // they are destroyed, also when a check fails and returns early.
        const auto noStep = qScopeGuard([] { ZSyncSettingsWrapper::setBeforeWrite({}); });
        ZSyncSettingsChanges mine;
        mine.dirty = true;
        mine.changed = {{"a", "1"}};
        QVERIFY(ZSyncSettingsWrapper::writeToFile(mine, path, 100));
        // The outer write makes the count 1 and the inner one 2; a repeat of the outer write adds
        // to that.
        QVERIFY(others >= 2);
        const QSettings read(path, QSettings::IniFormat);
        QCOMPARE(read.value("a").toString(), "1");
        QCOMPARE(read.value("b").toString(), "2");
        // The outer write never set "shared" but had read it as "old"; had it put back all that it
        // read, "old" would be here again.
        QCOMPARE(read.value("shared").toString(), "new");
    }

    // The rows differ in what becomes of the stopped process: it stays stopped, it is continued
    // after the other writes, or it is killed before them.
    void aStoppedWritersLockStaysItsOwn_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("stopped for good") << "stays";
        QTest::newRow("going on later") << "goes on";
        QTest::newRow("killed") << "killed";
    }

    // Another process stopped as it writes keeps its lock: the others wait for it once, then write without it and
    // leave its lock as it is, so that no other writer takes the turn as if it were free; gone, it holds nothing. Once
    // it goes on, it makes its change again to what they wrote.
    void aStoppedWritersLockStaysItsOwn()
    {
        QFETCH(QString, then);
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        const QString lock = path + ".lock";
        StorePeer writer("async", path);
        QVERIFY(writer.ready);
        QCOMPARE(writer.ask("set", {"w", "peer"}), "ok");
        QCOMPARE(writer.ask("stop"), "ok");
        // Sent without waiting for the answer: first comes "stopping" from the hook, and the "ok"
        // for the sync itself only once the process goes on and its write ends.
        writer.sendLine("sync");
        QCOMPARE(writer.nextLine(), "stopping");
        // The peer says "stopping" just before it raises the signal, so the line alone doesn't
        // prove that it stands still yet.
        EVENTUALLY(isStopped(writer.processId()));
        // The inode tells whether the lock is still the same file; its path alone would also fit a
        // lock that was removed and taken anew by someone else.
        const ino_t held = inodeOf(lock);
        QVERIFY(held != 0);
        // A hard kill gives the process no chance to remove its lock, so the file outlives its
        // holder and the next writer has to clear it away.
        if (then == "killed")
            writer.killHard();

        constexpr int TimeoutMs = 300;
        for (const char *key : {"a", "b"}) {
            ZSyncSettingsChanges mine;
            mine.dirty = true;
            mine.changed = {{key, "mine"}};
            QElapsedTimer waited;
            waited.start();
            QVERIFY(ZSyncSettingsWrapper::writeToFile(mine, path, TimeoutMs));
            // Waited for once, at the first write.
            const bool waitedForIt = then != "killed" && key == QLatin1String("a");
            // Compares two truths, so it fails for a write that waits without need as well as for
            // one that doesn't wait. With "stays", "a" must take at least 300 ms and "b" less;
            // with "killed", both must take less.
            QVERIFY2(waitedForIt == (waited.elapsed() >= TimeoutMs), qPrintable(QString::number(waited.elapsed())));
            // inodeOf gives 0 for a missing file: the dead process's lock is gone after the write,
            // while the stopped one's is still the same file.
            QCOMPARE(inodeOf(lock), then == "killed" ? 0 : held);
        }
        QStringList keys{"a", "b"};
        if (then == "goes on") {
            QVERIFY(test::signalProcessId(writer.processId(), SIGCONT));
            // This is the late answer to the "sync" sent before the stop. Once it is read, the
            // peer's write is over and its lock must be gone.
            QCOMPARE(writer.nextLine(), "ok");
            QVERIFY(!QFileInfo::exists(lock));
            // "w" reaches the file only if the peer continues; in the other rows it stopped before
            // it wrote. The list stays sorted, as allKeys returns it.
            keys << "w";
        }
        const QSettings written(path, QSettings::IniFormat);
        QCOMPARE(written.allKeys(), keys);
    }

    void writesNothingWithoutChanges()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("sub/x.cfg");
        // Without changes the call returns false before it touches the disk: not even the folder
        // "sub" is made.
        QVERIFY(!ZSyncSettingsWrapper::writeToFile({}, path, 100));
        QVERIFY(!QFileInfo::exists(folder.filePath("sub")));
    }

    void processesKeepEachOthersKeys_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        const QString app = "shared";
        QTest::newRow("backend") << "async" << QString() << QString();
        // In the mode "settings" the peer takes an application id as its name, and the manager
        // decides on the file, so the path is asked for here. The empty columns of the other row
        // let the test choose a path in its temporary folder.
        QTest::newRow("settings") << "settings" << app << ZSyncSettingsManager::getDefaultSyncCfgFilePath("peer", app);
    }

    // Two processes on one head file: each write merges with what is on disk under the lock.
    void processesKeepEachOthersKeys()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QTemporaryDir folder;
        if (file.isEmpty())
            name = file = folder.filePath("head/app.cfg");
        StorePeer first(mode, name);
        // Both processes start before either has written, so neither has loaded the other's key.
        // The second sync can keep "g|a" only by reading the file again.
        StorePeer second(mode, name);
        QVERIFY(first.ready && second.ready);
        QCOMPARE(first.ask("set", {"g|a", "1"}), "ok");
        QCOMPARE(second.ask("set", {"g|b", "2"}), "ok");
        QCOMPARE(first.ask("sync"), "ok");
        QCOMPARE(second.ask("sync"), "ok");
        const QSettings both(file, QSettings::IniFormat);
        QCOMPARE(both.allKeys(), QStringList({"g|a", "g|b"}));

        QCOMPARE(first.ask("remove", {"g|a"}), "ok");
        QCOMPARE(first.ask("sync"), "ok");
        QCOMPARE(second.ask("remove", {"g|b"}), "ok");
        QCOMPARE(second.ask("sync"), "ok");
        // With the last key removed, the file stays in place with no bytes in it, not even the
        // [General] line.
        QCOMPARE(contentOf(file), QByteArray());
        QVERIFY(!QFileInfo::exists(file + ".lock"));
    }

    void clearWritesAnEmptyFile()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        test::writeFile(path, "[General]\r\na=1\r\n");
        QObject owner;
        ZSyncSettingsWrapper backend(&owner, path, {{"isAsyncFlush", true}});
        QVERIFY(backend.init());
        // Reading "a" first shows that the old content was loaded, so the empty file below is the
        // work of clear and not of a failed load.
        QCOMPARE(backend.value("a"), "1");
        backend.clear();
        QVERIFY(backend.sync());
        QCOMPARE(contentOf(path), QByteArray());
    }

    // A write that fails keeps its changes, and the next one carries them.
    void failedWriteKeepsTheChanges()
    {
        const QTemporaryDir folder;
        // A plain file at the folder's path makes it impossible to create the folder, whatever
        // rights the user has, so the failure also happens for root.
        test::writeFile(folder.filePath("blocked"), "a file where the folder should be");
        const QString path = folder.filePath("blocked/app.cfg");
        QObject owner;
        ZSyncSettingsWrapper backend(&owner, path, {{"isAsyncFlush", true}});
        QVERIFY(backend.init());
        backend.setValue("a", "1");
        backend.setValue("b", "2");
        QVERIFY(!backend.sync());
        // Set after the failed write: "b" must end as 3, the later value, while "a" is never set
        // again and can only come from the changes that were kept.
        backend.setValue("b", "3");
        QVERIFY(QFile::remove(folder.filePath("blocked")));
        QVERIFY(backend.sync());
        const QSettings read(path, QSettings::IniFormat);
        QCOMPARE(read.value("a").toString(), "1");
        QCOMPARE(read.value("b").toString(), "3");
    }

    // The settings are kept only in a folder of the suite's own: a link in its place, which may lead to a folder of the
    // user's, stays, and nothing of them is written where it leads, whichever way they are written.
    void linkInTheFoldersPlaceIsLeftAsItIs_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("whole file") << "whole file";
        QTest::newRow("mapped file") << "mapped file";
        QTest::newRow("copy") << "copy";
    }

    void linkInTheFoldersPlaceIsLeftAsItIs()
    {
        QFETCH(QString, writer);
        const QTemporaryDir home;
        const test::UsersThings users(home.filePath("home"));
        // QString::replace changes the string itself, so from here on the writer is "whole-file"
        // or "mapped-file", the names that the branches below compare with. It also gives each row
        // a folder of its own.
        const QString folder = zrt::dirs::officeHome() + "/synccfg/" + writer.replace(' ', '-') + "/head";
        QVERIFY(test::putInPlace(folder, test::InPlace::LinkToUsersFolder, users));
        // This folder isn't in a temporary one, so the link would be left for later tests.
        // QFile::remove deletes the link and not what it leads to.
        const auto removeLink = qScopeGuard([&folder] { QFile::remove(folder); });
        const QString path = folder + "/app.cfg";

        if (writer == "whole-file") {
            ZSyncSettingsChanges changes;
            changes.dirty = true;
            changes.changed = {{"g|k", "1"}};
            QVERIFY(!ZSyncSettingsWrapper::writeToFile(changes, path, 100));
        } else if (writer == "mapped-file") {
            QObject owner;
            ZSyncSettingsWrapper backend(&owner, path, {{"isUseMMap", true}});
            QVERIFY(!backend.init());
        } else {
            const QString original = home.filePath("original.cfg");
            ZDrovWorkAreaSettings item;
            item.load(original);
            item.setValue("g|k", "1");
            item.flush();
            // The source file has to be there with its key, or a copy that writes nothing would
            // prove nothing.
            QVERIFY(QFileInfo::exists(original));
            // The caller owns what cloneToFile returns. Deleting it at once also lets anything its
            // destructor writes happen before the checks below.
            delete item.cloneToFile(path);
        }
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(QFileInfo(folder).isSymLink());
    }

    // Only a file of settings, or nothing, is the settings file: whatever else is in its place stays as it is,
    // whichever way the settings are read, written or copied, and nothing waits for a pipe there. The user's file that
    // a link there leads to holds no settings, and is not written over.
    void whatIsNoSettingsFileStays_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::addColumn<QString>("way");
        // Every way of reaching the file is paired with every thing that can be in its place, and
        // the row is named after both, such as "section, " and the name of the case.
        for (const QString &way : {"whole file", "section", "toolkit", "copy"}) {
            for (const auto &[name, what] : test::inPlaceCases())
                QTest::addRow("%s, %s", qPrintable(way), qPrintable(name)) << what << way;
        }
    }

    void whatIsNoSettingsFileStays()
    {
        QFETCH(test::InPlace, inPlace);
        QFETCH(QString, way);
        const QTemporaryDir folder;
        const test::UsersThings users(folder.filePath("home"));
        const QString path = folder.filePath("store/app.cfg");
        QVERIFY(test::putInPlace(path, inPlace, users));
        const test::FileModesHeld modes;
        // A file closed by its mode is closed only to a process that the mode binds; root would
        // open it all the same, and the row would test nothing.
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");
        // Looks at the place without opening it, since opening a pipe to read would wait for a
        // writer. A link is described by its target, anything else by its size.
        const auto described = [&path] {
            const QFileInfo place(path);
            return place.isSymLink() ? "link " + place.symLinkTarget() : QString::number(place.size());
        };
        const QString before = described();

        QObject owner;
        if (way == "whole file") {
            ZSyncSettingsChanges changes;
            changes.dirty = true;
            changes.changed = {{"g|k", "1"}};
            QVERIFY(!ZSyncSettingsWrapper::writeToFile(changes, path, 100));
        } else if (way == "section") {
            ZSyncSettingsWrapper backend(&owner, path, {{"isAsyncFlush", true}});
            // With "isAsyncFlush" the backend starts with no keys and the refusal shows only at
            // sync. The backend without options, in the next branch, refuses already at init.
            QVERIFY(backend.init());
            QVERIFY(backend.allKeys().isEmpty());
            backend.setValue("g|k", "1");
            QVERIFY(!backend.sync());
        } else if (way == "toolkit") {
            ZSyncSettingsWrapper backend(&owner, path, {});
            QVERIFY(!backend.init());
        } else {
            ZDrovWorkAreaSettings item;
            item.load(path);
            const QString copy = folder.filePath("store/copy.cfg");
            delete item.cloneToFile(copy);
            // A copy may be missing or empty, but it must not carry over anything read from what
            // was in the place.
            QVERIFY(!QFileInfo(copy).isFile() || QFileInfo(copy).size() == 0);
        }
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        if (way != "copy")
            QCOMPARE(described(), before);
    }

    // The toolkit reads a lock that it finds to learn who holds it: a pipe in the lock's place holds no write up, and
    // stays, whether the file is written whole or by the toolkit's own object, which takes the lock to read it too.
    void aPipeInTheLocksPlaceHoldsNothingUp_data()
    {
        QTest::addColumn<bool>("toolkit");
        QTest::newRow("whole file") << false;
        QTest::newRow("toolkit") << true;
    }

    void aPipeInTheLocksPlaceHoldsNothingUp()
    {
        QFETCH(bool, toolkit);
        const QTemporaryDir folder;
        const test::UsersThings users(folder.filePath("home"));
        const QString path = folder.filePath("store/app.cfg");
        // Only the lock's place is taken here; the settings file itself doesn't exist, so nothing
        // but the pipe can be the reason for a refusal.
        QVERIFY(test::putInPlace(path + ".lock", test::InPlace::Pipe, users));
        ZSyncSettingsChanges changes;
        changes.dirty = true;
        changes.changed = {{"g|k", "1"}};
        if (toolkit) {
            QObject owner;
            ZSyncSettingsWrapper backend(&owner, path, {});
            // Were it taken, the toolkit would wait at the pipe as it writes.
            const bool taken = backend.init();
            if (taken) {
                backend.setValue("g|k", "1");
                backend.sync();
            }
            QVERIFY(!taken);
        } else {
            QVERIFY(!ZSyncSettingsWrapper::writeToFile(changes, path, 100));
        }
        QVERIFY(!QFileInfo::exists(path));
        // Both halves are needed: the pipe must still exist, and it must not have been replaced by
        // an ordinary lock file.
        QVERIFY(QFileInfo(path + ".lock").exists() && !QFileInfo(path + ".lock").isFile());
    }

    // A link to a file of settings, as one kept with the user's other settings, is written through and stays.
    void aLinkToAFileOfSettingsIsWrittenThrough()
    {
        const QTemporaryDir folder;
        const QString kept = folder.filePath("home/app.cfg");
        test::writeFile(kept, "[General]\r\na=1\r\n");
        const QString path = folder.filePath("store/app.cfg");
        // QFile::link doesn't create folders, so the link's own folder has to exist first.
        QVERIFY(QDir().mkpath(folder.filePath("store")));
        QVERIFY(QFile::link(kept, path));
        ZSyncSettingsChanges changes;
        changes.dirty = true;
        changes.changed = {{"b", "2"}};
        QVERIFY(ZSyncSettingsWrapper::writeToFile(changes, path, 100));
        // Replacing the path by a renamed new file would have put a plain file here, for which
        // symLinkTarget is empty.
        QCOMPARE(QFileInfo(path).symLinkTarget(), kept);
        const QSettings read(kept, QSettings::IniFormat);
        QCOMPARE(read.value("a").toString(), "1");
        QCOMPARE(read.value("b").toString(), "2");
    }

    // The mapped text has one "key=value" on a line, so these values hold what could break it:
    // line ends, an equals sign, backslashes, characters beyond ASCII, and a text that looks like
    // an escape but has to come back letter for letter.
    void mappedTextCrossesProcesses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("backslash, line feed and equals") << "C:\\a\nb=c";
        QTest::newRow("carriage return") << "x\ry";
        QTest::newRow("ideograph and accent") << QString::fromUtf8("\xe4\xb8\xad\xc3\xa9\\");
        QTest::newRow("escape text") << "\\x0041";
    }

    void mappedTextCrossesProcesses()
    {
        QFETCH(QString, value);
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        StorePeer writer("mmap", path);
        QVERIFY(writer.ready);
        QCOMPARE(writer.ask("set", {"g|k", value}), "ok");
        QCOMPARE(writer.ask("set", {"g|other", "1"}), "ok");
        QCOMPARE(writer.ask("sync"), "ok");
        // The writer is still running and attached while the second process opens the same mapped
        // file.
        StorePeer reader("mmap", path);
        QVERIFY(reader.ready);
        QCOMPARE(reader.value("g|k"), value);
        QCOMPARE(reader.value("g|other"), "1");
        // In the first row an unescaped line feed would split the value, and its rest, "b=c",
        // would be read as a key "b" of its own.
        QVERIFY(!reader.value("b").startsWith("c"));
        // No map size was given, so the file has the default of 1 << 20 = 1048576 bytes, however
        // short its text is.
        QCOMPARE(contentOf(path).size(), 1 << 20);
    }

    void mappedFileIsLoggedAsNamed()
    {
        const QTemporaryDir folder;
        // The "%2" in the name looks like a place marker of QString::arg. If the log line were
        // built by one arg call after another, a later value could land inside the path.
        const QString path = folder.filePath("m%2.cfg");
        QObject owner;
        ZSyncSettingsWrapper backend(&owner, path, {{"isUseMMap", true}});
        QVERIFY(backend.init());
        backend.attach();
        EVENTUALLY(test::loggedBytes().contains(
            ("MapViewOfFile succeeded, cfgFileKey: ZDCFG_CACHE:" + path + ", m_sizeBytes: 1048576").toUtf8()));
        backend.uninit();
    }

    void tooLongTextLeavesTheMappedOne()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        StorePeer writer("mmap", path, 4096);
        QVERIFY(writer.ready);
        QCOMPARE(writer.ask("set", {"k", "old"}), "ok");
        QCOMPARE(writer.ask("sync"), "ok");
        // 5000 characters can't fit into a map of 4096 bytes, so the sync has to fail as a whole
        // and not write a part of the value.
        QCOMPARE(writer.ask("set", {"k", QString(5000, 'x')}), "ok");
        QCOMPARE(writer.ask("sync"), "failed");
        StorePeer reader("mmap", path, 4096);
        QVERIFY(reader.ready);
        QCOMPARE(reader.value("k"), "old");
        // Quitting runs the peer's event loop to its end, so whatever the store does at exit
        // happens before the file is looked at again; that must not spoil the old text either.
        QCOMPARE(writer.ask("quit"), "bye");
        QCOMPARE(writer.awaitExit(), 0);
        // Only the beginning is compared, as the text is shorter than the map. Lines end in a bare
        // line feed here, unlike the CRLF of a file written whole.
        QVERIFY(contentOf(path).startsWith("[General]\nk=old\n"));
    }

    void parsesCacheText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Only the first equals sign divides key from value; the later ones belong to the value.
        QTest::newRow("two equals") << QByteArray("[General]\na=b=c\n") << "a"
                                    << "b=c";
        // A line without an equals sign counts as a key whose value is the same word.
        QTest::newRow("no equals") << QByteArray("word\n") << "word"
                                   << "word";
        QTest::newRow("escaped bar") << QByteArray("g%7Ck=1\n") << "g|k"
                                     << "1";
        // Only the upper-case form %7C is read as a bar; %7c stays in the key as three plain
        // characters.
        QTest::newRow("lower-case bar stays") << QByteArray("g%7ck=1\n") << "g%7ck"
                                              << "1";
        QTest::newRow("doubled backslash") << QByteArray("k=C:\\\\a\n") << "k"
                                           << "C:\\a";
    }

    void parsesCacheText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ZSyncSettingsSection section;
        section.setValue("kept", "1");
        // The result is the number of keys in the section afterwards: "kept" and the parsed one
        // make 2, and the [General] line adds none. Parsing adds to what is there, so the same
        // text parsed again below still gives 2.
        QCOMPARE(section.parseString(text.constData()), 2);
        QCOMPARE(section.stringValue(key), value);
        QCOMPARE(section.parseString(text.constData()), 2);
    }

    void sectionRecordsOnlyChanges()
    {
        ZSyncSettingsSection section;
        // Removing a key that isn't there and setting an empty key both leave the section clean
        // and without keys.
        section.remove("never");
        section.setValue("", "x");
        QVERIFY(!section.isDirty() && section.keys().isEmpty());
        section.setValue("a", "1");
        // Taking the changes resets the dirty mark, so the same value set once more shows that
        // only a different value would mark it again.
        section.takeChanges();
        section.setValue("a", "1");
        QVERIFY(!section.isDirty());
    }

    // Removing a key takes the keys below it, not the keys that merely begin with it; a group lists only its own.
    void matchesKeysAndGroups()
    {
        const QTemporaryDir folder;
        ZDrovWorkAreaSettings item(nullptr, {{"isAsyncFlush", true}});
        item.load(folder.filePath("app.cfg"));
        for (const QString &key : {"a", "ab", "a|b", "gx|k", "g|k", "g|h|k"})
            item.setValue(key, "1");
        item.beginGroup("g");
        // "g|h|k" lies one group deeper and shows up as the group "h", and "gx|k" only shares the
        // first letter, so neither is listed as a key of "g".
        QCOMPARE(item.childKeys(), QStringList({"k"}));
        QCOMPARE(item.childGroups(), QStringList({"h"}));
        item.endGroup();
        item.remove("a");
        // "a" takes "a|b" with it, but "ab" stays. The order is by character code: "x" (0x78)
        // comes before the bar (0x7C), so "gx|k" stands ahead of "g|h|k".
        QCOMPARE(item.fullKeys(), QStringList({"ab", "gx|k", "g|h|k", "g|k"}));
        // "g" is no key itself, yet naming it removes both keys below it, at whatever depth.
        item.removeKeys({"g"});
        QCOMPARE(item.fullKeys(), QStringList({"ab", "gx|k"}));
    }

    // The toolkit's settings object never writes on its own: only a flush writes the file.
    void directModeWritesOnFlush()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        ZDrovWorkAreaSettings item;
        item.load(path);
        item.setValue("g|k", "1");
        // QSettings posts itself an event after a change and writes the file when that event
        // arrives. Delivering the posted events here would bring such a write about at once.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!QFileInfo::exists(path));
        item.flush();
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("g|k").toString(), "1");
    }

    void loadDeletesAFileWithoutGroups()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        // "flat" has no bar and so belongs to no group; a file with nothing but such keys is
        // deleted as it is loaded.
        test::writeFile(path, "[General]\r\nflat=1\r\n");
        ZDrovWorkAreaSettings item(nullptr, {{"isAsyncFlush", true}});
        item.load(path);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(item.fileSize(), 0);
        QVERIFY(item.fullKeys().isEmpty());

        // The same content with %7C in the key has the group "g", and that alone makes load keep
        // the file.
        test::writeFile(path, "[General]\r\ng%7Cflat=1\r\n");
        ZDrovWorkAreaSettings grouped(nullptr, {{"isAsyncFlush", true}});
        grouped.load(path);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(grouped.value("g|flat"), "1");
    }

    // A kept file over the work-area limit is logged under its own name.
    void keptLargeFileIsLoggedAsNamed()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("big%2.cfg");
        // The value alone fills the limit of 2097152 bytes; the header, key and line ends add 11 +
        // 6 + 2 = 19, so the file has 2097171 bytes and is just over it.
        const QByteArray content =
            "[General]\r\ng%7Ck=" + QByteArray(ZDrovWorkAreaSettings::MaxWorkAreaSettingsSize, 'x') + "\r\n";
        test::writeFile(path, content);
        ZDrovWorkAreaSettings item(nullptr, {{"isAsyncFlush", true}});
        item.load(path);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(item.fileSize(), content.size());
        // The arg call with two texts fills both markers in one pass, so the "%2" inside the path
        // stays as it is. Two calls in a row would put the size into the file name.
        EVENTUALLY(test::loggedBytes().contains(
            QStringLiteral("fileName: %1, invalidFileSize: %2, kMaxWorkAreaSettingsSize: 2097152")
                .arg(path, QString::number(content.size()))
                .toUtf8()));
    }
};

DROV_TEST_MAIN(SyncStoreTest)
#include "tst_syncstore.moc"
