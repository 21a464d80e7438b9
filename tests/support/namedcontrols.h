#pragma once

#include <QStringList>

class QWidget;

namespace test {

/// Every control below \a top that a user presses, chooses or reads from a list (a button, a tab, a list's or a menu's
/// item, a link, a check box) and that assistive clients are told is showing but are given no name for, as
/// "role (class)". What a screen reader's user hears of such a control is its kind alone, whether or not it takes the
/// keys. The process's accessibility layer is the one asked.
QStringList namelessControls(QWidget *top);

} // namespace test
