/*
 * Passes requests about messages and synchronised settings on to the cloud module, and reports
 * clicks on the message centre's entry to the statistics. A request travels as a typed record
 * through namedCall, which wraps it in a QVariant and returns the id of the call. The answer is
 * meant for the receiver's slot, which is given by name. The click report sends nothing to the
 * cloud module: it gathers its fields from the account and from the properties of the message
 * centre plugin.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/stats/zdcinfoc.h"

// The message centre and the synchronised settings live in the cloud module; each call is passed through as it comes.

QString ZDrovCloudSvrProxy::getMsgList(const ardo::lumo::GetMsgListArg &record, QObject *receiver, const QString &slot)
{
    // The record is copied into a QVariant, so the caller's own record need not outlive this call.
    // The same holds for the other requests that go through namedCall.
    return namedCall("getMsgList", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getUnreadMsgList(const ardo::lumo::GetUnreadMsgListArg &record, QObject *receiver,
                                             const QString &slot)
{
    return namedCall("getUnreadMsgList", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getUnreadMsgCount(const ardo::lumo::GetUnreadMsgCountArg &record, QObject *receiver,
                                              QString slot)
{
    return namedCall("getUnreadMsgCount", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::markMsgRead(const ardo::lumo::MarkMsgReadArg &record, QObject *receiver,
                                        const QString &slot)
{
    return namedCall("markMsgRead", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::deleteMsg(const ardo::lumo::DeleteMsgArg &record, QObject *receiver, const QString &slot)
{
    return namedCall("deleteMsg", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::pullSyncSettings(const ardo::lumo::SyncSettingsPullArg &record, QObject *receiver,
                                             const QString &slot)
{
    // The method's name is a plain string and the record type is deduced from the argument. The
    // compiler does not check that the two belong together, so change them as a pair.
    return namedCall("pullSyncSettings", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::pushSyncSettings(const ardo::lumo::SyncSettingsPushArg &record, QObject *receiver,
                                             const QString &slot)
{
    return namedCall("pushSyncSettings", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::removeSyncSettings(const ardo::lumo::SyncSettingsRemoveArg &record, QObject *receiver,
                                               const QString &slot)
{
    return namedCall("removeSyncSettings", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getSyncSettingsFileList(const ardo::lumo::SyncSettingsListFileArg &record,
                                                    QObject *receiver, const QString &slot)
{
    return namedCall("getSyncSettingsFileList", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getSyncSettingsLogList(const ardo::lumo::SyncSettingsListLogArg &record, QObject *receiver,
                                                   const QString &slot)
{
    return namedCall("getSyncSettingsLogList", record, receiver, slot);
}

QString ZDrovCloudSvrProxy::getSyncSettingsRevision(const ardo::lumo::SyncSettingsRevisionArg &record,
                                                    QObject *receiver, const QString &slot)
{
    return namedCall("getSyncSettingsRevision", record, receiver, slot);
}

void ZDrovCloudSvrProxy::showMsgCenter(const QString &first, const QString &second)
{
    // The two texts go as a list in which the order carries the meaning, unlike the named fields
    // of a record. No receiver is given and the id is dropped, so the caller cannot follow this
    // call.
    asyncCall("showMsgCenter", {first, second}, nullptr, QString());
}

void ZDrovCloudSvrProxy::postMsgCenterEnterClickEvent(const QMap<QString, QString> &parameters)
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    zacctoutsdk::IAccount *account = cloudproxy::currentAccount();
    // The account supplies two of the fields below, so without it, or without the statistics
    // object, the event is dropped whole rather than sent half filled.
    if (!statistics || !account)
        return;
    // The plugin is read through Qt properties by name, which spares a dependency on its class. A
    // property that does not exist gives an invalid QVariant, which reads as false or 0.
    const QObject *messageCentre = ZPluginManager::getPluginInstanceObject("zmessagecenterproxy");
    // The && binds tighter than the ?:, so a missing plugin gives "0" and its property is not
    // asked for.
    const auto flag = [messageCentre](const char *property) {
        return messageCentre && messageCentre->property(property).toBool() ? "1" : "0";
    };
    const int unread = messageCentre ? messageCentre->property("unreadMsgCount").toInt() : 0;
    // The fields are texts, so flags go as "1" or "0" and the unread count as decimal digits. A
    // company id of "0", or one that is not a number, counts as a person; "41" counts as a
    // company.
    const ZDcFields fields{{"button_name", "message_center"},
                           {"source", parameters.value("source")},
                           {"identity", account->companyId().toULongLong() != 0 ? "company" : "person"},
                           {"is_login", account->isLogined() ? "1" : "0"},
                           {"is_unread", flag("hasUnshownMsg")},
                           {"unread_num", QString::number(unread)},
                           {"redpoint_enable", flag("isMsgIconPointEnable")},
                           {"purpose", "open"}};
    statistics->postGeneralEvent("messagecenter_enterclick", fields, ZDcProbability::All);
}
