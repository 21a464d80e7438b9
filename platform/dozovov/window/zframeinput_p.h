#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

/// Gives frameless windows the pointer input of a frame: the caption that ZNcHitTestEvent finds drags any window, and
/// the edges of a ZLiteMainWindow resize it. It sees the events of every native window before the widgets do.
class ZFrameInput
{
public:
    /// True when the event was the frame's.
    bool filter(QWindow *window, QEvent *event);

private:
    bool onPress(QWidget *topLevel, const QMouseEvent &event);
    bool onMove(QWidget *topLevel, const QMouseEvent &event);
    bool pressCaption(QWidget *topLevel, const QMouseEvent &event);
    void showResizeCursor(Qt::Edges edges);

    /// The window whose caption is pressed, until the pointer has moved far enough to drag it.
    QPointer<QWidget> m_pressed;
    QPoint m_pressPosition;
    Qt::Edges m_cursorEdges;
    /// Whether the last press was the caption's, and the one before it: a double click is the caption's only where
    /// both presses of the pair were.
    bool m_captionPressed = false;
    bool m_firstPressOnCaption = false;
};
