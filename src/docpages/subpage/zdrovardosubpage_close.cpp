#include "zdrovardosubpage_p.h"

#include "app/boot/applicationevents.h"
#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovipcclosemonitor.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/monitor/zdrovclosehandlermonitoritembase.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "pages/monitor/zdrovclosehanldermonitorbase.h"
#include "pages/monitor/zdrovcloseinfocol.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/settings.h"

#include <QCloseEvent>
#include <QTimer>

#include <algorithm>

using namespace ArdoSubPage;

namespace {

using Monitors = ZDrovCloseHandlerMonitorManger;

constexpr char QueryStep[] = "ZDrovArdoSubPage::queryCloseEvent";
constexpr char DestroyedStep[] = "ZDrovArdoSubPage::on_processHost_subWindowDestroyed";

/// Records a step of the close for the hang monitor's reports, and logs it.
void note(const QObject *subPage, const char *step, const QString &text = {},
          ZxLoggerLite::Level level = ZxLoggerLite::Info)
{
    if (subPage) {
        recordCloseStep(subPage, step, text);
    } else if (const Monitors *monitors = Monitors::instance()) {
        // A sub-page that has gone is described by nothing at all, not as a null object.
        monitors->getInfoCol()->setInfo(QString(), step, text, QAbstractAnimation::Running, 0);
    }
    ZxLoggerLite::writeMsg(level, LogTag, QLatin1String(step) + ' ' + text);
}

/// A close of the tab alone, which the user asked for; not one that the window's close brings about.
bool isTabClose(ZDrovSubPage::ClosePageMode mode)
{
    return mode != ZDrovSubPage::NotClosing && mode != ZDrovSubPage::ClosedWithMainWindow
           && mode != ZDrovSubPage::ClosedForStandaloneWindow;
}

/// A close of this tab together with others of the menu's choice.
bool isCloseOfSeveralTabs(ZDrovSubPage::ClosePageMode mode)
{
    return mode == ZDrovSubPage::ClosedByMenuRightTabs || mode == ZDrovSubPage::ClosedByMenuOtherTabs
           || mode == ZDrovSubPage::ClosedByMenuAllTabs;
}

/// The one document that a quit refused for its loading waits for, so that the quit is asked again only once.
QPointer<ZDrovArdoSubPage> &quitWaitsFor()
{
    static QPointer<ZDrovArdoSubPage> subPage;
    return subPage;
}

bool isQuitRunning()
{
    return drovApp && drovApp->findChild<ZDrovCloseHandler *>(QString(), Qt::FindDirectChildrenOnly);
}

bool closesAtOnceWhileLoading()
{
    return !drovApp->isDrovShelllessMode()
           && zrt::settings::queryString("6.0/ardooffice/Application Settings/AppComponentMode") == "drov_independ";
}

} // namespace

void ArdoSubPage::setRemovalReason(ZDrovSubPage *subPage, ZDrovStandaloneWindowHeaderbar::RemoveSubpageFromValue reason)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(subPage);
    if (auto *header = window ? qobject_cast<ZDrovStandaloneWindowHeaderbar *>(window->headerBar()) : nullptr)
        header->setRemoveSubpageFromValue(reason);
}

bool ZDrovArdoSubPage::close()
{
    closeExportPDFPage();
    stopLoading();
    closeOpenRecord();
    QCloseEvent event;
    QCoreApplication::sendEvent(this, &event);
    return event.isAccepted();
}

void ZDrovArdoSubPage::doClose()
{
    const ZTraceSpanScope span("drov.ArdoSubPage.doClose");
    traceNumberAttr("ardo.close.doc_id", m_documentID);
    closeOpenRecord();
    if (page() && drovApp->getBackupMgr())
        drovApp->getBackupMgr()->updateDirtyList(m_strDocPath, m_bDirty && !m_bSubWindowDestroyed);

    ZDrovSubPage::doClose();
    m_bClosed = true;
    m_bDestroyedWhileClosing = false;
    if (m_fileInfoMap.value("from").toString() == "zstartpagefiletransfer")
        emit sigShowSyncBubble(m_cloudFileInfo.value("fileId"), m_fileInfoMap.value("fileName").toString());
    traceMarker("drov.close.done");
}

