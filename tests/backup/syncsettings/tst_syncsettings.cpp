/*
 * Drives the syncing of settings from the calling side: items are fetched from a manager, changed,
 * committed, then pulled from or pushed to a remote side that is an ordinary file. That file and
 * its version come from the application settings, so a test sets them before it expects a given
 * pull. Pull and push return 0 once started and -1 when refused; how they ended arrives later by
 * signal, hence the spies and the polling. The local files lie under one office folder shared by
 * all tests, and the tests that sync or write there use user ids of their own to stay apart.
 */
#include "backup/syncsettings/isyncsettingsdata.h"
#include "backup/syncsettings/zasyncflushscheduler.h"
#include "backup/syncsettings/zsyncconflicthandleuseme.h"
#include "backup/syncsettings/zsyncdiffinfo.h"
#include "backup/syncsettings/zsyncremotesettingsservice.h"
#include "backup/syncsettings/zsyncreslovespace.h"
#include "backup/syncsettings/zsyncsettings.h"
#include "backup/syncsettings/zsyncsettingshelper.h"
#include "backup/syncsettings/zsyncsettingsmanager.h"
#include "backup/syncstore/zdrovworkareasettings.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/lockfile.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Gives a marker rather than an error for a file that cannot be opened, so polling may start
// before the file exists and a failed comparison shows why.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Points the remote side at a file and names its version. Calling it again with the same path and
// another version is how a test makes the remote side move on. No test puts the old values back.
void setRemote(const QString &path, const QString &version)
{
    ZDrovSettings settings;
    settings.beginGroup("Application Settings");
    settings.setValue("SyncDataPath", path);
    settings.setValue("SyncDataVersion", version);
}

// An item on a file of its own with the given keys.
struct Item
{
    explicit Item(const QMap<QString, QString> &values)
    {
        data.load(folder.filePath("item.cfg"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            data.setValue(it.key(), it.value());
    }

    // Declared before the data, so it is destroyed after it: the settings object never outlives
    // the folder its file lies in.
    QTemporaryDir folder;
    ZDrovWorkAreaSettings data{nullptr, {{"isAsyncFlush", true}}};
};

using Values = QMap<QString, QString>;

// An item that writes one key, its name, and counts how often it was asked to.
struct CountedItem : IAsyncFlushable
{
    CountedItem(const QString &name, const QString &path)
        : name(name)
        , path(path)
    {
    }

    // Always reports one change under the item's own name, so the keys found in the file
    // afterwards tell which items were written, while the counter tells which were merely asked.
    ZSyncSettingsChanges flushData() override
    {
        ++prepared;
        ZSyncSettingsChanges changes;
        changes.dirty = true;
        changes.changed.insert(name, "1");
        return changes;
    }
    // Counts the changes handed back to the item; the test expects none, even though the lock is
    // never obtained.
    void restoreFlushData(const ZSyncSettingsChanges &) override { ++restored; }
    QString flushFilePath() const override { return path; }
    // Short enough to wait out in a test, and the lower bound that the test checks its measured
    // time against.
    int flushLockTimeoutMs() const override { return 300; }

    QString name;
    QString path;
    int prepared = 0;
    int restored = 0;
};

} // namespace

// Lets the test tables carry maps in their columns. It specialises a Qt template, so it has to
// stand outside the unnamed namespace and the class.
Q_DECLARE_METATYPE(Values)

class SyncSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Both pairs read "12a" when user and name are simply joined, so a lookup key built that way
    // would hand out one object for two users.
    void keysEachPairApart()
    {
        ZSyncSettingsManager manager;
        ISyncSettingsController *first = manager.getUserSettings("1", "2a");
        ISyncSettingsController *second = manager.getUserSettings("12", "a");
        QVERIFY(first && second && first != second);
        // An empty user id means the default user, for the lookup as well as for the file path
        // below.
        QCOMPARE(manager.getUserSettings("", "app"), manager.getUserSettings("default", "app"));
        // Options passed for a pair that already exists do not create a second object.
        QCOMPARE(manager.getUserSettings("1", "2a", {{"isUseMMap", true}}), first);
        QCOMPARE(manager.getCurUserSettings("app"), manager.getUserSettings("default", "app"));
        QCOMPARE(ZSyncSettingsManager::getDefaultSyncCfgFilePath("", "app"),
                 zrt::dirs::officeHome() + "/synccfg/default/head/app.cfg");
        // The first removal succeeds and the second finds nothing. The pair that would look the
        // same when joined must still be there.
        QVERIFY(manager.removeUserSettings("1", "2a"));
        QVERIFY(!manager.removeUserSettings("1", "2a"));
        QVERIFY(manager.getUserSettings("12", "a"));
    }

