#include "app/zdrovapplication_p.h"

#include "app/requests/openrequest.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/iznewclouddocswitch.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/zcmc.h"

namespace {

using WidgetType = ZDrovPluginWidget::WidgetType;

bool isStandalone(const ZDrovMainWindow *window)
{
    return window->headerBar() && window->headerBar()->getHeaderBarType() == ZDrovHeaderBarBase::StandaloneHeaderBar;
}

/// A standalone window shows one document, so it takes only what it has open already.
void openFromStandaloneWindow(const QPointer<ZDrovMainWindow> &window, const QStringList &files, WidgetType type,
                              const QVariantMap &options)
{
    QStringList opened;
    QStringList unopened;
    window->findOpenStateFiles(files, opened, unopened);
    if (!opened.isEmpty())
        window->notifyOpenFiles(opened, type, defaultProxyStrategy(), options, true);
    if (unopened.isEmpty() || !window)
        return;
    if (ZDrovMainWindow *tabbed = window->findOrCreateMainWindow(ZDrovHeaderBarBase::TabbedHeaderBar, false))
        tabbed->notifyOpenFiles(unopened, type, defaultProxyStrategy(), options, true);
}

void openInTabbedWindow(ZDrovMainWindow *window, const QStringList &files, WidgetType type, QVariantMap options)
{
    const ZDrovPage::ProxyStrategy strategy = openRequestProxyStrategy(options);
    if (files.join(QString()).isEmpty() && options.value("adapterNewDoc").toBool()) {
        window->notifyNewFiles(files, type, strategy, options, false);
        traceSetAttrString("drov.open.route", "newfiles");
        traceMarker("drov.ipc.drovOpenFiles");
    } else if (options.contains("smartdispatch_request")) {
        options.insert("smartdispatch_source_wt", int(type));
        window->notifyOpenFiles(files, strategy, nullptr, options, true, ZDrovStartup::OpenMode::None);
    } else {
        window->notifyOpenFiles(files, type, strategy, options, true);
    }
}

} // namespace

void ZDrovApplicationPrivate::on_processHost_drovOpenFiles(qint64 wid, const QStringList &files,
                                                           const QVariantMap &extParams, const QString &appName,
                                                           const QString &traceparent)
{
    const ZTraceContextScope context(traceparent);
    const ZTraceSpanScope span("drov.App.recvOpenFiles");
    ZDrovMainWindow *window = hostWindowFor(wid);
    if (!window) {
        traceRecordError(ZTraceError::InvalidParameter, "main_window_unavailable");
        return;
    }
    if (window->isClosing() || window->isMainWinClosing()) {
        traceRecordError("INVALID_STATE", "main_window_closing");
        return;
    }

    QVariantMap options = extParams;
    if (startup && startup->consumeSmartDispatchFlags(options))
        traceSetAttrString("ardo.smartdispatch.supplemented", "true");
    const WidgetType type = openRequestPageType(files, appName);
    if (isStandalone(window))
        openFromStandaloneWindow(window, files, type, options);
    else
        openInTabbedWindow(window, files, type, options);
}

void ZDrovApplicationPrivate::on_processHost_drovNewFiles(qint64 wid, const QStringList &files, const QString &appName)
{
    ZDrovMainWindow *window = hostWindowFor(wid);
    if (!window)
        return;
    QVariantMap options;
    if (const IZNewCloudDocSwitch *cloudSwitch = cloudSvrProxy->getNewCloudDocSwitch())
        options = {{"isNewCloudFile", cloudSwitch->isOn()}, {"newCloudDocSource", "cross_process"}};
    const QStringList templates =
        zrt::zcmc::boolValue("AIConfig", "needExtcmd") ? takeExtendedCommand(files, options) : files;
    window->notifyNewFiles(templates, ZDrovPluginWidget::appName2WidgetType(appName), defaultProxyStrategy(), options,
                           false);
}

void ZDrovApplicationPrivate::on_processHost_drovPrintFiles(qint64 wid, const QStringList &files,
                                                            const QString &appName)
{
    if (ZDrovMainWindow *window = hostWindowFor(wid))
        window->notifyPrintFiles(files, ZDrovPluginWidget::appName2WidgetType(appName), false);
}

void ZDrovApplicationPrivate::on_processHost_drovTestFiles(qint64 wid, const QStringList &files, const QString &appName)
{
    if (ZDrovMainWindow *window = hostWindowFor(wid))
        window->notifyOpenFiles(files, ZDrovPluginWidget::appName2WidgetType(appName), defaultProxyStrategy(), {},
                                true);
}

void ZDrovApplicationPrivate::on_processHost_drovPluginFiles(qint64, const QStringList &files)
{
    if (cloudFilesMgr)
        cloudFilesMgr->notifyOpenCloudFilesByCmdLine(files);
}

void ZDrovApplicationPrivate::on_processHost_drovZalWebStartup(qint64 wid, const QString &info, const QString &appName)
{
    if (isPerfToolEnabled())
        perfStubBegin(QStringLiteral("on_processHost_drovZalWebStartup(%1)").arg(info).toLatin1().constData());
    if (ZDrovMainWindow *window = hostWindowFor(wid))
        window->notifyZalWebStartup(ZDrovPluginWidget::appName2WidgetType(appName), info);
}

void ZDrovApplicationPrivate::on_processHost_notifyJsapiPage(qint64 wid, int command, int id, const QString &url)
{
    const ZDrovArdoPage *page = _getArdoPageByWid(wid);
    if (ZDrovMainWindow *window = hostWindowFor(wid))
        window->notifyJsapiPage(command, id, url, page ? page->type() : window->getDrovMainPageType());
}

void ZDrovApplicationPrivate::on_processHost_notifyOpenCompany(const QString &url)
{
    if (ZDrovMainWindow *window = q->currentDrovMainWindow())
        window->notifyOpenFiles({url}, ZDrovPage::ActivateLast, nullptr, {}, true, ZDrovStartup::OpenMode::None);
}
