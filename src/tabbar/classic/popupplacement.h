#pragma once

#include <QRect>

// Where the pop-ups of the classic bar's new-tab button go. Everything is in screen coordinates.

/// The available geometry of the screen at \a pos, or of the primary screen where none is there.
QRect availableGeometryAt(const QPoint &pos);
/// Where the arrow's menu would open under \a button before it is fitted to a screen; its screen is the one there.
QPoint newMenuAnchor(const QRect &button);
/// The top-left corner of the arrow's menu: below \a button, or above it where only that has room; where neither has,
/// it keeps on \a screen.
QPoint newMenuPosition(const QRect &button, const QSize &menu, const QRect &screen);
/// Moves \a position so that a panel of \a width ends at the button or, failing that, is centred on it. Returns whether
/// the panel then lies within \a window.
bool placePanelHorizontally(const QRect &window, int buttonWidth, int width, QPoint &position);

class QObject;
class QWidget;

/// Shows the create-new \a panel under \a button, kept in \a window across and on the screen.
void showCreateNewPanel(QWidget *panel, const QWidget *button, const QRect &window);

/// Has a module's \a panel call \a slot of \a receiver when it is about to hide. A panel that does not say so is
/// logged under \a logTag, and the button's next click then opens it anew.
void followPanelHiding(QObject *panel, QObject *receiver, const char *slot, const char *logTag);
