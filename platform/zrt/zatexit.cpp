/*
 * Holds two stacks of clean-ups and empties them latest first. The before-exit stack is run by a
 * Qt post routine as the application object goes, and again by the guard's destructor for whatever
 * is still there, ahead of the at-exit stack.
 */
#include "zatexit.h"

#include <QCoreApplication>

#include <algorithm>
#include <mutex>
#include <vector>

namespace zrt {
namespace {

class CleanUpStack
{
public:
    void push(const void *key, std::function<void()> cleanUp)
    {
        const std::lock_guard lock(m_mutex);
        // A repeated key moves to the top: after A, B and A again, A's new clean-up runs before
        // B's. Null keys are not matched, so those entries all stay.
        if (key) {
            const auto hasKey = [key](const Entry &entry) { return entry.key == key; };
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), hasKey), m_entries.end());
        }
        m_entries.push_back({key, std::move(cleanUp)});
    }

    // A clean-up runs unlocked, since it may register another.
    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_entries.empty()) {
            // Taken off before it runs, an entry runs once, and one that it registers here comes
            // next.
            const Entry entry = std::move(m_entries.back());
            m_entries.pop_back();
            lock.unlock();
            if (entry.cleanUp)
                entry.cleanUp();
            lock.lock();
        }
    }

private:
    struct Entry
    {
        const void *key;
        std::function<void()> cleanUp;
    };

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

CleanUpStack &beforeExit()
{
    static CleanUpStack stack;
    return stack;
}

CleanUpStack &atExit()
{
    static CleanUpStack stack;
    return stack;
}

} // namespace

ZAtExit::~ZAtExit()
{
    beforeExit().run();
    atExit().run();
}

void ZAtExit::registerAtExit(std::function<void()> cleanUp)
{
    atExit().push(nullptr, std::move(cleanUp));
}

void ZAtExit::registerBeforeExit(const void *key, std::function<void()> cleanUp)
{
    static std::once_flag hooked;
    std::call_once(hooked, [] { qAddPostRoutine([] { beforeExit().run(); }); });
    beforeExit().push(key, std::move(cleanUp));
}

} // namespace zrt
