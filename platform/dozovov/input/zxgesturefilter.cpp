/*
 * Translates the states of a gesture into a mouse press, moves and a release. onUnifiedGesture()
 * picks the receiver and the button, and sendSynthesizedMouseEvent() maps the position for that
 * receiver and delivers the event before it returns.
 */
#include "zxgesturefilter.h"

#include <QCoreApplication>
#include <QMouseEvent>

bool ZxGestureFilter::onUnifiedGesture(ZxGesture *gesture)
{
    const ZxGestureWidgetCoordinateTransformer target(gesture->targetWidget());
    // A pan passes no transformer, so the drag goes to the owner instead of the child under the
    // finger.
    const auto *transformer = gesture->type() == ZxGesture::Pan ? nullptr : &target;
    const Qt::MouseButton button = gesture->type() == ZxGesture::PressAndHold ? Qt::RightButton : Qt::LeftButton;

    switch (gesture->state()) {
    case Qt::GestureStarted:
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonPress, transformer, button);
    case Qt::GestureUpdated:
        // A move is caused by no button; the one held down is passed in `buttons` instead.
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseMove, transformer, Qt::NoButton, button);
    case Qt::GestureFinished:
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonRelease, transformer, button);
    default:
        return false;
    }
}

bool ZxGestureFilter::sendSynthesizedMouseEvent(ZxGesture *gesture, QEvent::Type type,
                                                const ZxGestureWidgetCoordinateTransformer *transformer,
                                                Qt::MouseButton button, Qt::MouseButtons buttons,
                                                Qt::KeyboardModifiers modifiers)
{
    if (!gesture)
        return false;
    // The target may have been destroyed during the gesture; its guarded pointer is then null and
    // the owner takes over.
    QWidget *receiver = transformer && transformer->widget() ? transformer->widget() : gesture->ownerWidget();
    if (!receiver)
        return false;
    // Qt counts the button among those held at a press, but no longer at its release.
    if (type == QEvent::MouseButtonPress)
        buttons |= button;

    const QPoint global = gesture->globalPos();
    QMouseEvent event(type, receiver->mapFromGlobal(global), receiver->window()->mapFromGlobal(global), global, button,
                      buttons, modifiers, Qt::MouseEventSynthesizedByApplication);
    return QCoreApplication::sendEvent(receiver, &event) && event.isAccepted();
}
