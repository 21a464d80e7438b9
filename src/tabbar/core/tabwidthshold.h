#pragma once

#include <QTimer>

#include <functional>

/// While tabs are closed with the mouse the others keep their widths, so that the next close button comes to lie under
/// the pointer. This is that state, and the timer that ends it once the pointer has moved on.
class TabWidthsHold
{
public:
    /// A tick keeps the hold while \a pointerRests. \a released is called whenever a hold ends.
    TabWidthsHold(std::function<bool()> pointerRests, std::function<void()> released);

    bool isHeld() const { return m_held; }
    void setHeld(bool held) { m_held = held; }

    /// A running timer goes on undisturbed.
    void startTimer();
    /// Stops the timer and ends the hold.
    void release();
    void tick();

private:
    const std::function<bool()> m_pointerRests;
    const std::function<void()> m_released;
    QTimer m_timer;
    /// Counted over the bar's whole life.
    int m_holdTicks = 0;
    bool m_held = false;
};
