#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/unimplemented.h"

#include <memory>

void ZDrovMainWindow::notifyJsapiPage(int, int, const QString &, WidgetType)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::OnJsapiPageCreated(ZDrovPage *, WId)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::CloseJsapiPage(ZDrovPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::DrovJsapiBrowser(int, int, WidgetType, WId)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::DealWithDeepLink(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyZalWebStartup(WidgetType, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyPluginPageCommand(const QString &, WidgetType)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyOpenTabMgrPanel(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QVariantMap ZDrovMainWindow::getDrovExtentionInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovMainWindow::relativeWorkAreaDataChanged()
{
    emit workAreaDataChanged();
}

void ZDrovMainWindow::showStartupUrl()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::on_processHost_newExportPage(const QString &, const QVariantMap &, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::on_processHost_openBrowser(const QString &url)
{
    // Every window hears the process host; one tab is enough, in the window that the user works in.
    if (!drovApp || drovApp->currentDrovMainWindow() != q)
        return;
    if (ZDrovCentralArea *area = q->centralArea())
        area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
}

void ZDrovMainWindowPrivate::tryShowTargetPosition()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::loadArdoExamClient()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::postStandaloneWindowCollectClick(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::closeJsapiPagesOfType(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::runApp(const QString &appId, const QString &entry, const QVariantMap &params)
{
    ZAppMgr *apps = drovApp && !appId.isEmpty() ? drovApp->getAppMgr() : nullptr;
    if (!apps)
        return;
    const QPointer<ZAppMgr> manager(apps);
    const auto run = [manager, appId, entry, params] {
        ZAppRunner *runner = manager ? manager->getAppRunner() : nullptr;
        if (!runner)
            return;
        const auto context = std::make_shared<ZAppContext>();
        context->appId = appId;
        context->source = entry;
        context->switches = params;
        runner->runApp(appId, context, nullptr);
    };
    if (apps->isLoaded()) {
        run();
        return;
    }
    // Once: a later load notice must not run the app again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(apps, &ZAppMgr::loadFinished, q, [run, connection] {
        QObject::disconnect(*connection);
        run();
    });
}
