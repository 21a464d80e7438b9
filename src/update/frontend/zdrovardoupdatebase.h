#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;
class ZDrovMainWindow;
class ZDrovUpgradeBtnPopPanel;
class ZListeningWindowForUpdatedData;

/// The upgrade on offer.
struct ZUpdateInfo
{
    /// "pre" when the offered version has a pre-downloaded setup package, "nonpre" otherwise; empty before a check.
    QString preupgrade;
    /// The detail of the updater's last error status.
    QString updateErrorDetail;
    QString newVersion;
    /// The version that ran when the upgrade was offered.
    QString version_before;
    /// What started the restart into the new version ("notice_pop" from the pop panel).
    QString source;
};

/// The texts of one page of the upgrade pop panel; an empty text stands for the built-in one.
struct ZUpgradeBtnPopContent
{
    QString title;
    QString content;
    QString leftButton;
    QString rightButton;
};

/// The upgrade button's state.
enum UpdateStatus {
    UpdateStatusNormal = 1,
    UpdateStatusStarted = 3,
    UpdateStatusInstalled = 4,
    UpdateStatusFailed = 5,
    UpdateStatusDownloading = 6,
    UpdateStatusInstalling = 7,
    UpdateStatusPreUpdateInstalled = 8,
};

/// The pages of the upgrade pop panel.
enum UpgradePageType {
    UpgradePageMain = 1,
    UpgradePageSuccess = 2,
    UpgradePageFailed = 3,
    UpgradePageDownloading = 4,
    UpgradePageUpdating = 5,
    UpgradePagePreUpdateSuccess = 6,
};

/// Where a pop-up request comes from; every value but the navigation entry means the title bar's upgrade button.
enum UpgradePopSource {
    UpgradePopNone = 0,
    UpgradePopTitleBar = 1,
    UpgradePopNavigation = 2,
};

/// The outcome of an update request.
enum class UpgradeWay {
    /// The pre-downloaded setup package was started.
    PreUpdate = 1,
    /// The updater was asked to update.
    ManualUpdate = 2,
    /// No newer version is known, or an update is already under way.
    NoNewVersion = 3,
    /// The setup package was not started.
    PreUpdateFailed = 4,
};

/// What every window shows of an upgrade: the upgrade button's state and icon, the pop panel and its texts, the remote
/// switches of the optimised upgrade, the major update and the restart into a new version.
class ZDrovArdoUpdateBase : public QObject
{
    Q_OBJECT

public:
    /// Whether an automatic pop-up may show now, and why not.
    struct PopupConditionResult
    {
        bool ok = false;
        QString reason;
        QDateTime now;
        /// Calendar days since the last automatic pop.
        int days = 0;
    };

    explicit ZDrovArdoUpdateBase(QObject *parent);
    ~ZDrovArdoUpdateBase() override;

    virtual bool isUpgradeOptimize() const;
    /// Days since the upgrade was first offered; the first call without a record starts the count.
    virtual int getUpgradeBtnHasShowDays();
    /// Removes the restart record.
    virtual void removeUpgradeInfoFromReg();
    virtual bool checkHasPreUpdate() const;
    virtual bool isSupportBackgroundUpdate() const;
    /// Whether the pop panel may pop by itself now.
    virtual bool checkUpgradeAutoPopup() const;
    virtual void doBackgroundUpdate();
    virtual QString getCurrentVersion() const;
    virtual QString getNewVersion() const;
    /// Shows the major-update panel when its interval has passed; true whenever a major update is pending.
    virtual bool checkAndShowMajorUpdatePanel();
    virtual void executeMajorUpdateImmediately();
    virtual void executeMajorUpdateInBackground();
    virtual void setAutoUpdateForMajorUpdate(bool on);
    virtual void restartForMajorUpdate();
    virtual bool isPreUpdateCompleted() const;

    // Remote switches of the optimised upgrade
    void getUpgradeOptimizeConfigStart();
    void onUpgradeOptimizeConfigWatch(int projectId, bool succeeded);
    void getUpgradeOptimizeConfigByLantrel();
    bool getUpgradeDirectlySwitchByLantrel() const;
    bool getPageLeftButtonShow(UpgradePageType page) const;
    QHash<UpgradePageType, ZUpgradeBtnPopContent> getPopPanelContentByLantrel() const;
    ZUpgradeBtnPopContent getPageContentByLantrel(qint64 projectId, qint64 groupId, UpgradePageType page) const;

    // Button state and icon
    void changeUpgradeIcon();
    bool checkUpgradeBtnNeedWarning();
    /// Whether a click on the upgrade button starts the update without opening the panel.
    bool isClickBtnToUpdateDirectly() const;
    ZUpdateInfo getUpdateInfo() const;
    void setUpdateErrorDetail(const QString &detail);
    bool isUpgradeButtonAllowToShow() const;
    void setUpgradeButtonAllowToShow(bool allow);
    bool isUpgradeButtonLoadingStatus() const;
    void setUpgradeButtonLoadingStatus(bool loading);
    int getMajorUpdateInterval() const;
    UpdateStatus getUpgradeStatus() const;
    void setUpgradeStatus(UpdateStatus status);

