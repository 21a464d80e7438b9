#include "os/pagepopulation.h"
#include "support/eventually.h"
#include "support/testmain.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {

const std::size_t Page = std::size_t(sysconf(_SC_PAGESIZE));

enum class Memory { Private, SharedFile, SystemV };

// A block of fresh memory of each kind that a picture of the toolkit can be, unmapped when it goes.
class Block
{
public:
    Block(Memory kind, std::size_t size)
        : m_size(size)
    {
        void *address = MAP_FAILED;
        if (kind == Memory::Private) {
            address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        } else if (kind == Memory::SharedFile) {
            const int fd = memfd_create("block", MFD_CLOEXEC);
            if (fd >= 0 && ftruncate(fd, off_t(size)) == 0)
                address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (fd >= 0)
                close(fd);
        } else {
            const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
            if (id >= 0) {
                address = shmat(id, nullptr, 0);
                if (address == reinterpret_cast<void *>(-1))
                    address = MAP_FAILED;
                shmctl(id, IPC_RMID, nullptr);
            }
            m_unmap = [address] { shmdt(address); };
        }
        m_begin = address == MAP_FAILED ? nullptr : static_cast<char *>(address);
        if (m_begin && !m_unmap)
            m_unmap = [this] { munmap(m_begin, m_size); };
    }
    ~Block()
    {
        if (m_begin)
            m_unmap();
    }

    char *begin() const { return m_begin; }

    // Which of its pages are in memory.
    std::vector<bool> resident() const
    {
        std::vector<unsigned char> pages(m_size / Page);
        std::vector<bool> result;
        if (mincore(m_begin, m_size, pages.data()) == 0) {
            for (const unsigned char page : pages)
                result.push_back(page & 1);
        }
        return result;
    }

private:
    char *m_begin = nullptr;
    std::size_t m_size;
    std::function<void()> m_unmap;
};

long threadFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

} // namespace

Q_DECLARE_METATYPE(Memory)

class TestPagePopulation : public QObject
{
    Q_OBJECT

private slots:
    void populatesWithoutWriting_data()
    {
        QTest::addColumn<Memory>("kind");
        QTest::newRow("private") << Memory::Private;
        QTest::newRow("shared file") << Memory::SharedFile;
        QTest::newRow("System V") << Memory::SystemV;
    }

    // The thread that fills the block afterwards takes no fault for it, and finds what was there.
    void populatesWithoutWriting()
    {
        QFETCH(Memory, kind);
        constexpr std::size_t Pages = 400;
        const Block block(kind, Pages * Page);
        QVERIFY(block.begin());
        block.begin()[3 * Page + 7] = 'x';

        os::PagePopulation population(block.begin(), Pages * Page);
        EVENTUALLY(!population.isRunning());
        const std::vector<bool> resident = block.resident();
        QCOMPARE(std::count(resident.begin(), resident.end(), true), long(Pages));
        QCOMPARE(block.begin()[3 * Page + 7], 'x');
        QCOMPARE(block.begin()[5 * Page], '\0');

        const long before = threadFaults();
        for (std::size_t page = 0; page < Pages; ++page)
            block.begin()[page * Page + 1] = 'y';
        QVERIFY2(threadFaults() - before < 10, qPrintable(QString::number(threadFaults() - before)));
        QCOMPARE(block.begin()[3 * Page + 7], 'x');
    }

    // The kernel takes whole pages: those that the range only partly covers stay as they are.
    void takesOnlyWholePages()
    {
        const Block block(Memory::Private, 6 * Page);
        os::PagePopulation population(block.begin() + 100, 4 * Page);
        EVENTUALLY(!population.isRunning());
        QCOMPARE(block.resident(), (std::vector<bool>{false, true, true, true, false, false}));

        os::PagePopulation withinOnePage(block.begin() + 5 * Page + 1, Page - 2);
        QVERIFY(!withinOnePage.isRunning());
        os::PagePopulation empty(nullptr, Page);
        QVERIFY(!empty.isRunning());
    }

    // Stopped before its memory goes, it touches the memory no more, also when it is stopped within a stretch, and a
    // block unmapped meanwhile ends it.
    void stopsBeforeTheMemoryGoes()
    {
        constexpr std::size_t Pages = 16 * 1024;
        // A round in which the thread was through before the stop shows nothing of stopping; on a busy machine a few
        // may be, but not every one.
        int stoppedWithin = 0;
        for (int round = 0; round < 10; ++round) {
            const Block block(Memory::Private, Pages * Page);
            os::PagePopulation population(block.begin(), Pages * Page);
            const auto count = [&block] {
                const std::vector<bool> resident = block.resident();
                return std::count(resident.begin(), resident.end(), true);
            };
            while (count() == 0 && population.isRunning()) {
            }
            population.stop();
            QVERIFY(!population.isRunning());
            const long stopped = count();
            QTest::qWait(20);
            QCOMPARE(count(), stopped);
            stoppedWithin += stopped < long(Pages) ? 1 : 0;
        }
        QVERIFY(stoppedWithin > 0);

        auto block = std::make_unique<Block>(Memory::Private, Pages * Page);
        os::PagePopulation unmapped(block->begin(), Pages * Page);
        block.reset();
        EVENTUALLY(!unmapped.isRunning());
    }

    // Each population holds one entry of a small table until both its owner and its thread are done with it.
    void freesItsEntries()
    {
        for (int round = 0; round < 20; ++round) {
            const Block block(Memory::Private, 16 * Page);
            os::PagePopulation population(block.begin(), 16 * Page);
            QVERIFY(population.isRunning() || block.resident().back());
            EVENTUALLY(!population.isRunning());
            QVERIFY(block.resident().back());
        }
    }
};

DROV_TEST_MAIN(TestPagePopulation)
#include "tst_pagepopulation.moc"
