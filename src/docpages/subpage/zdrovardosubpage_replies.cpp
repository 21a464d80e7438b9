#include "openperfmarks.h"
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/window/eventtracing.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "tabs/tab/zdrovtab.h"

using namespace ArdoSubPage;

namespace {

enum LineMark { OpenAnswered = 3445, RecoverAnswered = 4116 };

OpenReport replyReport(int documentId, ZDrovPage::WidgetType pageType, OpenKeyPoint keyPoint, LineMark lineMark)
{
    OpenReport report(documentId, pageType, keyPoint);
    report.info.keyPointLine = lineMark;
    return report;
}

/// Why a reply finds no sub page to apply to; null when it does.
const char *missingReceiver(const ZDrovSubPage *subPage)
{
    if (!subPage)
        return "spThis is null";
    return qobject_cast<ZDrovArdoPage *>(subPage->page()) ? nullptr : "page is null";
}

const char *missingTabs(const ZDrovPage *page)
{
    if (!page->subPages() || !page->centralArea())
        return "page is invalid";
    if (!page->centralArea()->currentPage() || !page->centralArea()->subPages())
        return "drovCentralArea is invalid";
    return nullptr;
}

void reportUnusable(const OpenReport &report, const char *reason)
{
    traceRecordError(ZTraceError::Environment, reason);
    report.fail(QStringLiteral("errMsg:") + reason);
}

void reportResult(OpenReport report, const QString &method, int result)
{
    if (result < 0)
        report.fail(QStringLiteral("errMsg:%1 ipc return-%2").arg(method).arg(result));
    traceNumberAttr("ipc.result", result);
    report.persist(report.info.keyPointLine);
}

void logReply(const char *name, int documentId, qint64 id)
{
    logInfo(QStringLiteral("%1 ipcCallBack inner documentID:%2 id:%3").arg(name).arg(documentId).arg(id));
}

void traceFailedEnd(const char *name, const char *reason)
{
    const ZTraceSpanScope span(name, ZTraceKind::Marker);
    traceRecordError("trace.end.error", reason);
}

/// The page's current sub page, if a page of its type is in front.
ZDrovSubPage *frontSubPage(const ZDrovPage *page)
{
    const ZDrovPage *current = page->centralArea() ? page->centralArea()->currentPage() : nullptr;
    return current && current->type() == page->type() ? page->subPages()->currentSubPage() : nullptr;
}

void announceFirstFileOpened()
{
    if (!std::exchange(ZDrovSubPage::s_bFirstFileOpenFinished, true))
        QMetaObject::invokeMethod(drovApp, &ZDrovApplication::firstFileOpenedFinished, Qt::QueuedConnection);
}

} // namespace

void ZDrovArdoSubPage::attachToExistSubpage(qint64 id, const QString &title, const QString &path)
{
    logInfo(QStringLiteral("attachToExistSubpage id:%1 title:%2 paht:%3").arg(QString::number(id), title, path));
    m_id = id;
    applyReportedTitle(title);
    setDocPath(path, m_coopMode != InCooperation);
    queryDocInfo();
    m_bActivating = false;
    m_opened = true;
    if (isCooperated())
        setLoading(false);
    if (ZDrovTab *tab = getTab())
        emit tab->tabAttachToExistSubpage();
}

void ZDrovArdoSubPage::onNewDocumentReply()
{
    logReply("newDocument", m_documentID, m_id);
    markClientProcessPerfHits(pageType());
    const QString perfKey = makePerfDocKey(pageType(), m_strDocPath, "0");
    perfMarkEnd("DrovaneNewDocumentIPC", perfKey);
    perfMarkEnd("DrovaneNewDocument", perfKey);
    setLoading(false);

    if (m_id == 0)
        closeUncreatedDocument();
    else
        traceMarker("drov.new.done");
    emit newDocumentFinished();
    sendNewDocInfo();
}

void ZDrovArdoSubPage::closeUncreatedDocument()
{
    setRemovalReason(this, ZDrovStandaloneWindowHeaderbar::RemoveSubpageFromValue::NoDocumentCreated);
    traceFailedEnd("drov.new.done", "m_id_zero");
    const ZDrovArdoPage *page = ardoPage();
    traceSetAttrString("ardo.new.has_page", page ? "true" : "false");
    if (page)
        traceNumberAttr("ardo.new.contained_wnd", qint64(page->containedWindow()));
    traceNumberAttr("ardo.new.open_doc_mode", m_openDocMode);
    close();
}

void ZDrovArdoSubPage::onOpenReply(const FileRequest &request, int result)
{
    const ZTraceContextScope context(request.traceparent);
    const ZTraceSpanScope span("drov.ArdoSubPage.openDocument.callback");
    traceNumberAttr("drov.ArdoSubPage.open.type", request.pageType);
    logInfo("openDocument ipcCallBack");
    const OpenReport report = replyReport(request.documentId, request.pageType, OpenKeyPoint::Open, OpenAnswered);

    const char *missing = missingReceiver(request.subPage);
    if (!missing)
        missing = missingTabs(request.subPage->page());
    if (missing)
        return reportUnusable(report, missing);
    reportResult(report, "openFiles", result);
    request.subPage->finishOpen(request);
}

