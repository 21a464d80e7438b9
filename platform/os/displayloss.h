#pragma once

#include <functional>

namespace os {

// The toolkit ends the process at once when its connection to the display breaks, as it does when the X server goes
// with the session: from inside the event loop, which never returns. While a DisplayLossWork lives, such an end runs
// its work first, on the main thread: what must not be lost with the display and needs none, as writing a file. It
// runs as the process exits, when the static objects that were made after this one have gone: it should use the
// objects that it is handed and little else. Any other end of the process runs nothing. A process has at most one,
// made after its application object.
class DisplayLossWork
{
public:
    explicit DisplayLossWork(std::function<void()> work);
    ~DisplayLossWork();

    DisplayLossWork(const DisplayLossWork &) = delete;
    DisplayLossWork &operator=(const DisplayLossWork &) = delete;
};

} // namespace os
