#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// Clicks \a button for an assistive client from the event loop, as soon as it runs: what the click opens, a modal
// window among others, does not hold up the client, and a window that it closes is gone before the user's next key or
// click.
void accClickLater(QAbstractButton *button);

// What a tooltip shows of \a text, which the toolkit reads in its automatic format: the text without its markup, so
// that a text from outside that was escaped for the tooltip is read out as it was typed.
QString accToolTipText(const QString &text);

// Whether assistive clients are to count the top-level \a window active. The toolkit tells them of a window's change of
// activation as the window gains or loses the keyboard, before it counts the window active or inactive itself: a window
// that had the keyboard, as the one whose document opens a question of its own, would be named as activated as it is
// left, after the question. This answers from the window that has the keyboard now.
bool accWindowIsActive(const QWidget *window);

// Marks \a widget as one that holds the toolkit's focus for the window of another process embedded in it, such as a
// document's page and its container. That process tells assistive clients of its own control that has the keys: they
// are not told that the widget has the focus, which a screen reader would name before or after that control.
void accMarkFocusSpokenElsewhere(QWidget *widget);
bool accIsFocusSpokenElsewhere(const QObject *object);
// Gives \a widget the focus, as QWidget::setFocus() does, without telling assistive clients: for a window that keeps
// the keyboard while its keys go on to an embedded window, which tells them of its own control.
void accSetFocusUnspoken(QWidget *widget, Qt::FocusReason reason);

// A widget as assistive clients see it: named by its text properties when it has no other name. One that declares a
// role that can be pressed (a push button, a menu item, a tab) offers the action that presses it; one that has a menu
// of its own beside its press (IZAccessibleMenu) offers the action that shows that menu after it.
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
    // Whether the widget is enabled and has a menu of its own to show now (IZAccessibleMenu).
    bool canShowOwnMenu() const;
    // Shows that menu from the event loop, as a press runs.
    void showMenuLater() const;

private:
    // The action that presses the widget in its role; empty for a role that cannot be pressed.
    QString pressActionName() const;
    bool canBePressed() const;
};