void ZDrovArdoSubPage::finishOpen(const FileRequest &request)
{
    logReply("openDocument", request.documentId, m_id);
    ZDrovArdoPage *page = ardoPage();
    ZDrovSubPage *front = frontSubPage(page);
    if (front && front != page->centralArea()->subPages()->currentSubPage())
        front->activate();
    else
        m_ownerList->setActivePage(this);

    markClientProcessPerfHits(request.pageType);
    perfMarkEnd("DrovaneOpenFile", perfDocKey());
    ZDrovStartupCounter::instance()->drovOpenFileEnd(startupCounterApp(request.pageType));
    EventTracing::writeMilestone(EventTracing::Milestone::OpenDocumentEnd);
    setLoading(false);
    m_bShowLoadingWidget = false;
    m_bEnableMacros = false;

    if (m_id != 0) {
        traceMarker("drov.open.done");
    } else if (!page->containedWindow()) {
        page->load();
    } else if (!execLoadingBreakCloseHandlerFinish()) {
        traceFailedEnd("drov.open.doc.failed", "close");
        close();
    }
    emit openFilesFinished();
    settleOpenRecord(request.documentId, request.pageType);
    announceFirstFileOpened();

    const bool slideShow = m_strDocPath.contains(".pps", Qt::CaseInsensitive);
    if (slideShow)
        QMetaObject::invokeMethod(page, &ZDrovArdoPage::readyForShow, Qt::QueuedConnection);
    if (m_bHideOpenDocument)
        setDirty(false);
}

void ZDrovArdoSubPage::onOpenFilesFinishied()
{
    if (!m_openFileFrom.isEmpty())
        checkSharePanelExportAction(std::exchange(m_openFileFrom, {}));
    if (m_secDocControl == OutwardSecDocControl)
        notifyDocOutWard();
}

void ZDrovArdoSubPage::onRecoverReply(const FileRequest &request, int result)
{
    const ZTraceContextScope context(request.traceparent);
    const ZTraceSpanScope span("drov.after.recoverDocument");
    traceNumberAttr("drov.ArdoSubPage.recoverDocument.type", request.pageType);
    logInfo("recoverDocument ipcCallBack");
    const OpenReport report = replyReport(request.documentId, request.pageType, OpenKeyPoint::Recover, RecoverAnswered);

    if (const char *missing = missingReceiver(request.subPage))
        return reportUnusable(report, missing);
    reportResult(report, "recoverDocument", result);
    request.subPage->finishRecover(request);
}

void ZDrovArdoSubPage::finishRecover(const FileRequest &request)
{
    logReply("recoverDocument", request.documentId, m_id);
    // The notice of a missing file has settled the loading state, and may have begun another load.
    const bool notFound = property(NotFoundProperty).toBool();
    traceSetAttrString("ardo.recover.not_found", notFound ? "true" : "false");
    if (!notFound) {
        setLoading(false);
        m_bShowLoadingWidget = false;
        m_bCrashWidgetShown = false;
    }
    sendRecoverInfo(m_bRecoverFileNotFound);
    markClientProcessPerfHits(request.pageType);
    perfMarkEnd("DrovaneOpenFile", perfDocKey());
    perfMarkEnd("DrovaneRecoverFile");

    constexpr char DoneSpan[] = "drov.ArdoSubPage.recoverDone";
    if (notFound) {
        traceFailedEnd(DoneSpan, "not found when recover");
    } else if (m_id != 0 || m_openDocMode != RecoverDocumentMode) {
        traceMarker(DoneSpan);
    } else if (!ardoPage()->containedWindow()) {
        ardoPage()->load();
    } else {
        traceFailedEnd(DoneSpan, "close");
        close();
    }
    emit recoverDocumentFinished();
    settleOpenRecord(request.documentId, request.pageType);
}

void ZDrovArdoSubPage::onPlexaTempReply()
{
    logReply("openPlexaTemp", m_documentID, m_id);
    ZDrovArdoPage *page = ardoPage();
    if (!page)
        return;
    if (ZDrovSubPage *front = frontSubPage(page))
        front->activate();
    else
        m_ownerList->setActivePage(this);

    markClientProcessPerfHits(pageType());
    perfMarkEnd("DrovaneOpenFile", perfDocKey());
    setLoading(false);
    m_bShowLoadingWidget = false;
    if (m_id == 0 && page->containedWindow())
        close();
    else if (m_id == 0)
        page->load();
    emit openFilesFinished();
    announceFirstFileOpened();
}