    void refusesUserIdsThatAreNotOneFolder_data()
    {
        QTest::addColumn<QString>("userId");
        for (const char *id : {"../x", "..", ".", "a/b", "a\\b"})
            QTest::newRow(id) << QString(id);
        // Built from pieces because a plain character literal would end at the nul and leave just
        // "a".
        QTest::newRow("nul") << QString("a") + QChar(0) + "b";
    }

    // A refused id yields a null controller and an empty path, so callers have to check both
    // before use.
    void refusesUserIdsThatAreNotOneFolder()
    {
        QFETCH(QString, userId);
        ZSyncSettingsManager manager;
        QVERIFY(!manager.getUserSettings(userId, "app", {{"isUseMMap", true}}));
        QVERIFY(ZSyncSettingsManager::getDefaultSyncCfgFilePath(userId, "app").isEmpty());
        QVERIFY(!QFileInfo::exists(zrt::dirs::officeHome() + "/synccfg/x"));
    }

    // Adding the same settings twice leaves one entry, which is why a single removal empties the
    // list and the next one reports false.
    void pendingListKeepsOneEntry()
    {
        ZSyncSettingsManager manager;
        auto *settings = new ZSyncSettings(&manager, {});
        manager.addPendingSettings(settings);
        manager.addPendingSettings(settings);
        QCOMPARE(manager.getPendingSettings().size(), 1);
        QVERIFY(manager.removePendingSettings(settings));
        QVERIFY(!manager.removePendingSettings(settings));
    }

    // The remote data file is read as it is: not checked (it has no groups), not mapped and not grown.
    void pullLeavesTheRemoteFileAlone()
    {
        const QTemporaryDir folder;
        const QString remote = folder.filePath("remote.cfg");
        // The key stands outside any named group and the lines end in CR LF; the bytes are
        // compared as a whole later, so even a rewrite with equal values but other line ends would
        // show.
        const QByteArray original = "[General]\r\nflat=remote\r\n";
        test::writeFile(remote, original);
        setRemote(remote, "v1");
        ZSyncSettingsManager manager;
        const QVariantMap mapped{{"isUseMMap", true}};
        // Two users with the same settings name pull from the same remote file at the same time,
        // each with mapping asked for on their own side.
        auto *first = static_cast<ZSyncSettings *>(manager.getUserSettings("u1", "pulled", mapped));
        auto *second = static_cast<ZSyncSettings *>(manager.getUserSettings("u2", "pulled", mapped));
        QSignalSpy firstDone(first, &ZSyncSettings::pullFinished);
        QSignalSpy secondDone(second, &ZSyncSettings::pullFinished);
        QCOMPARE(first->pull(), 0);
        QCOMPARE(second->pull(), 0);
        // The first pull is still under way, as its answer needs the event loop, which has not run
        // since. Until then both another pull and a push are refused.
        QCOMPARE(first->pull(), -1);
        QCOMPARE(first->push(), -1);
        EVENTUALLY(firstDone.size() == 1 && secondDone.size() == 1);
        // One more round of events gives a surplus signal the chance to arrive; without it the
        // counts below would prove "at least once" and not "exactly once".
        QCoreApplication::processEvents();
        QCOMPARE(firstDone.size(), 1);
        QCOMPARE(secondDone.size(), 1);
        QCOMPARE(contentOf(remote), original);
        QCOMPARE(first->getBaseVersion(), "v1");
        QVERIFY(!first->getStatus().isPulling && !first->getStatus().hasConflict);
        QVERIFY(QFileInfo::exists(zrt::dirs::officeHome() + "/synccfg/u1/remote_base/pulled_v1.cfg"));
    }

