#include "laterclose.h"

#include "thread.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include <unistd.h>

namespace os {
namespace {

// Far more than a program replaces at once; a disk that keeps the thread this far behind would hold the caller anyway.
constexpr std::size_t Capacity = 64;

// The thread neither allocates nor frees memory, so that the allocator gives it no arena of its own.
class Closer
{
public:
    static Closer *instance()
    {
        // Never destroyed: a static destructor or a late thread may still store settings.
        static Closer *const closer = start();
        return closer;
    }

    // Whether the thread took the descriptor.
    bool take(int fd)
    {
        {
            const std::lock_guard guard(m_mutex);
            if (m_count == Capacity)
                return false;
            m_waiting[m_count++] = fd;
        }
        m_wake.notify_one();
        return true;
    }

private:
    static Closer *start()
    {
        auto *const closer = new Closer;
        try {
            Thread([closer] { closer->run(); }).detach();
        } catch (const std::system_error &) {
            delete closer;
            return nullptr;
        }
        return closer;
    }

    [[noreturn]] void run()
    {
        std::array<int, Capacity> closing;
        for (;;) {
            std::size_t count = 0;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_count > 0; });
                count = m_count;
                std::copy_n(m_waiting.begin(), count, closing.begin());
                m_count = 0;
            }
            // Once only, also when interrupted: the descriptor is gone either way.
            for (std::size_t index = 0; index < count; ++index)
                ::close(closing[index]);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::array<int, Capacity> m_waiting{};
    std::size_t m_count = 0;
};

} // namespace

void closeLater(Descriptor descriptor)
{
    if (!descriptor)
        return;
    Closer *const closer = Closer::instance();
    if (closer && closer->take(descriptor.get()))
        descriptor.release();
}

} // namespace os
