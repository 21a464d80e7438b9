#include "os/busypointer.h"

#include <QGuiApplication>
#include <QThread>
#include <QVector>
#include <QWindow>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <xcb/xcb.h>

namespace os {

namespace {

/// The X cursor font's watch, and the mask beside it.
constexpr quint16 WatchGlyph = 150;

/// Gives the windows the cursor font's watch on a connection of its own, as the toolkit's is held by the waiting
/// thread; the windows keep it when the connection closes.
void showWatch(const QVector<xcb_window_t> &windows)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const xcb_font_t font = xcb_generate_id(connection);
        xcb_open_font(connection, font, 6, "cursor");
        const xcb_cursor_t cursor = xcb_generate_id(connection);
        xcb_create_glyph_cursor(connection, cursor, font, font, WatchGlyph, WatchGlyph + 1, 0, 0, 0, 0xFFFF, 0xFFFF,
                                0xFFFF);
        for (const xcb_window_t window : windows)
            xcb_change_window_attributes(connection, window, XCB_CW_CURSOR, &cursor);
        xcb_free_cursor(connection, cursor);
        xcb_close_font(connection, font);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
}

/// The waits of the thread of the windows, one at a time, and the thread that watches them. It is never destroyed:
/// the thread waits on it until the process ends.
struct SharedWatch
{
    std::mutex mutex;
    std::condition_variable changed;
    /// The number of the wait under way; 0 when there is none.
    quint64 wait = 0;
    quint64 lastWait = 0;
    /// The wait for which the pointer was made busy.
    quint64 shownFor = 0;
    std::chrono::steady_clock::time_point due;
    QVector<xcb_window_t> windows;
    bool watching = false;
    /// Whether the thread waits for a wait to begin. Otherwise it looks again when the one it times is due, which
    /// comes before that of any later wait: the waits tell it nothing then, and cost it no wake-up.
    bool idle = false;
};

SharedWatch &sharedWatch()
{
    static auto *watch = new SharedWatch;
    return *watch;
}

void watchWaits(SharedWatch &watch)
{
    std::unique_lock lock(watch.mutex);
    for (;;) {
        watch.idle = true;
        watch.changed.wait(lock, [&watch] { return watch.wait != 0 && watch.shownFor != watch.wait; });
        watch.idle = false;
        const quint64 wait = watch.wait;
        if (watch.changed.wait_until(lock, watch.due, [&watch, wait] { return watch.wait != wait; }))
            continue;
        // Under the lock, so that the end of the wait gives the windows their own pointers after this.
        showWatch(watch.windows);
        watch.shownFor = wait;
    }
}

} // namespace

HeldBusyPointer::HeldBusyPointer(int afterMs)
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QVector<xcb_window_t> windows;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->isVisible())
            windows.append(xcb_window_t(window->winId()));
    }
    if (windows.isEmpty())
        return;
    SharedWatch &watch = sharedWatch();
    const std::lock_guard lock(watch.mutex);
    if (watch.wait != 0)
        return;
    if (!watch.watching) {
        try {
            std::thread(watchWaits, std::ref(watch)).detach();
            watch.watching = true;
        } catch (const std::system_error &) {
            // Where the system allows no further thread the wait goes on all the same, without the pointer.
            return;
        }
    }
    m_wait = ++watch.lastWait;
    watch.wait = m_wait;
    watch.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(afterMs);
    watch.windows = windows;
    if (watch.idle)
        watch.changed.notify_one();
}

HeldBusyPointer::~HeldBusyPointer()
{
    if (!m_wait)
        return;
    SharedWatch &watch = sharedWatch();
    bool shown = false;
    {
        const std::lock_guard lock(watch.mutex);
        shown = watch.shownFor == m_wait;
        watch.wait = 0;
    }
    // The toolkit gives each window its own pointer again as an override ends.
    if (shown) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace os
