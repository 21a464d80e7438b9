#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

// Shows a spreading circle where a finger rests. There is at most one at a time.
class ZxGestureRippleEffectManager
{
public:
    enum RippleType {
        TapRipple = 0,
        LongPressRipple = 1,
    };

    static ZxGestureRippleEffectManager *instance();

    void setTapRippleEnabled(bool enabled) { m_tapEnabled = enabled; }
    bool isTapRippleEnabled() const { return m_tapEnabled; }
    void setLongPressRippleEnabled(bool enabled) { m_longPressEnabled = enabled; }
    bool isLongPressRippleEnabled() const { return m_longPressEnabled; }

    void setPressed(bool pressed) { m_pressed = pressed; }
    bool isPressed() const { return m_pressed; }

    // Where the last touch came down; a ripple without a widget of its own shows there.
    void setLastTargetInfo(QWidget *widget, const QPoint &globalPos);

    void showRipple(RippleType type, const QPoint &globalPos, QWidget *widget);
    // The ripple finishes spreading before it goes, so that a short tap is seen too.
    void closeRipple();

private:
    class Ripple;

    QPointer<QWidget> m_ripple;
    QPointer<QWidget> m_lastWidget;
    QPoint m_lastPos;
    bool m_tapEnabled = false;
    bool m_longPressEnabled = false;
    bool m_pressed = false;
};
