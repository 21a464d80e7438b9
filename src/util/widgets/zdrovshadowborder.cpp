#include "zdrovshadowborder.h"

#include "app/boot/zdrovsysinfo.h"
#include "app/zdrovapplication.h"

ZDrovShadowBorder::ZDrovShadowBorder(QWidget *parent, QWidget *host, bool outlined, int thickness)
    : ZLiteShadowBorder(parent, host, outlined, thickness)
{
    setNeedShadowGrabToHostCorner(false);
}

QRect ZDrovShadowBorder::rectFromHost(const QRect &hostRect)
{
    if (!hostRect.isValid())
        return {};
    if (isVisible() && host() && !host()->testAttribute(Qt::WA_TranslucentBackground) && zcoreApp) {
        bool bias = false;
        const QRect actual = zcoreApp->dpiAwareAutoSpeculatedRect(hostRect, host(), &bias);
        if (actual.isValid()) {
            setBiasFlag(bias);
            return actual.marginsAdded(QMargins() + borderThickness());
        }
    }
    return ZLiteShadowBorder::rectFromHost(hostRect);
}

void ZDrovShadowBorder::processOnHostFirstShown()
{
    ZLiteShadowBorder::processOnHostFirstShown();
    ZDrovSysInfo *sysInfo = drovApp ? drovApp->sysInfo() : nullptr;
    if (!sysInfo || sysInfo->isScreenInfoValid())
        return;
    sysInfo->generateScreenInfo();
    connect(sysInfo, &ZDrovSysInfo::systemScreenInfoRefreshed, this, &ZDrovShadowBorder::onScreenInfoRefresh,
            Qt::UniqueConnection);
}

void ZDrovShadowBorder::onScreenInfoRefresh()
{
    if (isHidden() || !host())
        return;
    resetGeometry(false, true);
    update();
}
