/*
 * Passes a message to the shell's log at the level of the function called, then hands it to echo,
 * which repeats it through qDebug when there is no application object or no current main window.
 */
#include "snapshotlog.h"

#include "app/zdrovapplication.h"
#include "util/settings/log.h"

#include <QDebug>

namespace {

void echo(const QString &message, const char *tag)
{
    if (!drovApp || !drovApp->currentDrovMainWindow())
        qDebug().noquote() << moduleTagName() << tag << message;
}

} // namespace

void logSnapshotInfo(const QString &message, const char *tag)
{
    writeLogInfo(message, QLatin1String(tag));
    echo(message, tag);
}

void logSnapshotWarning(const QString &message, const char *tag)
{
    writeLogWarning(message, QLatin1String(tag));
    echo(message, tag);
}

void logSnapshotError(const QString &message, const char *tag)
{
    writeLogError(message, QLatin1String(tag));
    echo(message, tag);
}
