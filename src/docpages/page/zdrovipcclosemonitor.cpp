#include "zdrovipcclosemonitor.h"

#include "util/unimplemented.h"

ZDrovIpcCloseMonitor::ZDrovIpcCloseMonitor(QObject *parent, bool mainWindowClose, ZDrovPluginWidget::WidgetType type)
    : QObject(parent)
    , m_type(type)
    , m_mainWindowClose(mainWindowClose)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovIpcCloseMonitor::start()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovIpcCloseMonitor::stop()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovIpcCloseMonitor::onTimeout()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovIpcCloseMonitor::onModalChanged(bool)
{
    DROV_UNIMPLEMENTED();
}