ZDrovCloseHandler *ZDrovArdoSubPage::closeHandler() const
{
    return findChild<ZDrovCloseHandler *>();
}

void ZDrovArdoSubPage::ensureCloseMonitor()
{
    if (!m_closeMonitor)
        m_closeMonitor = new ZDrovIpcCloseMonitor(this, false, pageType());
}

void ZDrovArdoSubPage::stopWatchingClose()
{
    if (m_closeMonitor)
        m_closeMonitor->stop();
    if (ZDrovCloseHandler *handler = closeHandler())
        handler->setIpcMonitoring(false);
}

void ZDrovArdoSubPage::queryCloseEvent(QEvent *event)
{
    const ZTraceSpanScope span("drov.ArdoSubPage.queryClose");
    notifyDocCloseInfo();
    note(this, QueryStep);
    ensureCloseMonitor();
    stopWatchingClose();
    if (ardoPage() && ardoPage()->property(CloseQuerySentProperty).isValid())
        ardoPage()->setProperty(CloseQuerySentProperty, false);

    // A tab brought back after a crash keeps its changes only in its backup until it is first shown, where nothing
    // would ask about them: it is shown and loads, and the close asks once it has, as for a tab that was loading
    // already. Only a tab that still names the document it waits for: one whose document has moved to another tab
    // has given up both ids, and loading it again would open the document twice.
    if (m_id == 0 && m_documentID != 0 && m_bDirty && !m_bCrashWidgetShown && !m_bClosed && !isLoadingStopClose()
        && ardoPage())
        activate();
    if (isLoadingStopClose())
        return queryCloseWhileLoading(event);
    // With nobody to ask, the event stays accepted and the tab just closes.
    if (!hasWindowToAsk())
        return;
    const auto client = ZDrovProcessHost::getGoodCobClient(pageType());
    if (!client)
        return note(this, QueryStep, "ipcBad", ZxLoggerLite::Error);

    event->ignore();
    askProcessToClose(client.get());
}

bool ZDrovArdoSubPage::hasWindowToAsk()
{
    const ZDrovArdoPage *page = ardoPage();
    const auto skip = [this](const char *reason, const char *text) {
        traceSetAttrString("ardo.close.skip_reason", reason);
        note(this, QueryStep, text, ZxLoggerLite::Error);
        return false;
    };
    if (!page)
        return skip("pg_null", "page_null");

    const WId window = page->containedWindow();
    if (!window || m_id == 0) {
        traceNumberAttr("ardo.close.contained_window", qint64(window));
        traceNumberAttr("ardo.close.m_id", m_id);
        return window ? skip("m_id_zero", "id_null") : skip("contained_window_zero", "contained_window_null");
    }
    if (!drovApp->isDrovShelllessMode() && !os::isWindow(window)) {
        if (ZDrovIpcCloseErrorInfoCollectMgr *errors = drovApp->getIpcCloseErrorInfoCollectMgrr())
            errors->sendWindowHandleInvalid(false, pageType());
        note(this, QueryStep, "WindowHandleInvalid");
        return false;
    }
    return true;
}

