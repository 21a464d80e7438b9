#pragma once

#include "dozovov/account/izcloudchannel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

namespace test {

/// A call that the proxy made, as the cloud service would receive it.
struct SentCall
{
    QString id;
    QString method;
    QVariant record;
    QPointer<QObject> receiver;
    QString slot;

    template <typename Record>
    Record as() const
    {
        return qvariant_cast<Record>(record);
    }
};

/// The calls of that method among \a calls, in the order in which they were made.
inline QVector<SentCall> callsTo(const QVector<SentCall> &calls, const QString &method)
{
    QVector<SentCall> found;
    for (const SentCall &call : calls) {
        if (call.method == method)
            found << call;
    }
    return found;
}

/// The cloud service's end of the channel, in the test: it keeps what it is sent, and the test answers.
class FakeCloudChannel : public IZCloudChannel
{
public:
    explicit FakeCloudChannel(QVector<SentCall> *calls)
        : m_calls(calls)
    {
    }

    QString call(const QString &method, const QVariant &argument, QObject *receiver, const QString &slot) override
    {
        const QString id = QString("call-%1").arg(++m_next);
        m_calls->append({id, method, argument, receiver, slot});
        return id;
    }

private:
    QVector<SentCall> *m_calls;
    int m_next = 0;
};

} // namespace test
