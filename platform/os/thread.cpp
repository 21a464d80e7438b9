#include "thread.h"

#include <cerrno>
#include <exception>
#include <system_error>

#include <chrono>
#include <ctime>

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace os {
namespace {

struct Launch
{
    std::unique_ptr<Thread::Start> body;
    cpu_set_t allowed;
    bool spread = false;
};

extern "C" void *runThread(void *argument)
{
    // Freed only once the body returns, as std::thread frees its own state: the allocator gives a thread an arena of
    // its own at its first allocation or free, and a body that does neither must not be given one before it runs.
    const std::unique_ptr<Launch> launch(static_cast<Launch *>(argument));
    // Once the thread runs elsewhere, the kernel may place it as any other.
    if (launch->spread)
        (void)pthread_setaffinity_np(pthread_self(), sizeof launch->allowed, &launch->allowed);
    try {
        launch->body->run();
    } catch (...) {
        std::terminate();
    }
    return nullptr;
}

} // namespace

void Thread::start(std::unique_ptr<Start> body)
{
    auto launch = std::make_unique<Launch>();
    launch->body = std::move(body);

    pthread_attr_t attributes;
    if (const int error = pthread_attr_init(&attributes))
        throw std::system_error(error, std::generic_category(), "pthread_attr_init");
    if (sched_getaffinity(0, sizeof launch->allowed, &launch->allowed) == 0 && CPU_COUNT(&launch->allowed) > 1) {
        const int here = sched_getcpu();
        if (here >= 0 && here < CPU_SETSIZE && CPU_ISSET(here, &launch->allowed)) {
            cpu_set_t elsewhere = launch->allowed;
            CPU_CLR(here, &elsewhere);
            launch->spread = pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
        }
    }
    int error = pthread_create(&m_handle, &attributes, runThread, launch.get());
    if (error == EINVAL && launch->spread) {
        // The set of processors changed meanwhile; an ordinary thread is better than none.
        launch->spread = false;
        error = pthread_create(&m_handle, nullptr, runThread, launch.get());
    }
    pthread_attr_destroy(&attributes);
    if (error)
        throw std::system_error(error, std::generic_category(), "pthread_create");
    launch.release();
    m_joinable = true;
}

Thread &Thread::operator=(Thread &&other) noexcept
{
    if (m_joinable)
        std::terminate();
    m_handle = other.m_handle;
    m_joinable = std::exchange(other.m_joinable, false);
    return *this;
}

Thread::~Thread()
{
    if (m_joinable)
        std::terminate();
}

void Thread::join()
{
    if (!m_joinable)
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "join");
    if (const int error = pthread_join(m_handle, nullptr))
        throw std::system_error(error, std::generic_category(), "pthread_join");
    m_joinable = false;
}

void Thread::detach()
{
    if (!m_joinable)
        throw std::system_error(std::make_error_code(std::errc::invalid_argument), "detach");
    if (const int error = pthread_detach(m_handle))
        throw std::system_error(error, std::generic_category(), "pthread_detach");
    m_joinable = false;
}

namespace handover {
namespace {

constexpr int LookAgainMs = 10;
constexpr int MostStoringThreads = 8;

std::atomic<pid_t> &storingThread(int index)
{
    static std::atomic<pid_t> threads[MostStoringThreads] = {};
    return threads[index];
}

} // namespace

std::atomic<bool> &inBackground()
{
    static std::atomic<bool> background{false};
    return background;
}

std::atomic<int> &underway()
{
    static std::atomic<int> count{0};
    return count;
}

void markStoringThread()
{
    const auto self = pid_t(::syscall(SYS_gettid));
    for (int index = 0; index < MostStoringThreads; ++index) {
        pid_t none = 0;
        if (storingThread(index).compare_exchange_strong(none, self) || none == self)
            return;
    }
}

bool await(int waitMs)
{
    // A crash on a storing thread itself leaves nobody to store what it holds.
    const auto self = pid_t(::syscall(SYS_gettid));
    for (int index = 0; index < MostStoringThreads; ++index) {
        if (storingThread(index).load() == self)
            return underway().load() == 0;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (underway().load() > 0) {
        if (std::chrono::steady_clock::now() >= giveUpAt)
            return false;
        const timespec pause{0, LookAgainMs * 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return true;
}

} // namespace handover

} // namespace os
