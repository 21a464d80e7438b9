#pragma once

#include "zdrovexport.h"

#include "cloud/service/zworkspacestatuscache.h"
#include "dozovov/account/zcloudsvrproxy.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QLibrary;
class ZDrovArdoCloudWidgets;
class ZDrovCloudDeleteLocalMgr;
class ZDrovCloudDocsPrintMgr;
class ZDrovMainWindow;
class QWidget;
class ZDrovTab;
class ZLumoAccountSdkMgr;

namespace ardo::lumo {
class CloudItem;
class LumoIpcArg;
class LumoIpcResult;
class DelRoamingRecordArg;
class GetWorkspaceStatusResult;
class ChangeWorkspaceStatusResult;
class GetCompanySpaceListResult;
class GetCorpSpecialResult;
class GetMsgListArg;
class GetUnreadMsgListArg;
class GetUnreadMsgCountArg;
class MarkMsgReadArg;
class DeleteMsgArg;
class SyncSettingsPullArg;
class SyncSettingsPushArg;
class SyncSettingsRemoveArg;
class SyncSettingsListFileArg;
class SyncSettingsListLogArg;
class SyncSettingsRevisionArg;
class NotifyShowWebPageArg;
class NotifyLumoRpcExceptionArg;
class ShowFileShareDlgArg;
class ZRpcResponse;
} // namespace ardo::lumo

namespace os {
class NamedMutex;
}

// Two notices name their records without the name space.
using NotifyShowWebPageArg = ardo::lumo::NotifyShowWebPageArg;
using NotifyLumoRpcExceptionArg = ardo::lumo::NotifyLumoRpcExceptionArg;

/// The shell's proxy of the cloud-service process: its own named calls and reactions on top of the channel, and the
/// way to the dialogs of the cloud module.
///
/// A typed named call takes its record by const reference, a receiver and the name of the receiver's slot, and
/// returns the call's id; the reply invokes that slot with (bool ok, const QString &id, const Result &result).
class ZDrovCloudSvrProxy : public ZCloudSvrProxy
{
    Q_OBJECT

public:
    explicit ZDrovCloudSvrProxy(QObject *parent = nullptr);
    ~ZDrovCloudSvrProxy() override;

    static QString identifier() { return QStringLiteral("cloudSvrProxy"); }
    static QString lumoDlgObjIdentifier() { return QStringLiteral("LumoDlgObj"); }

    /// Asks the service to start its diagnosis tool; false when it does not.
    ZDROV_EXPORT bool startDiagnosis(int mode, const QString &scene, int &result, const QString &title);

    // The cloud-service process
    void initDrovLumoIpc();
    using ZCloudSvrProxy::startLumoProcess;
    void startLumoProcess(const QString &arguments, bool force);
    /// The generic call "lumoIpcCall".
    QString lumoIpcCall(const ardo::lumo::LumoIpcArg &record, QObject *receiver, const QString &slot);
    /// The same as a one-way notice: a call of \a method with \a arguments and no reply.
    void lumoIpcCall(const QString &method, const QMap<QString, QString> &arguments);
    void showLumoErrNotice(QWidget *parent, bool failed);
    void showLumoErrNoticeWithSource(QWidget *parent, bool failed, const QString &source);

    // Login and account
    void login(AdType type, const QString &source, const QString &detail) override;
    void loginAsync();
    void checkNextDayLoginStatus();
    void checkShowProtocolUpdateDlg();
    static bool isNeedShowProtocol();
    bool isShutDownLogout();
    void setShutDownLogout();
    bool isStartUpInGuideLoginMode();
    void showForceLoginModalWindow(const QString &source, bool flag);
    /// Whether the cloud service's login window is open and shown.
    bool isLoginWinVisible() const;
    void closeForceLoginFromReadModel();
    void goToAccountSecurity() override;
    void notifyUpdateUserInfo();
    bool isLoginGiftMode();
    void addForceLoginShowToastTask();
    void updateVipLoginGuideActiveDeviceInfo();
    /// \a beforeShow, which may be null, runs just before the guide shows.
    void showNewGuide(void (*beforeShow)());
    ZLumoAccountSdkMgr *accountSdkMgr() const { return m_accountSdkMgr; }
    bool canCreateEnterprise();
    bool isArdoplusValid();
    QString getMemberExpireTime();

