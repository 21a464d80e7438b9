#pragma once

#include "os/descriptor.h"
#include "os/registry.h"
#include "registrykey_p.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include <sys/stat.h>

namespace os {

// The file behind a hive, with this process's copy of its content. Writers take turns under a lock file and replace
// the file by renaming a draft of the writer's own, so a reader needs no lock and a killed writer leaves the old
// content.
//
// A change that cannot be stored (a full disk, a read-only folder, a lock that another program holds) stays in this
// process's copy, over whatever the file holds, and is stored with the next write, or by a read once a while has
// passed, or, behind a lock held elsewhere, as soon as the lock is free; the user hears why it is not. A file that
// cannot be read, as a pipe or a link to nothing in its place, is neither read as empty nor written over.
//
// Every read of a setting asks whether the file has changed. A watch on its folder, and on the moves of the folders
// above it, answers without a look at the disk, which may be slow, as long as nothing has happened to the file: the
// system notes a change as it is made, so the first read after it looks again. Where the watch cannot see every change
// (a link in the file's place, whose target lies elsewhere, or a network folder, which other machines write), each read
// looks at the file.
class HiveFile
{
public:
    using Change = std::function<void(RegistryKey &)>;

    static HiveFile &of(Hive hive);

    QString path();
    void relocate(const QString &path);

    RegistryKey::Pointer read();
    // Whether the file holds the change. The change may run more than once, and later: it must own what it uses.
    bool modify(const Change &change);
    void flushToDisk();
    // Stores what could not be stored before, as the program quits; the user hears when even then it cannot be.
    void storeAtExit();
    // Waits up to \a waitMs for the thread that stores changes to store what it was handed, in every hive; false
    // when it has not. It takes no lock, so that a crash handler may call it.
    static bool awaitHandedOver(int waitMs);
    // Stores now, on the calling thread, what writes handed to the thread that stores them, in every hive.
    static void storeHandedOverNow();
    static void storeInBackground(bool background);

private:
    enum class State { Sound, Damaged, Unreadable };

    explicit HiveFile(Hive hive);
    QString currentPath() const;
    void refresh(const QString &path);
    // Whether the file at \a path may differ from what was last read of it.
    bool mayHaveChanged(const QString &path);
    void watchFolderOf(const QString &path);
    // Takes what the watch has noted; whether it concerns the file, or the watch can no longer tell.
    bool takeNotices();
    // Takes what the watch noted of a version that this process has just put in place at \a path.
    void noteOwnVersion(const QString &path);
    // What this process sees: the file's content with the changes that are not stored yet.
    RegistryKey::Pointer current() const;
    static RegistryKey::Pointer changed(const RegistryKey::Pointer &root, const Change &change);
    // How long a write waits for a lock that another program holds: a moment, or to the end of the whole wait, as a
    // program that quits does.
    int lockWaitMs(bool toTheEnd) const;
    // Why the changes that are not stored yet cannot be; empty once they are. Called without m_mutex.
    QString storePending(const QString &path, int lockWaitMs);
    void storeOnceFree();
    void handToStorer();
    void storeHandedOver();
    // How many hives have changes handed to their storing threads and not yet stored.
    static std::atomic<int> &storesUnderway();
    static std::atomic<bool> &storingInBackground();
    // The new version put in place: a descriptor of it, and what it was as it was put there.
    struct Placed
    {
        Descriptor descriptor;
        struct stat info = {};
    };
    // Why the file cannot hold \a root; empty once it does, with what was put in place in \a placed. \a locksKept
    // says whether the file system keeps the writers' locks. It changes nothing of this object but the drafts cleared.
    QString store(const QString &path, const RegistryKey::Pointer &root, bool locksKept, Placed *placed);
    void noteReadable(const QString &path, const QString &unreadable);

    const Hive m_hive;
    // Taken before m_mutex, by whoever stores; m_mutex is let go meanwhile.
    std::mutex m_storing;
    std::mutex m_mutex;
    // The thread that stores changes handed to it: whether it runs, whether it is asked to store, and how it is asked.
    bool m_storerStarted = false;
    bool m_storeWanted = false;
    std::condition_variable m_storeAsked;
    // Whether the last store put every change in place: the next is then handed to the storing thread.
    bool m_lastStoreSound = false;
    QString m_relocatedPath;
    RegistryKey::Pointer m_root;
    State m_state = State::Sound;
    // Why the file cannot be read, while it cannot; and what the user was last told of that and of storing.
    QString m_unreadable;
    QString m_toldUnreadable;
    QString m_toldUnkept;
    // Oldest first.
    std::vector<Change> m_pending;
    // current() while neither the file's content nor the pending changes change; null when it must be made again.
    mutable RegistryKey::Pointer m_current;
    QDeadlineTimer m_nextRetry;
    // Whether the last try found the lock held by another program past its wait, and since when it has been.
    bool m_lockHeldElsewhere = false;
    QElapsedTimer m_lockHeldFor;
    // Whether a thread stores the changes once that lock is free.
    bool m_storingOnceFree = false;
    // Kept open so that its inode number cannot pass to a later version, which would then look unchanged.
    Descriptor m_loadedFile;
    struct stat m_loadedInfo = {};
    // The watch on the folder of m_watchedPath: none yet, as before the folder is made; on; or one that cannot tell.
    enum class Watch { None, On, Blind };
    Watch m_watch = Watch::None;
    Descriptor m_notices;
    QString m_watchedPath;
    QByteArray m_watchedName;
    // Whether the last look found what the watch sees every change of, and nothing has happened to it since.
    bool m_unchangedSinceLook = false;
    bool m_watchSeesFile = false;
    // Whether a store of this process is putting a new version in place just now.
    bool m_placingVersion = false;
    // The files whose folders this process has cleared of the drafts that killed writers left.
    std::set<QString> m_draftsCleared;
};

} // namespace os
