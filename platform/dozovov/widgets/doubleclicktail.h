#pragma once

class QWidget;

namespace zlite {

// Where a click on one of its controls has just closed \a window, takes the rest of a double click there: its second
// click would land on whatever lay under the window, such as the start page's Open…, and act there.
void takeDoubleClickTail(const QWidget *window);

} // namespace zlite
