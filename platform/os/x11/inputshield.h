#pragma once

#include "windowid.h"

class QRegion;

namespace os {

/// An invisible cover over the native children of a window, those of other processes included. What the pointer does
/// over it reaches the window itself instead of them.
class InputShield
{
public:
    /// Covers the whole window.
    explicit InputShield(WindowId window);
    ~InputShield();
    Q_DISABLE_COPY_MOVE(InputShield)

    /// In the window's own pixels.
    void setArea(const QRegion &area);
    /// Children that were added since lie above the cover until it is raised.
    void raise();

private:
    WindowId m_cover = 0;
};

} // namespace os
