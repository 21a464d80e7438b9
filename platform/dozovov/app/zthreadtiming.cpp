/*
 * Sets the flag before emitting, so a repeated call, even from a slot, emits nothing.
 */
#include "zthreadtiming.h"

#include <utility>

void ZThreadTiming::notifyThreadTiming()
{
    if (!std::exchange(m_finished, true))
        emit threadTiming();
}
