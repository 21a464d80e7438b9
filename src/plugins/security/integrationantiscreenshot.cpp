#include "integrationantiscreenshot.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izsecuritycontrolmgr.h"
#include "os/x11/windows.h"
#include "util/settings/log.h"
#include "zrt/product.h"

#include <QVariantMap>
#include <QWidget>
#include <QWindow>

namespace {

constexpr auto Kind = IZSecurityControlMgr::ScreenCaptureController;

bool isShellless()
{
    return zrt::product::isDrovShelllessMode(false);
}

} // namespace

IntegrationAntiScreenshot *IntegrationAntiScreenshot::instance()
{
    static IntegrationAntiScreenshot controller;
    return &controller;
}

IZSecurityControlMgr *IntegrationAntiScreenshot::securityControlMgr()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    IZSecurityControlMgr *manager = cloud ? cloud->getSecurityControlMgr() : nullptr;
    if (!manager || !manager->isActive(Kind))
        return nullptr;
    return manager;
}

bool IntegrationAntiScreenshot::applyBySecurityControl(IZSecurityControlMgr *manager, qint64 top, bool on)
{
    if (!manager)
        return false;
    QWindow *window = QWindow::fromWinId(WId(top));
    QWidget *widget = window ? QWidget::find(window->winId()) : nullptr;
    if (!widget)
        return false;
    if (const auto controller = manager->windowController(Kind, widget)) {
        controller->setProperties(QVariantMap{{"SeccontrolDoc", on}});
        return true;
    }
    const int flags = on ? IZSecurityControlMgr::CaptureProtect : IZSecurityControlMgr::CaptureRelease;
    return manager->applyWindowRule(Kind, widget, flags, 0);
}

void IntegrationAntiScreenshot::protectWindow(IZSecurityControlMgr *manager, qint64 top)
{
    if (applyBySecurityControl(manager, top, true))
        return;
    // The protection is kept in the books all the same, so that the releases that follow stay balanced.
    if (!os::setWindowDisplayAffinity(os::WindowId(top), os::DisplayAffinity::ExcludeFromCapture))
        writeLogWarning(QStringLiteral("window 0x%1 cannot be excluded from screen capture").arg(top, 0, 16),
                        QStringLiteral("IntegrationAntiScreenshot::protectWindow"));
}

void IntegrationAntiScreenshot::releaseWindow(IZSecurityControlMgr *manager, qint64 top)
{
    if (!applyBySecurityControl(manager, top, false))
        os::setWindowDisplayAffinity(os::WindowId(top), os::DisplayAffinity::None);
}

void IntegrationAntiScreenshot::setProtected(qint64 windowId, bool protect)
{
    if (!windowId || isShellless())
        return;
    // The document's own parent is the container that embeds it; the main window is the top level above it.
    const qint64 top = qint64(os::topLevelWindow(os::WindowId(windowId)));
    if (!top || top == windowId)
        return;
    IZSecurityControlMgr *manager = securityControlMgr();
    const auto entry = m_protectedWindows.find(top);
    if (protect) {
        if (entry != m_protectedWindows.end()) {
            entry->second.insert(windowId);
            return;
        }
        protectWindow(manager, top);
        m_protectedWindows[top] = {windowId};
        return;
    }
    if (entry != m_protectedWindows.end()) {
        entry->second.erase(windowId);
        if (!entry->second.empty())
            return;
        m_protectedWindows.erase(entry);
    }
    releaseWindow(manager, top);
}

bool IntegrationAntiScreenshot::event(QEvent *event)
{
    if (event->type() == RefreshEvent)
        recheck();
    return true;
}

void IntegrationAntiScreenshot::recheck()
{
    if (isShellless() || m_protectedWindows.empty())
        return;
    IZSecurityControlMgr *manager = securityControlMgr();
    ProtectedWindows additions;
    for (auto entry = m_protectedWindows.begin(); entry != m_protectedWindows.end();) {
        const qint64 top = entry->first;
        // A main window that has gone takes its protection with it.
        if (!os::isWindow(os::WindowId(top))) {
            entry = m_protectedWindows.erase(entry);
            continue;
        }
        WindowSet &windows = entry->second;
        for (auto window = windows.begin(); window != windows.end();) {
            const auto id = os::WindowId(*window);
            const qint64 newTop = os::isWindow(id) ? qint64(os::topLevelWindow(id)) : 0;
            if (newTop == top) {
                ++window;
                continue;
            }
            // Moved with its page into another main window: that one is protected now.
            if (newTop && newTop != *window) {
                if (const auto moved = m_protectedWindows.find(newTop); moved != m_protectedWindows.end()) {
                    moved->second.insert(*window);
                } else {
                    WindowSet &added = additions[newTop];
                    if (added.empty())
                        protectWindow(manager, newTop);
                    added.insert(*window);
                }
            }
            window = windows.erase(window);
        }
        if (windows.empty()) {
            releaseWindow(manager, top);
            entry = m_protectedWindows.erase(entry);
        } else {
            ++entry;
        }
    }
    for (auto &[top, windows] : additions)
        m_protectedWindows[top].insert(windows.begin(), windows.end());
}
