/*
 * Keeps the update state in the settings and turns the raw values into answers for the update base
 * class. Three stores are opened on first use and then kept: the status cache and the user
 * settings, both under "updateinfo", and a "zpacket" group in the version settings for the
 * pre-update package. The update mode and the button's show time go through a short-lived store
 * from updateInfoStore instead. One instance serves the process; the application object owns it,
 * and its monitor and timers are stopped when the application is about to quit.
 */
#include "zdrovardoupdateproxy.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/process.h"
#include "os/registry.h"
#include "os/waitnotifier.h"
#include "update/frontend/zdrovardoupdateproxy_p.h"
#include "update/frontend/zdrovregmonitor.h"
#include "zrt/info.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

using namespace ardoupdate;

namespace {

constexpr char UpdateInfoGroup[] = "updateinfo";
constexpr char UserSettingGroup[] = "usersetting";
constexpr char CacheStatusGroup[] = "cacheStatusInfo";
constexpr char PreUpdateFlag[] = "isPreUpdate";
constexpr char PreUpdateClickSource[] = "preUpdateClickSource";
constexpr char InstallState[] = "InstallState";
constexpr char PreVersion[] = "prever";
constexpr char PrePath[] = "prepath";
constexpr char PrePackage[] = "prepackage";
constexpr char UpdateMode[] = "UpdateMode";
constexpr char UpdateModeSource[] = "UpdateModeSource";
constexpr char ShownProcessId[] = "upgradeShownProcessID";
constexpr char ShownLastTime[] = "upgradeShownLastTime";

// The common settings' "updateinfo" group, for one call.
zrt::ZCommonSettings updateInfoStore(const QString &subGroup = {})
{
    zrt::ZCommonSettings store;
    store.beginGroup(UpdateInfoGroup);
    // The groups nest, so "cacheStatusInfo" opens updateinfo/cacheStatusInfo, the same group that
    // statusStore uses.
    if (!subGroup.isEmpty())
        store.beginGroup(subGroup);
    return store;
}

quint32 nowSeconds()
{
    return quint32(QDateTime::currentSecsSinceEpoch());
}

} // namespace

QString ardoupdate::updateArguments(const QString &source)
{
    return QStringLiteral("/from=manual /source=%1").arg(source);
}

// Accepts a real boolean or the text "true" in any letter case, since a settings store may hand a
// boolean back as text. Any other value counts as false, the number 1 and the text "1" included.
bool ardoupdate::flagValue(const QVariant &value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    return value.userType() == QMetaType::QString && value.toString().compare("true", Qt::CaseInsensitive) == 0;
}

ZDrovArdoUpdateProxy *ZDrovArdoUpdateProxy::instance()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Returns before the static is initialised, so a call that comes too early does not fix a null
    // instance for good.
    if (!app)
        return nullptr;
    // The application deletes the proxy as its child. The guarded pointer then becomes null, and
    // later calls return null without creating a second proxy.
    static const QPointer<ZDrovArdoUpdateProxy> proxy(new ZDrovArdoUpdateProxy(app));
    return proxy;
}

ZDrovArdoUpdateProxy::ZDrovArdoUpdateProxy(QObject *parent)
    : ZDrovArdoUpdateBase(parent)
{
    // Connected before the early returns below, so the clean-up also runs when reminders are
    // disabled.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ZDrovArdoUpdateProxy::onAboutToQuit);
    if (isDisableAutoUpdateRemindEffectiveForUi())
        return;
    if (!zrt::zcmc::support("DownloadUpdateImgsSource"))
        return;
    ensureInitCheckForUpdateImgMgr(!isAutoUpdateMode());
}

ZDrovArdoUpdateProxy::~ZDrovArdoUpdateProxy() = default;

void ZDrovArdoUpdateProxy::onAboutToQuit()
{
    // Deleted while the application object still exists and then set to null, so that no later
    // code uses the old pointer. Deleting a null pointer does nothing.
    delete m_regMonitor;
    m_regMonitor = nullptr;
    if (m_pollTimer)
        m_pollTimer->stop();
    if (m_startDeadline)
        m_startDeadline->stop();
}

void ZDrovArdoUpdateProxy::ensureSettings() const
{
    if (m_settings)
        return;
    m_settings = std::make_unique<zrt::ZCommonSettings>();
    m_settings->beginGroup(UpdateInfoGroup);
    m_settings->beginGroup(CacheStatusGroup);
}

