#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPoint>

class QWidget;

/// One move of a window by the window manager, which follows the pointer until the left button is released. The
/// toolkit sees neither the pointer nor the release meanwhile, so both are read from the X server. A ZLiteMainWindow
/// reports the progress with its signals.
class ZWindowMove : public QObject
{
    Q_OBJECT

public:
    /// Begins as soon as the window is on the screen, and for a maximised one once the pointer has gone as far as a
    /// drag goes. `grip` is the global point of it that stays under the pointer.
    static void start(QWidget *window, QPoint grip);
    static bool isMoving(const QWidget *window);

signals:
    void moving();
    void finished();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    ZWindowMove(QWidget *window, QPoint grip);
    void advance();
    void finish();

    QWidget *m_window;
    QPoint m_grip;
    QPoint m_lastPointer;
    bool m_handedOver = false;
    QBasicTimer m_timer;
};
