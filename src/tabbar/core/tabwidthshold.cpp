/*
 * Polls every 500 ms whether the pointer still rests, and ends the hold when it does not or the
 * tick budget is spent.
 */
#include "tabwidthshold.h"

#include <utility>

namespace {
constexpr int TickMs = 500;
constexpr int TickBudget = 599;
} // namespace

TabWidthsHold::TabWidthsHold(std::function<bool()> pointerRests, std::function<void()> released)
    : m_pointerRests(std::move(pointerRests))
    , m_released(std::move(released))
{
    m_timer.setTimerType(Qt::CoarseTimer);
    m_timer.setInterval(TickMs);
    m_timer.callOnTimeout([this] { tick(); });
}

void TabWidthsHold::startTimer()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void TabWidthsHold::release()
{
    m_timer.stop();
    // The flag is cleared first, so the call-back already sees no hold and a second release stays
    // silent.
    if (std::exchange(m_held, false))
        m_released();
}

void TabWidthsHold::tick()
{
    if (m_holdTicks < TickBudget) {
        ++m_holdTicks;
        if (m_pointerRests())
            return;
    }
    release();
}
