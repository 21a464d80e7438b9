/*
 * Blends numbers, rectangles and colours linearly, component by component, on top of the double
 * version.
 */
#pragma once

#include <QColor>
#include <QRect>

/// What lies between two values when a morph stands at `progress`.
namespace ZMorphHelpFunc {

inline double interpolate(double from, double to, double progress)
{
    // Progress is not clamped: 1.2 between 0 and 100 gives 120.
    return from + (to - from) * progress;
}

inline int interpolate(int from, int to, double progress)
{
    // The casts select the double overload; without them this would call itself. From 0 to 5 at
    // 0.5 is 2.5, rounded to 3.
    return qRound(interpolate(double(from), double(to), progress));
}

inline QRect interpolate(const QRect &from, const QRect &to, double progress)
{
    return {interpolate(from.x(), to.x(), progress), interpolate(from.y(), to.y(), progress),
            interpolate(from.width(), to.width(), progress), interpolate(from.height(), to.height(), progress)};
}

inline QColor interpolate(const QColor &from, const QColor &to, double progress)
{
    return {interpolate(from.red(), to.red(), progress), interpolate(from.green(), to.green(), progress),
            interpolate(from.blue(), to.blue(), progress), interpolate(from.alpha(), to.alpha(), progress)};
}

} // namespace ZMorphHelpFunc
