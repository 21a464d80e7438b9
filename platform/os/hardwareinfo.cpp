#include "hardwareinfo.h"

#include <QDir>
#include <QRegularExpression>

namespace os {
namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The value of the first line "name: value" or "name=value".
QString field(const QString &text, const QString &name)
{
    const QRegularExpression line('^' + name + R"([ \t]*[:=][ \t]*(.*)$)", QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

} // namespace

QString processorName()
{
    return field(readText("/proc/cpuinfo"), "model name");
}

int processorMaxClockMhz()
{
    return readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq").toInt() / 1000;
}

QString baseBoardName()
{
    return readText("/sys/class/dmi/id/board_name");
}

QVector<GraphicsAdapter> graphicsAdapters()
{
    QVector<GraphicsAdapter> adapters;
    for (const QFileInfo &card : QDir("/sys/class/drm").entryInfoList({"card?"}, QDir::Dirs)) {
        const QDir device(card.filePath() + "/device");
        const QString description = readText(device.filePath("uevent"));
        const QString driver = field(description, "DRIVER");
        adapters.append({(driver + ' ' + field(description, "PCI_ID")).trimmed(),
                         readText("/sys/module/" + driver + "/version"),
                         readText(device.filePath("mem_info_vram_total")).toULongLong()});
    }
    return adapters;
}

} // namespace os
