#include "dozovov/script/ztrustedorigin.h"
#include "zcloudsvrproxy_p.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/recent/zdcrecords.h"
#include "idl/lumo.h"
#include "idl/lumocode.h"

#include <QMetaMethod>
#include <QMetaType>

#include <algorithm>

namespace {

using namespace ardo::lumo;

const QString Tag = QStringLiteral("ZCloudSvrProxy");
constexpr char RecordNameSpace[] = "ardo::lumo::";
// What a text sent in place of a record is called; its bytes go as they are.
constexpr char TextTypeName[] = "std::string";
constexpr char TextListTypeName[] = "StringListArg";
constexpr int ReplyParameters = 3;
// The notice that ends the service: it is not started again once the shell has asked it to go.
constexpr char ExitNotice[] = "exitLumoTray";
// Calls written on one connection that are remembered until answered; those that came before so many later ones reached
// the service long before it went.
constexpr int WrittenCallsKept = 64;

std::string unqualified(const char *typeName)
{
    std::string name = typeName ? typeName : "";
    if (name.rfind(RecordNameSpace, 0) == 0)
        name.erase(0, std::strlen(RecordNameSpace));
    return name;
}

// The receiver's slot of that name, the one with the most parameters up to three.
QMetaMethod replySlot(const QObject *receiver, const QByteArray &name)
{
    QMetaMethod found;
    const QMetaObject *meta = receiver->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.parameterCount() > ReplyParameters)
            continue;
        if (!found.isValid() || method.parameterCount() > found.parameterCount())
            found = method;
    }
    return found;
}

} // namespace

QString ZCloudSvrProxyPrivate::call(const QString &method, const QVariant &record, QObject *receiver,
                                    const QString &slot)
{
    const QString id = QString::number(++m_lastId);
    const bool wantsReply = receiver && !slot.isEmpty();
    if (method == QLatin1String(ExitNotice))
        m_quitAsked = true;
    if (wantsReply)
        m_pending.insert(id, {receiver, slot.toLatin1(), method});

    if (!m_connected) {
        // A service that went is started again, and the call waits for it, as it waits for one that has just been
        // started and does not listen yet.
        if (awaitingService() || restartService()) {
            // A service that is there but not yet connected answers once it is, rather than failing a call that a
            // start makes at once, such as the download of a cloud file named on the command line.
            m_held.append({id, method, record, wantsReply});
            return id;
        }
        ZxLoggerLite::writeInfo(Tag, QStringLiteral("the cloud service is not connected; %1 fails").arg(method));
        failLater(id);
        return id;
    }
    send(id, method, record, wantsReply);
    return id;
}

void ZCloudSvrProxyPrivate::send(const QString &id, const QString &method, const QVariant &record, bool wantsReply)
{
    std::string typeName;
    std::string bytes;
    if (!encode(record, typeName, bytes)) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("%1 carries %2, which is no record of the cloud service")
                                            .arg(method, QLatin1String(record.typeName())));
        failLater(id);
        return;
    }

    // A service that has just gone may not have been noticed yet: a call that cannot reach it waits for its return,
    // as one made after the connection ended does.
    if (!m_channel->good()) {
        m_held.append({id, method, record, wantsReply});
        return;
    }
    if (!wantsReply) {
        m_remote->calls().post([] {}, method.toStdString(), typeName, bytes);
        if (!m_channel->good())
            m_held.append({id, method, record, wantsReply});
        else
            noteWritten({id, method, record, wantsReply});
        return;
    }
    const QPointer<ZCloudSvrProxyPrivate> self(this);
    const quint64 connection = m_connection;
    m_remote->setFailure([self, id](const char *reason) {
        if (!self)
            return;
        ZxLoggerLite::writeWarning(
            Tag, QStringLiteral("cannot read the reply to call %1: %2").arg(id, QLatin1String(reason)));
        self->reply(id, false, {}, {});
    });
    m_remote->calls().call(
        [self, id, connection](const LumoReply &answer) {
            if (self && self->m_connection == connection)
                self->reply(id, answer.ok, answer.typeName, answer.result);
        },
        method.toStdString(), typeName, bytes);
    // A write that failed reached no service, so the call is made again once one is back; a call that was written
    // and then lost its service stays failed, as it may have been served, unless the service surely never read it
    // whole (holdUnserved()).
    if (!m_channel->good())
        m_held.append({id, method, record, wantsReply});
    else
        noteWritten({id, method, record, wantsReply});
}

