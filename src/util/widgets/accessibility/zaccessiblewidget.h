#pragma once

#include <QAccessibleWidget>

// How long a button pressed by an assistive client looks pressed.
inline constexpr int AccClickAnimationMs = 100;

// What a tooltip shows of \a text, which the toolkit reads in its automatic format: the text without its markup, so
// that a text from outside that was escaped for the tooltip is read out as it was typed.
QString accToolTipText(const QString &text);

// A widget as assistive clients see it: named by its text properties when it has no other name. One that declares a
// role that can be pressed (a push button, a menu item, a tab) offers the action that presses it.
class ZAccessibleWidget : public QAccessibleWidget
{
public:
    ZAccessibleWidget(QWidget *widget, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &name) override;

protected:
    // The role that the widget declares (dozovov::setSpokenRole), read as it is asked for: an interface may have been
    // made before the declaration. NoRole when it declares none; a declared NoRole has hidden the widget already.
    QAccessible::Role declaredRole() const;
    // Runs the press of a control that says how it is pressed (IZAccessiblePress) from the event loop.
    void pressLater() const;

private:
    // The action that presses the widget in its role; empty for a role that cannot be pressed.
    QString pressActionName() const;
    bool canBePressed() const;
};
