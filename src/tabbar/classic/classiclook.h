#pragma once

#include <QRect>

class QWidget;

/// Fat tabs as they are since August 2023: as high as the bar, and able to shrink to their icon.
bool isFatLayout();
/// Whether the scroll widget reports the size of its content to the bar.
bool checksContentSize();
/// The part of \a tab that the buttons beside the tabs are level with.
QRect tabBodyRect(const QWidget *tab);