void ZDrovArdoSubPage::askProcessToClose(ZDrovServicesCobClient *client)
{
    m_closeMonitor->start();
    bool saveChanges = true;
    if (ZDrovCloseHandler *handler = closeHandler()) {
        handler->setIpcMonitoring(true);
        const QVariant choice = handler->property("bSaveChanged");
        saveChanges = !choice.isValid() || choice.toBool();
    }
    if (!isVisible() && m_fileInfoMap.contains("file_turbo"))
        saveChanges = false;
    note(this, QueryStep, "queryCloseSubWindow");

    const ZTraceSpanScope span("drov.ipc.send.queryCloseSubWindow");
    traceNumberAttr("ardo.close.subwindow_id", m_id);
    const QByteArray traceparent = traceExportContext();
    const QPointer<ZDrovArdoSubPage> self = this;
    static constexpr char ReplySpan[] = "drov.ArdoSubPage.queryCloseCallback";

    const auto onReply = [self, traceparent](qint32 result) {
        const ZTraceContextScope context(traceparent);
        const ZTraceSpanScope span(ReplySpan);
        traceNumberAttr("ardo.close.ipc_result", result);
        const QString text = self ? "queryCloseSubWindow result=%1" : "queryCloseSubWindow_thisNull result=%1";
        note(self, QueryStep, text.arg(result));
        if (self)
            self->onQueryCloseReply(result);
    };
    // Neither yes nor no: the close is left to the hang monitor.
    const auto onFailure = [self, traceparent](const QString &reason) {
        const ZTraceContextScope context(traceparent);
        const ZTraceSpanScope span(ReplySpan);
        traceSetAttrString("exception_info", reason);
        traceRecordError("error", "ipc exception");
        if (self)
            self->stopWatchingClose();
        const QString text =
            self ? "recv_queryCloseSubWindow exception=%1" : "queryCloseSubWindow_thisNull exception=%1";
        note(self, QueryStep, text.arg(reason), ZxLoggerLite::Error);
    };
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    client->queryCloseSubWindow(m_id, window && window->isClosing(), saveChanges, traceparent,
                                {nullptr, onReply, onFailure, QueryStep});
}

void ZDrovArdoSubPage::onQueryCloseReply(int result)
{
    // The window's destruction, or the notice that it stays, will decide; the close is still with the process.
    if (result == 0)
        return;

    ZDrovCloseHandler *handler = closeHandler();

    stopWatchingClose();
    if (result > 0)
        m_id = 0;
    if (!handler)
        return;
    if (result > 0) {
        handler->finish();
    } else {
        ZTraceSpanScope span("drov.close.cancelled", ZTraceKind::Marker);
        traceRecordError("trace.end.error", "user_cancelled");
        span.end();
        handler->abort();
    }
}

bool ZDrovArdoSubPage::isLoadingStopClose() const
{
    return (ardoPage() && ardoPage()->isLoading()) || m_bLoading || m_bReloading;
}

void ZDrovArdoSubPage::queryCloseWhileLoading(QEvent *event)
{
    if (closesAtOnceWhileLoading())
        return event->accept();
    if (sendQueryArdoSubpageClose())
        note(this, QueryStep, "loadingHasMonitor");
    event->ignore();
    // The wait for the loading ends this close, but not the wish of whoever asked for it; the widest one is kept.
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    AfterLoading asked = AfterLoading::Nothing;
    if (isQuitRunning()) {
        asked = AfterLoading::Quit;
        quitWaitsFor() = this;
    } else if (window && window->isClosing()) {
        asked = AfterLoading::CloseWindow;
    } else if (isTabClose(getCloseMode())) {
        asked = AfterLoading::CloseTab;
        m_tabCloseModeAfterLoading = getCloseMode();
    }
    m_closeAfterLoading = std::max(m_closeAfterLoading, asked);

    ZDrovCloseHandler *handler = closeHandler();
    note(this, QueryStep, handler ? "isLoading" : "closeHandler_null");
    if (ZDrovIpcCloseErrorInfoCollectMgr *errors = drovApp->getIpcCloseErrorInfoCollectMgrr())
        errors->sendCloseInLoading(false, pageType());
    // The other tabs of the choice close now; this one closes on its own once it has loaded.
    if (handler && asked == AfterLoading::CloseTab && isCloseOfSeveralTabs(getCloseMode()))
        return handler->abortSelf();
    if (Monitors *monitors = handler ? Monitors::instance() : nullptr)
        monitors->delayDoubleCheck(handler, [self = QPointer(this)] { return self && self->isLoadingStopClose(); });
}

