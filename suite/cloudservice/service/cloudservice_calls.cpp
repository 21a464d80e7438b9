#include "cloudservice.h"

#include "channel/replies.h"
#include "dozovov/ipc/zipcrecords.h"
#include "files/fileservice.h"
#include "idl/lumo_types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>

using namespace ardo::lumo;
using replies::refusal;

namespace {

using Map = std::map<std::string, std::string>;

// So that a list of the largest messages fits a frame of the channel.
constexpr int MaxListedMessages = 50;
constexpr qint64 PersonalQuotaBytes = 1LL << 30;
constexpr qint64 CompanyQuotaBytes = 100LL << 30;
const std::string ResponseKey = "response";
// What a call without arguments carries.
const std::string TextListTypeName = "StringListArg";

template <typename Result>
LumoReply answer(const Result &result, const char *typeName)
{
    return replies::answer(typeName, records::encode(result));
}

// The record of a call, when it is of the type named and can be read.
template <typename Record>
std::optional<Record> argument(const std::string &typeName, const char *expected, const std::string &bytes)
{
    Record record;
    if (typeName != expected || !records::decode(bytes, record))
        return std::nullopt;
    return record;
}

Map response(const QJsonObject &object)
{
    return {{ResponseKey, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString()}};
}

// The flag that every window asks for after each change of the messages, written out as the document would be: making
// the document took nearly a fifth of the call.
std::string unshownFlagText(const StoredMessageCounts &counts)
{
    return std::string(R"({"hasUnshownMsg":)") + (counts.unshown > 0 ? "true" : "false") + R"(,"unreadMsgCount":)"
           + std::to_string(counts.unread) + '}';
}

QList<qint64> messageIds(const std::vector<std::string> &texts)
{
    QList<qint64> ids;
    for (const std::string &text : texts) {
        bool number = false;
        const qint64 id = QString::fromStdString(text).toLongLong(&number);
        if (number && id > 0)
            ids.append(id);
    }
    return ids;
}

std::vector<MsgItem> itemsOf(const QList<StoredMessage> &messages)
{
    std::vector<MsgItem> items;
    for (const StoredMessage &message : messages) {
        MsgItem item;
        item.msgId = std::to_string(message.id);
        item.category = message.category.toStdString();
        item.text = message.text.toStdString();
        item.time = message.time;
        item.isRead = message.read;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

const std::map<std::string, CloudService::CallAnswer> &CloudService::callAnswers()
{
    static const std::map<std::string, CallAnswer> Answers = {
        {"lumoIpcCall", &CloudService::lumoIpcCall},
        {"getWorkspaceStatus", &CloudService::getWorkspaceStatus},
        {"changeWorkspaceStatus", &CloudService::changeWorkspaceStatus},
        {"getCompanySpaceList", &CloudService::getCompanySpaceList},
        {"getCorpSpecial", &CloudService::getCorpSpecial},
        {"getMsgList", &CloudService::getMsgList},
        {"getUnreadMsgList", &CloudService::getUnreadMsgList},
        {"getUnreadMsgCount", &CloudService::getUnreadMsgCount},
        {"markMsgRead", &CloudService::markMsgRead},
        {"deleteMsg", &CloudService::deleteMsg},
        {"getUserVipInfo", &CloudService::getUserVipInfo},
        {"getRoamingMode", &CloudService::getRoamingMode},
    };
    return Answers;
}

bool CloudService::answersCall(const std::string &method) const
{
    return callAnswers().count(method) > 0;
}

LumoReply CloudService::answerCall(const std::string &method, const std::string &typeName, const std::string &record)
{
    const auto found = callAnswers().find(method);
    return found == callAnswers().end() ? refusal() : (this->*found->second)(typeName, record);
}

LumoReply CloudService::lumoIpcCall(const std::string &typeName, const std::string &record)
{
    static const std::map<std::string, LumoIpcAnswer> Answers = {
        {"getUnshownMsgFlag", &CloudService::unshownMsgFlag},
        {"activateCompanyConfigGetter", &CloudService::activateCompanyConfigGetter},
        {"setDeviceTimeZone", &CloudService::setDeviceTimeZone},
        {"batchGetCompanyAccessConfig", &CloudService::batchGetCompanyAccessConfig},
        {"getNCData", &CloudService::getNCData},
        {"setNCData", &CloudService::setNCData},
        {"getSanboxCloudCacheSize", &CloudService::getSanboxCloudCacheSize},
        {"clearSanboxCloudCache", &CloudService::clearSanboxCloudCache},
    };
    const std::optional<LumoIpcArg> call = argument<LumoIpcArg>(typeName, "LumoIpcArg", record);
    if (!call)
        return refusal();
    LumoIpcResult result;
    result.state = 0;
    if (m_files->answersLumoIpc(call->method)) {
        result.resultMap = m_files->lumoIpc(call->method, call->argMap);
        return answer(result, "LumoIpcResult");
    }
    const auto found = Answers.find(call->method);
    if (found == Answers.end()) {
        takeLumoIpcNotice(*call);
        return refusal();
    }
    result.resultMap = (this->*found->second)(call->argMap);
    return answer(result, "LumoIpcResult");
}

LumoReply CloudService::getUserVipInfo(const std::string &typeName, const std::string &)
{
    // An account that the command line has removed meanwhile is signed out by the reload.
    if (typeName != TextListTypeName || !m_session.reload() || !m_session.current())
        return refusal();
    const QJsonObject info{{"vip", membershipInfo(m_session.current()->vip)}};
    ZRpcResponse response;
    response.values["vipInfo"] = QJsonDocument(info).toJson(QJsonDocument::Compact).toStdString();
    return answer(response, "ZRpcResponse");
}

LumoReply CloudService::getRoamingMode(const std::string &typeName, const std::string &)
{
    if (typeName != TextListTypeName || !m_session.current())
        return refusal();
    ZRpcResponse response;
    response.values["roamingmode"] = m_session.current()->isRoamingEnabled() ? "auto" : "manual";
    return answer(response, "ZRpcResponse");
}

Map CloudService::unshownMsgFlag(const Map &)
{
    return {{ResponseKey, unshownFlagText(messageCounts())}};
}

Map CloudService::activateCompanyConfigGetter(const Map &)
{
    const bool company = m_session.current() && m_session.current()->isCompanyAccount();
    return response({{"code", company ? 0 : 1}});
}

Map CloudService::setDeviceTimeZone(const Map &)
{
    // Only a company's account keeps the device's zone.
    const bool company = m_session.current() && m_session.current()->isCompanyAccount();
    return response({{"code", company ? 0 : 1}});
}

Map CloudService::batchGetCompanyAccessConfig(const Map &arguments)
{
    const auto value = [&arguments](const char *key) {
        const auto found = arguments.find(key);
        return found == arguments.end() ? QString() : QString::fromStdString(found->second);
    };
    const std::optional<ActiveLogin> &login = m_session.current();
    const StoredMembership *company = login ? login->membership(value("companyId")) : nullptr;
    if (!company || value("userId") != login->userId())
        return response({{"code", 1}});

    QJsonArray actions;
    for (const QString &action : value("actions").split(u',', Qt::SkipEmptyParts)) {
        if (action == QLatin1String("forbid_screenshot_pc"))
            actions.append(QJsonObject{{"action", action}, {"allow", company->allowScreenshots}});
    }
    return response({{"code", 0}, {"data", QJsonArray{QJsonObject{{"actions", actions}}}}});
}

LumoReply CloudService::getWorkspaceStatus(const std::string &typeName, const std::string &record)
{
    if (!argument<GetWorkspaceStatusArg>(typeName, "GetWorkspaceStatusArg", record))
        return refusal();
    GetWorkspaceStatusResult result;
    result.state = 1;
    result.newView = true;
    if (const std::optional<ActiveLogin> &login = m_session.current()) {
        result.state = 0;
        result.currentWorkspaceId = login->login.workspace.toStdString();
        for (const StoredMembership &member : login->memberships) {
            WorkspaceItem item;
            item.companyId = member.companyId.toStdString();
            item.companyName = member.companyName.toStdString();
            item.roleId = member.role;
            item.noFileIcon = true;
            result.items.push_back(std::move(item));
        }
    }
    return answer(result, "GetWorkspaceStatusResult");
}

LumoReply CloudService::changeWorkspaceStatus(const std::string &typeName, const std::string &record)
{
    const std::optional<ChangeWorkspaceStatusArg> change =
        argument<ChangeWorkspaceStatusArg>(typeName, "ChangeWorkspaceStatusArg", record);
    if (!change)
        return refusal();
    ChangeWorkspaceStatusResult result;
    result.code = m_session.switchWorkspace(QString::fromStdString(change->companyId)) ? 0 : 1;
    if (result.code == 0)
        announceLogin();
    return answer(result, "ChangeWorkspaceStatusResult");
}

LumoReply CloudService::getCompanySpaceList(const std::string &typeName, const std::string &record)
{
    if (!argument<GetCompanySpaceListArg>(typeName, "GetCompanySpaceListArg", record))
        return refusal();
    GetCompanySpaceListResult result;
    result.code = 1;
    if (const std::optional<ActiveLogin> &login = m_session.current()) {
        result.code = 0;
        const auto space = [](const QString &id, qint64 quota) {
            CompanySpaceItem item;
            item.companyId = id.toStdString();
            // The stand-in keeps no files yet.
            item.usedSize = "0";
            item.totalSize = std::to_string(quota);
            return item;
        };
        result.items.push_back(space(LoginSession::PersonalWorkspace, PersonalQuotaBytes));
        for (const StoredMembership &member : login->memberships)
            result.items.push_back(space(member.companyId, CompanyQuotaBytes));
    }
    return answer(result, "GetCompanySpaceListResult");
}

LumoReply CloudService::getCorpSpecial(const std::string &typeName, const std::string &record)
{
    const std::optional<GetCorpSpecialArg> request = argument<GetCorpSpecialArg>(typeName, "GetCorpSpecialArg", record);
    if (!request)
        return refusal();
    GetCorpSpecialResult result;
    result.state = 1;
    const std::optional<ActiveLogin> &login = m_session.current();
    const QString companyId = QString::fromStdString(request->companyId);
    if (login && login->membership(companyId)) {
        QList<StoredGroup> groups;
        if (m_store.read([&] {
                groups = m_store.groups(companyId);
                return true;
            })) {
            result.state = 0;
            for (const StoredGroup &group : groups) {
                CorpSpecialItem item;
                item.companyId = group.companyId.toStdString();
                item.groupId = group.groupId.toStdString();
                item.groupType = group.type.toStdString();
                item.groupName = group.name.toStdString();
                result.items.push_back(std::move(item));
            }
        }
    }
    return answer(result, "GetCorpSpecialResult");
}

LumoReply CloudService::getMsgList(const std::string &typeName, const std::string &record)
{
    const std::optional<GetMsgListArg> request = argument<GetMsgListArg>(typeName, "GetMsgListArg", record);
    if (!request)
        return refusal();
    GetMsgListResult result;
    result.state = 1;
    result.total = 0;
    const std::optional<ActiveLogin> &login = m_session.current();
    if (!login)
        return answer(result, "GetMsgListResult");

    const qint64 accountId = login->account.id;
    const QString category = QString::fromStdString(request->category);
    QList<StoredMessage> messages;
    bool newlyShown = false;
    const bool read = m_store.transact([&] {
        const int before = m_store.unshownCount(accountId);
        messages = m_store.messages(accountId, category, false, std::max(0, request->offset),
                                    std::clamp(request->count, 0, MaxListedMessages));
        result.total = m_store.messageCount(accountId, category, false);
        QList<qint64> ids;
        for (const StoredMessage &message : messages)
            ids.append(message.id);
        const bool marked = m_store.markShown(accountId, ids);
        newlyShown = m_store.unshownCount(accountId) != before;
        return marked;
    });
    if (read) {
        result.state = 0;
        result.items = itemsOf(messages);
        if (newlyShown)
            announceMessages();
    }
    return answer(result, "GetMsgListResult");
}

LumoReply CloudService::getUnreadMsgList(const std::string &typeName, const std::string &record)
{
    const std::optional<GetUnreadMsgListArg> request =
        argument<GetUnreadMsgListArg>(typeName, "GetUnreadMsgListArg", record);
    if (!request)
        return refusal();
    GetMsgListResult result;
    result.state = 1;
    result.total = 0;
    if (const std::optional<ActiveLogin> &login = m_session.current()) {
        const qint64 accountId = login->account.id;
        QList<StoredMessage> messages;
        if (m_store.read([&] {
                messages = m_store.messages(accountId, {}, true, std::max(0, request->offset),
                                            std::clamp(request->count, 0, MaxListedMessages));
                result.total = m_store.messageCount(accountId, {}, true);
                return true;
            })) {
            result.state = 0;
            result.items = itemsOf(messages);
        }
    }
    return answer(result, "GetMsgListResult");
}

LumoReply CloudService::getUnreadMsgCount(const std::string &typeName, const std::string &record)
{
    if (!argument<GetUnreadMsgCountArg>(typeName, "GetUnreadMsgCountArg", record))
        return refusal();
    GetUnreadMsgCountResult result;
    result.state = 1;
    result.count = 0;
    if (const std::optional<ActiveLogin> &login = m_session.current()) {
        const qint64 accountId = login->account.id;
        if (m_store.read([&] {
                result.count = m_store.messageCount(accountId, {}, true);
                return true;
            }))
            result.state = 0;
    }
    return answer(result, "GetUnreadMsgCountResult");
}

LumoReply CloudService::markMsgRead(const std::string &typeName, const std::string &record)
{
    const std::optional<MarkMsgReadArg> request = argument<MarkMsgReadArg>(typeName, "MarkMsgReadArg", record);
    if (!request)
        return refusal();
    return operateOnMessages(messageIds(request->msgIds), &CloudStore::markRead);
}

LumoReply CloudService::deleteMsg(const std::string &typeName, const std::string &record)
{
    const std::optional<DeleteMsgArg> request = argument<DeleteMsgArg>(typeName, "DeleteMsgArg", record);
    if (!request)
        return refusal();
    return operateOnMessages(messageIds(request->msgIds), &CloudStore::deleteMessages);
}

LumoReply CloudService::operateOnMessages(const QList<qint64> &ids, MessageOperation operation)
{
    MsgOperateResult result;
    result.state = 1;
    result.count = 0;
    if (const std::optional<ActiveLogin> &login = m_session.current()) {
        const qint64 accountId = login->account.id;
        if (m_store.transact([&] { return (result.count = (m_store.*operation)(accountId, ids)) >= 0; })) {
            result.state = 0;
            if (result.count > 0)
                announceMessages();
        }
    }
    return answer(result, "MsgOperateResult");
}
