#pragma once

#include <functional>

namespace os {

// The toolkit ends the process at once when its connection to the display breaks, as it does when the X server goes
// with the session: from inside the event loop, which never returns. While a DisplayLossWork lives, such an end runs
// its work first, on the main thread, as the toolkit reports the broken connection and before it exits: every object
// of the process is still there, but there is no display to draw on or ask, and no event loop may be run. Any other end
// of the process runs nothing. A process has at most one, made after its application object.
class DisplayLossWork
{
public:
    explicit DisplayLossWork(std::function<void()> work);
    ~DisplayLossWork();

    DisplayLossWork(const DisplayLossWork &) = delete;
    DisplayLossWork &operator=(const DisplayLossWork &) = delete;
};

} // namespace os
