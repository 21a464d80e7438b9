#include "zdrovcloudsvrproxy.h"

#include "util/unimplemented.h"

#include "dozovov/account/lumorecords.h"
#include "os/namedmutex.h"

#include <QLibrary>

template <typename Record>
QString ZDrovCloudSvrProxy::namedCall(const QString &method, const Record &record, QObject *receiver,
                                      const QString &slot)
{
    return asynCallEx(method, QVariant::fromValue(record), receiver, slot);
}

ZDrovCloudSvrProxy::ZDrovCloudSvrProxy(QObject *parent)
    : ZCloudSvrProxy(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloudSvrProxy::~ZDrovCloudSvrProxy() = default;

bool ZDrovCloudSvrProxy::startDiagnosis(int, const QString &, int &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::initDrovLumoIpc()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::startLumoProcess(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudSvrProxy::lumoIpcCall(const ardo::lumo::LumoIpcArg &record, QObject *receiver, const QString &slot)
{
    return namedCall(QStringLiteral("lumoIpcCall"), record, receiver, slot);
}

void ZDrovCloudSvrProxy::lumoIpcCall(const QString &method, const QMap<QString, QString> &arguments)
{
    ardo::lumo::LumoIpcArg record;
    record.method = method.toStdString();
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
        record.argMap[it.key().toStdString()] = it.value().toStdString();
    lumoIpcCall(record, nullptr, {});
}

void ZDrovCloudSvrProxy::showLumoErrNotice(QWidget *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showLumoErrNoticeWithSource(QWidget *, bool, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::login(AdType, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::logout(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::loginAsync()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::checkNextDayLoginStatus()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::checkShowProtocolUpdateDlg()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isNeedShowProtocol()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isShutDownLogout()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::setShutDownLogout()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isStartUpInGuideLoginMode()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::showForceLoginModalWindow(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::closeForceLoginFromReadModel()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::goToAccountSecurity()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::notifyUpdateUserInfo()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isLoginGiftMode()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::addForceLoginShowToastTask()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::updateVipLoginGuideActiveDeviceInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showNewGuide(void (*)())
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::canCreateEnterprise()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isArdoplusValid()
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovCloudSvrProxy::getMemberExpireTime()
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getMsgList(const ardo::lumo::GetMsgListArg &record, QObject *receiver, const QString &slot)
{
    return namedCall(QStringLiteral("getMsgList"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getUnreadMsgList(const ardo::lumo::GetUnreadMsgListArg &record, QObject *receiver,
                                             const QString &slot)
{
    return namedCall(QStringLiteral("getUnreadMsgList"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getUnreadMsgCount(const ardo::lumo::GetUnreadMsgCountArg &record, QObject *receiver,
                                              QString slot)
{
    return namedCall(QStringLiteral("getUnreadMsgCount"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::markMsgRead(const ardo::lumo::MarkMsgReadArg &record, QObject *receiver,
                                        const QString &slot)
{
    return namedCall(QStringLiteral("markMsgRead"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::deleteMsg(const ardo::lumo::DeleteMsgArg &record, QObject *receiver, const QString &slot)
{
    return namedCall(QStringLiteral("deleteMsg"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::pullSyncSettings(const ardo::lumo::SyncSettingsPullArg &record, QObject *receiver,
                                             const QString &slot)
{
    return namedCall(QStringLiteral("pullSyncSettings"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::pushSyncSettings(const ardo::lumo::SyncSettingsPushArg &record, QObject *receiver,
                                             const QString &slot)
{
    return namedCall(QStringLiteral("pushSyncSettings"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::removeSyncSettings(const ardo::lumo::SyncSettingsRemoveArg &record, QObject *receiver,
                                               const QString &slot)
{
    return namedCall(QStringLiteral("removeSyncSettings"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getSyncSettingsFileList(const ardo::lumo::SyncSettingsListFileArg &record,
                                                    QObject *receiver, const QString &slot)
{
    return namedCall(QStringLiteral("getSyncSettingsFileList"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getSyncSettingsLogList(const ardo::lumo::SyncSettingsListLogArg &record, QObject *receiver,
                                                   const QString &slot)
{
    return namedCall(QStringLiteral("getSyncSettingsLogList"), record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getSyncSettingsRevision(const ardo::lumo::SyncSettingsRevisionArg &record,
                                                    QObject *receiver, const QString &slot)
{
    return namedCall(QStringLiteral("getSyncSettingsRevision"), record, receiver, slot);
}

void ZDrovCloudSvrProxy::showMsgCenter(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudSvrProxy::requestGetWorkspaceStatus(bool)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudSvrProxy::requestGetCompanySpaceList()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::requestCompanyGroupInfo(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::requestCompanyAccountCompanyGroupInfo(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::changeCurrentWorkspace(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudSvrProxy::currentWorkspaceId()
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovCloudSvrProxy::currentWorkspaceIsPersonal()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isPersonalWorkspace(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isManagerInWorkspace(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isWorkspaceNewView()
{
    DROV_UNIMPLEMENTED();
    return false;
}

const ZWorkspaceCompanyInfo *ZDrovCloudSvrProxy::getWorkspaceCompanyInfo(const QString &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

const ZWorkspaceStatusCache &ZDrovCloudSvrProxy::getWorkspaceStatusCache()
{
    DROV_UNIMPLEMENTED();
    static const ZWorkspaceStatusCache absent;
    return absent;
}

const ZCompanyGroupInfo *ZDrovCloudSvrProxy::getCompanyGroupInfo(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

const QMap<QString, ZCompanyCloudSpaceInfo> &ZDrovCloudSvrProxy::getCloudSpaceInfoCache()
{
    DROV_UNIMPLEMENTED();
    static const QMap<QString, ZCompanyCloudSpaceInfo> absent;
    return absent;
}

void ZDrovCloudSvrProxy::updateCompanyThumbnailPath(const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::addRequestWorkspaceStatusBlock()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::releaseRequestWorkspaceStatusBlock()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::addChangeCurrentWorkspaceBlock()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::releaseChangeCurrentWorkspaceBlock()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::requestCompanySetting()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::requestCompanyAntiScreenShotConfig()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::addRoamingFileRecord(const QString &, const QString &, const QString &, const QString &,
                                              const QString &, const QString &, const QString &, QObject *, QString)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::batchUploadFileListToAnyExistedPath(const QString &, const QString &, const QStringList &,
                                                             const QString &, bool, QObject *, const QString &,
                                                             const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudSvrProxy::cancelSyncTask(const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::changeContentSearchStatus(bool, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudSvrProxy::changeRoamingSyncStatus(const QString &, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isAutoRoamingMode()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isAutoRoamingModeNoticed()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isEnableAutoRoamingModeNotice()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::setLocalizedAutoRoamingMode(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showAutoRoamingModeNotice(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::getRecentRoamingFiles(int, int, bool, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::delRoamingFileRecord(const ardo::lumo::DelRoamingRecordArg &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::downloadCloudFiles(const QStringList &, const QString &, const QString &, QObject *,
                                            const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::downloadDir(const QString &, const QStringList &, const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::downloadFileFromCloud(const QString &, const QString &, const QString &, const QString &,
                                               const QString &, bool, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::folderUpload(const QString &, const QString &, const QString &, QObject *, const QString &,
                                      const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::uploadFileToCloud(const QString &, QObject *, const QString &, const QString &,
                                           const QString &, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showHistoryVersion(QString, const QString &, const QString &, const QString &, int,
                                            const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::openCloudDisk(const QString &, const QString &, const QString &,
                                       const std::map<std::string, std::string> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::openVirtualCloudDisk(const QString &, const QString &, const QString &, const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showSecretFolderUnlockDlg(const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::deleteCloudFile(const QString &, const QString &, bool, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showFileDownloadProgress(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showFileUploadProgress(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::openNewVirtualCloudDisk(const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudSvrProxy::createDOPRootData(const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::removeDOPRootData(const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getDOPFileInfo(const QString &, const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getDOPFileInfoList(QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::updateDOPFileInfo(const QString &, const QString &, const QString &, QObject *,
                                              const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::unzipDOPFile(const QString &, const QString &, const QString &, const QString &,
                                         const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::clearDOPFileCache(QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getLumoFeatureSupports()
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::cloudDocSearch(const QString &, int, int, const QString &, const QString &, const QString &,
                                           QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::cloudDocContentSearch(const QString &, int, int, const QString &, const QString &,
                                                  const QString &, bool, bool, bool, int, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getContentSearchStatus(QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::plexaSearch(const QString &, int, int, int, const QString &, const QString &,
                                        const QString &, const QString &, const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::plexaSearchRecommend(const QString &, int, int, int, const QString &, QObject *,
                                                 const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::plexaSearchWidget(const QString &, const QString &, const QString &, QObject *,
                                              const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getPlexaFuncRecommend(const QString &, const QString &, const QString &, QObject *,
                                                  const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getPlexaHotSearch(int, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getUserProfession(int, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovCloudSvrProxy::getRecommendList(const QString &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudSvrProxy::respondToPageOrDocSwitched(ZDrovMainWindow *, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::respondToStartPageTobeSwitchedOut(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::respondToBeginCloseCollaboration(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::respondToCloudFileOpenFinish(ZDrovMainWindow *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::collaborationSwitchingFlag(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::setCollaborationSwitchingFlag(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::notifyStopCollaboration(const QJsonObject &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isSwitchingWebPCStatus()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::closeShareWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::asyncCloseDrovMainWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::triggerMainwindow(const QMap<QString, QString> &,
                                           std::function<void(ZDrovMainWindow *, const QMap<QString, QString> &)>)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::tryInitArdoCloudWidgets()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::startCloudSvrBroadcast()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::startThreadTiming()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::runBrumelleProcess(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::openNewDocsEntryFromJS(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::jsonParseFromCmd(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::openUrlInClient(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::showFile(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::notifyCommand(const QString &, const QString &, const QObject *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::notifyOpenPrintFiles(QWidget *, const QString &, const QString &, const QString &,
                                              std::function<void(const QJsonObject &)>)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::safeOpenUrl(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::componentLabelPanel_setVisible(bool, bool, const QString &, int, ZDrovTab *, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::componentLabelPanel_isVisible()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::componentLabelPanel_supportRename()
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovTab *ZDrovCloudSvrProxy::componentLabelPanel_getTab()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovCloudSvrProxy::componentLabelPanel_halvernNotify(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::isSupportUseLoadingWidget()
{
    DROV_UNIMPLEMENTED();
    return false;
}

QWidget *ZDrovCloudSvrProxy::createLoadingWidget(QWidget *, int, bool)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCloudSvrProxy::deleteLoadingWidget(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::isLabelRelaying(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QWidget *ZDrovCloudSvrProxy::prepareToggleModeLoadingMask(QWidget *, const QVariantMap &, std::function<void()>)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QObject *ZDrovCloudSvrProxy::lumoDlgObj()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QMap<QString, QString> ZDrovCloudSvrProxy::zlumoDlg_funcCall(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudSvrProxy::zlumoDlg_halvernNotify(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::cooperationStatusOpenFile(const QMap<QString, QString> &, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::checkDocCooperativeStatus(QWidget *, QWidget *, int, const QString &, const QString &,
                                                   const QString &, qint64, bool, bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudSvrProxy::cooperativeDocHasOpened(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::showDocCooperationStatus(QWidget *, const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

QObject *ZDrovCloudSvrProxy::getLoadingTipsProxy()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovCloudSvrProxy::onHalvernNotify(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onLastMainWindowClosed()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onLastMainWindowAboutQueryClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onLumoInited()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onLumoDlgObjCommandResult(bool, const QString &, const QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onCheckNextDayLoginStatus()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::parseLoginScene(QVariantMap)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onAboutToQuit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onThreadTiming()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onFirstFileOpenedFinished()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onCloseDrovMainWindow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onMaskShowTimeOut()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::on_broadcast(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::on_notify(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::on_broadcastEx(const QVariant &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::on_roamingChange(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::on_roamingImportChange(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::on_notifyShowWebViewPage(const NotifyShowWebPageArg &)
{
    // The shell shows no page of its own for these notices.
}

void ZDrovCloudSvrProxy::on_notifyLumoRpcException(const NotifyLumoRpcExceptionArg &)
{
    // The shell shows no page of its own for these notices.
}

void ZDrovCloudSvrProxy::onGetWorkspaceStatus(bool, const QString &, const ardo::lumo::GetWorkspaceStatusResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onChangeWorkspaceStatus(bool, const QString &, const ardo::lumo::ChangeWorkspaceStatusResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onGetCompanySpaceList(bool, const QString &, const ardo::lumo::GetCompanySpaceListResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onGetCompanyGroupInfo(bool, const QString &, const ardo::lumo::GetCorpSpecialResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onGetCompanyAccountCompanyGroupInfo(bool, const QString &,
                                                             const ardo::lumo::GetCorpSpecialResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::slot_requestCompanySettingFinished(bool, const QString &, const ardo::lumo::LumoIpcResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::slot_requestCompanyAntiScreenShotConfigFinished(bool, const QString &,
                                                                         const ardo::lumo::LumoIpcResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onGetLumoFeatureSupports(bool, const QString &, const ardo::lumo::LumoIpcResult &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::slot_closeCooperationResult(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::slot_shareDlgReady(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::slot_webFileReady(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::initV7Connect()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onNotifyActionsMapDefault(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::slot_getLumoLoginStatus(bool, const QVariantMap &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onDelayCheckLumoAutoLogin()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onDedarudazirReady()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onDelayLogin()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onGetCompanyAccountWorkspaceStatus()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::onSelectLocalFile()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::doThreadTiming()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::_initLumoDlg()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudSvrProxy::_checkIfShowProtocolUpdateDlg()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::_updateLoginStateCheckInterval()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::_sendLoginReport(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::_sendDocCreateCloudStatusInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::_notifyDrovStartRun()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::_updateCompanyInfoCache(const QString &, const QVariant &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::_isNeedSyncWorkspaceId(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovCloudSvrProxy::_fetchMemberExpireTime()
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudSvrProxy::checkLumoLoginStatus()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudSvrProxy::postMsgCenterEnterClickEvent(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudSvrProxy::readLoginGiftFlag()
{
    DROV_UNIMPLEMENTED();
    return false;
}
