#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024::showCrossTerminalPanel(const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::showCrossTerminalPanelFromButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::showSendMyDevicePanel(const QString &, const QString &, const QString &, const QString &,
                                            const QString &)
{
    DROV_UNIMPLEMENTED();
}
