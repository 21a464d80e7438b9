// The version check when a main window shows, and the automatic pop-up of the update panel.

#include "zdrovardoupdateproxy.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/registry.h"
#include "os/registrywatcher.h"
#include "update/frontend/zdrovardoupdateproxy_p.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "zrt/info.h"
#include "zrt/installlayout.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QScopeGuard>

using namespace ardoupdate;

namespace {

const QString StartPageSource = QStringLiteral("zstartpage");
constexpr int DefaultPopIntervalDays = 7;

bool s_versionChecked = false;
bool s_checkedFromStartPage = false;
bool s_firstAutoPop = true;

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo("zdrovane", text);
}

zrt::ZCommonSettings popStore()
{
    zrt::ZCommonSettings store;
    store.beginGroup("updateinfo");
    store.beginGroup("Pop");
    return store;
}

} // namespace

void ZDrovArdoUpdateProxy::checkVerion(const QString &source)
{
    const ZPerfScope perf("ZDrovArdoUpdateProxy::checkVerion");
    if (s_checkedFromStartPage || (s_versionChecked && !hasDrovStartPage()))
        return;
    s_versionChecked = true;
    if (source == StartPageSource)
        s_checkedFromStartPage = true;

    if (isAutoUpdateMode()) {
        emit ardoUpdateHideCard("autoupdate_enable");
        return;
    }
    if (isDisableAutoUpdateRemindEffectiveForUi()) {
        emit ardoUpdateHideCard("DisableAutoUpdateRemind");
        return;
    }

    postArdoUpdateRestartEvent(collectPreviousMainWindowUpgradeInfo());
    removeUpgradeInfoFromReg();
    const bool updaterRunning = isArdoupdateRunning();
    if (os::Registry *store = statusStore(); !updaterRunning && store->contains(NextOpen))
        store->remove(NextOpen);

    // The record is watched before it is read, so that a change that lands meanwhile is seen by the reading or by the
    // watch, never by neither: its notice comes once the check is done, and its review finds the offer that the check
    // made, if any. Until then the check alone decides; a watch that it began and that follows no offer at its end
    // goes with it.
    const bool watchedBefore = m_offerWatcher != nullptr;
    watchOffer();
    m_offerWatchPending = !watchedBefore;
    const auto keepWatchForOffer = qScopeGuard([this] {
        if (!std::exchange(m_offerWatchPending, false))
            return;
        const bool reviewMissed = std::exchange(m_offerReviewMissed, false);
        if (m_offeredVersion.isEmpty())
            delete std::exchange(m_offerWatcher, nullptr);
        else if (reviewMissed)
            reviewOffer();
    });

    const QString running = zrt::info::version();
    m_updateInfo.newVersion = getNewArdoVersionFromReg();
    m_updateInfo.version_before = running;
    const QString newVersion = m_updateInfo.newVersion;
    const QString preVersion = getPreUpdateVersion();
    // Without the feed that named it, or the version's setup package, the record's version comes from nowhere that
    // this installation takes updates from.
    const bool hasSource = isFeedSet(statusStore()->value(NewVersionFeed).toString().trimmed())
                           || (!preVersion.isEmpty() && preVersion == newVersion);
    // The record is shared by the user's installations: a version that one of them found may be older than this one.
    const bool newer = !newVersion.isEmpty() && zrt::install::compareVersions(newVersion, running) > 0;
    // An offer that went while no shell ran (its version installed, its feed removed) leaves behind the time when its
    // button first showed; it goes with the offer, so that a later offer's button counts its own days. A version older
    // than this one was found by an older installation of the user's, whose button may stand still: its days stay.
    const bool takenUp = !newVersion.isEmpty() && zrt::install::compareVersions(newVersion, running) == 0;
    if (!hasSource || newVersion.isEmpty() || takenUp)
        removeUpgradeBtnLastShowTime();

    if (!m_statusChecked && updaterRunning) {
        bool offered = hasSource && newer && newVersion != preVersion;
        offered = offered && isUpgradeOptimize() && !flagValue(statusStore()->value(NextOpen));
        if (!offered) {
            emit ardoUpdateHideCard("update_program_exit");
            return;
        }
        checkUpdateStatus(source);
        handleNonPreUpgradeFlow();
        ensurePopPanelCreate();
    }

    if ((m_status.isEmpty() || m_status == UpdateError) && hasSource && newer) {
        if (preVersion == newVersion) {
            noteOffered(preVersion);
            emit ardoUpdateVersionChanged(preVersion, "pre");
            m_updateInfo.preupgrade = "pre";
            m_hasPreUpdate = true;
        } else {
            handleNonPreUpgradeFlow();
        }
    }
}

