#include "zdrovreply.h"

#include "dozovov/core/zxloggerlite.h"

ZDrovReplyBase::ZDrovReplyBase(const QObject *receiver, ZDrovFailureHandler onFailure, const char *caller)
    : m_receiver(receiver)
    , m_hasReceiver(receiver != nullptr)
    , m_onFailure(std::move(onFailure))
    , m_caller(caller)
{
}

void ZDrovReplyBase::fail(const char *reason) const
{
    QString tag = QString::fromLatin1(m_caller);
    if (m_receiver)
        tag.prepend(QString::fromLatin1(m_receiver->metaObject()->className()) + QLatin1String("::"));
    ZxLoggerLite::writeError(tag, QString::fromUtf8(reason));

    if (isWanted())
        m_onFailure(QString::fromUtf8(reason));
}
