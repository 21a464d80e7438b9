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
