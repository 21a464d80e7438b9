#pragma once

#include "diagnostics/trace/zlibraryholder.h"

#include <cstdarg>

// The values are the log library's.
enum class ZalLogLevel : qint32 { Verbose = 1, Debug = 2, Info = 3, Warning = 4, Error = 5 };

// Writes a printf-style line into the suite's common log. False when the level is filtered out or there is no log
// library. Safe on any thread.
[[gnu::format(printf, 6, 7)]] bool zalLogWriteFmt(ZalLogLevel level, const char *file, int line, const char *function,
                                                  const char *tag, const char *format, ...);

// The entry points of the log library "zallog", which is sought once per process. Any of them may be missing.
class ZalLogClient
{
public:
    static const ZalLogClient &instance();

    bool (*canWrite)(qint32 level) = nullptr;
    bool (*writeMsgFmt)(qint32 level, const char *file, qint32 line, const char *function, const char *tag,
                        const char *format, va_list values) = nullptr;

    // The shell does not call these.
    QFunctionPointer explicitDefineLogName = nullptr;
    QFunctionPointer explicitDefineLogMode = nullptr;
    QFunctionPointer explicitDefineLogLevel = nullptr;
    QFunctionPointer explicitDefineProductNameForLogPath = nullptr;
    QFunctionPointer getZalLogSavePath = nullptr;
    QFunctionPointer onAboutToQuit = nullptr;
    QFunctionPointer writeMsg = nullptr;
    QFunctionPointer writeMsgToCustomFile = nullptr;
    QFunctionPointer writeMsgFmtW = nullptr;

private:
    ZalLogClient();

    ZLibraryHolder m_library;
};
