#include "zdrovunreadmessagehandler.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "util/remote/remotefeatures.h"
#include "zrt/settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

namespace {

constexpr char SettingsGroups[][11] = {"6.0", "ardooffice", "zdrovane"};
constexpr char HeaderBarKey[] = "headerbar";
constexpr char QuietPeriodKey[] = "deltime";
constexpr char DismissedKey[] = "ctime";
constexpr char CachedMessageKey[] = "msg";
constexpr char BussTypeKey[] = "busstype";
constexpr char BussTypeTimeKey[] = "mtime";
constexpr char MessageIdKey[] = "msgid";
constexpr uint HeaderBarEnabled = 1;
constexpr uint DefaultQuietPeriod = 172800;
constexpr uint DefaultLifetime = 2592000;
constexpr uint BussTypeWindow = 86400;
constexpr char SecondFormatCategory[] = "ardo_vip_notice";
constexpr char NameSpace[] = "ZDrovUnReadMessageHandler";

ZDrovUnReadMessageHandler *g_instance = nullptr;

void openRemindSettingsGroup(os::Registry &settings)
{
    for (const char *group : SettingsGroups)
        settings.beginGroup(QString::fromLatin1(group));
}

uint uintValue(const os::Registry &settings, const char *key)
{
    return settings.value(QString::fromLatin1(key)).toUInt();
}

void setValue(os::Registry &settings, const char *key, uint value)
{
    settings.setValue(QString::fromLatin1(key), QString::number(value));
}

uint nowSeconds()
{
    return uint(QDateTime::currentSecsSinceEpoch());
}

bool isMemberCategory(const QString &category)
{
    return category == QLatin1String("ardo_vip") || category == QLatin1String("plexa_vip")
           || category == QLatin1String("quendrilam");
}

QJsonObject parseObject(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isObject() ? document.object() : QJsonObject();
}

// The remind data of a message: its "ext" text parsed, when that is an object whose "show" is true.
QJsonObject shownRemindData(const QJsonObject &message)
{
    const QString ext = message.value(QStringLiteral("ext")).toString();
    if (ext.isEmpty())
        return {};
    const QJsonObject remind = parseObject(ext.toUtf8());
    return remind.value(QStringLiteral("show")).toBool() ? remind : QJsonObject();
}

// A number of seconds, written as a number or as decimal text.
uint secondsOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().toUInt();
    const double number = value.toDouble();
    return number > 0 ? uint(qint64(number)) : 0;
}

bool isSecondFormatChat(const QJsonObject &item)
{
    return item.value(QStringLiteral("chat")).toObject().value(QStringLiteral("biz_id")).toString()
           == QLatin1String(SecondFormatCategory);
}

// Signed in for the reminder: a lasting login.
bool signedInLogin(ZLumoIpcLoginCache &login)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return false;
    cloud->getUserLoginInfo(&login);
    return login.isLogined && login.loginMode == ZLumoIpcLoginCache::LastingLogin;
}

uint quietPeriod(const os::Registry &settings)
{
    const uint period = uintValue(settings, QuietPeriodKey);
    return period == 0 ? DefaultQuietPeriod : period;
}

} // namespace

ZDrovUnReadMessageHandler *ZDrovUnReadMessageHandler::instance()
{
    if (!g_instance)
        g_instance = new ZDrovUnReadMessageHandler;
    return g_instance;
}

ZDrovUnReadMessageHandler::ZDrovUnReadMessageHandler()
{
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovUnReadMessageHandler::onLoginStatusChanged);
        connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, this, &ZDrovUnReadMessageHandler::onUserInfoChanged);
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, &ZDrovUnReadMessageHandler::onAppAboutToQuit);
        connect(cloud, &ZDrovCloudSvrProxy::notifyNewMsgListArrived, this,
                &ZDrovUnReadMessageHandler::onNewMsgListArrived);
        connect(cloud, &ZDrovCloudSvrProxy::notifyNewMsgListArrivedV2, this,
                &ZDrovUnReadMessageHandler::onNewMsgListArrivedV2);
        if (ZLumoEventObject *events = cloud->lumoEventObject()) {
            connect(events, &ZLumoEventObject::signal_notifyMsgStatusChanged, this,
                    &ZDrovUnReadMessageHandler::onMsgStatusChanged);
            connect(events, &ZLumoEventObject::signal_notifyMsgStatusChangedV2, this,
                    &ZDrovUnReadMessageHandler::onMsgStatusChangedV2);
        }
    } else if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &ZDrovUnReadMessageHandler::onAppAboutToQuit);
    }
}

