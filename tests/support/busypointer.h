#pragma once

#include "support/desktop.h"
#include "support/peer.h"
#include "support/screencursor.h"

#include <QCursor>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

// What the pointer over this program's windows shows while the windows' thread is held up.

namespace test {

/// The cursors that the screen shows while \a work runs, as another thread sees them.
inline QSet<quint32> cursorsShownWhile(const std::function<void()> &work)
{
    std::atomic<bool> working{true};
    QSet<quint32> shown;
    std::thread watcher([&] {
        const ScreenCursor watched;
        while (working)
            shown.insert(watched.serial());
    });
    work();
    working = false;
    watcher.join();
    return shown;
}

/// Shows \a window, 300 by 200, and moves the pointer over it, so that the screen shows the cursors of this program's
/// windows; whether the window came and the pointer stands on it.
inline bool showUnderThePointer(QWidget &window)
{
    window.resize(300, 200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    movePointer(window.geometry().center());
    return QTest::qWaitFor([&window] { return window.geometry().contains(QCursor::pos()); }, Patience);
}

} // namespace test
