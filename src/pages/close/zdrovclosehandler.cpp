#include "zdrovclosehandler.h"

#include "app/zdrovapplication.h"
#include "closedescription.h"
#include "closeevents.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "izdrovclosehanldermonitor.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "pages/monitor/zdrovcloseinfocol.h"
#include "util/settings/zdrovsettings.h"
#include "zdrovdocloseloghelper.h"

namespace {

constexpr char LogTag[] = "ZDrovCloseHandler";

// A child that agrees at once starts its sibling from inside its own run(), so a long chain nests deeply.
constexpr int MaxRunRecursion = 100;
thread_local int runRecursionCount = 0;

} // namespace

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovApplication *app)
    : QObject(app)
{
    for (auto *window : app->mainWindows())
        m_childHandlers.append(new ZDrovCloseHandler(window, true));
    init();
}

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovMainWindow *window, bool withChildren)
    : QObject(window)
{
    if (const ZDrovCentralArea *area = withChildren && window ? window->centralArea() : nullptr) {
        auto subPages = area->subPages()->subPageList(ZDrovSubPages::ActivationOrder);
        if (!subPages.isEmpty())
            subPages.append(subPages.takeFirst());
        for (ZDrovSubPage *subPage : qAsConst(subPages)) {
            m_childHandlers.append(new ZDrovCloseHandler(subPage));
            m_childHandlers.last()->m_selfDoClose = false;
        }
        for (ZDrovPage *page : area->pages())
            m_childHandlers.append(new ZDrovCloseHandler(page, false));
    }
    init();
}

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovPage *page, bool withSubPages)
    : QObject(page)
{
    if (withSubPages && page && page->subPages()) {
        for (ZDrovSubPage *subPage : page->subPages()->subPageList(ZDrovSubPages::ActivationOrder))
            m_childHandlers.append(new ZDrovCloseHandler(subPage));
    }
    init();
}

ZDrovCloseHandler::ZDrovCloseHandler(ZDrovSubPage *subPage)
    : ZDrovCloseHandler(static_cast<QObject *>(subPage))
{
    // However its close was asked for, a tab that stays is not closing.
    if (subPage) {
        connect(this, &ZDrovCloseHandler::finished, subPage, [subPage](bool aborted) {
            if (aborted)
                subPage->setCloseMode(ZDrovSubPage::NotClosing);
        });
    }
}

ZDrovCloseHandler::ZDrovCloseHandler(QObject *object)
    : QObject(object)
{
    init();
}

ZDrovCloseHandler::ZDrovCloseHandler(const QList<ZDrovPage *> &pages, const QList<ZDrovSubPage *> &subPages)
{
    for (ZDrovSubPage *subPage : subPages)
        m_childHandlers.append(new ZDrovCloseHandler(subPage));
    for (ZDrovPage *page : pages)
        m_childHandlers.append(new ZDrovCloseHandler(page, true));
    init();
}

ZDrovCloseHandler::~ZDrovCloseHandler()
{
    log("ZDrovCloseHandler::~ZDrovCloseHandler %1");
}

void ZDrovCloseHandler::init()
{
    m_objName = describeCloseObject(parent());
    log("ZDrovCloseHandler::init %1");
    // The first connection, so that the handler has wound up before its parent hears of the end.
    connect(this, &ZDrovCloseHandler::finished, this, &ZDrovCloseHandler::on_this_finished);
    clearOldParentCloseHandlers();
}

void ZDrovCloseHandler::clearOldParentCloseHandlers()
{
    if (!parent())
        return;
    for (auto *handler : parent()->findChildren<ZDrovCloseHandler *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (handler == this)
            continue;
        handler->setParent(nullptr);
        handler->deleteLater();
    }
}

void ZDrovCloseHandler::setMonitor(const QWeakPointer<IZDrovCloseHanlderMonitor> &monitor)
{
    m_refMonitor = monitor;
    for (ZDrovCloseHandler *child : qAsConst(m_childHandlers)) {
        if (child)
            child->setMonitor(monitor);
    }
}