    // Membership, as the login record reports it
    /// The kinds of membership, which one account may combine.
    enum VipType { VipNone = 0, VipNormal = 0x1, VipArdo = 0x2, VipPlexa = 0x4, VipSuper = 0x8 };
    /// The current account's VipType flags; VipNone while nobody is logged in.
    int getVipType() const;
    static bool isVipTypeNomal(int type) { return type == VipNormal; }
    static bool isVipTypeSVip(int type) { return type & VipSuper; }
    static bool isVipTypeArdoVip(int type) { return type & VipArdo; }
    static bool isVipTypePlexa(int type) { return type & VipPlexa; }
    /// When the account's membership of that type ends, in seconds since the epoch; 0 when it has none.
    qint64 getExpireTime_ostrel(int type) const;
    /// Asks the service for the membership again; it answers with the membership-changed notice.
    QString notifyUpdateVipInfo();
    /// Shows the service's page of the account's membership over the parent's window, with the query; an address that
    /// is given must pass the check of addresses.
    virtual void showPayWindow(const QString &query, const QString &address, bool flag, QWidget *parent);
    void upgradeVipWithBrowserURL(const QString &position, const QString &address, bool flag, QWidget *parent);

    // Messages and synchronised settings
    QString getMsgList(const ardo::lumo::GetMsgListArg &record, QObject *receiver, const QString &slot);
    QString getUnreadMsgList(const ardo::lumo::GetUnreadMsgListArg &record, QObject *receiver, const QString &slot);
    QString getUnreadMsgCount(const ardo::lumo::GetUnreadMsgCountArg &record, QObject *receiver, QString slot);
    QString markMsgRead(const ardo::lumo::MarkMsgReadArg &record, QObject *receiver, const QString &slot);
    QString deleteMsg(const ardo::lumo::DeleteMsgArg &record, QObject *receiver, const QString &slot);
    QString pullSyncSettings(const ardo::lumo::SyncSettingsPullArg &record, QObject *receiver, const QString &slot);
    QString pushSyncSettings(const ardo::lumo::SyncSettingsPushArg &record, QObject *receiver, const QString &slot);
    QString removeSyncSettings(const ardo::lumo::SyncSettingsRemoveArg &record, QObject *receiver, const QString &slot);
    QString getSyncSettingsFileList(const ardo::lumo::SyncSettingsListFileArg &record, QObject *receiver,
                                    const QString &slot);
    QString getSyncSettingsLogList(const ardo::lumo::SyncSettingsListLogArg &record, QObject *receiver,
                                   const QString &slot);
    QString getSyncSettingsRevision(const ardo::lumo::SyncSettingsRevisionArg &record, QObject *receiver,
                                    const QString &slot);
    void showMsgCenter(const QString &first, const QString &second);

    // Workspaces. Status requests are held back while a block exists.
    /// The request's id, or empty when it was refused.
    QString requestGetWorkspaceStatus(bool bForce);
    void requestGetCompanySpaceList();
    void requestCompanyGroupInfo(const QString &companyId);
    void requestCompanyAccountCompanyGroupInfo(const QString &companyId);
    void changeCurrentWorkspace(const QString &workspaceId);
    QString currentWorkspaceId();
    bool currentWorkspaceIsPersonal();
    static bool isPersonalWorkspace(const QString &id);
    bool isManagerInWorkspace(const QString &id);
    bool isWorkspaceNewView();
    const ZWorkspaceCompanyInfo *getWorkspaceCompanyInfo(const QString &companyId);
    const ZWorkspaceStatusCache &getWorkspaceStatusCache();
    const ZCompanyGroupInfo *getCompanyGroupInfo(const QString &companyId, const QString &groupType);
    const QMap<QString, ZCompanyCloudSpaceInfo> &getCloudSpaceInfoCache();
    void updateCompanyThumbnailPath(const QString &companyId, const QString &logoPath, const QString &fileIconPath);
    void addRequestWorkspaceStatusBlock();
    void releaseRequestWorkspaceStatusBlock();
    void addChangeCurrentWorkspaceBlock();
    void releaseChangeCurrentWorkspaceBlock();

