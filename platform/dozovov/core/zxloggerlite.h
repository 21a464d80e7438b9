#pragma once

#include <QString>

// The suite's log: one rotating file per program, one line per entry. Usable from any thread, with or without an
// application object.
class ZxLoggerLite
{
public:
    enum Level { Debug, Info, Warning, Error };

    static void writeMsg(Level level, const QString &tag, const QString &message);
    static void writeInfo(const QString &tag, const QString &message) { writeMsg(Info, tag, message); }
    static void writeWarning(const QString &tag, const QString &message) { writeMsg(Warning, tag, message); }
    static void writeError(const QString &tag, const QString &message) { writeMsg(Error, tag, message); }

    static QString filePath();
    // Returns once what was logged before has been written, as the log is written on a thread of its own.
    static void flush();
};

// For code that must not link this library and looks the entry up at run time. The texts are UTF-8; the level is
// "Debug", "Info", "Warning" or "Error".
extern "C" void _zal_log_msg(const char *level, const char *tag, const char *message);
