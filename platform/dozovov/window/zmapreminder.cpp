#include "zmapreminder_p.h"

#include "os/x11/windows.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// A window manager maps a window within milliseconds. One that has just started can leave the request unanswered, and
// is reminded for a few seconds.
constexpr int MapPatienceMs = 100;
constexpr int MapReminders = 30;

} // namespace

ZMapReminder::ZMapReminder()
{
    m_check.setInterval(MapPatienceMs);
    QObject::connect(&m_check, &QTimer::timeout, [this] { remind(); });
    qApp->installNativeEventFilter(this);
}

ZMapReminder::~ZMapReminder()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool ZMapReminder::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (m_awaited.isEmpty())
        return false;
    if (const os::WindowId mapped = os::mappedWindow(eventType, message)) {
        for (int i = m_awaited.size() - 1; i >= 0; --i) {
            if (m_awaited[i].window && os::WindowId(m_awaited[i].window->internalWinId()) == mapped)
                m_awaited.remove(i);
        }
    }
    return false;
}

void ZMapReminder::inspect(QObject *receiver, const QEvent *event)
{
    if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType())
        return;
    auto *widget = static_cast<QWidget *>(receiver);
    const Qt::WindowType type = widget->windowType();
    if (!widget->isWindow() || (type != Qt::Dialog && type != Qt::Sheet))
        return;
    for (const Awaited &awaited : qAsConst(m_awaited)) {
        if (awaited.window == widget)
            return;
    }
    m_awaited.append({widget, MapReminders, QDeadlineTimer(MapPatienceMs)});
    if (!m_check.isActive())
        m_check.start();
}

void ZMapReminder::remind()
{
    // A minimised window is left alone: a window manager takes a second request to show it for one to restore it.
    for (int i = m_awaited.size() - 1; i >= 0; --i) {
        Awaited &awaited = m_awaited[i];
        QWidget *const window = awaited.window;
        // A window shown since the last check has had less than a moment.
        if (window && !awaited.due.hasExpired())
            continue;
        // A dialog that the desktop shows in the toolkit's place is never mapped.
        const bool waiting = window && window->isVisible() && !window->isMinimized() && window->internalWinId()
                             && !window->testAttribute(Qt::WA_DontShowOnScreen) && awaited.remindersLeft-- > 0;
        if (!waiting || !os::remindWindowManager(os::WindowId(window->internalWinId())))
            m_awaited.remove(i);
    }
    if (m_awaited.isEmpty())
        m_check.stop();
}