    // The remote side's version names the remote base file, but never a folder.
    void remoteVersionStaysInItsFolder()
    {
        const QTemporaryDir folder;
        const QString remote = folder.filePath("remote.cfg");
        test::writeFile(remote, "[General]\r\ng%7Ck=1\r\n");
        // Holds a path separator and the escape character itself. In the file name "/" becomes %2F
        // and "%" becomes %25, giving "versioned_a%2Fb%25.cfg"; left as it is, the slash would
        // make "versioned_a" a folder.
        setRemote(remote, "a/b%");
        ZSyncSettingsManager manager;
        auto *settings = static_cast<ZSyncSettings *>(manager.getUserSettings("u8", "versioned"));
        QSignalSpy pulled(settings, &ZSyncSettings::pullFinished);
        QCOMPARE(settings->pull(), 0);
        EVENTUALLY(pulled.size() == 1);
        const QString bases = zrt::dirs::officeHome() + "/synccfg/u8/remote_base/";
        QVERIFY(QFileInfo::exists(bases + "versioned_a%2Fb%25.cfg"));
        QVERIFY(!QFileInfo::exists(bases + "versioned_a"));
        // Only the file name is escaped; the version is kept as the remote side gave it.
        QCOMPARE(settings->getBaseVersion(), "a/b%");
        // In the file the key is written g%7Ck, where %7C stands for the bar between group and
        // key; it reads back as "g|k".
        QCOMPARE(settings->getSettingsData()->baseData()->value("g|k"), "1");
    }

    // The answer is delivered through the event loop, so the requester can be deleted after asking
    // and before the answer. Then neither the callback runs nor the service's signal is sent.
    void requesterThatWentGetsNoAnswer()
    {
        const QTemporaryDir folder;
        setRemote(folder.filePath("missing.cfg"), "v1");
        ZSyncRemoteSettingsService service;
        QSignalSpy answered(&service, &ZSyncRemoteSettingsService::pullFinished);
        auto *requester = new QObject;
        bool called = false;
        // The callback receives the pulled data as an untyped pointer and has to free it, should
        // it ever be called.
        service.pull(requester, [&called](int, void *data) {
            called = true;
            delete static_cast<ZDrovWorkAreaSettings *>(data);
        });
        delete requester;
        QCoreApplication::processEvents();
        QVERIFY(!called && answered.isEmpty());
    }

    // Pushing against a remote side that moved on pulls first, then pushes once more.
    void pushAfterANewerRemotePullsAndPushesAgain()
    {
        const QTemporaryDir folder;
        const QString remote = folder.filePath("remote.cfg");
        test::writeFile(remote, "[General]\r\ng%7Ck=1\r\n");
        setRemote(remote, "v1");
        ZSyncSettingsManager manager;
        auto *settings = static_cast<ZSyncSettings *>(manager.getUserSettings("u3", "pushed"));
        QSignalSpy pushed(settings, &ZSyncSettings::pushFinished);
        QSignalSpy pulled(settings, &ZSyncSettings::pullFinished);
        // Starting succeeds although nothing was ever pulled; the lack of a base is reported only
        // through the signal, as NoBase.
        QCOMPARE(settings->push(), 0);
        EVENTUALLY(pushed.size() == 1);
        QCOMPARE(pushed.at(0).at(0).toInt(), int(ZSyncRemoteSettingsService::NoBase));

        QCOMPARE(settings->pull(), 0);
        EVENTUALLY(pulled.size() == 1);
        setRemote(remote, "v2");
        QCOMPARE(settings->push(), 0);
        // The count includes the NoBase answer from above. The single push here adds two:
        // RemoteNewer for base v1 against remote v2, then Accepted after the pull in between,
        // which is also why two pulls are counted.
        EVENTUALLY(pushed.size() == 3);
        QCOMPARE(pushed.at(1).at(0).toInt(), int(ZSyncRemoteSettingsService::RemoteNewer));
        QCOMPARE(pulled.size(), 2);
        QCOMPARE(pushed.at(2).at(0).toInt(), int(ZSyncRemoteSettingsService::Accepted));
        // The new local version is built on the base just pulled, so it begins with v2 and no
        // longer with v1.
        QVERIFY(settings->getCurrentVersion().startsWith("v2-{"));
    }

