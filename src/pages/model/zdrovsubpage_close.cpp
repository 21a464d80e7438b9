#include "zdrovsubpage.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/closeevents.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/close/zdrovdocloseloghelper.h"
#include "pages/close/zdrovdoclosescopeobj.h"
#include "startup/core/zdrovstartup.h"
#include "tabs/tab/zdrovtabassistant.h"
#include "zdrovpage.h"
#include "zdrovsubpages.h"

#include <QCloseEvent>

bool ZDrovSubPage::close()
{
    if (!m_ownerList || m_ownerList->count() <= 1)
        return page() && page()->close();
    QCloseEvent event;
    QCoreApplication::sendEvent(this, &event);
    return event.isAccepted();
}

bool ZDrovSubPage::event(QEvent *event)
{
    using namespace ZDrovDoCloseLogHelper;
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        beforeCloseEvent(this, event);
        closeEvent(static_cast<QCloseEvent *>(event));
        afterCloseEvent(this, event);
    } else if (type == QueryCloseEvent) {
        beforeQueryCloseEvent(this, event);
        const QPointer<ZDrovSubPage> alive = this;
        queryCloseEvent(event);
        if (!alive)
            return true;
        afterQueryCloseEvent(this, event);
    } else if (type == DoCloseEvent) {
        const ZTraceContextScope context(traceContextOf(event));
        beforeDoCloseEvent(this, event);
        doCloseEvent(event);
        afterDoCloseEvent(this, event);
    }
    return QObject::event(event);
}

void ZDrovSubPage::closeEvent(QCloseEvent *event)
{
    ZPerfScope perf("ZDrovSubPage::closeEvent");
    if (ZDrovDoCloseScopeObj::query(this))
        return;

    ZTraceSpanScope span("drov.close.tab", ZTraceKind::Operation);
    auto *handler = new ZDrovCloseHandler(this);
    handler->setTraceCloseContext(traceExportContext());
    connect(handler, &ZDrovCloseHandler::finished, this, &ZDrovSubPage::onCloseHandlerFinished);
    if (m_forceClose)
        handler->setProperty("bSaveChanged", false);
    handler->run();
    event->ignore();
}

void ZDrovSubPage::onCloseHandlerFinished(bool)
{
    m_forceClose = false;
}

void ZDrovSubPage::doClose()
{
    if (!m_closable)
        return;
    if (!m_canRemove) {
        if (ZDrovCentralArea *area = page() ? page()->centralArea() : nullptr) {
            area->setCurrentPage(0);
            area->activeCurrentPage();
        }
        return;
    }

    sendClosedInfoCollect();
    if (m_tabAssistant)
        m_tabAssistant->unbind(this);

    const bool slideShow = m_windowTitle.endsWith(".pps") || m_windowTitle.endsWith(".ppsx");
    const bool unanimated = slideShow || drovApp->startupInfo()->isSlienceMode();
    if (unanimated)
        drovApp->setTabCAAnimationEnable(false);
    leaveLists();
    deleteLater();
    if (unanimated)
        drovApp->setTabCAAnimationEnable(true);
    perfMarkEnd("DrovaneCloseTab");
}

void ZDrovSubPage::leaveLists()
{
    if (ZDrovCentralArea *area = page() ? page()->centralArea() : nullptr)
        area->subPages()->removeSubPage(this);
    if (m_ownerList)
        m_ownerList->removeSubPage(this);
}

void ZDrovSubPage::sendClosedInfoCollect()
{
    if (!page() || page()->type() == ZDrovPage::invalidWidgetType)
        return;
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (window && window->isClosing())
        m_closeMode = ClosedWithMainWindow;
    dozovov::postEvent("zdrovane_tab_closed",
                       {{"pagetype", ZDrovPage::convertWidgetType(page()->type())},
                        {"totaltime", QString::number(m_startTime.secsTo(QDateTime::currentDateTimeUtc()))},
                        {"closetype", QString::number(m_closeMode)}});
}
