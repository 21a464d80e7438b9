#include "zdrovzdcsvrproxy.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "cloud/service/zdrovzdcevents.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"

#include <string>

namespace {

const QLatin1String Tag("ZDrovZdcSvrProxy");

} // namespace

ZDrovZdcSvrProxy::ZDrovZdcSvrProxy(ZDrovCloudSvrProxy *cloud, QObject *parent)
    : QObject(parent)
    , m_cloud(cloud)
    , m_events(new ZDrovZdcEvents(this))
{
    if (!cloud)
        return;
    connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, m_events, &ZDrovZdcEvents::signalLoginStatusChanged);
    if (ZLumoEventObject *events = cloud->lumoEventObject())
        connect(events, &ZLumoEventObject::signalRecentRecordsChanged, m_events,
                [this](const QMap<QString, QString> &notice) {
                    emit m_events->signalRecentRecordsChanged(notice.value(QStringLiteral("userId")), notice);
                });
}

ZDrovZdcSvrProxy::~ZDrovZdcSvrProxy() = default;

bool ZDrovZdcSvrProxy::isAvailable() const
{
    return m_cloud && m_cloud->checkLumoRunning();
}

bool ZDrovZdcSvrProxy::isLogined() const
{
    return m_cloud && m_cloud->isLogined();
}

QString ZDrovZdcSvrProxy::currentUserId() const
{
    if (!isLogined())
        return {};
    ZLumoIpcLoginCache login;
    m_cloud->getUserLoginInfo(&login);
    return login.userID;
}

void ZDrovZdcSvrProxy::getCompanyInfo(ZCompanyInfoCache *info) const
{
    if (isLogined())
        m_cloud->getUserCompanyInfo(info);
}

QObject *ZDrovZdcSvrProxy::eventObject() const
{
    return m_events;
}

QString ZDrovZdcSvrProxy::asyncCall(const QString &method, const QVariant &argument, QObject *receiver,
                                    const QString &slot)
{
    const bool wantsReply = receiver && !slot.isEmpty();
    if (!m_cloud) {
        if (!wantsReply)
            return {};
        // As an absent service answers: a failure, from the event loop.
        const QPointer<QObject> target(receiver);
        const QByteArray name = slot.toLatin1();
        QMetaObject::invokeMethod(
            this,
            [target, name] {
                const std::string none;
                if (target)
                    QMetaObject::invokeMethod(target, name.constData(), Qt::DirectConnection, Q_ARG(bool, false),
                                              Q_ARG(QString, QString()), QGenericArgument("std::string", &none));
            },
            Qt::QueuedConnection);
        return {};
    }
    const QString id = m_cloud->asynCallEx(method, argument, wantsReply ? this : nullptr,
                                           wantsReply ? QStringLiteral("onReply") : QString());
    if (wantsReply)
        m_waiting.insert(id, {receiver, slot.toLatin1()});
    return id;
}

void ZDrovZdcSvrProxy::onReply(bool ok, const QString &id, const QByteArray &bytes)
{
    const Waiting waiting = m_waiting.take(id);
    if (!waiting.receiver)
        return;
    const std::string result = bytes.toStdString();
    if (!QMetaObject::invokeMethod(waiting.receiver, waiting.slot.constData(), Qt::DirectConnection, Q_ARG(bool, ok),
                                   Q_ARG(QString, id), QGenericArgument("std::string", &result)))
        ZxLoggerLite::writeWarning(
            Tag, QStringLiteral("%1 has no slot %2 for a reply of the document centre")
                     .arg(QLatin1String(waiting.receiver->metaObject()->className()), QLatin1String(waiting.slot)));
}
