#include "systeminfo.h"

#include "os/descriptor.h"

#include <QFile>

#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace os {
namespace {

constexpr quint64 Kibibyte = 1024;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

// The number that follows the label at the start of a line.
quint64 figure(const QByteArray &text, const QByteArray &label)
{
    const int start = ('\n' + text).indexOf('\n' + label);
    return start < 0 ? 0 : std::strtoull(text.constData() + start + label.size(), nullptr, 10);
}

} // namespace

qint64 tickCount()
{
    timespec now = {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

qint64 bootTime()
{
    return qint64(figure(readFile(QStringLiteral("/proc/stat")), "btime "));
}

qint64 processStartTick(qint64 pid)
{
    constexpr int StartTimeFieldAfterName = 19;
    const QByteArray line = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray field = line.mid(line.lastIndexOf(')') + 2).split(' ').value(StartTimeFieldAfterName);
    return field.isEmpty() ? -1 : field.toLongLong() * 1000 / ::sysconf(_SC_CLK_TCK);
}

QString localTimeStamp()
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Reads the zone again, as the toolkit does, so that a change of the system's zone shows at once.
    ::tzset();
    tm local = {};
    if (!::localtime_r(&now.tv_sec, &local))
        return {};
    char text[] = "yyyy-MM-ddTHH:mm:ss.zzz";
    const auto write = [&text](int at, int digits, int value) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10)
            text[i] = char('0' + value % 10);
    };
    write(0, 4, local.tm_year + 1900);
    write(5, 2, local.tm_mon + 1);
    write(8, 2, local.tm_mday);
    write(11, 2, local.tm_hour);
    write(14, 2, local.tm_min);
    write(17, 2, local.tm_sec);
    write(20, 3, int(now.tv_nsec / 1'000'000));
    return QString::fromLatin1(text, int(sizeof text) - 1);
}

int MemoryStatus::loadPercent() const
{
    return totalPhysical ? int(100 - availablePhysical * 100 / totalPhysical) : 0;
}

MemoryStatus memoryStatus()
{
    const QByteArray text = readFile(QStringLiteral("/proc/meminfo"));
    const auto bytes = [&](const char *label) { return figure(text, label) * Kibibyte; };
    return {bytes("MemTotal:"), bytes("MemAvailable:"), bytes("SwapTotal:"), bytes("SwapFree:")};
}

ProcessMemory processMemory(qint64 pid)
{
    const QByteArray text = readFile(QStringLiteral("/proc/%1/status").arg(pid));
    const auto bytes = [&](const char *label) { return figure(text, label) * Kibibyte; };
    return {bytes("VmRSS:"), bytes("VmHWM:"), bytes("RssAnon:") + bytes("VmSwap:"), bytes("VmSize:")};
}

quint32 userId()
{
    return ::geteuid();
}

qint64 currentThreadId()
{
    return ::gettid();
}

bool prefetchFile(const QString &path)
{
    const Descriptor file(::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return file && ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_WILLNEED) == 0;
}

} // namespace os
