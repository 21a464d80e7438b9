#include "zdrovclouddocsprintmgr.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "util/unimplemented.h"

ZDrovCloudDocsPrintMgr::ZDrovCloudDocsPrintMgr(ZDrovCloudSvrProxy *proxy)
    : QObject(proxy)
{
}

bool ZDrovCloudDocsPrintMgr::isInPrintPreview(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudDocsPrintMgr::notifyOpenPrintFiles(QWidget *, const QString &, const QString &, const QString &,
                                                  std::function<void(const QJsonObject &)> done)
{
    DROV_UNIMPLEMENTED();
    if (done)
        done({{"result", false}, {"reason", "Not match any tab page"}});
}

void ZDrovCloudDocsPrintMgr::notifyOpenFileFinished(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::closePrintPreviewLoadingMask(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::shortcutClosePrintPreview(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onDrovMainWindowAdded(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onSubPageRemoved(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onMaskDestory(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onLoadingMaskBeforeHide(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onAppQuit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::onLoadingMaskTimeout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::prepareLoadingMask(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::clearCurrentFileState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::closeCurSubPageAndActiveNextPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::activeNextSubPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::activateCloudFileTab(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::removePrintTempFolder()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudDocsPrintMgr::watchSubPages(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudDocsPrintMgr::appNameBySuffix(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudDocsPrintMgr::printTempFolder()
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovToggleModeLoadingMask *ZDrovCloudDocsPrintMgr::createLoadingMask(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovToggleModeLoadingMask *ZDrovCloudDocsPrintMgr::loadingMaskOf(ZDrovMainWindow *) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZDrovCloudDocsPrintMgr::fileIdByPath(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}
