#include "zdrovtabgesturefilter.h"

#include "zdrovtab.h"

namespace {

bool hasEnded(const ZxGesture *gesture)
{
    return gesture->state() == Qt::GestureFinished || gesture->state() == Qt::GestureCanceled;
}

} // namespace

ZDrovTabGestureFilter::ZDrovTabGestureFilter(ZDrovTab *tab)
    : m_tab(tab)
{
}

bool ZDrovTabGestureFilter::handleGesture(ZxGesture *gesture)
{
    if (!gesture)
        return false;
    if (gesture->state() == Qt::GestureStarted || hasEnded(gesture))
        m_activeGestures.setFlag(gesture->type(), !hasEnded(gesture));

    switch (gesture->type()) {
    case ZxGesture::Tap:
        return handleTap(gesture);
    case ZxGesture::PressAndHold:
        return m_tab && handlePressAndHold(gesture);
    case ZxGesture::Pan:
        return m_tab && handlePan(gesture);
    default:
        return false;
    }
}

bool ZDrovTabGestureFilter::blocksPressAndHoldAt(const QPoint &globalPos) const
{
    return m_tab && m_tab->rect().contains(m_tab->mapFromGlobal(globalPos));
}

bool ZDrovTabGestureFilter::handleTap(ZxGesture *gesture)
{
    if (gesture->state() == Qt::GestureStarted) {
        if (!m_tab)
            return false;
        m_transformer.setWidget(gesture->targetWidget());
        m_pressButton = gesture->targetWidget() == m_tab && m_tab->isChecked() ? Qt::RightButton : Qt::LeftButton;
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonPress, &m_transformer, m_pressButton);
    }
    if (!hasEnded(gesture))
        return onUnifiedGesture(gesture);

    const Qt::MouseButton button = std::exchange(m_pressButton, Qt::NoButton);
    if (!m_tab)
        return false;
    const auto transformer = std::exchange(m_transformer, ZxGestureWidgetCoordinateTransformer());
    return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonRelease, &transformer, button);
}

bool ZDrovTabGestureFilter::handlePressAndHold(ZxGesture *gesture)
{
    if (!m_tab->isChecked()) {
        const ZxGestureWidgetCoordinateTransformer target(gesture->targetWidget());
        sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonPress, &target, Qt::LeftButton);
        sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonRelease, &target, Qt::LeftButton);
    }
    if (gesture->state() == Qt::GestureStarted)
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonPress, &m_transformer, Qt::RightButton);
    if (gesture->state() == Qt::GestureFinished)
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonRelease, &m_transformer, Qt::RightButton);
    return false;
}

bool ZDrovTabGestureFilter::handlePan(ZxGesture *gesture)
{
    if (gesture->state() == Qt::GestureStarted) {
        m_tab->setDraggingState(true);
        m_tab->activate();
        return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonPress, nullptr, Qt::LeftButton);
    }
    if (!hasEnded(gesture))
        return false;
    m_tab->setDraggingState(false);
    return sendSynthesizedMouseEvent(gesture, QEvent::MouseButtonRelease, nullptr, Qt::LeftButton);
}
