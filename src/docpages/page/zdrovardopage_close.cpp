/*
 * Carries a page's close request to the process that owns its contained window and acts on what
 * comes back. The request is first ignored, then the process is asked, and its later answer
 * finishes or aborts the close handler found among the page's children. A monitor runs from the
 * question until a decisive answer, a failure, a new request or the end of the window stops it.
 * The remaining code ends the loading state, which releases closes that waited for it, and settles
 * whether a page without tabs closes or stays for its process.
 */
#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/monitor/closemonitorlog.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "util/system/shellmessages.h"
#include "zdrovipcclosemonitor.h"
#include "zrt/settings.h"

#include <QTimer>

#include <memory>

namespace {

constexpr char QueryClose[] = "ZDrovArdoPage::queryCloseEvent";
constexpr char WindowDestroyed[] = "ZDrovArdoPage::clientMainWindowDestroyed";
constexpr char SubPageCloseQueried[] = "sendQueryArdoSubpageClose";

// Null once the application object has gone, so callers test the result before they report.
ZDrovIpcCloseErrorInfoCollectMgr *closeErrors()
{
    return drovApp ? drovApp->getIpcCloseErrorInfoCollectMgrr() : nullptr;
}

bool isIndependentComponentMode()
{
    return !drovApp->isDrovShelllessMode()
           && zrt::settings::queryString("6.0/ardooffice/Application Settings/AppComponentMode") == "drov_independ";
}

// A page whose contained window has not arrived yet is not counted: three windows with such pages,
// one of them still without its contained window, give 2.
int countHostingPages(ZDrovPage::WidgetType type)
{
    const QList<ZDrovMainWindow *> windows = drovApp->mainWindows();
    return int(std::count_if(windows.begin(), windows.end(), [type](const ZDrovMainWindow *window) {
        const auto *page = qobject_cast<ZDrovArdoPage *>(window->centralArea()->pageByType(type));
        return page && page->containedWindow();
    }));
}

} // namespace

void ZDrovArdoPage::queryCloseEvent(QEvent *event)
{
    d->recordStep(QueryClose, {});
    d->ensureCloseMonitor();
    d->stopWaitingForClient();

    // Tested before the contained window: a page that still waits for its window would otherwise
    // pass for one with nothing to ask, and close in the middle of loading.
    if (isLoading()) {
        d->queryCloseWhileLoading(event);
        return;
    }

    // Without a process to ask, or anything to ask it about, the page closes at once.
    if (d->holdsNoDocument()) {
        d->recordStep(QueryClose, "no_document");
        return;
    }
    if (!containedWindow()) {
        d->recordStep(QueryClose, "contained_window_null", true);
        return;
    }
    // A handle can be nonzero and still name a window that has gone. Shell-less mode skips this
    // test.
    if (!drovApp->isDrovShelllessMode() && !os::isWindow(containedWindow())) {
        d->recordStep(QueryClose, "WindowHandleInvalid", true);
        return;
    }
    const auto client = ZDrovProcessHost::getGoodCobClient(m_type);
    if (!client) {
        if (auto *errors = closeErrors())
            errors->sendCloseIpcBad(true, m_type);
        d->recordStep(QueryClose, "ipcBad", true);
        return;
    }

    // The close now depends on the handler. Ignoring comes before asking because a question that
    // cannot be sent may finish the handler before askClientToClose() returns.
    event->ignore();
    d->askClientToClose(*client);
}

// Independent component mode lets the page go at once. Otherwise the close is held and the handler
// registered with a test for loading; setLoading() releases it when the loading ends.
void ZDrovArdoPagePrivate::queryCloseWhileLoading(QEvent *event)
{
    if (isIndependentComponentMode()) {
        event->accept();
        return;
    }

    event->ignore();
    ZDrovCloseHandler *handler = closeHandler();
    recordStep(QueryClose, handler ? "isLoading" : "closeHandler_null");
    if (auto *manager = handler ? ZDrovCloseHandlerMonitorManger::instance() : nullptr)
        manager->delayDoubleCheck(handler, [page = QPointer(q)] { return page && page->isLoading(); });
    if (auto *errors = closeErrors())
        errors->sendCloseInLoading(true, q->type());
}

