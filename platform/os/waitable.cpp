#include "waitable.h"

#include <QDeadlineTimer>

#include <poll.h>

namespace os {

bool Waitable::wait(int timeoutMs)
{
    return waitForAny({this}, timeoutMs) != WaitTimedOut;
}

int waitForAny(const std::vector<Waitable *> &objects, int timeoutMs)
{
    std::vector<pollfd> descriptors;
    bool mustAsk = false;
    for (const Waitable *object : objects) {
        descriptors.push_back({object->descriptor(), POLLIN, 0});
        mustAsk |= object->descriptor() < 0;
    }

    const QDeadlineTimer deadline(timeoutMs < 0 ? Forever : timeoutMs, Qt::PreciseTimer);
    for (;;) {
        for (size_t index = 0; index < objects.size(); ++index) {
            if (objects[index]->tryAcquire())
                return int(index);
        }
        if (deadline.hasExpired())
            return WaitTimedOut;
        int pause = int(deadline.remainingTime());
        if (mustAsk && (pause == Forever || pause > Waitable::PollIntervalMs))
            pause = Waitable::PollIntervalMs;
        ::poll(descriptors.data(), descriptors.size(), pause);
    }
}

} // namespace os
