#pragma once

#include <QRect>

// Where the pop-ups of the classic bar's new-tab button go. Everything is in screen coordinates.

/// Where the arrow's menu would open under \a button before it is fitted to a screen; its screen is the one there.
QPoint newMenuAnchor(const QRect &button);
/// The top-left corner of the arrow's menu: below \a button, or above it where only that has room.
QPoint newMenuPosition(const QRect &button, const QSize &menu, const QRect &screen);
/// Moves \a position so that a panel of \a width ends at the button or, failing that, is centred on it. Returns whether
/// the panel then lies within \a window.
bool placePanelHorizontally(const QRect &window, int buttonWidth, int width, QPoint &position);

class QObject;

/// Has a module's \a panel call \a slot of \a receiver when it is about to hide. A panel that does not say so is
/// logged under \a logTag, and the button's next click then opens it anew.
void followPanelHiding(QObject *panel, QObject *receiver, const char *slot, const char *logTag);
