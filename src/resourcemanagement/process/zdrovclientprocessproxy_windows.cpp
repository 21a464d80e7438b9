// Pairs the top-level windows of a document process with the pages that host them.

#include "zdrovclientprocessproxy.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovardosubpages.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowmessages.h"
#include "pages/close/zdrovclosehandler.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientmainwindowproxy.h"
#include "startup/core/zdrovstartup.h"
#include "util/system/shellmessages.h"
#include "util/system/windowmessage.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <algorithm>

namespace {

constexpr char HandlerLogTag[] = "ZDrovServicesHandler";
/// The page id of a window that no page asked for.
constexpr qint64 AnyPage = 0;

// The page's address, as wide as a pointer: a page id cut to 32 bits could name two pages at once. The process hands
// it back unchanged.
qint64 pageIdOf(const ZDrovArdoPage *page)
{
    return qint64(quintptr(page));
}

void makeInoperable(qint64 wid)
{
    if (wid != 0)
        postShellMessage(quintptr(wid), WindowMessage::SetOperable, false);
}

void announceHandOver(qint64 wid)
{
    os::notifyWindowMessage(os::WindowId(wid), WindowMessage::HandedToPage);
}

/// Inside the PDF application a hidden window may be a preview for another program.
bool areHiddenWindowsReserved()
{
    const QString pdfName = zrt::componentTypeName(zrt::ComponentPdf);
    return zrt::zcmc::support("IEPreviewDragMergeWindowScene")
           && QCoreApplication::applicationName().compare(pdfName, Qt::CaseInsensitive) == 0;
}

} // namespace

void ZDrovClientProcessProxy::newMainWindow(ZDrovArdoPage *page)
{
    if (!page)
        return;
    if (!isValid()) {
        enterPendingPage(page);
        if (m_status != StatusStarting)
            create();
    } else if (ZDrovClientMainWindowProxy *window = findFreeMainWindow()) {
        handOverFreeMainWindow(window, page);
    } else {
        askForMainWindow(page);
    }
}

// A page waits once: each request would make the process open a window of its own, and all but the first would stay
// without a page for good.
ZDrovClientProcessProxy::PendingPage &ZDrovClientProcessProxy::enterPendingPage(ZDrovArdoPage *page)
{
    const auto isGone = [](const PendingPage &pending) { return !pending.page; };
    m_pendingPages.erase(std::remove_if(m_pendingPages.begin(), m_pendingPages.end(), isGone), m_pendingPages.end());
    for (PendingPage &pending : m_pendingPages) {
        if (pending.page == page)
            return pending;
    }
    m_pendingPages.append({page});
    return m_pendingPages.last();
}

ZDrovArdoPage *ZDrovClientProcessProxy::takePendingPage(qint64 pageId)
{
    for (int i = 0; i < m_pendingPages.size(); ++i) {
        const ZDrovArdoPage *page = m_pendingPages.at(i).page;
        if (page && (pageId == AnyPage || pageId == pageIdOf(page)))
            return m_pendingPages.takeAt(i).page;
    }
    return nullptr;
}

void ZDrovClientProcessProxy::askForMainWindow(ZDrovArdoPage *page)
{
    PendingPage &pending = enterPendingPage(page);
    // The first window comes unasked.
    if (!m_mainWindowAdded || pending.asked)
        return;
    const auto client = ZDrovProcessHost::getGoodCobClient(m_t);
    if (!client)
        return;
    pending.asked = true;
    perfMarkBegin("ZDrovClientProcessProxy::newMainwindow");
    client->newMainwindow(pageIdOf(page), {this, {}, {}, "ZDrovClientProcessProxy::newMainWindow"});
}

// Newest first, since that is the page that the user looks at. Every page that has not asked yet is served, also one
// that asked while the process was connected but had announced no window: no unasked window would come for it.
void ZDrovClientProcessProxy::serveRemainingPages()
{
    const QList<PendingPage> pages = m_pendingPages;
    for (auto pending = pages.crbegin(); pending != pages.crend(); ++pending) {
        if (pending->page && !pending->asked)
            newMainWindow(pending->page);
    }
}

ZDrovClientMainWindowProxy *ZDrovClientProcessProxy::findMainWindow(qint64 wid) const
{
    for (ZDrovClientMainWindowProxy *window : m_mainWindows) {
        if (window->wid() == wid)
            return window;
    }
    return nullptr;
}

ZDrovClientMainWindowProxy *ZDrovClientProcessProxy::findFreeMainWindow() const
{
    for (ZDrovClientMainWindowProxy *window : m_mainWindows) {
        if (window->isFree() && (window->isVisible() || !areHiddenWindowsReserved()))
            return window;
    }
    return nullptr;
}

void ZDrovClientProcessProxy::handOverFreeMainWindow(ZDrovClientMainWindowProxy *window, ZDrovArdoPage *page)
{
    // Served: the next window that comes unasked must not be attached to it as well.
    takePendingPage(pageIdOf(page));
    announceHandOver(window->wid());
    window->setPage(page);
    if (ZDrovWindowContainerWidget *container = page->clientWidget())
        container->setProperty("setContainedWindow", false);

    // The page is still in the middle of its request.
    const auto attach = [window = QPointer(window), page, context = traceExportContext()] {
        const ZTraceContextScope scope(context);
        if (window)
            page->clientMainWindowConnected(window->wid(), window->isVisible());
    };
    QMetaObject::invokeMethod(page, attach, Qt::QueuedConnection);
}

