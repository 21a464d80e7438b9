#include "zdrovcloudfilesmgr.h"

#include "cloud/collab/zdrovcollarationmgr.h"
#include "util/unimplemented.h"

ZDrovCloudFilesMgr::ZDrovCloudFilesMgr(QObject *parent)
    : QObject(parent)
{
}

ZDrovCollarationMgr *ZDrovCloudFilesMgr::collarationMgr()
{
    if (!m_collarationMgr)
        m_collarationMgr = new ZDrovCollarationMgr(this);
    return m_collarationMgr;
}

void ZDrovCloudFilesMgr::downloadAndOpen3rdCloud(const QVariantMap &, ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::notifyAiCanvasSessionHostStarted()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::onMarkdownCloudDownStartFinished(const QString &, const QString &, qint64, const QString &,
                                                          const QString &, const QString &, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::onMarkdownCloudDownProgress(const QString &, int, qint64, const QString &, const QString &,
                                                     const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::onMarkdownCloudDownPermissionDenied(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_open3rdCloudWithArdo(ZDrovPluginWidget::WidgetType, const QVariantMap &, ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_download3rdCloudFile(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_openWithMarkdown(const QVariantMap &, ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_ensureMarkdownDownloader()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_openMarkdownCloudLocalFile(ZDrovMainWindow *, const QVariantMap &, const QString &,
                                                     const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_failMarkdownCloudOpen(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_notifyMarkdownCloudOpenFailed(ZDrovMainWindow *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::_openWithOtherProgram(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
