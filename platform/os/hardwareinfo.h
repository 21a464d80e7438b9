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
QVector<GraphicsAdapter> graphicsAdapters();

} // namespace os
