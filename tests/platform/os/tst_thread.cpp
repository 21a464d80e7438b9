#include "os/thread.h"
#include "support/testmain.h"

#include <QObject>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

#include <sched.h>

namespace {

// Calls of the operators below on each thread.
thread_local int t_allocations = 0;

} // namespace

void *operator new(std::size_t size)
{
    ++t_allocations;
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    ++t_allocations;
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    ++t_allocations;
    std::free(memory);
}

namespace {

std::vector<int> allowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                processors.push_back(cpu);
    return processors;
}

// Limits the calling thread to the given processors while it lives, and gives it its set back afterwards.
class Pinned
{
public:
    explicit Pinned(const std::vector<int> &processors)
    {
        sched_getaffinity(0, sizeof m_before, &m_before);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : processors)
            CPU_SET(cpu, &set);
        m_pinned = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~Pinned() { sched_setaffinity(0, sizeof m_before, &m_before); }
    bool pinned() const { return m_pinned; }

private:
    cpu_set_t m_before;
    bool m_pinned = false;
};

struct Seen
{
    int firstProcessor = -1;
    cpu_set_t allowed;
};

Seen runAndSee()
{
    Seen seen;
    os::Thread thread([&seen] {
        seen.firstProcessor = sched_getcpu();
        sched_getaffinity(0, sizeof seen.allowed, &seen.allowed);
    });
    thread.join();
    return seen;
}

} // namespace

class TestThread : public QObject
{
    Q_OBJECT

private slots:
    void runsJoinsMovesAndDetaches()
    {
        std::atomic<int> runs{0};
        os::Thread first([&runs] { ++runs; });
        QVERIFY(first.joinable());
        os::Thread moved(std::move(first));
        QVERIFY(!first.joinable());
        QVERIFY(moved.joinable());
        moved.join();
        QVERIFY(!moved.joinable());
        QCOMPARE(runs.load(), 1);

        // A body that only moves, as a task with its future does.
        auto done = std::make_shared<std::atomic<bool>>(false);
        os::Thread([done] { done->store(true); }).detach();
        for (int i = 0; i < 500 && !done->load(); ++i)
            QTest::qWait(2);
        QVERIFY(done->load());

        os::Thread empty;
        QVERIFY(!empty.joinable());
        QVERIFY_EXCEPTION_THROWN(empty.join(), std::system_error);
    }

    // Started away from its maker's processor, and then free to run on any that the maker may use.
    void startsElsewhereAndKeepsTheMakersSet()
    {
        const std::vector<int> processors = allowedProcessors();
        if (processors.size() < 2)
            QSKIP("the test may use only one processor");
        const Pinned pinned({processors[0], processors[1]});
        QVERIFY(pinned.pinned());
        int away = 0;
        for (int round = 0; round < 20; ++round) {
            const int before = sched_getcpu();
            const Seen seen = runAndSee();
            QCOMPARE(CPU_COUNT(&seen.allowed), 2);
            QVERIFY(CPU_ISSET(processors[0], &seen.allowed));
            QVERIFY(CPU_ISSET(processors[1], &seen.allowed));
            // The maker may have moved meanwhile; only a round in which it stayed on one processor tells.
            if (sched_getcpu() != before)
                continue;
            QVERIFY2(seen.firstProcessor != before, qPrintable(QString::number(round)));
            ++away;
        }
        QVERIFY(away > 0);
    }

    // The allocator gives a thread an arena of its own at its first allocation or free; one whose body does neither
    // must not have done either before the body runs.
    void touchesNoMemoryBeforeItsBody()
    {
        int before = -1;
        os::Thread thread([&before] { before = t_allocations; });
        thread.join();
        QCOMPARE(before, 0);
    }

    // Where only one processor is allowed, the thread runs there like any other.
    void runsOnTheOnlyProcessor()
    {
        const std::vector<int> processors = allowedProcessors();
        const Pinned pinned({processors.back()});
        QVERIFY(pinned.pinned());
        const Seen seen = runAndSee();
        QCOMPARE(seen.firstProcessor, processors.back());
        QCOMPARE(CPU_COUNT(&seen.allowed), 1);
    }
};

DROV_TEST_MAIN(TestThread)
#include "tst_thread.moc"
