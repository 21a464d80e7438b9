#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// What a configuration request of the operations platform carries besides its scenes and position.
struct ZQuorvinRequest
{
    QString language;
    QMap<QString, QString> params;
    QJsonObject extension;
    QJsonObject context;
};

// The answer to a configuration request: a result code (0 is success), a message and each scene's object.
using ZQuorvinReply = std::function<void(int code, const QString &message, const QMap<QString, QJsonObject> &scenes)>;

// Binds a reply to a member function of a receiver that may be gone when the answer comes; then nothing is called.
template <class Receiver>
ZQuorvinReply quorvinReply(Receiver *receiver,
                           void (Receiver::*member)(int, const QString &, const QMap<QString, QJsonObject> &))
{
    QPointer<Receiver> guard(receiver);
    return [guard, member](int code, const QString &message, const QMap<QString, QJsonObject> &scenes) {
        if (guard)
            (guard.data()->*member)(code, message, scenes);
    };
}

// The operations platform's configuration service: campaigns that it publishes by scene, and the reports of what the
// user saw and clicked of them.
class IZQuorvinService
{
public:
    virtual ~IZQuorvinService() = default;

    // Answers on a later turn of the event loop, never from inside the call.
    virtual void requestConfig(const QStringList &scenes, const QString &position, const ZQuorvinRequest &request,
                               ZQuorvinReply reply, int flags) = 0;
    virtual void postShowEvent(const QString &scene, const QMap<QString, QString> &report, int interval) = 0;
    virtual void postClickEvent(const QString &scene, const QString &elementType,
                                const QMap<QString, QString> &report) = 0;
};