    // Company configuration
    void requestCompanySetting();
    void requestCompanyAntiScreenShotConfig();

    // Roaming, uploads and the cloud disk
    void addRoamingFileRecord(const QString &filePath, const QString &fileId, const QString &groupId,
                              const QString &parentId, const QString &appType, const QString &operation,
                              const QString &status, QObject *receiver, QString slot);
    void batchUploadFileListToAnyExistedPath(const QString &groupId, const QString &parentId,
                                             const QStringList &fileList, const QString &fileId,
                                             bool showFinishedDetail, QObject *receiver, const QString &slot,
                                             const QString &extra);
    QString cancelSyncTask(const QString &taskId, QObject *receiver, const QString &slot);
    QString changeContentSearchStatus(bool status, QObject *receiver, const QString &slot);
    void changeRoamingSyncStatus(const QString &userId, bool enable, bool switchActionFlag);
    bool isAutoRoamingMode();
    bool isAutoRoamingModeNoticed();
    bool isEnableAutoRoamingModeNotice();
    void setLocalizedAutoRoamingMode(bool autoMode);
    void showAutoRoamingModeNotice(QWidget *parent);
    void getRecentRoamingFiles(int count, int offset, bool needSync, QObject *receiver, const QString &slot);
    void delRoamingFileRecord(const ardo::lumo::DelRoamingRecordArg &record, QObject *receiver, const QString &slot);
    void downloadCloudFiles(const QStringList &fileIds, const QString &downloadPath, const QString &historyId,
                            QObject *receiver, const QString &slotName);
    void downloadDir(const QString &groupId, const QStringList &fileIds, const QString &downloadPath, QObject *receiver,
                     const QString &slotName);
    void downloadFileFromCloud(const QString &fileId, const QString &groupId, const QString &displayName,
                               const QString &historyId, const QString &roamingId, bool openFile, QObject *receiver,
                               const QString &slotName);
    void folderUpload(const QString &groupId, const QString &parentId, const QString &folderPath, QObject *receiver,
                      const QString &slotName, const QString &extra);
    QString uploadFileToCloud(const QString &filePath, QObject *receiver, const QString &slotName,
                              const QString &source, const QString &appointTaskId, bool force, bool roamingUpload);
    /// The cloud module shows the file's versions. A service that does not answer in time is said to, and the call is
    /// then left undone; so is one that refuses it.
    void showHistoryVersion(QString fileId, const QString &groupId, const QString &fileName, const QString &entrance,
                            int value, const QString &filePath);
    /// The cloud module shows the share page of a file, as showHistoryVersion shows its versions.
    void showFileShareDlg(const ardo::lumo::ShowFileShareDlgArg &record);
    void openCloudDisk(const QString &fileId, const QString &groupId, const QString &openFrom,
                       const std::map<std::string, std::string> &extraParam);
    void openVirtualCloudDisk(const QString &userId, const QString &fileId, const QString &cloudPath,
                              const QString &entryTag, bool createWhenNoExists);
    void showSecretFolderUnlockDlg(const QString &behavior, QObject *receiver, const QString &slotName);
    void deleteCloudFile(const QString &roamingId, const QString &appName, bool flag, QObject *receiver,
                         const QString &slotName);
    void showFileDownloadProgress(QObject *receiver);
    void showFileUploadProgress(QObject *receiver);
    void openNewVirtualCloudDisk(const QString &argument);