void ZDrovArdoPagePrivate::askClientToClose(ZDrovServicesCobClient &client)
{
    if (ZDrovCloseHandler *handler = closeHandler())
        handler->setIpcMonitoring(true);
    // Started before the call, because a failed send runs onFailure inside it. Started afterwards,
    // the monitor would go on running for a question that was never asked.
    closeMonitor->start();
    recordStep(QueryClose, "queryCloseMainwindow");

    // An answer that comes after the page is still recorded, so the page is not the reply's receiver.
    const QPointer<ZDrovArdoPagePrivate> self = this;
    const auto onAnswer = [self](qint32 result) {
        const QString step = QString(" %1").arg(result);
        recordCloseStep(self ? self->q : nullptr, QueryClose, step);
        log(QString("%1 %2").arg(QueryClose, step));

        // With 0 the process has not decided yet.
        ZDrovCloseHandler *handler = self && result != 0 ? self->stopWaitingForClient() : nullptr;
        // A result of 1 finishes the close and -1 aborts it. For 0 the handler is null here, so
        // neither happens and the monitor keeps running.
        if (handler && result > 0)
            handler->finish();
        else if (handler)
            handler->abort();
    };
    // A question that could not be sent and an answer that could not be read both end the wait, each with its record.
    const auto sent = std::make_shared<bool>(false);
    // The flag is shared because this callback can outlive the function. It is still false while
    // the call runs, which is how a failure to send is told from an unreadable answer.
    const auto onFailure = [self, sent](const QString &reason) {
        if (*sent) {
            ZxLoggerLite::writeError(logTag, QString("recv_queryCloseMainwindow, exceptionInfo=%1, spThis=%2")
                                                 .arg(reason, self ? "notNull" : "null"));
        }
        if (!self)
            return;
        if (auto *errors = closeErrors())
            errors->sendCloseException(true, self->q->type(), *sent ? QString("queryCloseMainwindow") : reason);
        if (*sent)
            self->recordStep("recv_queryCloseMainwindow", reason);
        else
            self->recordStep(QueryClose, "queryCloseMainwindow exception " + reason, true);
        // A failure finishes the close and does not abort it, since a process that cannot be
        // reached or understood would otherwise keep the page open.
        if (ZDrovCloseHandler *handler = self->stopWaitingForClient())
            handler->finish();
    };
    *sent = client.queryCloseMainwindow(qint64(q->containedWindow()), q->canDelayClose(),
                                        drovApp->mainWindows().size() > 1, 0, traceExportContext(),
                                        {nullptr, onAnswer, onFailure, "ZDrovArdoPage::queryCloseEvent"});
}

// Ends in one of three ways: a waiting close is finished, a page without tabs closes itself, and a
// page that still has tabs stays open.
void ZDrovArdoPage::clientMainWindowDestroyed(qint64 wid)
{
    ZPerfScope perf(WindowDestroyed);
    if (!drovApp || !isHostedWindow(wid))
        return;
    if (d->closeMonitor)
        d->closeMonitor->stop();
    d->recordStep(WindowDestroyed, {});
    // Loading has to end before any close below, because queryCloseEvent() holds back a page that
    // is loading.
    setLoading(false);
    d->container->setContainedWindow(0, false);

    if (ZDrovCloseHandler *handler = d->stopWaitingForClient()) {
        d->finishCloseWithoutClient(handler);
    } else if (subPages()->count() == 0) {
        d->recordStep(WindowDestroyed, "close");
        close();
    } else {
        d->recordStep(WindowDestroyed, "nothingdo");
    }
}

void ZDrovArdoPagePrivate::finishCloseWithoutClient(ZDrovCloseHandler *handler)
{
    recordStep(WindowDestroyed, "closeHandler_nodeleting");
    if (!drovApp->startupInfo()->isIndependentMode()) {
        recordStep(WindowDestroyed, "closeHandler_finish");
        handler->finish();
        return;
    }

    // The start tab becomes current for a moment, which must not build the start page.
    const ZDrovMainWindow *window = mainWindow();
    // Guarded, because finishing the close can destroy the start tab before its polishing is
    // allowed again.
    const QPointer<ZDrovProxySubPage> startTab = window ? window->centralArea()->startPageProxySubPage() : nullptr;
    if (startTab)
        startTab->setEnablePolish(false);
    handler->finish();
    if (startTab)
        startTab->setEnablePolish(true);
    recordStep(WindowDestroyed, "isIndependentMode");
}

void ZDrovArdoPage::setLoading(bool loading)
{
    ZDrovPage::setLoading(loading);
    // Asks the page and not the argument, so nothing is released while the base class still
    // reports loading.
    if (isLoading())
        return;
    // A document may have loaded before its page did, and its tab waits for the page.
    for (const QPointer<ZDrovSubPage> &subPage : subPages()->subPageList()) {
        if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage))
            document->closeIfLoaded();
    }
    if (!d->closeHandler())
        return;

    logCloseInfo("ZDrovArdoPage::isLoading=false, releaseDoubleCheck");
    // When the window closes, the page has a handler too, but it is a document's that waits for the loading.
    if (auto *manager = ZDrovCloseHandlerMonitorManger::instance()) {
        for (ZDrovCloseHandler *handler : findChildren<ZDrovCloseHandler *>())
            manager->releaseDoubleCheck(handler, this);
    }
    // Reset only where it was set before, so that no property is created on other pages.
    if (property(SubPageCloseQueried).isValid())
        setProperty(SubPageCloseQueried, false);
}