bool ZDrovArdoSubPage::sendQueryArdoSubpageClose()
{
    if (ZDrovCommonSettings().value("disableSendQueryArdoSubpageClose", false).toBool())
        return false;
    const Monitors *monitors = Monitors::instance();
    ZDrovArdoPage *page = ardoPage();
    if (!monitors || monitors->isHashMonitorEmpty() || !page || !page->sendQueryArdoSubpageClose())
        return false;
    page->setProperty(CloseQuerySentProperty, true);
    return true;
}

void ZDrovArdoSubPage::closeIfLoaded()
{
    if (m_closeAfterLoading != AfterLoading::Nothing && !isLoadingStopClose())
        releaseWaitingClose();
}

void ZDrovArdoSubPage::releaseWaitingClose()
{
    closeIfAskedWhileLoading();
    ZDrovCloseHandler *handler = closeHandler();
    if (!handler)
        return;
    ZxLoggerLite::writeInfo("ZDrovClose", "ZDrovArdoSubPage::isLoadingStopClose=false, releaseDoubleCheck");
    if (Monitors *monitors = Monitors::instance())
        monitors->releaseDoubleCheck(handler, this);
    if (ZDrovArdoPage *page = ardoPage())
        page->setProperty(CloseQuerySentProperty, {});
}

bool ZDrovArdoSubPage::execLoadingBreakCloseHandlerFinish()
{
    ZDrovArdoPage *page = ardoPage();
    if (!page || !page->property(CloseQuerySentProperty).toBool())
        return false;
    page->setProperty(CloseQuerySentProperty, false);
    ZDrovCloseHandler *handler = closeHandler();
    if (handler)
        handler->finish();
    return handler != nullptr;
}

void ZDrovArdoSubPage::on_processHost_subWindowDestroyed(int pageType, qint64 id, const QString &traceparent)
{
    const ZPerfScope perf(DestroyedStep);
    const ZDrovArdoPage *page = ardoPage();
    // The id 0 names no document, so it ends none of the tabs that still wait for theirs.
    if (!page || id == 0 || id != m_id || pageType != page->type())
        return;
    const ZTraceContextScope context(traceparent);
    const ZTraceSpanScope span("drov.ArdoSubPage.subWindowDestroyed");
    if (ZDrovClientProcessProxy *process = page->getClientProcessProxy())
        process->setCloseTraceparent(traceExportContext());
    note(this, DestroyedStep);
    stopWatchingClose();
    logInfo(QStringLiteral("on_processHost_subWindowDestroyed pgType:%1 id:%2 isstopclose:%3")
                .arg(pageType)
                .arg(id)
                .arg(int(isLoadingStopClose())));

    clearCloudFileReadingModeTag(m_strDocPath);
    clearLastReord();
    m_id = 0;
    emit docDestroyed();

    if (m_bReloading || (isCooperated() && !canRemove())) {
        note(this, DestroyedStep, "isReloading");
        if (m_bReloading)
            reloadDocument();
        return;
    }
    m_bSubWindowDestroyed = true;
    if (ZDrovCloseHandler *handler = closeHandler()) {
        note(this, DestroyedStep, "closeHandler_finish");
        m_bDestroyedWhileClosing = !handler->isSelfDoClose();
        handler->finish();
    } else {
        note(this, DestroyedStep, "closeHandler_null");
        setRemovalReason(this, ZDrovStandaloneWindowHeaderbar::RemoveSubpageFromValue::WindowDestroyed);
        setCloseMode(ClosedByShortcut);
        close();
    }
}