    // Cloud document packages
    QString createDOPRootData(const QString &fileId, QObject *receiver, const QString &slot);
    QString removeDOPRootData(const QString &localId, QObject *receiver, const QString &slot);
    QString getDOPFileInfo(const QString &localId, const QString &fileId, QObject *receiver, const QString &slot);
    QString getDOPFileInfoList(QObject *receiver, const QString &slot);
    QString updateDOPFileInfo(const QString &localId, const QString &data, const QString &callFrom, QObject *receiver,
                              const QString &slot);
    QString unzipDOPFile(const QString &localId, const QString &isCompress, const QString &isRemoveZip,
                         const QString &relativePos, const QString &distRelativePos, QObject *receiver,
                         const QString &slot);
    QString clearDOPFileCache(QObject *receiver, const QString &slot);

    // Search and the template store
    QString getLumoFeatureSupports();
    QString cloudDocSearch(const QString &searchName, int offset, int count, const QString &exts,
                           const QString &orderBy, const QString &order, QObject *receiver, const QString &slot);
    QString cloudDocContentSearch(const QString &searchName, int offset, int count, const QString &exts,
                                  const QString &orderBy, const QString &order, bool includeFolder, bool searchFileName,
                                  bool searchFileContent, int highlightLen, QObject *receiver, const QString &slot);
    QString getContentSearchStatus(QObject *receiver, const QString &slot);
    QString plexaSearch(const QString &searchText, int appType, int offset, int limit, const QString &userId,
                        const QString &minPrice, const QString &maxPrice, const QString &orderProperty,
                        const QString &orderDirection, QObject *receiver, const QString &slot);
    QString plexaSearchRecommend(const QString &content, int appType, int offset, int limit, const QString &type,
                                 QObject *receiver, const QString &slot);
    QString plexaSearchWidget(const QString &position, const QString &userType, const QString &userId,
                              QObject *receiver, const QString &slot);
    QString getPlexaFuncRecommend(const QString &position, const QString &userType, const QString &userId,
                                  QObject *receiver, const QString &slot);
    QString getPlexaHotSearch(int appType, QObject *receiver, const QString &slot);
    QString getUserProfession(int appType, QObject *receiver, const QString &slot);
    void getRecommendList(const QString &appType, QObject *receiver, const QString &slot);

    // What the user does in the main windows, and the collaboration state
    void respondToPageOrDocSwitched(ZDrovMainWindow *window, const QString &fromApp, const QString &toApp);
    void respondToStartPageTobeSwitchedOut(ZDrovMainWindow *window);
    void respondToBeginCloseCollaboration(const QString &fileId);
    void respondToCloudFileOpenFinish(ZDrovMainWindow *window, const QString &fileId);
    /// Whether the file is being switched into collaboration.
    bool collaborationSwitchingFlag(const QString &fileId) const;
    void setCollaborationSwitchingFlag(const QString &fileId, bool flag);
    void notifyStopCollaboration(const QJsonObject &data);
    bool isSwitchingWebPCStatus();
    void closeShareWindow();
    void asyncCloseDrovMainWindow();
    void triggerMainwindow(const QMap<QString, QString> &info,
                           std::function<void(ZDrovMainWindow *, const QMap<QString, QString> &)> action);
    void tryInitArdoCloudWidgets();
    ZDrovArdoCloudWidgets *ardoCloudWidgets() const { return m_cloudWidgets; }
    void startCloudSvrBroadcast();
    void startThreadTiming();
    void runBrumelleProcess(const QString &tab);

    // Entries from web pages and commands
    void openNewDocsEntryFromJS(const QString &params) override;
    void jsonParseFromCmd(const QString &command) override;
    void openUrlInClient(const QString &url, bool newWindow) override;
    void showFile(const QString &path) override;
    bool notifyCommand(const QString &command, const QString &target, const QObject *sender) override;
    /// Prints a cloud file; \a done always gets an answer.
    void notifyOpenPrintFiles(QWidget *parent, const QString &filePath, const QString &fileId,
                              const QString &otherFileId, std::function<void(const QJsonObject &)> done);
    bool safeOpenUrl(const QString &url);

    // The label panel that the cloud module shows under a tab
    void componentLabelPanel_setVisible(bool show, bool hover, const QString &source, int pageType, ZDrovTab *tab,
                                        bool flag);
    bool componentLabelPanel_isVisible();
    /// Whether the cloud module is there to show its label panel.
    bool componentLabelPanel_isAvailable();
    bool componentLabelPanel_supportRename();
    ZDrovTab *componentLabelPanel_getTab();
    bool componentLabelPanel_halvernNotify(const QMap<QString, QString> &notice);

