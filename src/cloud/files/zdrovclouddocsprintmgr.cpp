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
