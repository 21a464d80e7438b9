#include "zdrovardoupdateproxy.h"

#include "os/registry.h"
#include "util/unimplemented.h"
#include "zrt/settings.h"

#include <QSocketNotifier>
#include <QTimer>

ZDrovArdoUpdateProxy::ZDrovArdoUpdateProxy(QObject *parent)
    : ZDrovArdoUpdateBase(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoUpdateProxy::~ZDrovArdoUpdateProxy() = default;

bool ZDrovArdoUpdateProxy::checkHasPreUpdate() const
{
    return m_hasPreUpdate;
}

void ZDrovArdoUpdateProxy::clearPendingState()
{
    m_pendingPopWidget.clear();
    m_pendingPopSource = UpgradePopNone;
}

ZDrovArdoUpdateProxy *ZDrovArdoUpdateProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovArdoUpdateProxy::isUpgradeOptimize() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoUpdateProxy::checkUpgradeAutoPopup() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::doBackgroundUpdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::executeMajorUpdateImmediately()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::setAutoUpdateForMajorUpdate(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::restartForMajorUpdate()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateProxy::getPreUpdateFlag() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::setPreUpdateFlag(bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoUpdateProxy::getPreUpdateClickSource() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoUpdateProxy::setPreUpdateClickSource(const QString &)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovArdoUpdateProxy::geInstallState() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QString ZDrovArdoUpdateProxy::getPreUpdateVersion() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoUpdateProxy::getPreUpdateSetupPackage() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoUpdateProxy::getPreUpdateInstallPath() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoUpdateProxy::getNewArdoVersionFromReg() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoUpdateProxy::getIsUpgradeOptimizeFromReg() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZUpdateInfo ZDrovArdoUpdateProxy::collectPreviousMainWindowUpgradeInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovArdoUpdateProxy::isAutoUpdateMode() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::setAutoUpdateMode(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateProxy::isDisableAutoUpdateRemindEffectiveForUi() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoUpdateProxy::checkAndMarkUpgradeShownByProcessID()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::recordUpgradeBtnLastShowTime()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::removeUpgradeBtnLastShowTime()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkUpdateStatus(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkPreUpdateStatus(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateProxy::isArdoupdateRunning() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QMap<QString, QString> ZDrovArdoUpdateProxy::getArdoupdateStateInfo()
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoUpdateProxy::feedBackUpdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkVerion(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateProxy::hasDrovStartPage() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::handleAutoPop(QWidget *, UpgradePopSource)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::onAboutToQuit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::onRegChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::onProcessExit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::onDelayRryMonitorRunningArdoupdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::onMonitorRunningArdoupdate()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::callbackUpgradeBtnPopPanel()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::ensureSettings() const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::ensureUpdateInfoUserSetting() const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::ensureZpacketUserSetting() const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::monitor(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkRegChangeInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkPreUpdateRegChangeInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::clearStatus()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateProxy::monitorArdoupdate()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoUpdateProxy::monitorPid(quint32)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateProxy::onGotArdoupdatePid(quint32)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::tryMonitorRunningArdoupdate(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkUpdateRestInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::checkAndEmitFinishedUpdate()
{
    DROV_UNIMPLEMENTED();
}

UpgradeWay ZDrovArdoUpdateProxy::doUpdate()
{
    DROV_UNIMPLEMENTED();
    return UpgradeWay::NoNewVersion;
}

UpgradeWay ZDrovArdoUpdateProxy::doPreUpdate(const QString &)
{
    DROV_UNIMPLEMENTED();
    return UpgradeWay::PreUpdateFailed;
}

void ZDrovArdoUpdateProxy::doUpdateWithReportEventFlag(bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovArdoUpdateProxy::getLogInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoUpdateProxy::handleNonPreUpgradeFlow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateProxy::executePopupWithTimeUpdate(QWidget *, UpgradePopSource)
{
    DROV_UNIMPLEMENTED();
}
