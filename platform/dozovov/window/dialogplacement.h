#pragma once

#include <QRect>
#include <QVector>

class QScreen;
class QWidget;

namespace dozovov {

/// The screen that shows most of \a rect, or else the one nearest to it: a window that has been pulled off every
/// screen still has one to come back to.
const QScreen *nearestScreen(const QRect &rect);
/// The index in \a screens of the one that shows most of \a rect, or else of the one whose edge lies nearest to it;
/// the first of equals, and -1 when there is none.
int nearestOf(const QRect &rect, const QVector<QRect> &screens);

/// Moves \a rect into \a area as far as it fits; a rectangle larger than the area keeps its top-left corner inside.
QRect keptInside(QRect rect, const QRect &area);

/// The toolkit centres a dialog that nobody has placed by its frame, and guesses that frame from other windows, so a
/// dialog without a frame of its own lands off its owner's middle; it leaves the place of a window that is a dialog
/// only to the window manager, which may put it anywhere, such as in a corner of the screen; nor does it follow when
/// the dialog's content changes its size once it shows. This puts every dialog, framed or not, in the middle of its
/// owner's window (its parent's, or the one that it is a transient window of), or of the screen when it has none,
/// whole in the free area of that screen, for the events that movesUnplacedDialog() names. A dialog that its code has
/// moved, or that has left the place where this put it, keeps its place.
void centreUnplacedDialog(QWidget *dialog, const QEvent *event);
/// Whether a widget's event is one on which centreUnplacedDialog() is due: it shows, before it is mapped, or its
/// program changes its size while it is shown.
bool movesUnplacedDialog(const QEvent *event);

} // namespace dozovov
