#pragma once

namespace zcrashdumper {

enum class LogLevel { Info = 0, Error = 1 };

/// Writes one line to the standard error, and nowhere else. Not for signal handlers.
[[gnu::format(printf, 5, 6)]] void writeClientLog(LogLevel level, const char *file, int line, const char *tag,
                                                  const char *format, ...);

} // namespace zcrashdumper

#define DUMPER_LOG(level, tag, ...)                                                                                    \
    zcrashdumper::writeClientLog(zcrashdumper::LogLevel::level, __FILE__, __LINE__, tag, __VA_ARGS__)
#define CLIENT_LOG(level, ...) DUMPER_LOG(level, "ZCrashDumperClient", __VA_ARGS__)
#define SERVER_LOG(level, ...) DUMPER_LOG(level, "ZCrashDumperServer", __VA_ARGS__)
