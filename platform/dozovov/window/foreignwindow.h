#pragma once

#include <QRect>
#include <QtGui/qwindowdefs.h>

class QWidget;

namespace dozovov {

/// Where a top-level window of any process lies, without its frame, in this program's device-independent pixels: the
/// coordinates of `QWidget::move` and `QWidget::geometry`. The window system counts in the screen's own pixels, which
/// differ from these wherever the toolkit scales. Empty for a window that is null or gone.
QRect foreignWindowGeometry(WId window);

/// The top-left corner, in device-independent pixels, of a window of \a size centred over \a owner, a top-level window
/// of any process, and moved as far as it takes to lie whole in the free area of the owner's screen; in the middle of
/// the primary screen when the owner is null or gone.
QPoint centredOverForeignWindow(QSize size, WId owner);

/// Moves \a window, a top-level widget, so that its own area stands as centredOverForeignWindow() puts it, whatever
/// frame the window manager puts around it later.
void centreOverForeignWindow(QWidget *window, WId owner);

} // namespace dozovov
