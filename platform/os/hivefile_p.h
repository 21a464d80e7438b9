#pragma once

#include "os/descriptor.h"
#include "os/registry.h"
#include "registrykey_p.h"

#include <functional>
#include <mutex>

#include <sys/stat.h>

namespace os {

// The file behind a hive, with this process's copy of its content. Writers take turns under a lock file and replace
// the file by renaming, so a reader needs no lock and a killed writer leaves the old content.
class HiveFile
{
public:
    static HiveFile &of(Hive hive);

    QString path();
    void relocate(const QString &path);

    RegistryKey::Pointer read();
    // The change may run more than once.
    bool modify(const std::function<void(RegistryKey &)> &change);
    void flushToDisk();

private:
    enum class State { Sound, Damaged, Unreadable };

    explicit HiveFile(Hive hive);
    QString currentPath() const;
    void refresh(const QString &path);
    RegistryKey::Pointer changed(const std::function<void(RegistryKey &)> &change) const;
    bool store(const QString &path, const RegistryKey::Pointer &root);

    const Hive m_hive;
    std::mutex m_mutex;
    QString m_relocatedPath;
    RegistryKey::Pointer m_root;
    State m_state = State::Sound;
    // Kept open so that its inode number cannot pass to a later version, which would then look unchanged.
    Descriptor m_loadedFile;
    struct stat m_loadedInfo = {};
};

} // namespace os
