#pragma once

#include <QtGlobal>

#include <functional>

namespace zrt {

// The guard that the program's entry holds: when it is destroyed, the registered clean-ups run,
// latest first, while the libraries' static objects still exist.
class ZAtExit
{
public:
    ZAtExit() = default;
    ~ZAtExit();
    Q_DISABLE_COPY(ZAtExit)

    static void registerAtExit(std::function<void()> cleanUp);

    // Runs earlier: as the application object goes, or else first of all at the guard's end.
    // Registering a key again replaces its clean-up.
    static void registerBeforeExit(const void *key, std::function<void()> cleanUp);
};

} // namespace zrt
