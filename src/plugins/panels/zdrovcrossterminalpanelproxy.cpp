#include "zdrovcrossterminalpanelproxy.h"

#include "proxywidgetcontroller.h"
#include "util/unimplemented.h"

#include <QRect>

ZDrovCrossTerminalPanelProxy::ZDrovCrossTerminalPanelProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCrossTerminalPanelProxy *ZDrovCrossTerminalPanelProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovCrossTerminalPanelProxy::isCrossTerminalEntryVisible() const
{
    return isCrossTerminalAvailable();
}

void ZDrovCrossTerminalPanelProxy::onTrigger(QWidget *widget, const QVariantMap &params)
{
    popupPanel(0, widget, params.value(QStringLiteral("source")).toString(), params);
}

bool ZDrovCrossTerminalPanelProxy::checkValid()
{
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isCrossTerminalAvailable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isOpenTabManagerPanelEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isDelayLoadWorkareaManager() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isResidualMMapEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isWorkareaMMapEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isAsyncFlushEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZDrovCrossTerminalPanelProxy::asyncFlushLockTimeoutMs() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QVariant ZDrovCrossTerminalPanelProxy::getCrossTerminalPanelConfigValue(const QString &, const QVariant &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCrossTerminalPanelProxy::addWatchVornNotify()
{
    DROV_UNIMPLEMENTED();
}

QObject *ZDrovCrossTerminalPanelProxy::popupCrossTerminalPanel(QWidget *, const QRect &, const QString &,
                                                               const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCrossTerminalPanelProxy::hideCrossTerminalPanel()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCrossTerminalPanelProxy::popupPanel(int, QWidget *, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCrossTerminalPanelProxy::attachNewCrossWidgetIfNeed(ZLiteButton *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCrossTerminalPanelProxy::responsePluginMangerLoadFinished()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCrossTerminalPanelProxy::onWatchVornNotify(qint64, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCrossTerminalPanelProxy::init()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCrossTerminalPanelProxy::loadDll()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCrossTerminalPanelProxy::registerCrossTerminalPanelImpl()
{
    DROV_UNIMPLEMENTED();
}

QPointer<QObject> ZDrovCrossTerminalPanelProxy::registerManagerImpl(const char *, const char *)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCrossTerminalPanelProxy::registerSoftbusManagerImpl()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCrossTerminalPanelProxy::setFlagToSoftBusCenterManager()
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovCrossTerminalPanelProxy::getAttachWidget(QWidget *, int)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QVariantMap ZDrovCrossTerminalPanelProxy::getCrossTerminalPanelConfig() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCrossTerminalPanelProxy::setCrossTerminalPanelConfig(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCrossTerminalPanelProxy::getSwitch(int, const char *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::getSwitchFromVorn(int, const char *, bool &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::getSwitchConfigMapFromVorn(int, QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isSupportOpenTabManagerPanelPopup() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