    void conflictsWaitForAHandler()
    {
        const QTemporaryDir folder;
        const QString remote = folder.filePath("remote.cfg");
        test::writeFile(remote, "[General]\r\ng%7Ck=remote\r\ng%7Csame=1\r\n");
        setRemote(remote, "v1");
        ZSyncSettingsManager manager;
        auto *settings = static_cast<ZSyncSettings *>(manager.getUserSettings("u4", "conflicted"));
        ISyncSettingsData *data = settings->getSettingsData();
        // Without a base, two different values for one key cannot be told apart as old and new, so
        // "g|k" conflicts. The equal value of "g|same" does not.
        data->setValue("g|k", "local");
        data->setValue("g|same", "1");
        settings->commit();
        QSignalSpy pulled(settings, &ZSyncSettings::pullFinished);
        QCOMPARE(settings->pull(), 0);
        EVENTUALLY(pulled.size() == 1);
        QVERIFY(settings->getStatus().hasConflict);
        // No new pull may start while a conflict is open, even though the previous one has
        // finished.
        QCOMPARE(settings->pull(), -1);
        ZSyncConflictHandleUseMe useMine;
        QCOMPARE(settings->reslove(&useMine), 0);
        QVERIFY(!settings->getStatus().hasConflict);
        // Resolving again with nothing left to resolve also returns 0, so callers need not check
        // first.
        QCOMPARE(settings->reslove(&useMine), 0);
        QCOMPARE(data->value("g|k"), "local");
        // The base moves to v1 only as part of a pull that has been resolved; the local value that
        // won is then listed in the stash as differing from it.
        QCOMPARE(settings->getBaseVersion(), "v1");
        QVERIFY(data->stash()->items.contains("g|k"));
    }

    // Each row gives the three sides, the number of conflicts and the keys that merge without one.
    // A key on which both sides agree counts as merged, even when both deleted it; a key in
    // conflict is left out of the list.
    void mergesThreeWays_data()
    {
        QTest::addColumn<Values>("base");
        QTest::addColumn<Values>("local");
        QTest::addColumn<Values>("remote");
        QTest::addColumn<int>("conflicts");
        QTest::addColumn<QStringList>("merged");
        const Values base{{"k", "0"}, {"other", "0"}};
        QTest::newRow("same change") << base << Values{{"k", "1"}, {"other", "0"}} << Values{{"k", "1"}, {"other", "0"}}
                                     << 0 << QStringList{"k"};
        QTest::newRow("both deleted") << base << Values{{"other", "0"}} << Values{{"other", "0"}} << 0
                                      << QStringList{"k"};
        QTest::newRow("modified and deleted")
            << base << Values{{"k", "1"}, {"other", "0"}} << Values{{"other", "0"}} << 1 << QStringList();
        // Both sides add "new", one with "a" and one with "b". The base has no such key to decide
        // between them, so this is a conflict, as with a change against a deletion.
        QTest::newRow("added differently") << base << Values{{"k", "0"}, {"other", "0"}, {"new", "a"}}
                                           << Values{{"k", "0"}, {"other", "0"}, {"new", "b"}} << 1 << QStringList();
        QTest::newRow("one side only") << base << Values{{"k", "0"}, {"other", "2"}} << base << 0
                                       << QStringList{"other"};
        // An empty base is passed on as a null pointer. The equal "k" and the remote-only "x" both
        // merge: a key absent on one side is taken as added on the other, not as deleted.
        QTest::newRow("no base") << Values() << Values{{"k", "1"}} << Values{{"k", "1"}, {"x", "2"}} << 0
                                 << QStringList{"k", "x"};
    }

