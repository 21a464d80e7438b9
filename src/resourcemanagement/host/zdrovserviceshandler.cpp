#include "zdrovserviceshandler.h"

#include "app/zdrovapplication.h"
#include "backup/settings/zdrovoptioncenterproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/zxloggerlite.h"
#include "idl/zdrovservicescode.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovservicescode.h"
#include "startup/core/zdrovstartup.h"
#include "zdrovserviceshandler_p.h"

#include <algorithm>

namespace {

constexpr int DirectClientId = -1;
/// Tells this line of the dock panels' log from their others.
constexpr int DockMessageLogMark = 739;

void logInfo(const QString &message)
{
    ZxLoggerLite::writeInfo(QStringLiteral("ZDrovServicesHandler"), message);
}

/// For the calls that the service's description marks as never answered, notifyGeneralRecommendActionMsg and
/// drovGuideLogin: their senders wait for no reply, and the handler writes none.
void leaveUnanswered() {}

/// What a receiver needs to go on with the trace under the handler's span.
QString currentTraceContext()
{
    return QString::fromUtf8(traceExportContext());
}

QByteArray decodeBase64(const std::string &text)
{
    return QByteArray::fromBase64(text.c_str());
}

bool hostsWindow(const ZDrovCentralArea &area, WId wid)
{
    const QList<ZDrovPage *> pages = area.pages();
    return std::any_of(pages.begin(), pages.end(), [wid](const ZDrovPage *page) {
        const auto *documentPage = qobject_cast<const ZDrovArdoPage *>(page);
        return documentPage && documentPage->isHostedWindow(qint64(wid));
    });
}

/// The page that shows in the main window that hosts \a wid, which need not be the page that hosts it.
const ZDrovPage *currentPageBeside(WId wid)
{
    const QList<ZDrovMainWindow *> windows = drovApp ? drovApp->mainWindows() : QList<ZDrovMainWindow *>();
    for (const ZDrovMainWindow *window : windows) {
        const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (area && hostsWindow(*area, wid))
            return area->currentPage();
    }
    return nullptr;
}

ZDrovOptionCenterProxy *optionCenter()
{
    return drovApp ? drovApp->optionCenterProxy() : nullptr;
}

} // namespace

std::shared_ptr<ZIPCProcessor> createServicesProcessor(ZDrovProcessHost *host, int clientId)
{
    IZDrovServicesCode *code = drovServicesCode();
    return code ? code->createProcessor(std::make_shared<ZDrovServicesHandler>(host, clientId)) : nullptr;
}

std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> createDirectServicesHandler(ZDrovProcessHost *host)
{
    auto handler = std::make_shared<ZDrovServicesHandler>(host, DirectClientId);
    handler->setDirectCall();
    return handler;
}

ZDrovServicesHandler::ZDrovServicesHandler(ZDrovProcessHost *host, int clientId)
    : m_host(host)
    , m_clientId(clientId)
{
}

QVariantMap ZDrovServicesHandler::variants(Map map, Decoder decode)
{
    QVariantMap result;
    for (const auto &[key, value] : map)
        result.insert(decode(key), decode(value));
    return result;
}

void ZDrovServicesHandler::mainWindowAdded(Done done, Text app, int64_t pageId, int64_t wid, bool visible,
                                           Text traceparent)
{
    const ZTraceContextScope context(traceparent.c_str());
    const ZTraceSpanScope span("drov.ipc.mainWindowAdded", ZTraceKind::Step);
    // The process's proxy began the first of these steps, and ends the second when it takes the window.
    perfMarkEnd("ZDrovClientProcessProxy::newMainwindow");
    perfMarkBegin("ZDrovServicesHandler::mainWindowAdded");

    logInfo(QStringLiteral("mainWindowAdded appName:%1 pageId: %2 wid:%3 visible:%4")
                .arg(decoded(app), QString::number(pageId), QString::number(wid), QString::number(visible)));
    pass(done, &Host::mainWindowAdded, app, pageId, wid, visible, currentTraceContext());
}

void ZDrovServicesHandler::mainWindowRemoved(Done done, int64_t wid)
{
    logInfo(QStringLiteral("mainWindowRemoved  wid:%1 ").arg(wid));
    post(done, &Host::mainWindowRemoved, wid);
}

void ZDrovServicesHandler::helpInfoRequested(Done done, Text requesterName)
{
    relay(Delivery::BeforeAnswer, done, &Host::drovRequestHelpInfo, requesterName);
}

