#pragma once

class QWidget;

// A further base for a control of the suite's own that assistive clients are told can be pressed, as a push button, a
// menu item or a tab (dozovov::setSpokenRole): a screen reader's press takes the path that the control's click or its
// keys take. The shell's accessibility layer offers the press only while the control is enabled and says it can be
// pressed, and runs it from the event loop.
class IZAccessiblePress
{
public:
    virtual ~IZAccessiblePress();

    // Null for a widget that is none.
    static IZAccessiblePress *get(QWidget *widget);

    // Whether a press would do anything now.
    virtual bool canAccessiblePress() const { return true; }
    virtual void accessiblePress() = 0;
};
