/*
 * Turns the touch events of a widget into tap, press-and-hold and pan gestures. A touch starts as
 * a possible tap, becomes a hold when the timer fires first, or a pan when the finger first moves
 * too far; deliver() passes the steps to the filters. registerRecognizers() has to run before
 * enableGesture(), which otherwise does nothing. It also installs an application-wide watcher,
 * from which the static queries learn whether a finger or the mouse was used last.
 */
#include "zxgesturesink.h"

#include "zxgesturefilter.h"
#include "zxgesturerippleeffectmanager.h"

#include <QApplication>
#include <QScroller>
#include <QStyleHints>
#include <QTouchEvent>

#include <algorithm>

namespace {

// Remembers whether the user last used a finger or the mouse.
class InputModeWatcher : public QObject
{
public:
    using QObject::QObject;

    bool touch = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::TouchBegin) {
            const QTouchDevice *device = static_cast<QTouchEvent *>(event)->device();
            // Touchpads send TouchBegin too, but they move a pointer and so count as a mouse here.
            touch = device && device->type() == QTouchDevice::TouchScreen;
        } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            // Mouse events synthesized from a touch must not count, or a tap would switch the mode
            // back to mouse.
            if (static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventNotSynthesized)
                touch = false;
        }
        return false;
    }
};

// The application owns the watcher; the pointer turns null with it, and touch then reads as
// disabled.
QPointer<InputModeWatcher> inputModeWatcher;

} // namespace

ZxGestureSink::ZxGestureSink(QWidget *widget)
    : QObject(widget)
{
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, &ZxGestureSink::startHold);
}

ZxGestureSink *ZxGestureSink::find(const QObject *widget)
{
    // Searching deeper could return the sink of a nested widget instead of this widget's own.
    return widget ? widget->findChild<ZxGestureSink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ZxGestureSink *ZxGestureSink::ensure(QWidget *widget)
{
    ZxGestureSink *sink = find(widget);
    return sink ? sink : new ZxGestureSink(widget);
}

void ZxGestureSink::registerRecognizers()
{
    if (inputModeWatcher)
        return;
    inputModeWatcher = new InputModeWatcher(qApp);
    qApp->installEventFilter(inputModeWatcher);
}

bool ZxGestureSink::isTouchEnabled()
{
    return inputModeWatcher;
}

bool ZxGestureSink::isLastInputTouch()
{
    return inputModeWatcher && inputModeWatcher->touch;
}

bool ZxGestureSink::ignoreSystemSynthesizedMouseEvent(const QObject *receiver)
{
    const ZxGestureSink *sink = isLastInputTouch() ? find(receiver) : nullptr;
    return sink && sink->takesTouches();
}

bool ZxGestureSink::ignoreSynthesizedMouseMoveForHoverState(const QObject *receiver)
{
    return ignoreSystemSynthesizedMouseEvent(receiver);
}

bool ZxGestureSink::ignoreHoverState(const QObject *)
{
    return isLastInputTouch();
}

void ZxGestureSink::enableGesture(ZxGesture::Types types)
{
    if (!isTouchEnabled())
        return;
    m_types |= types;
    if (types & ZxGesture::Scroll)
        QScroller::grabGesture(widget(), QScroller::TouchGesture);
    // Scrolling alone is left to QScroller and needs no filter here. Repeated calls are harmless,
    // because Qt moves an already installed filter instead of adding it twice.
    if (takesTouches()) {
        widget()->setAttribute(Qt::WA_AcceptTouchEvents);
        widget()->installEventFilter(this);
    }
}

void ZxGestureSink::disableGesture(ZxGesture::Types types)
{
    if (m_types & types & ZxGesture::Scroll)
        QScroller::ungrabGesture(widget());
    // The event filter stays installed; eventFilter() lets touches pass once no type that needs
    // them is left.
    m_types &= ~types;
}

void ZxGestureSink::installFilter(std::shared_ptr<IZLiteGestureFilter> filter)
{
    if (filter)
        m_filters.push_back(std::move(filter));
}

void ZxGestureSink::setAttribute(int attribute, bool on)
{
    if (on)
        m_attributes.insert(attribute);
    else
        m_attributes.remove(attribute);
}

bool ZxGestureSink::testAttribute(int attribute) const
{
    return m_attributes.contains(attribute);
}

QWidget *ZxGestureSink::widget() const
{
    return static_cast<QWidget *>(parent());
}

bool ZxGestureSink::takesTouches() const
{
    return m_types & (ZxGesture::Tap | ZxGesture::PressAndHold | ZxGesture::Pan);
}

bool ZxGestureSink::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool isTouch = type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd
                         || type == QEvent::TouchCancel;
    if (!isTouch || !takesTouches())
        return false;

    const auto &points = static_cast<QTouchEvent *>(event)->touchPoints();
    // A second finger cancels the gesture. Lifting it again does not revive anything: m_running is
    // empty and m_mayBeTap false until the next TouchBegin.
    if (type == QEvent::TouchCancel || points.size() != 1)
        endTouch(Qt::GestureCanceled);
    else if (type == QEvent::TouchBegin)
        beginTouch(points.first().screenPos().toPoint());
    else if (type == QEvent::TouchUpdate)
        moveTouch(points.first().screenPos().toPoint());
    else
        endTouch(Qt::GestureFinished);
    // Qt sends the updates and the end of a touch only to a receiver that accepted its beginning.
    event->accept();
    return true;
}

