#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include <pthread.h>

namespace os {

// A thread as std::thread makes one, but which first runs on a processor other than its maker's. The kernel may queue
// a new thread on its maker's processor, where it takes over at the next tick of the scheduler and holds it for a
// tick while other processors idle; a thread begun by the main thread during the start would then hold up the main
// thread, which is what the user waits for. This one starts on any other processor that the maker may use, and takes
// the maker's whole set of processors again once it runs, so that nothing stays pinned. Where the maker may use only
// one processor, it is an ordinary thread. Throws std::system_error when no thread can be made.
class Thread
{
public:
    Thread() noexcept = default;
    template <typename Function>
    explicit Thread(Function function)
    {
        start(std::make_unique<Body<Function>>(std::move(function)));
    }
    Thread(Thread &&other) noexcept
        : m_handle(other.m_handle)
        , m_joinable(std::exchange(other.m_joinable, false))
    {
    }
    Thread &operator=(Thread &&other) noexcept;
    // Ends the program if the thread is still joinable, as std::thread does.
    ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    bool joinable() const noexcept { return m_joinable; }
    void join();
    void detach();

    struct Start
    {
        virtual ~Start() = default;
        virtual void run() = 0;
    };

private:
    template <typename Function>
    struct Body final : Start
    {
        explicit Body(Function function)
            : function(std::move(function))
        {
        }
        void run() override { function(); }
        Function function;
    };

    void start(std::unique_ptr<Start> body);

    pthread_t m_handle{};
    bool m_joinable = false;
};

// The stores that take what this process writes off the thread that writes it, as a window's, and store it on threads
// of their own: the program's end, an end at once and a crash wait for what was handed to them.
namespace handover {

// Whether writes hand what they change to a storing thread; the shell's window asks for it, other programs store what
// they write as they write it.
std::atomic<bool> &inBackground();
// How many stores have been handed changes that are not stored yet. Each store counts itself once while it has any.
std::atomic<int> &underway();
// Marks the calling thread as one that stores what it was handed.
void markStoringThread();
// Waits up to \a waitMs for every store to store what it was handed; false when they have not. It takes no lock and
// makes nothing, so that a crash handler may call it, and does not wait on a storing thread itself.
bool await(int waitMs);

} // namespace handover

} // namespace os
