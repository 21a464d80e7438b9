#pragma once

#include <QAccessible>
#include <Qt>

class QString;
class QWidget;

namespace dozovov {

// What assistive clients say of a control of the suite's own as the focus reaches it. The shell's accessibility
// layer reads the focus text (ZLiteUi::Prop_TabFocusText); the toolkit's own interfaces, which serve while that layer
// is off, read the accessible name. Both are set, so that a screen reader hears the same name either way; a change
// reaches the screen reader as one.
void setSpokenName(QWidget *widget, const QString &name);

// The accessible description of \a widget, told to assistive clients only when it changes: the toolkit tells them of
// every setting, and a screen reader would read the same words again.
void setSpokenDescription(QWidget *widget, const QString &description);

// The role under which the shell's accessibility layer presents a control whose class tells nothing of what it is.
void setSpokenRole(QWidget *widget, QAccessible::Role role);

// For a widget's focus-in that passes the keyboard on to \a to. The toolkit tells assistive clients of the widget that
// was given the focus once its focus-in has returned, after it has told them of \a to: a screen reader would name the
// widget that holds no keys last. They hear of \a to once more after that.
void passFocusOn(QWidget *to, Qt::FocusReason reason);

// Sets the focus policy of \a widget. The toolkit leaves the keyboard on a widget that no longer takes it, where Tab
// does not come back and a screen reader names a control that the keys cannot reach; one that had it passes it on to
// the next control of its window that Tab reaches, or lets it go where there is none, also while another window has
// the keys.
void setFocusPolicyPassingKeys(QWidget *widget, Qt::FocusPolicy policy);

// Takes the keyboard from \a widget, as QWidget::clearFocus() does, without the toolkit's telling assistive clients, as
// it clears it, that \a widget has the focus: a screen reader would name a control that has just lost the keys.
void clearFocusSilently(QWidget *widget);

} // namespace dozovov
