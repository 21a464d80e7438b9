#pragma once

class QWidget;

/// With the keyboard aid, the tip of \a root and of every control below it, also of those made later, shows when the
/// keys reach the control, as it shows when the pointer rests on it, and goes with Escape or when the keys move on. A
/// screen reader hears the tip as the control's description.
void showToolTipsForKeys(QWidget *root);
