#pragma once

#include "exceptionpointers.h"
#include "fixedtext.h"
#include "os/sharedmemory.h"

#include <atomic>

namespace zcrashdumper {

/// What one client shares with the server. The handles are the client's descriptors, or -1.
struct ZCrashInfo
{
    std::atomic_int serverPid;
    std::atomic_int serverProcess;
    std::atomic_int requestEvent;
    std::atomic_int completedEvent;
    int clientProcess;
    int clientPid;
    NameText clientName;

    // Filled at the crash, before the request event is set.
    qint64 crashTimeNs;
    int threadId;
    std::uintptr_t exceptionAddress;
    int restart;
    int recoverDigit;
    NameText moduleName;
    int captureCode;
    int processStage;
    CrashType crashType;
    NameText sandboxName;
    NameText sandboxAge;

    /// The server's to set; the client hands it to its delegate.
    bool dumpHookFlag;
};

/// The launches of the server by all clients of a user. Guarded by the launch mutex.
struct ZLaunchRecords
{
    struct Entry
    {
        qint64 tick;
        int serverPid;
    };
    static constexpr int Capacity = 3;

    /// The latest relaunches, oldest first. The very first launch is counted but has no entry.
    std::array<Entry, Capacity> entries;
    int entryCount;
    int launchCount;
    bool aborted;

    void addLaunch(const Entry &launch)
    {
        if (++launchCount == 1)
            return;
        if (entryCount < Capacity)
            ++entryCount;
        else
            std::rotate(entries.begin(), entries.begin() + 1, entries.end());
        entries[entryCount - 1] = launch;
    }
};

/// Keeps a named record mapped, creating it when nobody else has it.
template <typename Record>
class ZScopedShareMemoryBase
{
public:
    explicit ZScopedShareMemoryBase(const QString &name)
        : m_memory(name, sizeof(Record))
    {
    }

    /// Null when it could not be mapped.
    Record *view() const
    {
        return size_t(m_memory.size()) < sizeof(Record) ? nullptr : reinterpret_cast<Record *>(m_memory.data());
    }

private:
    os::SharedMemory m_memory;
};

using ZScopedShareMemoryCrashInfo = ZScopedShareMemoryBase<ZCrashInfo>;
using ZScopedShareMemoryLaunchRecords = ZScopedShareMemoryBase<ZLaunchRecords>;

} // namespace zcrashdumper
