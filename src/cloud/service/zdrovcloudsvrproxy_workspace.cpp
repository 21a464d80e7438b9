#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QJsonArray>

namespace {

constexpr char WorkspaceStatusFields[] = "name,role_id,logo,file_corp_icon";
constexpr char CorpSpecialGroupType[] = "corpspecial";
// The role that a company account has in its own company's workspace.
constexpr int CompanyAccountRoleId = 3;
// The roles that manage a workspace.
constexpr int OwnerRoleId = 1;
constexpr int AdministratorRoleId = 2;
// The kinds of account refresh that a changed workspace needs: the account itself and its workspaces.
constexpr int RefreshAccountKind = 1;
constexpr int RefreshWorkspaceKind = 7;

// The private deployment on the server platform "ostrel" has workspaces only with its plus entrance.
bool isOstrelServerPlatform()
{
    static const bool ostrel = zrt::zcmc::value("CloudServer", "ServerPlatform") == QLatin1String("ostrel");
    return ostrel;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

void log(const QString &message)
{
    ZxLoggerLite::writeInfo(cloudproxy::LogTag, message);
}

} // namespace

void ZDrovCloudSvrProxy::trackRequest(const QString &requestId)
{
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    if (!requestId.isEmpty())
        m_requestUsers.insert(requestId, login.userID);
}

bool ZDrovCloudSvrProxy::isReplyOfCurrentUser(const QString &requestId)
{
    // A reply that comes after its user has logged out, or after another user has logged in, must not fill the
    // caches and settings of whoever is logged in now.
    const auto request = m_requestUsers.find(requestId);
    if (request == m_requestUsers.end())
        return false;
    const QString userId = request.value();
    m_requestUsers.erase(request);
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    return login.isLogined && !userId.isEmpty() && userId == login.userID;
}

QString ZDrovCloudSvrProxy::requestGetWorkspaceStatus(bool bForce)
{
    if (isOstrelServerPlatform() && !zrt::zcmc::support("ARDOPlusEntrance"))
        return {};
    if (m_requestWorkspaceStatusBlockCount != 0)
        return {};
    ardo::lumo::GetWorkspaceStatusArg record;
    record.statusList = {"active"};
    record.fields = WorkspaceStatusFields;
    record.extraParam["forceGetFromServer"] = bForce ? "true" : "false";
    if (ZDrovUtils::isSupportIPAccessRestriction())
        record.extraParam["withPrivate"] = "true";
    const QString requestId = namedCall("getWorkspaceStatus", record, this, "onGetWorkspaceStatus");
    trackRequest(requestId);
    log(QString("MA:requestGetWorkspaceStatus,requestId:%1,bForce:%2").arg(requestId, flag(bForce)));
    return requestId;
}

void ZDrovCloudSvrProxy::onGetWorkspaceStatus(bool ok, const QString &requestId,
                                              const ardo::lumo::GetWorkspaceStatusResult &result)
{
    log(QString("MA:onGetWorkspaceStatus,requestId:%1,result:%2,state:%3")
            .arg(requestId, flag(ok), QString::number(result.state)));
    if (!isReplyOfCurrentUser(requestId))
        return;
    const QString newId = cloudproxy::fromUtf8(result.currentWorkspaceId);
    const bool changed =
        m_workspaceStatusCache.currentWorkspaceId != newId || m_workspaceStatusCache.newView != result.newView;
    const QString loginSource = getLoginSource();
    if (!ok || result.state != 0) {
        if (isOstrelServerPlatform())
            notifyUpdateUserInfo();
        emit sigGetWorkspaceStatusFinished(true, requestId, false, loginSource);
        return;
    }

    m_workspaceStatusCache.newView = result.newView;
    m_workspaceStatusCache.currentWorkspaceId = newId;
    m_workspaceStatusCache.companyInfos.clear();
    QMap<QString, QString> companies;
    for (const ardo::lumo::WorkspaceItem &item : result.items) {
        ZWorkspaceCompanyInfo info;
        info.companyId = cloudproxy::fromUtf8(item.companyId);
        info.companyName = cloudproxy::fromUtf8(item.companyName);
        info.logo = cloudproxy::fromUtf8(item.logo);
        info.roleId = item.roleId;
        info.noFileIcon = item.noFileIcon;
        info.fileCorpIcon = cloudproxy::fromUtf8(item.fileCorpIcon);
        const auto extra = [&item](const char *key, QString *value) {
            const auto found = item.extraParam.find(key);
            if (found == item.extraParam.end())
                return false;
            *value = cloudproxy::fromUtf8(found->second);
            return true;
        };
        extra("logopath", &info.companyLogoLocalPath);
        QString fileIconPath;
        if (extra("fileIconPath", &fileIconPath) && !info.noFileIcon)
            info.fileIconPath = fileIconPath;
        QString viewStatus;
        if (ZDrovUtils::isSupportIPAccessRestriction() && extra("viewStatus", &viewStatus)) {
            const QJsonArray states = JsonHelper::convertByteArrayToQJsonArray(viewStatus.toUtf8());
            for (const QJsonValue &state : states) {
                const QJsonObject object = state.toObject();
                info.viewStatusList.append(QSharedPointer<ZWorkspaceViewStatus>::create(
                    ZWorkspaceViewStatus{object.value("status").toString(), object.value("reason").toString()}));
            }
        }
        m_workspaceStatusCache.companyInfos.append(info);
        companies.insert(info.companyId, info.companyName);
        if (info.companyId == newId) {
            _updateCompanyInfoCache("companyLogoLocalPath", info.companyLogoLocalPath);
            _updateCompanyInfoCache("roleId", info.roleId);
        }
    }
    emit sigGetWorkspaceStatusFinished(changed, requestId, false, loginSource);
    emit sigCompanyList(companies);

    if (_isNeedSyncWorkspaceId(newId)) {
        ardo::lumo::ChangeWorkspaceStatusArg record;
        record.companyId = cloudproxy::utf8(newId);
        trackRequest(namedCall("changeWorkspaceStatus", record, this, "onChangeWorkspaceStatus"));
    }
}

void ZDrovCloudSvrProxy::changeCurrentWorkspace(const QString &workspaceId)
{
    if (workspaceId == m_workspaceStatusCache.currentWorkspaceId && workspaceId == m_selectedWorkspaceId)
        return;
    if (isCompanyAccountInMultiAccount()
        || (dozovov::isSupported(dozovov::FeaturePrivateDeployment) && isPersonalWorkspace(workspaceId))) {
        log("changeCurrentWorkspace error: No personal workspace in new intranet");
        return;
    }
    const QString oldId = m_workspaceStatusCache.currentWorkspaceId;
    m_workspaceStatusCache.currentWorkspaceId = workspaceId;
    m_selectedWorkspaceId = workspaceId;
    bool notRequested = true;
    if (m_changeCurrentWorkspaceBlockCount == 0 && !isCompanyAccountInMultiAccount()) {
        ardo::lumo::ChangeWorkspaceStatusArg record;
        record.companyId = cloudproxy::utf8(workspaceId);
        trackRequest(namedCall("changeWorkspaceStatus", record, this, "onChangeWorkspaceStatus"));
        notRequested = false;
    }
    emit sigCurrentWorkspaceChanged(m_workspaceStatusCache.currentWorkspaceId, oldId, notRequested);
}

void ZDrovCloudSvrProxy::onChangeWorkspaceStatus(bool ok, const QString &requestId,
                                                 const ardo::lumo::ChangeWorkspaceStatusResult &result)
{
    if (!isReplyOfCurrentUser(requestId))
        return;
    // A failed call that still carries code 0 only has the account read again.
    if (!ok && result.code != 0)
        return;
    zacctoutsdk::IAccount *account = cloudproxy::currentAccount();
    if (!account || !account->isLogined() || account->accountType() == zacctoutsdk::IAccount::PersonalType)
        return;
    if (account->companyId() == m_workspaceStatusCache.currentWorkspaceId)
        return;
    log(QString("MA:onChangeWorkspaceStatus,userId:%1,old:%2,new:%3")
            .arg(account->userId(), account->companyId(), m_workspaceStatusCache.currentWorkspaceId));
    account->refresh(RefreshAccountKind, "changeWorkspaceStatus", 0);
    account->refresh(RefreshWorkspaceKind, "changeWorkspaceStatus", 0);
}

void ZDrovCloudSvrProxy::onGetCompanyAccountWorkspaceStatus()
{
    const QString previousId = m_workspaceStatusCache.currentWorkspaceId;
    const bool previousView = m_workspaceStatusCache.newView;
    m_workspaceStatusCache = ZWorkspaceStatusCache();

    ZCompanyInfoCache company;
    getUserCompanyInfo(&company);
    // In the document centre's edition the centre serves the login, and its company is the one that counts.
    if (dozovov::isSupported(dozovov::FeatureV7Cloud)) {
        ZCompanyInfoCache centre;
        if (const IZdcSvrProxy *documentCentre = drovApp ? drovApp->zdcService() : nullptr)
            documentCentre->getCompanyInfo(&centre);
        company.companyName = centre.companyName;
        company.companyId = centre.companyId;
    }
    m_companyGroups.clear();
    requestCompanyGroupInfo(company.companyId);

    m_selectedWorkspaceId = company.companyId;
    m_workspaceStatusCache.currentWorkspaceId = company.companyId;
    m_workspaceStatusCache.newView = true;
    ZWorkspaceCompanyInfo info;
    info.noFileIcon = true;
    info.roleId = CompanyAccountRoleId;
    info.companyId = company.companyId;
    info.companyName = company.companyName;
    m_workspaceStatusCache.companyInfos.append(info);

    const bool changed =
        m_workspaceStatusCache.currentWorkspaceId != previousId || m_workspaceStatusCache.newView != previousView;
    emit sigGetWorkspaceStatusFinished(changed, QString(), true, getLoginSource());
}

void ZDrovCloudSvrProxy::updateCompanyThumbnailPath(const QString &companyId, const QString &logoPath,
                                                    const QString &fileIconPath)
{
    for (ZWorkspaceCompanyInfo &info : m_workspaceStatusCache.companyInfos) {
        if (info.companyId != companyId)
            continue;
        if (!logoPath.isEmpty())
            info.companyLogoLocalPath = logoPath;
        if (!fileIconPath.isEmpty() && !info.noFileIcon)
            info.fileIconPath = fileIconPath;
        if (info.companyId == m_workspaceStatusCache.currentWorkspaceId)
            _updateCompanyInfoCache("companyLogoLocalPath", logoPath);
        return;
    }
}

void ZDrovCloudSvrProxy::requestGetCompanySpaceList()
{
    trackRequest(namedCall("getCompanySpaceList", ardo::lumo::GetCompanySpaceListArg(), this, "onGetCompanySpaceList"));
}

void ZDrovCloudSvrProxy::onGetCompanySpaceList(bool ok, const QString &requestId,
                                               const ardo::lumo::GetCompanySpaceListResult &result)
{
    if (!isReplyOfCurrentUser(requestId) || !ok || result.code != 0)
        return;
    for (const ardo::lumo::CompanySpaceItem &item : result.items)
        m_cloudSpaceInfoCache.insert(cloudproxy::fromUtf8(item.companyId),
                                     {cloudproxy::fromUtf8(item.usedSize), cloudproxy::fromUtf8(item.totalSize)});
    emit sigGetCompanySpaceListFinished();
}

void ZDrovCloudSvrProxy::requestCompanyGroupInfo(const QString &companyId)
{
    ardo::lumo::GetCorpSpecialArg record;
    record.companyId = cloudproxy::utf8(companyId);
    const QString requestId = namedCall("getCorpSpecial", record, this, "onGetCompanyGroupInfo");
    trackRequest(requestId);
    log(QString("MA:requestCompanyGroupInfo,requestId:%1,companyId:%2").arg(requestId, companyId));
}

void ZDrovCloudSvrProxy::onGetCompanyGroupInfo(bool ok, const QString &requestId,
                                               const ardo::lumo::GetCorpSpecialResult &result)
{
    log(QString("MA:onGetCompanyGroupInfo,requestId:%1,result:%2,state:%3")
            .arg(requestId, flag(ok), QString::number(result.state)));
    if (!isReplyOfCurrentUser(requestId) || !ok || result.state != 0)
        return;
    m_companyGroups.clear();
    QString companyId;
    for (const ardo::lumo::CorpSpecialItem &item : result.items) {
        companyId = cloudproxy::fromUtf8(item.companyId);
        m_companyGroups.append({companyId, cloudproxy::fromUtf8(item.groupId), cloudproxy::fromUtf8(item.groupType),
                                cloudproxy::fromUtf8(item.groupName)});
    }
    log(QString("MA:onGetCompanyGroupInfo:%1").arg(companyId));
    emit sigGetGroupInfoFinished(companyId);
}

void ZDrovCloudSvrProxy::requestCompanyAccountCompanyGroupInfo(const QString &companyId)
{
    ardo::lumo::GetCorpSpecialArg record;
    record.companyId = cloudproxy::utf8(companyId);
    m_companyAccountGroupInfoRequestId =
        namedCall("getCorpSpecial", record, this, "onGetCompanyAccountCompanyGroupInfo");
    trackRequest(m_companyAccountGroupInfoRequestId);
    log(QString("MA:requestCompanyAccountCompanyGroupInfo,requestId:%1,companyId:%2")
            .arg(m_companyAccountGroupInfoRequestId, companyId));
}

void ZDrovCloudSvrProxy::onGetCompanyAccountCompanyGroupInfo(bool ok, const QString &requestId,
                                                             const ardo::lumo::GetCorpSpecialResult &result)
{
    log(QString("MA:onGetCompanyAccountCompanyGroupInfo,requestId:%1,result:%2,state:%3")
            .arg(requestId, flag(ok), QString::number(result.state)));
    if (!isReplyOfCurrentUser(requestId) || !ok || result.state != 0)
        return;
    QString companyId;
    QString groupId;
    for (const ardo::lumo::CorpSpecialItem &item : result.items) {
        if (item.groupType == CorpSpecialGroupType) {
            companyId = cloudproxy::fromUtf8(item.companyId);
            groupId = cloudproxy::fromUtf8(item.groupId);
        }
    }
    log(QString("onGetCompanyAccountCompanyGroupInfo:%1").arg(companyId));
    emit sigGetCompanyAccountGroupInfoFinished(companyId, groupId);
}

QString ZDrovCloudSvrProxy::currentWorkspaceId()
{
    return m_workspaceStatusCache.currentWorkspaceId;
}

bool ZDrovCloudSvrProxy::currentWorkspaceIsPersonal()
{
    return isPersonalWorkspace(m_workspaceStatusCache.currentWorkspaceId);
}

bool ZDrovCloudSvrProxy::isPersonalWorkspace(const QString &id)
{
    return id == QLatin1String(cloudproxy::PersonalWorkspaceId);
}

bool ZDrovCloudSvrProxy::isManagerInWorkspace(const QString &id)
{
    if (isPersonalWorkspace(id))
        return true;
    const ZWorkspaceCompanyInfo *info = getWorkspaceCompanyInfo(id);
    return info && (info->roleId == OwnerRoleId || info->roleId == AdministratorRoleId);
}

bool ZDrovCloudSvrProxy::isWorkspaceNewView()
{
    return m_workspaceStatusCache.newView;
}

const ZWorkspaceCompanyInfo *ZDrovCloudSvrProxy::getWorkspaceCompanyInfo(const QString &companyId)
{
    for (const ZWorkspaceCompanyInfo &info : qAsConst(m_workspaceStatusCache.companyInfos)) {
        if (info.companyId == companyId)
            return &info;
    }
    return nullptr;
}

const ZWorkspaceStatusCache &ZDrovCloudSvrProxy::getWorkspaceStatusCache()
{
    return m_workspaceStatusCache;
}

const ZCompanyGroupInfo *ZDrovCloudSvrProxy::getCompanyGroupInfo(const QString &companyId, const QString &groupType)
{
    for (const ZCompanyGroupInfo &group : qAsConst(m_companyGroups)) {
        if (group.companyId == companyId && group.groupType == groupType)
            return &group;
    }
    return nullptr;
}

const QMap<QString, ZCompanyCloudSpaceInfo> &ZDrovCloudSvrProxy::getCloudSpaceInfoCache()
{
    return m_cloudSpaceInfoCache;
}

void ZDrovCloudSvrProxy::addRequestWorkspaceStatusBlock()
{
    ++m_requestWorkspaceStatusBlockCount;
}

void ZDrovCloudSvrProxy::releaseRequestWorkspaceStatusBlock()
{
    --m_requestWorkspaceStatusBlockCount;
}

void ZDrovCloudSvrProxy::addChangeCurrentWorkspaceBlock()
{
    ++m_changeCurrentWorkspaceBlockCount;
}

void ZDrovCloudSvrProxy::releaseChangeCurrentWorkspaceBlock()
{
    --m_changeCurrentWorkspaceBlockCount;
}

void ZDrovCloudSvrProxy::resetAccountCaches()
{
    m_workspaceStatusCache.newView = false;
    m_workspaceStatusCache.currentWorkspaceId.clear();
    m_workspaceStatusCache.companyInfos.clear();
    m_cloudSpaceInfoCache.clear();
    m_companyGroups.clear();
    companySettingFetched = false;
    antiScreenShotConfigFetched = false;
    // Whatever is still asked for belongs to the account that has gone.
    m_requestUsers.clear();
    m_accountCachesUser.clear();
}
