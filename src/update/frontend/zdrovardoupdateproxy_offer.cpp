// The offer of a newer version for as long as the record and the feed make it: a feed that goes, or a record that no
// longer names a newer version, takes the offer down on every surface; a feed that changes is checked again.

#include "zdrovardoupdateproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/registry.h"
#include "os/registrywatcher.h"
#include "update/frontend/zdrovardoupdateproxy_p.h"
#include "update/helper/zdrovupdatehelper.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "zrt/info.h"
#include "zrt/installlayout.h"
#include "zrt/settings.h"

#include <QCoreApplication>
#include <QTimer>

using namespace ardoupdate;

namespace {

const QString UpdateInfoKey = QStringLiteral("Software\\Tolvane\\Rizoze\\6.0\\Common\\updateinfo");
const QString FeedCheckArguments = QStringLiteral("/from:zalstart /source:feedchange");
constexpr char ShownProcessId[] = "upgradeShownProcessID";
// How often a changed feed that waits for a run of the updater to end looks again.
constexpr int FeedCheckRetryMs = 500;

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo("zdrovane", text);
}

// The words of a run that is under way or whose version waits for a restart: its offer stays until it has ended.
bool holdsTheOffer(const QString &status)
{
    return status == QLatin1String("StartDownload") || status == QLatin1String("StartInstall")
           || status == QLatin1String("FinishedInstall");
}

} // namespace

QString ZDrovArdoUpdateProxy::updateFeed()
{
    return zrt::ZCommonSettings().value(QStringLiteral("updateinfo/UpdateFeed")).toString().trimmed();
}

bool ZDrovArdoUpdateProxy::isFeedSet(const QString &from)
{
    const QString feed = updateFeed();
    return !feed.isEmpty() && (from.isEmpty() || from == feed);
}

bool ZDrovArdoUpdateProxy::isOfferStanding() const
{
    return offerStands(getNewArdoVersionFromReg(), statusStore()->value(NewVersionFeed).toString().trimmed());
}

bool ZDrovArdoUpdateProxy::offerStands(const QString &version, const QString &from) const
{
    if (version.isEmpty() || zrt::install::compareVersions(version, zrt::info::version()) <= 0)
        return false;
    // A setup package downloaded for the version stands for it; otherwise the feed that named it does. The setting
    // may name another feed since, also one set while no shell ran, which may not offer the version at all.
    return isFeedSet(from) || getPreUpdateVersion() == version;
}

void ZDrovArdoUpdateProxy::noteOffered(const QString &version)
{
    m_offeredVersion = version;
    // The check that makes the first offer has begun the watch before it read the record; before that offer the front
    // end listens for nothing.
    watchOffer();
}

void ZDrovArdoUpdateProxy::watchOffer()
{
    if (m_offerWatcher)
        return;
    m_seenFeed = updateFeed();
    m_offerWatcher = new os::RegistryWatcher(os::Hive::User, UpdateInfoKey, this);
    connect(m_offerWatcher, &os::RegistryWatcher::changed, this, &ZDrovArdoUpdateProxy::onOfferRecordChanged);
}

void ZDrovArdoUpdateProxy::onOfferRecordChanged()
{
    const QString feed = updateFeed();
    const bool feedChanged = feed != m_seenFeed;
    m_seenFeed = feed;
    reviewOffer();
    // Another feed may offer another version, or none: the updater asks it, and its record then decides.
    if (feedChanged && !feed.isEmpty())
        m_feedUnchecked = true;
    checkChangedFeed();
}

void ZDrovArdoUpdateProxy::checkChangedFeed()
{
    if (!m_feedUnchecked)
        return;
    // A run under way may have read the feed before it changed, and a check beside it does nothing: the check waits
    // for that run's end.
    if (isArdoupdateRunning()) {
        if (!m_feedCheckRetry) {
            m_feedCheckRetry = new QTimer(this);
            m_feedCheckRetry->setSingleShot(true);
            m_feedCheckRetry->setInterval(FeedCheckRetryMs);
            connect(m_feedCheckRetry, &QTimer::timeout, this, &ZDrovArdoUpdateProxy::checkChangedFeed);
        }
        if (!m_feedCheckRetry->isActive()) {
            logInfo("ZDrovArdoUpdateProxy::checkChangedFeed the update feed changed while the updater runs");
            m_feedCheckRetry->start();
        }
        return;
    }
    m_feedUnchecked = false;
    if (updateFeed().isEmpty())
        return;
    logInfo("ZDrovArdoUpdateProxy::onOfferRecordChanged the update feed changed, checking it");
    if (ZDrovApplication *app = ZDrovApplication::instance(); app && app->updateHelper())
        app->updateHelper()->runArdoUpdate(FeedCheckArguments);
}

void ZDrovArdoUpdateProxy::reviewOffer()
{
    if (!m_offerWatcher)
        return;
    if (m_offerWatchPending) {
        m_offerReviewMissed = true;
        return;
    }
    // One reading of the record decides. The updater writes it while this runs: a second reading may find the version
    // gone that the first found standing, and an offer noted as that empty version is one that no later change of the
    // record takes down.
    const QString version = getNewArdoVersionFromReg();
    if (offerStands(version, statusStore()->value(NewVersionFeed).toString().trimmed())) {
        if (!m_offeredVersion.isEmpty()) {
            m_offeredVersion = version;
            m_updateInfo.newVersion = version;
            return;
        }
        // An offer that comes back, or comes while this run shows none, meets the check's rules: the automatic mode
        // and silenced reminders show none.
        if (isAutoUpdateMode() || isDisableAutoUpdateRemindEffectiveForUi())
            return;
        // It is this process's to make only as the first.
        const int shownBy = statusStore()->value(ShownProcessId, 0).toInt();
        if (shownBy != int(QCoreApplication::applicationPid()) && !checkAndMarkUpgradeShownByProcessID())
            return;
        logInfo(QString("ZDrovArdoUpdateProxy::reviewOffer offering %1").arg(version));
        m_offeredVersion = version;
        m_updateInfo.newVersion = version;
        m_updateInfo.preupgrade = QStringLiteral("nonpre");
        emit ardoUpdateVersionChanged(version, QStringLiteral("nonpre"));
        return;
    }
    if (m_offeredVersion.isEmpty())
        return;
    // A run that this shell follows keeps its offer until it has said how it ended.
    if (m_status == StartUpdate || holdsTheOffer(statusStore()->value(Status).toString()))
        return;
    logInfo(QString("ZDrovArdoUpdateProxy::reviewOffer the offer of %1 is withdrawn").arg(m_offeredVersion));
    m_offeredVersion.clear();
    m_updateInfo.newVersion.clear();
    if (m_popPanel && m_popPanel->isVisible())
        m_popPanel->hidePopup();
    emit ardoUpdateHideCard(updateFeed().isEmpty() ? QStringLiteral("no_update_feed")
                                                   : QStringLiteral("offer_withdrawn"));
}