// The pointer still belongs to m_settings: callers must not delete it or keep it beyond the life
// of this object.
os::Registry *ZDrovArdoUpdateProxy::statusStore() const
{
    ensureSettings();
    return m_settings.get();
}

void ZDrovArdoUpdateProxy::ensureUpdateInfoUserSetting() const
{
    if (m_updateInfoUserSetting)
        return;
    m_updateInfoUserSetting = std::make_unique<zrt::ZCommonSettings>();
    m_updateInfoUserSetting->beginGroup(UpdateInfoGroup);
    m_updateInfoUserSetting->beginGroup(UserSettingGroup);
}

void ZDrovArdoUpdateProxy::ensureZpacketUserSetting() const
{
    if (m_zpacketUserSetting)
        return;
    m_zpacketUserSetting = std::make_unique<zrt::ZVersionSettings>();
    m_zpacketUserSetting->beginGroup("zpacket");
    m_zpacketUserSetting->beginGroup(UserSettingGroup);
}

bool ZDrovArdoUpdateProxy::getPreUpdateFlag() const
{
    ensureUpdateInfoUserSetting();
    return flagValue(m_updateInfoUserSetting->value(PreUpdateFlag));
}

void ZDrovArdoUpdateProxy::setPreUpdateFlag(bool pending)
{
    ensureUpdateInfoUserSetting();
    m_updateInfoUserSetting->setValue(PreUpdateFlag, pending);
    // Written out at once, so that another process that reads the flag finds the new value.
    m_updateInfoUserSetting->sync();
}

QString ZDrovArdoUpdateProxy::getPreUpdateClickSource() const
{
    ensureUpdateInfoUserSetting();
    return m_updateInfoUserSetting->value(PreUpdateClickSource).toString();
}

void ZDrovArdoUpdateProxy::setPreUpdateClickSource(const QString &source)
{
    ensureUpdateInfoUserSetting();
    m_updateInfoUserSetting->setValue(PreUpdateClickSource, source);
}

int ZDrovArdoUpdateProxy::geInstallState() const
{
    ensureUpdateInfoUserSetting();
    return m_updateInfoUserSetting->value(InstallState, 0).toInt();
}

QString ZDrovArdoUpdateProxy::getPreUpdateVersion() const
{
    ensureZpacketUserSetting();
    return m_zpacketUserSetting->value(PreVersion).toString();
}

QString ZDrovArdoUpdateProxy::getPreUpdateSetupPackage() const
{
    ensureZpacketUserSetting();
    return m_zpacketUserSetting->value(PrePackage).toString();
}

QString ZDrovArdoUpdateProxy::getPreUpdateInstallPath() const
{
    ensureZpacketUserSetting();
    // The path is stored as the Base64 form of its UTF-8 bytes: "L29wdA==" gives "/opt". A missing
    // value gives an empty path.
    const QByteArray encoded = m_zpacketUserSetting->value(PrePath).toString().toUtf8();
    return QString::fromUtf8(QByteArray::fromBase64(encoded));
}

QString ZDrovArdoUpdateProxy::getNewArdoVersionFromReg() const
{
    return statusStore()->value(NewVersion).toString();
}

QString ZDrovArdoUpdateProxy::getUpdateErrorReasonFromReg() const
{
    const os::Registry *store = statusStore();
    // StatusReason has two meanings that depend on Status. With the error status it is the reason
    // for the failure and is returned here; with an empty status it is the answer that
    // getUpdateAnswerFromReg returns. For other statuses both methods give an empty string.
    return store->value(Status).toString() == UpdateError ? store->value(StatusReason).toString() : QString();
}

QString ZDrovArdoUpdateProxy::getUpdateAnswerFromReg() const
{
    const os::Registry *store = statusStore();
    return store->value(Status).toString().isEmpty() ? store->value(StatusReason).toString() : QString();
}

QString ZDrovArdoUpdateProxy::getIsUpgradeOptimizeFromReg() const
{
    return statusStore()->value("isUpgradeOptimize").toString();
}