    // The loading widget that the cloud module supplies to a document page, and the masks of a mode switch
    bool isSupportUseLoadingWidget();
    QWidget *createLoadingWidget(QWidget *page, int pageType, bool newCreate);
    QWidget *createLoadingWidget(QWidget *parent, const QString &first, const QString &second,
                                 const QVariantMap &parameters);
    void deleteLoadingWidget(QWidget *page);
    bool isLabelRelaying(QWidget *page);
    QWidget *prepareToggleModeLoadingMask(QWidget *window, const QVariantMap &arguments, std::function<void()> ready);

    // The dialog object of the cloud module
    QObject *lumoDlgObj();
    QMap<QString, QString> zlumoDlg_funcCall(const QString &function, const QMap<QString, QString> &arguments);
    bool zlumoDlg_halvernNotify(const QMap<QString, QString> &notice);
    bool clearCooperativeDoc(const QString &fileId);
    /// True when the cloud module opens the document itself.
    bool cooperationStatusOpenFile(const QMap<QString, QString> &file, QWidget *parent);
    /// True when a check was started; the dialog object signals its result.
    bool checkDocCooperativeStatus(QWidget *loadingWidget, QWidget *page, int documentId, const QString &fileId,
                                   const QString &fileName, const QString &from, qint64 version, bool cooperation,
                                   bool onlineMode, bool finalFile, bool flag);
    bool cooperativeDocHasOpened(const QString &fileId);
    void showDocCooperationStatus(QWidget *parent, const QString &fileId, int documentId);
    QObject *getLoadingTipsProxy();

public slots:
    void onHalvernNotify(const QString &target, const QMap<QString, QString> &notice);
    void onLastMainWindowClosed();
    void onLastMainWindowAboutQueryClose();
    void onLumoInited();
    void onLumoDlgObjCommandResult(bool ok, const QString &result, const QObject *sender);
    void onLoginStatusChanged();
    void onCheckNextDayLoginStatus();
    void parseLoginScene(QVariantMap scene);
    void onAboutToQuit();
    void onThreadTiming();
    void onFirstFileOpenedFinished();
    void onCloseDrovMainWindow();
    void onMaskShowTimeOut();
    void on_broadcast(const QString &text);
    void on_notify(const QString &text);
    void on_broadcastEx(const QVariant &value);
    void on_roamingChange(const QString &state);
    void on_roamingImportChange(const QString &state);
    void on_notifyShowWebViewPage(const NotifyShowWebPageArg &page);
    void on_notifyLumoRpcException(const NotifyLumoRpcExceptionArg &exception);
    void onGetWorkspaceStatus(bool ok, const QString &requestId, const ardo::lumo::GetWorkspaceStatusResult &result);
    void onChangeWorkspaceStatus(bool ok, const QString &requestId,
                                 const ardo::lumo::ChangeWorkspaceStatusResult &result);
    void onGetCompanySpaceList(bool ok, const QString &requestId, const ardo::lumo::GetCompanySpaceListResult &result);
    void onGetCompanyGroupInfo(bool ok, const QString &requestId, const ardo::lumo::GetCorpSpecialResult &result);
    void onGetCompanyAccountCompanyGroupInfo(bool ok, const QString &requestId,
                                             const ardo::lumo::GetCorpSpecialResult &result);
    void slot_requestCompanySettingFinished(bool ok, const QString &requestId, const ardo::lumo::LumoIpcResult &result);
    void slot_requestCompanyAntiScreenShotConfigFinished(bool ok, const QString &requestId,
                                                         const ardo::lumo::LumoIpcResult &result);
    void onGetLumoFeatureSupports(bool ok, const QString &requestId, const ardo::lumo::LumoIpcResult &result);
    void slot_closeCooperationResult(const QString &fileId, bool ok);
    void slot_shareDlgReady(const QMap<QString, QString> &info);
    void slot_webFileReady(const QMap<QString, QString> &info);

signals:
    void socketConnected();
    void socketDisconnected();
    void notifyRecentFileListChanged();
    void notifyRecentFileStateChanged(const QVector<ardo::lumo::CloudItem> &items);
    void notifyNewMsgListArrived(const QStringList &messages);
    void notifyNewMsgListArrivedV2(const QStringList &messages);
    void notifyCommandResult(bool ok, const QString &result, const QString &target, const QObject *sender);
    void notifyActionsMapForReadMessage(const QMap<QString, QString> &action);
    void notifyShareDiscussion(const QMap<QString, QString> &discussion);
    void notifyRadarBackupAction(const QMap<QString, QString> &action);
    void signal_roamingChange(const QString &state);
    void signal_roamingImportChange(const QString &state);
    void signal_broadcast(const QString &text);
    void signal_notify(const QString &text);
    void signal_notifyCloudDocOpening(const QString &from);
    void signal_broadcastEx(const QMap<QString, QString> &message);
    void signal_faceNotify(const QString &command, const QVariantMap &info);
    void startLumoFailed();
    void startLumoCheck();
    void signal_showRoamSyncBubble();
    void signal_forceLoginClose();
    void sigForceLoginWinClosed();
    void sigForceLoginCompleted();
    void sigGetWorkspaceStatusFinished(bool changed, const QString &requestId, bool fromCompanyAccount,
                                       const QString &loginSource);
    void sigCompanyList(const QMap<QString, QString> &companies);
    void sigCurrentWorkspaceChanged(const QString &newId, const QString &oldId, bool local);
    void sigGetGroupInfoFinished(const QString &companyId);
    void sigGetCompanyAccountGroupInfoFinished(const QString &companyId, const QString &groupId);
    void sigGetCompanySpaceListFinished();
    void bindStateUpdate(bool bound);
    void sigCloudSpaceManage(const QMap<QString, QString> &info);
    void sigNotifyStopCollaboration(const QJsonObject &data);
    void sigShowMsgCenterPanel(bool show);
    void sigShowCoworkPanel(bool show, const QString &data);
    void sigShowCoworkPanel(bool show);
    void sigOpenFeedBackPage();
    void sigCooperationStatusChanged(const QString &fileId);
    void userInfoChanged();

protected:
    void initV7Connect() override;

private slots:
    void onNotifyActionsMapDefault(const QMap<QString, QString> &notice);
    void onFilePageShown(bool ok, const QString &id, const ardo::lumo::ZRpcResponse &result);
    void slot_getLumoLoginStatus(bool ok, const QVariantMap &result, const QVariantMap &details);
    void onDelayCheckLumoAutoLogin();
    void onDedarudazirReady();
    void onDelayLogin();
    void onGetCompanyAccountWorkspaceStatus();
    void onSelectLocalFile();
    void doThreadTiming();

private:
    bool _initLumoDlg();
    void _checkIfShowProtocolUpdateDlg();
    void _updateLoginStateCheckInterval();
    void _sendLoginReport(const QString &text, bool flag);
    void _sendDocCreateCloudStatusInfo();
    void _notifyDrovStartRun();
    void _updateCompanyInfoCache(const QString &key, const QVariant &value);
    bool _isNeedSyncWorkspaceId(const QString &workspaceId);
    QString _fetchMemberExpireTime();
    /// Keeps whose request \a requestId is, so that its reply is taken only while that user is logged in.
    void trackRequest(const QString &requestId);
    bool isReplyOfCurrentUser(const QString &requestId);
    /// What a logout leaves of the account's workspaces and company: nothing.
    void resetAccountCaches();
    void finishCollaborationSwitch(ZDrovMainWindow *window, const QString &fileId);

