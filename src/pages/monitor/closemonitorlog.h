/*
 * Writes the info and warning lines of the close watchdog under one shared tag, and spells
 * booleans for them.
 */
#pragma once

#include "dozovov/core/zxloggerlite.h"

inline void logCloseInfo(const QString &message)
{
    ZxLoggerLite::writeInfo("ZDrovClose", message);
}

inline void logCloseWarning(const QString &message)
{
    ZxLoggerLite::writeWarning("ZDrovClose", message);
}

inline QString boolName(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
