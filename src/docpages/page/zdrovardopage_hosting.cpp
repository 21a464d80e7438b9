#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowlock.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"

namespace {

// A process that dies with a dialog open never gives the window back.
void unlockWindow(const QWidget *window)
{
    const WId own = window->internalWinId();
    if (!own)
        return;
    for (const WId id : {own, WId(os::topLevelWindow(own))}) {
        if (os::isWindowLocked(id))
            os::setWindowEnabled(id, true);
    }
}

} // namespace

ZDrovClientProcessProxy *ZDrovArdoPage::getClientProcessProxy() const
{
    ZPerfScope perf("ZDrovArdoPage::getClientProcessProxy");
    const ZDrovResourceManager *resources = drovApp ? drovApp->resourceManager() : nullptr;
    ZDrovClientProcessManager *manager = resources ? resources->clientProcessMgr() : nullptr;
    return manager ? manager->getClientProcessProxy(m_type) : nullptr;
}

WId ZDrovArdoPage::containedWindow() const
{
    return d->container ? d->container->containedWindow() : 0;
}

QWidget *ZDrovArdoPage::containedWidget() const
{
    return d->container ? d->container->containedWidget() : nullptr;
}

ZDrovWindowContainerWidget *ZDrovArdoPage::clientWidget() const
{
    return d->container;
}

bool ZDrovArdoPage::isHostedWindow(qint64 wid) const
{
    return wid != 0 && wid == qint64(containedWindow());
}

bool ZDrovArdoPage::isClientCrashed() const
{
    return d->clientCrashed;
}

void ZDrovArdoPage::clientMainWindowConnected(qint64 wid, bool visible)
{
    perfMarkEnd("DrovanePageMainWindowConnected", pageTypeToAppName(m_type));
    d->log(QString("clientMainWindowConnected type:%1 id: %2").arg(m_type).arg(wid));
    d->container->setContainedWindow(WId(wid), visible);
    d->container->setProperty("setContainedWindow", true);

    if (!d->crashedBeforeReload && !d->isLoadingWidgetVisible() && !isFileTurboLoad())
        showWidget(ClientWindow);
    emit containedWindowAdded();
}

void ZDrovArdoPagePrivate::on_containedWindowAdded()
{
    log("on_containedWindowAdded");
    // Every request that waited is sent, once: keeping them would print the first again with the next window, and
    // sending only the first would drop the others.
    for (const QStringList &files : std::exchange(pendingPrintRequests, {}))
        q->printFiles(files);
    for (const QStringList &request : std::exchange(pendingExtendedFuncs, {}))
        q->handleExtendedFunc(request);
    replayPendingAttaches();

    if (pendingCancelOpen && q->containedWindow()) {
        pendingCancelOpen = 0;
        container->notifyClientCancelOpenIO();
    }
    if (ZDrovArdoPage::isActiveAfterOpenDocument() && (!drovApp->isDrovShelllessMode() || q->subPages()->count() > 0))
        makePageCurrent();
}

void ZDrovArdoPagePrivate::on_containedWindowSetParentCompleted()
{
    q->setLoading(false);
    for (const QPointer<ZDrovSubPage> &subPage : q->subPages()->subPageList()) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (document && document->isAttachFailed())
            document->close();
    }
    // A document can arrive first, and the client has heard of no activation since it was told to attach.
    const ZDrovMainWindow *window = mainWindow();
    if (window && window->isActiveWindow() && q->isVisible())
        activateClient();
    emit q->containedWindowSetParentCompleted();
}

void ZDrovArdoPagePrivate::on_applicationConnected(int type)
{
    if (type == q->type() && !pendingWebStartup.isEmpty())
        q->notifyZalWebStartup(std::exchange(pendingWebStartup, {}), ZDrovPage::invalidWidgetType);
}

void ZDrovArdoPagePrivate::on_applicationDestroyed(bool isCrash)
{
    log(QString("on_applicationDestroyed isCrash:%1").arg(isCrash));
    forgetClient(isCrash);
    settleCurrentDocument(isCrash);

    ZDrovMainWindow *window = mainWindow();
    if (!window)
        return;
    if (isCrash)
        unlockWindow(window);
    if (!window->isClosing() && servesBackgroundLaunch() && !hasOtherPages())
        window->close();
}

void ZDrovArdoPagePrivate::forgetClient(bool isCrash)
{
    container->resetContainedWindow();
    clientCrashed = isCrash;
    pendingPrintRequests.clear();
    pendingExtendedFuncs.clear();
    // Its files will not report any more, and later requests must not wait for them.
    extendedFuncBatch.clear();
    extendedFuncsAfterBatch.clear();
    notAutoCloseWhenEmpty = false;
    q->setLoading(false);
    abandonPendingAttaches();
}

void ZDrovArdoPagePrivate::settleCurrentDocument(bool isCrash)
{
    auto *current = qobject_cast<ZDrovArdoSubPage *>(q->subPages() ? q->subPages()->currentSubPage() : nullptr);
    if (!current)
        return;
    const ZDrovClientProcessProxy *proxy = q->getClientProcessProxy();
    if (isCrash && showCrashOnEnd)
        current->showCrashWidget(true);
    else if (isCrash || (proxy && proxy->hasCreateProcessRefuseFlag()))
        current->close();
}