QJsonObject ZDrovUnReadMessageHandler::reportInfo() const
{
    return m_hasMessage ? m_reportInfo : QJsonObject();
}

bool ZDrovUnReadMessageHandler::isRemindAllowed(os::Registry &settings) const
{
    ZLumoIpcLoginCache login;
    if (!signedInLogin(login))
        return false;
    openRemindSettingsGroup(settings);
    if (uintValue(settings, HeaderBarKey) != HeaderBarEnabled)
        return false;
    if (m_hasMessage)
        return true;
    return nowSeconds() - uintValue(settings, DismissedKey) >= quietPeriod(settings);
}

bool ZDrovUnReadMessageHandler::shouldRemindMessage(const QJsonObject &message, os::Registry &settings, uint now,
                                                    bool secondFormat)
{
    uint created = 0;
    uint expiry = 0;
    QString id;
    QString bussType;
    if (secondFormat) {
        created = secondsOf(message.value(QStringLiteral("ctime")));
        expiry = secondsOf(message.value(QStringLiteral("expire_time")));
        id = message.value(QStringLiteral("id")).toString();
        bussType = message.value(QStringLiteral("msg_biz_type")).toString();
    } else {
        created = uint(message.value(QStringLiteral("ctime")).toVariant().toLongLong());
        expiry = uint(message.value(QStringLiteral("expire_time")).toVariant().toLongLong());
        id = message.value(QStringLiteral("mesg_id")).toString();
        bussType = message.value(QStringLiteral("buss_type")).toString();
    }
    uint deadline = created + DefaultLifetime;
    if (expiry != 0)
        deadline = secondFormat ? expiry : expiry + created;
    if (now > deadline)
        return false;

    if (settings.value(QString::fromLatin1(BussTypeKey)).toString() == bussType) {
        if (now - uintValue(settings, BussTypeTimeKey) >= BussTypeWindow) {
            if (settings.value(QString::fromLatin1(MessageIdKey)).toString() == id)
                return false;
            setValue(settings, BussTypeTimeKey, now);
        }
    } else {
        settings.setValue(QString::fromLatin1(BussTypeKey), bussType);
        setValue(settings, BussTypeTimeKey, now);
    }
    settings.setValue(QString::fromLatin1(MessageIdKey), id);
    return true;
}

void ZDrovUnReadMessageHandler::setRemindMessage(const QString &bussType, const QString &category, const QString &id)
{
    m_msgId = id;
    m_bussType = bussType;
    m_category = category;
    m_reportInfo.insert(QStringLiteral("buss_type"), bussType);
    m_reportInfo.insert(QStringLiteral("category"), category);
    m_reportInfo.insert(QStringLiteral("mesg_id"), id);
    m_hasMessage = true;
}

void ZDrovUnReadMessageHandler::clearRemindMessage()
{
    m_hasMessage = false;
    zrt::ZBaseSettings settings;
    openRemindSettingsGroup(settings);
    setValue(settings, DismissedKey, nowSeconds());
    m_remindJson = QJsonObject();
    m_bussType.clear();
    m_msgId.clear();
    emit updateLayout();
}

void ZDrovUnReadMessageHandler::takeFirstMemberMessage(const QStringList &messages, bool secondFormat)
{
    zrt::ZBaseSettings settings;
    if (!isRemindAllowed(settings))
        return;
    const uint now = nowSeconds();
    for (const QString &text : messages) {
        const QJsonObject item = parseObject(text.toUtf8());
        QJsonObject message = item;
        if (secondFormat) {
            if (!isSecondFormatChat(item))
                continue;
            message = item.value(QStringLiteral("msg")).toObject();
        } else if (!isMemberCategory(item.value(QStringLiteral("category")).toString())) {
            continue;
        }
        const QJsonObject remind = shownRemindData(message);
        if (remind.isEmpty())
            continue;
        // Only the first member message counts, due or not.
        if (!shouldRemindMessage(message, settings, now, secondFormat))
            return;
        if (secondFormat)
            setRemindMessage(message.value(QStringLiteral("msg_biz_type")).toString(),
                             QString::fromLatin1(SecondFormatCategory), message.value(QStringLiteral("id")).toString());
        else
            setRemindMessage(message.value(QStringLiteral("buss_type")).toString(),
                             message.value(QStringLiteral("category")).toString(),
                             message.value(QStringLiteral("mesg_id")).toString());
        m_remindJson = remind;
        emit updateLayout();
        return;
    }
}