void ZDrovCloseHandler::setTraceCloseContext(const QByteArray &context)
{
    m_traceCloseContext = context;
    for (ZDrovCloseHandler *child : qAsConst(m_childHandlers)) {
        if (child)
            child->setTraceCloseContext(context);
    }
}

void ZDrovCloseHandler::resetRunRecursionCount()
{
    runRecursionCount = 0;
}

void ZDrovCloseHandler::run()
{
    ZPerfScope perf("ZDrovCloseHandler::run");
    m_isAbort = false;
    m_ended = false;
    if (parent()) {
        ZCommonEvent event(CloseHandlerRunEvent);
        QCoreApplication::sendEvent(parent(), &event);
    }
    if (const auto monitor = m_refMonitor.toStrongRef())
        monitor->onStart(this);
    innerRun();
    ZxLoggerLite::writeInfo(LogTag, "[CloseMonitor] [CloseHandler] run");
}

void ZDrovCloseHandler::innerRun()
{
    ZPerfScope perf("ZDrovCloseHandler::innerRun");
    if (m_ended)
        return;
    m_childHandlers.removeAll(nullptr);
    if (!m_childHandlers.isEmpty()) {
        runNextChild();
        return;
    }

    // The target may run a modal loop before it answers, and this handler may not outlive that.
    const QPointer<ZDrovCloseHandler> alive = this;
    ZCommonEvent query(QueryCloseEvent);
    if (parent())
        QCoreApplication::sendEvent(parent(), &query);
    if (alive && query.isAccepted())
        finish();
}

void ZDrovCloseHandler::runNextChild()
{
    ZDrovCloseHandler *child = m_childHandlers.takeFirst();
    m_currentChildHandler = child;
    connect(child, &ZDrovCloseHandler::finished, this, &ZDrovCloseHandler::on_childHandler_finished);
    connect(child, &ZDrovCloseHandler::notSelfDoClose, this, &ZDrovCloseHandler::on_childHandler_notSelfDoClose);
    child->run();
}

void ZDrovCloseHandler::on_childHandler_finished(bool aborted)
{
    ZPerfScope perf("ZDrovCloseHandler::on_childHandler_finished");
    auto *child = qobject_cast<ZDrovCloseHandler *>(sender());
    m_childHandlers.removeOne(child);
    if (m_currentChildHandler == child)
        m_currentChildHandler = nullptr;

    if (aborted && !(child && child->m_isAbortSelf)) {
        abort();
    } else if (ZDrovCommonSettings().value("enableCloseDrovInvoke", false).toBool()
               && runRecursionCount++ >= MaxRunRecursion) {
        QMetaObject::invokeMethod(this, &ZDrovCloseHandler::innerRun, Qt::QueuedConnection);
        ZxLoggerLite::writeInfo(LogTag, "ZDrovCloseHandler::on_childHandler_finished reach max recursion count");
    } else {
        innerRun();
    }
}

void ZDrovCloseHandler::on_childHandler_notSelfDoClose()
{
    ZPerfScope perf("ZDrovCloseHandler::on_childHandler_notSelfDoClose");
    const auto *child = qobject_cast<ZDrovCloseHandler *>(sender());
    if (child && !child->m_selfDoClose && child->parent())
        m_notSelfDoCloseObjects.append(child->parent());
}

void ZDrovCloseHandler::finish()
{
    ZPerfScope perf("ZDrovCloseHandler::finish");
    if (m_ended)
        return;
    log("ZDrovCloseHandler::finish %1");
    abortWaitingChildren();
    end(false);
}

void ZDrovCloseHandler::abort()
{
    if (m_ended)
        return;
    log("ZDrovCloseHandler::abort %1");
    if (m_currentChildHandler)
        m_currentChildHandler->abort();
    abortWaitingChildren();
    end(true);
}

