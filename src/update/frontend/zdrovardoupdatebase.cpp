#include "zdrovardoupdatebase.h"

#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "util/unimplemented.h"

#include <QWidget>

ZDrovArdoUpdateBase::ZDrovArdoUpdateBase(QObject *parent)
    : QObject(parent)
{
    getUpgradeOptimizeConfigStart();
}

ZDrovArdoUpdateBase::~ZDrovArdoUpdateBase()
{
    // The panel has no parent: it would outlive the front end.
    delete m_popPanel.data();
}

bool ZDrovArdoUpdateBase::isUpgradeOptimize() const
{
    return m_isUpgradeOptimize;
}

int ZDrovArdoUpdateBase::getUpgradeBtnHasShowDays()
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZDrovArdoUpdateBase::removeUpgradeInfoFromReg()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateBase::checkHasPreUpdate() const
{
    return false;
}

bool ZDrovArdoUpdateBase::isSupportBackgroundUpdate() const
{
    return true;
}

bool ZDrovArdoUpdateBase::checkUpgradeAutoPopup() const
{
    return false;
}

void ZDrovArdoUpdateBase::doBackgroundUpdate()
{
    emit ardoUpdateHideCard(QStringLiteral("autoupdate_next_open"));
}

QString ZDrovArdoUpdateBase::getCurrentVersion() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovArdoUpdateBase::getNewVersion() const
{
    return m_updateInfo.newVersion;
}

bool ZDrovArdoUpdateBase::checkAndShowMajorUpdatePanel()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateBase::executeMajorUpdateImmediately()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::executeMajorUpdateInBackground()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::setAutoUpdateForMajorUpdate(bool)
{
    // Only the proxy knows the update mode.
}

void ZDrovArdoUpdateBase::restartForMajorUpdate()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateBase::isPreUpdateCompleted() const
{
    return false;
}

void ZDrovArdoUpdateBase::getUpgradeOptimizeConfigStart()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::onUpgradeOptimizeConfigWatch(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::getUpgradeOptimizeConfigByLantrel()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateBase::getUpgradeDirectlySwitchByLantrel() const
{
    return m_btnStartUpdateDirectly;
}

bool ZDrovArdoUpdateBase::getPageLeftButtonShow(UpgradePageType page) const
{
    return m_pageLeftBtnShow.value(page, false);
}

QHash<UpgradePageType, ZUpgradeBtnPopContent> ZDrovArdoUpdateBase::getPopPanelContentByLantrel() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZUpgradeBtnPopContent ZDrovArdoUpdateBase::getPageContentByLantrel(qint64, qint64, UpgradePageType) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoUpdateBase::changeUpgradeIcon()
{
    onChangeUpgradeIcon(m_upgradeStatus);
}

bool ZDrovArdoUpdateBase::checkUpgradeBtnNeedWarning()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoUpdateBase::isClickBtnToUpdateDirectly() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZUpdateInfo ZDrovArdoUpdateBase::getUpdateInfo() const
{
    return m_updateInfo;
}

void ZDrovArdoUpdateBase::setUpdateErrorDetail(const QString &detail)
{
    m_updateInfo.updateErrorDetail = detail;
}

bool ZDrovArdoUpdateBase::isUpgradeButtonAllowToShow() const
{
    return m_upgradeButtonAllowToShow;
}

void ZDrovArdoUpdateBase::setUpgradeButtonAllowToShow(bool allow)
{
    m_upgradeButtonAllowToShow = allow;
}

bool ZDrovArdoUpdateBase::isUpgradeButtonLoadingStatus() const
{
    return m_upgradeButtonLoading;
}

void ZDrovArdoUpdateBase::setUpgradeButtonLoadingStatus(bool loading)
{
    m_upgradeButtonLoading = loading;
}

int ZDrovArdoUpdateBase::getMajorUpdateInterval() const
{
    return m_majorUpdateInterval;
}

UpdateStatus ZDrovArdoUpdateBase::getUpgradeStatus() const
{
    return m_upgradeStatus;
}

void ZDrovArdoUpdateBase::setUpgradeStatus(UpdateStatus status)
{
    m_upgradeStatus = status;
}

void ZDrovArdoUpdateBase::saveCacheStatusInfoValue(const QString &, const QVariant &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::ensurePopPanelCreate()
{
    DROV_UNIMPLEMENTED();
}

ZDrovUpgradeBtnPopPanel *ZDrovArdoUpdateBase::getUpgradePopPanel() const
{
    return m_popPanel;
}

void ZDrovArdoUpdateBase::ensureInitCheckForUpdateImgMgr()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::createListenMsgWindow()
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoUpdateBase::PopupConditionResult ZDrovArdoUpdateBase::checkPopupConditions()
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovArdoUpdateBase::checkAndTriggerUpgradeAutoPopup()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::checkAndNotifyPopPanelAutoShow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::notifyPopPanelAutoShow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::showUpdatePopupPanel(QWidget *, UpgradePopSource, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::popupPanel(QWidget *, UpgradePopSource, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::setUpdatePanelAutoShow(bool, QWidget *, UpgradePopSource)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateBase::isCurrentDrovStartPage(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovArdoUpdateBase::isLoggingIn()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateBase::postArdoUpgradeNoticeSignEvent(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::postArdoUpgradeNoticePopShowEvent()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::doReportUpdateEntryInfo(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::readMajorUpdateCfg()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateBase::isMajorUpdate()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateBase::showMajorUpdatePanel(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::onLoginWindowClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::closeAndRestartCurrentArdoProcess(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::setupRestartOnLastWindowClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::broadcastUpgradeSuccessToRestartArdoNotice()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoUpdateBase::getAutoRecoverPageFromReg()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoUpdateBase::setIsRestoreAutoRecoverPageToReg()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::postArdoUpdateRestartEvent(const ZUpdateInfo &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::onChangeUpgradeIcon(UpdateStatus)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::callbackUpgradeOptimizePopPanel(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoUpdateBase::callbackUpdateStatusPopPanel()
{
    DROV_UNIMPLEMENTED();
}
