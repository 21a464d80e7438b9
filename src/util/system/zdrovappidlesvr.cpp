#include "zdrovappidlesvr.h"

#include "os/x11/userinput.h"
#include "os/x11/windowmessages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

// Pointer moves and window messages come in streams, and begin a new period only now and then.
constexpr IDLE_DELAYPLAN PointerPlan{100, 15};
constexpr IDLE_DELAYPLAN MessagePlan{2000, 50};

/// What the window system does to the program's windows, besides the user's input.
bool isWindowEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Leave:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        return true;
    default:
        return false;
    }
}

/// The toolkit hands these to the window as events of its own making.
bool isDragOrComposedText(QEvent::Type type)
{
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

ZDrovAppIdleSvr *ZDrovAppIdleSvr::s_instance = nullptr;

ZDrovAppIdleSvr::ZDrovAppIdleSvr(QObject *parent)
    : IZAppIdleSvr(parent)
{
}

ZDrovAppIdleSvr::~ZDrovAppIdleSvr()
{
    // The filters leave with this object; a later service that is started takes the watch over.
    if (s_instance == this)
        s_instance = nullptr;
}

void ZDrovAppIdleSvr::registerItem(QObject *item, bool visibleOnly)
{
    unregisterItem(item);
    m_updateQueue.push_back({item, visibleOnly, 0});
}

void ZDrovAppIdleSvr::unregisterItem(QObject *item)
{
    const auto isItemOrGone = [item](const tagItem &entry) { return !entry.object || entry.object == item; };
    m_updateQueue.remove_if(isItemOrGone);
    m_doneQueue.remove_if(isItemOrGone);
}

void ZDrovAppIdleSvr::start()
{
    if (m_running)
        return;
    construct();
    m_running = true;
}

void ZDrovAppIdleSvr::construct()
{
    // One service watches the event loop; a second one started beside it would serve items twice per wait.
    m_elapsed.start();
    if (s_instance)
        return;
    s_instance = this;
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &ZDrovAppIdleSvr::doIdleLoop);
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void ZDrovAppIdleSvr::resetIdle(const IDLE_DELAYPLAN *plan)
{
    // Activity of a delayed plan that comes before its delay has passed is dropped, not kept for later, so no timer
    // is needed to reset when the delay ends.
    const bool delayed = plan && plan->delay >= 1 && plan->count >= 1;
    if (m_doneQueue.empty() || (delayed && m_elapsed.elapsed() < plan->delay))
        return;
    m_updateQueue.splice(m_updateQueue.end(), m_doneQueue);
    m_base += std::exchange(m_span, 0);
    m_elapsed.start();
}

void ZDrovAppIdleSvr::doIdleLoop()
{
    if (!m_running || isUpdateQueueEmpty())
        return;
    doIdle();
    // The loop must come round again, for the other items or for what this one has posted.
    QAbstractEventDispatcher::instance()->wakeUp();
}

void ZDrovAppIdleSvr::doIdle()
{
    if (isUpdateQueueEmpty())
        return;
    const tagItem item = m_updateQueue.front();
    if (!item.object) {
        m_updateQueue.pop_front();
        return;
    }

    const QScopedValueRollback nesting(m_depth, m_depth + 1);
    ZIdleEvent event(qMax(0, item.stamp - m_base), m_depth);
    if (needIdleEvent(item))
        QCoreApplication::sendEvent(item.object, &event);

    // The item may have registered or unregistered items.
    if (isUpdateQueueEmpty() || m_updateQueue.front().object != item.object)
        return;
    if (!event.finished) {
        m_updateQueue.front().stamp = m_base + event.index + 1;
        m_span = qMax(m_span, event.index + 1);
    }
    std::list<tagItem> &destination = event.finished ? m_doneQueue : m_updateQueue;
    destination.splice(destination.end(), m_updateQueue, m_updateQueue.begin());
}

bool ZDrovAppIdleSvr::needIdleEvent(const tagItem &item)
{
    if (!item.visibleOnly)
        return true;
    if (const auto *widget = qobject_cast<QWidget *>(item.object))
        return widget->isWindow() || (widget->parentWidget() && widget->parentWidget()->isVisible());
    for (QObject *ancestor = item.object; ancestor; ancestor = ancestor->parent()) {
        if (const auto *widget = qobject_cast<QWidget *>(ancestor))
            return widget->isVisible();
    }
    return false;
}

bool ZDrovAppIdleSvr::eventFilter(QObject *, QEvent *event)
{
    if (isDragOrComposedText(event->type())) {
        resetIdle(nullptr);
        return false;
    }
    // What the program does to its own widgets is no activity, or an item could keep itself due for ever.
    if (!event->spontaneous())
        return false;
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::NonClientAreaMouseMove) {
        const QPoint position = static_cast<QMouseEvent *>(event)->globalPos();
        if (std::exchange(m_lastPointerPosition, position) != position)
            resetIdle(&PointerPlan);
    } else if (dynamic_cast<const QInputEvent *>(event) || isWindowEvent(event->type())) {
        resetIdle(nullptr);
    }
    return false;
}

bool ZDrovAppIdleSvr::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    // A press that the frame of a window takes, on its caption or an edge, never reaches the event filters.
    if (os::isUserPressOrRelease(eventType, message)) {
        resetIdle(nullptr);
        return false;
    }
    const os::WindowMessage *received = os::windowMessage(eventType, message);
    if (received && received->message != os::CopyDataMessage)
        resetIdle(&MessagePlan);
    return false;
}
