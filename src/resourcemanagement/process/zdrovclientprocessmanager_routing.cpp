// Keeps the proxies in step with the document processes and with the pages that the main windows show.

#include "zdrovclientprocessmanager.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"

#include <algorithm>

namespace {

constexpr char LogTag[] = "ZDrovClientProcessManager";
constexpr char HandlerLogTag[] = "ZDrovServicesHandler";

} // namespace

void ZDrovClientProcessManager::connectEvents()
{
    using Self = ZDrovClientProcessManager;
    using Host = ZDrovProcessHost;
    const Host *host = drovApp->processHost();
    connect(host, &Host::applicationConnected, this, &Self::on_processHost_applicationConnected);
    connect(host, &Host::applicationDestroyed, this, &Self::on_processHost_applicationDestroyed);
    connect(host, &Host::clientDisconnected, this, &Self::on_processHost_clientDisconnected);
    connect(host, &Host::mainWindowAdded, this, &Self::on_processHost_mainWindowAdded);
    connect(host, &Host::mainWindowDestroyed, this, &Self::on_processHost_mainWindowDestroyed);
    // This one runs the other way: a proxy's applicationProcessExit reaches
    // on_applicationProcessExit(), which adds the page type and passes the exit on to the host
    // through this signal.
    connect(this, &Self::sig_applicationProccessExit, host, &Host::on_applicationProcessExit);
    connect(drovApp, &ZDrovApplication::mainWindowAdded, this, &Self::on_app_mainWindowAdded);
    connect(drovApp, &ZDrovApplication::mainWindowAboutRemove, this, &Self::on_app_mainWindowAboutRemove);
}

void ZDrovClientProcessManager::on_processHost_applicationConnected(int pageType, int desc, const QString &traceparent)
{
    const ZTraceSpanScope span("drov.ZDrovClientProcessManager.on_processHost_applicationConnected", ZTraceKind::Step,
                               traceparent.toUtf8());
    ZxLoggerLite::writeInfo(
        LogTag, QStringLiteral("on_processHost_applicationConnected type:%1 desc:%2").arg(pageType).arg(desc));

    ZDrovClientProcessProxy *proxy = getClientProcessProxy(pageType);
    // setDesc() records the connection id and ends the activity check. onIpcInited() then stops
    // the polling for an early exit, and from there on the end of a launcher's process no longer
    // makes the proxy start a replacement.
    proxy->setDesc(desc);
    proxy->onIpcInited();
    proxy->setStatus(ZDrovClientProcessProxy::StatusRunning);
    if (proxy->prestartType() == ZDrovClientProcessProxy::PreStartByLauncher)
        addFirstContainerPage();
    transmitCommandlineToClient(proxy->type());
}

void ZDrovClientProcessManager::on_processHost_applicationDestroyed(int pageType, bool crash,
                                                                    const QString &traceparent)
{
    // Declared outside the condition so that a span, when there is a traceparent to attach it to,
    // lasts until the handler returns.
    ZTraceSpanScope span;
    if (!traceparent.isEmpty())
        span = ZTraceSpanScope("drov.ZDrovClientProcessManager.on_processHost_applicationDestroyed", ZTraceKind::Step,
                               traceparent.toUtf8());
    ZxLoggerLite::writeInfo(
        LogTag, QStringLiteral("on_processHost_applicationDestroyed type:%1 bCrash:%2 ").arg(pageType).arg(crash));

    ZDrovClientProcessProxy *proxy = getClientProcessProxy(pageType);
    proxy->onApplicationDestroyed(crash);
    // Reset after the proxy has announced the end, so that the next process of this page type does
    // not run addFirstContainerPage() when it connects.
    proxy->setPrestartType(ZDrovClientProcessProxy::PreStartNone);
}

