#include "dockpanelconfig.h"

#include "dozovov/theme/zlitestyle.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QUrl>

namespace {

QVariant configured(const char *key, const QVariant &defaultValue)
{
    return zrt::zcc::flushRead(QStringLiteral("ardooffice/common/zdrovane/dockpanel/") + key, defaultValue);
}

} // namespace

bool isDockContainerEnabled()
{
    static const bool on = configured("EnableDockContainer", true).toBool();
    return on;
}

bool isMainCentralAreaEnabled()
{
    static const bool on = configured("EnableMainCentralArea", true).toBool();
    return on;
}

bool isDockContainerEmbedMode()
{
    static const bool on = configured("DockContainerEmbedMode", true).toBool();
    return on;
}

bool isDragDockContainerEnabled()
{
    static const bool on = configured("EnableDragDockContainer", false).toBool();
    return on;
}

bool isDockUsingCefViewWidget()
{
    static const bool on = configured("UsingCefViewWidget", true).toBool();
    return on;
}

bool isWebIMDockPanelEnabled()
{
    static const bool on = zrt::zcmc::support("SwitchWebIMDockPanel");
    return on && isDockContainerEnabled();
}

int defaultDockPanelMaxWidth()
{
    static const int width = ZLiteStyle::scaled(configured("defaultDockPanelMaxWidth", 506).toInt());
    return width;
}

int defaultDockPanelMinWidth()
{
    static const int width = ZLiteStyle::scaled(configured("defaultDockPanelMinWidth", 380).toInt());
    return width;
}

QString dockWebPanelUrl()
{
    static const QString url = QUrl::fromPercentEncoding(configured("drovdockweburl", QString()).toByteArray());
    return url;
}

bool isDockContainerWidthPolicyDisabled()
{
    return zrt::zcmc::support("DockContainerWidthPolicyDisabled");
}

bool supportsOmbrelDockEntryVisible()
{
    return zrt::zcmc::support("OmbrelDockEntryVisible");
}

bool isOmbrelDockEntranceEnabled()
{
    return !zrt::zentrycontrol::isEntryNeedHide("entry/ombrel/ombreldockpanel")
           && zrt::zcmc::support("OmbrelDockEntrance");
}
