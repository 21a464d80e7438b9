#pragma once

#include <cstddef>

namespace os {

// Faults in the pages of a block of memory on a thread of its own, as writing to each of them would, but without
// writing: the contents stay as they are. The thread that fills the block later finds its pages there instead of
// taking a fault for each. Nobody waits for the thread to finish; stopping it waits at most for the stretch of the
// block that it is at, and once stop() has returned the thread touches the block no more, so the owner of the block
// must stop it before unmapping the block. Without the kernel's MADV_POPULATE_WRITE (before Linux 5.14), when no thread
// can be had, or while four others are at work, it does nothing, and the first writes fault the pages in as before.
class PagePopulation
{
public:
    PagePopulation() = default;
    PagePopulation(void *begin, std::size_t size);
    // Stops.
    ~PagePopulation();
    PagePopulation(const PagePopulation &) = delete;
    PagePopulation &operator=(const PagePopulation &) = delete;

    // Waits for the stretch at work, if any: some 30 us.
    void stop();
    // Whether the thread is still at work; false once it has done the block or stopped.
    bool isRunning() const;

    struct Job;

private:
    Job *m_job = nullptr;
};

} // namespace os