void ZDrovArdoUpdateProxy::handleNonPreUpgradeFlow()
{
    if (isDisableAutoUpdateRemindEffectiveForUi())
        return;
    if (isUpgradeOptimize())
        createListenMsgWindow();
    if (!checkAndMarkUpgradeShownByProcessID())
        return;
    noteOffered(m_updateInfo.newVersion);
    emit ardoUpdateVersionChanged(m_updateInfo.newVersion, "nonpre");
    m_updateInfo.preupgrade = "nonpre";
    if (!m_statusChecked && isArdoupdateRunning())
        emit ardoUpdateStatusChanged(StartDownload, QString());
}

bool ZDrovArdoUpdateProxy::hasDrovStartPage() const
{
    ZDrovApplication *app = ZDrovApplication::instance();
    ZDrovMainWindow *window = app ? app->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    return area && area->pageByType(ZDrovPluginWidget::pageStartPage);
}

bool ZDrovArdoUpdateProxy::checkUpgradeAutoPopup() const
{
    if (!m_upgradeButtonAllowToShow || !isUpgradeOptimize())
        return false;
    const zrt::ZCommonSettings store = popStore();
    const quint32 popTime = store.value("PopTime", 0).toUInt();
    const int interval = store.value("PopInterval", DefaultPopIntervalDays).toInt();
    const QDate popped = QDateTime::fromSecsSinceEpoch(popTime).toLocalTime().date();
    if (popped.daysTo(QDate::currentDate()) >= interval)
        return true;
    return checkHasPreUpdate() || (m_popPanel && m_popPanel->isVisible());
}

void ZDrovArdoUpdateProxy::handleAutoPop(QWidget *target, UpgradePopSource source)
{
    if (isDisableAutoUpdateRemindEffectiveForUi() || !std::exchange(s_firstAutoPop, false))
        return;
    logInfo("ZDrovArdoUpdateProxy::handleAutoPop");
    if (const PopupConditionResult conditions = checkPopupConditions(); !conditions.ok) {
        logInfo(QString("handleAutoPop: Cannot pop, reason: %1").arg(conditions.reason));
        return;
    }
    // The suite has no window-state coordinator to take turns with.
    logInfo("handleAutoPop: WindowsState proxy not available, popping panel directly");
    executePopupWithTimeUpdate(target, source);
}

void ZDrovArdoUpdateProxy::callbackUpgradeBtnPopPanel()
{
    logInfo("callbackUpgradeBtnPopPanel: Received callback");
    const PopupConditionResult conditions = checkPopupConditions();
    if (m_pendingPopWidget && conditions.ok) {
        logInfo("callbackUpgradeBtnPopPanel: All conditions met, popping panel");
        executePopupWithTimeUpdate(m_pendingPopWidget, m_pendingPopSource);
        clearPendingState();
        return;
    }
    const QString reason = m_pendingPopWidget ? conditions.reason : QStringLiteral("No pending target widget");
    logInfo(QString("callbackUpgradeBtnPopPanel: Conditions not met, reason: %1").arg(reason));
    clearPendingState();
}

void ZDrovArdoUpdateProxy::executePopupWithTimeUpdate(QWidget *target, UpgradePopSource source)
{
    popupPanel(target, source, false);
    popStore().setValue("PopTime", quint32(QDateTime::currentSecsSinceEpoch()));
}

void ZDrovArdoUpdateProxy::clearPendingState()
{
    m_pendingPopWidget.clear();
    m_pendingPopSource = UpgradePopNone;
}
