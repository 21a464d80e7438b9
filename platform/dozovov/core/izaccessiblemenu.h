#pragma once

class QWidget;

// A further base for a control of the suite's own that opens a menu of its own beside what its press does, as the
// arrow of a split button or a drop-down that the pointer opens by entering the control: assistive clients are offered
// the action that shows the menu (QAccessibleActionInterface::showMenuAction), after the press, and take the control
// to have a pop-up. The shell's accessibility layer offers it only while the control is enabled and says the menu can
// open, and runs it from the event loop.
class IZAccessibleMenu
{
public:
    virtual ~IZAccessibleMenu();

    // Null for a widget that is none.
    static IZAccessibleMenu *get(QWidget *widget);
    // The menu that the widget can show now: null also while it is disabled or says that it has none to show.
    static IZAccessibleMenu *offered(QWidget *widget);

    // Whether the control has a menu to show now.
    virtual bool canAccessibleShowMenu() const { return true; }
    virtual void accessibleShowMenu() = 0;
};
