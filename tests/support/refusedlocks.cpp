/*
 * Replaces flock() for the process: it reads the descriptor's path from /proc and fails when that
 * begins with the prefix that the constructor sets and the destructor clears.
 */
#include "refusedlocks.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// The folder below which locks are refused, with its closing separator; empty while none is.
QByteArray refusingLocks;

} // namespace

extern "C" int flock(int file, int operation)
{
    // RTLD_NEXT skips this definition, which would otherwise call itself without end.
    static const auto kernels = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    if (!refusingLocks.isEmpty()) {
        char link[32];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", file);
        char target[PATH_MAX];
        const ssize_t size = ::readlink(link, target, sizeof target);
        if (size > 0 && QByteArray(target, int(size)).startsWith(refusingLocks)) {
            errno = ENOLCK;
            return -1;
        }
    }
    return kernels(file, operation);
}

namespace test {

RefusedLocks::RefusedLocks(const QString &folder)
{
    // The links in /proc hold resolved paths, so the folder, which must exist, is resolved too;
    // the separator keeps /tmp/a from matching /tmp/ab.
    refusingLocks = QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
}

RefusedLocks::~RefusedLocks()
{
    refusingLocks.clear();
}

} // namespace test
