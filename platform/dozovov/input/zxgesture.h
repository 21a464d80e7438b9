#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

// One step of a touch gesture that a ZxGestureSink has recognised.
class ZxGesture
{
public:
    enum Type {
        Tap = 1,
        PressAndHold = 2,
        Pan = 4,
        Scroll = 8,
    };
    Q_DECLARE_FLAGS(Types, Type)

    ZxGesture(Type type, Qt::GestureState state, QWidget *owner, QWidget *target, const QPoint &globalPos)
        : m_type(type)
        , m_state(state)
        , m_owner(owner)
        , m_target(target)
        , m_globalPos(globalPos)
    {
    }

    Type type() const { return m_type; }
    Qt::GestureState state() const { return m_state; }
    // The widget that grabbed the gesture.
    QWidget *ownerWidget() const { return m_owner; }
    // The owner, or the child of it on which the finger came down.
    QWidget *targetWidget() const { return m_target; }
    QPoint globalPos() const { return m_globalPos; }

private:
    Type m_type;
    Qt::GestureState m_state;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_target;
    QPoint m_globalPos;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZxGesture::Types)
