#pragma once

class QFileDialog;
class QSize;

namespace dozovov {

/// Gives a file dialog of the toolkit's own a fixed size, so that the window manager draws no resize bar along its
/// bottom, which no skin reaches, and lets its list keep each file's size, type and date whole, however long they are,
/// the name taking the rest of the width, in the type size of the theme's file dialogs. \a size is in
/// device-independent pixels before the suite's own scaling; on a screen too small for it, the dialog takes most of the
/// screen instead. A dialog of the desktop's, which has no widgets of the toolkit's, keeps its own size and list.
void fixFileDialog(QFileDialog &dialog, const QSize &size);

} // namespace dozovov
