/*
 * Maps a named object's file into the process for reading and writing: the constructors open it
 * through NamedObject, map() takes the size from the file itself, and the destructor unmaps the
 * view.
 */
#include "sharedmemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

SharedMemory::SharedMemory(const QString &name)
{
    if (open(Kind::Memory, name, OpenMode::OpenExisting))
        map();
}

SharedMemory::SharedMemory(const QString &name, int size)
{
    // Truncating drops what killed holders left. Allocating turns a full disk into a failure here, not a SIGBUS later.
    const auto initialize = [size](int file) {
        // The sum below rounds up to whole pages: with pages of 4096, a size of 1 gives 4096 and
        // 4097 gives 8192.
        const off_t page = ::sysconf(_SC_PAGESIZE);
        return size > 0 && ::ftruncate(file, 0) == 0
               && ::posix_fallocate(file, 0, (size + page - 1) / page * page) == 0;
    };
    if (open(Kind::Memory, name, OpenMode::CreateOrOpen, initialize))
        map();
}

bool SharedMemory::exists(const QString &name)
{
    SharedMemory probe;
    return probe.open(Kind::Memory, name, OpenMode::OpenExisting);
}

SharedMemory::~SharedMemory()
{
    if (m_data)
        ::munmap(m_data, m_size);
}

void SharedMemory::map()
{
    struct stat info;
    void *view = MAP_FAILED;
    if (::fstat(file(), &info) == 0)
        view = ::mmap(nullptr, info.st_size, PROT_READ | PROT_WRITE, MAP_SHARED, file(), 0);
    // A failed fstat() ends here too, as view starts as MAP_FAILED; m_data stays null, so the
    // destructor unmaps nothing.
    if (view == MAP_FAILED) {
        close();
        return;
    }
    m_data = static_cast<char *>(view);
    m_size = int(info.st_size);
}

} // namespace os
