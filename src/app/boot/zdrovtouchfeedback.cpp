#include "zdrovtouchfeedback.h"

#include "dozovov/input/izpopuptouchhandler.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/input/zxgesturerippleeffectmanager.h"
#include "dozovov/input/zxgesturesink.h"
#include "dozovov/theme/zlitestyle.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTouchEvent>

namespace {

constexpr int RippleDelayMs = 200;

ZxGestureRippleEffectManager *ripples()
{
    return ZxGestureRippleEffectManager::instance();
}

bool hasLeftItsPlace(const QTouchEvent::TouchPoint &point)
{
    return (point.screenPos() - point.startScreenPos()).manhattanLength()
           > ZLiteStyle::dpiScaled(2 * QApplication::startDragDistance());
}

bool opensPopup(const QWidget *widget, const QWidget *popup)
{
    const auto *pushButton = qobject_cast<const QPushButton *>(widget);
    const auto *toolButton = qobject_cast<const QToolButton *>(widget);
    return widget == popup->parentWidget() || (pushButton && pushButton->menu() == popup)
           || (toolButton && toolButton->menu() == popup);
}

IZPopupTouchHandler::PopupTouchResult verdictOn(QWidget *popup, QWidget *target, QPoint globalPos)
{
    for (QWidget *widget = target; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (IZPopupTouchHandler *handler = IZPopupTouchHandler::get(widget)) {
            if (const auto result = handler->handleTouchForPopup({globalPos, popup}); result.handled)
                return result;
        }
    }
    // The opener gets this touch as a click, and would open the pop-up again.
    IZPopupTouchHandler::PopupTouchResult result;
    result.closePopup = !target || target->testAttribute(Qt::WA_AcceptTouchEvents) || !opensPopup(target, popup);
    return result;
}

bool handleTouchEventForPopup(QTouchEvent *event)
{
    const QPoint globalPos = event->touchPoints().first().screenPos().toPoint();
    const QPointer<QWidget> target = QApplication::widgetAt(globalPos);
    bool passOn = true;
    const QWidget *previous = nullptr;
    while (const QPointer<QWidget> popup = QApplication::activePopupWidget()) {
        if (popup == previous || popup->frameGeometry().contains(globalPos))
            break;
        previous = popup;
        const auto verdict = verdictOn(popup, target, globalPos);
        passOn = passOn && verdict.passOn;
        if (!popup || !verdict.closePopup
            || ZLiteGestureSupport::testGestureAttribute(popup, ZLiteGestureSupport::KeepPopupOnOutsideTouch)
            || !popup->close()) {
            break;
        }
    }
    if (!passOn)
        event->ignore();
    return !passOn;
}

} // namespace

ZDrovTouchFeedback::ZDrovTouchFeedback()
{
    m_rippleTimer.setSingleShot(true);
    QObject::connect(&m_rippleTimer, &QTimer::timeout, [this] { showRipple(); });
}

bool ZDrovTouchFeedback::filter(QTouchEvent *event)
{
    if (event->type() != QEvent::TouchBegin) {
        handleTouchEventForRipple(event);
        return false;
    }
    if (event->touchPoints().isEmpty() || (event->device() && event->device()->type() == QTouchDevice::TouchPad))
        return false;

    m_lastTouchPos = event->touchPoints().first().screenPos().toPoint();
    m_lastTouchWidget = QApplication::widgetAt(m_lastTouchPos);
    ripples()->setLastTargetInfo(m_lastTouchWidget, m_lastTouchPos);
    handleTouchEventForRipple(event);
    return handleTouchEventForPopup(event);
}

void ZDrovTouchFeedback::handleTouchEventForRipple(const QTouchEvent *event)
{
    if (!ZxGestureSink::isTouchEnabled() || !ripples()->isTapRippleEnabled())
        return;
    const QList<QTouchEvent::TouchPoint> &points = event->touchPoints();
    if (event->type() == QEvent::TouchUpdate) {
        if (points.size() > 1 || (points.size() == 1 && hasLeftItsPlace(points.first())))
            cancelRipple();
        return;
    }

    const bool begins = event->type() == QEvent::TouchBegin;
    ripples()->setPressed(begins);
    if (event->type() == QEvent::TouchEnd && m_rippleTimer.isActive()) {
        // A tap that is over before its ripple was due still gets one.
        stopRippleTimer();
        showRipple();
        QTimer::singleShot(0, &m_rippleTimer, [] { ripples()->closeRipple(); });
        return;
    }
    cancelRipple();
    if (begins && points.size() == 1 && m_lastTouchWidget)
        m_rippleTimer.start(RippleDelayMs);
}

void ZDrovTouchFeedback::showRipple() const
{
    if (m_lastTouchWidget)
        ripples()->showRipple(ZxGestureRippleEffectManager::TapRipple, m_lastTouchPos, m_lastTouchWidget);
}

void ZDrovTouchFeedback::cancelRipple()
{
    stopRippleTimer();
    ripples()->closeRipple();
}
