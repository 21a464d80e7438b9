#include "cloudservice.h"

#include "commands.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcrecords.h"
#include "idl/lumo_types.h"

#include "channel/lumoserver.h"
#include "os/damagedfile.h"
#include "os/logfile.h"
#include "os/paths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <set>

using namespace ardo::lumo;

namespace {

const std::string TextType = "std::string";
const std::string ActionsEvent = "signal_notifyActionsMapDefault";
const std::string ActionsType = "StringMapArg";
// The shell's action that names a file that the service set aside.
const char SetAsideAction[] = "fileSetAside";
const std::string TextListType = "StringListArg";
// The argument of "exitLumoTray" that a shell's restart after an update sends.
const std::string UpdateRestartArgument = "drovane_update";

const std::set<std::string> &notices()
{
    static const std::set<std::string> Methods = {
        "notifyDrovStartRun",   "notifyLastMainWindowClosed",
        "coopStatusChanged",    "showMsgCenter",
        "changeRoamingMode",    "exitLumoTray",
        "onComponentExit",      "showFileProgress",
        "notifyLanguageSwitch", "updateVipLoginGuideActiveDeviceInfo",
    };
    return Methods;
}

const std::set<std::string> &lumoIpcNotices()
{
    static const std::set<std::string> Methods = {
        "startAutoLogin",
        "notifyUpdateUserInfo",
        "loginRecordGuideLoginPreHide",
        "notifyPageOrDocSwitched",
        "notifyStartPageTobeSwitchedOut",
        "openBrumellePage",
        "setRoamingSyncStatus",
        "markMsgReadFromTargetServer",
        "markMsgReadByMsgId",
        "showUnLoginBubble",
        "cacheWindowHandle",
        "notifyUpdateVipInfo",
    };
    return Methods;
}

// The texts of a notice that carries one text or a list of them.
std::vector<std::string> textsOf(const std::string &typeName, const std::string &record)
{
    if (typeName == TextType)
        return {record};
    StringListArg list;
    if (typeName == TextListType && records::decode(record, list))
        return list.values;
    return {};
}

// The one-way calls that the service records, so that what the shell asked for can be read afterwards.
const std::set<std::string> &loggedCalls()
{
    static const std::set<std::string> Methods = {"markMsgReadFromTargetServer", "markMsgReadByMsgId",
                                                  "showUnLoginBubble", "cacheWindowHandle", "showSendMyDevicePanel"};
    return Methods;
}

// One JSON line per call in calls.log beside the store.
void logCall(const LumoIpcArg &call)
{
    QJsonObject arguments;
    for (const auto &[key, value] : call.argMap)
        arguments.insert(QString::fromStdString(key), QString::fromStdString(value));
    const QJsonObject line{{"method", QString::fromStdString(call.method)},
                           {"nameSpace", QString::fromStdString(call.nameSpace)},
                           {"arguments", arguments},
                           {"time", QDateTime::currentMSecsSinceEpoch()}};
    // The log is the service's own: a link in its place is not followed to a file of the user's, nor a pipe waited at.
    const QString path = os::dataDir() + QStringLiteral("/cloud/calls.log");
    QFile file;
    QString why;
    if (os::openLogFile(file, path, &why)) {
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        return;
    }
    static QSet<QString> told;
    if (!told.contains(why)) {
        told.insert(why);
        ZxLoggerLite::writeWarning(QStringLiteral("CloudService"),
                                   QStringLiteral("the log of calls %1 cannot be written: %2").arg(path, why));
    }
}

} // namespace

bool CloudService::isNotice(const std::string &method, const std::string &typeName, const std::string &record) const
{
    if (notices().count(method) > 0)
        return true;
    LumoIpcArg call;
    return method == "lumoIpcCall" && typeName == "LumoIpcArg" && records::decode(record, call)
           && lumoIpcNotices().count(call.method) > 0;
}

