#include "systemdescription.h"

#include <QRegularExpression>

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

// Whether the text holds the word or number as a whole, as "Debian GNU/Linux 12 (bookworm)" holds its version.
bool holdsWord(const QString &text, const QString &word)
{
    return !word.isEmpty()
           && QRegularExpression(QStringLiteral("(^|\\W)%1($|\\W)").arg(QRegularExpression::escape(word)))
                  .match(text)
                  .hasMatch();
}

// The system's build here is the release of its kernel, which the text names as such; a version that the name already
// gives is not given again.
QString systemText(const Details &details)
{
    if (details.systemName.isEmpty())
        return {};
    const QString version = holdsWord(details.systemName, details.systemVersion) ? QString() : details.systemVersion;
    return details.systemName + ifKnown(" v%1", version) + ifKnown(" (%1)", details.systemArch)
           + ifKnown(", kernel %1", details.systemBuild);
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
        {InfoType::Memory, usageText(ifKnown("%1 ", details.memory.name) + "SDRAM: ", details.memory)},
        {InfoType::Drives, drivesText(details)},
        {InfoType::Language, details.language},
        {InfoType::TimeZone, details.timeZoneCaption},
    };
}
