// The suite's common log: one file beside the programs' own logs, which all of them share.

#include "dozovov/core/zrotatingfile.h"
#include "dozovov/core/zxloggerlite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdarg>

namespace {

constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// Levels 1 and 2, verbose and debug, are not written.
constexpr qint32 FirstWrittenLevel = 3;
// Indexed by level minus FirstWrittenLevel, so the order matters: level 4 gives index 1,
// "Warning".
constexpr const char *WrittenLevels[] = {"Info", "Warning", "Error"};

ZRotatingFile &logFile()
{
    // Never deleted, so code that logs while statics are destroyed at exit still finds it.
    static auto *const file =
        new ZRotatingFile(QFileInfo(ZxLoggerLite::filePath()).dir().filePath("zallog.log"), MaxFileSize);
    return *file;
}

} // namespace

extern "C" bool canWrite(qint32 level)
{
    // Three names from level 3 on let 3 to 5 pass; 6 would index past the array.
    return level >= FirstWrittenLevel && level < FirstWrittenLevel + qint32(std::size(WrittenLevels));
}

extern "C" bool writeMsgFmt(qint32 level, const char *file, qint32 line, const char *function, const char *tag,
                            const char *format, va_list values)
{
    if (!canWrite(level))
        return false;
    QString place = QString::fromUtf8(function);
    // qstrlen counts a null pointer as empty, so a call without a file name logs the function
    // alone.
    if (qstrlen(file) > 0)
        place += QString::asprintf(" (%s:%d)", file, line);
    // One arg() call fills all the markers in a single pass, so a "%1" within the message stays as
    // it is.
    QString entry = QStringLiteral("%1 %2 %3 [%4] %5: %6")
                        .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                             QString::number(QCoreApplication::applicationPid()),
                             QString::fromUtf8(WrittenLevels[level - FirstWrittenLevel]), QString::fromUtf8(tag), place,
                             QString::vasprintf(format, values));
    // Line breaks become a visible \n, which keeps each entry on one line.
    return logFile().appendLine(entry.replace(u'\n', QLatin1String("\\n")).toUtf8());
}