void CloudService::takeNotice(const std::string &method, const std::string &typeName, const std::string &record)
{
    if (method == "exitLumoTray") {
        // With "drovane_closedocs" the shell has closed the account's documents; no announcement waits for that yet,
        // so both forms end the service. A restart after an update hands over to the installed version instead.
        const std::vector<std::string> texts = textsOf(typeName, record);
        if (std::find(texts.begin(), texts.end(), UpdateRestartArgument) != texts.end())
            handOverToInstalledVersion();
        else
            quit(Served);
    } else if (method == "changeRoamingMode") {
        const std::vector<std::string> texts = textsOf(typeName, record);
        const QString mode = texts.empty() ? QString() : QString::fromStdString(texts.front());
        if ((mode == QLatin1String("auto") || mode == QLatin1String("manual")) && m_session.setRoamingMode(mode))
            sendText("signal_roamingChange", mode);
    } else if (method == "notifyLanguageSwitch") {
        // The new language is the shell's to store; a restart is announced when the shell asks for one.
        const std::vector<std::string> texts = textsOf(typeName, record);
        if (std::find(texts.begin(), texts.end(), "/notifyRestartProcess") != texts.end()) {
            StringMapArg action;
            action.values = {{"type", "restartProcess"}, {"from", "notifyLanguageSwitch"}};
            sendEvent("signal_notifyActionsMapDefault", "StringMapArg", records::encode(action));
        }
    } else if (method == "lumoIpcCall") {
        LumoIpcArg call;
        if (records::decode(record, call))
            takeLumoIpcNotice(call);
    }
    // The others tell of what the shell does, which the stand-in does not follow.
}

void CloudService::announceMembership()
{
    if (!m_session.reload() || !m_session.current())
        return;
    StringMapArg notice;
    notice.values["vipInfo"] =
        QJsonDocument(membershipInfo(m_session.current()->vip)).toJson(QJsonDocument::Compact).toStdString();
    sendEvent("signal_vipInfoChanged", "StringMapArg", records::encode(notice));
}

QJsonObject CloudService::membershipInfo(const StoredVipMember &vip)
{
    return {{"userType_ostrel", commands::memberKindName(vip.level)},
            {"vipLevel", vip.level},
            {"expireTime", double(vip.expires)}};
}

void CloudService::takeLumoIpcNotice(const LumoIpcArg &call)
{
    const std::string &method = call.method;
    if (loggedCalls().count(method) > 0)
        logCall(call);
    if (method == "startAutoLogin") {
        const bool before = m_session.current().has_value();
        if (m_session.restore(false) && !before)
            announceLogin();
    } else if (method == "notifyUpdateUserInfo") {
        announceLogin();
    } else if (method == "notifyUpdateVipInfo") {
        announceMembership();
    } else if (method == "markMsgReadFromTargetServer" || method == "markMsgReadByMsgId") {
        const auto ids = call.argMap.find(method == "markMsgReadByMsgId" ? "msgId" : "msgIds");
        if (ids != call.argMap.end())
            markMemberMessagesRead(QString::fromStdString(ids->second).split(',', Qt::SkipEmptyParts));
    }
}

namespace {

std::string setAsideNotice(const os::DamagedFile &file)
{
    StringMapArg action;
    action.values = {
        {"type", SetAsideAction}, {"what", file.what.toStdString()}, {"keptAs", file.keptAs.toStdString()}};
    if (file.keptAs.isEmpty()) {
        action.values["path"] = file.path.toStdString();
        if (file.unreadable.isEmpty())
            action.values["unwritable"] = file.unwritable.toStdString();
        else
            action.values["unreadable"] = file.unreadable.toStdString();
    }
    return records::encode(action);
}

} // namespace

void CloudService::listenForSetAsideFiles()
{
    // Files are set aside by other threads too, and before the channel is up: those come first.
    os::setDamagedFileListener([this](const os::DamagedFile &file) {
        // What cannot be read stays where it is, and the shells hear of it with what was set aside; it and what
        // cannot be written are logged here, as whoever sets a file aside logs that.
        if (file.keptAs.isEmpty())
            QMetaObject::invokeMethod(
                this, [notice = file.notice] { ZxLoggerLite::writeWarning(QStringLiteral("CloudService"), notice); },
                Qt::QueuedConnection);
        if (!file.keptAs.isEmpty() || !file.unreadable.isEmpty() || !file.unwritable.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, file] { noteSetAside(file); }, Qt::QueuedConnection);
    });
}

void CloudService::noteSetAside(const os::DamagedFile &file)
{
    m_setAside.push_back(file);
    if (m_channel)
        m_channel->sendEvent(ActionsEvent, ActionsType, setAsideNotice(m_setAside.back()));
}

void CloudService::tellOfSetAsideFiles(quint32 client)
{
    for (const os::DamagedFile &file : qAsConst(m_setAside))
        m_channel->sendEvent(client, ActionsEvent, ActionsType, setAsideNotice(file));
}
