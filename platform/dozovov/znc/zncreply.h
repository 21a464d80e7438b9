#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace ardo::lumo {
class LumoIpcResult;
}

namespace dozovov::znc {

// Waits for the service's answer to one call on a data set, caches the set it brings and tells the caller. It goes
// with the answer, or with the cloud-service proxy when none comes.
class ZNCReply : public QObject
{
    Q_OBJECT

public:
    ZNCReply(QObject *parent, const QString &cachePath, QObject *receiver, const QString &slot,
             const QVariantMap &extra, bool cachesAnswer);

    // Tells the caller of a call that could not be made.
    void fail();

public slots:
    void onAnswer(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result);

private:
    void finish(int errorCode, const QJsonObject &data);

    const QString m_cachePath;
    const QPointer<QObject> m_receiver;
    const QString m_slot;
    const QVariantMap m_extra;
    const bool m_cachesAnswer;
};

// The answer's slot of \a receiver, called from the event loop; nothing without a receiver or a slot.
void tellReceiver(QObject *receiver, const QString &slot, int errorCode, const QJsonObject &data,
                  const QVariantMap &extra);
// Replaces the cached copy; false when it cannot be written.
bool writeCache(const QString &path, const QJsonObject &data);

} // namespace dozovov::znc