void ZDrovArdoSubPage::on_processHost_cancelSubWindowDestroyed(qint64 windowId, qint64 id)
{
    static constexpr char Step[] = "ZDrovArdoSubPage::on_processHost_cancelSubWindowDestroyed";
    const ZPerfScope perf(Step);
    // Only this tab's own window: another tab's refused close must not end a reload that this one has under way.
    if (!isOwnWindow(windowId, id))
        return;
    setReloading(false);
    m_bEnableMacros = false;

    stopWatchingClose();
    recordCloseStep(this, Step);
    logInfo(QStringLiteral("on_processHost_cancelSubWindowDestroyed windowid:%1 id:%2").arg(windowId).arg(id));
    if (ZDrovCloseHandler *handler = closeHandler())
        handler->abort();
    else
        abortArdoPageCloseHandler();
    // What the process refused was the reload's close, not a close of the tab.
    closeIfLoaded();
}

void ZDrovArdoSubPage::abortArdoPageCloseHandler()
{
    ZDrovArdoPage *page = ardoPage();
    auto *handler = page ? page->findChild<ZDrovCloseHandler *>({}, Qt::FindDirectChildrenOnly) : nullptr;
    const Monitors *monitors = Monitors::instance();
    if (!handler || !monitors)
        return;
    auto monitor = monitors->getMonitorBase(page);
    if (!monitor)
        monitor = monitors->getMonitorBase(ZDrovApplication::findRelativeDrovMainWindow(page));
    const auto innermost = monitor ? monitor->getLastItem() : nullptr;
    if (!innermost || innermost->getCloseHandler() != handler)
        return;

    recordCloseStep(this, "ZDrovArdoSubPage::on_processHost_cancelSubWindowDestroyed_pg_abort");
    logInfo("on_processHost_cancelSubWindowDestroyed_pg_abort");
    handler->abort();
}

void ZDrovArdoSubPage::on_processHost_notifyDocTurboEnabled(int documentId, bool enabled)
{
    if (documentId != m_documentID || !enabled)
        return;
    stopWatchingClose();
    if (ZDrovCloseHandler *handler = closeHandler())
        handler->abortSelf();
}

QString ZDrovArdoSubPage::getComponentNameForCloseTimeout() const
{
    static const QHash<int, const char *> names = {
        {ZDrovPage::pageArdo, QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "ARDO")},
        {ZDrovPage::pageCalq, QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "CALQ")},
        {ZDrovPage::pageSlyd, QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "SLYD")},
        {ZDrovPage::pageMarrel, QT_TRANSLATE_NOOP("ZExceptionCrashWidgetAdapter", "PDF")},
    };
    const char *name = ardoPage() ? names.value(pageType()) : nullptr;
    return name ? QCoreApplication::translate("ZExceptionCrashWidgetAdapter", name) : QString();
}

// Once the waiting close has been let go, as though the tab, its window or the application were closed again.
void ZDrovArdoSubPage::closeIfAskedWhileLoading()
{
    const AfterLoading asked = std::exchange(m_closeAfterLoading, AfterLoading::Nothing);
    if (asked == AfterLoading::Nothing)
        return;
    note(this, QueryStep, "closeAfterLoading");
    // The close that waited has ended, refused, by now.
    QTimer::singleShot(0, this, [this, asked, mode = m_tabCloseModeAfterLoading] {
        if (isLoadingStopClose()) {
            m_closeAfterLoading = asked;
            return;
        }
        switch (asked) {
        case AfterLoading::Quit:
            // A later quit that another loading document refused waits for that one instead.
            if (quitWaitsFor() == this && !isQuitRunning())
                postQuitEvent();
            if (quitWaitsFor() == this)
                quitWaitsFor() = nullptr;
            break;
        case AfterLoading::CloseWindow:
            if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
                window && !window->isClosing())
                window->close();
            break;
        case AfterLoading::CloseTab:
            setCloseMode(mode);
            if (ZDrovTab *tab = getTab())
                tab->tryClose();
            else
                close();
            break;
        case AfterLoading::Nothing:
            break;
        }
    });
}
