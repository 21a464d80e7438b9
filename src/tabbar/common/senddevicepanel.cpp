/*
 * Packs a document's details and a place for the panel into string arguments and passes them to
 * the cloud service. An anchored request carries a whole rectangle, a centred one just a point.
 */
#include "senddevicepanel.h"

#include "dozovov/account/zcloudsvrproxy.h"

#include <QRect>
#include <QWidget>

namespace {
constexpr char Method[] = "showSendMyDevicePanel";
} // namespace

QMap<QString, QString> SendDevicePanelRequest::anchoredArguments(const QRect &anchor) const
{
    return {{"src", source},
            {"fileId", fileId},
            {"fileName", fileName},
            {"fileSize", fileSize},
            {"filePath", filePath},
            {"posX", QString::number(anchor.x())},
            {"posY", QString::number(anchor.y())},
            {"posWidth", QString::number(anchor.width())},
            {"posHeight", QString::number(anchor.height())}};
}

QMap<QString, QString> SendDevicePanelRequest::centredArguments(const QRect &window, const QSize &panelSize) const
{
    // The position is the panel's right edge, so the widths are added: a window at x 100 that is
    // 1000 wide and a panel of 426 give 100 + 713 = 813, and the panel spans 387 to 813.
    const int x = window.x() + (window.width() + panelSize.width()) / 2;
    const int y = window.y() + (window.height() - panelSize.height()) / 2;
    return {{"src", source},        {"fileId", fileId},           {"fileName", fileName},      {"fileSize", fileSize},
            {"filePath", filePath}, {"posX", QString::number(x)}, {"posY", QString::number(y)}};
}

QRect SendDevicePanelRequest::besideBar(const QWidget *bar, int width)
{
    if (!bar)
        return {};
    return {bar->mapToGlobal(bar->rect().topRight()), QSize(width, bar->height())};
}

void SendDevicePanelRequest::send(ZCloudSvrProxy *service, const QMap<QString, QString> &arguments)
{
    // Without a service the request is dropped silently.
    if (service)
        service->asynCallLumoIpc(Method, arguments, {});
}