    // The notices of the office-space add-on, and the steps that run for the main window of their document
    void forwardToNimbraPage(const QMap<QString, QString> &payload);
    void preloadFinishOpenDocsFile(const QString &command, const QMap<QString, QString> &payload);
    void checkFileOpenFromCloudDriver(const QString &path);
    void autoSaveStatusChanged(const QString &status, const QString &path);
    void syncCoworkEntryVisibility(bool visible, const QString &source);
    void stepCloudModuleNotice(ZDrovMainWindow *window, const QMap<QString, QString> &payload);
    void stepSetSwitchingTipVisible(ZDrovMainWindow *window, const QMap<QString, QString> &payload);
    void stepPrepareSwitchToCollaWeb(ZDrovMainWindow *window, const QMap<QString, QString> &payload);
    void stepCollabWorkflowFinish(ZDrovMainWindow *window, const QMap<QString, QString> &payload);
    void stepPrepareMask(ZDrovMainWindow *window, const QMap<QString, QString> &payload);
    void stepShowExistingMask(ZDrovMainWindow *window, const QMap<QString, QString> &payload);
    void watchMask(QWidget *mask, const QString &token);
    std::function<void()> showExistingMaskWhenReady(ZDrovMainWindow *window);
    void checkLumoLoginStatus();
    void postMsgCenterEnterClickEvent(const QMap<QString, QString> &parameters);
    bool readLoginGiftFlag();
    /// Waits for the answer to a call that shows a page of the cloud module; \a waiting says what is awaited while it
    /// takes long, \a failure what did not show.
    void awaitFilePage(const QString &callId, const QString &waiting, const QString &failure);
    /// Shows a page of a file in a browser tab of the current window; says \a failure when none can show it.
    void openFilePageInTab(const QString &address, const QString &failure);
    /// Sends \a record under its type name; the typed named calls are each one of these.
    template <typename Record>
    QString namedCall(const QString &method, const Record &record, QObject *receiver, const QString &slot);

