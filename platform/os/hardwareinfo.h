#pragma once

#include <QString>
#include <QVector>

namespace os {

// What the kernel tells an ordinary user about the machine. What it does not tell is empty or 0.
struct GraphicsAdapter
{
    QString name;
    QString driverVersion;
    quint64 memoryBytes = 0;
};

QString processorName();
int processorMaxClockMhz();
QString baseBoardName();
/// The graphics adapters that the kernel's display drivers serve, read below \a sysfs: each named by its maker where
/// the maker's number is a known one, with its driver and its PCI ids, such as "Intel (i915, 8086:3E92)".
QVector<GraphicsAdapter> graphicsAdapters(const QString &sysfs = QStringLiteral("/sys"));

} // namespace os