void ZCloudSvrProxyPrivate::noteWritten(const HeldCall &call)
{
    m_written.append({call, m_channel->sentBytes()});
    if (m_written.size() > WrittenCallsKept)
        m_written.removeFirst();
}

void ZCloudSvrProxyPrivate::holdUnserved()
{
    const quint64 unread = m_channel ? m_channel->unreadFrom() : 0;
    QList<HeldCall> unserved;
    for (const WrittenCall &written : std::exchange(m_written, {})) {
        if (written.end > unread && (!written.call.wantsReply || m_pending.contains(written.call.id)))
            unserved.append(written.call);
    }
    if (unserved.isEmpty())
        return;
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("the cloud service went before it read %1; it goes to the next one")
                                     .arg(unserved.size() == 1 ? unserved.first().method
                                                               : QStringLiteral("%1 calls").arg(unserved.size())));
    m_held = unserved + m_held;
}

void ZCloudSvrProxyPrivate::settleHeld(bool mayStartService)
{
    noteAwaitedPages();
    if (!m_connected && awaitingService())
        return;
    // Calls that waited for a connection to a service that has gone wait for it to come back.
    if (!m_connected && !m_held.isEmpty() && mayStartService && restartService())
        return;
    if (!m_connected)
        settleReady(false);
    for (const HeldCall &held : std::exchange(m_held, {})) {
        // A call cancelled while it waited is not sent.
        if (held.wantsReply && !m_pending.contains(held.id))
            continue;
        if (held.signIn) {
            held.signIn(m_connected);
        } else if (held.signOut) {
            if (m_connected)
                sendSignOut(held.record.toString());
            else
                ZxLoggerLite::writeWarning(Tag, QStringLiteral("the cloud service could not be connected; the "
                                                               "sign-out fails"));
        } else if (m_connected) {
            send(held.id, held.method, held.record, held.wantsReply);
        } else {
            ZxLoggerLite::writeInfo(
                Tag, QStringLiteral("the cloud service could not be connected; %1 fails").arg(held.method));
            failLater(held.id);
        }
    }
}

void ZCloudSvrProxyPrivate::noteAwaitedPages()
{
    if (m_connected)
        return;
    if (awaitingService())
        dozovov::awaitServiceOrigins();
    else if (dozovov::serviceOriginsAwaited())
        dozovov::setServiceOrigins({});
}

bool ZCloudSvrProxyPrivate::encode(const QVariant &record, std::string &typeName, std::string &bytes)
{
    switch (record.userType()) {
    case QMetaType::QString:
        typeName = TextTypeName;
        bytes = record.toString().toStdString();
        return true;
    case QMetaType::QStringList: {
        StringListArg list;
        for (const QString &value : record.toStringList())
            list.values.push_back(value.toStdString());
        typeName = TextListTypeName;
        return code()->encodeRecord(typeName, &list, bytes);
    }
    default:
        // The document centre's records travel in the binary protocol, as their results do.
        if (zdc::encodeNamed(record, typeName, bytes))
            return true;
        typeName = unqualified(record.typeName());
        return !typeName.empty() && code()->encodeRecord(typeName, record.constData(), bytes);
    }
}

void ZCloudSvrProxyPrivate::failLater(const QString &id)
{
    QTimer::singleShot(0, this, [this, id] { reply(id, false, {}, {}); });
}

void ZCloudSvrProxyPrivate::failAllPending()
{
    for (const QString &id : m_pending.keys()) {
        const bool held =
            std::any_of(m_held.begin(), m_held.end(), [&](const HeldCall &call) { return call.id == id; });
        if (!held)
            failLater(id);
    }
}

