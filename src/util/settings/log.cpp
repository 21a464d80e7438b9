#include "log.h"

#include "dozovov/core/zxloggerlite.h"

namespace {

QString logLine(const QString &message, const QString &context)
{
    return QStringLiteral("%1: %2").arg(context).arg(message);
}

} // namespace

QString moduleTagName()
{
    return QStringLiteral("zdrovane");
}

void writeLogInfo(const QString &message, const QString &context)
{
    ZxLoggerLite::writeInfo(moduleTagName(), logLine(message, context));
}

void writeLogWarning(const QString &message, const QString &context)
{
    ZxLoggerLite::writeWarning(moduleTagName(), logLine(message, context));
}

void writeLogError(const QString &message, const QString &context)
{
    ZxLoggerLite::writeError(moduleTagName(), logLine(message, context));
}