void ZDrovClientProcessManager::on_processHost_clientDisconnected(int desc)
{
    ZxLoggerLite::writeInfo(HandlerLogTag, QStringLiteral("on_processHost_clientDisconnected desch:%1").arg(desc));
    // An announced end has already set desc() to 0, so the search goes by the ghost id. With id 7,
    // setDesc(7) stores 7 in both; onApplicationDestroyed() clears the first, and a disconnect of
    // 7 still matches the second. onProcessExit() and launch() zero the ghost id too, after which
    // a late disconnect finds no proxy.
    ZDrovClientProcessProxy *proxy = findClientProcessProxyByGhostDesc(desc);
    if (!proxy) {
        ZxLoggerLite::writeInfo(LogTag, "on_processHost_clientDisconnected not found process");
        return;
    }
    // Ended in the same statement, the span marks the moment of the disconnect and does not cover
    // the work below.
    if (traceIsInitialized() && !traceIsStopped())
        ZTraceSpanScope("drov.host.clientDisconnected", ZTraceKind::Step, proxy->closeTraceparent()).end();
    // If the process has already ended, this completes the exit that onProcessEnded() put off,
    // without waiting for the drain timer.
    proxy->onApplicationClientDisconnected();
}

void ZDrovClientProcessManager::on_processHost_mainWindowAdded(const QString &appName, qint64 pageId, qint64 wid,
                                                               bool visible, const QString &traceparent)
{
    const ZTraceSpanScope span("drov.ZDrovClientProcessManager.on_processHost_mainWindowAdded", ZTraceKind::Step,
                               traceparent.toUtf8());
    ZxLoggerLite::writeInfo(HandlerLogTag,
                            QStringLiteral("mainWindowAdded appName:%1 pageId:%2 wid:%3 visible:%4")
                                .arg(appName, QString::number(pageId), QString::number(wid), QString::number(visible)));
    // value() yields null for a page type without a proxy and, unlike getClientProcessProxy(),
    // does not make one, so such a window is ignored.
    if (ZDrovClientProcessProxy *proxy = m_proxies.value(ZDrovPage::appNameToPageType(appName)))
        proxy->onClientMainWindowAdded(pageId, wid, visible);
}

void ZDrovClientProcessManager::on_processHost_mainWindowDestroyed(const QString &appName, qint64 wid)
{
    if (ZDrovClientProcessProxy *proxy = m_proxies.value(ZDrovPage::appNameToPageType(appName)))
        proxy->onClientMainWindowDestroyed(wid);
}

void ZDrovClientProcessManager::on_applicationProcessExit(bool crash)
{
    // The proxy's signal carries no page type, so it is taken from the sender. Called directly
    // instead of through a connection, this would emit nothing.
    if (const auto *proxy = qobject_cast<ZDrovClientProcessProxy *>(sender()))
        emit sig_applicationProccessExit(proxy->type(), crash);
}

void ZDrovClientProcessManager::on_app_mainWindowAdded(ZDrovMainWindow *window)
{
    // The reference holds only as long as nothing else is inserted into m_foregrounds.
    Foreground &foreground = m_foregrounds[window];
    foreground.proxy = current();
    // If the same window is announced again, the earlier connection must go, or each page change
    // would be handled twice. On a new entry this does nothing.
    disconnect(foreground.pageChanges);
    if (const ZDrovCentralArea *area = window->centralArea())
        foreground.pageChanges =
            connect(area, &ZDrovCentralArea::currentPageChanged, this,
                    [this, window](ZDrovPage *page) { on_centralArea_currentPageChanged(window, page); });
}

void ZDrovClientProcessManager::on_app_mainWindowAboutRemove(ZDrovMainWindow *window)
{
    // Without the disconnect, a late page change would enter the window in m_foregrounds again
    // through operator[].
    disconnect(m_foregrounds.take(window).pageChanges);
}

void ZDrovClientProcessManager::on_centralArea_currentPageChanged(ZDrovMainWindow *window, ZDrovPage *page)
{
    const bool isDocument = page && ZDrovPage::isDocumentPage(page->type());
    ZDrovClientProcessProxy *shown = isDocument ? getClientProcessProxy(page->type()) : current();
    // The new proxy is stored before the search below, so this window no longer counts as showing
    // the previous one.
    ZDrovClientProcessProxy *previous = std::exchange(m_foregrounds[window].proxy, shown);
    // Switching between two documents of one type ends here, since both share a proxy.
    if (previous == shown)
        return;

    shown->setForeground(true);
    const auto showsPrevious = [previous](const Foreground &foreground) { return foreground.proxy == previous; };
    // Several windows can show pages of one process. If windows A and B both show proxy P and A
    // turns to a shell page, B's entry keeps P in the foreground; P goes to the background when B
    // leaves it too. The previous proxy is null if the window had no entry yet.
    if (previous && std::none_of(m_foregrounds.cbegin(), m_foregrounds.cend(), showsPrevious))
        previous->setForeground(false);
}
