#pragma once

#include "dozovov/theme/zlitestyle.h"

// Lengths that the library's widgets share.
namespace zlite {

constexpr int IconExtent = 16;

inline int scaled(qreal length)
{
    return ZLiteStyle::scaled(length);
}

inline int hairline()
{
    return qMax(1, scaled(1));
}

} // namespace zlite
