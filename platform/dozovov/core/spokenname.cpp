/*
 * Sets what assistive clients hear of a widget, and moves the keyboard focus without their naming
 * the wrong one. setFocusPolicyPassingKeys hands the focus on through passFocusOn, or drops it
 * through clearFocusSilently where no other widget can take it. A null widget is ignored
 * throughout.
 */
#include "spokenname.h"

#include "dozovov/theme/zliteui.h"

#include <QTimer>
#include <QWidget>

namespace dozovov {

void setSpokenName(QWidget *widget, const QString &name)
{
    if (!widget)
        return;
    widget->setProperty(ZLiteUi::Prop_TabFocusText, name);
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setSpokenDescription(QWidget *widget, const QString &description)
{
    if (widget && widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void setSpokenRole(QWidget *widget, QAccessible::Role role)
{
    if (widget)
        widget->setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(role));
}

void passFocusOn(QWidget *to, Qt::FocusReason reason)
{
    if (!to)
        return;
    to->setFocus(reason);
    // Runs from the event loop, so after the focus-in in progress has returned; with \a to as its
    // context, the call is dropped if \a to is destroyed first.
    QTimer::singleShot(0, to, [to] {
        if (!to->hasFocus() || !QAccessible::isActive())
            return;
        QAccessibleEvent event(to, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

void setFocusPolicyPassingKeys(QWidget *widget, Qt::FocusPolicy policy)
{
    if (!widget)
        return;
    widget->setFocusPolicy(policy);
    if (policy & Qt::TabFocus)
        return;
    // A window that is not active keeps the control that had its keys and gives them back to it as it is active again.
    const QWidget *window = widget->window();
    if (!widget->hasFocus() && window->focusWidget() != widget)
        return;
    // The focus chain is a ring: coming back to the widget means that no other takes Tab.
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
        if (next->window() == window && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus)) {
            passFocusOn(next, Qt::TabFocusReason);
            return;
        }
    }
    clearFocusSilently(widget);
}

void clearFocusSilently(QWidget *widget)
{
    if (!widget)
        return;
    // The handler serves the whole process, so updates about other widgets are lost too until the
    // previous one is back.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    widget->clearFocus();
    QAccessible::installUpdateHandler(previous);
}

} // namespace dozovov
