#pragma once

#include "zdrovardoupdatebase.h"

#include <QMap>

#include <memory>

class QTimer;
class ZDrovRegMonitor;

namespace os {
class Process;
class Registry;
class RegistryWatcher;
class WaitNotifier;
} // namespace os

namespace zrt {
class ZCommonSettings;
class ZVersionSettings;
} // namespace zrt

/// The shell's one link to the updater: the values they share in the registry, the updater's status and process, the
/// start of an update and the version check when a main window shows.
class ZDrovArdoUpdateProxy : public ZDrovArdoUpdateBase
{
    Q_OBJECT

public:
    /// The one proxy, made on first use; null when the shell has no update front end.
    static ZDrovArdoUpdateProxy *instance();
    ~ZDrovArdoUpdateProxy() override;

    /// Whether updates are offered by the text button with its loading and warning states, not by the icon button.
    bool isUpgradeOptimize() const override;
    bool checkHasPreUpdate() const override;
    bool checkUpgradeAutoPopup() const override;
    void doBackgroundUpdate() override;
    void executeMajorUpdateImmediately() override;
    void setAutoUpdateForMajorUpdate(bool on) override;
    void restartForMajorUpdate() override;

    // An installation that was prepared during this run
    bool getPreUpdateFlag() const;
    void setPreUpdateFlag(bool pending);
    QString getPreUpdateClickSource() const;
    void setPreUpdateClickSource(const QString &source);
    /// The installer's result; 0 unless it has failed.
    int geInstallState() const;
    QString getPreUpdateVersion() const;
    QString getPreUpdateSetupPackage() const;
    QString getPreUpdateInstallPath() const;

    // The updater's record
    QString getNewArdoVersionFromReg() const;
    /// What the updater wrote of why its last run failed; empty unless the record holds an error.
    QString getUpdateErrorReasonFromReg() const;
    /// What a run that ended well with nothing to do answered, such as that the installation is up to date; empty
    /// otherwise.
    QString getUpdateAnswerFromReg() const;
    QString getIsUpgradeOptimizeFromReg() const;
    ZUpdateInfo collectPreviousMainWindowUpgradeInfo() const;

    // Update mode and reminders
    bool isAutoUpdateMode() const;
    void setAutoUpdateMode(bool on);
    /// Whether the user has silenced the update reminders.
    bool isDisableAutoUpdateRemindEffectiveForUi() const;

    // The offer of an upgrade
    /// Whether this process may be the one that offers the upgrade.
    bool checkAndMarkUpgradeShownByProcessID();
    /// Begins the days that an offer's button counts before it warns; the bars call it as the button comes into view,
    /// so that an offer that nothing showed begins none.
    void recordUpgradeBtnLastShowTime();
    void removeUpgradeBtnLastShowTime();

    // The updater's status
    /// Asks the updater to run, or reports that it already runs, and follows it.
    void checkUpdateStatus(const QString &source);
    /// Records a started pre-update and follows its installer.
    void checkPreUpdateStatus(const QString &source);
    bool isArdoupdateRunning() const;
    QMap<QString, QString> getArdoupdateStateInfo();

    /// Opens the feedback page about the update.
    void feedBackUpdate();
    /// Starts the pre-downloaded setup package of the version, which must be a signed file of the download folder,
    /// and follows its installer; `source` tells who asked.
    UpgradeWay startPreUpdate(const QString &prever, const QString &source);
    /// The part of the updater's log entries that tells of its last run, oldest first.
    static QString logExcerpt(const QStringList &entries);

    /// Asks the updater whether there is a newer version.
    void checkVerion(const QString &source);
    /// Whether the current main window shows the start page.
    bool hasDrovStartPage() const;
    /// The automatic pop-up of the update panel, once per process.
    void handleAutoPop(QWidget *target, UpgradePopSource source);

