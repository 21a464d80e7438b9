/*
 * Turns the text of a broadcast into a call of the handler for its method. onReceiveBroadcast
 * takes the text apart, decodes the base64 JSON in its MessageCenterEvent parameter and looks the
 * method up in a table filled at first use; the V7 notices join the same path. A text that fails
 * at one of these steps is dropped. The handlers work on the event's "data" object and do nothing
 * when it is empty.
 */
#include "zmessagecenterproxy.h"

#include "zmsgcenterviewswitch.h"

#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "util/remote/remotefeatures.h"

namespace {

constexpr char BroadcastAction[] = "broadcast";
constexpr char ForceSplitElement[] = "force=true";

/// The event's data, logged under the handler's name with \a message; empty data is not logged.
QJsonObject dataOf(const QJsonObject &event, const char *method, const char *message)
{
    // A missing "data", or one that is no object, gives an empty object, which the handlers take
    // as the sign to stop. A null message turns the logging off.
    const QJsonObject data = event.value("data").toObject();
    if (!data.isEmpty() && message) {
        ZxLoggerLite::writeInfo(
            "ZMessagecenterProxy",
            QString("%1:%2").arg(QLatin1String(method), QString(message).arg(JsonHelper::convertQJsonToString(data))));
    }
    return data;
}

} // namespace

ZMessagecenterBroadcastText ZMessagecenterProxy::parseBroadcastText(const QString &text)
{
    QStringList elements = text.split('&', Qt::SkipEmptyParts);
    // This element sets the mode for the whole text, wherever it stands, and is taken out so that
    // it does not end up among the parameters.
    const bool splitAtFirst = elements.removeOne(ForceSplitElement);
    ZMessagecenterBroadcastText parsed;
    for (const QString &element : qAsConst(elements)) {
        QString key;
        QString value;
        // Here the value is everything after the first "=": "k=a=b" gives "a=b", and "k=" gives an
        // empty value. An element with no "=" or with nothing before it is skipped.
        if (splitAtFirst) {
            const int position = element.indexOf('=');
            if (position <= 0)
                continue;
            key = element.left(position);
            value = element.mid(position + 1);
        } else {
            // Empty fields vanish in this mode, so "k=QUI=" gives "k" and "QUI" without the
            // padding. "k=a=b" has three fields and "k=" has one, so both are skipped.
            const QStringList fields = element.split('=', Qt::SkipEmptyParts);
            if (fields.size() != 2)
                continue;
            key = fields[0];
            value = fields[1];
        }
        // When a key comes twice its last value wins, and the same holds for the action, which is
        // kept out of the parameters.
        if (key == QLatin1String("act"))
            parsed.action = value;
        else
            parsed.params.insert(key, value);
    }
    return parsed;
}

void ZMessagecenterProxy::onReceiveBroadcast(const QString &text)
{
    if (text.isEmpty())
        return;
    const ZMessagecenterBroadcastText parsed = parseBroadcastText(text);
    if (parsed.action != QLatin1String(BroadcastAction))
        return;
    // An absent parameter ends in the empty payload below. fromBase64 needs no padding, so a value
    // whose closing "=" was dropped by the parser still decodes in full.
    const QByteArray payload = QByteArray::fromBase64(parsed.params.value("MessageCenterEvent").toUtf8());
    if (payload.isEmpty())
        return;
    const QJsonObject event = JsonHelper::convertByteArrayToQJson(payload);
    if (event.isEmpty())
        return;
    const QString method = event.value("method").toString();
    if (method.isEmpty())
        return;
    initBroadcastHandlers();
    // For a method that is not in the table value() gives a null member pointer, so an unknown
    // event has no effect.
    if (const BroadcastHandler handler = m_broadcastHandlers.value(method))
        (this->*handler)(event);
}

void ZMessagecenterProxy::onV7NotifyBroadcast(const QString &text)
{
    if (parseBroadcastText(text).action == QLatin1String(BroadcastAction))
        onReceiveBroadcast(text);
}

