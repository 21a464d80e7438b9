#include "zdrovcommonjsapiprivate.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "zdrovcommonjsapi.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr char MsgStatusCall[] = "callNotifyMsgStatusChanged";

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

void ZDrovCommonJSAPIPrivate::listenNewMessages()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (newMsgListening || !cloud)
        return;
    newMsgListening = bool(connect(cloud, &ZDrovCloudSvrProxy::notifyNewMsgListArrived, this,
                                   &ZDrovCommonJSAPIPrivate::onNewMsgListArrived, Qt::UniqueConnection));
}

void ZDrovCommonJSAPIPrivate::listenMessageStatus()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    ZLumoEventObject *events = cloud ? cloud->lumoEventObject() : nullptr;
    if (msgStatusListening || !events)
        return;
    msgStatusListening = bool(connect(events, &ZLumoEventObject::signal_notifyMsgStatusChanged, this,
                                      &ZDrovCommonJSAPIPrivate::onMsgStatusChanged, Qt::UniqueConnection));
}

void ZDrovCommonJSAPIPrivate::sendMessageStatus(int status, const QStringList &ids, const QString &category)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    ardo::lumo::CallNotifyMsgStatusChangedArg record;
    record.msgStatus = status;
    for (const QString &id : ids) {
        ardo::lumo::MsgStatusChangedItem item;
        item.category = category.toStdString();
        item.msgId = id.toStdString();
        record.msgItemList.push_back(item);
    }
    cloud->asynCallEx(MsgStatusCall, QVariant::fromValue(record), nullptr, QString());
}

void ZDrovCommonJSAPIPrivate::onNewMsgListArrived(const QStringList &ids)
{
    q->onNewMsgListArrived({{"callstatus", "ok"}, {"messages", QJsonArray::fromStringList(ids)}});
}

void ZDrovCommonJSAPIPrivate::onMsgStatusChanged(const ardo::lumo::CallNotifyMsgStatusChangedArg &status)
{
    QJsonArray ids;
    for (const ardo::lumo::MsgStatusChangedItem &item : status.msgItemList)
        ids.append(QString::fromStdString(item.msgId));
    q->onMsgStatusChanged({{"callstatus", "ok"}, {"msgStatus", status.msgStatus}, {"msgIdList", ids}});
}