    void mergesThreeWays()
    {
        QFETCH(Values, base);
        QFETCH(Values, local);
        QFETCH(Values, remote);
        QFETCH(int, conflicts);
        QFETCH(QStringList, merged);
        Item baseItem(base);
        Item localItem(local);
        Item remoteItem(remote);
        ZSyncResloveSpace space;
        // The return value is the number of conflicts; the merged keys and the open conflicts go
        // into the space, which is resolved further down.
        QCOMPARE(ZSyncSettingsHelper::mergeThreeWay(&localItem.data, &remoteItem.data,
                                                    base.isEmpty() ? nullptr : &baseItem.data, &space),
                 conflicts);
        // Sorted so that the comparison does not depend on the order in which the container lists
        // its keys.
        QStringList keys = space.mergedDiff()->items.keys();
        keys.sort();
        QCOMPARE(keys, merged);
        ZSyncConflictHandleUseMe useMine;
        QCOMPARE(space.resolve(&useMine), 0);

        // Comparing an item with itself still hands out a diff object, merely an empty one, and
        // the caller has to delete it.
        ZSyncDiffInfo *self = nullptr;
        QCOMPARE(ZSyncSettingsHelper::diff(&localItem.data, &localItem.data, &self, nullptr), 0);
        QVERIFY(self->items.isEmpty());
        delete self;
    }

    void diffLogShowsKeysAsWritten()
    {
        ZSyncDiffInfo placeholders;
        // Key and value contain %1 and %2 on purpose. If the log line were filled in one argument
        // after another, a later step would replace the markers inside text already inserted; the
        // expected line shows them untouched.
        placeholders.items.insert("k%2", {ZSyncDiffItemInfo::Added, "k%2", "v%1", "k%2", {}});
        ZSyncSettingsHelper::debugOutput(&placeholders);
        EVENTUALLY(test::loggedBytes().contains("lhIt.key : k%2; lhIt.optType : 0; lhIt.self_value : v%1"));
    }

