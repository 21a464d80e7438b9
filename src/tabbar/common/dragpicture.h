#pragma once

#include <QLabel>

class ZDrovTab;

/// The picture of a dragged tab: a window of its own that floats above the others. It takes no input, and the window
/// manager neither places nor activates it, so its geometry is always the one that it was given.
class DragPicture : public QLabel
{
    Q_OBJECT

public:
    DragPicture();

    /// Takes on the present look of \a tab and its place on the screen.
    void copy(ZDrovTab *tab);
};