    // Once-per-process and life-cycle flags
    bool m_inited = false;
    bool m_protocolChecked = false;
    bool m_threadTimingArrived = false;
    bool m_firstFileOpened = false;
    bool m_shutDownLogout = false;
    ZLumoAccountSdkMgr *m_accountSdkMgr = nullptr;
    QTimer m_nextDayLoginTimer;
    ZDrovArdoCloudWidgets *m_cloudWidgets = nullptr;
    /// The named mutex "__#_DROV_INSTANCE_EXIST_KEY_#__", held while the tabbed shell runs.
    std::unique_ptr<os::NamedMutex> m_instanceMutex;
    QTimer m_maskTimer;
    /// The calls that show a page of the cloud module and are not answered yet, with what to say if they fail.
    QHash<QString, QString> m_awaitedPages;

    // Workspaces and company
    int m_requestWorkspaceStatusBlockCount = 0;
    int m_changeCurrentWorkspaceBlockCount = 0;
    bool companySettingFetched = false;
    bool antiScreenShotConfigFetched = false;
    ZWorkspaceStatusCache m_workspaceStatusCache;
    QMap<QString, ZCompanyCloudSpaceInfo> m_cloudSpaceInfoCache;
    QVector<ZCompanyGroupInfo> m_companyGroups;
    QString m_selectedWorkspaceId;
    QString m_companyAccountGroupInfoRequestId;
    /// The user of each request for the account's workspaces and company that is not answered yet.
    QHash<QString, QString> m_requestUsers;
    /// The user whom the caches above hold; empty while they hold nobody's.
    QString m_accountCachesUser;

    // The dialog library
    std::unique_ptr<QLibrary> m_lumoDlgLibrary;
    void (*m_lumoDlgInit)() = nullptr;
    void (*m_lumoDlgFree)() = nullptr;

    // Collaboration
    QSet<QString> m_closedCooperationFiles;
    QSet<QString> m_pendingCooperationFiles;
    QMap<QString, bool> m_collaborationSwitchingFlags;
    QMap<QString, QPointer<ZDrovMainWindow>> m_cooperationWaitingWindows;
    QHash<QString, QVariantMap> m_stashedShareWindows;

    // Managers made when the cloud module is ready
    ZDrovCloudDeleteLocalMgr *m_deleteLocalMgr = nullptr;
    ZDrovCloudDocsPrintMgr *m_cloudDocsPrintMgr = nullptr;
};
