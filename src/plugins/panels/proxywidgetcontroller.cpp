#include "proxywidgetcontroller.h"

#include "util/unimplemented.h"
#include "zdrovcrossterminalpanelproxy.h"

ProxyWidgetController::ProxyWidgetController(ZDrovCrossTerminalPanelProxy *proxy)
    : QObject(proxy)
    , m_proxy(proxy)
{
    DROV_UNIMPLEMENTED();
}

void ProxyWidgetController::attachOrDelay(QObject *, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ProxyWidgetController::attachCrossWidget(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ProxyWidgetController::attachDelayedWidgets()
{
    DROV_UNIMPLEMENTED();
}

void ProxyWidgetController::onDelayLoadTimeUp()
{
    DROV_UNIMPLEMENTED();
}
