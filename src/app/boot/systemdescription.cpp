#include "systemdescription.h"

namespace {

using Details = ZHostSysInfoUtils::Details;

QString ifKnown(const char *format, const QString &value)
{
    return value.isEmpty() ? QString() : QString::fromLatin1(format).arg(value);
}

QString joinKnown(QStringList parts, const QString &separator)
{
    parts.removeAll(QString());
    return parts.join(separator);
}

// The text for debugging keeps the form that its readers know: the architecture in brackets right after the name, the
// build (here the kernel's release) and the version as the system gives them.
QString systemText(const Details &details)
{
    if (details.systemName.isEmpty())
        return {};
    return details.systemName + ifKnown("(%1)", details.systemArch) + ifKnown(" Build %1", details.systemBuild)
           + ifKnown(" v%1", details.systemVersion);
}

QString processorText(const Details &details)
{
    const QString clock = details.cpuName.isEmpty() ? QString() : details.cpuMaxClock;
    return joinKnown({details.cpuName, clock, details.baseBoardName}, ", ");
}

QString graphicsText(const Details &details)
{
    QStringList lines;
    for (const ZHostSysInfoUtils::Gpu &gpu : details.gpus) {
        if (!gpu.name.isEmpty())
            lines.append(gpu.name + ifKnown(", %1", gpu.memSize) + ifKnown(", Driver v%1", gpu.driver));
    }
    return lines.join('\n');
}

QString usageText(const QString &label, const ZHostSysInfoUtils::Usage &usage)
{
    if (label.isEmpty() || usage.totalSize.isEmpty())
        return {};
    return label + ifKnown("%1/", usage.usedSize) + usage.totalSize;
}

// The memory's type only where the system names it: the system tells no type, and "SDRAM" is not always true.
QString memoryText(const ZHostSysInfoUtils::Usage &memory)
{
    if (memory.totalSize.isEmpty())
        return {};
    return ifKnown("%1 SDRAM: ", memory.name) + ifKnown("%1/", memory.usedSize) + memory.totalSize;
}

QString drivesText(const Details &details)
{
    // A drive here is a file system named by its mount point, a path, whose case counts.
    const bool separate = details.extraDrive.name != details.sysDrive.name;
    return joinKnown({usageText(details.sysDrive.name, details.sysDrive),
                      separate ? usageText(details.extraDrive.name, details.extraDrive) : QString()},
                     ", ");
}

} // namespace

QMap<ZDrovSysInfo::InfoType, QString> describeSystem(const Details &details, const QString &installRoot)
{
    using InfoType = ZDrovSysInfo::InfoType;
    return {
        {InfoType::InstallRoot, installRoot + ifKnown(" (%1)", details.extraDirectoryTotalSize)},
        {InfoType::System, systemText(details)},
        {InfoType::Processor, processorText(details)},
        {InfoType::Graphics, graphicsText(details)},
        {InfoType::Memory, memoryText(details.memory)},
        {InfoType::Drives, drivesText(details)},
        {InfoType::Language, details.language},
        {InfoType::TimeZone, details.timeZoneCaption},
    };
}