ZUpdateInfo ZDrovArdoUpdateProxy::collectPreviousMainWindowUpgradeInfo() const
{
    const os::Registry *store = statusStore();
    ZUpdateInfo previous;
    previous.preupgrade = store->value("preupgrade").toString();
    previous.version_before = store->value("version_before").toString();
    previous.source = store->value("source").toString();
    return previous;
}

bool ZDrovArdoUpdateProxy::isUpgradeOptimize() const
{
    // On by default: only the exact text "false" turns it off, so a missing value counts as
    // optimised.
    return getIsUpgradeOptimizeFromReg() != QLatin1String("false");
}

bool ZDrovArdoUpdateProxy::isAutoUpdateMode() const
{
    // A missing mode is not "auto" and so counts as manual.
    return updateInfoStore().value(UpdateMode).toString() == QLatin1String("auto");
}

void ZDrovArdoUpdateProxy::setAutoUpdateMode(bool on)
{
    if (isDisableAutoUpdateRemindEffectiveForUi())
        return;
    ZxLoggerLite::writeInfo("zdrovane", QString("ZDrovArdoUpdateProxy::setAutoUpdateMode %1").arg(on ? 1 : 0));
    zrt::ZCommonSettings store = updateInfoStore();
    const QString mode = on ? "auto" : "manual";
    // Compared before the write below, which would hide the change. Setting the same mode again
    // keeps the earlier source, while a missing mode differs from both words and counts as a
    // change.
    const bool changed = store.value(UpdateMode).toString() != mode;
    store.setValue(UpdateMode, mode);
    if (changed)
        store.setValue(UpdateModeSource, "drovardoupdateproxy");
}

void ZDrovArdoUpdateProxy::setAutoUpdateForMajorUpdate(bool on)
{
    zrt::ZCommonSettings store = updateInfoStore();
    // The source is recorded only if the mode was not automatic before, so an earlier automatic
    // choice keeps its source. Unlike setAutoUpdateMode, this method does not ask whether
    // reminders are disabled.
    const bool wasAuto = store.value(UpdateMode).toString() == QLatin1String("auto");
    store.setValue(UpdateMode, on ? "auto" : "manual");
    if (!wasAuto)
        store.setValue(UpdateModeSource, "majorupdatepanel");
}

bool ZDrovArdoUpdateProxy::isDisableAutoUpdateRemindEffectiveForUi() const
{
    // Both are needed: the feature must be supported and the stored value must be exactly 1. A
    // missing value reads as 0 and leaves reminders on.
    return zrt::zcmc::support("SupportCloseAutoUpdateRemind")
           && updateInfoStore().value("DisableAutoUpdateRemind", 0).toUInt() == 1;
}

bool ZDrovArdoUpdateProxy::checkHasPreUpdate() const
{
    // Answers from the member and reads no settings, so a flag changed in the store is not seen
    // here until the member is updated.
    return m_hasPreUpdate;
}

// Lets one live process at a time hold the mark. An id of 0 or a holder that has ended is replaced
// by this process, which then gets true. A second call from the same process gets false, because
// its own id is alive.
bool ZDrovArdoUpdateProxy::checkAndMarkUpgradeShownByProcessID()
{
    os::Registry *store = statusStore();
    // Only liveness is known of the process that the id names.
    if (const qint64 shownBy = store->value(ShownProcessId, 0).toInt(); shownBy > 0 && os::isProcessAlive(shownBy))
        return false;
    store->setValue(ShownProcessId, int(QCoreApplication::applicationPid()));
    // Other processes decide by this id, so it is written out without delay.
    store->sync();
    return true;
}

void ZDrovArdoUpdateProxy::recordUpgradeBtnLastShowTime()
{
    zrt::ZCommonSettings store = updateInfoStore(CacheStatusGroup);
    bool valid = false;
    // Keeps the first time, not the latest: a valid time other than 0 stays until
    // removeUpgradeBtnLastShowTime removes it. A missing, zero or unreadable value is replaced by
    // the current time.
    if (store.value(ShownLastTime).toUInt(&valid) != 0 && valid)
        return;
    store.setValue(ShownLastTime, nowSeconds());
}

void ZDrovArdoUpdateProxy::removeUpgradeBtnLastShowTime()
{
    // With the key gone, the next recordUpgradeBtnLastShowTime stores a new starting time.
    updateInfoStore(CacheStatusGroup).remove(ShownLastTime);
}
