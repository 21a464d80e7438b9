/*
 * Reads small text files that the kernel provides under /proc and /sys and picks single values out
 * of them. A file that cannot be opened reads as empty text, which then turns into an empty name
 * or a 0, so callers get no separate error.
 */
#include "hardwareinfo.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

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
    // The name goes into the pattern unescaped, so it must hold no special characters. With
    // "DRIVER=i915" the capture is "i915"; without a match it is empty.
    const QRegularExpression line('^' + name + R"([ \t]*[:=][ \t]*(.*)$)", QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

// The makers of graphics adapters by their PCI vendor numbers, as the PCI registry lists them; the names of their
// devices would need that registry, which a system need not have.
struct Maker
{
    const char *vendor;
    const char *name;
};
constexpr Maker Makers[] = {
    {"1002", "AMD"},        {"10DE", "NVIDIA"},    {"8086", "Intel"},    {"1A03", "ASPEED"},
    {"15AD", "VMware"},     {"1AF4", "Virtio"},    {"1B36", "QEMU"},     {"1234", "QEMU"},
    {"80EE", "VirtualBox"}, {"1414", "Microsoft"}, {"5143", "Qualcomm"}, {"14E4", "Broadcom"},
};

QString makerOf(const QString &pciIds)
{
    // "10de:1c82" gives "10DE"; the table's letters are upper case and the comparison is exact.
    const QString vendor = pciIds.section(':', 0, 0).toUpper();
    for (const Maker &maker : Makers) {
        if (vendor == QLatin1String(maker.vendor))
            return QString::fromLatin1(maker.name);
    }
    return {};
}

} // namespace

QString processorName()
{
    return field(readText("/proc/cpuinfo"), "model name");
}

int processorMaxClockMhz()
{
    // The kernel gives kHz: 4200000 becomes 4200, and empty text becomes 0.
    return readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq").toInt() / 1000;
}

QString baseBoardName()
{
    return readText("/sys/class/dmi/id/board_name");
}

QVector<GraphicsAdapter> graphicsAdapters(const QString &sysfs)
{
    QVector<GraphicsAdapter> adapters;
    // One or two characters may follow "card", which takes in card0 and card10 but leaves out
    // connectors such as card0-DP-1.
    for (const QFileInfo &card : QDir(sysfs + "/class/drm").entryInfoList({"card?", "card??"}, QDir::Dirs)) {
        const QDir device(card.filePath() + "/device");
        const QString description = readText(device.filePath("uevent"));
        const QString driver = field(description, "DRIVER");
        const QString ids = field(description, "PCI_ID");
        // The filter drops empty strings, so a missing driver or id leaves no stray comma.
        const QString details = QStringList{driver, ids}.filter(QRegularExpression(".")).join(", ");
        const QString maker = makerOf(ids);
        const QString name = maker.isEmpty() ? details : details.isEmpty() ? maker : maker + " (" + details + ')';
        if (name.isEmpty())
            continue;
        // Without a driver name the path would name no module, so the version stays empty.
        adapters.append({name, driver.isEmpty() ? QString() : readText(sysfs + "/module/" + driver + "/version"),
                         readText(device.filePath("mem_info_vram_total")).toULongLong()});
    }
    return adapters;
}

} // namespace os