void ZDrovClientProcessProxy::onClientMainWindowAdded(qint64 pageId, qint64 wid, bool visible)
{
    const auto span = startTraceSpanIfTracing("drov.ZDrovClientProcessProxy.onClientMainWindowAdded");
    perfMarkEnd("ZDrovServicesHandler::mainWindowAdded");
    perfStubBegin("DrovaneClientMainWindowAdded");
    ZxLoggerLite::writeInfo(HandlerLogTag, QStringLiteral("mainWindowAdded appType:%1 pageId:%2 wid:%3 visible:%4")
                                               .arg(int(m_t))
                                               .arg(pageId)
                                               .arg(wid)
                                               .arg(visible));
    if (findMainWindow(wid) || !prepareUnrequestedMainWindow())
        return;

    auto *window = new ZDrovClientMainWindowProxy(wid, pageId, visible, appName());
    m_mainWindows.append(window);
    m_mainWindowAdded = true;

    ZDrovArdoPage *page = takePendingPage(pageId);
    if (!page) {
        makeInoperable(wid);
        return;
    }
    if (wid != 0 && drovApp->isDrovShelllessMode()) {
        makeInoperable(wid);
        page->markClientShownOprState(false);
    }
    announceHandOver(wid);
    window->setPage(page);
    page->clientMainWindowConnected(wid, visible);
    serveRemainingPages();
}

// An application may want a main window of its own for a window that no page waits for. False when that failed.
bool ZDrovClientProcessProxy::prepareUnrequestedMainWindow()
{
    bool opensNewWindow = false;
    drovApp->getMultiMainWindowStatus(nullptr, &opensNewWindow);
    if (!opensNewWindow || !m_pendingPages.isEmpty())
        return true;

    ZDrovMainWindow *mainWindow = drovApp->newDrovMainWindow();
    if (!ensureClientPage(mainWindow)) {
        mainWindow->close();
        return false;
    }
    mainWindow->presetWindowEffects();
    mainWindow->setProperty("OpeningMultiMainWindow", true);
    return true;
}

bool ZDrovClientProcessProxy::ensureClientPage(ZDrovMainWindow *mainWindow)
{
    if (!mainWindow || m_t == ZDrovPage::invalidWidgetType || mainWindow->centralArea()->pageByType(m_t))
        return false;
    auto *page = qobject_cast<ZDrovArdoPage *>(mainWindow->centralArea()->addPage(m_t));
    if (page)
        enterPendingPage(page);
    return page != nullptr;
}

void ZDrovClientProcessProxy::onClientMainWindowDestroyed(qint64 wid)
{
    ZxLoggerLite::writeInfo(HandlerLogTag,
                            QStringLiteral("onClientMainWindowDestroyed appType:%1  wid:%2 ").arg(int(m_t)).arg(wid));
    const QPointer<ZDrovClientMainWindowProxy> window = findMainWindow(wid);
    if (!window)
        return;
    const QPointer<ZDrovArdoPage> page = window->page();
    if (page)
        page->clientMainWindowDestroyed(wid);

    bool closesMainWindow = false;
    drovApp->getMultiMainWindowStatus(&closesMainWindow, nullptr);
    ZDrovMainWindow *mainWindow = closesMainWindow ? ZDrovApplication::findRelativeDrovMainWindow(page) : nullptr;
    if (mainWindow && !mainWindow->isClosing())
        mainWindow->close();

    m_mainWindows.removeOne(window);
    delete window;
}

void ZDrovClientProcessProxy::dropMainWindows()
{
    // Taken out first, so that a page which asks again is not given another dead window.
    for (ZDrovClientMainWindowProxy *window : std::exchange(m_mainWindows, {})) {
        if (ZDrovArdoPage *page = window->page())
            page->clientMainWindowDestroyed(window->wid());
        delete window;
    }
}

// A prestarted process has shown a document, on another program's behalf, in a window that no page holds.
void ZDrovClientProcessProxy::on_processHost_subWindowAdded(qint64 windowWid, qint64 id, const QString &winTitle,
                                                            const QString &fullPath, bool visible, bool isOleDoc)
{
    const ZDrovClientMainWindowProxy *window = findMainWindow(windowWid);
    if (m_prestartType == PreStartNone || !window || window->page() || drovApp->isDrovShelllessMode())
        return;
    ZDrovMainWindow *mainWindow = drovApp->currentDrovMainWindow();
    if (!mainWindow)
        return;

    ZDrovPage *found = mainWindow->centralArea()->pageByType(m_t);
    if (!found)
        found = mainWindow->centralArea()->addPage(m_t);
    if (!found)
        return;
    found->load();
    auto *page = qobject_cast<ZDrovArdoPage *>(found);
    if (!page)
        return;

    page->attachDocument(id, winTitle, fullPath, visible, isOleDoc, {{"from", "ole"}});
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (visible && !mainWindow->isVisible() && !(startup && startup->isPreviewMode())) {
        mainWindow->showToFront(true, true, false);
        page->showWidget(ZDrovArdoPage::ClientWindow, {}, false);
    }
}

void ZDrovClientProcessProxy::onSubPageRemoved()
{
    const auto *subPages = qobject_cast<ZDrovArdoSubPages *>(sender());
    if (!subPages || subPages->count() > 0)
        return;
    auto *page = qobject_cast<ZDrovArdoPage *>(subPages->page());
    if (page && !page->findChild<ZDrovCloseHandler *>() && page->isAutoCloseWhenEmpty())
        page->close();
}
