#include "zdrovardoupdatebase.h"

#include "zdrovardoupdateproxy.h"
#include "zlisteningwindowforupdateddata.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zlantrel.h"
#include "update/images/imageslibrary.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

namespace {

constexpr qint64 UpgradeProject = 60;
constexpr qint64 OptimizeGroup = 70227;
constexpr qint64 DirectUpdateGroup = 80274;

// The groups of the remote configuration that hold the texts of each page.
struct PageTextGroup
{
    UpgradePageType page;
    qint64 group;
};
constexpr PageTextGroup PageTextGroups[] = {
    {UpgradePageMain, 68720},   {UpgradePageDownloading, 69492},      {UpgradePageSuccess, 69493},
    {UpgradePageFailed, 69490}, {UpgradePagePreUpdateSuccess, 69586}, {UpgradePageUpdating, 71528},
};

// The remote keys of the left buttons, by page.
struct LeftButtonKey
{
    UpgradePageType page;
    const char *key;
};
constexpr LeftButtonKey LeftButtonKeys[] = {
    {UpgradePageMain, "mainPageLeftBtnShow"},
    {UpgradePageSuccess, "successPageLeftBtnShow"},
    {UpgradePagePreUpdateSuccess, "preUpdateSuccessPageLeftBtnShow"},
};

constexpr char CacheStatusInfo[] = "updateinfo/cacheStatusInfo/";
constexpr char LoadingIcon[] = "loading_zd";
constexpr char WarningIcon[] = "nav_update365_loading_orange";
constexpr char NormalIcon[] = "update_normal_zd";

QString cacheStatusPath(const QString &key)
{
    return QLatin1String(CacheStatusInfo) + key;
}

bool isBusy(UpdateStatus status)
{
    return status == UpdateStatusStarted || status == UpdateStatusDownloading || status == UpdateStatusInstalling;
}

} // namespace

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
    zrt::ZCommonSettings settings;
    const QString path = cacheStatusPath(QStringLiteral("upgradeShownLastTime"));
    bool valid = false;
    const qint64 shown = settings.value(path).toLongLong(&valid);
    if (valid && shown != 0)
        return int(QDateTime::fromSecsSinceEpoch(shown).daysTo(QDateTime::currentDateTime()));
    // The days count from when an offer's button may first show: a count begun while none stood would date the
    // button of a later offer from before that offer came.
    if (m_upgradeButtonAllowToShow)
        settings.setValue(path, QDateTime::currentSecsSinceEpoch());
    return 0;
}

void ZDrovArdoUpdateBase::removeUpgradeInfoFromReg()
{
    zrt::ZCommonSettings settings;
    for (const char *key : {"version_before", "preupgrade", "source"})
        settings.remove(cacheStatusPath(QLatin1String(key)));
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
    return zrt::ZCommonSettings().value(QStringLiteral("Version")).toString();
}

QString ZDrovArdoUpdateBase::getNewVersion() const
{
    return m_updateInfo.newVersion;
}

bool ZDrovArdoUpdateBase::isPreUpdateCompleted() const
{
    return false;
}

void ZDrovArdoUpdateBase::getUpgradeOptimizeConfigStart()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    bool initialised = false;
    bool succeeded = false;
    lantrel->checkProjectInited(UpgradeProject, initialised, succeeded);
    if (!initialised) {
        QPointer<ZDrovArdoUpdateBase> self(this);
        lantrel->subscribeProjectInit(UpgradeProject, this, [self](int project, bool ok) {
            if (self)
                self->onUpgradeOptimizeConfigWatch(project, ok);
        });
    } else if (succeeded) {
        onUpgradeOptimizeConfigWatch(int(UpgradeProject), true);
    }
}

void ZDrovArdoUpdateBase::onUpgradeOptimizeConfigWatch(int projectId, bool succeeded)
{
    if (projectId != UpgradeProject || !succeeded)
        return;
    getUpgradeOptimizeConfigByLantrel();
    onChangeUpgradeIcon(m_upgradeStatus);
    checkAndTriggerUpgradeAutoPopup();
    saveCacheStatusInfoValue(QStringLiteral("version_before"), m_updateInfo.version_before);
    saveCacheStatusInfoValue(QStringLiteral("preupgrade"), m_updateInfo.preupgrade);
}

void ZDrovArdoUpdateBase::getUpgradeOptimizeConfigByLantrel()
{
    if (ZLantrel *lantrel = ZLantrel::getInstance()) {
        const QJsonObject optimize = lantrel->getMostApplicableGroupConfig(UpgradeProject, OptimizeGroup);
        if (!optimize.isEmpty()) {
            m_isUpgradeOptimize = optimize.value("isManualUpgradeOptimize").toBool(true);
            m_updateIconColorSwitch = optimize.value("updateIconColorSwitch").toBool(false);
            m_updateIconColorDays = optimize.value("updateIconColorDays").toInt(5);
            for (const LeftButtonKey &entry : LeftButtonKeys)
                m_pageLeftBtnShow.insert(entry.page, optimize.value(QLatin1String(entry.key)).toBool(false));
            m_btnStartUpdateDirectly = optimize.value("bBtnStartUpdateDirectly").toBool(false);
        }
        const QJsonObject direct = lantrel->getMostApplicableGroupConfig(UpgradeProject, DirectUpdateGroup);
        if (!direct.isEmpty())
            m_btnStartUpdateDirectly = direct.value("bManualUpgradeOptimize").toBool(false);
    }
    if (m_upgradeButtonAllowToShow)
        postArdoUpgradeNoticeSignEvent(QStringLiteral("show"));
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
    QHash<UpgradePageType, ZUpgradeBtnPopContent> contents;
    if (!isUpgradeOptimize())
        return contents;
    for (const PageTextGroup &entry : PageTextGroups)
        contents.insert(entry.page, getPageContentByLantrel(UpgradeProject, entry.group, entry.page));
    return contents;
}

