#pragma once

#include <QPoint>

/// Has a worker thread move the real pointer to a point, in the screen's own pixels, and click there. Clicks follow
/// each other at least a second apart.
void postSimulatedClick(QPoint position);
