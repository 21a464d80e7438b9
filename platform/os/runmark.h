#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

namespace os {

// A file by which a process tells later ones that it is still running: it holds an exclusive lock on the file, which
// the kernel drops however the process ends, and it removes the file when it ends in order. A mark that can be locked
// is therefore one whose process ended without saying so. Qt's lock files take the same lock, so a mark that a
// QLockFile holds reads as running too. Nothing is synced to disk: the lock lives in the kernel, not in the file.
class RunMark
{
public:
    // Makes the mark at `path`, which must not exist. It appears under that name already locked, so that no other
    // process can find it unlocked; it is not valid when it cannot be made.
    explicit RunMark(const QString &path);
    ~RunMark();

    RunMark(const RunMark &) = delete;
    RunMark &operator=(const RunMark &) = delete;

    bool isValid() const { return bool(m_file); }

    // Removes the mark at `path` when no process holds it. True only for the one caller that removed it, however many
    // processes look at once.
    static bool removeIfAbandoned(const QString &path);
    // Removes the drafts in `folder` that the processes which made them left as they ended before their marks took
    // their names; those of processes that are still making theirs stay.
    static void removeAbandonedDrafts(const QString &folder);

private:
    Descriptor m_file;
    QByteArray m_path;
};

} // namespace os
