#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::notifyPrintFiles(const QStringList &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyPrintFiles(const QStringList &, WidgetType, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::notifyExportPdfFile(const QString &, WidgetType, ProxyStrategy, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::exportPdfFinished(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::feedbackExportPdf(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::retryExportPdf(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::saveFileToCloudExportPdf(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::shareFileExportPdf(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::setExportDocId(const QString &, const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovMainWindow::getIsExportPdfFile() const
{
    return d->exportingPdf;
}

void ZDrovMainWindow::setIsExportPdfFile(bool exporting)
{
    d->exportingPdf = exporting;
}

void ZDrovMainWindow::cancelExportPdf(const QString &)
{
    DROV_UNIMPLEMENTED();
}
