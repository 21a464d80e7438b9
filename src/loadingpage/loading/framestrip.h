#pragma once

#include <QPixmap>
#include <QVector>

/// The side of an animation frame at 100 %.
constexpr int FrameSide = 72;

/// The frames of an icon that holds them side by side, in the icon colour of a theme class.
QVector<QPixmap> cutFrameStrip(const QString &icon, const QString &themeClass, int count);
