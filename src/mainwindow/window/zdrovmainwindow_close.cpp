/*
 * Closes the main window in two passes. The first close event is refused: it marks the window as
 * closing and runs a chain of close handlers. When a DoCloseEvent arrives, doCloseEvent() opens a
 * scope object for the window and sends a second close event, which closeEvent() recognises by
 * that scope and passes to the base class. If the chain aborts, or a document process keeps its
 * sub-window, reopen() takes the closing state back. The passes share the closing flags and one
 * suspension of painting, which has to be released exactly once.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "app/zopenpreviewevent.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/stats/zdrovmainwindowinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovopenpreviewloadhelper.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/close/zdrovdoclosescopeobj.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "pages/monitor/zdrovmonitorstatushandler.h"
#include "util/widgets/modaldialogover.h"
#include "zdrovcentralarea.h"
#include "zdrovcentralsubpages.h"

#include <QCloseEvent>
#include <QDialog>

namespace {

constexpr char LogTag[] = "ZDrovClose";
constexpr char ForceCloseProperty[] = "bForceClose";
/// Set on the close handler while the window's closeEvent() is running it.
constexpr char InCloseEventProperty[] = "inCloseEvent";

void logStep(const char *text)
{
    ZxLoggerLite::writeWarning(LogTag, text);
}

ZDrovCloseHandlerMonitorManger *monitors()
{
    return ZDrovCloseHandlerMonitorManger::instance();
}

// A handler counts as the window's own only while it is a direct child of it. That is why
// startCloseChain() unparents an earlier handler: left in place, it could be found here instead of
// the new one.
ZDrovCloseHandler *closeHandlerOf(const ZDrovMainWindow *window)
{
    return window->findChild<ZDrovCloseHandler *>(QString(), Qt::FindDirectChildrenOnly);
}

bool isStartedForEmbedding()
{
    const ZDrovStartup *startup = ZDrovMainWindowPrivate::startup();
    return startup && (startup->getAppMode() & ZDrovStartup::EmbeddingMode);
}

/// Whether the shell was started only to serve another program.
bool isStartedAsServer()
{
    const ZDrovStartup *startup = ZDrovMainWindowPrivate::startup();
    // Embedding, a named chart pipe or silent mode is enough by itself. Without a startup object
    // the answer is false.
    return isStartedForEmbedding()
           || (startup && (!startup->getChartOlePipeName().isEmpty() || startup->isSilentMode()));
}

void setCurrentCloseMode(const ZDrovCentralArea *area, ZDrovSubPage::ClosePageMode mode)
{
    if (ZDrovSubPage *current = area->subPages()->currentSubPage())
        current->setCloseMode(mode);
}

} // namespace

bool ZDrovMainWindow::isClosing() const
{
    return d->closing;
}

bool ZDrovMainWindow::isClosingWindow() const
{
    return isClosing();
}

// Wider than isClosing(): closeEvent() raises this flag first of all, even for a request that it
// then refuses because the window is being monitored. setClosing() and the next showEvent() also
// write it.
bool ZDrovMainWindow::isMainWinClosing() const
{
    return d->mainWinClosing;
}

QString ZDrovMainWindow::traceCloseContext() const
{
    return d->traceCloseContext;
}

void ZDrovMainWindow::addCloseHandlerObject(QObject *object)
{
    d->closeHandlerObjects.append(object);
}

// An entry turns null when its object is destroyed, so a caller must test each one before use.
QList<QPointer<QObject>> ZDrovMainWindow::getCloseHandlerObjectList() const
{
    return d->closeHandlerObjects;
}

void ZDrovMainWindow::onCloseBtnClicked()
{
    // Only the dialog that holds this window: a dialog of another window is none of its business.
    if (auto *dialog = qobject_cast<QDialog *>(modalDialogOver(this)))
        dialog->close();
    // The spreadsheet's tip tells a refused close of the window from the other refused actions.
    if (drovApp && drovApp->tipsSelectRngExist(false, false))
        return;
    logStep("ZDrovMainWindow::onCloseBtnClicked");
    d->postCaptionClick("close");
    // close() runs closeEvent() before it returns, so the current sub-page must have its close
    // mode by now.
    d->setMiniProgramSubPageCloseMode();
    perfMarkBegin("DrovaneExit");
    close();
}

void ZDrovMainWindow::onDelayClose()
{
    close();
}

// A request to close only starts the close chain. The window closes when that sends it a DoCloseEvent.
void ZDrovMainWindow::closeEvent(QCloseEvent *event)
{
    d->mainWinClosing = true;
    if (drovApp && drovApp->isMainWindowInOpenPreview(this))
        d->cancelOpenPreview();

    ZPerfScope perf("ZDrovMainWindow::closeEvent");
    const ZTraceContextScope context(drovApp ? drovApp->traceCloseContext() : QString());
    const ZTraceSpanScope span("drov.close.mainWindow", ZTraceKind::Operation);
    // Exported inside the new span, so that the text names this span and not its parent.
    // onCloseHandlerFinished() uses it later, when the scopes of this function may be gone.
    d->traceCloseContext = QString::fromUtf8(traceExportContext());
    if (drovApp)
        drovApp->setTraceCloseContext(d->traceCloseContext);
    logStep("ZDrovMainWindow::closeEvent");

    // A chain for this window is already being watched. Starting another would throw away its
    // handler, so the request is dropped and the closing flag keeps its value.
    if (monitors()->isMonitoring(this)) {
        logStep("ZDrovMainWindow::closeEvent isMonitoring true");
        event->ignore();
        return;
    }

    ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance();
    // True while doCloseEvent() holds its scope object, hence on the final pass. The base class
    // then decides about the event, and no new chain is started.
    if (ZDrovDoCloseScopeObj::query(this)) {
        logStep("ZDrovMainWindow::closeEvent ZDrovDoCloseScopeObj::query");
        emit aboutToClose();
        d->beginClosing();
        workAreas->notifyOnMainWindowAboutToClose(this);
        ZLiteMainWindow::closeEvent(event);
        traceMarker("drov.close.mainWindow.done");
        perfMarkBegin("DrovaneMainWindowHideQuit");
        return;
    }

    emit aboutQueryClose();
    d->beginClosing();
    workAreas->notifyOnMainWindowAboutQueryClose(this);
    d->startCloseChain();
    // Refused even if the chain ran to its end inside run(). In that case doCloseEvent() has
    // already sent a close event of its own and acted on the answer.
    event->ignore();
    logStep("ZDrovMainWindow::closeEvent after run");
}

void ZDrovMainWindowPrivate::cancelOpenPreview()
{
    if (isShellless()) {
        ZOpenPreviewEvent request(ZOpenPreviewEvent::CloseWindow);
        QCoreApplication::sendEvent(q, &request);
        return;
    }
    // A page of another type, or no page, gives null here, and then there is nothing to cancel.
    auto *page = qobject_cast<ZDrovArdoPage *>(centralArea->currentPage());
    ZDrovOpenPreviewLoadHelper *loader = page ? page->getOpenPreviewLoadHelper() : nullptr;
    if (loader && loader->subPage()) {
        loader->subPage()->notifyClientSubWindowBreakIO();
        loader->clear();
    }
}

// Both passes call this. The second call suspends nothing more, because setCloseSuspendsUpdates()
// ignores a value that it already has.
void ZDrovMainWindowPrivate::beginClosing()
{
    setClosing(true);
    _setEnableAllProxySubPagePolish(false);
}

void ZDrovMainWindowPrivate::startCloseChain()
{
    // A chain left from an earlier request must not act on the new one. Once disconnected, its
    // finished signal can no longer reach onCloseHandlerFinished() and reopen a window that the
    // new chain is closing.
    if (ZDrovCloseHandler *earlier = closeHandlerOf(q)) {
        monitors()->clearMonitors();
        earlier->clearChildHandlers();
        earlier->setParent(nullptr);
        earlier->disconnect(this);
    }
    // Collected before the chain runs, while the tabs are still there.
    infoCollectMgr->collectTabList();

    const QPointer<ZDrovCloseHandler> handler = ZDrovWorkAreaManagerProxy::instance()->createMainWindowCloseHandler(q);
    connect(handler, &ZDrovCloseHandler::finished, this, &ZDrovMainWindowPrivate::onCloseHandlerFinished);
    if (!isStartedForEmbedding())
        monitors()->monitor(handler, q, &ZDrovMainWindow::onMonitorFinshed);

    logStep("ZDrovMainWindow::closeEvent before run");
    if (q->property(ForceCloseProperty).toBool())
        handler->setProperty(ForceCloseProperty, true);
    handler->setTraceCloseContext(traceCloseContext.toUtf8());
    handler->setProperty(InCloseEventProperty, true);
    ZDrovCloseHandler::resetRunRecursionCount();
    // run() may carry the close through to its end before it returns, and the handler may be
    // destroyed on the way. Hence the QPointer and the test that follows.
    handler->run();
    if (handler)
        handler->setProperty(InCloseEventProperty, false);
}

void ZDrovMainWindowPrivate::onCloseHandlerFinished(bool aborted)
{
    // Reopening comes before the signal, so directly connected listeners see isClosing() as false
    // after an abort. Without an abort the window stays marked as closing and waits for its
    // DoCloseEvent.
    if (aborted) {
        const ZTraceSpanScope span("drov.close.mainWindow.cancelled", ZTraceKind::Marker, traceCloseContext.toUtf8());
        traceSetAttrString("trace.end.error", "close_handler_abort");
        reopen("ZDrovMainWindow::onCloseHandlerFinished");
    }
    emit q->closeHandlerFinished(aborted);
}

void ZDrovMainWindow::onMonitorFinshed(const QObject *target, bool ok)
{
    if (target != this || monitors()->getStatusHandler()->getHandlePolicy() == ZDrovMonitorStatusHandler::HP_Continue)
        return;
    // Clears the closing flag whatever ok says and turns the sub-page polish back on. The lines
    // below turn the polish off again if ok is true and the handler has not aborted.
    d->reopen("ZDrovMainWindow::onMonitorFinshed");
    // After a chain that has agreed, the pages that are still to close must not bring the start page back.
    if (const ZDrovCloseHandler *handler = closeHandlerOf(this); ok && handler && !handler->isAbort())
        d->_setEnableAllProxySubPagePolish(false);
}

void ZDrovMainWindowPrivate::doCloseEvent(QEvent *)
{
    ZPerfScope perf("ZDrovMainWindow::doCloseEvent");
    const ZTraceSpanScope span("drov.MainWindow.doClose");
    // Must outlive the close event sent below: without it closeEvent() would take that event for a
    // new request and start another chain.
    const ZDrovDoCloseScopeObj finalClose(q);
    q->saveWindowRect(true);
    if (drovApp && _isNeedStopCrashDumperRestartDrovane())
        drovApp->banRestartApp();

    // QWidget::close() does nothing while an earlier call of it is still under way.
    const ZDrovCloseHandler *handler = closeHandlerOf(q);
    if (handler && handler->property(InCloseEventProperty).toBool()) {
        QCloseEvent closeEvent;
        QCoreApplication::sendEvent(q, &closeEvent);
        // QWidget::close() is bypassed in this branch, so deletion has to be requested by hand. It
        // is deferred because closeEvent() and the handler's run() are still on the stack, and the
        // lines below still use the window.
        if (closeEvent.isAccepted())
            q->deleteLater();
    } else {
        q->close();
    }

    perfStubBegin("DrovaneMainWindowClose");
    if (drovApp) {
        drovApp->sentBackMainWindow(q);
        drovApp->removeMainWindow(q);
    }
    infoCollectMgr->sendWindowSurviveInfo();
}

// Needs a non-null drovApp, which the caller tests. True when the list is empty or holds just this
// window; with a second window open it is false.
bool ZDrovMainWindowPrivate::_isNeedStopCrashDumperRestartDrovane() const
{
    const QList<ZDrovMainWindow *> windows = drovApp->mainWindows();
    return windows.isEmpty() || windows == QList<ZDrovMainWindow *>{q};
}

void ZDrovMainWindowPrivate::setClosing(bool value)
{
    ZPerfScope perf("ZDrovMainWindow::setClosing");
    closing = value;
    // A window whose close was called off is open again, and takes the files that document processes send it.
    mainWinClosing = value;
    setCloseSuspendsUpdates(value);
}

// Reverses beginClosing(). On a window that is not closing it leaves the count of suspended
// updates alone.
void ZDrovMainWindowPrivate::reopen(const char *caller)
{
    _setEnableAllProxySubPagePolish(true);
    ZxLoggerLite::writeInfo(LogTag, QString(caller) + " setClose false");
    setClosing(false);
}

// Modal states need not lie within a close, so it is this flag that keeps the suspensions and releases paired.
void ZDrovMainWindowPrivate::setCloseSuspendsUpdates(bool suspend)
{
    // Two passes and one cancellation show the pairing: the first beginClosing() turns false into
    // true and suspends once, the second finds true and returns, and reopen() releases once. A
    // shell-less window leaves before the exchange, so its flag never changes here.
    if (isShellless() || std::exchange(closeSuspendsUpdates, suspend) == suspend)
        return;
    if (suspend)
        q->addDisableUpdate();
    else
        q->releaseDisableUpdate();
}

// Painting resumes but the window is still closing, so the end of a later modal state suspends it
// again through onAppModalChanged().
void ZDrovMainWindow::paintWhileCloseWaits()
{
    if (d->closing)
        d->setCloseSuspendsUpdates(false);
}

// While a modal dialog is up during a close, the window behind it must paint; afterwards the
// suspension returns.
void ZDrovMainWindowPrivate::onAppModalChanged(bool modal)
{
    if (closing)
        setCloseSuspendsUpdates(!modal);
}

void ZDrovMainWindowPrivate::setMainwindowCloseMode()
{
    setCurrentCloseMode(centralArea, ZDrovSubPage::ClosedWithMainWindow);
}

void ZDrovMainWindowPrivate::setStandaloneWindowSubPageCloseMode()
{
    setCurrentCloseMode(centralArea, ZDrovSubPage::ClosedForStandaloneWindow);
}

// The header bar type decides between the two modes, and only the current sub-page is marked.
void ZDrovMainWindowPrivate::setMiniProgramSubPageCloseMode()
{
    if (q->headerbarType() == ZDrovHeaderBarBase::StandaloneHeaderBar)
        setStandaloneWindowSubPageCloseMode();
    else
        setMainwindowCloseMode();
}

void ZDrovMainWindowPrivate::on_processHost_applicationDestroyed(int pageType, bool crashed)
{
    // Read before closeJsapiPagesOfType(), which can change the pages, whereas the count below is
    // wanted as it is afterwards. A silent start left with just the start page closes when a
    // process without a page ends; if that process had a page, the window stays.
    const bool hasPage = centralArea->pageByType(ZDrovPluginWidget::WidgetType(pageType));
    if (hasPage && crashed)
        reopen("ZDrovMainWindow::on_processHost_applicationDestroyed");
    closeJsapiPagesOfType(pageType);

    const int count = centralArea->pageCount();
    if (!hasPage && !closing && isStartedAsServer() && (count == 0 || (count == 1 && _currentIsStartPage())))
        q->close();
}

void ZDrovMainWindowPrivate::on_processHost_cancelSubWindowDestroyed(qint64 wid)
{
    constexpr char Name[] = "ZDrovMainWindow::on_processHost_cancelSubWindowDestroyed";
    // The report needs a chain in progress, but reopening does not: it depends only on whether
    // this window hosts the sub-window, so a cancellation that belongs to another window changes
    // nothing here.
    if (closeHandlerOf(q)) {
        monitors()->getInfoCol()->setInfo(describeCloseObject(q), Name, QString(), "2", clientPidOfCloseObject(q));
        ZxLoggerLite::writeInfo(LogTag, Name);
    }
    if (hostsClientWindow(wid))
        reopen(Name);
}
