#pragma once

#include "zdrovapplication.h"

#include <QPointer>

class ZTimeoutSender;

namespace ztimezone {
class ZTimeZoneManager;
}

/// The state of ZDrovApplication, and the handlers that only it connects to.
class ZDrovApplicationPrivate : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovApplicationPrivate(ZDrovApplication *application)
        : q(application)
    {
    }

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
    void on_processHost_notifyDrovSingleDocument(qint64 wid, bool isSingleDocument);
    void on_processHost_drovMessageBox(qint64 wid, const QString &text, int mode);
    void on_processHost_requestHelpInfo(const QString &requesterName);
    void on_processHost_notifyApplicationQuit();

    // File dialogs
    void on_processHost_showOpenFileDialog(qint64 wid);
    void _clearFusionLastSaveFolder();

    // The account
    void _registerSwitchAccountPrepareTask();
    void on_cloudSvr_loginStatusChanged();
    void on_userLoginStatusChanged();
    void on_cloudSvr_cloudDocOpening(const QString &from, bool accountOperation = false, const QString &userId = {},
                                     bool checkOwner = false, const QVariantMap &params = {});

    // Background registrations and remote configuration
    void _regWNS();
    void loadDriverPlugin(const QString &baseName);
    void _InitMdPageSwitchHelper();
    void ensureSmartDispatchVorn();
    void ensureMsProtocolVorn();
    void ensureOnlinePatentVorn();
    void sendAppStartInfoColl();

public slots:
    void onZotelVesquoDataReady(qint64 projectId, qint64 moduleId);
    void onZotelLantrelInitFinished(qint64 projectId);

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
    ZLastRecordMgr *lastRecordMgr = nullptr;
    ZDrovOpenFileSourceInfoCollectMgr *openFileSourceInfoCollectMgr = nullptr;
    ZDrovOptionCenterProxy *optionCenterProxy = nullptr;
    ZDrovQuorvinBadgeHandler *quorvinBadgeHandler = nullptr;
    ZDrovRecentFileProxy *recentFileProxy = nullptr;
    ZDrovThumbnailMgr *thumbnailMgr = nullptr;

    /// Front first. An entry turns null when its window is destroyed without having been removed.
    QList<QPointer<ZDrovMainWindow>> mainWindowStack;
    int activeBlockCount = 0;

    QString traceCloseContext;
    bool closing = false;
    bool clientInIOState = false;
    bool browserScreenMode = false;
    bool tabCAAnimationEnable = true;
};
