#include "zxloggerlite.h"

#include "os/paths.h"
#include "os/process.h"
#include "os/systeminfo.h"
#include "zrotatingfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

namespace {

constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
constexpr const char *LevelNames[] = {"Debug", "Info", "Warning", "Error"};

ZRotatingFile &logFile()
{
    // Never destroyed: static destructors log too. What is still to be written goes before the process ends, and
    // what is logged after that is written at once.
    static auto *file = [] {
        auto *made = new ZRotatingFile(os::dataDir() + "/log/" + QFileInfo(os::executablePath()).fileName() + ".log",
                                       MaxFileSize, ZRotatingFile::Writing::Later);
        std::atexit([] { logFile().finish(); });
        os::addImmediateExitFlush([] { logFile().finish(); });
        return made;
    }();
    return *file;
}

} // namespace

void ZxLoggerLite::writeMsg(Level level, const QString &tag, const QString &message)
{
    QString line = QStringLiteral("%1 %2 %3 [%4] %5")
                       .arg(os::localTimeStamp(), QString::number(QCoreApplication::applicationPid()),
                            LevelNames[level], tag, message);
    // Messages quote file names and other outside text, which must not be able to forge an entry.
    line.replace('\n', "\\n").replace('\r', "\\r");
    logFile().appendLine(line.toUtf8());
}

QString ZxLoggerLite::filePath()
{
    return logFile().path();
}

void ZxLoggerLite::flush()
{
    logFile().flush();
}

void _zal_log_msg(const char *level, const char *tag, const char *message)
{
    auto parsed = ZxLoggerLite::Info;
    for (const auto candidate : {ZxLoggerLite::Debug, ZxLoggerLite::Warning, ZxLoggerLite::Error}) {
        if (qstricmp(level, LevelNames[candidate]) == 0)
            parsed = candidate;
    }
    ZxLoggerLite::writeMsg(parsed, QString::fromUtf8(tag), QString::fromUtf8(message));
}
