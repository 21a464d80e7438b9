#pragma once

class QWidget;

// Makes the picture of a top-level widget that is about to be shown (its backing store, at the widget's size) and has
// its pages faulted in on another thread while the rest of the first frame is made, so that the first paint writes
// into memory that is already there. The toolkit keeps a picture of the same size when it paints, and makes another
// when the widget has been resized or moved to a screen of another pixel ratio by then; the thread stops at such a
// resize, at a change of screen and when the widget goes. Does nothing for a widget that already has a picture of its
// size, a minimized, maximized or full-screen one, whose first paint comes at a size that the window manager gives it,
// or a backing store that is not an image.
void prefaultBackingStore(QWidget *window);