// The page's own handler wins over one deeper down, such as a document's. If the page's own is
// already deleting and a document's is live, the second pass returns the document's.
ZDrovCloseHandler *ZDrovArdoPagePrivate::closeHandler() const
{
    // The handler of a cancelled close stays among the children until the event loop deletes it.
    for (const Qt::FindChildOption depth : {Qt::FindDirectChildrenOnly, Qt::FindChildrenRecursively}) {
        for (ZDrovCloseHandler *handler : q->findChildren<ZDrovCloseHandler *>(QString(), depth)) {
            if (!handler->isDeleting())
                return handler;
        }
    }
    return nullptr;
}

// Created by the first close request and reused by later ones. Until then it is null, hence the
// tests before it is stopped.
void ZDrovArdoPagePrivate::ensureCloseMonitor()
{
    if (!closeMonitor)
        closeMonitor = new ZDrovIpcCloseMonitor(q, true, q->type());
}

// Hands back the live handler, or null, so that the caller can finish or abort it. Calling it with
// no wait in progress does no harm.
ZDrovCloseHandler *ZDrovArdoPagePrivate::stopWaitingForClient()
{
    if (closeMonitor)
        closeMonitor->stop();
    ZDrovCloseHandler *handler = closeHandler();
    if (handler)
        handler->setIpcMonitoring(false);
    return handler;
}

void ZDrovArdoPagePrivate::recordStep(const char *operation, const QString &step, bool isError) const
{
    recordCloseStep(q, operation, step);
    ZxLoggerLite::writeMsg(isError ? ZxLoggerLite::Error : ZxLoggerLite::Info, logTag,
                           QString("%1 %2").arg(operation, step));
}

// Refused when the main window is itself closing, or when the process has more than one main
// window: with two, the answer is false even if delayed quitting is enabled.
bool ZDrovArdoPage::canDelayClose() const
{
    const ZDrovMainWindow *window = d->mainWindow();
    if (window && window->isClosing())
        return false;
    const ZDrovClientProcessProxy *proxy = getClientProcessProxy();
    return proxy && proxy->isEnableDelayQuit() && proxy->mainWindows().size() <= 1;
}

bool ZDrovArdoPage::isAutoCloseWhenEmpty() const
{
    if (drovApp->isDrovShelllessMode() || d->notAutoCloseWhenEmpty)
        return false;
    // Only the last page of this type that holds a window is kept for its process. With two such
    // pages this test is skipped, and an empty one may close.
    if (countHostingPages(m_type) == 1) {
        const ZDrovClientProcessProxy *proxy = getClientProcessProxy();
        if (d->servesBackgroundLaunch() || (proxy && proxy->isEnableDelayQuit()))
            return false;
    }
    // One true entry is enough to block. With keys a=true and b=false the page stays; once a is
    // set to false it may close.
    return !d->autoCloseBlocks.values().contains(true);
}

bool ZDrovArdoPage::sendQueryArdoSubpageClose()
{
    if (!d->container)
        return false;
    d->container->setQueryArdoSubpageClose();
    return true;
}

void ZDrovArdoPagePrivate::on_subpages_subPageRemoved(ZDrovSubPage *subPage)
{
    // A tab that is closed before its file has opened never reports, and the batch would wait for ever.
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    // Put off until the removal is over. The path is copied because the tab may be gone by then,
    // and the call is dropped if the page goes first.
    if (document && isAwaitedByBatch(document->getDocPath()))
        QTimer::singleShot(0, this, [this, path = document->getDocPath()] { postHandleExtendedFunc(path); });

    ZDrovClientProcessProxy *proxy = q->getClientProcessProxy();
    // Goes on only when the last tab has left and the process can delay its quitting; the window
    // is then told, and the proxy marked.
    if (!q->containedWindow() || !proxy || !proxy->isEnableDelayQuit() || q->subPages()->count() > 0)
        return;
    log("WM_DROV_HOST_WIN_DELAYQUIT");
    postShellMessage(q->containedWindow(), WindowMessage::DelayQuit);
    proxy->setDelayQuited(true);
}

// A later call with the same key replaces its earlier value, so each key lifts only its own block.
void ZDrovArdoPagePrivate::on_processHost_blockPagesEmptyAutoClose(qint64 wid, const QString &key, bool block)
{
    if (q->isHostedWindow(wid))
        autoCloseBlocks.insert(key, block);
}

void ZDrovArdoPagePrivate::on_processHost_notifyNotAutoCloseWhenEmpty(qint64 wid, bool notAutoClose)
{
    if (q->isHostedWindow(wid))
        notAutoCloseWhenEmpty = notAutoClose;
}