void ZCloudSvrProxyPrivate::reply(const QString &id, bool ok, const std::string &typeName, const std::string &bytes)
{
    m_written.erase(std::remove_if(m_written.begin(), m_written.end(),
                                   [&id](const WrittenCall &written) { return written.call.id == id; }),
                    m_written.end());
    const PendingCall pending = m_pending.take(id);
    if (!pending.receiver)
        return;
    const QMetaMethod slot = replySlot(pending.receiver, pending.slot);
    if (!slot.isValid()) {
        ZxLoggerLite::writeWarning(Tag, QStringLiteral("%1 has no slot %2 for the reply to %3")
                                            .arg(QLatin1String(pending.receiver->metaObject()->className()),
                                                 QLatin1String(pending.slot), pending.method));
        return;
    }

    // The result is made as the slot's third parameter says, also when the call failed.
    QVariant result;
    if (slot.parameterCount() == ReplyParameters) {
        const QByteArray resultType = slot.parameterTypes().at(2);
        int type = QMetaType::type(resultType);
        if (type == QMetaType::UnknownType && code())
            type = QMetaType::type(resultType);
        if (type == QMetaType::UnknownType) {
            ZxLoggerLite::writeWarning(Tag, QStringLiteral("the reply to %1 is of the unknown type %2")
                                                .arg(pending.method, QLatin1String(resultType)));
            return;
        }
        result = QVariant(type, nullptr);
        const std::string expected = unqualified(QMetaType::typeName(type));
        if (type == QMetaType::QByteArray) {
            // A slot that takes the bytes reads them itself.
            result = QByteArray::fromStdString(ok ? bytes : std::string());
        } else if (ok && !bytes.empty()) {
            std::string error;
            if (typeName != expected) {
                ZxLoggerLite::writeWarning(
                    Tag, QStringLiteral("the reply to %1 carries %2, not %3")
                             .arg(pending.method, QString::fromStdString(typeName), QString::fromStdString(expected)));
                ok = false;
                result = QVariant(type, nullptr);
            } else if (!code() || !code()->decodeRecord(typeName, bytes, result.data(), error)) {
                ZxLoggerLite::writeWarning(Tag, QStringLiteral("cannot read the reply to %1: %2")
                                                    .arg(pending.method, QString::fromStdString(error)));
                ok = false;
                result = QVariant(type, nullptr);
            }
        }
    }

    const QGenericArgument arguments[ReplyParameters] = {
        Q_ARG(bool, ok), Q_ARG(QString, id),
        result.isValid() ? QGenericArgument(result.typeName(), result.constData()) : QGenericArgument()};
    slot.invoke(pending.receiver, Qt::DirectConnection, arguments[0], arguments[1], arguments[2]);
}

bool ZCloudSvrProxyPrivate::requestStatus(const QString &name, QPointer<QObject> receiver, const QString &slot,
                                          int timeoutMs, const QVariantMap &parameters)
{
    if (!m_connected)
        return false;
    StringMap values;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        values[it.key().toStdString()] = it.value().toString().toStdString();

    // The first of the answer, a failure or the time-out wins.
    auto answered = std::make_shared<bool>(false);
    const QByteArray slotName = slot.toLatin1();
    const auto answer = [receiver, slotName, answered](bool ok, const QVariantMap &result, const QVariantMap &detail) {
        if (std::exchange(*answered, true) || !receiver || slotName.isEmpty())
            return;
        QMetaObject::invokeMethod(receiver, slotName.constData(), Qt::DirectConnection, Q_ARG(bool, ok),
                                  Q_ARG(QVariantMap, result), Q_ARG(QVariantMap, detail));
    };
    const auto variants = [](const StringMap &map) {
        QVariantMap converted;
        for (const auto &[key, value] : map)
            converted.insert(QString::fromStdString(key), QString::fromStdString(value));
        return converted;
    };
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, this, [answer] { answer(false, {}, {}); });
    m_remote->setFailure([answer](const char *) { answer(false, {}, {}); });
    m_remote->calls().status(
        [answer, variants](const LumoStatus &status) {
            answer(status.ok, variants(status.result), variants(status.detail));
        },
        name.toStdString(), values);
    return true;
}
