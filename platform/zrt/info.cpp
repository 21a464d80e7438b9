#include "info.h"

#include "zrt/settings.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

namespace zrt::info {

QString version()
{
    return QStringLiteral("12.1.0.1");
}

QString lowerVersion()
{
    return ZCommonSettings().value("updateinfo/LastOldVersion").toString();
}

QString buildId()
{
    return version().section('.', -1);
}

QString buildCpuArch()
{
    return QSysInfo::buildCpuArchitecture();
}

QString platform()
{
    return QSysInfo::kernelType();
}

QString osName()
{
    return QSysInfo::prettyProductName();
}

QString osVersion()
{
    return QSysInfo::kernelVersion();
}

QString osArch()
{
    return QSysInfo::currentCpuArchitecture();
}

QString osLocale()
{
    return QLocale::system().name();
}

} // namespace zrt::info

bool zrt::sysinfo::GetMemoryInfo(quint64 *availableMb, quint64 *totalMb)
{
    QFile file("/proc/meminfo");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression pattern(R"(MemTotal:\s*(\d+) kB[\s\S]*MemAvailable:\s*(\d+) kB)");
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return false;
    if (totalMb)
        *totalMb = match.captured(1).toULongLong() / 1024;
    if (availableMb)
        *availableMb = match.captured(2).toULongLong() / 1024;
    return true;
}