void ZDrovCloseHandler::abortSelf()
{
    if (m_ended)
        return;
    m_isAbortSelf = true;
    log("ZDrovCloseHandler::abort %1");
    if (m_currentChildHandler)
        m_currentChildHandler->abort();
    end(true);
}

void ZDrovCloseHandler::abortWaitingChildren()
{
    while (!m_childHandlers.isEmpty())
        abortUnheard(m_childHandlers.takeFirst());
}

void ZDrovCloseHandler::abortUnheard(ZDrovCloseHandler *handler)
{
    if (!handler)
        return;
    handler->disconnect(this);
    handler->abort();
}

// Aborting the running child has already ended this handler, through on_childHandler_finished().
void ZDrovCloseHandler::end(bool aborted)
{
    if (!std::exchange(m_ended, true))
        emit finished(aborted);
}

void ZDrovCloseHandler::on_this_finished(bool aborted)
{
    ZPerfScope perf("ZDrovCloseHandler::on_this_finished");
    m_isAbort = aborted;
    reportEnd(aborted);

    // Even after a refusal: those that have agreed have already given up their documents.
    const auto agreed = m_isAbortSelf ? QList<QPointer<QObject>>() : m_notSelfDoCloseObjects;
    for (QObject *object : agreed) {
        if (!object)
            continue;
        object->setProperty("closeHandlerAbort", aborted);
        deliverDoClose(object);
    }

    if (!aborted && parent()) {
        if (m_selfDoClose)
            deliverDoClose(parent());
        else
            emit notSelfDoClose();
    }

    m_isDeleting = true;
    setParent(nullptr);
    deleteLater();
}

void ZDrovCloseHandler::reportEnd(bool aborted)
{
    if (const auto monitor = m_refMonitor.toStrongRef()) {
        monitor->onFinished(this, aborted);
        return;
    }
    log("ZDrovCloseHandler::on_this_finished %1 m_refMonitor null");
    if (const auto *manager = ZDrovCloseHandlerMonitorManger::instance()) {
        manager->getInfoCol()->setInfo(describeCloseObject(this), "ZDrovCloseHandler::on_this_finished",
                                       "m_refMonitor_null", QAbstractAnimation::Running, 0);
    }
}

void ZDrovCloseHandler::deliverDoClose(QObject *target)
{
    ZDrovDoCloseLogHelper::beforePostDoCloseEvent(target);
    auto event = std::make_unique<ZEventArg1<QByteArray>>(DoCloseEvent, m_traceCloseContext);
    if (drovApp->isDrovShelllessMode())
        QCoreApplication::sendEvent(target, event.get());
    else
        QCoreApplication::postEvent(target, event.release());
}

void ZDrovCloseHandler::clearChildHandlers()
{
    m_ipcMonitoring = false;
    if (m_childHandlers.isEmpty() && m_notSelfDoCloseObjects.isEmpty() && !m_currentChildHandler)
        return;
    m_isDeleting = true;

    for (ZDrovCloseHandler *child : std::exchange(m_childHandlers, {})) {
        if (child)
            child->clearChildHandlers();
        abortUnheard(child);
    }
    for (const QObject *object : std::exchange(m_notSelfDoCloseObjects, {})) {
        if (object)
            abortUnheard(object->findChild<ZDrovCloseHandler *>());
    }
    // The running child is not aborted, for its target may be asking the user. Detached from that target it can no
    // longer be found and answered, so it goes.
    if (ZDrovCloseHandler *running = std::exchange(m_currentChildHandler, nullptr)) {
        running->disconnect(this);
        running->setParent(nullptr);
        running->deleteLater();
    }

    m_refMonitor.clear();
    m_isAbort = false;
    m_isAbortSelf = false;
    m_isDeleting = false;
}

void ZDrovCloseHandler::log(const char *format) const
{
    ZxLoggerLite::writeInfo(LogTag, QString::fromLatin1(format).arg(m_objName));
}
