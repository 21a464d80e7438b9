/*
 * Reports to the window's dock-panel utility when panels are shown, how long they stayed visible
 * and what size they were given. The event filter installed on a panel passes its show, hide and
 * resize events to the handlers here, which find the panel's entry by its id. Showing stores a
 * time stamp that hiding later reads. Resizing starts a delayed report that ends in timerEvent,
 * which also serves the plug-in load time-out.
 */
#include "zdrovdockcontainerwidget.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovdockpanel.h"

#include <QDateTime>
#include <QTimerEvent>

namespace {

// In milliseconds. It is used with a very coarse timer, which Qt keeps only to the second, so the
// delay is approximate.
constexpr int ResizeReportDelay = 500;

} // namespace

ZDrovDockPanelUtility *ZDrovDockContainerWidget::utility() const
{
    if (!drovApp)
        return nullptr;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    return window ? window->getDockPanelUtility() : nullptr;
}

ZDrovSubPage *ZDrovDockContainerWidget::statisticsSubPage(ZDrovDockPanelUtility **dock) const
{
    if (!drovApp)
        return nullptr;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    *dock = window ? window->getDockPanelUtility() : nullptr;
    // The tab bar is looked up only if there is a utility, so a non-null result guarantees that
    // *dock is set. The reverse does not hold, and without an application *dock is not written at
    // all, hence the null that callers start with.
    ZDrovTabBar *tabBar = *dock ? window->tabBar() : nullptr;
    ZDrovTab *tab = tabBar ? tabBar->currentTab() : nullptr;
    return tab ? tab->subPage() : nullptr;
}

void ZDrovDockContainerWidget::onDockPanelShow(ZDrovDockPanel *panel)
{
    const QSharedPointer<DockPanelInfo> info = panel ? panelInfoById(panel->getId()) : nullptr;
    ZDrovDockPanelUtility *dock = nullptr;
    ZDrovSubPage *subPage = info ? statisticsSubPage(&dock) : nullptr;
    if (!subPage)
        return;
    info->lastShownTime = QDateTime::currentMSecsSinceEpoch();
    dock->postDockPanelShowEvent(info->panelType, subPage);
}

void ZDrovDockContainerWidget::onDockPanelHide(ZDrovDockPanel *panel)
{
    const QSharedPointer<DockPanelInfo> info = panel ? panelInfoById(panel->getId()) : nullptr;
    ZDrovDockPanelUtility *dock = info ? utility() : nullptr;
    // A panel that was never shown has been shown for no time at all.
    if (!dock || info->lastShownTime == 0)
        return;
    // Shown at 10000 and hidden at 12500 gives 2500 ms.
    const qint64 duration = QDateTime::currentMSecsSinceEpoch() - info->lastShownTime;
    writeLogInfo(
        QStringLiteral("Panel last shown timestamp: %1ms, duration: %2ms.").arg(info->lastShownTime).arg(duration),
        QStringLiteral("ZDrovDockContainerWidget::onDockPanelHide"));
    dock->postDockPanelDurationEvent(info->panelType, duration);
}

void ZDrovDockContainerWidget::onDockPanelResize(ZDrovDockPanel *panel)
{
    const QSharedPointer<DockPanelInfo> info = panel ? panelInfoById(panel->getId()) : nullptr;
    if (!info)
        return;
    // A burst of resizes is reported once, after the last of them.
    if (info->resizeTimerId > 0) {
        // The old id leaves the map before the new one enters, so a panel has at most one pending
        // report. Resizes at 0, 200 and 400 ms lead to a single report, timed from the one at 400.
        m_resizeTimers.remove(info->resizeTimerId);
        killTimer(info->resizeTimerId);
    }
    info->resizeTimerId = startTimer(ResizeReportDelay, Qt::VeryCoarseTimer);
    m_resizeTimers.insert(info->resizeTimerId, info);
}

void ZDrovDockContainerWidget::onDockPanelResizeTimerTimeOut(QSharedPointer<DockPanelInfo> info)
{
    ZDrovDockPanelUtility *dock = nullptr;
    // The panel is tested again because time has passed since the resize. Its size is read only
    // now, so the report carries the final one.
    ZDrovSubPage *subPage = info && info->panel ? statisticsSubPage(&dock) : nullptr;
    if (subPage)
        dock->postDockPanelResizeEvent(info->panelType, subPage, info->panel->size());
}

bool ZDrovDockContainerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the separator's own painting from running over what was drawn here.
    if (event->type() == QEvent::Paint && watched == m_separator && paintSeparator(m_separator))
        return true;
    auto *panel = qobject_cast<ZDrovDockPanel *>(watched);
    // Panels not yet listed in m_panelInfos are ignored, which covers events that arrive while
    // createDockPanel is still adding one.
    if (panel && !panel->getId().isEmpty() && panelInfoById(panel->getId())) {
        switch (event->type()) {
        case QEvent::Show:
            onDockPanelShow(panel);
            break;
        case QEvent::Hide:
            onDockPanelHide(panel);
            break;
        case QEvent::Resize:
            onDockPanelResize(panel);
            break;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void ZDrovDockContainerWidget::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == m_loadTimerId) {
        // Timers from startTimer repeat until killed, so both kinds are stopped at their first
        // tick. Their ids are reset before the handlers run, so that no later code kills a number
        // that Qt has given out again.
        killTimer(id);
        m_loadTimerId = 0;
        onLoadPluginTimeOut();
    } else if (m_resizeTimers.contains(id)) {
        const QSharedPointer<DockPanelInfo> info = m_resizeTimers.take(id);
        killTimer(id);
        info->resizeTimerId = 0;
        onDockPanelResizeTimerTimeOut(info);
    }
    QDockWidget::timerEvent(event);
}