void ZDrovUnReadMessageHandler::onNewMsgListArrived(const QStringList &messages)
{
    takeFirstMemberMessage(messages, false);
}

void ZDrovUnReadMessageHandler::onNewMsgListArrivedV2(const QStringList &messages)
{
    takeFirstMemberMessage(messages, true);
}

void ZDrovUnReadMessageHandler::onLoginStatusChanged()
{
    ZLumoIpcLoginCache login;
    if (signedInLogin(login)) {
        loadCachedMessage(login);
        return;
    }
    m_hasMessage = false;
    m_remindJson = QJsonObject();
    m_bussType.clear();
    emit updateLayout();
}

void ZDrovUnReadMessageHandler::onUserInfoChanged()
{
    onLoginStatusChanged();
}

void ZDrovUnReadMessageHandler::loadCachedMessage(const ZLumoIpcLoginCache &login)
{
    const QString user = login.userID;
    if (user.isEmpty())
        return;
    zrt::ZBaseSettings settings;
    openRemindSettingsGroup(settings);
    if (uintValue(settings, HeaderBarKey) != HeaderBarEnabled)
        return;
    const uint now = nowSeconds();
    if (now - uintValue(settings, DismissedKey) < quietPeriod(settings))
        return;
    const QByteArray cached = settings.value(QString::fromLatin1(CachedMessageKey)).toString().toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(cached, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return;
    QJsonObject message = parseObject(*decoded);
    if (message.isEmpty())
        return;

    const bool secondFormat = isMessageCenterV2Enable();
    QString category;
    QString bussType;
    QString id;
    if (secondFormat) {
        category = QString::fromLatin1(SecondFormatCategory);
        if (message.contains(QStringLiteral("msg")))
            message = message.value(QStringLiteral("msg")).toObject();
        bussType = message.value(QStringLiteral("msg_biz_type")).toString();
        id = message.value(QStringLiteral("id")).toString();
    } else {
        category = message.value(QStringLiteral("category")).toString();
        if (!isMemberCategory(category))
            return;
        bussType = message.value(QStringLiteral("buss_type")).toString();
        id = message.value(QStringLiteral("mesg_id")).toString();
    }
    const QJsonObject remind = shownRemindData(message);
    if (remind.isEmpty())
        return;
    if (remind.value(QStringLiteral("userid")).toString() != user
        && message.value(QStringLiteral("receiver_id")).toString() != user)
        return;
    if (!shouldRemindMessage(message, settings, now, secondFormat))
        return;
    setRemindMessage(bussType, category, id);
    m_remindJson = remind;
    emit updateLayout();
}

void ZDrovUnReadMessageHandler::onMsgStatusChanged(const ardo::lumo::CallNotifyMsgStatusChangedArg &status)
{
    if (m_msgId.isEmpty())
        return;
    const std::string id = m_msgId.toStdString();
    for (const ardo::lumo::MsgStatusChangedItem &item : status.msgItemList) {
        if (item.msgId == id) {
            clearRemindMessage();
            return;
        }
    }
}

void ZDrovUnReadMessageHandler::onMsgStatusChangedV2(const QStringList &statuses)
{
    if (m_msgId.isEmpty())
        return;
    for (const QString &text : statuses) {
        const QJsonObject item = parseObject(text.toUtf8());
        if (!isSecondFormatChat(item))
            continue;
        if (item.value(QStringLiteral("mark_all")).toInt() != 0
            || item.value(QStringLiteral("msg")).toObject().value(QStringLiteral("id")).toString() == m_msgId) {
            clearRemindMessage();
            return;
        }
    }
}

void ZDrovUnReadMessageHandler::onMarkRemindMessageRead()
{
    if (m_msgId.isEmpty())
        return;
    const std::string id = m_msgId.toStdString();
    ardo::lumo::LumoIpcArg record;
    record.nameSpace = NameSpace;
    if (isMessageCenterV2Enable()) {
        record.method = "markMsgReadByMsgId";
        record.argMap = {{"msgId", id}};
    } else {
        record.method = "markMsgReadFromTargetServer";
        record.argMap = {{"appId", "1"}, {"terminal", "1"}, {"msgIds", id}, {"urlType", "71"}};
    }
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        cloud->lumoIpcCall(record, nullptr, QString());
    zrt::ZBaseSettings settings;
    openRemindSettingsGroup(settings);
    settings.remove(QString::fromLatin1(CachedMessageKey));
    clearRemindMessage();
}

void ZDrovUnReadMessageHandler::onAppAboutToQuit()
{
    if (g_instance == this)
        g_instance = nullptr;
    deleteLater();
}
