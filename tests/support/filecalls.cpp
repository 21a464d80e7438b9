/*
 * Shares a page of memory, backed by a temporary file, with the library that the started programs
 * preload. addTo() hands over the file's name and the settings through the environment; afterwards
 * the counts are read from the page and the wait is changed in it, both while the programs run.
 */
#include "filecalls.h"

#include "support/peer.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>

#include <sys/mman.h>

namespace test {

// As the preloaded library lays it out.
struct WindowThreadFileCalls::Counter
{
    // The order and size of these fields are an agreement with the library: a change here needs
    // the same change there.
    std::atomic<qint64> pid;
    std::atomic<qint64> calls;
    std::atomic<qint64> markedCalls;
    std::atomic<qint64> waitMs;
    std::atomic<qint64> secondMarkedCalls;
};

namespace {

constexpr qint64 PageBytes = 4096;
// A count that has not moved for this long is taken as that of what was done.
constexpr int StillMs = 750;

} // namespace

WindowThreadFileCalls::WindowThreadFileCalls()
{
    // The file needs its full size before it is mapped, as touching a page past its end kills the
    // process. The added bytes are zero, so the counts start at 0.
    if (!m_file.open() || !m_file.resize(PageBytes))
        qFatal("no counter for the file calls can be made: %s", qPrintable(m_file.errorString()));
    // A private mapping would hide each side's stores from the other.
    void *page = ::mmap(nullptr, PageBytes, PROT_READ | PROT_WRITE, MAP_SHARED, m_file.handle(), 0);
    if (page == MAP_FAILED)
        qFatal("the counter of the file calls cannot be mapped");
    m_counter = static_cast<Counter *>(page);
}

WindowThreadFileCalls::~WindowThreadFileCalls()
{
    ::munmap(m_counter, PageBytes);
}

void WindowThreadFileCalls::addTo(QProcessEnvironment &environment, const QString &mark, int waitMs,
                                  const QString &secondMark) const
{
    environment.insert("LD_PRELOAD", DROV_FILE_CALLS_LIBRARY);
    environment.insert("ZDROVANE_FILE_CALLS", m_file.fileName());
    // The marks "a" and "b" go over as "a|b", and a second mark alone as "|b", which keeps its
    // place.
    if (!mark.isEmpty() || !secondMark.isEmpty())
        environment.insert("ZDROVANE_FILE_CALLS_MARK", secondMark.isEmpty() ? mark : mark + '|' + secondMark);
    if (waitMs > 0)
        environment.insert("ZDROVANE_SLOW_DISK_MS", QString::number(waitMs));
}

void WindowThreadFileCalls::slowDown(int waitMs)
{
    m_counter->waitMs.store(waitMs);
}

bool WindowThreadFileCalls::isCounting() const
{
    return m_counter->pid.load() != 0;
}

qint64 WindowThreadFileCalls::count() const
{
    return m_counter->calls.load();
}

qint64 WindowThreadFileCalls::markedCount() const
{
    return m_counter->markedCalls.load();
}

qint64 WindowThreadFileCalls::secondMarkedCount() const
{
    return m_counter->secondMarkedCalls.load();
}

qint64 WindowThreadFileCalls::settledCount() const
{
    qint64 seen = count();
    QElapsedTimer still;
    still.start();
    // Each change restarts the clock: if the last one is seen after 500 ms, the result comes at
    // about 1250 ms.
    const bool settled = QTest::qWaitFor(
        [&] {
            if (const qint64 now = count(); now != seen) {
                seen = now;
                still.restart();
            }
            return still.elapsed() >= StillMs;
        },
        Patience);
    return settled ? seen : -1;
}

} // namespace test
