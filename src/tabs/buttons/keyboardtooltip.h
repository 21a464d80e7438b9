#pragma once

class QWidget;

/// With the keyboard aid, \a widget's tip shows when the keys reach it, as it shows when the pointer rests on it, and
/// goes with Escape or when the keys move on. A screen reader hears the tip as the widget's description.
void showToolTipForKeys(QWidget *widget);
