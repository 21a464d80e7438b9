#pragma once

#include <QString>

namespace test {

/// While it lives, the kernel refuses locks on the files below a folder with ENOLCK, as on a network folder without its
/// lock service. The test program's own flock() stands in for the system's to do so; the libraries it loads call it.
class RefusedLocks
{
public:
    explicit RefusedLocks(const QString &folder);
    ~RefusedLocks();
    RefusedLocks(const RefusedLocks &) = delete;
    RefusedLocks &operator=(const RefusedLocks &) = delete;
};

} // namespace test
