/*
 * Classifies the screen layout and bounds the main window's minimum size. The mode changes only
 * when updateMode() runs, while the size is worked out afresh on every call.
 */
#include "zdisplayinfo.h"

#include "dozovov/theme/zlitestyle.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

void ZDisplayInfo::updateMode()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Screens that share one top-left corner count as mirrored even if their sizes differ. With
    // corners at (0,0) and (1920,0) the mode is Extended.
    const auto liesOnFirst = [&](const QScreen *screen) {
        return screen->geometry().topLeft() == screens.first()->geometry().topLeft();
    };
    if (screens.size() < 2)
        m_mode = Mode::SingleScreen;
    else
        m_mode = std::all_of(screens.begin(), screens.end(), liesOnFirst) ? Mode::Mirrored : Mode::Extended;
}

QSize ZDisplayInfo::minimumWindowSize() const
{
    constexpr QSize Minimum(640, 400);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the result is an invalid QSize, not a zero one.
    return screen ? ZLiteStyle::dpiScaledSize(Minimum).boundedTo(screen->availableSize()) : QSize();
}
