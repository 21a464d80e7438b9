/*
 * Formats a printf-style message and writes it to the standard error as one line, headed by the
 * process and thread, the UTC time, the level and the place of the call.
 */
#include "clientlog.h"

#include <QString>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace zcrashdumper {

void writeClientLog(LogLevel level, const char *file, int line, const char *tag, const char *format, ...)
{
    // Formatting and writing can both change errno, and a caller may still want to read it after
    // logging a failure.
    const int callersError = errno;
    va_list arguments;
    va_start(arguments, format);
    const QString message = QString::vasprintf(format, arguments);
    va_end(arguments);

    timespec now{};
    tm utc{};
    clock_gettime(CLOCK_REALTIME, &now);
    gmtime_r(&now.tv_sec, &utc);
    std::fprintf(stderr, "[%d:%d:%02d%02d/%02d%02d%02d.%06d:%s:%s:(%d)] [%s] %s\n", getpid(), gettid(), utc.tm_mon + 1,
                 utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(now.tv_nsec / 1000),
                 level == LogLevel::Error ? "ERROR" : "INFO", basename(file), line, tag, qUtf8Printable(message));
    errno = callersError;
}

} // namespace zcrashdumper
