#pragma once

class QWidget;

namespace updateofferpop {

/// Lets the front end pop the panel of an offer at the anchor by the rules of the automatic pop-up. A panel pops only
/// over the active window, and a version is announced while the first window is still being shown: the pop then
/// waits until that window is active.
void popWhenActive(QWidget *anchor);

} // namespace updateofferpop
