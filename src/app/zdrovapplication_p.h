#pragma once

#include "zdrovapplication.h"

#include "os/x11/windowid.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QPointer>

class QMenu;
class QTimer;
class QModalEvent;
class QMouseEvent;
class ZAddinLoadWatch;
class ZDrovApplicationNativeEventFilter;
class ZDrovArdoPage;
class ZDrovArdoSubPage;
class ZDrovPage;
class ZDrovTouchFeedback;
class ZDrovZdcSvrProxy;
class ZTimeoutSender;
struct CloudDocClosing;

namespace zacctoutsdk {
class ITaskContext;
}

namespace ztimezone {
class ZTimeZoneManager;
}

/// The state of ZDrovApplication, and the handlers that only it connects to.
class ZDrovApplicationPrivate : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    struct AiCopilotState
    {
        int state = 0;
        bool canSwitchDocument = true;
    };

    explicit ZDrovApplicationPrivate(ZDrovApplication *application);
    ~ZDrovApplicationPrivate() override;

    // Construction and destruction
    void prepareProcess();
    void createShellManagers();
    void connectShellManagers();
    void connectProcessHost();
    void loadDrivers();
    void startBackgroundServices();
    void watchTraceConfiguration();
    void destroyManagers();

    // The environment
    void setAppUserModelId(const QString &suffix);
    void initWindowIcon();
    void initFont();
    void updateFontScale();
    void initV7Env();
    void watchTimeZone();
    void tryToChangeApplicationTheme(bool dark);
    void on_firstMainwindowShown();
    void on_firstFileOpenFinished();
    void executeAssoProtect();

    // Event filtering
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    /// True when the event is consumed.
    bool filterEvent(QObject *receiver, QEvent *event);
    void styleMenu(QMenu *menu);
    void initDisableXButtonMessage();
    void ignoreXButton(QMouseEvent *event) const;

    // Quitting
    void on_this_lastMainWindowClosed();
    void doLastMainWindowDuties();
    void quitEvent(QEvent *event);
    void doCloseEvent();
    void handlePreUpdate();
    void on_this_aboutToQuit();

    // Main windows
    void keepMainWindowStackTopVaild();
    bool isOnlyMainWindow(const ZDrovMainWindow *window) const;
    void on_mainWindowAboutQueryClose();
    void on_mainWindowAboutToClose();
    void on_mainWindowFirstShown();
    bool canRestoreOpenCancelStack() const;
    void restoreOpenCancelStack();

    // Modality
    void enterModal(qint64 winId);
    void leaveModal(bool focusAfter, qint64 winId);
    void onModalBegin(const QModalEvent *event);
    void setMainWindowUpdateEnable(bool enable);
    bool lockWindow(QWidget *widget);
    bool unlockWindow(QWidget *widget);

    // Finding pages and documents, from the front window to the back
    ZDrovPage *currentPage() const;
    ZDrovArdoSubPage *_getCurrentSubPage() const;
    ZDrovArdoSubPage *_getSubPageById(qint64 id) const;
    ZDrovArdoPage *_getArdoPageByWid(qint64 wid) const;
    /// The open cloud, roaming and security-controlled documents. \a anyWindowDisabled is set but never cleared.
    QList<QPointer<ZDrovArdoSubPage>> _getCloudSubPageList(const QString &userId, bool filterByOwner,
                                                           bool &anyWindowDisabled) const;
    /// The window that serves a request of the document process whose window is \a wid.
    ZDrovMainWindow *hostWindowFor(qint64 wid) const;

    // Requests of the document processes to open, create and print
    void on_processHost_drovOpenFiles(qint64 wid, const QStringList &files, const QVariantMap &extParams,
                                      const QString &appName, const QString &traceparent);
    void on_processHost_drovNewFiles(qint64 wid, const QStringList &files, const QString &appName);
    void on_processHost_drovPrintFiles(qint64 wid, const QStringList &files, const QString &appName);
    void on_processHost_drovTestFiles(qint64 wid, const QStringList &files, const QString &appName);
    void on_processHost_drovPluginFiles(qint64 wid, const QStringList &files);
    void on_processHost_drovZalWebStartup(qint64 wid, const QString &info, const QString &appName);
    void on_processHost_notifyJsapiPage(qint64 wid, int command, int id, const QString &url);
    void on_processHost_notifyOpenCompany(const QString &url);

    // Relays
    void on_this_notifyThreadTiming();
    void onReceiveTrackingInfo(const QStringList &operation, bool begins);
    void onOpenPreviewControlEnableWidget(int pageType, bool isOpenPreview);
    void onMainWindowAddedInstallSecurityController(ZDrovMainWindow *window);

    // Requests of the document processes about their state
    void on_processHost_setAppEditting(int pageType, bool editing);
    void on_processHost_setIsAIPreview(int pageType, bool preview);
    void on_processHost_setIsOmbrelRunning(int pageType, bool running);
    void on_processHost_setIsCoworkRunning(int pageType, bool running);
    void on_processHost_setAICopilotState(int pageType, int state, bool canSwitchDocument);
    void on_processHost_setIsOpenPreview(int pageType, bool preview);
    void on_processHost_applicationDestroyed(int pageType, bool crashed);
    void on_processHost_setModal(int pageType, bool modal, bool activate, qint64 widTarget);
    void on_processHost_heartbeatSlot(const QString &mainType, const QString &subType, int action,
                                      qint64 nextHeartBeatMsc, qint64 curMsc, const QMap<QString, QString> &extInfo);
    void on_processHost_notifyDrovAction(const QString &appName, int action, int value, const QString &data);
    /// \a info is the id of the document's window, optionally followed by "|" and the document's path.
    void _handleDocCompareStateChanged(int state, const QString &info);
    void on_processHost_notifyDrovSingleDocument(qint64 wid, bool isSingleDocument);
    void on_processHost_drovMessageBox(qint64 wid, const QString &text, int mode);
    void on_processHost_requestHelpInfo(const QString &requesterName);
    void on_processHost_notifyApplicationQuit();

    // File dialogs
    void on_processHost_showOpenFileDialog(qint64 wid);
    /// A plainer Open command with the caller's filter, traced step by step.
    void _showOpenFileDialog(ZDrovMainWindow *mainWindow, const QVariantMap &options);
    /// \a folder is a path, optionally followed by ";" and a name to show.
    void _addLastFolder(const QString &folder);
    void _clearFusionLastSaveFolder();

    // The account
    /// Attaches the account module once; true when it is attached.
    bool attachAccountModule();
    void _registerSwitchAccountPrepareTask();
    /// The step of the account tasks that closes the account's cloud documents first.
    bool checkDocumentExists(std::weak_ptr<zacctoutsdk::ITaskContext> task);
    void on_cloudSvr_loginStatusChanged();
    void on_cloudSvr_asyncLoginStatusChanged();
    void on_roamingModeNotice_delayCheck();
    void on_logout();
    void on_exitLumo();
    /// Checks a second after the latest request that the cloud service runs, and starts it if not.
    void delayCheckLumoRunning();
    void onDelayCheckLumoRunning();

    // Closing the cloud documents before an exit or an account change
    void onCloudDocCloseCancelled(const QString &from, bool accountOperation, bool exit);
    void closeCloudDocs(const QList<QPointer<ZDrovArdoSubPage>> &documents,
                        const std::shared_ptr<CloudDocClosing> &closing);
    void closeNextCloudDoc(const std::shared_ptr<CloudDocClosing> &closing);
    void cloudDocCloseFinished(const std::shared_ptr<CloudDocClosing> &closing, bool aborted);
    void continueAccountTask(const CloudDocClosing &closing);

    // Background registrations and remote configuration
    void _regWNS();
    void loadDriverPlugin(const QString &baseName);
    void _InitMdPageSwitchHelper();
    void ensureSmartDispatchVorn();
    void ensureMsProtocolVorn();
    void ensureOnlinePatentVorn();
    void sendAppStartInfoColl();