void ZxGestureSink::beginTouch(const QPoint &globalPos)
{
    QWidget *child = widget()->childAt(widget()->mapFromGlobal(globalPos));
    m_target = child ? child : widget();
    m_startPos = m_pos = globalPos;
    m_running.reset();
    m_mayBeTap = true;
    if (m_types & ZxGesture::PressAndHold)
        m_holdTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void ZxGestureSink::moveTouch(const QPoint &globalPos)
{
    if (m_running) {
        m_pos = globalPos;
        deliver(*m_running, Qt::GestureUpdated);
        return;
    }
    // The limit itself still belongs to the tap: with a drag distance of 10, a move by (6, 4)
    // changes nothing, while one by (6, 5) ends the tap and the wait for a hold, even if pans are
    // not enabled.
    if (!m_mayBeTap || (globalPos - m_startPos).manhattanLength() <= QApplication::startDragDistance())
        return;
    m_mayBeTap = false;
    m_holdTimer.stop();
    if (m_types & ZxGesture::Pan) {
        // m_pos is still where the finger came down, so the pan starts there; the distance moved
        // so far shows up with the next update.
        m_running = ZxGesture::Pan;
        deliver(ZxGesture::Pan, Qt::GestureStarted);
    }
}

void ZxGestureSink::endTouch(Qt::GestureState state)
{
    m_holdTimer.stop();
    // Both states are cleared before anything is delivered, since a handler may destroy this sink.
    const bool tapped = std::exchange(m_mayBeTap, false) && state == Qt::GestureFinished;
    if (const auto running = std::exchange(m_running, std::nullopt)) {
        ZxGestureRippleEffectManager::instance()->closeRipple();
        deliver(*running, state);
    } else if (tapped && (m_types & ZxGesture::Tap)) {
        // Only the lifted finger tells a tap from the other gestures, so both steps come at once.
        const QPointer<ZxGestureSink> alive(this);
        deliver(ZxGesture::Tap, Qt::GestureStarted);
        if (alive)
            deliver(ZxGesture::Tap, Qt::GestureFinished);
    }
}

void ZxGestureSink::startHold()
{
    // From here on lifting the finger finishes the hold instead of making a tap, and moves arrive
    // as updates of the hold.
    m_mayBeTap = false;
    m_running = ZxGesture::PressAndHold;
    const bool blocked = std::any_of(m_filters.begin(), m_filters.end(),
                                     [this](const auto &filter) { return filter->blocksPressAndHoldAt(m_pos); });
    // A blocking filter suppresses only the circle; the gesture itself is still delivered.
    if (!blocked)
        ZxGestureRippleEffectManager::instance()->showRipple(ZxGestureRippleEffectManager::LongPressRipple, m_pos,
                                                             m_target);
    deliver(ZxGesture::PressAndHold, Qt::GestureStarted);
}

void ZxGestureSink::deliver(ZxGesture::Type type, Qt::GestureState state)
{
    // The gesture may close the widget, and this sink with it.
    ZxGesture gesture(type, state, widget(), m_target, m_pos);
    // The copy keeps the filters alive and the loop valid if a handler destroys the sink or
    // installs another filter.
    const auto filters = m_filters;
    for (const auto &filter : filters) {
        if (filter->handleGesture(&gesture))
            return;
    }
    // Filters synthesize presses and releases themselves, but leave the moves of a pan to us.
    if (filters.empty() || (type == ZxGesture::Pan && state == Qt::GestureUpdated))
        ZxGestureFilter().onUnifiedGesture(&gesture);
}