void ZMessagecenterProxy::initBroadcastHandlers()
{
    if (!m_broadcastHandlers.isEmpty())
        return;
    // The keys must match the event's "method" exactly, case included.
    m_broadcastHandlers = {
        {"broadcastUnshowMsgFlag", &ZMessagecenterProxy::handleUnshownMsgFlagBroadcast},
        {"openDocPosition", &ZMessagecenterProxy::handleOpenDocPositionBroadcast},
        {"broadcastMsgCenterV2Switch", &ZMessagecenterProxy::handleMsgCenterV2SwitchBroadcast},
        {"broadcastMsgViewConfig", &ZMessagecenterProxy::handleMsgViewConfigBroadcast},
        {"broadcastRedPointSwitch", &ZMessagecenterProxy::handleRedPointSwitchBroadcast},
        {"broadcastSendUNNotification", &ZMessagecenterProxy::handleSendUNNotificationBroadcast},
        {"broadcastUnreadMsgCount", &ZMessagecenterProxy::handleUnreadMsgCountBroadcast},
    };
}

void ZMessagecenterProxy::handleUnshownMsgFlagBroadcast(const QJsonObject &event)
{
    const QJsonObject data =
        dataOf(event, "ZMessagecenterProxy::handleUnshownMsgFlagBroadcast", "receive newest msg change event data:%1");
    // Touches the flag alone; the count comes with an event of its own.
    if (!data.isEmpty())
        setUnshownMsgFlag(data.value("hasUnshownMsg").toBool(false));
}

void ZMessagecenterProxy::handleOpenDocPositionBroadcast(const QJsonObject &event)
{
    const QJsonObject data = dataOf(event, "ZMessagecenterProxy::handleOpenDocPositionBroadcast", nullptr);
    // Requests are dropped while version 2 is off. The data is not logged above because
    // openDocPosition logs it.
    if (m_msgCenterV2Enable && !data.isEmpty())
        openDocPosition(data);
}

void ZMessagecenterProxy::handleMsgCenterV2SwitchBroadcast(const QJsonObject &event)
{
    const QJsonObject data =
        dataOf(event, "ZMessagecenterProxy::handleMsgCenterV2SwitchBroadcast", "receive msgcenter switch:%1");
    if (data.isEmpty() || !isRemoteConfigCacheSupported())
        return;
    // A value that is no JSON boolean, such as 1 or "true", counts as off.
    const bool on = data.value("isMessageCenterV2Enable").toBool(false);
    setMsgCenterV2Switch(on);
    // Runs on each "on" event, even when the switch was on before and the setter emitted nothing.
    if (on)
        refreshUnshownMsgFlagFromCloudSrv();
}

void ZMessagecenterProxy::handleMsgViewConfigBroadcast(const QJsonObject &event)
{
    const QJsonObject data =
        dataOf(event, "ZMessagecenterProxy::handleMsgViewConfigBroadcast", "receive msg view config:%1");
    if (data.isEmpty())
        return;
    m_viewSwitch->onMsgViewConfigChanged(data.value("config").toObject());
    refreshUnshownMsgFlagFromCloudSrv();
}

// The red-point switch of the main frame, which with the view configuration decides whether the bell's red point may
// show; the version-2 switch has a broadcast of its own.
void ZMessagecenterProxy::handleRedPointSwitchBroadcast(const QJsonObject &event)
{
    const QJsonObject data = dataOf(event, "ZMessagecenterProxy::handleRedPointSwitchBroadcast", "switch:%1");
    if (data.isEmpty())
        return;
    m_redPointSwitch = data.value("mainFrameRedPointEnable").toBool(false);
    // Must follow the assignment, since it reads the member. With the view configuration off, the
    // new switch value is stored and no signal goes out.
    updateMsgIconPointEnable();
}

void ZMessagecenterProxy::handleSendUNNotificationBroadcast(const QJsonObject &event)
{
    dataOf(event, "ZMessagecenterProxy::handleSendUNNotificationBroadcast", "notification:%1");
}

void ZMessagecenterProxy::handleUnreadMsgCountBroadcast(const QJsonObject &event)
{
    const QJsonObject data = dataOf(event, "ZMessagecenterProxy::handleUnreadMsgCountBroadcast",
                                    "receive newest msg count change event data:%1");
    // A value that is not a whole number counts as 0, and a repeat of the current count emits
    // nothing.
    if (!data.isEmpty())
        setUnreadMsgCount(data.value("unreadMsgCount").toInt(0));
}
