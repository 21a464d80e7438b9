#pragma once

#include <QAccessible>

class QString;
class QWidget;

namespace dozovov {

// What assistive clients say of a control of the suite's own as the focus reaches it. The shell's accessibility
// layer reads the focus text (ZLiteUi::Prop_TabFocusText); the toolkit's own interfaces, which serve while that layer
// is off, read the accessible name. Both are set, so that a screen reader hears the same name either way; a change
// reaches the screen reader as one.
void setSpokenName(QWidget *widget, const QString &name);

// The role under which the shell's accessibility layer presents a control whose class tells nothing of what it is.
void setSpokenRole(QWidget *widget, QAccessible::Role role);

} // namespace dozovov