public slots:
    void on_userLoginStatusChanged();
    void on_cloudSvr_cloudDocOpening(const QString &from, bool accountOperation = false, const QString &userId = {},
                                     bool checkOwner = false, const QVariantMap &params = {});
    void onZotelVesquoDataReady(qint64 projectId, qint64 moduleId);
    void onZotelLantrelInitFinished(qint64 projectId);
    // Mirror the switch groups once the remote configuration client has come up.
    void onThreadTimingMsProtocolVorn();
    void onThreadTimingOnlinePatentVorn();
    void onThreadTimingSmartDispatchVorn();

public:
    ZDrovApplication *const q;

    ZDrovAero *aero = nullptr;
    ZDrovAppInfoCollectMgr *appInfoCollectMgr = nullptr;
    ZDrovAppRunner *appRunner = nullptr;
    ZDrovBackupManager *backupMgr = nullptr;
    ZDrovClientSvrProxy *clientService = nullptr;
    ZDrovCloudCollectInfoMgr *cloudCollectInfoMgr = nullptr;
    ZDrovCloudFilesMgr *cloudFilesMgr = nullptr;
    ZDrovCloudFilesStatusMgr *cloudFilesStatusMgr = nullptr;
    // Made on first use.
    ZDrovZdcSvrProxy *zdcProxy = nullptr;
    ZDrovCloudSvrProxy *cloudSvrProxy = nullptr;
    ZDrovCreateFilePanelProxy *createFilePanelProxy = nullptr;
    ZArdoExamClientProcess *examClientProcess = nullptr;
    ZFileTransferProxy *fileTransferProxy = nullptr;
    QPointer<QObject> fileTurboCenter;
    ZDrovIconThemeMgr *iconThemeMgr = nullptr;
    IZAppIdleSvr *idleSvr = nullptr;
    ZDrovIndependentInfoCollectMgr *independentInfoCollectMgr = nullptr;
    ZDrovIpcCloseErrorInfoCollectMgr *ipcCloseErrorInfoCollectMgr = nullptr;
    ZDrovLantrelHandler *lantrelHandler = nullptr;
    ZDrovLaunchAiMgr *launchAiMgr = nullptr;
    QPointer<ZMorphManager> morphManager;
    ZDrovOnlineCfgMgr *onlineCfgMgr = nullptr;
    ZDrovPluginCollectInfoMgr *pluginCollectInfoMgr = nullptr;
    ZDrovProcessHost *processHost = nullptr;
    ZDrovResourceManager *resourceManager = nullptr;
    ZDrovRodiWidgetMgr *rodiWidgetMgr = nullptr;
    ZDrovSearchHandlerMgr *searchHandlerMgr = nullptr;
    ZDrovSecurityDocStateMgr *securityDocStateMgr = nullptr;
    ZDrovSkin *skin = nullptr;
    ZDrovSplashScreen *splashScreen = nullptr;
    ZDrovStartup *startup = nullptr;
    ZDrovSysInfo *sysInfo = nullptr;
    ztimezone::ZTimeZoneManager *timeZoneMgr = nullptr;
    std::shared_ptr<ZTimeoutSender> timeoutSender;

    // Made on first use
    ZAddinLoadWatch *addinLoadWatch = nullptr;
    ZDisplayInfo *displayInfo = nullptr;
    ZDrovJsApiClient *jsApiClient = nullptr;
    ZDrovJsApiStartPageHandler *jsApiStartPageHandler = nullptr;
    ZLastRecordMgr *lastRecordMgr = nullptr;
    ZDrovOpenFileSourceInfoCollectMgr *openFileSourceInfoCollectMgr = nullptr;
    ZDrovOptionCenterProxy *optionCenterProxy = nullptr;
    ZDrovQuorvinBadgeHandler *quorvinBadgeHandler = nullptr;
    ZDrovRecentFileProxy *recentFileProxy = nullptr;
    ZDrovThumbnailMgr *thumbnailMgr = nullptr;
    QPointer<ZDrovUpdateHelper> updateHelper;

    std::unique_ptr<ZDrovApplicationNativeEventFilter> messageFilter;
    std::unique_ptr<ZDrovTouchFeedback> touchFeedback;
    QString windowClass;
    bool splashPending = true;
    bool disableXButtons = false;

    /// Front first. An entry turns null when its window is destroyed without having been removed.
    QList<QPointer<ZDrovMainWindow>> mainWindowStack;
    int activeBlockCount = 0;
    QPointer<ZDrovMainWindow> openCancelWindow;
    QString openCancelSnapshot;

    /// The open modal requests of the document processes, in all and by page type.
    int modalLevel = 0;
    QHash<int, int> pageModalCounts;
    /// Never shown. It stands for their dialogs in the toolkit's list of modal windows.
    QPointer<QWidget> modalProxy;
    QPointer<ZDrovMainWindow> modalMainWindow;
    /// The dialogs of the open requests that named theirs, in the order in which they came.
    QVector<qint64> modalDialogs;
    /// The windows that were there when the present modal state began. One of them may be destroyed while it is in
    /// here, and is then no main window any more, so they are held as objects.
    QList<QPointer<QObject>> windowsReleasedForModal;
    QMap<os::WindowId, int> lockedWindows;

    // What the document processes have reported, by page type
    QMap<int, bool> editingStates;
    QMap<int, bool> aiPreviewStates;
    QMap<int, bool> ombrelRunningStates;
    QMap<int, bool> coworkRunningStates;
    QMap<int, AiCopilotState> aiCopilotStates;
    QMap<int, bool> openPreviewStates;
    QPointer<ZDrovMainWindow> openPreviewMainWindow;

    QString traceCloseContext;
    bool closing = false;
    /// The close chain has come to its end.
    bool closed = false;
    bool aboutToQuit = false;
    bool clientInIOState = false;
    bool showingMessageBox = false;
    bool browserScreenMode = false;
    bool tabCAAnimationEnable = true;

    // The account
    QTimer *lumoCheckTimer = nullptr;
    bool accountTasksRegistered = false;
    /// The question whether to close the cloud documents is open.
    bool askingToCloseCloudDocs = false;
};
