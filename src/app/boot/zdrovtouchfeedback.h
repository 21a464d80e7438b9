#pragma once

#include <QPointer>
#include <QTimer>

class QTouchEvent;
class QWidget;

/// What every touch does before its widget gets it: a ripple under the finger, and the closing of the pop-ups that it
/// lies outside of.
class ZDrovTouchFeedback
{
public:
    ZDrovTouchFeedback();

    /// True when the touch is consumed.
    bool filter(QTouchEvent *event);
    void stopRippleTimer() { m_rippleTimer.stop(); }

private:
    void handleTouchEventForRipple(const QTouchEvent *event);
    void showRipple() const;
    void cancelRipple();

    QTimer m_rippleTimer;
    QPoint m_lastTouchPos;
    QPointer<QWidget> m_lastTouchWidget;
};
