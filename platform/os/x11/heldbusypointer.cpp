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

} // namespace

struct HeldBusyPointer::Watcher
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool shown = false;
    std::thread thread;
};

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
    m_watcher = std::make_unique<Watcher>();
    try {
        m_watcher->thread = std::thread([watcher = m_watcher.get(), windows, afterMs] {
            std::unique_lock lock(watcher->mutex);
            if (watcher->ended.wait_for(lock, std::chrono::milliseconds(afterMs), [watcher] { return watcher->done; }))
                return;
            showWatch(windows);
            watcher->shown = true;
        });
    } catch (const std::system_error &) {
        // Where the system allows no further thread the wait goes on all the same, without the pointer.
        m_watcher.reset();
    }
}

HeldBusyPointer::~HeldBusyPointer()
{
    if (!m_watcher)
        return;
    {
        const std::lock_guard lock(m_watcher->mutex);
        m_watcher->done = true;
    }
    m_watcher->ended.notify_one();
    m_watcher->thread.join();
    // The toolkit gives each window its own pointer again as an override ends.
    if (m_watcher->shown) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace os
