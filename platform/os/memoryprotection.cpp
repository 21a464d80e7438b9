/*
 * Reads how much memory the system can still promise, holds a block in reserve for operator new,
 * and turns off executable readable memory. The reserve's base and remaining size are atomics,
 * shared between reserveStandbyMemory() and the handler it installs.
 */
#include "memoryprotection.h"

#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <new>

#include <sys/mman.h>
#include <sys/personality.h>

namespace os {
namespace {

constexpr quint64 SliceSize = 65536;

std::atomic<char *> s_standbyBase{nullptr};
std::atomic<quint64> s_standbyRemaining{0};

// Runs on any thread that is out of memory, so it neither locks nor allocates.
void releaseSlice()
{
    quint64 remaining = s_standbyRemaining;
    // A failed exchange reloads the remaining size, so two threads never give back the same slice.
    // With 196608 bytes reserved, two calls free a slice each and the third throws.
    do {
        if (remaining <= SliceSize)
            throw std::bad_alloc();
    } while (!s_standbyRemaining.compare_exchange_weak(remaining, remaining - SliceSize));
    ::munmap(s_standbyBase.fetch_add(SliceSize), SliceSize);
}

} // namespace

std::optional<quint64> availableCommit()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    const QRegularExpression figures(QStringLiteral(R"(CommitLimit:\s*(\d+) kB\s*Committed_AS:\s*(\d+) kB)"));
    const QRegularExpressionMatch match = figures.match(file.open(QFile::ReadOnly) ? file.readAll() : QByteArray());
    if (!match.hasMatch())
        return std::nullopt;
    // Promises can exceed the limit: 8000 kB against 9000 kB committed gives 0, not a huge
    // unsigned number.
    return qMax<qint64>(0, match.captured(1).toLongLong() - match.captured(2).toLongLong()) * 1024;
}

bool reserveStandbyMemory(quint64 size)
{
    // Only a writable mapping counts against the limit.
    void *block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return false;
    s_standbyBase = static_cast<char *>(block);
    s_standbyRemaining = size;
    // Installed last, since the handler may run at once and needs both values.
    std::set_new_handler(releaseSlice);
    return true;
}

quint64 remainingStandbyMemory()
{
    return s_standbyRemaining;
}

void enableDataExecutionPrevention()
{
    constexpr unsigned long QueryOnly = 0xffffffff;
    if (const int current = ::personality(QueryOnly); current != -1)
        ::personality(current & ~READ_IMPLIES_EXEC);
}

} // namespace os
