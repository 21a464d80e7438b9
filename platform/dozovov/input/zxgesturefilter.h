#pragma once

#include "zxgesture.h"

#include <QEvent>

// Sees the gestures of a widget before they get their default meaning.
class IZLiteGestureFilter
{
public:
    virtual ~IZLiteGestureFilter() = default;

    // True when the gesture has been dealt with.
    virtual bool handleGesture(ZxGesture *gesture) = 0;
    // True where a long press is to give no feedback of its own.
    virtual bool blocksPressAndHoldAt(const QPoint &) const { return false; }
};

// A filter that suppresses the long-press feedback everywhere on its widget.
class ZLiteSystemPressAndHoldGestureBlocker : public IZLiteGestureFilter
{
public:
    bool handleGesture(ZxGesture *) override { return false; }
    bool blocksPressAndHoldAt(const QPoint &) const override { return true; }
};

// Names the widget that receives the mouse events made from a gesture.
class ZxGestureWidgetCoordinateTransformer
{
public:
    explicit ZxGestureWidgetCoordinateTransformer(QWidget *widget = nullptr)
        : m_widget(widget)
    {
    }

    void setWidget(QWidget *widget) { m_widget = widget; }
    QWidget *widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

// Turns gestures into mouse events.
class ZxGestureFilter
{
public:
    virtual ~ZxGestureFilter() = default;

    // The default meaning: a tap is a left click, a long press a right click, a pan a left drag.
    virtual bool onUnifiedGesture(ZxGesture *gesture);

    // Without a transformer the event goes to the gesture's owner. True when it was accepted.
    static bool sendSynthesizedMouseEvent(ZxGesture *gesture, QEvent::Type type,
                                          const ZxGestureWidgetCoordinateTransformer *transformer,
                                          Qt::MouseButton button, Qt::MouseButtons buttons = Qt::NoButton,
                                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};
