#include "zdrovwindowtool.h"

#include "zdrovwindowinfoitem.h"

#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"

#include <QThread>
#include <QWidget>

namespace {

constexpr int MinTopmostIntervalMs = 60'000;
constexpr int MinVisibilityDelayMs = 10;
constexpr int DefaultVisibilityDelayMs = 1000;
constexpr int MaxVisibilityDelayMs = 10'000;

int topmostInterval()
{
    static const int interval = ZDrovCommonSettings().value("checkTopmostStateIntervalDelay", 0).toInt();
    return interval;
}

bool isTopmostCheckEnabled()
{
    return topmostInterval() >= MinTopmostIntervalMs;
}

QString toHex(qint64 value)
{
    return QString::number(value, 16);
}

QString toText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

ZDrovWindowTool::ZDrovWindowTool(QObject *parent)
    : QObject(parent)
{
    if (!isTopmostCheckEnabled() || !drovApp)
        return;
    m_topmostTimer.setInterval(topmostInterval());
    connect(&m_topmostTimer, &QTimer::timeout, this, &ZDrovWindowTool::onCheckTopmostState);
    connect(drovApp, &ZDrovApplication::lastMainWindowAboutToClose, this,
            &ZDrovWindowTool::onLastMainWindowAboutToClose);
    connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZDrovWindowTool::onFirstMainwindowShown);
}

void ZDrovWindowTool::enforceForegroundStatus(qint64 windowId, const QString &source)
{
    if (windowId == 0 || source.isEmpty())
        return;
    const QString context = QStringLiteral("ZDrovWindowTool::enforceForegroundStatus");
    writeLogInfo(QStringLiteral("win:%1, src:%2").arg(toHex(windowId), source), context);

    // A window of this process, whether it still exists or not, ends it without asking the server about the window.
    const os::WindowId foreground = os::activeWindow();
    if (os::isOwnWindowId(foreground) || !os::isWindow(foreground))
        return;

    // A window manager that refuses to raise an inactive program's window still lets it pass through the top layer.
    const bool tempTop = os::setWindowTopmost(windowId, true);
    const bool restored = os::setWindowTopmost(windowId, false);
    os::raiseWindow(windowId);
    // There is no input to attach and give back, so that cannot fail.
    writeLogInfo(QStringLiteral("win:%1 tempTop-%2, restore-%3, restoreAttach-%4, err-%5, top-%6, src:%7")
                     .arg(toHex(windowId), toText(tempTop), toText(restored), toText(true), toHex(0),
                          toText(os::isWindowTopmost(windowId)), source),
                 context);
}

void ZDrovWindowTool::bringToFront(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    const os::WindowId id = window->internalWinId();
    if (id && os::isWindowVisible(id))
        bringToFront(qint64(id));
    else
        window->activateWindow();
}

void ZDrovWindowTool::bringToFront(qint64 windowId)
{
    const auto id = os::WindowId(windowId);
    if (!id)
        return;
    // The window manager answers a request to activate the window that holds the keyboard by giving the keyboard to
    // the window itself, a moment later: it would take it from the document that has just been handed it. Such a
    // window is active already and only comes forward. The toolkit stamps its own request with the time of the last
    // event that it has read, which may come before the window manager's last change of the focus, as when a launch
    // has just brought another window forward: the server refuses a focus given for such a request.
    if (os::isSameOrInside(os::focusWindow(), id))
        os::raiseWindow(id);
    else if (os::isWindowVisible(id))
        os::activateWindow(id);
}

void ZDrovWindowTool::onCheckTopmostState()
{
    if (!drovApp)
        return;
    const auto windows = drovApp->drovMainWindows();
    for (const ZDrovMainWindow *window : windows) {
        if (!window || !window->isVisible() || window->isMinimized())
            continue;
        const qint64 id = window->winId();
        if (!m_manualTopmost.value(id) && os::isWindowTopmost(id))
            enforceForegroundStatus(id, "checkTopmostState");
    }
}

void ZDrovWindowTool::onFirstMainwindowShown(ZDrovMainWindow *mainWindow)
{
    if (mainWindow && isTopmostCheckEnabled() && !m_topmostTimer.isActive())
        m_topmostTimer.start();
}

void ZDrovWindowTool::onLastMainWindowAboutToClose()
{
    m_topmostTimer.stop();
}

void ZDrovWindowTool::resetManualTopmostStatusFlag(qint64 windowId, bool topmost)
{
    if (windowId != 0 && isTopmostCheckEnabled())
        m_manualTopmost.insert(windowId, topmost);
}

void ZDrovWindowTool::checkWindowVisibilityFlag(qint64 windowId, const QString &source, bool zOrderCheck)
{
    if (windowId == 0 || QThread::currentThread() != thread())
        return;
    ZDrovWindowInfoItem *&item = m_items[windowId];
    if (!item) {
        item = new ZDrovWindowInfoItem(windowId, source, zOrderCheck, this);
        connect(item, &ZDrovWindowInfoItem::visibilityCheckFinished, this,
                &ZDrovWindowTool::onItemVisibilityCheckFinish);
    }
    item->start(visibilityDelay());
}

void ZDrovWindowTool::stopCheckWindowVisibilityFlag(qint64 windowId)
{
    delete m_items.take(windowId);
}

void ZDrovWindowTool::onItemVisibilityCheckFinish()
{
    if (auto *item = qobject_cast<ZDrovWindowInfoItem *>(sender())) {
        m_items.remove(item->windowId());
        item->deleteLater();
    }
}

int ZDrovWindowTool::visibilityDelay()
{
    if (m_visibilityDelay == 0) {
        const int stored =
            ZDrovSettings().value("Application Settings/WinVisCheckDelay", DefaultVisibilityDelayMs).toInt();
        m_visibilityDelay = qBound(MinVisibilityDelayMs, stored, MaxVisibilityDelayMs);
    }
    return m_visibilityDelay;
}