void ZDrovServicesHandler::sendDragFiles(Done done, List listStr, int64_t wid, Text traceparent)
{
    const ZTraceContextScope context(traceparent.c_str());
    const ZTraceSpanScope span("drov.ipc.sendDragFiles", ZTraceKind::Operation);

    QStringList files;
    for (Text file : listStr) {
        if (!file.empty())
            files.append(decodeWhole(file));
    }
    if (files.isEmpty()) {
        traceRecordError(ZTraceError::InvalidParameter, "no_valid_file_in_drag");
        done();
        return;
    }
    post(done, &Host::sendDragFiles, files, wid, currentTraceContext());
}

void ZDrovServicesHandler::drovOpenFiles(Done done, int64_t wid, List files, Map extParams, Text app, Text traceparent)
{
    const ZTraceContextScope context(traceparent.c_str());
    const ZTraceSpanScope span("drov.ipc.drovOpenFiles", ZTraceKind::Step);

    QVariantMap params;
    for (const auto &[key, value] : extParams)
        params.insert(decoded(key), decodeBase64(value));
    pass(done, &Host::drovOpenFiles, wid, files, params, app, currentTraceContext());
}

void ZDrovServicesHandler::drovRunApp(Done done, Text appId, Text src, Text arguments)
{
    post(done, &Host::drovRunApp, decodeWhole(appId), decodeWhole(src), QString::fromUtf8(decodeBase64(arguments)));
}

void ZDrovServicesHandler::notifyGeneralRecommendActionMsg(Done, Text actionMsg)
{
    logInfo(QStringLiteral("notifyGeneralRecommendActionMsg"));
    if (!m_host || actionMsg.empty()) {
        logInfo(QStringLiteral("notifyGeneralRecommendActionMsg fail"));
        return;
    }
    const QString message = decodeWhole(actionMsg);
    logInfo(QStringLiteral("notifyGeneralRecommendActionMsg success, actionMsg:%1").arg(message));
    post(leaveUnanswered, &Host::notifyGeneralRecommendActionMsg, message);
}

// The guide's login request gets no answer, each time it comes and whether or not a host takes it: its sender treats
// it as one-way and waits for none.
void ZDrovServicesHandler::drovGuideLogin(Done)
{
    logInfo(m_host ? QStringLiteral("drovGuideLogin success") : QStringLiteral("drovGuideLogin fail!"));
    post(leaveUnanswered, &Host::drovGuideLogin);
}

void ZDrovServicesHandler::notifyGuideLoginFinished(Done done, Text action, Text reason)
{
    if (!m_host) {
        logInfo(QStringLiteral("notifyGuideLoginFinished fail!"));
        done();
        return;
    }
    logInfo(QStringLiteral("notifyGuideLoginFinished success, strAction:%1 strReason:%2")
                .arg(decoded(action), decoded(reason)));
    post(done, &Host::notifyGuideLoginFinished, action, reason);
}

void ZDrovServicesHandler::getPluginActionInfoEx(Answer<std::string> answer)
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    answer(startup ? startup->getPluginActionInfoEx().toUtf8().constData() : "");
}

void ZDrovServicesHandler::getCurrentDrovPageType(Answer<int32_t> answer, int64_t wid)
{
    const ZDrovPage *page = currentPageBeside(WId(wid));
    answer(page ? page->type() : ZDrovPluginWidget::invalidWidgetType);
}

void ZDrovServicesHandler::sendDrovDockMessage(Done done, int64_t wid, Text msg)
{
    logInfo(QStringLiteral("%1>%2@%3: msg: %4")
                .arg(QStringLiteral("__ombrel_dockpanel__"),
                     QStringLiteral("ZDrovServicesHandler::sendDrovDockMessage"), QString::number(DockMessageLogMark),
                     decodeWhole(msg)));
    post(done, &Host::sendDrovDockMessage, wid, msg);
}

void ZDrovServicesHandler::notifyGetAutoSaveSwitch(Done done, Text app)
{
    if (ZDrovOptionCenterProxy *options = optionCenter())
        options->notifyGetAutoSaveGlobalSwitch(decodeWhole(app));
    done();
}

void ZDrovServicesHandler::setAutoSaveGlobalSwitch(Done done, bool enable)
{
    if (ZDrovOptionCenterProxy *options = optionCenter())
        options->setAutoSaveGlobalSwitchByHalvern(enable);
    done();
}
