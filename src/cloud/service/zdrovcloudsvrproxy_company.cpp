/*
 * Fetches two company-wide settings through the cloud module, each guarded by a flag that stops
 * further requests once a reply has been accepted. A request goes out only for a logged-in company
 * member, its id is tracked, and the matching slot drops replies that do not belong to the current
 * user. A failed or empty reply leaves the flag unset, so the next call asks again. Access rules
 * from the screenshot reply are written to the configuration, and each successful write is
 * announced to the security-control manager.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/iznewclouddocswitch.h"
#include "dozovov/account/izsecuritycontrolmgr.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "zrt/zcc.h"

#include <QJsonArray>

namespace {

constexpr char CompanySettingKey[] = "office_doc_cloud_sync";
constexpr char AntiScreenShotAction[] = "forbid_screenshot_pc";
constexpr char AccessConfigKey[] = "CompanyAccessConfig/action/%1";
// The kind of change that the security-control manager is told of when the company's access configuration changes.
constexpr int SecurityConfigChange = 1;

// Runs as the completion callback of a configuration write. Being a plain function it has no proxy
// of its own, so it reaches the service through the application and does nothing if that is gone.
// The written value comes back through the context under bAllow.
void onCompanyAccessConfigWritten(bool ok, const QString &, const QVariant &, const QVariantMap &context)
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    IZSecurityControlMgr *security = cloud ? cloud->getSecurityControlMgr() : nullptr;
    if (!ok || !security)
        return;
    const QVariantMap change{{"ConfigChange", context.value("bAllow").toBool()}};
    security->notifyEvent(SecurityConfigChange, change);
}

} // namespace

void ZDrovCloudSvrProxy::requestCompanySetting()
{
    if (companySettingFetched)
        return;
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    // Personal accounts have no company configuration to ask for, so a login without a company id
    // stops here.
    if (!login.isLogined || !cloudproxy::isCompanyId(login.companyID))
        return;
    // Only a switch that exists and is off stops the request; a missing switch lets it through.
    if (const IZNewCloudDocSwitch *cloudDocSwitch = getNewCloudDocSwitch(); cloudDocSwitch && !cloudDocSwitch->isOn())
        return;
    const ardo::lumo::LumoIpcArg record = cloudproxy::lumoIpcArg(
        "activateCompanyConfigGetter", {{"getterName", "ZCompanyConfig::ZCompanyCurrentSettingGetter"},
                                        {"needResult", "true"},
                                        {"activateMode", "2"},
                                        {"key", CompanySettingKey}});
    // The slot is named by text, so renaming the method means changing this string as well.
    trackRequest(lumoIpcCall(record, this, "slot_requestCompanySettingFinished"));
    ZxLoggerLite::writeInfo(cloudproxy::LogTag, QString("requestCompanySetting key = %1").arg(CompanySettingKey));
}

// Only records that the getter was accepted; nothing from the response is stored here.
void ZDrovCloudSvrProxy::slot_requestCompanySettingFinished(bool, const QString &requestId,
                                                            const ardo::lumo::LumoIpcResult &result)
{
    // The success flag is not consulted: a result code of 0 is the cloud module's word that it took the getter.
    if (!isReplyOfCurrentUser(requestId) || result.state != 0)
        return;
    // Any response but a failing one is taken, an object without members included.
    const auto response = result.resultMap.find("response");
    if (response == result.resultMap.end() || response->second.empty()
        || cloudproxy::hasFailureCode(cloudproxy::lumoIpcResponse(result)))
        return;
    companySettingFetched = true;
}

// Reads the login from the current account rather than from the login cache, since the request
// also needs the user id.
void ZDrovCloudSvrProxy::requestCompanyAntiScreenShotConfig()
{
    if (antiScreenShotConfigFetched)
        return;
    zacctoutsdk::IAccount *account = cloudproxy::currentAccount();
    if (!account || !account->isLogined() || !cloudproxy::isCompanyId(account->companyId()))
        return;
    const ardo::lumo::LumoIpcArg record =
        cloudproxy::lumoIpcArg("batchGetCompanyAccessConfig", {{"companyId", account->companyId()},
                                                               {"userId", account->userId()},
                                                               {"actions", AntiScreenShotAction},
                                                               {"resourceType", "terminal"},
                                                               {"scopeType", "company"},
                                                               {"subjectType", "user"},
                                                               {"updateRequest", "true"}});
    trackRequest(lumoIpcCall(record, this, "slot_requestCompanyAntiScreenShotConfigFinished"));
}

void ZDrovCloudSvrProxy::slot_requestCompanyAntiScreenShotConfigFinished(bool ok, const QString &requestId,
                                                                         const ardo::lumo::LumoIpcResult &result)
{
    // The call must have succeeded and the cloud module must report state 0; either one alone is
    // not enough.
    if (!isReplyOfCurrentUser(requestId) || !ok || result.state != 0)
        return;
    const QJsonObject response = cloudproxy::lumoIpcResponse(result);
    if (response.isEmpty() || cloudproxy::hasFailureCode(response))
        return;
    const QJsonArray data = response.value("data").toArray();
    if (data.isEmpty())
        return;
    // Only the first element of data is read. If it is not an object, the conversions yield an
    // empty array and the reply is dropped at the next check.
    const QJsonArray actions = data.first().toObject().value("actions").toArray();
    if (actions.isEmpty())
        return;
    // The account is looked up again because it may have gone between the request and the reply.
    zacctoutsdk::IAccount *account = cloudproxy::currentAccount();
    if (!account)
        return;
    zrt::zcc::WriteOptions options;
    // The values are written under the user's id, which ties the rules to this account.
    options.userId = account->userId();
    for (const QJsonValue &action : actions) {
        if (!action.isObject())
            continue;
        const QJsonObject object = action.toObject();
        // A missing allow, or one that is not a boolean, such as the text "true", counts as false.
        const bool allow = object.value("allow").toBool(false);
        // For the action forbid_screenshot_pc the key is the cloud prefix followed by
        // CompanyAccessConfig/action/forbid_screenshot_pc.
        const QString key =
            zrt::zcc::ardoCloudPerfix() + QString(AccessConfigKey).arg(object.value("action").toString());
        // The value is passed a second time as context so that the callback can announce it
        // without reading the configuration back.
        zrt::zcc::flushWrite(key, allow, onCompanyAccessConfigWritten, {{"bAllow", allow}}, options);
    }
    // Set once the reply has been gone through, whatever the individual writes report, so a failed
    // write does not lead to a new request.
    antiScreenShotConfigFetched = true;
}