ZUpgradeBtnPopContent ZDrovArdoUpdateBase::getPageContentByLantrel(qint64 projectId, qint64 groupId,
                                                                   UpgradePageType) const
{
    ZUpgradeBtnPopContent content;
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return content;
    const QJsonObject config = lantrel->getMostApplicableGroupConfig(projectId, groupId);
    if (config.isEmpty())
        return content;
    const auto text = [&](const char *key) {
        const QString value = config.value(ZLantrel::i18nFieldName(QLatin1String(key))).toString();
        return value.isEmpty() ? value : lantrel->translateContext(value, ZLantrel::DefaultProjectType, {});
    };
    content.title = text("Manual_Upgrade_Title");
    content.content = text("Manual_Upgrade_Content");
    content.leftButton = text("Manual_Upgrade_LeftButton");
    content.rightButton = text("Manual_Upgrade_RightButton");
    return content;
}

void ZDrovArdoUpdateBase::changeUpgradeIcon()
{
    onChangeUpgradeIcon(m_upgradeStatus);
}

bool ZDrovArdoUpdateBase::checkUpgradeBtnNeedWarning()
{
    return isUpgradeOptimize() && m_updateIconColorSwitch && getUpgradeBtnHasShowDays() >= m_updateIconColorDays;
}

void ZDrovArdoUpdateBase::onChangeUpgradeIcon(UpdateStatus status)
{
    m_upgradeStatus = status;
    const bool loading = isBusy(status);
    QString icon = QLatin1String(LoadingIcon);
    if (!loading)
        icon = QLatin1String(checkUpgradeBtnNeedWarning() ? WarningIcon : NormalIcon);
    m_upgradeButtonLoading = loading;
    emit signalUpdateIcon(icon, loading);
    ZxLoggerLite::writeInfo(QStringLiteral("upgradeBtn"),
                            QStringLiteral("%1, updateStatus = %2")
                                .arg(QLatin1String("ZDrovArdoUpdateBase::onChangeUpgradeIcon"))
                                .arg(int(status)));
}

bool ZDrovArdoUpdateBase::isClickBtnToUpdateDirectly() const
{
    return isUpgradeOptimize() && m_btnStartUpdateDirectly && m_upgradeStatus == UpdateStatusNormal
           && !isPreUpdateCompleted() && (!m_popPanel || m_popPanel->isHidden());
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

void ZDrovArdoUpdateBase::saveCacheStatusInfoValue(const QString &key, const QVariant &value)
{
    zrt::ZCommonSettings().setValue(cacheStatusPath(key), value);
}

void ZDrovArdoUpdateBase::ensurePopPanelCreate()
{
    if (m_popPanel)
        return;
    auto *panel = new ZDrovUpgradeBtnPopPanel(nullptr, UpgradePopTitleBar, Qt::Tool);
    m_popPanel = panel;
    connect(panel, &ZDrovUpgradeBtnPopPanel::signalUpdateIcon, this, &ZDrovArdoUpdateBase::onChangeUpgradeIcon);
    connect(panel, &ZDrovUpgradeBtnPopPanel::signalArdoUpdateHideCard, this, &ZDrovArdoUpdateBase::ardoUpdateHideCard);
    connect(this, &ZDrovArdoUpdateBase::sigDownloadProgressChange, panel,
            &ZDrovUpgradeBtnPopPanel::onDownloadProgressChanged);
    connect(this, &ZDrovArdoUpdateBase::sigDownloadSuccess, panel, &ZDrovUpgradeBtnPopPanel::onDownloadSuccess);
    connect(this, &ZDrovArdoUpdateBase::sigDownloadError, panel, &ZDrovUpgradeBtnPopPanel::onDownloadError);
    if (isUpgradeOptimize()) {
        createListenMsgWindow();
        connect(m_listenWindow, &ZListeningWindowForUpdatedData::downloadProgressReceived, panel,
                [panel](quint32 percent) { panel->onDownloadProgressChanged(int(percent)); });
        connect(m_listenWindow, &ZListeningWindowForUpdatedData::installProgressReceived, panel,
                [panel](quint32 percent) { panel->onInstallProgressChanged(int(percent)); });
    }
    if (ZDrovArdoUpdateProxy *proxy = ZDrovArdoUpdateProxy::instance()) {
        connect(proxy, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged, panel,
                &ZDrovUpgradeBtnPopPanel::onArdoUpdateStatusChanged);
        connect(proxy, &ZDrovArdoUpdateProxy::ardoPreUpdateStatusChanged, panel,
                &ZDrovUpgradeBtnPopPanel::onArdoPreUpdateStatusChanged);
    }
}

ZDrovUpgradeBtnPopPanel *ZDrovArdoUpdateBase::getUpgradePopPanel() const
{
    return m_popPanel;
}

void ZDrovArdoUpdateBase::ensureInitCheckForUpdateImgMgr(bool manualUpdateMode)
{
    if (m_updateImagesLoaded)
        return;
    IZDrovUpdateImages *images = updateImages();
    if (!images)
        return;
    m_updateImagesLoaded = true;
    images->loadImages(this, manualUpdateMode, getNewVersion());
}

void ZDrovArdoUpdateBase::createListenMsgWindow()
{
    if (!m_listenWindow)
        m_listenWindow = new ZListeningWindowForUpdatedData(this);
}
