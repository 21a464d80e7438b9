#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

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

void ZDrovMainWindowPrivate::on_processHost_openBrowser(const QString &)
{
    DROV_UNIMPLEMENTED();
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

void ZDrovMainWindowPrivate::runApp(const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
