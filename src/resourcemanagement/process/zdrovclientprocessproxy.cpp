#include "zdrovclientprocessproxy.h"

#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "util/unimplemented.h"

ZDrovClientProcessProxy::ZDrovClientProcessProxy(ZDrovClientProcessManager *manager, ZDrovPluginWidget::WidgetType type)
    : QObject(manager)
    , m_t(type)
{
}

ZDrovClientProcessProxy::~ZDrovClientProcessProxy() = default;

bool ZDrovClientProcessProxy::create()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovClientProcessProxy::create(int)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovClientProcessProxy::startProccessNotify()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::setDesc(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::onIpcInited()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::onApplicationDestroyed(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::onApplicationClientDisconnected()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::restart()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::on_procInfoException(int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovClientProcessProxy::isProcessDiving() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovClientProcessProxy::setPrestartType(PreStartType)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovClientProcessProxy::isEnableDelayQuit() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovClientProcessProxy::newMainWindow(ZDrovArdoPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::setForeground(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::suspend()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::resume()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::arrangeMemory()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::quit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::suspendImmediately()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovClientProcessProxy::onSubPageRemoved()
{
    DROV_UNIMPLEMENTED();
}