    // The offer
    /// The feed that the user's setting names; without one there is no offer.
    static QString updateFeed();
    /// Whether the record names a version newer than the running one, and the feed that named it is still set or its
    /// setup package is downloaded.
    bool isOfferStanding() const;

signals:
    /// A newer version is to be offered; `way` is "pre" when its setup package is downloaded, else "nonpre".
    void ardoUpdateVersionChanged(const QString &version, const QString &way);
    void ardoUpdateVersionChanged(const QString &version);
    void ardoUpdateStatusChanged(const QString &status, const QString &detail);
    void ardoPreUpdateStatusChanged(int installState);

private slots:
    void onAboutToQuit();
    void onRegChanged();
    void onProcessExit();
    void onDelayRryMonitorRunningArdoupdate();
    void onMonitorRunningArdoupdate();
    void onOfferRecordChanged();
    /// The window-state coordinator's call-back, called by name.
    void callbackUpgradeBtnPopPanel();

private:
    explicit ZDrovArdoUpdateProxy(QObject *parent);

    void ensureSettings() const;
    void ensureUpdateInfoUserSetting() const;
    void ensureZpacketUserSetting() const;

    void monitor(const QString &regPath, bool isPreUpdate);
    void checkRegChangeInfo();
    void checkPreUpdateRegChangeInfo();
    void clearStatus();
    bool monitorArdoupdate();
    // \a startedHere for the updater that this shell started, which it can wait on even while that updater ends.
    bool monitorPid(quint32 pid, bool startedHere = false);
    void onGotArdoupdatePid(quint32 pid);
    void tryMonitorRunningArdoupdate(bool retry);
    void checkUpdateRestInfo();
    void checkAndEmitFinishedUpdate();
    // An updater that could not be started, or did not show up, ends the run as a failed one would.
    void releaseProcessNotifier();
    void watchUpdaterStart();
    void onUpdaterStartDeadline();
    void reportUpdaterNotStarted(const QString &detail);
    os::Registry *statusStore() const;

    UpgradeWay doUpdate();
    UpgradeWay doPreUpdate(const QString &prever);
    void doUpdateWithReportEventFlag(bool reportEvent);
    QString getLogInfo() const;

    void handleNonPreUpgradeFlow();
    // Follows the record and the feed from the first offer on, and takes the offer down, or makes it again, as they
    // change. The check at a window's show begins it before it reads the record.
    void watchOffer();
    void reviewOffer();
    // Asks the updater about a feed that changed, once no run of it is under way.
    void checkChangedFeed();
    /// Whether an offer of \a version, named by the feed \a from as the record says, stands.
    bool offerStands(const QString &version, const QString &from) const;
    /// Whether the setting names the feed \a from, which the record gives for its version: a record that names no feed
    /// goes by the setting alone.
    static bool isFeedSet(const QString &from);
    void noteOffered(const QString &version);
    void executePopupWithTimeUpdate(QWidget *target, UpgradePopSource source);
    void clearPendingState();

    ZDrovRegMonitor *m_regMonitor = nullptr;
    QString m_status;
    // The stores are made on first use, also by the getters.
    mutable std::unique_ptr<os::Registry> m_settings;
    mutable std::unique_ptr<zrt::ZCommonSettings> m_updateInfoUserSetting;
    mutable std::unique_ptr<zrt::ZVersionSettings> m_zpacketUserSetting;
    QString m_statusDetail;
    bool m_statusChecked = false;
    bool m_monitorAccessDenied = false;
    QTimer *m_pollTimer = nullptr;
    bool m_hasPreUpdate = false;
    QPointer<QWidget> m_pendingPopWidget;
    UpgradePopSource m_pendingPopSource = UpgradePopNone;
    bool m_preUpdateStarted = false;
    QPointer<os::WaitNotifier> m_processNotifier;
    std::shared_ptr<os::Process> m_waitedProcess;
    bool m_monitorPreUpdate = false;
    QTimer *m_startDeadline = nullptr;
    // Whether the updater asked for has been seen since the request.
    bool m_updaterSeen = false;
    os::RegistryWatcher *m_offerWatcher = nullptr;
    // The watch that the check at a window's show has begun, and that follows an offer only once the check has made
    // one.
    bool m_offerWatchPending = false;
    // A review that came while the check decided, as from an updater's status read on the way.
    bool m_offerReviewMissed = false;
    QString m_seenFeed;
    // A feed that changed and has not been checked yet.
    bool m_feedUnchecked = false;
    QTimer *m_feedCheckRetry = nullptr;
    // The version that the surfaces offer; empty while they offer none.
    QString m_offeredVersion;
};
