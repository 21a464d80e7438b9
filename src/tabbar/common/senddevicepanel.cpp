#include "senddevicepanel.h"

#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/theme/zlitestyle.h"

#include <QRect>
#include <QWidget>

namespace {
constexpr char Method[] = "showSendMyDevicePanel";
constexpr int PanelWidth = 426;
constexpr int PanelHeight = 400;
constexpr int StripWidth = 24;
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

QMap<QString, QString> SendDevicePanelRequest::centredArguments(const QRect &window) const
{
    const int x = window.x() + (window.width() + ZLiteStyle::scaled(PanelWidth)) / 2;
    const int y = window.y() + (window.height() - ZLiteStyle::scaled(PanelHeight)) / 2;
    return {{"src", source},        {"fileId", fileId},           {"fileName", fileName},      {"fileSize", fileSize},
            {"filePath", filePath}, {"posX", QString::number(x)}, {"posY", QString::number(y)}};
}

QRect SendDevicePanelRequest::besideBar(const QWidget *bar)
{
    if (!bar)
        return {};
    return {bar->mapToGlobal(bar->rect().topRight()), QSize(ZLiteStyle::scaled(StripWidth), bar->height())};
}

void SendDevicePanelRequest::send(ZCloudSvrProxy *service, const QMap<QString, QString> &arguments)
{
    if (service)
        service->asynCallLumoIpc(Method, arguments, {});
}
