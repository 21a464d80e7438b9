#pragma once

#include "dozovov/core/zxloggerlite.h"

#include <QString>

/// "0x1f", or "nullptr" for 0.
QString toHexString(quintptr value);
inline QString toHexString(const void *pointer)
{
    return toHexString(reinterpret_cast<quintptr>(pointer));
}

/// Writes "[Class::method] text" under the shell's tag, to the log and to the debug category "zdrovane". \a function is
/// such a name or a whole signature.
void writeShellLog(ZxLoggerLite::Level level, const char *function, const QString &text);

// A line under the name of the calling function.
#define DROV_LOG_INFO(text) writeShellLog(ZxLoggerLite::Info, Q_FUNC_INFO, text)
#define DROV_LOG_WARNING(text) writeShellLog(ZxLoggerLite::Warning, Q_FUNC_INFO, text)
#define DROV_LOG_ERROR(text) writeShellLog(ZxLoggerLite::Error, Q_FUNC_INFO, text)
