#include "pagepopulation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <utility>

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace os {
namespace {

// Each call holds the address space's lock for reading while it faults its stretch in, and a thread that maps or
// unmaps memory meanwhile waits for it: a stretch of 32 pages takes some 30 us.
constexpr std::size_t StretchPages = 32;
// Enough for the windows that a program shows at once; a job beyond them is not started.
constexpr std::size_t JobCount = 4;
// The thread calls nothing that needs more.
constexpr std::size_t StackSize = 64 * 1024;

std::atomic<bool> s_unsupported{false};

} // namespace

// A job lives in a fixed table, so that the thread neither allocates nor frees memory and the allocator gives it no
// arena of its own. The owner and the thread each hold one claim; the job is free again when both have let go. The
// thread holds the lock while it looks whether it has been stopped and populates a stretch, and the owner takes it
// after stopping the thread: once stop() has returned the memory is not touched again, even when the owner unmaps it
// and another mapping comes to the same address, which a populating for writing would fault in as well.
struct PagePopulation::Job
{
    std::atomic<int> claims{0};
    std::mutex working;
    std::atomic<bool> stopped{false};
    std::atomic<bool> running{false};
    char *begin = nullptr;
    std::size_t size = 0;

    void release() { claims.fetch_sub(1, std::memory_order_acq_rel); }
};

namespace {

std::array<PagePopulation::Job, JobCount> s_jobs;

PagePopulation::Job *claimJob()
{
    for (PagePopulation::Job &job : s_jobs) {
        int expected = 0;
        if (job.claims.compare_exchange_strong(expected, 2, std::memory_order_acq_rel))
            return &job;
    }
    return nullptr;
}

void *populate(void *argument)
{
    auto *const job = static_cast<PagePopulation::Job *>(argument);
    const std::size_t stretch = StretchPages * std::size_t(sysconf(_SC_PAGESIZE));
    for (std::size_t offset = 0; offset < job->size;) {
        const std::lock_guard<std::mutex> lock(job->working);
        if (job->stopped.load(std::memory_order_relaxed))
            break;
        const std::size_t length = std::min(stretch, job->size - offset);
        if (madvise(job->begin + offset, length, MADV_POPULATE_WRITE) == 0) {
            offset += length;
            continue;
        }
        if (errno == EINTR)
            continue;
        // A kernel that does not know the call, or memory of a kind that it cannot populate: the next block would
        // fail alike.
        if (errno == EINVAL)
            s_unsupported.store(true, std::memory_order_relaxed);
        break;
    }
    job->running.store(false, std::memory_order_release);
    job->release();
    return nullptr;
}

bool startThread(PagePopulation::Job *job)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, StackSize);
    // Signals go to the program's other threads.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, populate, job) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}

} // namespace

PagePopulation::PagePopulation(void *begin, std::size_t size)
{
    if (!begin || size == 0 || s_unsupported.load(std::memory_order_relaxed))
        return;
    // The kernel takes whole pages from a page boundary on.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (std::uintptr_t(begin) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(begin) + size) & ~(page - 1);
    if (end <= first)
        return;
    Job *const job = claimJob();
    if (!job)
        return;
    job->begin = reinterpret_cast<char *>(first);
    job->size = end - first;
    job->stopped.store(false, std::memory_order_relaxed);
    job->running.store(true, std::memory_order_relaxed);
    if (!startThread(job)) {
        job->running.store(false, std::memory_order_relaxed);
        job->claims.store(0, std::memory_order_release);
        return;
    }
    m_job = job;
}

PagePopulation::~PagePopulation()
{
    stop();
}

void PagePopulation::stop()
{
    if (Job *const job = std::exchange(m_job, nullptr)) {
        // Set before the lock is taken, since the thread takes it again at once after each stretch.
        job->stopped.store(true, std::memory_order_relaxed);
        // Waits for the stretch at work, if any.
        job->working.lock();
        job->working.unlock();
        job->release();
    }
}

bool PagePopulation::isRunning() const
{
    return m_job && m_job->running.load(std::memory_order_acquire);
}

} // namespace os
