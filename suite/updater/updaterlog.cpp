#include "updaterlog.h"

#include "os/logfile.h"
#include "os/paths.h"
#include "zrt/dirs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace updater::log {
namespace {

void write(const char *level, const QString &message)
{
    const QString log = path();
    // A folder that is not the updater's own, as one of the user's that a link in its place leads to, gets no log.
    const QString folder = QFileInfo(log).path();
    QFile file;
    QString why;
    if (!os::makePrivateDir(folder))
        why = QStringLiteral("its folder %1 cannot be used").arg(folder);
    if (!why.isEmpty() || !os::openLogFile(file, log, &why)) {
        // The log cannot say itself why it was not written; the terminal of a user who started the run can.
        std::fprintf(stderr, "%s cannot be written: %s\n", QFile::encodeName(log).constData(),
                     why.toLocal8Bit().constData());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // A line break in a message would start a line of its own.
    const QString text = QString(message).replace('\n', ' ').replace('\t', ' ');
    file.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                   .arg(now.toString("yyyy-MM-dd"), now.toString("hh:mm:ss.zzz"))
                   .arg(QCoreApplication::applicationPid())
                   .arg(QLatin1String(level), text)
                   .toUtf8());
}

} // namespace

QString path()
{
    return zrt::dirs::officeHome() + "/update/log/ardoupdate_" + QDate::currentDate().toString("yyyy_MM_dd") + ".log";
}

void info(const QString &message)
{
    write("INFO", message);
}

void error(const QString &message)
{
    write("ERROR", message);
}

} // namespace updater::log