    // A writer that holds the lock past the time-out is written without; requests made meanwhile collapse into one
    // write.
    void scheduledWritesCollapse()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("app.cfg");
        // Held as another writer would hold it.
        os::LockFile held(path + ".lock");
        // Held until the end of the test, so every write here has to go ahead without the lock.
        QVERIFY(held.tryLock(0));
        CountedItem first("first", path), second("second", path), third("third", path), last("last", path);
        ZAsyncFlushScheduler scheduler;
        QSignalSpy finished(&scheduler, &ZAsyncFlushScheduler::afterFlush);
        QElapsedTimer waited;
        waited.start();
        // The first item starts at once and waits for the lock. The three that follow arrive
        // during that wait, and each replaces the one before it, so only the last is written: two
        // writes for four requests.
        scheduler.schedule(&first);
        QVERIFY(scheduler.isRunning());
        for (CountedItem *item : {&second, &third, &last})
            scheduler.schedule(item);
        EVENTUALLY(finished.size() == 2 && !scheduler.isRunning());
        QVERIFY(waited.elapsed() >= first.flushLockTimeoutMs());
        QCOMPARE(first.prepared, 1);
        // The replaced items are never even asked for their changes, so nothing of theirs needs
        // handing back.
        QCOMPARE(second.prepared + third.prepared, 0);
        QCOMPARE(last.prepared, 1);
        QCOMPARE(first.restored + last.restored, 0);
        const QSettings written(path, QSettings::IniFormat);
        // The key of the first write survives the second, which shows that a write adds its
        // changes to the file rather than replacing the contents.
        QCOMPARE(written.allKeys(), QStringList({"first", "last"}));
    }

    // Deferred commits within the window make one write; an immediate one writes now.
    void commitsCoalesce()
    {
        ZSyncSettingsManager manager;
        auto *settings = static_cast<ZSyncSettings *>(manager.getUserSettings("u5", "coalesced"));
        const QString head = ZSyncSettingsManager::getDefaultSyncCfgFilePath("u5", "coalesced");
        settings->getSettingsData()->setValue("g|k", "1");
        settings->commit();
        settings->commit();
        // Two commits leave one waiting entry and no file yet; the write follows when the window
        // closes and empties the list.
        QCOMPARE(manager.getPendingSettings().size(), 1);
        QVERIFY(!QFileInfo::exists(head));
        EVENTUALLY(manager.getPendingSettings().isEmpty());
        QVERIFY(contentOf(head).contains("g%7Ck=1"));
        const QString written = settings->getCurrentVersion();
        // Nothing was ever pulled for this user, so this fixed prefix stands where the base
        // version would be. It is matched exactly as the version string spells it.
        QVERIFY(written.startsWith("NoBaseVeriosn-{"));

        settings->getSettingsData()->setValue("g|k", "2");
        settings->commit();
        // The waiting change is written before the pull starts.
        QCOMPARE(settings->pull(), 0);
        // Checked without polling: the file has to be written by the time pull returns, not at
        // some later turn of the event loop.
        QVERIFY(contentOf(head).contains("g%7Ck=2"));
        QVERIFY(manager.getPendingSettings().isEmpty());
    }

    // Removing settings while their file is being written leaves no file behind.
    void removalOutlastsARunningWrite()
    {
        ZSyncSettingsManager manager;
        const QVariantMap options{{"isAsyncFlush", true}, {"asyncFlushLockTimeoutMs", 300}};
        auto *settings = static_cast<ZSyncSettings *>(manager.getUserSettings("u9", "removed", options));
        const QString head = ZSyncSettingsManager::getDefaultSyncCfgFilePath("u9", "removed");
        // A lock held as another writer would hold it keeps the write waiting.
        QVERIFY(QDir().mkpath(QFileInfo(head).path()));
        // The lock file lies beside the settings file, which is why the folder is created first:
        // nothing has been written for this user yet.
        os::LockFile held(head + ".lock");
        QVERIFY(held.tryLock(0));
        settings->getSettingsData()->setValue("g|k", "1");
        settings->commit();
        // The version changes as the write is handed to the worker.
        EVENTUALLY(!settings->getCurrentVersion().isEmpty());
        // The worker is still waiting for the lock here. The file is looked for right after the
        // call, so removal must have dealt with the running write before it returns.
        QVERIFY(manager.removeUserSettings("u9", "removed"));
        QVERIFY(!QFileInfo::exists(head));
    }

    // What waits for the commit window is written when the application quits.
    void quitWritesWhatWaits()
    {
        ZSyncSettingsManager manager;
        const QStringList modes{"isAsyncFlush", "isUseMMap"};
        // Each mode serves both as the settings name and as the option switched on, giving one
        // object that writes on a worker and one that is mapped. The second lookup passes no
        // options and gets the same object.
        for (const QString &mode : modes) {
            manager.getUserSettings("u7", mode, {{mode, true}})->getSettingsData()->setValue("g|k", "quit");
            manager.getUserSettings("u7", mode)->commit();
        }
        // Queued rather than called, because quitting before the event loop runs would have no
        // effect. The loop ends almost at once, before the commit window would have closed by
        // itself.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        // No polling here either: both files must be complete once the event loop has returned.
        for (const QString &mode : modes)
            QVERIFY(contentOf(ZSyncSettingsManager::getDefaultSyncCfgFilePath("u7", mode)).contains("k=quit"));
    }

    void asyncFlushWritesOffTheMainThread()
    {
        ZSyncSettingsManager manager;
        auto *settings = static_cast<ZSyncSettings *>(manager.getUserSettings("u6", "async", {{"isAsyncFlush", true}}));
        const QString head = ZSyncSettingsManager::getDefaultSyncCfgFilePath("u6", "async");
        settings->getSettingsData()->setValue("g|k", "1");
        settings->commit();
        EVENTUALLY(contentOf(head).contains("g%7Ck=1"));
        // Polled separately from the file, as the new contents can be visible before the main
        // thread has heard that the write is done.
        EVENTUALLY(manager.getPendingSettings().isEmpty());
        // With no handler added, notify reports success. Later the handler gets 1 and 2, stores 3
        // and returns true because the sum is not zero.
        QVERIFY(settings->notify(1, 2));
        int seen = 0;
        settings->addNotify([&seen](int first, int second) { return (seen = first + second) != 0; });
        QVERIFY(settings->notify(1, 2));
        QCOMPARE(seen, 3);
    }
};

DROV_TEST_MAIN(SyncSettingsTest)
#include "tst_syncsettings.moc"