    /// Writes a value of the restart record.
    static void saveCacheStatusInfoValue(const QString &key, const QVariant &value);

    // Objects made on first need
    void ensurePopPanelCreate();
    ZDrovUpgradeBtnPopPanel *getUpgradePopPanel() const;
    /// Has the update pictures fetched, once, in the update mode that \a manualUpdateMode tells.
    void ensureInitCheckForUpdateImgMgr(bool manualUpdateMode);
    void createListenMsgWindow();

    // Pop-up rules
    PopupConditionResult checkPopupConditions();
    void checkAndTriggerUpgradeAutoPopup();
    /// Asks the window-state coordinator before the panel shows a finished update by itself.
    void checkAndNotifyPopPanelAutoShow();
    void notifyPopPanelAutoShow();
    /// The tab bars' entry: the major-update panel when one is pending, else the pop panel at the target.
    void showUpdatePopupPanel(QWidget *target, UpgradePopSource source, bool byClick);
    /// Shows the pop panel at the target; a second click hides it.
    void popupPanel(QWidget *target, UpgradePopSource source, bool byClick);
    /// Pops the panel over \a target once \a window is active again, while it still tells how an update ended.
    void popWhenActive(ZDrovMainWindow *window, QWidget *target, UpgradePopSource source);
    /// The hover entry; acts only while the panel shows a download or an installation.
    void setUpdatePanelAutoShow(bool show, QWidget *anchor, UpgradePopSource source);
    /// Whether the current main window (the one of `widget` when given) shows the start page.
    static bool isCurrentDrovStartPage(QWidget *widget);
    /// Whether the account login dialog is open.
    static bool isLoggingIn();
    void postArdoUpgradeNoticeSignEvent(const QString &operate);
    void postArdoUpgradeNoticePopShowEvent();
    static void doReportUpdateEntryInfo(const QString &source, const QString &operate);
    /// The status word of a page in the statistics: "before", "success", "fail", "download", "install" or empty.
    static QString statusWordOfPage(int page);
    /// Whether the current main window shows the start page, as the statistics' "position" tells.
    static bool isPositionHome();

    // Major update
    void readMajorUpdateCfg();
    bool isMajorUpdate();
    void showMajorUpdatePanel(bool byClick);
    /// The account login window has closed: a major-update panel held back for it shows.
    void onLoginWindowClose();

    // Restart after an update
    /// Closes every main window; with `restart` the shell starts again once the last one has closed.
    void closeAndRestartCurrentArdoProcess(bool restart);
    void setupRestartOnLastWindowClose();
    /// Tells every other shell process to close.
    void broadcastUpgradeSuccessToRestartArdoNotice();
    static bool getAutoRecoverPageFromReg();
    static void setIsRestoreAutoRecoverPageToReg();
    /// Posts, once per process, how the previous upgrade went.
    void postArdoUpdateRestartEvent(const ZUpdateInfo &previous);

signals:
    void ardoUpdateHideCard(const QString &reason);
    void signalUpdateIcon(const QString &iconName, bool loading);
    // For other modules of the suite
    void sigDownloadProgressChange(int percent);
    void sigDownloadSuccess();
    void sigDownloadError();
    void signalShowLeftTitleBarUpgradePopup();
    void signalShowRightTitleBarUpgradePopup();

public slots:
    void onChangeUpgradeIcon(UpdateStatus status);
    /// The tips manager's call-back, called by name.
    void callbackUpgradeOptimizePopPanel(const QString &windowId, const QString &);
    /// The window-state coordinator's call-back, called by name.
    void callbackUpdateStatusPopPanel();

protected:
    ZUpdateInfo m_updateInfo;
    bool m_upgradeButtonAllowToShow = false;
    bool m_upgradeButtonLoading = false;
    bool m_majorUpdateSwitch = false;
    QString m_majorUpdateDstVersion;
    int m_majorUpdateInterval = 0;
    bool m_showMajorUpdateAfterLogin = false;
    /// Whether the managers of the update pictures have been made.
    bool m_updateImagesLoaded = false;
    QPointer<ZDrovUpgradeBtnPopPanel> m_popPanel;
    ZListeningWindowForUpdatedData *m_listenWindow = nullptr;
    UpdateStatus m_upgradeStatus = UpdateStatusNormal;
    bool m_isUpgradeOptimize = true;
    bool m_updateIconColorSwitch = false;
    int m_updateIconColorDays = 5;
    QHash<UpgradePageType, bool> m_pageLeftBtnShow;
    bool m_btnStartUpdateDirectly = false;

private:
    // There is one front end in a process, so these hold for the process.
    bool m_autoPopupTried = false;
    bool m_popWaitsForWindow = false;
    bool m_majorUpdateSubscribed = false;
};
