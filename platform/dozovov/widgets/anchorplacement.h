#pragma once

#include <QRect>

class QScreen;

namespace zlite {

// The screen that a window hanging from `anchor` opens on: the one that holds the anchor's middle, or the one that
// shows most of it, as for a wide anchor across the edge between two screens at double scale, whose points do not run
// on from one screen to the next; none for an anchor that no screen shows.
QScreen *anchorScreen(const QRect &anchor);

// The rule for a window that hangs below an anchor, as a tip, a pop-up or a panel does: where the part that must show,
// `plate`, placed below `anchor`, would reach past the bottom of `area` and there is room above the anchor, it moves
// above it, as far from the anchor's top as it stood from its bottom, and the call is true: it then points down at the
// anchor rather than being pushed up over it. A plate that does not lie below the anchor is left as it is.
bool openAboveIfNoRoomBelow(const QRect &anchor, QRect &plate, const QRect &area);

// The rule for every pop-up, as the toolkit keeps every menu: `window` no larger than `area`, the screen's room that it
// opens on, and moved no further than it takes to lie whole in it. A pop-up of much text is cut to its screen rather
// than reaching past the screen's edges.
QRect keptWithin(QRect window, const QRect &area);
// The room of the screen that a window at `window` opens on, as anchorScreen() picks it; a null rectangle for none.
QRect screenAreaOf(const QRect &window);

} // namespace zlite
